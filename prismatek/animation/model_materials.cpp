// Texture and brush chunks: they fill the two tables that later chunks name by index.

#include <algorithm>

#include "prismatek/animation/model_chunks.h"
#include "prismatek/animation/model_loader.h"

namespace prismatek {
namespace {

// The texture-coordinate bit of a texture record's flags; it is not a texture flag.
constexpr int kSecondCoordinateSet = 0x10000;
constexpr double kDegreesPerRadian = 57.29577951308232;

template <class T>
void AppendToTable(std::vector<T>& table, int& count, T entry) {
    table[static_cast<std::size_t>(count)] = std::move(entry);
    ++count;
    table.resize(static_cast<std::size_t>(count) + 1);  // the empty slot past the last
}

void ReadTextureRecord(LoaderWorkingState& state) {
    platform::TStream& stream = state.model_stream;
    const std::string file = TModel::b3dReadString(stream);
    int flags = stream.ReadInt();
    auto holder = platform::New<TTexture>();
    holder->blend = stream.ReadInt();
    holder->u_pos = stream.ReadFloat();
    holder->v_pos = stream.ReadFloat();
    holder->u_scale = stream.ReadFloat();
    holder->v_scale = stream.ReadFloat();
    holder->angle = static_cast<float>(stream.ReadFloat() * kDegreesPerRadian);
    holder->coords = (flags & kSecondCoordinateSet) ? 1 : 0;
    flags &= ~kSecondCoordinateSet;
    // A missing file leaves its slot empty; the record still takes its index.
    AppendToTable(state.texture_table, state.texture_count, TTexture::LoadTexture(file, flags, holder));
}

// Ids outside the textures read so far name no texture.
TTexture::Ptr TextureById(const LoaderWorkingState& state, std::int32_t id) {
    if (id < 0 || id >= state.texture_count) return nullptr;
    return state.texture_table[static_cast<std::size_t>(id)];
}

void ReadBrushRecord(LoaderWorkingState& state, std::int32_t slot_count) {
    platform::TStream& stream = state.model_stream;
    const std::string name = TModel::b3dReadString(stream);
    const float red = stream.ReadFloat(), green = stream.ReadFloat(), blue = stream.ReadFloat();
    const float alpha = stream.ReadFloat(), shine = stream.ReadFloat();
    const int blend = stream.ReadInt(), fx = stream.ReadInt();

    auto brush = TBrush::CreateBrush(255.0f, 255.0f, 255.0f);
    // A brush has eight slots: drawing never looks past them, whatever the file declares.
    brush->no_texs = std::min(slot_count, TBrush::kSlots);
    brush->name = name;
    brush->red = red, brush->green = green, brush->blue = blue, brush->alpha = alpha;
    brush->shine = shine;
    brush->blend = blend;
    brush->fx = fx;
    // Every id is read, so the next record starts in the right place; ids past the eighth
    // have no slot to fill.
    for (std::int32_t slot = 0; slot < slot_count; ++slot) {
        const std::int32_t id = stream.ReadInt();
        if (slot < TBrush::kSlots) brush->tex[static_cast<std::size_t>(slot)] = TextureById(state, id);
    }
    AppendToTable(state.brush_table, state.brush_count, std::move(brush));
}

}  // namespace

void ReadTextures(LoaderWorkingState& state) {
    ReadRecordRun(state, [&] { ReadTextureRecord(state); });
}

void ReadBrushes(LoaderWorkingState& state) {
    const std::int32_t slot_count = state.model_stream.ReadInt();
    ReadRecordRun(state, [&] { ReadBrushRecord(state, slot_count); });
}

}  // namespace prismatek
