/*
 * Checks the debug inspector's panels by drawing each into a TDebugLayout and comparing the
 * TDebugLine rows it collects, each an x, a y and a text. Panel1, Panel2 and CameraPanel hand back
 * only the rows, while Panel3 returns the whole layout so the brush tests can read single cells
 * with TextAt. Panels 2 and 3 read the static TDebug::surf_no, so each test sets it before
 * drawing, and the header echoes it as "Surface n/m". Rows sit 20 apart below a title at y 40, and
 * every number goes through FloatText, so the expected texts follow that one format.
 */
#include <gtest/gtest.h>

#include "debug_fixture.h"
#include "prismatek/core/camera.h"
#include "prismatek/core/pivot.h"
#include "prismatek/meshes/mesh.h"
#include "prismatek/meshes/sprite.h"
#include "prismatek/surfaces/brush.h"
#include "prismatek/surfaces/texture.h"

namespace korvelle_test {
namespace {

using Panels = DebugTest;

std::vector<TDebugLine> Panel1(const std::shared_ptr<TEntity>& entity) {
    TDebugLayout layout;
    TDebug::EntityInfo1(entity, layout);
    return layout.Lines();
}
std::vector<TDebugLine> Panel2(const std::shared_ptr<TEntity>& entity, const std::shared_ptr<TSurface>& surface) {
    TDebugLayout layout;
    TDebug::EntityInfo2(entity, surface, layout);
    return layout.Lines();
}
// Returns the layout itself rather than its rows, so callers can look up text by column and row.
TDebugLayout Panel3(const std::shared_ptr<TEntity>& entity, const std::shared_ptr<TSurface>& surface) {
    TDebugLayout layout;
    TDebug::EntityInfo3(entity, surface, layout);
    return layout;
}
std::vector<TDebugLine> CameraPanel(const std::shared_ptr<TEntity>& entity, const std::shared_ptr<TCamera>& camera) {
    TDebugLayout layout;
    TDebug::EntityInfo4(entity, camera, layout);
    return layout.Lines();
}

// A surface of `vertices` vertices in a fan of `triangles` triangles.
std::shared_ptr<TSurface> AddFan(TMesh& mesh, int vertices, int triangles) {
    auto surface = mesh.CreateSurface();
    for (int v = 0; v < vertices; ++v) surface->AddVertex(static_cast<float>(v), 0, 0);
    // Vertex v sits at (v, 0, 0), and triangle t joins centre 0 to rim vertex t%(vertices-1)+1 and
    // the next one, wrapping round. With 24 vertices and 12 triangles this gives (0,1,2) up to
    // (0,12,13); vertices must be at least 2, or the modulo divides by zero.
    for (int t = 0; t < triangles; ++t) surface->AddTriangle(0, t % (vertices - 1) + 1, (t + 1) % (vertices - 1) + 1);
    return surface;
}

// ---- Panel 1 --------------------------------------------------------------------------------

TEST_F(Panels, PositionPanelOfAnEntityAtTheRootShowsBothGroupsAndItsMatrix) {
    auto pivot = TPivot::CreatePivot(nullptr);
    pivot->PositionEntity(1, 2, 3, 0);
    // A root entity's global and local groups match. Each group has six rows 20 apart, with a 40
    // gap before the next group, and the matrix follows as four rows of four values in columns 100
    // apart.
    const std::vector<TDebugLine> expected = {
        {0, 40, "1. Entity Position Info"},
        {0, 80, "Global:"},
        {0, 100, "X: 1.00000000"},
        {0, 120, "Y: 2.00000000"},
        {0, 140, "Z: 3.00000000"},
        {0, 160, "Pitch: 0.00000000"},
        {0, 180, "Yaw: 0.00000000"},
        {0, 200, "Roll: 0.00000000"},
        {0, 240, "Local:"},
        {0, 260, "X: 1.00000000"},
        {0, 280, "Y: 2.00000000"},
        {0, 300, "Z: 3.00000000"},
        {0, 320, "Pitch: 0.00000000"},
        {0, 340, "Yaw: 0.00000000"},
        {0, 360, "Roll: 0.00000000"},
        {0, 400, "1.00000000"}, {100, 400, "0.00000000"}, {200, 400, "0.00000000"}, {300, 400, "1.00000000"},
        {0, 420, "0.00000000"}, {100, 420, "1.00000000"}, {200, 420, "0.00000000"}, {300, 420, "2.00000000"},
        {0, 440, "0.00000000"}, {100, 440, "0.00000000"}, {200, 440, "1.00000000"}, {300, 440, "-3.00000000"},
        {0, 460, "0.00000000"}, {100, 460, "0.00000000"}, {200, 460, "0.00000000"}, {300, 460, "1.00000000"},
    };
    EXPECT_EQ(Panel1(pivot), expected);
}

TEST_F(Panels, PositionPanelOfAChildSeparatesWorldFromParentSpaceAndSnapsResidues) {
    auto parent = TPivot::CreatePivot(nullptr);
    parent->PositionEntity(10, 0, 0, 0);
    parent->RotateEntity(0, 90, 0, 0);  // leaves residues of about 1e-8 in the matrix
    auto child = TPivot::CreatePivot(parent);
    child->PositionEntity(-0.00005f, 0.0001f, 0, 0);

    TDebugLayout layout;
    TDebug::EntityInfo1(child, layout);
    // The world group shows the parent's position and turn, while the parent-space group below
    // shows only the child's own.
    EXPECT_EQ(TextAt(layout, 0, 100), "X: 10.0000000");
    EXPECT_EQ(TextAt(layout, 0, 180), "Yaw: 90.0000000");
    EXPECT_EQ(TextAt(layout, 0, 260), "X: 0.00000000");    // -0.00005 is within the snap
    EXPECT_EQ(TextAt(layout, 0, 280), "Y: 9.99999975e-05");  // the bound itself is not
    EXPECT_EQ(TextAt(layout, 0, 340), "Yaw: 0.00000000");
    // No row in either group or the matrix may print a negative zero after snapping.
    for (const auto& line : layout.Lines())
        EXPECT_EQ(line.text.find("-0.00000000"), std::string::npos) << line.y << " " << line.text;
}

// ---- Panel 2 --------------------------------------------------------------------------------

TEST_F(Panels, SurfacePanelShowsTheSurfaceBesideItsMesh) {
    // Three equal fans make the counts easy to check: each "n/total" row pairs the chosen surface
    // with the mesh sum, 24 of 3 × 24 = 72 vertices and 12 of 36 triangles.
    auto mesh = TMesh::CreateMesh(nullptr);
    AddFan(*mesh, 24, 12);
    auto second = AddFan(*mesh, 24, 12);
    AddFan(*mesh, 24, 12);
    // surf_no is static, so it is set before each draw; with 2 the header reads "Surface 2/3".
    TDebug::surf_no = 2;
    const std::vector<TDebugLine> expected = {
        {0, 40, "2. Surface Info"},   {0, 80, "Surface 2/3"},       {0, 100, "Vertices: 24/72"},
        {0, 120, "Triangles: 12/36"}, {0, 160, "Alpha Enabled: 0"}, {0, 200, "Surf Vmin: 1000000"},
        {0, 220, "Surf Vmax: 0"},
    };
    EXPECT_EQ(Panel2(mesh, second), expected);

    // A sprite comes with a single surface of 4 vertices and 2 triangles, so its chosen and total
    // counts match.
    auto sprite = TSprite::CreateSprite(nullptr);
    TDebug::surf_no = 1;
    const auto lines = Panel2(sprite, sprite->GetSurface(1));
    // Guards the indexing of lines[3] below, so a shorter panel fails here instead of reading past
    // the end.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[1].text, "Surface 1/1");
    EXPECT_EQ(lines[2].text, "Vertices: 4/4");
    EXPECT_EQ(lines[3].text, "Triangles: 2/2");
}

TEST_F(Panels, SurfacePanelSaysWhatItCannotShow) {
    auto pivot = TPivot::CreatePivot(nullptr);
    // A non-mesh entity gets only the warning at y 80, without the title row.
    EXPECT_EQ(Panel2(pivot, nullptr), (std::vector<TDebugLine>{{0, 80, "Entity is not a mesh!"}}));
    auto empty = TMesh::CreateMesh(nullptr);
    // A mesh without surfaces keeps the title and says "No surface" where the header would be.
    EXPECT_EQ(Panel2(empty, nullptr), (std::vector<TDebugLine>{{0, 40, "2. Surface Info"}, {0, 80, "No surface"}}));
}

// ---- Panel 3 --------------------------------------------------------------------------------

TEST_F(Panels, BrushPanelShowsAnUntouchedBrushAndStoredColours) {
    auto mesh = TMesh::CreateMesh(nullptr);
    auto surface = mesh->CreateSurface();
    // BrushColor takes 0 to 255, and the panel shows the stored fraction: 255 gives 1.00000000 and
    // 128 gives 128/255 = 0.501960814.
    surface->brush->BrushColor(255, 128, 0);
    surface->brush->name = "paint";
    TDebug::surf_no = 1;
    // The surface brush fills column x 0 and the entity brush fills column x 200, row for row; the
    // untouched entity brush shows an empty name, white, alpha 1, and zero blend and FX.
    const std::vector<TDebugLine> expected = {
        {0, 40, "3. Brush Info"},
        {0, 80, "Surface 1/1 Brush:"},
        {0, 100, "Name: paint"},
        {0, 120, "Red: 1.00000000"},
        {0, 140, "Green: 0.501960814"},
        {0, 160, "Blue: 0.00000000"},
        {0, 180, "Alpha: 1.00000000"},
        {0, 200, "Blend: 0"},
        {0, 220, "FX: 0"},
        {200, 80, "Entity Brush:"},
        {200, 100, "Name: "},
        {200, 120, "Red: 1.00000000"},
        {200, 140, "Green: 1.00000000"},
        {200, 160, "Blue: 1.00000000"},
        {200, 180, "Alpha: 1.00000000"},
        {200, 200, "Blend: 0"},
        {200, 220, "FX: 0"},
    };
    EXPECT_EQ(Panel3(mesh, surface).Lines(), expected);
}

TEST_F(Panels, BrushPanelGivesEachOfTheFirstFourTextureSlotsItsOwnRows) {
    auto mesh = TMesh::CreateMesh(nullptr);
    for (int n = 0; n < 5; ++n) mesh->CreateSurface();
    auto surface = mesh->GetSurface(3);
    auto created = TTexture::CreateTexture(4, 4);
    auto named = TTexture::CreateTexture(4, 4, 1);
    named->file = "pictures/a_rather_long_texture_name.png";
    named->blend = 3;
    // Lands in slot 2 of the surface brush, which the panel labels Tex2.
    surface->brush->BrushTexture(named, 0, 2);
    surface->brush->BrushTexture(created, 0, 5);  // slots 4 to 7 are not shown
    mesh->brush->BrushTexture(created, 0, 0);
    TDebug::surf_no = 3;

    const TDebugLayout layout = Panel3(mesh, surface);
    EXPECT_EQ(TextAt(layout, 0, 80), "Surface 3/5 Brush:");
    // Each slot owns three rows, name, flags and blend, starting at y 240, so slot k begins at 240
    // + 60k: slot 2 begins at 360.
    EXPECT_EQ(TextAt(layout, 0, 360), "Tex2 Name: pictures/a_rather_long_texture_name.png");
    EXPECT_EQ(TextAt(layout, 0, 380), "Tex2 Flags: " + std::to_string(named->flags));
    EXPECT_EQ(TextAt(layout, 0, 400), "Tex2 Blend: 3");
    // These are the rows of the empty slots 0, 1 and 3; the line count below shows no lines there,
    // so TextAt answers "(none)" for them.
    for (int y : {240, 260, 280, 300, 320, 340, 420, 440, 460}) EXPECT_EQ(TextAt(layout, 0, y), "(none)") << y;
    // A created texture has no file name; the long name runs on under the other column.
    EXPECT_EQ(TextAt(layout, 200, 240), "Tex0 Name: ");
    EXPECT_EQ(TextAt(layout, 200, 280), "Tex0 Blend: 2");
    // One title plus, per column, a header, seven brush rows and three rows for its one filled
    // slot makes 23 lines, so empty slots add nothing.
    EXPECT_EQ(layout.Lines().size(), 1u + (1u + 7u + 3u) * 2u);
}

TEST_F(Panels, BrushPanelWithoutSurfaceOrBrushSaysSo) {
    auto pivot = TPivot::CreatePivot(nullptr);
    // Without a surface, the left column reads "No surface", while the entity brush column is
    // still drawn.
    const TDebugLayout no_surface = Panel3(pivot, nullptr);
    EXPECT_EQ(TextAt(no_surface, 0, 80), "(none)");
    EXPECT_EQ(TextAt(no_surface, 0, 100), "No surface");
    EXPECT_EQ(TextAt(no_surface, 200, 80), "Entity Brush:");
    EXPECT_EQ(TextAt(no_surface, 200, 100), "Name: ");

    auto mesh = TMesh::CreateMesh(nullptr);
    auto surface = mesh->CreateSurface();
    // Nulling both brushes leaves each column with its header and a single "No brush" row.
    surface->brush = nullptr;
    mesh->brush = nullptr;
    TDebug::surf_no = 1;
    const std::vector<TDebugLine> expected = {
        {0, 40, "3. Brush Info"},     {0, 80, "Surface 1/1 Brush:"}, {0, 100, "No brush"},
        {200, 80, "Entity Brush:"},   {200, 100, "No brush"},
    };
    EXPECT_EQ(Panel3(mesh, surface).Lines(), expected);
}

// ---- Camera panel -----------------------------------------------------------------------------

TEST_F(Panels, CameraPanelShowsTheInViewValueUnrounded) {
    auto camera = Camera();
    camera->Update();
    auto ahead = TMesh::CreateCube(nullptr);
    ahead->PositionEntity(0, 0, 10, 0);
    auto behind = TMesh::CreateCube(nullptr);
    behind->PositionEntity(0, 0, -10, 0);

    // The cube 10 units along +z is the one expected in view, and its twin at -10 reads 0.
    const auto seen = CameraPanel(ahead, camera);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (TDebugLine{0, 40, "3. Camera Info"}));
    // The panel row must equal FloatText of the camera's own answer, so no rounding happens in
    // between.
    EXPECT_EQ(seen[1], (TDebugLine{0, 80, "EntityInView: " + FloatText(camera->EntityInView(ahead))}));
    EXPECT_GT(camera->EntityInView(ahead), 9.0f);
    EXPECT_EQ(CameraPanel(behind, camera),
              (std::vector<TDebugLine>{{0, 40, "3. Camera Info"}, {0, 80, "EntityInView: 0.00000000"}}));
    // A null camera replaces the value row with a message but keeps the title.
    EXPECT_EQ(CameraPanel(ahead, nullptr),
              (std::vector<TDebugLine>{{0, 40, "3. Camera Info"}, {0, 80, "Camera entity not specified!"}}));
}

}  // namespace
}  // namespace korvelle_test
