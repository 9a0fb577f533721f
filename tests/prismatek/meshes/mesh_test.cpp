/*
 * Exercises TMesh as an entity: creation under a parent, surface numbering and counts, brush
 * copying, and above all CopyEntity. CopyEntity shares the surface list and collision tree between
 * copies while giving each copy its own brush, animation surfaces, bounds flag and bones. Tests
 * build geometry with the fixture's AddSurface and AddTriangleSurface and count listed entities
 * through WorldSize. Bones are built by hand with MakeBone. Freeing is checked to unlist only the
 * freed mesh and to leave shared geometry usable by its copies.
 */
#include "prismatek/meshes/mesh.h"

#include <gtest/gtest.h>

#include "mesh_fixture.h"
#include "prismatek/core/pivot.h"

namespace korvelle_test {
namespace {

using MeshEntity = MeshTest;

// A new mesh takes its parent's world position (3, 4, 5) while its own is zero. It starts with no
// surfaces, vertices or triangles, and is marked to recompute its bounds while its collision tree
// is not yet marked for rebuild.
TEST_F(MeshEntity, NewMeshIsListedEmptyAndMarkedForBounds) {
    auto parent = TPivot::CreatePivot(nullptr);
    parent->PositionEntity(3, 4, 5, 0);
    auto mesh = TMesh::CreateMesh(parent);

    EXPECT_EQ(mesh->EntityClass(), "Mesh");
    EXPECT_EQ(mesh->GetParent(), parent);
    EXPECT_EQ(WorldSize(), 2);
    EXPECT_FLOAT_EQ(mesh->EntityX(1), 3.0f);
    EXPECT_FLOAT_EQ(mesh->EntityZ(1), 5.0f);
    EXPECT_EQ(mesh->CountSurfaces(), 0);
    EXPECT_EQ(mesh->CountVertices(), 0);
    EXPECT_EQ(mesh->CountTriangles(), 0);
    // Surface numbers start at 1, so 1 is already past the end of an empty list.
    EXPECT_EQ(mesh->GetSurface(1), nullptr);
    EXPECT_EQ(mesh->reset_bounds, 1);
    ASSERT_TRUE(mesh->col_tree);
    EXPECT_EQ(mesh->col_tree->reset_col_tree, 0);
}

// Index 0 and negative indices answer null, as indices past the end do. The counts add up over the
// surfaces: 3 + 4 vertices and 1 + 2 triangles.
TEST_F(MeshEntity, SurfacesAreNumberedFromOneAndCounted) {
    auto mesh = TMesh::CreateMesh(nullptr);
    auto first = AddTriangleSurface(*mesh);
    auto second = AddSurface(*mesh, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2}, {0, 2, 3}});

    const struct {
        int index;
        TSurface::Ptr want;
    } cases[] = {{-1, nullptr}, {0, nullptr}, {1, first}, {2, second}, {3, nullptr}};
    for (const auto& c : cases) EXPECT_EQ(mesh->GetSurface(c.index), c.want) << "index " << c.index;
    EXPECT_EQ(mesh->CountSurfaces(), 2);
    EXPECT_EQ(mesh->CountVertices(), 7);
    EXPECT_EQ(mesh->CountTriangles(), 3);
}

// Clearing reset_bounds first shows that CreateSurface itself sets it, along with the collision
// tree's flag.
TEST_F(MeshEntity, CreateSurfaceCopiesTheBrushAndMarksTheMesh) {
    auto mesh = TMesh::CreateMesh(nullptr);
    mesh->reset_bounds = 0;
    auto brush = TBrush::CreateBrush(10, 20, 30);
    auto surface = mesh->CreateSurface(brush);

    ASSERT_TRUE(surface->brush);
    // The surface holds a distinct brush object that compares equal to the one given.
    EXPECT_NE(surface->brush, brush);
    EXPECT_EQ(TBrush::CompareBrushes(surface->brush, brush), 1);
    EXPECT_EQ(mesh->reset_bounds, 1);
    EXPECT_EQ(mesh->col_tree->reset_col_tree, 1);
    EXPECT_TRUE(mesh->CreateSurface(nullptr)->brush) << "a surface without a brush given gets its own";
}

// Surfaces are matched by brush equality, not identity. Fresh brushes of (255, 255, 255) and (0,
// 255, 255) find the surfaces built with those colours, the second of two equal surfaces is never
// returned, and a null brush finds nothing.
TEST_F(MeshEntity, FindSurfaceAnswersTheFirstEqualBrush) {
    auto mesh = TMesh::CreateMesh(nullptr);
    auto red = AddTriangleSurface(*mesh, {}, 255);
    auto green = AddTriangleSurface(*mesh, {}, 0);
    AddTriangleSurface(*mesh, {}, 0);

    EXPECT_EQ(mesh->FindSurface(TBrush::CreateBrush(255, 255, 255)), red);
    EXPECT_EQ(mesh->FindSurface(TBrush::CreateBrush(0, 255, 255)), green);
    EXPECT_EQ(mesh->FindSurface(TBrush::CreateBrush(1, 2, 3)), nullptr);
    EXPECT_EQ(mesh->FindSurface(nullptr), nullptr);
}

// The blend value is written both into the mesh brush and into the existing surface's brush.
TEST_F(MeshEntity, EntityBlendReachesTheSurfaceBrushes) {
    auto mesh = TMesh::CreateMesh(nullptr);
    auto surface = AddTriangleSurface(*mesh);
    mesh->EntityBlend(3);
    EXPECT_EQ(mesh->brush->blend, 3);
    EXPECT_EQ(surface->brush->blend, 3);
}

// ---- Copies ----------------------------------------------------------------------------------

TEST_F(MeshEntity, CopiesShareGeometryAndTheTreeButKeepTheirOwnState) {
    auto source = TMesh::CreateMesh(nullptr);
    auto surface = AddTriangleSurface(*source);
    source->HideEntity();
    source->EntityOrder(5);
    source->EntityColor(10, 20, 30);
    source->GetBounds();
    auto copy = std::dynamic_pointer_cast<TMesh>(source->CopyEntity(nullptr));
    ASSERT_TRUE(copy);

    // The same list object, so surfaces are shared rather than copied.
    EXPECT_EQ(copy->surf_list, source->surf_list);
    EXPECT_EQ(copy->GetSurface(1), surface);
    EXPECT_EQ(copy->col_tree, source->col_tree);
    EXPECT_EQ(copy->CountSurfaces(), 1);
    EXPECT_EQ(copy->reset_bounds, 0);
    EXPECT_EQ(copy->max_y, source->max_y);
    EXPECT_NE(copy->anim_surf_list, source->anim_surf_list);
    EXPECT_NE(copy->brush, source->brush);
    EXPECT_EQ(TBrush::CompareBrushes(copy->brush, source->brush), 1);
    EXPECT_EQ(copy->hide, 0) << "a copy of a hidden mesh is shown";
    EXPECT_EQ(copy->order, 5);
    EXPECT_EQ(TEntity::entity_list.Last(), copy) << "listed as a new entity of order 0 would be";
    EXPECT_EQ(copy->EntityClass(), "Mesh");

    // A surface made through one copy shows in both; only that copy counts it.
    auto added = AddTriangleSurface(*copy);
    // The new surface shows through the shared list as number 2 of the source, yet the source's
    // count stays 1, so each mesh keeps its own surface count.
    EXPECT_EQ(source->GetSurface(2), added);
    EXPECT_EQ(copy->CountSurfaces(), 2);
    EXPECT_EQ(source->CountSurfaces(), 1);

    // An edit through one copy changes the shape of both; only it refreshes its bounds.
    source->reset_bounds = 0;
    copy->reset_bounds = 0;
    // Scaling by 2 moves the shared vertex 1 from y 1 to y 2 for both meshes. The shared collision
    // tree is marked for rebuild, but reset_bounds is set only on the mesh that was scaled.
    copy->ScaleMesh(2, 2, 2);
    EXPECT_FLOAT_EQ(surface->VertexY(1), 2.0f);
    EXPECT_EQ(copy->reset_bounds, 1);
    EXPECT_EQ(source->reset_bounds, 0);
    EXPECT_EQ(source->col_tree->reset_col_tree, 1);
}

// The copy gets its own deformed surface: the positions are copied, the weight array is the same
// object, there are no triangles, and reset_vbo is -1. Writing 9 into the copy's first coordinate
// leaves the source's at 1.
TEST_F(MeshEntity, CopyOfAnAnimatedMeshOwnsItsPositionsAndSharesItsWeights) {
    auto source = TMesh::CreateMesh(nullptr);
    auto deformed = platform::New<TSurface>();
    deformed->AddVertex(1, 2, 3);
    deformed->AddTriangle(0, 0, 0);
    deformed->vert_weight1->assign({0.5f});
    source->anim_surf_list->AddLast(deformed);
    source->anim_render = 1;

    auto copy = std::dynamic_pointer_cast<TMesh>(source->CopyEntity(nullptr));
    auto copied = copy->anim_surf_list->First();
    ASSERT_TRUE(copied);
    EXPECT_NE(copied, deformed);
    EXPECT_EQ(copied->vert_coords, deformed->vert_coords);
    EXPECT_EQ(copied->vert_weight1, deformed->vert_weight1);
    EXPECT_EQ(copied->vert_bone1_no, deformed->vert_bone1_no);
    EXPECT_EQ(copied->no_tris, 0) << "triangles are a new surface's";
    EXPECT_EQ(copied->reset_vbo, -1);
    EXPECT_EQ(copy->anim_render, 1);

    copied->vert_coords[0] = 9;
    EXPECT_EQ(deformed->vert_coords[0], 1.0f);
}

// When a mesh is copied under itself, the copy becomes its second child, and only the pivot that
// was a child before the copy is duplicated. The copy's own x of 1 under a parent at x 1 gives
// world x 2, and the copied pivot ends up at world (2, 2).
TEST_F(MeshEntity, CopyRebuildsDescendantMatricesAndCopiesUnderItselfOnce) {
    auto mesh = TMesh::CreateMesh(nullptr);
    mesh->PositionEntity(1, 0, 0, 0);
    auto child = TPivot::CreatePivot(mesh);
    child->PositionEntity(0, 2, 0, 0);

    auto copy = mesh->CopyEntity(mesh);
    EXPECT_EQ(mesh->CountChildren(), 2);
    EXPECT_EQ(mesh->GetChild(2), copy) << "the copy is the mesh's last child";
    ASSERT_EQ(copy->CountChildren(), 1) << "only the former child is copied";
    auto child_copy = copy->GetChild(1);
    EXPECT_FLOAT_EQ(copy->EntityX(1), 2.0f);
    EXPECT_FLOAT_EQ(child_copy->EntityX(1), 2.0f);
    EXPECT_FLOAT_EQ(child_copy->EntityY(1), 2.0f);
}

// Freeing the source unlists it, leaving one entity, and empties its own animation surfaces. The
// copy keeps the shared surface, the tree and its separate animation surface.
TEST_F(MeshEntity, FreeingOneCopyLeavesTheSharedGeometry) {
    auto source = TMesh::CreateMesh(nullptr);
    auto surface = AddTriangleSurface(*source);
    source->anim_surf_list->AddLast(platform::New<TSurface>());
    auto copy = std::dynamic_pointer_cast<TMesh>(source->CopyEntity(nullptr));
    auto tree = source->col_tree;

    source->FreeEntity();
    EXPECT_EQ(WorldSize(), 1);
    EXPECT_TRUE(source->anim_surf_list->Empty());
    EXPECT_EQ(copy->GetSurface(1), surface);
    EXPECT_EQ(surface->CountVertices(), 3);
    EXPECT_EQ(copy->col_tree, tree);
    EXPECT_EQ(copy->anim_surf_list->Count(), 1u);

    source->FreeEntity();  // a second free is harmless
    EXPECT_EQ(WorldSize(), 1);
    EXPECT_EQ(source->GetSurface(1), surface) << "the freed mesh keeps its geometry for its copies";
}

// ---- Bones -----------------------------------------------------------------------------------

std::shared_ptr<TBone> MakeBone(const std::shared_ptr<TEntity>& parent, const char* name) {
    auto bone = platform::New<TBone>();
    bone->class_name = "Bone";
    bone->NameEntity(name);
    bone->AddParent(parent);
    bone->EntityListAdd(TEntity::entity_list);
    bone->RefreshMatrix();
    return bone;
}

// Collects bone names in array order, writing "Null" for empty slots so that gaps show in
// comparisons.
std::vector<std::string> Names(const TMesh::TBoneArray& bones) {
    std::vector<std::string> names;
    for (const auto& bone : bones) names.push_back(bone ? bone->name : "Null");
    return names;
}

// Bones below the mesh are collected depth first, even through a pivot: A, then its child B, then
// C under the pivot. An empty mesh gives an empty array and a count of 0.
TEST_F(MeshEntity, BonesAreCollectedDepthFirstThroughAnyKind) {
    auto mesh = TMesh::CreateMesh(nullptr);
    TMesh::TBoneArray bones;
    int count = 0;
    TMesh::CopyBonesList(*mesh, bones, count);
    EXPECT_TRUE(bones.empty());
    EXPECT_EQ(count, 0);

    auto a = MakeBone(mesh, "A");
    MakeBone(a, "B");
    auto pivot = TPivot::CreatePivot(mesh);
    MakeBone(pivot, "C");
    TMesh::CopyBonesList(*mesh, bones, count);
    EXPECT_EQ(Names(bones), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(count, 3);
}

// Each slot of the copy's bones holds the copy of the bone in the same slot of the source. A
// copied bone keeps its position fields and inverse matrix, but its pick_mode is reset. Slot 0
// stays null, and a bone that is not below the mesh becomes null.
TEST_F(MeshEntity, CopyKeepsEachCopiedBoneAtItsSourcePlace) {
    auto mesh = TMesh::CreateMesh(nullptr);
    auto a = MakeBone(mesh, "A");
    a->n_px = 4;
    a->inv_mat = TMatrix{};
    a->inv_mat->grid[3][0] = 7;
    auto b = MakeBone(a, "B");
    a->pick_mode = 2;
    auto elsewhere = MakeBone(nullptr, "Elsewhere");
    // As the second skinned mesh of a model file holds them: its bone numbers start at 2,
    // so its deformed surfaces name B as 2 and A as 3.
    mesh->bones = {nullptr, b, a, elsewhere};

    auto copy = std::dynamic_pointer_cast<TMesh>(mesh->CopyEntity(nullptr));
    ASSERT_EQ(Names(copy->bones), (std::vector<std::string>{"Null", "B", "A", "Null"}))
        << "a bone that is not below the mesh has no copy";
    EXPECT_EQ(copy->bones[2]->GetParent(), copy);
    // B's copy hangs under A's copy, so the hierarchy is rebuilt and not only the slots.
    EXPECT_EQ(copy->bones[1]->GetParent(), copy->bones[2]);
    EXPECT_NE(copy->bones[2], a);
    EXPECT_EQ(copy->bones[2]->n_px, 4.0f);
    EXPECT_EQ(copy->bones[2]->inv_mat->grid[3][0], 7.0f);
    EXPECT_EQ(copy->bones[2]->pick_mode, 0) << "a bone copy is never picked";
    // no_bones stays 0 on the copy even though two slots are filled.
    EXPECT_EQ(copy->no_bones, 0);

    // Freeing the copy also empties its bones array.
    copy->FreeEntity();
    EXPECT_TRUE(copy->bones.empty());
}

}  // namespace
}  // namespace korvelle_test
