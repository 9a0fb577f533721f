// Commands kept so that programs written against the full command list build; they have
// no engine operation behind them and read none of their arguments.

#include "prismatek/commands/prismatek.h"

namespace prismatek {

int LightMesh(const TMeshPtr&, float, float, float, float, float, float, float) { return 0; }
int MeshesIntersect(const TMeshPtr&, const TMeshPtr&) { return 0; }
int CreatePlane(int, const TEntityPtr&) { return 0; }
int AlignToVector(const TEntityPtr&, float, float, float, int, float) { return 0; }
// The entity's own LoadAnimSeq exists; this command does not call it.
int LoadAnimSeq(const TEntityPtr&, const std::string&) { return 0; }
int SetAnimKey(const TEntityPtr&, int, int, int, int) { return 0; }
int AddAnimSeq(const TEntityPtr&, int) { return 0; }

}  // namespace prismatek
