/*
 * Defines TDebug's class-level state and its starting values. ResetState puts every field back to
 * those values; it drops the saved colour without giving it back to the entity.
 */
#include "prismatek/debug/debug.h"
#include "prismatek/meshes/mesh.h"

namespace prismatek {

int TDebug::cno = 0;
int TDebug::surf_no = 0;
int TDebug::info = 1;
int TDebug::show_ents = 1;
std::shared_ptr<TMesh> TDebug::bounding_sphere;
std::shared_ptr<TMesh> TDebug::debug_mesh;
std::shared_ptr<TSurface> TDebug::debug_surf;
TDebug::TSavedColour TDebug::whitened;

void TDebug::ResetState() {
    cno = 0;
    surf_no = 0;
    info = 1;
    show_ents = 1;
    bounding_sphere = nullptr;
    debug_mesh = nullptr;
    debug_surf = nullptr;
    whitened = {};
}

}  // namespace prismatek
