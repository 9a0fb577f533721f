#include <filesystem>

#include "prismatek/meshes/mesh.h"
#include "prismatek/meshes/stored_geometry.h"

namespace prismatek {

TMesh::TModelLoader TMesh::load_anim_b3d;

namespace {

// Old ".3ds" names are served by the converted ".b3d" file beside them. Only a name that
// ends in exactly ".3ds" is renamed, and then every ".3ds" in it.
std::string ModelFileName(std::string file) {
    static const std::string from = ".3ds", to = ".b3d";
    if (!file.ends_with(from)) return file;
    for (std::size_t at = file.find(from); at != std::string::npos; at = file.find(from, at + to.size()))
        file.replace(at, from.size(), to);
    return file;
}

bool Exists(const std::string& file) {
    std::error_code error;
    return std::filesystem::exists(file, error);
}

}  // namespace

TMesh::Ptr TMesh::LoadAnimMesh(const std::string& file, const std::shared_ptr<TEntity>& parent) {
    const std::string name = ModelFileName(file);
    // A missing model still shows something where it was meant to stand.
    if (!Exists(name)) return CreateCube(nullptr);
    return load_anim_b3d ? load_anim_b3d(name, parent) : nullptr;
}

TMesh::Ptr TMesh::LoadMesh(const std::string& file, const std::shared_ptr<TEntity>& parent) {
    auto root = LoadAnimMesh(file, nullptr);
    if (!root) return nullptr;
    auto mesh = root->CollapseAnimMesh(nullptr);
    root->FreeEntity();
    mesh->JoinWorldAsMesh(parent);
    return mesh;
}

TMesh::Ptr TMesh::CollapseAnimMesh(Ptr target) {
    if (!target) target = platform::New<TMesh>();
    TransformMesh(mat);
    AddMesh(target);
    return CollapseChildren(*this, target);
}

TMesh::Ptr TMesh::CollapseChildren(const TEntity& entity, const Ptr& target) {
    for (const auto& child : entity.child_list) {
        if (auto mesh = std::dynamic_pointer_cast<TMesh>(child)) {
            mesh->TransformMesh(mesh->mat);
            mesh->AddMesh(target);
        }
        CollapseChildren(*child, target);
    }
    return target;
}

void TMesh::TransformMesh(const TMatrix& matrix) {
    for (const auto& surface : CountedSurfaces()) TransformStored(*surface, matrix);
}

}  // namespace prismatek
