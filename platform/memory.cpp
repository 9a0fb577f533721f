#include "platform/memory.h"

#include <malloc.h>

namespace platform {
namespace {
std::int64_t managedBytes = 0;  // one thread draws and loads; nothing else touches it
}

std::int64_t ManagedBytes() { return managedBytes; }

void GiveBackFreedMemory() { malloc_trim(0); }

namespace detail {
void CountBytes(std::int64_t delta) { managedBytes += delta; }
}

}  // namespace platform
