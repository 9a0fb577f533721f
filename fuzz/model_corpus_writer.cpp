// Writes the model fuzzer's seed corpus: small files that reach every chunk handler.
// Usage: model_corpus_writer <folder>

#include <cstdint>
#include <cstdio>
#include <string>

#include "support/model_writer.h"

namespace {

using korvelle_test::ModelWriter;

void Leaf(ModelWriter& file, const std::string& name) {
    file.Begin("NODE").Node(name, {1, 2, 3}, {1, 1, 1}, {0.8f, 0.2f, 0.4f, 0.4f});
    file.Begin("ANIM").Int(0).Int(10).Float(30).End();
    file.End();
}

ModelWriter Hierarchy() {
    ModelWriter file;
    file.Begin("NODE").Node("root");
    file.Begin("NODE").Node("arm");
    Leaf(file, "hand");
    file.End();
    Leaf(file, "leg");
    file.End();
    Leaf(file, "second");
    return file;
}

ModelWriter Materials() {
    ModelWriter file;
    file.Begin("TEXS").Texture("wood.png", 0x10009, 3, {0.5f, 0}, {2, 2}, 1.5f).Texture("NODE1.png").End();
    file.Begin("BRUS").Int(3);
    file.Brush("bark", {1, 0.5f, 0, 1}, 0.2f, 1, 16, {0, -1, 1});
    file.Brush("BRUSH", {1, 1, 1, 0.5f}, 0, 2, 0, {5, 0, 0});
    file.End();
    Leaf(file, "painted");
    return file;
}

ModelWriter Quad() {
    ModelWriter file;
    file.Begin("TEXS").Texture("quad.png").End();
    file.Begin("BRUS").Int(1).Brush("quad", {1, 1, 1, 1}, 0, 1, 0, {0}).End();
    file.Begin("NODE").Node("quad");
    file.Begin("MESH").Int(0);
    file.Begin("VRTS").Int(3).Int(2).Int(2);
    const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (const auto& c : corners) file.Floats({c[0], c[1], 0, 0, 0, -1, 1, 1, 1, 1, (c[0] + 1) / 2, (c[1] + 1) / 2, 0, 0});
    file.End();
    file.Begin("TRIS").Int(0).Int(0).Int(1).Int(2).Int(0).Int(2).Int(3).End();
    file.Begin("TRIS").Int(-1).Int(3).Int(2).Int(1).End();
    return file;
}

// A file whose first node `name` holds a mesh without a brush, its vertex chunk opened
// with the given flags and texture-coordinate sets.
ModelWriter MeshFile(const std::string& name, std::int32_t flags, std::int32_t sets, std::int32_t set_size) {
    ModelWriter file;
    file.Begin("NODE").Node(name);
    file.Begin("MESH").Int(-1);
    file.Begin("VRTS").Int(flags).Int(sets).Int(set_size);
    return file;
}

ModelWriter Skeleton() {
    ModelWriter file = MeshFile("body", 0, 1, 2);
    for (int v = 0; v < 4; ++v) file.Floats({static_cast<float>(v), 0, 0, 0, 0});
    file.End();
    file.Begin("TRIS").Int(-1).Int(0).Int(1).Int(2).Int(1).Int(2).Int(3).End();
    file.End();
    file.Begin("ANIM").Int(0).Int(4).Float(25).End();
    file.Begin("NODE").Node("upper", {0, 1, 0});
    file.Begin("BONE").Int(0).Float(1).Int(1).Float(0.5f).End();
    file.Begin("KEYS").Int(1).Int(1).Floats({0, 1, 0}).Int(5).Floats({0, 2, 0}).End();
    file.Begin("KEYS").Int(4).Int(1).Floats({1, 0, 0, 0}).End();
    file.Begin("NODE").Node("lower", {0, 1, 0}, {1, 1, 1}, {0.7071068f, 0.7071068f, 0, 0});
    file.Begin("BONE").Int(2).Float(1).Int(1).Float(0.5f).Int(3).Float(0.25f).End();
    file.Begin("KEYS").Int(7).Int(-1).Floats({0, 0, 0, 1, 1, 1, 1, 0, 0, 0}).End();
    return file;
}

// Keys numbered 1 to frames + 1, keys of a node without a bone, and a second ANIM chunk.
ModelWriter ExporterKeys() {
    ModelWriter file = MeshFile("body", 1, 0, 0);
    for (int v = 0; v < 3; ++v) file.Floats({static_cast<float>(v), static_cast<float>(v % 2), 0, 0, 0, 1});
    file.End();
    file.Begin("TRIS").Int(-1).Int(0).Int(1).Int(2).End();
    file.End();
    file.Begin("ANIM").Int(0).Int(3).Float(30).End();
    file.Begin("NODE").Node("arm");
    file.Begin("BONE").Int(1).Float(0.75f).End();
    file.Begin("KEYS").Int(5);
    for (int frame = 1; frame <= 4; ++frame) file.Int(frame).Floats({0, 0, static_cast<float>(frame), 1, 0, 0, 0});
    file.End();
    file.End();
    file.Begin("NODE").Node("no bone");
    file.Begin("KEYS").Int(1).Int(2).Floats({9, 9, 9}).End();
    file.End();
    file.Begin("ANIM").Int(0).Int(8).Float(30).End();
    return file;
}

// A bone before any mesh, as the file's first entity.
ModelWriter LonelyBone() {
    ModelWriter file;
    file.Begin("NODE").Node("lonely", {1, 2, 3});
    file.Begin("BONE").Int(0).Float(1).End();
    file.Begin("KEYS").Int(2).Int(0).Floats({1, 1, 1}).End();
    return file;
}

// Bare bone chunks, each given a track of the whole animation. Short and few: under the
// longest animation the tracks fill the loader's budget (the model tests hold it), and
// every bone is an entity with allocations of its own, so a seed of thousands of bones,
// or one reaching the budget, costs the fuzzer a second or more a run.
ModelWriter ManyBones() {
    ModelWriter file = MeshFile("body", 0, 0, 0);
    file.Floats({0, 0, 0, 1, 0, 0, 0, 1, 0}).End();
    file.Begin("TRIS").Int(-1).Int(0).Int(1).Int(2).End();
    file.End();
    file.Begin("ANIM").Int(0).Int(8).Float(30).End();
    file.Begin("NODE").Node("bones");
    for (int bone = 0; bone < 32; ++bone) file.Begin("BONE").End();
    return file;
}

// Many runs of triangle chunks over one vertex list without normals, each run ended by an
// empty texture chunk; runs without triangles keep the whole list.
ModelWriter ManyRuns() {
    ModelWriter file = MeshFile("runs", 0, 0, 0);
    for (int v = 0; v < 400; ++v) file.Floats({static_cast<float>(v % 20), static_cast<float>(v / 20), 0});
    file.End();
    for (int run = 0; run < 600; ++run) {
        file.Begin("TRIS").Int(-1);
        if (run % 10 == 0) file.Int(run % 380).Int(run % 380 + 1).Int(run % 380 + 20);
        file.End();
        file.Begin("TEXS").End();
    }
    return file;
}

void Write(const std::string& folder, const std::string& name, ModelWriter file) { file.Save(folder + "/" + name); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    Write(folder, "hierarchy.b3d", Hierarchy());
    Write(folder, "materials.b3d", Materials());
    Write(folder, "quad.b3d", Quad());
    Write(folder, "skeleton.b3d", Skeleton());
    Write(folder, "exporter_keys.b3d", ExporterKeys());
    Write(folder, "lonely_bone.b3d", LonelyBone());
    Write(folder, "many_bones.b3d", ManyBones());
    Write(folder, "many_runs.b3d", ManyRuns());
    return 0;
}
