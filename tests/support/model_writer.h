#pragma once
// Writes model files ("BB3D" chunk files) chunk by chunk for tests and the fuzz corpus.
// Begin opens a chunk (tag and a length filled in by End), the value writers append to
// the open chunk, and Bytes closes whatever is still open. A chunk may be given a length
// of its own to write a file whose lengths lie.
//
//   ModelWriter file;                      // "BB3D", its length and version 1
//   file.Begin("NODE").Node("root");       // a node at the origin
//   file.Begin("MESH").Int(-1).End();
//   file.End();                            // closes the node
//   std::vector<std::uint8_t> bytes = file.Bytes();

#include <array>
#include <bit>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace korvelle_test {

class ModelWriter {
public:
    using Vec3 = std::array<float, 3>;
    using Quat = std::array<float, 4>;  // w, x, y, z

    explicit ModelWriter(std::int32_t version = 1, bool with_header = true) {
        if (!with_header) return;
        Begin("BB3D");
        Int(version);
    }

    // ---- Framing ---------------------------------------------------------------------
    ModelWriter& Begin(const std::string& tag, std::optional<std::int32_t> declared_length = std::nullopt) {
        Raw(tag);
        open_.push_back({bytes_.size(), declared_length});
        return Int(0);
    }
    ModelWriter& End() {
        const Open chunk = open_.back();
        open_.pop_back();
        const auto length = static_cast<std::int32_t>(bytes_.size() - chunk.length_at - 4);
        Patch(chunk.length_at, chunk.declared.value_or(length));
        return *this;
    }
    std::vector<std::uint8_t> Bytes() {
        while (!open_.empty()) End();
        return bytes_;
    }
    void Save(const std::string& path) {
        const auto bytes = Bytes();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
    }

    // ---- Values ----------------------------------------------------------------------
    ModelWriter& Raw(const std::string& text) {
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return *this;
    }
    ModelWriter& Int(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
        return *this;
    }
    ModelWriter& Float(float value) { return Int(std::bit_cast<std::int32_t>(value)); }
    ModelWriter& Floats(std::initializer_list<float> values) {
        for (float v : values) Float(v);
        return *this;
    }
    ModelWriter& String(const std::string& text) {
        Raw(text);
        bytes_.push_back(0);
        return *this;
    }

    // ---- Chunk bodies ------------------------------------------------------------------
    // The header of a node chunk (after Begin("NODE")).
    ModelWriter& Node(const std::string& name, Vec3 position = {0, 0, 0}, Vec3 scale = {1, 1, 1},
                      Quat rotation = {1, 0, 0, 0}) {
        String(name);
        for (float v : position) Float(v);
        for (float v : scale) Float(v);
        for (float v : rotation) Float(v);
        return *this;
    }
    // One texture record: file, flags, blend, position, scale, rotation in radians.
    ModelWriter& Texture(const std::string& file, std::int32_t flags = 1, std::int32_t blend = 2,
                         std::array<float, 2> position = {0, 0}, std::array<float, 2> scale = {1, 1},
                         float rotation = 0) {
        String(file).Int(flags).Int(blend);
        return Floats({position[0], position[1], scale[0], scale[1], rotation});
    }
    // One brush record; the slot count was written once for the chunk.
    ModelWriter& Brush(const std::string& name, std::array<float, 4> colour, float shine, std::int32_t blend,
                       std::int32_t fx, std::initializer_list<std::int32_t> texture_ids) {
        String(name);
        for (float v : colour) Float(v);
        Float(shine).Int(blend).Int(fx);
        for (std::int32_t id : texture_ids) Int(id);
        return *this;
    }

private:
    struct Open {
        std::size_t length_at;
        std::optional<std::int32_t> declared;
    };
    void Patch(std::size_t at, std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }

    std::vector<std::uint8_t> bytes_;
    std::vector<Open> open_;
};

}  // namespace korvelle_test
