#include "prismatek/commands/sample/tentacle_model.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace prismatek::sample {
namespace {

// Appends little-endian values and nested chunks; End fills in the length of the chunk
// that Begin opened last.
class ChunkWriter {
public:
    ChunkWriter& Begin(const char* tag) {
        bytes_.insert(bytes_.end(), tag, tag + 4);
        open_.push_back(bytes_.size());
        return Int(0);
    }
    ChunkWriter& End() {
        const std::size_t at = open_.back();
        open_.pop_back();
        const auto length = static_cast<std::uint32_t>(bytes_.size() - at - 4);
        for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<std::uint8_t>(length >> (8 * i));
        return *this;
    }
    ChunkWriter& Int(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
        return *this;
    }
    ChunkWriter& Float(float value) { return Int(std::bit_cast<std::int32_t>(value)); }
    ChunkWriter& Text(const std::string& text) {
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        bytes_.push_back(0);
        return *this;
    }
    // A node's fields: name, position, unit scale and no turn.
    ChunkWriter& Node(const std::string& name, float x, float y, float z) {
        Text(name).Float(x).Float(y).Float(z);
        return Float(1).Float(1).Float(1).Float(1).Float(0).Float(0).Float(0);
    }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::vector<std::size_t> open_;
};

constexpr int kBones = 3;
constexpr int kRowsPerBone = 2;
constexpr int kRows = kBones * kRowsPerBone + 1;  // rows of two vertices, bottom to top
constexpr float kHalfWidth = 0.3f;
constexpr int kFrames = 20;

void WriteMesh(ChunkWriter& file) {
    file.Begin("MESH").Int(-1);
    file.Begin("VRTS").Int(0).Int(0).Int(0);  // positions only
    for (int row = 0; row < kRows; ++row) {
        const float y = static_cast<float>(row) / kRowsPerBone;
        file.Float(-kHalfWidth).Float(y).Float(0);
        file.Float(kHalfWidth).Float(y).Float(0);
    }
    file.End();
    file.Begin("TRIS").Int(-1);
    for (int row = 0; row + 1 < kRows; ++row) {
        const int v = 2 * row;  // left and right of this row, then of the row above
        file.Int(v).Int(v + 2).Int(v + 3);
        file.Int(v).Int(v + 3).Int(v + 1);
    }
    file.End();
    file.End();
}

// Bone `bone` carries the rows from its joint to the next; a joint row is shared half and
// half with the bone below.
void WriteWeights(ChunkWriter& file, int bone) {
    for (int row = bone * kRowsPerBone; row <= (bone + 1) * kRowsPerBone && row < kRows; ++row) {
        const bool shared_below = row == bone * kRowsPerBone && bone > 0;
        const bool shared_above = row == (bone + 1) * kRowsPerBone && bone + 1 < kBones;
        const float weight = shared_below || shared_above ? 0.5f : 1.0f;
        for (int side = 0; side < 2; ++side) file.Int(2 * row + side).Float(weight);
    }
}

// Each bone turns about z from 0 to `sway` degrees and back over the animation.
void WriteSway(ChunkWriter& file, float sway) {
    file.Begin("KEYS").Int(4);
    for (int frame : {0, kFrames / 2, kFrames}) {
        const float degrees = frame == kFrames / 2 ? sway : 0.0f;
        const float half = degrees * 3.14159265f / 360.0f;
        file.Int(frame).Float(std::cos(half)).Float(0).Float(0).Float(std::sin(half));
    }
    file.End();
}

void WriteBone(ChunkWriter& file, int bone) {
    file.Begin("NODE").Node("bone" + std::to_string(bone + 1), 0, bone == 0 ? 0.0f : 1.0f, 0);
    file.Begin("BONE");
    WriteWeights(file, bone);
    file.End();
    WriteSway(file, 15.0f);
    if (bone + 1 < kBones) WriteBone(file, bone + 1);
    file.End();
}

}  // namespace

bool WriteTentacleModel(const std::string& path) {
    ChunkWriter file;
    file.Begin("BB3D").Int(1);
    file.Begin("NODE").Node("tentacle", 0, 0, 0);
    WriteMesh(file);
    file.Begin("ANIM").Int(0).Int(kFrames).Float(30).End();
    WriteBone(file, 0);
    file.End();
    file.End();
    std::ofstream out(path, std::ios::binary);
    const auto& bytes = file.Bytes();
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace prismatek::sample
