/*
 * Drives TDebug::DebugEntity as a keypad inspector over small entity trees, then reads back the
 * selection and the text it lays out. Each call reads the keys tapped since the previous call, so
 * several taps of one key between calls make one step. The selection number cno, surface number
 * surf_no and panel number info are class-level and carry over from call to call within a test.
 * cno counts the descendants of the entity passed in depth first, with that entity as 0. The
 * selected descendant is shown white until the selection leaves it.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "debug_fixture.h"
#include "prismatek/core/camera.h"
#include "prismatek/core/pivot.h"
#include "prismatek/meshes/mesh.h"

namespace korvelle_test {
namespace {

namespace key = platform::key;

class Inspector : public DebugTest {
protected:
    // Presses the keys, then inspects `entity`; answers the selection and keeps the layout.
    std::shared_ptr<TEntity> Inspect(const std::shared_ptr<TEntity>& entity, std::initializer_list<int> pressed = {},
                                     const std::shared_ptr<TCamera>& camera = nullptr) {
        // All keys are tapped before the call, so for that one call they count as pressed
        // together.
        for (int k : pressed) keys.TapKey(k);
        // A fresh layout each time, so Title and TextAt see only this call's lines.
        layout = {};
        return TDebug::DebugEntity(entity, camera, keys, layout);
    }
    std::string Title() const { return TextAt(layout, 0, 0); }

    TDebugLayout layout;
};

std::shared_ptr<TPivot> Named(const char* name, const std::shared_ptr<TEntity>& parent) {
    auto pivot = TPivot::CreatePivot(parent);
    pivot->NameEntity(name);
    return pivot;
}

TEST_F(Inspector, KeypadPlusAndMinusWalkTheTreeDepthFirstWithoutWrapping) {
    // Depth-first numbering gives root 0, A 1, A1 2 and B 3. The title's total of 3 counts the
    // descendants only.
    auto root = Named("root", nullptr);
    auto a = Named("A", root);
    Named("A1", a);
    Named("B", root);

    const struct {
        std::initializer_list<int> pressed;
        int cno;
        const char* selected;
    } steps[] = {
        {{}, 0, "root"},
        {{key::KeypadSubtract}, 0, "root"},                      // no step below the root
        {{key::KeypadAdd}, 1, "A"},
        {{key::KeypadAdd, key::KeypadAdd, key::KeypadAdd}, 2, "A1"},  // presses between calls act once
        {{key::KeypadAdd, key::KeypadSubtract}, 2, "A1"},        // both: no change
        {{key::KeypadAdd}, 3, "B"},
        {{key::KeypadAdd}, 3, "B"},                              // no step past the last
        {{key::KeypadSubtract}, 2, "A1"},
    };
    for (const auto& step : steps) {
        const auto selected = Inspect(root, step.pressed);
        ASSERT_TRUE(selected);
        EXPECT_EQ(TDebug::cno, step.cno);
        EXPECT_EQ(selected->EntityName(), step.selected);
        EXPECT_EQ(Title(), "Entity: " + std::to_string(step.cno) + "/3. Name: " + step.selected + ". Class: Pivot");
    }

    // The stored number is clamped against another tree: a lone entity selects itself.
    auto lone = TMesh::CreateMesh(nullptr);
    // cno is still 2 from the loop. With no descendants it is clamped to 0, and the plus press
    // cannot move it.
    EXPECT_EQ(Inspect(lone, {key::KeypadAdd}), lone);
    EXPECT_EQ(TDebug::cno, 0);
    EXPECT_EQ(Title(), "Entity: 0/0. Name: . Class: Mesh");
}

TEST_F(Inspector, ANullEntityReadsNoKeyAndDrawsNothing) {
    auto root = Named("root", nullptr);
    Named("child", root);
    keys.TapKey(key::KeypadAdd);
    // A null entity returns null before anything is read or made: there are no lines and no
    // bounding sphere, and the tapped plus stays pending.
    EXPECT_EQ(TDebug::DebugEntity(nullptr, nullptr, keys, layout), nullptr);
    EXPECT_TRUE(layout.Lines().empty());
    EXPECT_EQ(TDebug::bounding_sphere, nullptr);
    // The pending plus takes effect here, so this call selects child, number 1.
    EXPECT_EQ(Inspect(root)->EntityName(), "child");  // the press waited
}

TEST_F(Inspector, SurfaceKeysMoveWithinTheMeshAndWaitWhileNoMeshIsSelected) {
    auto mesh = TMesh::CreateMesh(nullptr);
    std::shared_ptr<TSurface> surfaces[3];
    for (auto& s : surfaces) {
        s = mesh->CreateSurface();
        s->AddVertex(0, 0, 0);
        s->AddTriangle(0, 0, 0);
    }
    // The pivot (number 1) has no surfaces to step through, and the mesh made without surfaces
    // (number 2) has none to show.
    auto pivot = TPivot::CreatePivot(mesh);
    auto empty = TMesh::CreateMesh(mesh);

    const struct {
        std::initializer_list<int> pressed;
        int surf_no;
        int cno;
    } steps[] = {
        {{}, 1, 0},
        {{key::KeypadDivide}, 1, 0},
        {{key::KeypadMultiply}, 2, 0},
        {{key::KeypadMultiply, key::KeypadMultiply}, 3, 0},
        {{key::KeypadMultiply}, 3, 0},
        {{key::KeypadAdd, key::KeypadDivide}, 0, 1},  // the pivot: / waits
        {{key::KeypadAdd}, 0, 2},                     // a mesh without surfaces takes it: 0
        {{key::KeypadSubtract, key::KeypadSubtract, key::KeypadMultiply}, 0, 1},
        {{key::KeypadSubtract}, 1, 0},                // back on the mesh: * acts, from 0 up to 1
    };
    // surf_no runs 1..3 on the mesh with surfaces and shows 0 on the others. A * pressed while the
    // pivot is selected stays pending and, in the last step, acts on the mesh, taking surf_no from
    // 0 to 1.
    for (const auto& step : steps) {
        Inspect(mesh, step.pressed);
        EXPECT_EQ(TDebug::cno, step.cno);
        EXPECT_EQ(TDebug::surf_no, step.surf_no);
    }
    // The copy shows the selected surface, and nothing while none is selected.
    Inspect(mesh, {key::KeypadMultiply});
    Inspect(mesh, {key::KeypadMultiply});
    EXPECT_EQ(TDebug::surf_no, 3);
    // The copy holds surface 3's single triangle.
    EXPECT_EQ(TDebug::debug_surf->CountTriangles(), 1);
    // The two pluses act once, selecting the pivot. surf_no drops to 0, and the copy is emptied
    // and hidden.
    Inspect(mesh, {key::KeypadAdd, key::KeypadAdd});
    EXPECT_EQ(TDebug::surf_no, 0);
    EXPECT_EQ(TDebug::debug_surf->CountTriangles(), 0);
    EXPECT_EQ(TDebug::debug_mesh->Hidden(), 1);
}

TEST_F(Inspector, PanelKeysChooseThePanelTheHighestPressedWinning) {
    auto camera = Camera();
    auto mesh = TMesh::CreateMesh(nullptr);
    const struct {
        std::initializer_list<int> pressed;
        int info;
        const char* title;
    } steps[] = {
        {{}, 1, "1. Entity Position Info"},
        {{key::Keypad0 + 2}, 2, "2. Surface Info"},
        {{key::Keypad0 + 3, key::Keypad0 + 1}, 3, "3. Brush Info"},
        {{key::Keypad0 + 4}, 4, "3. Camera Info"},
        {{key::Keypad0 + 5}, 5, "3. Camera Info"},
    };
    // Keys 1..5 pick info; when 3 and 1 are tapped together, the higher one wins. Panels 4 and 5
    // both carry the title "3. Camera Info".
    for (const auto& step : steps) {
        Inspect(mesh, step.pressed, camera);
        EXPECT_EQ(TDebug::info, step.info);
        EXPECT_EQ(TextAt(layout, 0, 40), step.title);
    }
    // After panel 5, the first panel line starts with "EntityInView: "; rfind at position 0 tests
    // that prefix.
    EXPECT_EQ(TextAt(layout, 0, 80).rfind("EntityInView: ", 0), 0u);
}

TEST_F(Inspector, LaysOutLettersThenTitleThenPanel) {
    auto camera = Camera();
    // An 800 x 800 view puts the cube at (0, 0, 10) straight ahead, on (400, 400), where both
    // letters land.
    camera->CameraViewport(0, 0, 800, 800);
    camera->Update();
    auto cube = TMesh::CreateCube(nullptr);
    cube->NameEntity("cube");
    cube->PositionEntity(0, 0, 10, 0);
    auto selected = Inspect(cube, {key::Keypad0 + 4}, camera);
    EXPECT_EQ(selected, cube);
    const std::vector<TDebugLine> expected = {
        {400, 400, "X"},
        {400, 400, "O"},
        {0, 0, "Entity: 0/0. Name: cube. Class: Mesh"},
        {0, 40, "3. Camera Info"},
        {0, 80, "EntityInView: " + FloatText(camera->EntityInView(cube))},
    };
    // The letters come first, "X" for the box centre and then "O" for the position, followed by
    // the title at y 0, the panel title at y 40 and the panel's line at y 80.
    EXPECT_EQ(layout.Lines(), expected);
}

TEST_F(Inspector, ShowsTheSelectedDescendantWhiteAndGivesItsColourBack) {
    auto root = TMesh::CreateMesh(nullptr);
    root->EntityColor(10, 20, 30);
    auto a = TMesh::CreateMesh(root);
    a->EntityColor(255, 0, 0);
    auto b = TMesh::CreateMesh(root);
    b->EntityColor(0, 0, 255);
    const auto colour = [](const std::shared_ptr<TEntity>& e) {
        return std::vector<float>{e->brush->red, e->brush->green, e->brush->blue};
    };
    const auto root_colour = colour(root), a_colour = colour(a), b_colour = colour(b);
    const std::vector<float> white = {1, 1, 1};

    // The root itself, number 0, keeps its own colour; only a selected descendant is whitened.
    Inspect(root);
    EXPECT_EQ(colour(root), root_colour);
    Inspect(root, {key::KeypadAdd});
    EXPECT_EQ(colour(a), white);
    // Staying on A keeps it white.
    Inspect(root);
    EXPECT_EQ(colour(a), white);
    // Moving on gives A its colour back and whitens B.
    Inspect(root, {key::KeypadAdd});
    EXPECT_EQ(colour(a), a_colour);
    EXPECT_EQ(colour(b), white);
    // The two minuses act once and select A, so B gets its colour back.
    Inspect(root, {key::KeypadSubtract, key::KeypadSubtract});
    EXPECT_EQ(colour(b), b_colour);
    EXPECT_EQ(colour(root), root_colour);

    // A whitened entity freed meanwhile is simply forgotten.
    Inspect(root, {key::KeypadAdd});
    // A is whitened, then freed. The next call selects B, which is now number 1, and the freed
    // entity needs no colour restored.
    a->FreeEntity();
    Inspect(root);
    EXPECT_EQ(colour(b), white);
}

}  // namespace
}  // namespace korvelle_test
