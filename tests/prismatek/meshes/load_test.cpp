/*
 * Checks how TMesh::LoadAnimMesh and TMesh::LoadMesh choose a file and build meshes. The tests do
 * this by swapping the static TMesh::load_anim_b3d hook for lambdas, one of which records the path
 * it is given. The MeshLoading fixture writes files into a scratch folder with Touch, builds paths
 * with In, and counts listed entities through the inherited WorldSize. The cases cover renaming of
 * .3ds requests, a missing file giving a cube, a missing hook giving null, and LoadMesh flattening
 * a loaded hierarchy into one surface in world space.
 */
#include <gtest/gtest.h>

#include <string>

#include "mesh_fixture.h"
#include "support/scratch_folder.h"
#include "prismatek/core/pivot.h"

namespace korvelle_test {
namespace {

class MeshLoading : public MeshTest {
protected:
    // Writes a file of that name in the scratch folder and returns its full path, so the loader
    // finds a file to read.
    std::string Touch(const std::string& name) const { return folder_.Write(name, "model"); }
    // Builds the full path of a name in the scratch folder without creating the file, for cases
    // where the file must be missing or already exist.
    std::string In(const std::string& name) const { return folder_.Path(name); }

    // A loader that records the name it was asked for and answers an empty mesh.
    void RecordingLoader() {
        // The lambda captures this only to store the requested path in loaded_.
        TMesh::load_anim_b3d = [this](const std::string& file, const std::shared_ptr<TEntity>& parent) {
            loaded_ = file;
            // Answers an empty mesh under the given parent, so the load succeeds without reading
            // the file.
            return TMesh::CreateMesh(parent);
        };
    }

    ScratchFolder folder_;
    std::string loaded_;
};

// A name ending in lower-case .3ds has its .3ds parts read as .b3d, so a.3ds.3ds reads a.b3d.b3d.
// An upper-case .3DS, or a .3ds that is not at the end, is read unchanged.
TEST_F(MeshLoading, OldModelNamesReadTheConvertedFile) {
    const struct {
        const char* asked;
        const char* read;
    } cases[] = {
        {"model.3ds", "model.b3d"},
        {"a.3ds.3ds", "a.b3d.b3d"},
        {"model.3DS", "model.3DS"},
        {"model.3ds.bak", "model.3ds.bak"},
        {"model.b3d", "model.b3d"},
    };
    RecordingLoader();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        // The file to be read must exist; a missing one would skip the hook, as the next test
        // shows.
        Touch(c.read);
        // Cleared so that a case where the hook is not called cannot pass on the previous case's
        // path.
        loaded_.clear();
        ASSERT_TRUE(TMesh::LoadAnimMesh(In(c.asked), nullptr));
        EXPECT_EQ(loaded_, In(c.read));
    }
}

// A missing file never reaches the hook. It yields a cube of 24 vertices (4 per face for 6 faces)
// and 12 triangles (2 per face), with no parent even though one was passed.
TEST_F(MeshLoading, AMissingModelIsARootCube) {
    auto parent = TPivot::CreatePivot(nullptr);
    RecordingLoader();
    auto mesh = TMesh::LoadAnimMesh(In("missing.b3d"), parent);
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(loaded_.empty());
    EXPECT_EQ(mesh->GetParent(), nullptr);
    EXPECT_EQ(mesh->EntityClass(), "Mesh");
    EXPECT_EQ(mesh->CountVertices(), 24);
    EXPECT_EQ(mesh->CountTriangles(), 12);
}

TEST_F(MeshLoading, AnExistingModelWithoutALoaderGivesNothing) {
    TMesh::load_anim_b3d = nullptr;  // the engine's start-up installs one
    EXPECT_EQ(TMesh::LoadAnimMesh(Touch("model.b3d"), nullptr), nullptr);
    EXPECT_EQ(TMesh::LoadMesh(In("model.b3d"), nullptr), nullptr);
    // Neither call leaves an entity listed when no hook is installed.
    EXPECT_EQ(WorldSize(), 0);
}

// Here the fallback cube is collapsed into a fresh mesh that does keep the parent, with one
// surface and the same 24 vertices and 12 triangles.
TEST_F(MeshLoading, LoadMeshOfAMissingFileCollapsesTheCube) {
    auto parent = TPivot::CreatePivot(nullptr);
    auto mesh = TMesh::LoadMesh(In("missing.b3d"), parent);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->GetParent(), parent);
    EXPECT_EQ(mesh->EntityClass(), "Mesh");
    EXPECT_EQ(mesh->CountSurfaces(), 1);
    EXPECT_EQ(mesh->CountVertices(), 24);
    EXPECT_EQ(mesh->CountTriangles(), 12);
    EXPECT_EQ(WorldSize(), 2) << "the cube made on the way is freed";
}

// The model of a root mesh at x = 10 with one child mesh 5 further, both with equal brushes.
TEST_F(MeshLoading, LoadMeshMergesTheHierarchyInWorldSpace) {
    // A bone sits between the root and the child mesh, so the merge must pass through an entity
    // that is not a mesh to reach the child.
    TMesh::load_anim_b3d = [](const std::string&, const std::shared_ptr<TEntity>& parent) {
        auto root = TMesh::CreateMesh(parent);
        root->PositionEntity(10, 0, 0, 0);
        AddTriangleSurface(*root);
        auto bone = platform::New<TBone>();
        bone->AddParent(root);
        bone->EntityListAdd(TEntity::entity_list);
        bone->RefreshMatrix();
        auto child = TMesh::CreateMesh(bone);
        child->PositionEntity(5, 0, 0, 0);
        AddTriangleSurface(*child);
        return root;
    };
    auto parent = TPivot::CreatePivot(nullptr);
    // The parent's z of 100 must show only in the result's world position, never in the merged
    // vertices.
    parent->PositionEntity(0, 0, 100, 0);
    auto mesh = TMesh::LoadMesh(Touch("model.b3d"), parent);
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->CountSurfaces(), 1);
    auto s = mesh->GetSurface(1);
    ASSERT_EQ(s->CountVertices(), 6);
    // Vertex 0 is the root triangle's first corner at x 10. Vertex 5 is the child's third corner,
    // (1, 0, 0) moved by 10 + 5, so x is 16.
    EXPECT_TRUE(PointNear(Position(*s, 0), {10, 0, 0}, 0.0f));
    EXPECT_TRUE(PointNear(Position(*s, 5), {16, 0, 0}, 0.0f));
    EXPECT_EQ(CornerList(*s), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(mesh->GetParent(), parent);
    // The result's own position is zero, so only the parent supplies the world z of 100.
    EXPECT_EQ(mesh->px, 0.0f);
    EXPECT_FLOAT_EQ(mesh->EntityZ(1), 100.0f);
    EXPECT_EQ(WorldSize(), 2) << "the loaded hierarchy is freed";
}

// With a target given, the root's y of 3 is baked into the target's vertices and the target is
// returned. With null, a new mesh holding the 3 vertices is made.
TEST_F(MeshLoading, CollapseIntoAGivenTarget) {
    auto root = TMesh::CreateMesh(nullptr);
    root->PositionEntity(0, 3, 0, 0);
    AddTriangleSurface(*root);
    auto target = TMesh::CreateMesh(nullptr);
    EXPECT_EQ(root->CollapseAnimMesh(target), target);
    EXPECT_TRUE(PointNear(Position(*target->GetSurface(1), 0), {0, 3, 0}, 0.0f));

    auto made = root->CollapseAnimMesh(nullptr);
    ASSERT_TRUE(made);
    EXPECT_FALSE(made->link) << "a target the collapse makes is not listed";
    EXPECT_EQ(made->CountVertices(), 3);
}

}  // namespace
}  // namespace korvelle_test
