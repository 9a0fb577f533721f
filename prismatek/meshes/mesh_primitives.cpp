#include <array>

#include "prismatek/core/degrees.h"
#include "prismatek/meshes/mesh.h"

namespace prismatek {

namespace {

struct Corner {
    float x, y, z;
};

// The point of a rim at slice angle `theta`: the first slice (90 degrees) starts on +z and
// the slices go on through +x, -z and -x.
Corner RimPoint(float theta, float y, float radius = 1.0f) {
    return {-DegCos(theta) * radius, y, DegSin(theta) * radius};
}

// The slice angles around a ring: from 90 degrees by a single-precision step, with u falling
// from 1 by its own step. The closing point repeats the first one's angle exactly (and has
// u 0), so the seam's vertices share one position and smooth to one normal, and a solid
// cone's closing cap triangle has no area at all instead of a sliver facing either way.
class RingWalk {
public:
    explicit RingWalk(int slices)
        : slices_(slices), step_(360.0f / static_cast<float>(slices)), u_step_(1.0f / static_cast<float>(slices)) {}
    float Theta() const { return index_ == slices_ ? kFirst : theta_; }
    float U() const { return index_ == slices_ ? 0.0f : u_; }
    float Step() const { return step_; }
    float UStep() const { return u_step_; }
    void Advance() {
        ++index_;
        theta_ += step_;
        u_ -= u_step_;
    }
    RingWalk Next() const {
        RingWalk next = *this;
        next.Advance();
        return next;
    }

private:
    static constexpr float kFirst = 90.0f;
    int slices_;
    float step_, u_step_;
    int index_ = 0;
    float theta_ = kFirst, u_ = 1.0f;
};

// A cap's planar mapping: the unit disc onto the texture square.
void MapOntoCap(TSurface& surface, int vertex, const Corner& p) {
    const float u = p.x / 2.0f + 0.5f, v = p.z / 2.0f + 0.5f;
    surface.VertexTexCoords(vertex, u, v, 0.0f, 0);
    surface.VertexTexCoords(vertex, u, v, 0.0f, 1);
}

int AddMapped(TSurface& surface, const Corner& p, float u, float v, bool second_set) {
    const int vertex = surface.AddVertex(p.x, p.y, p.z, u, v);
    if (second_set) surface.VertexTexCoords(vertex, u, v, 0.0f, 1);
    return vertex;
}

// The surface that receives the next group of vertices: the current one while its
// corners can still reach them, else a fresh one, so no index passes 16 bits.
class GrowingSurface {
public:
    explicit GrowingSurface(TMesh& mesh) : mesh_(mesh), surface_(mesh.CreateSurface(nullptr)) {}
    TSurface& Reserve(int vertices) {
        if (surface_->CountVertices() + vertices > TMesh::kMaxSurfaceVertices) surface_ = mesh_.CreateSurface(nullptr);
        return *surface_;
    }

private:
    TMesh& mesh_;
    TSurface::Ptr surface_;
};

}  // namespace

// ---- Cube ----------------------------------------------------------------------------------

TMesh::Ptr TMesh::CreateCube(const std::shared_ptr<TEntity>& parent) {
    struct CubeVertex {
        Corner position, normal;
        float u, v;
    };
    static constexpr std::array<CubeVertex, 24> kVertices{{
        {{-1, -1, -1}, {0, 0, -1}, 0, 1}, {{-1, 1, -1}, {0, 0, -1}, 0, 0},
        {{1, 1, -1}, {0, 0, -1}, 1, 0},   {{1, -1, -1}, {0, 0, -1}, 1, 1},
        {{-1, -1, 1}, {0, 0, 1}, 1, 1},   {{-1, 1, 1}, {0, 0, 1}, 1, 0},
        {{1, 1, 1}, {0, 0, 1}, 0, 0},     {{1, -1, 1}, {0, 0, 1}, 0, 1},
        {{-1, -1, 1}, {0, -1, 0}, 0, 1},  {{-1, 1, 1}, {0, 1, 0}, 0, 0},
        {{1, 1, 1}, {0, 1, 0}, 1, 0},     {{1, -1, 1}, {0, -1, 0}, 1, 1},
        {{-1, -1, -1}, {0, -1, 0}, 0, 0}, {{-1, 1, -1}, {0, 1, 0}, 0, 1},
        {{1, 1, -1}, {0, 1, 0}, 1, 1},    {{1, -1, -1}, {0, -1, 0}, 1, 0},
        {{-1, -1, 1}, {-1, 0, 0}, 0, 1},  {{-1, 1, 1}, {-1, 0, 0}, 0, 0},
        {{1, 1, 1}, {1, 0, 0}, 1, 0},     {{1, -1, 1}, {1, 0, 0}, 1, 1},
        {{-1, -1, -1}, {-1, 0, 0}, 1, 1}, {{-1, 1, -1}, {-1, 0, 0}, 1, 0},
        {{1, 1, -1}, {1, 0, 0}, 0, 0},    {{1, -1, -1}, {1, 0, 0}, 0, 1},
    }};
    static constexpr std::array<std::array<int, 3>, 12> kTriangles{{
        {0, 1, 2}, {0, 2, 3},       // z = -1
        {6, 5, 4}, {7, 6, 4},       // z = 1
        {14, 13, 9}, {10, 14, 9},   // y = 1
        {8, 12, 15}, {8, 15, 11},   // y = -1
        {22, 18, 19}, {23, 22, 19}, // x = 1
        {16, 17, 21}, {16, 21, 20}, // x = -1
    }};

    auto mesh = CreateMesh(parent);
    auto surface = mesh->CreateSurface(nullptr);
    for (const auto& vertex : kVertices) surface->AddVertex(vertex.position.x, vertex.position.y, vertex.position.z);
    for (int i = 0; i < 24; ++i)
        surface->VertexNormal(i, kVertices[i].normal.x, kVertices[i].normal.y, kVertices[i].normal.z);
    for (int set = 0; set < 2; ++set)
        for (int i = 0; i < 24; ++i) surface->VertexTexCoords(i, kVertices[i].u, kVertices[i].v, 0.0f, set);
    for (const auto& t : kTriangles) surface->AddTriangle(t[0], t[1], t[2]);
    return mesh;
}

// ---- Sphere --------------------------------------------------------------------------------

namespace {

// The sphere of two segments: four slices, each a pair of triangles from pole to pole
// through one equator edge.
void BuildTwoSegmentSphere(GrowingSurface& target) {
    constexpr float kPoleU = 0.125f;
    RingWalk walk(4);
    for (int slice = 0; slice < 4; ++slice) {
        TSurface& s = target.Reserve(4);
        const int top = s.AddVertex(0, 1, 0, walk.U() - kPoleU, 0);
        const int bottom = s.AddVertex(0, -1, 0, walk.U() - kPoleU, 1);
        const int a = AddMapped(s, RimPoint(walk.Theta(), 0), walk.U(), 0.5f, false);
        walk.Advance();
        const int c = AddMapped(s, RimPoint(walk.Theta(), 0), walk.U(), 0.5f, false);
        s.AddTriangle(top, a, c);
        s.AddTriangle(c, a, bottom);
    }
}

// The point at slice angle theta on the ring at polar angle alpha from the top pole.
Corner SpherePoint(float theta, float alpha) {
    const float ring = DegSin(alpha);
    return RimPoint(theta, DegCos(alpha), ring);
}

// Two slice angles go around the sphere for every segment, one polar band per segment.
void BuildSphere(GrowingSurface& target, int segments) {
    const int slices = 2 * segments;
    const float pole_u = 1.0f / static_cast<float>(4 * segments);
    const float n = static_cast<float>(segments);

    // The caps: one triangle a slice at each pole.
    RingWalk walk(slices);
    const float step = walk.Step();
    const float lowest_y = -DegCos(step);  // the ring next to the bottom pole
    for (int slice = 0; slice < slices; ++slice) {
        TSurface& s = target.Reserve(6);
        const int top = s.AddVertex(0, 1, 0, walk.U() - pole_u, 0);
        const int bottom = s.AddVertex(0, -1, 0, walk.U() - pole_u, 1);
        Corner upper = SpherePoint(walk.Theta(), step);
        const int a = AddMapped(s, upper, walk.U(), 1.0f / n, false);
        const int bt = AddMapped(s, {upper.x, lowest_y, upper.z}, walk.U(), 1.0f - 1.0f / n, false);
        walk.Advance();
        upper = SpherePoint(walk.Theta(), step);
        const int c = AddMapped(s, upper, walk.U(), 1.0f / n, false);
        const int d = AddMapped(s, {upper.x, lowest_y, upper.z}, walk.U(), 1.0f - 1.0f / n, false);
        s.AddTriangle(top, a, c);
        s.AddTriangle(d, bt, bottom);
    }

    // The bands between the rings next to the poles: a quad per slice and ring pair.
    RingWalk here(slices);
    for (int slice = 0; slice < slices; ++slice) {
        const RingWalk next = here.Next();
        for (int j = 1; j <= segments - 2; ++j) {
            const float upper_alpha = step * static_cast<float>(j);
            const float lower_alpha = step * static_cast<float>(j + 1);
            const float upper_v = static_cast<float>(j) / n, lower_v = static_cast<float>(j + 1) / n;
            TSurface& s = target.Reserve(4);
            const int e = AddMapped(s, SpherePoint(here.Theta(), upper_alpha), here.U(), upper_v, true);
            const int f = AddMapped(s, SpherePoint(here.Theta(), lower_alpha), here.U(), lower_v, true);
            const int g = AddMapped(s, SpherePoint(next.Theta(), upper_alpha), next.U(), upper_v, true);
            const int h = AddMapped(s, SpherePoint(next.Theta(), lower_alpha), next.U(), lower_v, true);
            s.AddTriangle(g, e, f);
            s.AddTriangle(h, g, f);
        }
        here = next;
    }
}

}  // namespace

TMesh::Ptr TMesh::CreateSphere(int segments, const std::shared_ptr<TEntity>& parent) {
    if (segments < 2 || segments > 100) return nullptr;
    auto mesh = CreateMesh(parent);
    GrowingSurface target(*mesh);
    if (segments == 2) {
        BuildTwoSegmentSphere(target);
    } else {
        BuildSphere(target, segments);
    }
    mesh->UpdateNormals();
    return mesh;
}

// ---- Cylinder ------------------------------------------------------------------------------

namespace {

// Two fans over the rim points, the top one seen from above, the bottom one from below.
void BuildCylinderCaps(TSurface& caps, int segments) {
    RingWalk walk(segments);
    auto add_pair = [&] {
        for (float y : {1.0f, -1.0f}) {
            const Corner p = RimPoint(walk.Theta(), y);
            MapOntoCap(caps, caps.AddVertex(p.x, p.y, p.z), p);
        }
        walk.Advance();
    };
    add_pair();
    add_pair();
    const int top0 = 0, bottom0 = 1;
    for (int i = 1; i <= segments - 2; ++i) {
        add_pair();
        const int top_i = 2 * i, bottom_i = 2 * i + 1, top_next = 2 * i + 2, bottom_next = 2 * i + 3;
        caps.AddTriangle(top0, top_i, top_next);
        caps.AddTriangle(bottom_next, bottom_i, bottom0);
    }
}

// One ring of the side: segments + 1 points, the last one closing the seam.
void AddSideRing(TSurface& side, int segments, float y, float v) {
    RingWalk walk(segments);
    for (int k = 0; k <= segments; ++k, walk.Advance()) AddMapped(side, RimPoint(walk.Theta(), y), walk.U(), v, true);
}

}  // namespace

TMesh::Ptr TMesh::CreateCylinder(int segments, int solid, const std::shared_ptr<TEntity>& parent) {
    if (segments < 3 || segments > 100) return nullptr;
    auto mesh = CreateMesh(parent);
    auto side = mesh->CreateSurface(nullptr);
    if (solid == 1) BuildCylinderCaps(*mesh->CreateSurface(nullptr), segments);

    AddSideRing(*side, segments, 1.0f, 0.0f);
    AddSideRing(*side, segments, -1.0f, 1.0f);
    const int bottom = segments + 1;  // index of the bottom ring's first point
    for (int k = 1; k <= segments; ++k) {
        side->AddTriangle(k, k - 1, bottom + k - 1);
        side->AddTriangle(bottom + k, k, bottom + k - 1);
    }
    mesh->UpdateNormals();
    return mesh;
}

// ---- Cone ----------------------------------------------------------------------------------

TMesh::Ptr TMesh::CreateCone(int segments, int solid, const std::shared_ptr<TEntity>& parent) {
    if (segments < 3 || segments > 100) return nullptr;
    auto mesh = CreateMesh(parent);
    auto side = mesh->CreateSurface(nullptr);
    TSurface::Ptr cap = solid == 1 ? mesh->CreateSurface(nullptr) : nullptr;
    RingWalk walk(segments);

    // Every slice has its own apex, in the middle of the slice's u range.
    auto add_apex = [&](float slice_u) {
        return AddMapped(*side, {0, 1, 0}, slice_u - walk.UStep() / 2.0f, 0.0f, true);
    };
    // The next base rim point, on the side and (solid) on the cap; answers its side index.
    auto add_rim = [&] {
        const Corner p = RimPoint(walk.Theta(), -1.0f);
        const int vertex = AddMapped(*side, p, walk.U(), 1.0f, true);
        if (cap) MapOntoCap(*cap, cap->AddVertex(p.x, p.y, p.z), p);
        walk.Advance();
        return vertex;
    };

    float slice_u = walk.U();
    int apex = add_apex(slice_u);
    int rim = add_rim();
    for (int i = 0; i < segments; ++i) {
        if (i > 0) apex = add_apex(slice_u);
        slice_u = walk.U();
        const int next_rim = add_rim();
        side->AddTriangle(next_rim, apex, rim);
        // The last cap triangle closes onto the first rim point and has no area.
        if (cap && i > 0) cap->AddTriangle(i + 1, i, 0);
        rim = next_rim;
    }
    mesh->UpdateNormals();
    return mesh;
}

}  // namespace prismatek
