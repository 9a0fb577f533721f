// Texture and brush chunks, read into the tables later chunks name by index.

#include <gtest/gtest.h>

#include <filesystem>

#include "model_fixture.h"
#include "prismatek/animation/model_chunks.h"

namespace korvelle_test {
namespace {

namespace fs = std::filesystem;

// Walks the chunks of `file` (written without a head) and keeps the tables they filled.
class ModelTables : public ModelTest {
protected:
    // Each call replaces the bytes, stream and state of the previous walk, so after a second Walk
    // the tables belong to that walk only. Keeping them as members lets the tables be read after
    // Walk returns.
    void Walk(ModelWriter& file) {
        bytes_ = file.Bytes();
        stream_ = std::make_unique<platform::TStream>(bytes_);
        state_ = std::make_unique<LoaderWorkingState>(*stream_, nullptr, "tables.b3d");
        // No head is checked here: WalkChunks starts straight at the first chunk tag, which
        // matches files made by Tables().
        WalkChunks(*state_);
    }
    // at() throws for an index past the table's end, so a test asking for too many entries fails
    // instead of reading outside the vector.
    TTexture::Ptr Texture(int id) const { return state_->texture_table.at(static_cast<std::size_t>(id)); }
    TBrush::Ptr Brush(int id) const { return state_->brush_table.at(static_cast<std::size_t>(id)); }

    std::vector<std::uint8_t> bytes_;
    std::unique_ptr<platform::TStream> stream_;
    std::unique_ptr<LoaderWorkingState> state_;
};

// Version 0 and false give a file made of chunks alone, with no head, as Walk expects.
ModelWriter Tables() { return ModelWriter(0, false); }

TEST_F(ModelTables, TextureRecordsKeepTheirSettings) {
    WriteSolidPicture("a.png", 4, 4);
    auto file = Tables();
    file.Begin("TEXS");
    // The record has flags 0x10003, blend 3, position (0.25, 0.5), scale (2, 0.5) and an angle of
    // 1.5707964 radians, which must be stored as 90 degrees.
    file.Texture("a.png", 0x10003, 3, {0.25f, 0.5f}, {2.0f, 0.5f}, 1.5707964f);
    file.Texture("missing.png");
    file.Texture("a.png", 8);
    file.End();
    Walk(file);

    // Three records give three entries plus one empty slot after them, so Texture(3) below is null
    // rather than out of range.
    ASSERT_EQ(state_->texture_count, 3);
    ASSERT_EQ(state_->texture_table.size(), 4u) << "one empty slot past the last";
    auto a = Texture(0);
    ASSERT_TRUE(a);
    // 0x10003 masked to its low byte is 3. Bit 0x10000 shows up as coords == 1 instead.
    EXPECT_EQ(a->flags & 0xFF, 3) << "the coordinate-set bit is no texture flag";
    EXPECT_EQ(a->coords, 1);
    EXPECT_EQ(a->blend, 3);
    EXPECT_EQ(a->u_pos, 0.25f);
    EXPECT_EQ(a->v_pos, 0.5f);
    EXPECT_EQ(a->u_scale, 2.0f);
    EXPECT_EQ(a->v_scale, 0.5f);
    EXPECT_FLOAT_EQ(a->angle, 90.0f);
    EXPECT_EQ(Texture(1), nullptr) << "a missing file keeps its index";
    ASSERT_TRUE(Texture(2));
    // Flags 8 lack bit 0x10000, so this record uses coordinate set 0.
    EXPECT_EQ(Texture(2)->coords, 0);
    EXPECT_EQ(Texture(3), nullptr);
}

TEST_F(ModelTables, EqualRecordsShareATextureAndOthersDoNot) {
    WriteSolidPicture("a.png", 4, 4);
    fs::create_directory("other");
    WriteSolidPicture("other/a.png", 4, 4);
    auto file = Tables();
    // Two equal records sit in one chunk. A record in a second chunk has the same file and blend
    // but bit 0x10000 set, and it is numbered 2.
    file.Begin("TEXS").Texture("a.png", 1).Texture("a.png", 1).End();
    file.Begin("TEXS").Texture("a.png", 1 | 0x10000).End();
    Walk(file);
    EXPECT_EQ(Texture(0), Texture(1)) << "a second chunk goes on numbering";
    ASSERT_TRUE(Texture(2));
    EXPECT_NE(Texture(2), Texture(0)) << "the other coordinate set draws differently";
    EXPECT_EQ(Texture(2)->coords, 1);

    // The same name beside another model is another picture.
    auto other = Tables();
    other.Begin("TEXS").Texture("a.png", 1).End();
    // Walking from inside other/ makes a.png resolve to other/a.png. That is a third texture in
    // the engine's list, next to the two from the first walk.
    fs::current_path("other");
    Walk(other);
    // The folder is changed back before any ASSERT, so a failing check cannot leave the test
    // inside other/.
    fs::current_path("..");
    ASSERT_TRUE(Texture(0));
    EXPECT_EQ(Texture(0)->file_abs, Cwd() + "/other/a.png");
    EXPECT_EQ(TTexture::tex_list.Count(), 3u);
}

TEST_F(ModelTables, BrushRecordsKeepTheirFieldsAndTextures) {
    WriteSolidPicture("a.png", 4, 4);
    WriteSolidPicture("b.png", 4, 4);
    WriteSolidPicture("c.png", 4, 4);
    auto file = Tables();
    file.Begin("TEXS").Texture("a.png").Texture("b.png").Texture("c.png").End();
    // Int(3) is the number of texture ids that each brush record in this chunk carries.
    file.Begin("BRUS").Int(3);
    // With ids {2, -1, 2}, id 2 puts c.png's texture in slots 0 and 2, and -1 leaves slot 1 empty.
    file.Brush("first", {1.0f, 0.5f, 0.0f, 0.75f}, 0.25f, 3, 16, {2, -1, 2});
    // Ids 3, 99 and -5 all lie outside the three textures read. Its red of 2 and green of -1 are
    // kept unclamped.
    file.Brush("", {2.0f, -1.0f, 1.0f, 1.0f}, 0.0f, 1, 0, {3, 99, -5});
    file.End();
    // This second brush chunk gives its records no ids, and its brush continues the numbering as
    // index 2.
    file.Begin("BRUS").Int(0).Brush("bare", {1, 1, 1, 1}, 0, 0, 0, {}).End();
    Walk(file);

    ASSERT_EQ(state_->brush_count, 3);
    ASSERT_EQ(state_->brush_table.size(), 4u);
    auto first = Brush(0);
    EXPECT_EQ(first->name, "first");
    EXPECT_EQ(std::vector<float>({first->red, first->green, first->blue, first->alpha, first->shine}),
              (std::vector<float>{1.0f, 0.5f, 0.0f, 0.75f, 0.25f}));
    EXPECT_EQ(first->blend, 3);
    EXPECT_EQ(first->fx, 16);
    // no_texs is the chunk's id count, 3, even though slot 1 is empty.
    EXPECT_EQ(first->no_texs, 3);
    EXPECT_EQ(first->tex_frame, 0);
    EXPECT_EQ(first->tex[0], Texture(2));
    EXPECT_EQ(first->tex[1], nullptr);
    EXPECT_EQ(first->tex[2], Texture(2));
    for (int slot = 3; slot < TBrush::kSlots; ++slot) EXPECT_EQ(first->tex[slot], nullptr);

    auto second = Brush(1);
    EXPECT_EQ(second->name, "");
    EXPECT_EQ(second->red, 2.0f) << "colours are stored as read";
    EXPECT_EQ(second->green, -1.0f);
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(second->tex[slot], nullptr) << "ids outside the table name none";

    EXPECT_EQ(Brush(2)->name, "bare");
    EXPECT_EQ(Brush(2)->no_texs, 0);
    EXPECT_EQ(Brush(3), nullptr);
}

TEST_F(ModelTables, ABrushWithMoreThanEightIdsFillsEightSlots) {
    WriteSolidPicture("a.png", 4, 4);
    auto file = Tables();
    file.Begin("TEXS").Texture("a.png").End();
    file.Begin("BRUS").Int(10);
    // Ten ids: seven -1, then 0, 0, 0. The eighth id, 0, lands in tex[7], and the last two are
    // read and dropped.
    file.Brush("wide", {1, 1, 1, 1}, 0, 0, 0, {-1, -1, -1, -1, -1, -1, -1, 0, 0, 0});
    file.Brush("next", {1, 1, 1, 1}, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    file.End();
    Walk(file);
    ASSERT_EQ(state_->brush_count, 2) << "every id is read, so the next record starts in place";
    EXPECT_EQ(Brush(0)->no_texs, TBrush::kSlots);
    EXPECT_EQ(Brush(0)->tex[7], Texture(0));
    EXPECT_EQ(Brush(1)->name, "next");
}

TEST_F(ModelTables, BrushesBeforeAnyTextureHaveEmptySlots) {
    auto file = Tables();
    // Id 0 names no texture, because no texture chunk came before this brush chunk.
    file.Begin("BRUS").Int(1).Brush("early", {1, 1, 1, 1}, 0, 0, 0, {0}).End();
    Walk(file);
    EXPECT_EQ(Brush(0)->tex[0], nullptr);
}

// A record whose first bytes spell a chunk tag is data while the chunk's length agrees
// with the file; without a length to trust, the next chunk tag ends the records.
TEST_F(ModelTables, TrustedLengthsKeepTagLikeNamesInTheirRecords) {
    // The file name begins with the bytes NODE and the brush name with BRUS, both chunk tags. Each
    // still stays a record, because the chunk lengths match the file.
    WriteSolidPicture("NODE1.png", 4, 4);
    WriteSolidPicture("a.png", 4, 4);
    auto file = Tables();
    file.Begin("TEXS").Texture("a.png").Texture("NODE1.png").End();
    file.Begin("BRUS").Int(1).Brush("BRUSH", {1, 1, 1, 1}, 0, 0, 0, {1}).End();
    Walk(file);
    ASSERT_EQ(state_->texture_count, 2);
    EXPECT_EQ(Texture(1)->file, "NODE1.png");
    ASSERT_EQ(state_->brush_count, 1);
    EXPECT_EQ(Brush(0)->name, "BRUSH");
    EXPECT_EQ(Brush(0)->tex[0], Texture(1));
}

TEST_F(ModelTables, LengthsThatDisagreeFallBackToTheNextTag) {
    WriteSolidPicture("a.png", 4, 4);
    // 0 and 5 are shorter than the records, 1000000 runs past the file's end and -8 is negative.
    // In every case both texture records must still be read and the BRUS chunk after them found.
    for (std::int32_t length : {0, 5, 1000000, -8}) {
        SCOPED_TRACE(length);
        auto file = Tables();
        file.Begin("TEXS", length).Texture("a.png").Texture("a.png").End();
        file.Begin("BRUS").Int(0).Brush("after", {1, 1, 1, 1}, 0, 0, 0, {}).End();
        Walk(file);
        EXPECT_EQ(state_->texture_count, 2);
        ASSERT_EQ(state_->brush_count, 1);
        EXPECT_EQ(Brush(0)->name, "after");
    }
}

TEST_F(ModelTables, TheWalkKeepsThePreviousTag) {
    auto file = Tables();
    // An empty texture chunk comes before an empty brush chunk, so the walk ends with BRUS as the
    // current tag and TEXS as the one before it.
    file.Begin("TEXS").End();
    file.Begin("BRUS").Int(0).End();
    Walk(file);
    EXPECT_EQ(state_->current_tag, "BRUS");
    EXPECT_EQ(state_->previous_tag, "TEXS");

    auto skipped = Tables();
    skipped.Begin("TEXS").End();
    skipped.Begin("MESH").Int(0).End();
    // One byte that starts no chunk sits between the MESH chunk and BRUS. When BRUS is read, the
    // previous tag is therefore empty rather than MESH.
    skipped.Raw("x");
    skipped.Begin("BRUS").Int(0).End();
    Walk(skipped);
    EXPECT_EQ(state_->previous_tag, "") << "a skipped byte leaves no previous chunk";
}

}  // namespace
}  // namespace korvelle_test
