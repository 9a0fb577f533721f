// DebugEntity: the keypad-driven inspector of one entity tree. Each call reads the keys
// pressed since the last, moves the selection, refreshes the overlays and lays out the
// title and the chosen panel. Several presses of one key between two calls act as one.

#include <algorithm>

#include "platform/input.h"
#include "platform/keycodes.h"
#include "prismatek/core/camera.h"
#include "prismatek/core/entity.h"
#include "prismatek/debug/debug.h"
#include "prismatek/meshes/mesh.h"
#include "prismatek/surfaces/brush.h"

namespace prismatek {
namespace {

bool Pressed(platform::TInput& keys, int key) { return keys.KeyHit(key) != 0; }

// Keypad + and - move through the tree (both are read, so pressing both changes nothing);
// the number stays within the inspected entity (0) and its last descendant.
int SelectNumber(int number, int descendants, platform::TInput& keys) {
    if (Pressed(keys, platform::key::KeypadAdd)) ++number;
    if (Pressed(keys, platform::key::KeypadSubtract)) --number;
    return std::clamp(number, 0, descendants);
}

// Keypad / and * move through a mesh's surfaces; they are read only while a mesh is
// selected, so presses made meanwhile wait for the next mesh.
std::shared_ptr<TSurface> SelectSurface(const TEntity& selection, int& number, platform::TInput& keys) {
    const auto* mesh = dynamic_cast<const TMesh*>(&selection);
    if (!mesh) {
        number = 0;
        return nullptr;
    }
    if (Pressed(keys, platform::key::KeypadDivide)) --number;
    if (Pressed(keys, platform::key::KeypadMultiply)) ++number;
    number = std::min(std::max(number, 1), mesh->CountSurfaces());
    return mesh->GetSurface(number);
}

// Keypad 1 to 5 choose the panel; of several pressed the highest wins.
int SelectPanel(int panel, platform::TInput& keys) {
    for (int n = 1; n <= 5; ++n)
        if (Pressed(keys, platform::key::Keypad0 + n)) panel = n;
    return panel;
}

void GiveColourBack(TDebug::TSavedColour& saved) {
    if (auto entity = saved.entity.lock(); entity && entity->brush) {
        entity->brush->red = saved.red;
        entity->brush->green = saved.green;
        entity->brush->blue = saved.blue;
    }
    saved = {};
}

// Shows the selected descendant white, keeping its colour to give back once another
// entity is selected. The inspected entity itself keeps its colour.
void WhitenSelection(const std::shared_ptr<TEntity>& selection, bool is_root, TDebug::TSavedColour& saved) {
    if (saved.entity.lock() == selection && !is_root) return;
    GiveColourBack(saved);
    if (is_root || !selection->brush) return;
    saved = {selection, selection->brush->red, selection->brush->green, selection->brush->blue};
    selection->EntityColor(255, 255, 255);
}

}  // namespace

std::shared_ptr<TEntity> TDebug::DebugEntity(const std::shared_ptr<TEntity>& entity,
                                             const std::shared_ptr<TCamera>& camera, platform::TInput& keys) {
    std::shared_ptr<TEntity> selection;
    DrawLaidOut([&](TDebugLayout& layout) { selection = DebugEntity(entity, camera, keys, layout); });
    return selection;
}

std::shared_ptr<TEntity> TDebug::DebugEntity(const std::shared_ptr<TEntity>& entity,
                                             const std::shared_ptr<TCamera>& camera, platform::TInput& keys,
                                             TDebugLayout& layout) {
    if (!entity) return nullptr;

    const int descendants = TEntity::CountAllChildren(entity, 0);
    cno = SelectNumber(cno, descendants, keys);
    int counted = 0;
    std::shared_ptr<TEntity> selection = entity->GetChildFromAll(cno, counted, nullptr);
    if (!selection) selection = entity;
    WhitenSelection(selection, selection == entity, whitened);

    const std::shared_ptr<TSurface> surface = SelectSurface(*selection, surf_no, keys);
    if (Pressed(keys, platform::key::Keypad0)) show_ents = 1 - show_ents;

    UpdateBoundingSphere(selection);
    UpdateSurface(selection, surface);
    UpdateMarker(selection, camera, layout);

    info = SelectPanel(info, keys);
    layout.Add(0, 0,
               "Entity: " + IntText(cno) + "/" + IntText(descendants) + ". Name: " + selection->EntityName() +
                   ". Class: " + selection->EntityClass());
    switch (info) {
        case 1: EntityInfo1(selection, layout); break;
        case 2: EntityInfo2(selection, surface, layout); break;
        case 3: EntityInfo3(selection, surface, layout); break;
        case 4:
        case 5: EntityInfo4(selection, camera, layout); break;
        default: break;
    }
    return selection;
}

}  // namespace prismatek
