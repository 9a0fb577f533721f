/*
 * Checks, on a live GL display, how TSurface's UpdateVBO and FreeVBO mirror its arrays into six
 * buffer objects. Buffers are read back with the ARB buffer calls and compared with the
 * count-sized head of each array, so spare capacity must never be uploaded. UpdateVBO clears
 * reset_vbo and uploads what it marks; FreeVBO deletes the names and sets it back to -1. Names
 * from a closed display are replaced rather than deleted, because a new display can hand out the
 * same numbers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/engine_test.h"
#include "platform/memory.h"
#include "prismatek/surfaces/surface.h"

namespace korvelle_test {
namespace {

// Binds the buffer and asks GL for its size in bytes.
GLint BufferSize(GLenum target, GLuint name) {
    GLint size = -1;
    glBindBufferARB(target, name);
    glGetBufferParameterivARB(target, GL_BUFFER_SIZE_ARB, &size);
    return size;
}

template <class T>
std::vector<T> BufferContents(GLenum target, GLuint name) {
    // Reads the whole buffer, whose byte size divided by the element size gives the element count;
    // the buffer is still bound from BufferSize.
    std::vector<T> out(BufferSize(target, name) / sizeof(T));
    glGetBufferSubDataARB(target, 0, static_cast<GLsizeiptrARB>(out.size() * sizeof(T)), out.data());
    return out;
}

template <class Array>
std::vector<typename Array::value_type> Head(const Array& array, std::size_t n) {
    // Copies the first n elements, the part of a capacity-sized array that holds real data.
    return {array.begin(), array.begin() + n};
}

TSurface::Ptr Triangle() {
    auto s = platform::New<TSurface>();
    s->AddVertex(0, 0, 1, 0.5f, 0.25f);
    s->AddVertex(1, 0, 2, 1, 0);
    s->AddVertex(0, 1, 3, 0, 1);
    s->VertexNormal(1, 0, 0, 1);
    s->VertexColor(2, 255, 0, 0, 0.5f);
    s->VertexTexCoords(0, 0.75f, 0.5f, 0, 1);
    s->AddTriangle(0, 1, 2);
    return s;
}

class SurfaceBuffers : public EngineGLTest {
protected:
    platform::DisplayRequest Request() const override { return {.width = 256, .height = 128}; }

    // Every buffer holds exactly the count-sized head of its array.
    static void ExpectBuffersMatch(const TSurface& s) {
        // Buffer names are in a fixed order: coordinates, texture set 0, texture set 1, normals,
        // colours, then 16-bit triangle corners.
        const std::size_t v = s.no_verts;
        const auto& id = s.vbo_id;
        EXPECT_EQ(BufferContents<float>(GL_ARRAY_BUFFER_ARB, id[0]), Head(s.vert_coords, 3 * v));
        EXPECT_EQ(BufferContents<float>(GL_ARRAY_BUFFER_ARB, id[1]), Head(s.vert_tex_coords0, 2 * v));
        EXPECT_EQ(BufferContents<float>(GL_ARRAY_BUFFER_ARB, id[2]), Head(s.vert_tex_coords1, 2 * v));
        EXPECT_EQ(BufferContents<float>(GL_ARRAY_BUFFER_ARB, id[3]), Head(s.vert_norm, 3 * v));
        EXPECT_EQ(BufferContents<float>(GL_ARRAY_BUFFER_ARB, id[4]), Head(s.vert_col, 4 * v));
        EXPECT_EQ(BufferContents<std::uint16_t>(GL_ELEMENT_ARRAY_BUFFER_ARB, id[5]),
                  Head(s.tris, 3 * static_cast<std::size_t>(s.no_tris)));
    }

};

TEST_F(SurfaceBuffers, UpdateUploadsEveryArrayInStoredForm) {
    auto s = Triangle();
    s->UpdateVBO();
    // A successful update clears every dirty bit.
    EXPECT_EQ(s->reset_vbo, 0);
    for (std::uint32_t name : s->vbo_id) EXPECT_TRUE(glIsBufferARB(name));
    ExpectBuffersMatch(*s);
}

TEST_F(SurfaceBuffers, OnlyDirtyArraysAreUploadedAgain) {
    auto s = Triangle();
    s->UpdateVBO();
    s->vert_col[0] = 0.25f;  // written behind the surface's back: no bit, so not uploaded
    s->VertexNormal(0, 1, 1, 1);
    s->UpdateVBO();
    // Vertex 0 still has its default red of 1.0 in the colour buffer, while its new normal z of 1
    // was uploaded in stored, negated form.
    EXPECT_EQ(BufferContents<float>(GL_ARRAY_BUFFER_ARB, s->vbo_id[4])[0], 1.0f);
    EXPECT_EQ(BufferContents<float>(GL_ARRAY_BUFFER_ARB, s->vbo_id[3])[2], -1.0f);
}

TEST_F(SurfaceBuffers, NoBufferIsShorterThanTheCountsAfterGrowth) {
    auto s = Triangle();
    s->UpdateVBO();
    s->AddVertex(5, 5, 5);  // sets no bit
    s->AddVertex(6, 6, 6);
    s->UpdateVBO();
    // Even with no bit set, each buffer follows the vertex count: 5 vertices give 12 × 5 = 60
    // bytes of normals (3 floats each) and 16 × 5 = 80 bytes of colours (4 floats each).
    EXPECT_EQ(BufferSize(GL_ARRAY_BUFFER_ARB, s->vbo_id[3]), 12 * 5);
    EXPECT_EQ(BufferSize(GL_ARRAY_BUFFER_ARB, s->vbo_id[4]), 16 * 5);
    ExpectBuffersMatch(*s);

    s->AddTriangle(2, 3, 4);
    s->UpdateVBO();
    ExpectBuffersMatch(*s);
}

TEST_F(SurfaceBuffers, FreeDeletesOnceAndANewUpdateStartsOver) {
    auto s = Triangle();
    s->UpdateVBO();
    const auto names = s->vbo_id;
    s->FreeVBO();
    for (std::uint32_t name : names) EXPECT_FALSE(glIsBufferARB(name));
    EXPECT_EQ(s->vbo_id[0], 0u);
    EXPECT_EQ(s->reset_vbo, -1);
    // Clearing reset_vbo shows that a second FreeVBO, which finds no names, marks nothing dirty.
    s->reset_vbo = 0;
    s->FreeVBO();
    EXPECT_EQ(s->reset_vbo, 0) << "a second free does nothing";

    s->UpdateVBO();
    EXPECT_NE(s->vbo_id[0], 0u);
    ExpectBuffersMatch(*s);

    const auto last = s->vbo_id;
    s.reset();
    for (std::uint32_t name : last) EXPECT_FALSE(glIsBufferARB(name)) << "destruction frees the buffers";
}

TEST_F(SurfaceBuffers, NamesOfAClosedDisplayAreReplacedNotDeleted) {
    auto s = Triangle();
    s->UpdateVBO();
    // Closing the display invalidates the surface's names, so the next update must make new
    // buffers rather than use or delete the old ones.
    platform::CloseDisplay();
    ASSERT_TRUE(OpenDisplay());
    s->reset_vbo = 0;
    s->UpdateVBO();
    ExpectBuffersMatch(*s);

    // Each new display hands out names from the start again, so old and new names meet.
    platform::CloseDisplay();
    ASSERT_TRUE(OpenDisplay());
    auto old = Triangle();
    old->UpdateVBO();
    platform::CloseDisplay();
    ASSERT_TRUE(OpenDisplay());
    auto fresh = Triangle();
    fresh->UpdateVBO();
    // Releasing the surface made under the earlier display must not delete numbers that now name
    // the buffers of fresh.
    old.reset();
    for (std::uint32_t name : fresh->vbo_id) EXPECT_TRUE(glIsBufferARB(name));
}

TEST_F(SurfaceBuffers, WithoutADisplayNothingIsMadeOrForgotten) {
    // With GL marked not ready, UpdateVBO makes no names and leaves every array dirty.
    platform::detail::SetGLReady(false);
    auto s = Triangle();
    s->UpdateVBO();
    EXPECT_EQ(s->vbo_id[0], 0u);
    EXPECT_EQ(s->reset_vbo, -1);
    platform::detail::SetGLReady(true);
}

}  // namespace
}  // namespace korvelle_test
