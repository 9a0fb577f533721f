/*
 * Global commands, each handed unchanged to a static member: TGlobal for the display, lighting,
 * wireframe, clearing, anti-aliasing, rendering and updating; TFlint2D for text and the 2D slate;
 * and TVector for the yaw and pitch of a direction.
 */
#include "prismatek/commands/prismatek.h"
#include "prismatek/core/flint2d.h"
#include "prismatek/core/global.h"
#include "prismatek/core/vector.h"

namespace prismatek {

int Graphics3D(int width, int height, int depth, int mode, int rate) {
    return TGlobal::Graphics3D(width, height, depth, mode, rate);
}
// Ambient values pass through unscaled, so any scaling is done inside TGlobal::AmbientLight.
int AmbientLight(float red, float green, float blue) { return TGlobal::AmbientLight(red, green, blue); }
int Wireframe(int enable) { return TGlobal::Wireframe(enable); }
int ClearWorld(int entities, int brushes, int textures) { return TGlobal::ClearWorld(entities, brushes, textures); }
int AntiAlias(int samples) { return TGlobal::AntiAlias(samples); }
int RenderWorld() { return TGlobal::RenderWorld(); }
int UpdateWorld(float speed) { return TGlobal::UpdateWorld(speed); }

int Text(int x, int y, const std::string& text) { return TFlint2D::Text(x, y, text); }
int BeginSlate2D() { return TFlint2D::BeginSlate2D(); }
int EndSlate2D() { return TFlint2D::EndSlate2D(); }

float VectorYaw(float x, float y, float z) { return TVector::VectorYaw(x, y, z); }
float VectorPitch(float x, float y, float z) { return TVector::VectorPitch(x, y, z); }

}  // namespace prismatek
