#include "prismatek/animation/model_loader.h"

#include "platform/fatal.h"
#include "platform/files.h"
#include "prismatek/animation/model_chunks.h"
#include "prismatek/meshes/mesh.h"

namespace prismatek {
namespace {

// Makes the model's folder the working folder for the length of a load, so the textures a
// model names are found beside it, and puts the caller's folder back however the load
// ends, a fatal error included.
class ModelFolderScope {
public:
    explicit ModelFolderScope(const std::string& file) : saved_folder_(platform::CurrentDir()) {
        const std::string folder = file.substr(0, FolderPartLength(file));
        if (!folder.empty()) platform::ChangeDir(folder);
    }
    ~ModelFolderScope() { platform::ChangeDir(saved_folder_); }
    ModelFolderScope(const ModelFolderScope&) = delete;
    ModelFolderScope& operator=(const ModelFolderScope&) = delete;

private:
    // Up to the last "\" or "/", whichever comes later; 0 for a bare file name.
    static std::size_t FolderPartLength(const std::string& file) {
        const std::size_t at = file.find_last_of("\\/");
        return at == std::string::npos ? 0 : at;
    }

    std::string saved_folder_;
};

// Reads the 12-byte head (tag, length, version) and refuses what is no model file.
void CheckHeader(platform::TStream& stream) {
    const std::string tag = TModel::ReadTag(stream);
    stream.ReadInt();  // the tag
    stream.ReadInt();  // the root chunk's length, not used
    const std::int32_t version = stream.ReadInt();
    if (tag != "BB3D") platform::Fatal("Invalid b3d file");
    if (version / 100 > 0) platform::Fatal("Invalid b3d file version");
}

// The load itself; `name` is how its diagnostic lines call the model.
std::shared_ptr<TMesh> LoadNamed(platform::TStream& stream, const std::shared_ptr<TEntity>& parent,
                                 const std::string& name) {
    CheckHeader(stream);
    LoaderWorkingState state(stream, parent, name);
    WalkChunks(state);
    ReportLostKeys(state);
    return std::dynamic_pointer_cast<TMesh>(state.root_entity);
}

}  // namespace

std::shared_ptr<TMesh> TModel::LoadAnimB3D(platform::TStream& stream, const std::shared_ptr<TEntity>& parent) {
    return LoadNamed(stream, parent, "(from a stream)");
}

std::shared_ptr<TMesh> TModel::LoadAnimB3D(const std::string& file, const std::shared_ptr<TEntity>& parent) {
    // The whole file is read into memory: the loader needs no write access to it.
    const auto stream = platform::TStream::Open("le::" + file);
    if (!stream) platform::Fatal("File not found");
    ModelFolderScope folder(file);
    auto root = LoadNamed(*stream, parent, file);
    stream->Close();
    return root;
}

void InstallModelLoader() {
    TMesh::load_anim_b3d = [](const std::string& file, const std::shared_ptr<TEntity>& parent) {
        return TModel::LoadAnimB3D(file, parent);
    };
}

}  // namespace prismatek
