/*
 * Mesh commands in two groups. The creators call TMesh static factories directly, with no Null
 * check, and pass a Null parent through as it stands. Commands that act on a mesh go through
 * Forward, so a Null mesh answers the empty value of the method's result. The std::nullptr_t
 * commands call the method, throw its answer away and always answer nullptr, whether the mesh was
 * Null or not.
 */
#include "prismatek/commands/forward.h"
#include "prismatek/commands/prismatek.h"

namespace prismatek {

using commands::Forward;

TMeshPtr CreateMesh(const TEntityPtr& parent) { return TMesh::CreateMesh(parent); }
TMeshPtr LoadMesh(const std::string& file, const TEntityPtr& parent) { return TMesh::LoadMesh(file, parent); }
TMeshPtr LoadAnimMesh(const std::string& file, const TEntityPtr& parent) {
    return TMesh::LoadAnimMesh(file, parent);
}
TMeshPtr CreateCube(const TEntityPtr& parent) { return TMesh::CreateCube(parent); }
TMeshPtr CreateSphere(int segments, const TEntityPtr& parent) { return TMesh::CreateSphere(segments, parent); }
TMeshPtr CreateCylinder(int segments, int solid, const TEntityPtr& parent) {
    return TMesh::CreateCylinder(segments, solid, parent);
}
TMeshPtr CreateCone(int segments, int solid, const TEntityPtr& parent) {
    return TMesh::CreateCone(segments, solid, parent);
}

// A Null mesh answers an empty pointer and copies nothing.
TMeshPtr CopyMesh(const TMeshPtr& mesh, const TEntityPtr& parent) { return Forward(mesh, &TMesh::CopyMesh, parent); }
// Only `mesh` is checked; a Null `target` reaches AddMesh unchanged. The method's own answer is
// discarded.
std::nullptr_t AddMesh(const TMeshPtr& mesh, const TMeshPtr& target) {
    Forward(mesh, &TMesh::AddMesh, target);
    return nullptr;
}
std::nullptr_t FlipMesh(const TMeshPtr& mesh) {
    Forward(mesh, &TMesh::FlipMesh);
    return nullptr;
}
std::nullptr_t PaintMesh(const TMeshPtr& mesh, const TBrushPtr& brush) {
    Forward(mesh, &TMesh::PaintMesh, brush);
    return nullptr;
}
std::nullptr_t FitMesh(const TMeshPtr& mesh, float x, float y, float z, float width, float height, float depth,
                       int uniform) {
    // The eight arguments, `uniform` among them, go to FitMesh unchanged; this command does no
    // range checking.
    Forward(mesh, &TMesh::FitMesh, x, y, z, width, height, depth, uniform);
    return nullptr;
}
std::nullptr_t ScaleMesh(const TMeshPtr& mesh, float x, float y, float z) {
    Forward(mesh, &TMesh::ScaleMesh, x, y, z);
    return nullptr;
}
std::nullptr_t RotateMesh(const TMeshPtr& mesh, float pitch, float yaw, float roll) {
    Forward(mesh, &TMesh::RotateMesh, pitch, yaw, roll);
    return nullptr;
}
std::nullptr_t PositionMesh(const TMeshPtr& mesh, float x, float y, float z) {
    Forward(mesh, &TMesh::PositionMesh, x, y, z);
    return nullptr;
}
// UpdateNormals keeps the method's answer, and a Null mesh gives 0.
int UpdateNormals(const TMeshPtr& mesh) { return Forward(mesh, &TMesh::UpdateNormals); }

// A Null mesh answers an empty surface pointer. The brush goes to CreateSurface unchecked.
TSurfacePtr CreateSurface(const TMeshPtr& mesh, const TBrushPtr& brush) {
    return Forward(mesh, &TMesh::CreateSurface, brush);
}
int CountSurfaces(const TMeshPtr& mesh) { return Forward(mesh, &TMesh::CountSurfaces); }
// The index goes to GetSurface unchanged; a Null mesh answers an empty pointer.
TSurfacePtr GetSurface(const TMeshPtr& mesh, int index) { return Forward(mesh, &TMesh::GetSurface, index); }
TSurfacePtr FindSurface(const TMeshPtr& mesh, const TBrushPtr& brush) {
    return Forward(mesh, &TMesh::FindSurface, brush);
}
// MeshWidth, MeshHeight and MeshDepth answer 0.0 for a Null mesh.
float MeshWidth(const TMeshPtr& mesh) { return Forward(mesh, &TMesh::MeshWidth); }
float MeshHeight(const TMeshPtr& mesh) { return Forward(mesh, &TMesh::MeshHeight); }
float MeshDepth(const TMeshPtr& mesh) { return Forward(mesh, &TMesh::MeshDepth); }

}  // namespace prismatek
