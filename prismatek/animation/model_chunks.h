#pragma once
// The chunk walk of a model load and the handlers it hands each chunk to. Each handler
// starts with the stream at the first byte of its chunk's body and returns with the stream
// where its data ends.

#include <cstdint>

#include "prismatek/animation/model_working_state.h"

namespace prismatek {

// Walks the chunks from the stream's position to its end.
void WalkChunks(LoaderWorkingState& state);

// True while another record of the current chunk follows. Where the chunk's declared length
// agrees with the file, that length bounds its records, so a name or a number whose bytes
// happen to spell a chunk tag is read as data; otherwise the records run until the next
// four bytes spell a chunk tag or the stream ends.
bool MoreRecords(LoaderWorkingState& state);

template <class ReadRecord>
void ReadRecordRun(LoaderWorkingState& state, ReadRecord read_record) {
    while (MoreRecords(state)) read_record();
}

// ---- Handlers ------------------------------------------------------------------------------
// Nodes (model_nodes.cpp).
void NestNode(LoaderWorkingState& state, std::int64_t body_start, std::int32_t length);
void ReadNode(LoaderWorkingState& state);
// Textures and brushes (model_materials.cpp).
void ReadTextures(LoaderWorkingState& state);
void ReadBrushes(LoaderWorkingState& state);
// Meshes, vertices and triangles (model_meshes.cpp).
void ReadMesh(LoaderWorkingState& state);
void ReadVertices(LoaderWorkingState& state);
void ReadTriangles(LoaderWorkingState& state);
// Gives every surface of an animated mesh that has none its animation surface, so the
// n-th animation surface is always the n-th surface's.
void PairAnimationSurfaces(TMesh& mesh);
// Animation, bones and key frames (model_bones.cpp).
void ReadAnimation(LoaderWorkingState& state);
void ReadBone(LoaderWorkingState& state);
void ReadKeys(LoaderWorkingState& state);
// Says in a diagnostic line how many bones lost keys to the key-track budget, if any did,
// and in another how many keys were dropped past the frame cap, if any were.
void ReportLostKeys(const LoaderWorkingState& state);

// The name and local transform of the last node header.
void GiveNodeTransform(const LoaderWorkingState& state, TEntity& entity);
// The steps that give a node's mesh (an empty node mesh or the mesh of a mesh chunk) its
// name, transform, place in the world and hierarchy, and world matrix.
void JoinNodeMesh(LoaderWorkingState& state, const TMesh::Ptr& mesh);

}  // namespace prismatek
