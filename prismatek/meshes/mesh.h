#pragma once
// TMesh: the entity kind that carries drawable geometry, an ordered list of surfaces.
//
// Copies made with CopyEntity share the surface list (and so every surface in it) and the
// collision-tree holder: an edit of the geometry through one copy shows in all of them.
// Each copy keeps its own transform, brush, bounds, deformed surfaces and bones.
//
// Derived data is refreshed lazily: writers of the geometry set `reset_bounds` (read by
// GetBounds) and the holder's `reset_col_tree` (read by picking); writers of surface arrays
// set the surfaces' `reset_vbo` bits (read by drawing).
//
// The whole-mesh edits work on the surface arrays in their stored form (z negated,
// triangle corners reversed); everything else speaks the caller's left-handed form.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/list.h"
#include "prismatek/core/drawable.h"
#include "prismatek/core/entity.h"
#include "prismatek/core/matrix.h"
#include "prismatek/meshes/bone.h"
#include "prismatek/meshes/col_tree.h"
#include "prismatek/surfaces/brush.h"
#include "prismatek/surfaces/surface.h"

namespace prismatek {

class TMesh : public TEntity, public TDrawable {
public:
    using Ptr = std::shared_ptr<TMesh>;
    using TSurfaceList = platform::TList<TSurface>;
    using TBoneArray = std::vector<TBone::Ptr>;
    // Builds a model file's hierarchy under a parent and answers its root mesh, or Null.
    using TModelLoader = std::function<Ptr(const std::string& file, const std::shared_ptr<TEntity>& parent)>;

    // A surface's triangle corners are 16-bit, so no surface may hold more vertices.
    static constexpr int kMaxSurfaceVertices = 65536;

    TMesh();
    ~TMesh() override;

    // ---- The record (declared in the order the destructor releases them backwards) -------
    float min_x = 0, min_y = 0, min_z = 0;  // bounding box in the caller's form (z as given)
    float max_x = 0, max_y = 0, max_z = 0;
    int no_surfs = 0;                       // surfaces created through this mesh
    std::shared_ptr<TSurfaceList> surf_list;       // shared by every copy
    std::shared_ptr<TSurfaceList> anim_surf_list;  // deformed copies, paired by position
    int no_bones = 0;                       // stays 0: the count is bones.size()
    TBoneArray bones;                       // bone number n is entry n - 1; entries may be Null
    TMatrix mat_sp;                         // the matrix a sprite is drawn with
    std::shared_ptr<TColTree> col_tree;     // shared by every copy
    int reset_bounds = 1;                   // 1: GetBounds recomputes
    // This mesh's transparency marks by surface list position (1 drawn blended), written
    // by Alpha. Copies share the surfaces but not these, so each draws by its own brush
    // and fade.
    platform::CountedVector<std::uint8_t> alpha_marks;

    // The model loader. Until one is installed, existing model files load as Null.
    static TModelLoader load_anim_b3d;

    // ---- Creation and loading -------------------------------------------------------------
    static Ptr CreateMesh(const std::shared_ptr<TEntity>& parent);
    // A name ending in ".3ds" is read with every ".3ds" turned into ".b3d"; a missing file
    // gives a root cube.
    static Ptr LoadAnimMesh(const std::string& file, const std::shared_ptr<TEntity>& parent);
    // The file's hierarchy collapsed into one static mesh under `parent`; Null when the
    // file yields no mesh.
    static Ptr LoadMesh(const std::string& file, const std::shared_ptr<TEntity>& parent);

    // ---- Primitives: centred on the origin, radius 1, height 2 -------------------------------
    static Ptr CreateCube(const std::shared_ptr<TEntity>& parent);
    // 2 to 100 segments, else Null. A sphere whose vertices would pass what 16-bit corners
    // reach continues on further surfaces.
    static Ptr CreateSphere(int segments, const std::shared_ptr<TEntity>& parent);
    // 3 to 100 segments, else Null; solid 1 adds the caps on surface 2.
    static Ptr CreateCylinder(int segments, int solid, const std::shared_ptr<TEntity>& parent);
    static Ptr CreateCone(int segments, int solid, const std::shared_ptr<TEntity>& parent);

    // ---- Whole-mesh edits ---------------------------------------------------------------------
    // A new mesh under `parent` holding its own copy of this mesh's geometry.
    Ptr CopyMesh(const std::shared_ptr<TEntity>& parent);
    // Appends this mesh's non-empty surfaces to `target`, each into the first target
    // surface with an equal brush and room for its vertices, else into a new surface.
    int AddMesh(const Ptr& target);
    int FlipMesh();
    int PaintMesh(const TBrush::Ptr& brush);
    int FitMesh(float x, float y, float z, float width, float height, float depth, int uniform);
    int ScaleMesh(float x, float y, float z);
    int RotateMesh(float pitch, float yaw, float roll);
    int PositionMesh(float x, float y, float z);
    int UpdateNormals();

    // ---- Surfaces -------------------------------------------------------------------------------
    std::shared_ptr<TSurface> CreateSurface(const TBrush::Ptr& brush = nullptr);
    int CountSurfaces() const { return no_surfs; }
    std::shared_ptr<TSurface> GetSurface(int index) const;  // from 1; Null outside the list
    std::shared_ptr<TSurface> FindSurface(const TBrush::Ptr& brush) const;
    int CountVertices() const;
    int CountTriangles() const;

    // ---- Bounds -------------------------------------------------------------------------------
    void GetBounds() override;
    float MeshWidth();
    float MeshHeight();
    float MeshDepth();

    // ---- Hierarchies ----------------------------------------------------------------------------
    // Appends every bone below `entity` to `bones`, depth-first pre-order, counting in `count`.
    static void CopyBonesList(const TEntity& entity, TBoneArray& bones, int& count);
    // This mesh and every mesh below it, each transformed by its world matrix, merged into
    // `target` (a new unlisted mesh when Null). The source geometry is transformed in place.
    Ptr CollapseAnimMesh(Ptr target);
    static Ptr CollapseChildren(const TEntity& entity, const Ptr& target);
    // Every stored position and normal through `matrix`; marks nothing.
    void TransformMesh(const TMatrix& matrix);

    // ---- Entity operations ----------------------------------------------------------------------
    std::shared_ptr<TEntity> CopyEntity(const std::shared_ptr<TEntity>& parent) override;
    // Draws every surface for the current camera, opaque ones before blended ones.
    int Update() override;
    // Marks each surface blended or opaque for this pass; 1 when any part draws blended.
    int Alpha() override;
    // The matrix the surfaces are drawn with: the world matrix, which sprites replace by
    // the matrix that turns them to the camera.
    virtual const TMatrix& DrawingMatrix() const { return mat; }
    int FreeEntity() override;
    int EntityBlend(int blend) override;
    bool BoundsCentre(float& x, float& y, float& z) const override;

    // The first no_surfs surfaces of the list: the ones this mesh counts.
    std::vector<std::shared_ptr<TSurface>> CountedSurfaces() const;

protected:
    // Class "Mesh", attached, listed and with its first world matrix.
    void JoinWorldAsMesh(const std::shared_ptr<TEntity>& parent);
    // Marks the bounds and the shared collision tree as stale.
    void MarkGeometryChanged();

private:
    struct DrawPass;
    bool SurfaceBlended(std::size_t position, const TSurface& surface) const;
    void DrawSurfaces(DrawPass& pass, bool blended);
    void DrawSurface(DrawPass& pass, TSurface& surface, TSurface* deformed, bool blended);
};

}  // namespace prismatek
