#pragma once
// TModel: the loader of chunked model files whose root chunk is "BB3D" (".b3d" files). One
// load reads the file front to back in one pass and builds a hierarchy of meshes, empty
// node meshes and bones with the textures and brushes the file defines; it answers the
// root of that hierarchy when it is a mesh, else Null.
//
// A broken file never crashes the engine: it either loads as far as it makes sense, or it
// ends the load with one of the engine's fatal errors ("File not found", "Invalid b3d
// file", "Invalid b3d file version", "Error reading from stream"). Entities made before a
// fatal error stay in the world; the working folder is restored on every exit.
//
// Key tracks are held to a memory budget per load (model_working_state.h). A file whose
// tracks do not fit loads with the keys of its later bones cut, and the load says how
// many bones lost keys in one of the engine's diagnostic lines (prismatek/surfaces/debuglog.h);
// keys past the last frame a track holds are dropped, and another line says how many.

#include <memory>
#include <string>

#include "platform/stream.h"

namespace prismatek {

class TEntity;
class TMesh;
class TSurface;

class TModel {
public:
    // Loads `file` (relative to the working folder or absolute) and attaches the root to
    // `parent` (Null: a root of the world). While it loads, the file's folder is the working
    // folder, so textures named by the file are found beside it.
    static std::shared_ptr<TMesh> LoadAnimB3D(const std::string& file, const std::shared_ptr<TEntity>& parent);
    // The same load from a stream standing at the file's first byte; the working folder is
    // left as it is.
    static std::shared_ptr<TMesh> LoadAnimB3D(platform::TStream& stream, const std::shared_ptr<TEntity>& parent);

    // Cuts a loaded surface down to its vertices vmin to vmax and rebases its corners on
    // vmin. A surface without triangles is left as it is. Answers 0.
    static int TrimVerts(TSurface& surface);
    // The bytes up to the next zero byte (consumed, not returned), one character each.
    static std::string b3dReadString(platform::TStream& stream);
    // The next four bytes (fewer near the end) as text; the stream does not move.
    static std::string ReadTag(platform::TStream& stream);
    // 1 for one of the nine chunk tags, else 0 ("BB3D" is none of them).
    static int NewTag(const std::string& tag);
};

// Makes TModel::LoadAnimB3D the loader that TMesh::LoadAnimMesh calls.
void InstallModelLoader();

}  // namespace prismatek
