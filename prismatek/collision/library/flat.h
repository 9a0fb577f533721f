#pragma once
// The collision library's flat interface: the engine creates, updates and deletes library
// records through handles, runs the pick and collision tests, and reads the results of the
// last successful test from one program-wide result record straight after the call.
//
// The library computes in the engine's interface coordinates. Data the engine stores with
// z negated (world matrices, surface vertices and triangles) goes in through
// C_UpdateTFormFromGrid and C_AddStoredSurface, which mirror it back; results come out in
// interface coordinates. A handle belongs to its creator until the matching delete call.

#include <cstdint>

#include "prismatek/collision/library/collision.h"
#include "prismatek/collision/library/collision_info.h"
#include "prismatek/collision/library/geometry.h"
#include "prismatek/collision/library/mesh_collider.h"
#include "prismatek/collision/library/transform.h"

namespace prismatek {

// Value records. A record never refers to another: a matrix made from three vectors holds
// copies of their values at the time of the call.
collision::Vector* C_CreateVecObject(float x, float y, float z);
void C_UpdateVecObject(collision::Vector* vec, float x, float y, float z);
float C_VecX(const collision::Vector* vec);
float C_VecY(const collision::Vector* vec);
float C_VecZ(const collision::Vector* vec);
void C_DeleteVecObject(collision::Vector* vec);

collision::Line* C_CreateLineObject(float ox, float oy, float oz, float dx, float dy, float dz);
void C_UpdateLineObject(collision::Line* line, float ox, float oy, float oz, float dx, float dy, float dz);
void C_DeleteLineObject(collision::Line* line);

collision::Matrix* C_CreateMatrixObject(const collision::Vector* x_axis, const collision::Vector* y_axis,
                                        const collision::Vector* z_axis);
void C_UpdateMatrixObject(collision::Matrix* mat, const collision::Vector* x_axis, const collision::Vector* y_axis,
                          const collision::Vector* z_axis);
void C_DeleteMatrixObject(collision::Matrix* mat);

collision::Transform* C_CreateTFormObject(const collision::Matrix* mat, const collision::Vector* translation);
void C_UpdateTFormObject(collision::Transform* tform, const collision::Matrix* mat,
                         const collision::Vector* translation);
// Loads an engine world matrix as stored (grid[row][column] at 4 * row + column, axes in
// rows 0 to 2, translation in row 3, z negated): every element with exactly one of its
// row and column the z one changes sign.
void C_UpdateTFormFromGrid(collision::Transform* tform, const float* grid);
void C_DeleteTFormObject(collision::Transform* tform);

// A hit record for one query: time 1, no normal, surface and index 0.
collision::Collision* C_CreateCollisionObject();
void C_DeleteCollisionObject(collision::Collision* coll);

// The moving entity going from source to destination with radii (x, y, x); see
// collision::CollisionInfo.
collision::CollisionInfo* C_CreateCollisionInfoObject(const collision::Vector* destination,
                                                      const collision::Vector* source,
                                                      const collision::Vector* radii);
// Loads the target under test: its sphere radius and its box corners in its own axes.
void C_UpdateCollisionInfoObject(collision::CollisionInfo* info, float radius, float min_x, float min_y,
                                 float min_z, float max_x, float max_y, float max_z);
void C_DeleteCollisionInfoObject(collision::CollisionInfo* info);

// Result record of the last successful test.
float C_CollisionX();  // contact point of the last pick hit or collision response
float C_CollisionY();
float C_CollisionZ();
float C_CollisionNX();  // hit normal
float C_CollisionNY();
float C_CollisionNZ();
float C_CollisionTime();  // fraction of the tested line
std::int32_t C_CollisionSurface();  // surface number of a mesh hit, counted from 1; else 0
std::int32_t C_CollisionTriangle();  // triangle index within that surface
float C_CollisionPosX();  // resting position of the last collision update that had hits
float C_CollisionPosY();
float C_CollisionPosZ();

// Tests one pick target (method 1 sphere, 2 mesh tree, 3 box) against the line swept by
// a sphere of the radius. On a hit accepted into coll, writes the result record, with the
// point where the swept sphere touches the target, and returns 1; otherwise 0.
int C_Pick(const collision::CollisionInfo* info, const collision::Line* line, float radius,
           collision::Collision* coll, const collision::Transform* tform, const collision::MeshCollider* tree,
           int method);

// Tests the moving entity's current leg against one target; 1 when it gave a new nearest
// hit (normal, time, surface and triangle written to the result record).
int C_CollisionDetect(collision::CollisionInfo* info, collision::Collision* coll, const collision::Transform* tform,
                      const collision::MeshCollider* tree, int method);
// Answers the pass's nearest hit with response 1 stop, 2 slide, 3 slide limited by the
// x and z travel; writes the contact point. 1 when another pass is to run.
int C_CollisionResponse(collision::CollisionInfo* info, collision::Collision* coll, int response);
// 1 with the resting position in the result record, 0 when the entity stays where it is.
// Call once per record.
int C_CollisionFinal(collision::CollisionInfo* info);

// Mesh geometry for a tree, surface after surface.
collision::MeshInfo* C_NewMeshInfo();
// Appends a surface in interface coordinates: no_tris triangles of three vertex indices
// counted within this surface, and no_verts vertices (x, y, z). Triangles naming a vertex
// outside the surface are left out; the others keep their index within the surface.
void C_AddSurface(collision::MeshInfo* info, int no_tris, int no_verts, const std::uint16_t* tris,
                  const float* vert_coords, int surface);
// The same for a surface's arrays as the surface stores them (corners reversed, z negated).
void C_AddStoredSurface(collision::MeshInfo* info, int no_tris, int no_verts, const std::uint16_t* tris,
                        const float* vert_coords, int surface);
void C_DeleteMeshInfo(collision::MeshInfo* info);
collision::MeshCollider* C_CreateColTree(const collision::MeshInfo* info);
void C_DeleteColTree(collision::MeshCollider* tree);

// The segment p-q against triangle a-b-c, crossed from its front (where a, b, c run
// counter-clockwise). Returns 1 with the segment parameter t and barycentric u, v, w
// (point = u a + v b + w c); 0 otherwise, when the outputs are not meaningful.
int C_IntersectSegmentTriangle(float px, float py, float pz, float qx, float qy, float qz, float ax, float ay,
                               float az, float bx, float by, float bz, float cx, float cy, float cz, float* u,
                               float* v, float* w, float* t);

// Smooth normals for one surface's stored arrays: every vertex gets the normalised sum of
// the unit face normals of the triangles touching its position, positions within a
// millionth of a unit on every axis counting as one. A vertex whose sum has no direction
// gets (0, 0, 0).
void C_UpdateNormals(int no_tris, int no_verts, const std::uint16_t* tris, const float* vert_coords,
                     float* vert_norm);

}  // namespace prismatek
