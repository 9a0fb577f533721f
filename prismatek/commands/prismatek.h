#pragma once
// Prismatek's programming interface: one free function per engine command. A program
// includes this header alone and drives the whole engine through these functions:
//
//     #include "prismatek/commands/prismatek.h"
//     using namespace prismatek;
//
//     StartEngine();
//     Graphics3D(640, 480, 0, 2, 60);
//     auto camera = CreateCamera(nullptr);
//     auto cube = CreateCube(nullptr);
//     PositionEntity(cube, 0, 0, 5, 0);
//     RenderWorld();
//
// prismatek/commands/sample/sample.cpp is a whole small program. StartEngine, called once
// before any other command, and ResetEngine come from prismatek/prismatek.h, which this
// header includes.
//
// Every command hands its arguments unchanged to the engine operation of the same name and
// answers what that operation answers; the operations do the checking. A command that
// works on an object (an entity, camera, light, mesh, sprite, surface, brush or texture)
// takes it first and runs the method of the object's own kind, so FreeEntity on a camera
// frees a camera. Given a Null object, such a command does nothing and answers 0, 0.0, an
// empty text or Null.
//
// Setters and actions answer 0. A few commands differ from the rule:
//   - ProjectedX/Y/Z read where the last CameraProject put its point, whichever camera
//     projected it.
//   - EntityInView takes the entity first and the camera second, and answers 1 when the
//     entity's culling sphere reaches into the view the camera last drew, else 0.
//   - EntityTexture and PaintEntity texture and paint meshes (sprites included) only; on
//     any other kind of entity they do nothing, as nothing else is drawn.
//   - AddMesh, FitMesh, FlipMesh, PaintMesh, PositionMesh, RotateMesh, ScaleMesh and
//     FreeTexture answer Null, so `texture = FreeTexture(texture);` also drops the
//     caller's reference.
//   - LightMesh, MeshesIntersect, CreatePlane, AlignToVector, LoadAnimSeq, SetAnimKey and
//     AddAnimSeq do nothing and answer 0.
//
// Conventions: positions are left-handed (z into the screen), angles are degrees, colours
// 0 to 255 and alpha 0 to 1; surfaces count from 1, vertices and triangles from 0. A
// global flag of 1 means world space, 0 the parent's space. Presenting a finished frame,
// the keyboard and the mouse belong to the platform (platform/display.h, platform/input.h).
//
// LoadMesh and LoadAnimMesh are here; until a model loader is installed they answer a cube
// for a missing file and Null for any other.

#include <cstddef>
#include <memory>
#include <string>

#include "prismatek/core/camera.h"
#include "prismatek/core/entity.h"
#include "prismatek/core/light.h"
#include "prismatek/core/pivot.h"
#include "prismatek/meshes/mesh.h"
#include "prismatek/meshes/sprite.h"
#include "prismatek/prismatek.h"
#include "prismatek/surfaces/brush.h"
#include "prismatek/surfaces/surface.h"
#include "prismatek/surfaces/texture.h"

namespace prismatek {

using TEntityPtr = std::shared_ptr<TEntity>;
using TCameraPtr = std::shared_ptr<TCamera>;
using TLightPtr = std::shared_ptr<TLight>;
using TPivotPtr = std::shared_ptr<TPivot>;
using TMeshPtr = std::shared_ptr<TMesh>;
using TSpritePtr = std::shared_ptr<TSprite>;
using TSurfacePtr = std::shared_ptr<TSurface>;
using TBrushPtr = std::shared_ptr<TBrush>;
using TTexturePtr = std::shared_ptr<TTexture>;

// ---- World and display ---------------------------------------------------------------------
// depth 0 with mode 2 or more opens a window; modes 0 and 1 are full screen.
int Graphics3D(int width, int height, int depth, int mode, int rate);
int AmbientLight(float red, float green, float blue);
int Wireframe(int enable);
int ClearWorld(int entities, int brushes, int textures);
// samples 0 switches anti-aliasing off.
int AntiAlias(int samples);
int RenderWorld();
int UpdateWorld(float speed);

// ---- Text over the scene (after RenderWorld, before the frame is presented) ---------------------
int Text(int x, int y, const std::string& text);
int BeginSlate2D();
int EndSlate2D();

// ---- Entities --------------------------------------------------------------------------------
TEntityPtr CopyEntity(const TEntityPtr& entity, const TEntityPtr& parent);
int FreeEntity(const TEntityPtr& entity);

int PositionEntity(const TEntityPtr& entity, float x, float y, float z, int global);
int TranslateEntity(const TEntityPtr& entity, float x, float y, float z, int global);
int ScaleEntity(const TEntityPtr& entity, float x, float y, float z, int global);
int RotateEntity(const TEntityPtr& entity, float pitch, float yaw, float roll, int global);
int TurnEntity(const TEntityPtr& entity, float pitch, float yaw, float roll, int global);
int MoveEntity(const TEntityPtr& entity, float x, float y, float z);
int PointEntity(const TEntityPtr& entity, const TEntityPtr& target, float roll);

float EntityX(const TEntityPtr& entity, int global);
float EntityY(const TEntityPtr& entity, int global);
float EntityZ(const TEntityPtr& entity, int global);
float EntityPitch(const TEntityPtr& entity, int global);
float EntityYaw(const TEntityPtr& entity, int global);
float EntityRoll(const TEntityPtr& entity, int global);
float EntityScaleX(const TEntityPtr& entity, int global);
float EntityScaleY(const TEntityPtr& entity, int global);
float EntityScaleZ(const TEntityPtr& entity, int global);
// Row 3 holds the world position.
float GetMatElement(const TEntityPtr& entity, int row, int column);

int EntityColor(const TEntityPtr& entity, float red, float green, float blue);
int EntityAlpha(const TEntityPtr& entity, float alpha);
int EntityShininess(const TEntityPtr& entity, float shininess);
int EntityBlend(const TEntityPtr& entity, int blend);
int EntityFX(const TEntityPtr& entity, int fx);
int EntityAutoFade(const TEntityPtr& entity, float near, float far);
int EntityTexture(const TEntityPtr& entity, const TTexturePtr& texture, int frame, int index);
int PaintEntity(const TEntityPtr& entity, const TBrushPtr& brush);

int EntityOrder(const TEntityPtr& entity, int order);
int ShowEntity(const TEntityPtr& entity);
int HideEntity(const TEntityPtr& entity);
int NameEntity(const TEntityPtr& entity, const std::string& name);
std::string EntityName(const TEntityPtr& entity);
std::string EntityClass(const TEntityPtr& entity);
int EntityParent(const TEntityPtr& entity, const TEntityPtr& parent, int global);
TEntityPtr GetParent(const TEntityPtr& entity);
int CountChildren(const TEntityPtr& entity);
TEntityPtr GetChild(const TEntityPtr& entity, int index);  // from 1
TEntityPtr FindChild(const TEntityPtr& entity, const std::string& name);

float EntityDistance(const TEntityPtr& entity, const TEntityPtr& other);
float DeltaYaw(const TEntityPtr& entity, const TEntityPtr& other);
float DeltaPitch(const TEntityPtr& entity, const TEntityPtr& other);
int MeshCullRadius(const TEntityPtr& entity, float radius);
int ResetEntity(const TEntityPtr& entity);

// From the space of `source` into that of `destination` (Null: the world); TFormedX/Y/Z
// read the result.
int TFormPoint(float x, float y, float z, const TEntityPtr& source, const TEntityPtr& destination);
int TFormVector(float x, float y, float z, const TEntityPtr& source, const TEntityPtr& destination);
int TFormNormal(float x, float y, float z, const TEntityPtr& source, const TEntityPtr& destination);
float TFormedX();
float TFormedY();
float TFormedZ();

// ---- Cameras ---------------------------------------------------------------------------------
TCameraPtr CreateCamera(const TEntityPtr& parent);
int CameraViewport(const TCameraPtr& camera, int x, int y, int width, int height);
int CameraClsColor(const TCameraPtr& camera, float red, float green, float blue);
int CameraClsMode(const TCameraPtr& camera, int clear_color, int clear_depth);
int CameraRange(const TCameraPtr& camera, float near, float far);
int CameraZoom(const TCameraPtr& camera, float zoom);
int CameraProjMode(const TCameraPtr& camera, int mode);
int CameraFogMode(const TCameraPtr& camera, int mode);
int CameraFogColor(const TCameraPtr& camera, float red, float green, float blue);
int CameraFogRange(const TCameraPtr& camera, float near, float far);
// Projects through the view the camera last drew; ProjectedX/Y/Z read the answer.
int CameraProject(const TCameraPtr& camera, float x, float y, float z);
float ProjectedX();
float ProjectedY();
float ProjectedZ();
int EntityInView(const TEntityPtr& entity, const TCameraPtr& camera);

// ---- Lights and pivots -----------------------------------------------------------------------
// type 1 directional, 2 point, 3 spot; Null once eight lights exist.
TLightPtr CreateLight(int type, const TEntityPtr& parent);
int LightRange(const TLightPtr& light, float range);
int LightColor(const TLightPtr& light, float red, float green, float blue);
int LightConeAngles(const TLightPtr& light, float inner, float outer);
TPivotPtr CreatePivot(const TEntityPtr& parent);

// ---- Meshes ----------------------------------------------------------------------------------
TMeshPtr CreateMesh(const TEntityPtr& parent);
TMeshPtr LoadMesh(const std::string& file, const TEntityPtr& parent);
TMeshPtr LoadAnimMesh(const std::string& file, const TEntityPtr& parent);
TMeshPtr CreateCube(const TEntityPtr& parent);
// The primitives answer Null for a segment count they cannot build.
TMeshPtr CreateSphere(int segments, const TEntityPtr& parent);
TMeshPtr CreateCylinder(int segments, int solid, const TEntityPtr& parent);
TMeshPtr CreateCone(int segments, int solid, const TEntityPtr& parent);

TMeshPtr CopyMesh(const TMeshPtr& mesh, const TEntityPtr& parent);
std::nullptr_t AddMesh(const TMeshPtr& mesh, const TMeshPtr& target);
std::nullptr_t FlipMesh(const TMeshPtr& mesh);
std::nullptr_t PaintMesh(const TMeshPtr& mesh, const TBrushPtr& brush);
std::nullptr_t FitMesh(const TMeshPtr& mesh, float x, float y, float z, float width, float height, float depth,
                       int uniform);
std::nullptr_t ScaleMesh(const TMeshPtr& mesh, float x, float y, float z);
std::nullptr_t RotateMesh(const TMeshPtr& mesh, float pitch, float yaw, float roll);
std::nullptr_t PositionMesh(const TMeshPtr& mesh, float x, float y, float z);
int UpdateNormals(const TMeshPtr& mesh);

TSurfacePtr CreateSurface(const TMeshPtr& mesh, const TBrushPtr& brush);
int CountSurfaces(const TMeshPtr& mesh);
TSurfacePtr GetSurface(const TMeshPtr& mesh, int index);  // from 1
TSurfacePtr FindSurface(const TMeshPtr& mesh, const TBrushPtr& brush);
float MeshWidth(const TMeshPtr& mesh);
float MeshHeight(const TMeshPtr& mesh);
float MeshDepth(const TMeshPtr& mesh);

// ---- Sprites: square meshes (corners at -1 and 1) that face the camera ------------------------
TSpritePtr CreateSprite(const TEntityPtr& parent);
TSpritePtr LoadSprite(const std::string& file, int texture_flags, const TEntityPtr& parent);
int RotateSprite(const TSpritePtr& sprite, float angle);
int ScaleSprite(const TSpritePtr& sprite, float x, float y);
int HandleSprite(const TSpritePtr& sprite, float x, float y);
// mode 2 keeps the sprite's own orientation instead of facing the camera.
int SpriteViewMode(const TSpritePtr& sprite, int mode);

// ---- Surfaces --------------------------------------------------------------------------------
int ClearSurface(const TSurfacePtr& surface, int clear_vertices, int clear_triangles);
int PaintSurface(const TSurfacePtr& surface, const TBrushPtr& brush);
int AddVertex(const TSurfacePtr& surface, float x, float y, float z, float u, float v, float w);
int AddTriangle(const TSurfacePtr& surface, int v0, int v1, int v2);
int CountVertices(const TSurfacePtr& surface);
int CountTriangles(const TSurfacePtr& surface);
int VertexCoords(const TSurfacePtr& surface, int index, float x, float y, float z);
int VertexNormal(const TSurfacePtr& surface, int index, float nx, float ny, float nz);
int VertexColor(const TSurfacePtr& surface, int index, float red, float green, float blue, float alpha);
int VertexTexCoords(const TSurfacePtr& surface, int index, float u, float v, float w, int coord_set);
float VertexX(const TSurfacePtr& surface, int index);
float VertexY(const TSurfacePtr& surface, int index);
float VertexZ(const TSurfacePtr& surface, int index);
float VertexRed(const TSurfacePtr& surface, int index);
float VertexGreen(const TSurfacePtr& surface, int index);
float VertexBlue(const TSurfacePtr& surface, int index);
float VertexAlpha(const TSurfacePtr& surface, int index);
float VertexNX(const TSurfacePtr& surface, int index);
float VertexNY(const TSurfacePtr& surface, int index);
float VertexNZ(const TSurfacePtr& surface, int index);
float VertexU(const TSurfacePtr& surface, int index, int coord_set);
float VertexV(const TSurfacePtr& surface, int index, int coord_set);
float VertexW(const TSurfacePtr& surface, int index, int coord_set);
int TriangleVertex(const TSurfacePtr& surface, int triangle, int corner);

// ---- Brushes ---------------------------------------------------------------------------------
TBrushPtr CreateBrush(float red, float green, float blue);
// The two scales are accepted and not used.
TBrushPtr LoadBrush(const std::string& file, int flags, float u_scale, float v_scale);
// New copies: changing them leaves the entity or surface as it was.
TBrushPtr GetEntityBrush(const TEntityPtr& entity);
TBrushPtr GetSurfaceBrush(const TSurfacePtr& surface);
int FreeBrush(const TBrushPtr& brush);
int BrushColor(const TBrushPtr& brush, float red, float green, float blue);
int BrushAlpha(const TBrushPtr& brush, float alpha);
int BrushShininess(const TBrushPtr& brush, float shininess);
int BrushBlend(const TBrushPtr& brush, int blend);
int BrushFX(const TBrushPtr& brush, int fx);
int BrushTexture(const TBrushPtr& brush, const TTexturePtr& texture, int frame, int index);

// ---- Textures --------------------------------------------------------------------------------
TTexturePtr CreateTexture(int width, int height, int flags, int frames);
// Null when nothing could be loaded.
TTexturePtr LoadTexture(const std::string& file, int flags);
TTexturePtr LoadAnimTexture(const std::string& file, int flags, int frame_width, int frame_height, int first_frame,
                            int frame_count);
TTexturePtr GetBrushTexture(const TBrushPtr& brush, int index);
int TextureFilter(const std::string& match_text, int flags);
int ClearTextureFilters();
std::nullptr_t FreeTexture(const TTexturePtr& texture);
int TextureBlend(const TTexturePtr& texture, int blend);
int TextureCoords(const TTexturePtr& texture, int coords);
int ScaleTexture(const TTexturePtr& texture, float u_scale, float v_scale);
int PositionTexture(const TTexturePtr& texture, float u, float v);
int RotateTexture(const TTexturePtr& texture, float angle);
int TextureWidth(const TTexturePtr& texture);
int TextureHeight(const TTexturePtr& texture);
std::string TextureName(const TTexturePtr& texture);
int SetCubeFace(const TTexturePtr& texture, int face);
int SetCubeMode(const TTexturePtr& texture, int mode);
// Copies the top-left corner of the back buffer into the texture (or the cube face chosen).
int BackBufferToTex(const TTexturePtr& texture, int mipmap_level, int frame);

// ---- Picking ---------------------------------------------------------------------------------
// (x, y) in pixels from the display's top-left corner, through the view the camera last drew.
TEntityPtr CameraPick(const TCameraPtr& camera, float x, float y);
TEntityPtr EntityPick(const TEntityPtr& entity, float range);
TEntityPtr LinePick(float x, float y, float z, float dx, float dy, float dz, float radius);
int EntityVisible(const TEntityPtr& source, const TEntityPtr& destination);
float PickedX();
float PickedY();
float PickedZ();
float PickedNX();
float PickedNY();
float PickedNZ();
float PickedTime();
TEntityPtr PickedEntity();
TSurfacePtr PickedSurface();
int PickedTriangle();
// mode 0 none, 1 sphere, 2 polygons, 3 box.
int EntityPickMode(const TEntityPtr& entity, int mode, int obscurer);

// ---- Collisions ------------------------------------------------------------------------------
int Collisions(int source_type, int destination_type, int method, int response);
int ClearCollisions();
int EntityRadius(const TEntityPtr& entity, float x_radius, float y_radius);
int EntityBox(const TEntityPtr& entity, float x, float y, float z, float width, float height, float depth);
int EntityType(const TEntityPtr& entity, int type, int recursive);
int GetEntityType(const TEntityPtr& entity);
TEntityPtr EntityCollided(const TEntityPtr& entity, int type);
int CountCollisions(const TEntityPtr& entity);
// Collisions of the last UpdateWorld, counted from 1.
float CollisionX(const TEntityPtr& entity, int index);
float CollisionY(const TEntityPtr& entity, int index);
float CollisionZ(const TEntityPtr& entity, int index);
float CollisionNX(const TEntityPtr& entity, int index);
float CollisionNY(const TEntityPtr& entity, int index);
float CollisionNZ(const TEntityPtr& entity, int index);
float CollisionTime(const TEntityPtr& entity, int index);
TEntityPtr CollisionEntity(const TEntityPtr& entity, int index);
TSurfacePtr CollisionSurface(const TEntityPtr& entity, int index);
int CollisionTriangle(const TEntityPtr& entity, int index);

// ---- Animation ---------------------------------------------------------------------------------
// Sequences are numbered from 0 (the whole animation of a loaded model); a sequence number
// the entity does not have changes nothing and ExtractAnimSeq then answers 0. UpdateWorld
// plays the animations. mode: 0 show the first frame once, 1 loop, 2 ping-pong, 3 once;
// transition: the world updates over which the pose shown blends into the sequence.
int Animate(const TEntityPtr& entity, int mode, float speed, int sequence, int transition);
// Poses the entity at once at `time` frames into the sequence and stops its animation.
int SetAnimTime(const TEntityPtr& entity, float time, int sequence);
// A new sequence of frames first..last counted from the start of `base_sequence`; answers
// its number.
int ExtractAnimSeq(const TEntityPtr& entity, int first_frame, int last_frame, int base_sequence);
int AnimSeq(const TEntityPtr& entity);
int AnimLength(const TEntityPtr& entity);
float AnimTime(const TEntityPtr& entity);
int Animating(const TEntityPtr& entity);

// ---- Vectors ---------------------------------------------------------------------------------
float VectorYaw(float x, float y, float z);
float VectorPitch(float x, float y, float z);

// ---- Commands that do nothing and answer 0 ---------------------------------------------------
int LightMesh(const TMeshPtr& mesh, float red, float green, float blue, float range, float x, float y, float z);
int MeshesIntersect(const TMeshPtr& mesh, const TMeshPtr& other);
int CreatePlane(int segments, const TEntityPtr& parent);
int AlignToVector(const TEntityPtr& entity, float x, float y, float z, int axis, float rate);
int LoadAnimSeq(const TEntityPtr& entity, const std::string& file);
int SetAnimKey(const TEntityPtr& entity, int frame, int position_key, int rotation_key, int scale_key);
int AddAnimSeq(const TEntityPtr& entity, int length);

}  // namespace prismatek
