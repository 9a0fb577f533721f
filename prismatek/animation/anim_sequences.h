#pragma once
// Helpers shared by the ways a sequence is added to an entity's sequence table.

#include <cstdint>

#include "prismatek/core/entity.h"

namespace prismatek {

// Appends the sequence first..last to the entity's table and answers its number (the new
// `no_seqs`).
int AddSequence(TEntity& entity, int first, int last);

// A frame number computed in 64 bits, brought back into the range of an int.
int ClampFrame(std::int64_t frame);

}  // namespace prismatek
