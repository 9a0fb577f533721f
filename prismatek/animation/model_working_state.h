#pragma once
// The loader working state: every value one model load keeps from chunk to chunk, made
// afresh for each load and dropped when it returns. Handlers leave values here for the
// chunks that come after them (a node header for the mesh or bone that follows, a vertex
// list for the triangle chunks, the texture and brush tables for later indices).

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/stream.h"
#include "prismatek/meshes/bone.h"
#include "prismatek/meshes/mesh.h"
#include "prismatek/surfaces/brush.h"
#include "prismatek/surfaces/surface.h"
#include "prismatek/surfaces/texture.h"

namespace prismatek {

struct LoaderWorkingState {
    // The last frame a model's key tracks may reach. A file cannot make the loader give every
    // bone tracks longer than this, whatever frame count or key frame it names.
    static constexpr std::int32_t kLastFrameCap = 32767;
    // What one load's key tracks may cost, whatever the file's size: tracks are dense (a
    // frame is an entry in each of a track's eleven arrays, 44 bytes), so a small file
    // naming a long animation for many bones could otherwise make gigabytes of empty frames.
    // The budget counts the bytes the tracks need, 44 for each frame past the frame 0 every
    // bone is made with, so a file whose tracks fit it at their needed size keeps every
    // key, whatever order its keys and chunks come in. It also bounds the frames of all
    // tracks together (about 4.8 million), and with them the work of zeroing them at load,
    // copying them and walking them in every pose. The room the tracks hold never passes
    // it either: growth stops at what the budget could still pay, and a bone gives back
    // its spare room when its keys end (model_bones.cpp).
    static constexpr std::int64_t kTrackFrameBytes = 11 * 4;
    static constexpr std::int64_t kKeyTrackBytesBudget = std::int64_t{200} << 20;

    LoaderWorkingState(platform::TStream& stream, std::shared_ptr<TEntity> parent, std::string name)
        : model_stream(stream), attach_parent(std::move(parent)), model_name(std::move(name)) {}

    // ---- Reading ---------------------------------------------------------------------------
    platform::TStream& model_stream;
    std::shared_ptr<TEntity> attach_parent;  // the caller's parent of the root entity
    std::string model_name;                  // as the caller named the file, for diagnostics
    std::string current_tag = "BB3D";
    std::string previous_tag;
    // Where the records of the chunk being read end, when its declared length agrees with
    // the file (see the chunk walk); empty when only the next chunk tag can end them.
    std::optional<std::int64_t> record_end;

    // ---- Nesting and entities ----------------------------------------------------------------
    int node_level = -1;
    int node_level_before = -1;
    // Entry k: where the node opened last at level k ends. Grows with the nesting.
    std::vector<std::int64_t> node_end_table;
    std::shared_ptr<TEntity> parent_entity;
    std::shared_ptr<TEntity> root_entity;
    std::shared_ptr<TEntity> last_entity;

    // ---- Tables: position k is the k-th record of its kind, the last slot is empty ---------
    int texture_count = 0;
    std::vector<TTexture::Ptr> texture_table = std::vector<TTexture::Ptr>(1);
    int brush_count = 0;
    std::vector<TBrush::Ptr> brush_table = std::vector<TBrush::Ptr>(1);

    // ---- The last node header -----------------------------------------------------------------
    std::string node_name;
    float node_px = 0, node_py = 0, node_pz = 0;  // z negated
    float node_sx = 0, node_sy = 0, node_sz = 0;
    float node_rx = 0, node_ry = 0, node_rz = 0;  // degrees, as TEntity holds them
    float node_qw = 0, node_qx = 0, node_qy = 0, node_qz = 0;  // as the file stores it

    // ---- Meshes, vertices, triangles -----------------------------------------------------------
    TMesh::Ptr current_mesh;
    int mesh_brush_id = 0;
    TMesh::Ptr scratch_mesh;         // holds the scratch surface; never in the world
    TSurface::Ptr scratch_surface;   // the vertices of the last vertex chunk
    int vertex_flags = 0;
    TSurface::Ptr current_surface;
    int triangle_brush_id = 0;

    // ---- Animation ------------------------------------------------------------------------------
    int animation_frame_count = 0;
    TBone::Ptr current_bone;
    int bone_count = 0;
    // What is left of the budget above: bytes of frames the tracks may still grow by.
    std::int64_t key_track_bytes_left = kKeyTrackBytesBudget;
    // The bones that lost keys to the budget, counted once each, and the keys dropped past
    // the frame cap: the load says how many.
    int bones_cut = 0;
    bool current_bone_cut = false;
    std::int64_t keys_past_frame_cap = 0;
};

}  // namespace prismatek
