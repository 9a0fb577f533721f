#pragma once
// The on-screen buttons: small square pictures on the overlay camera with which the viewer
// brings the picture menus in (3), closes the open menu (5) and sends the menus away (6).
// Each button fades toward its on/off state once a frame; the rest of the show reads and
// sets the buttons by number through the free functions below, which find the first
// button of OSDList with that number (an entry that is no button is passed over).

#include <cstdint>
#include <memory>
#include <string>

#include "prismatek/meshes/sprite.h"

namespace korvelle {

struct ShowState;

inline constexpr std::int32_t kShowMenusButton = 3;
inline constexpr std::int32_t kCloseMenuButton = 5;
inline constexpr std::int32_t kHideMenusButton = 6;

class TOSDItem {
public:
    explicit TOSDItem(ShowState& show) : show_(show) {}
    TOSDItem(const TOSDItem&) = delete;
    TOSDItem& operator=(const TOSDItem&) = delete;

    std::shared_ptr<prismatek::TSprite> sprite;
    float alpha = 0;           // kept between 0 and 0.99
    std::int32_t id = 0;
    std::int32_t state = 0;    // 1 fades in, 0 fades out, anything else holds
    std::int64_t vramsize = 0; // bytes of the button's texture

    // A button of the picture, or Null when the picture gave no sprite.
    static std::shared_ptr<TOSDItem> NewOSDItem(ShowState& show, const std::string& path, std::int32_t id);
    int Init(const std::string& path, std::int32_t id);
    int Update();
    int Activate();
    int Free();

private:
    ShowState& show_;

    void Place();
    void Fade();
    void ApplyIdRules();
};

std::int32_t GetOSDButtonState(const ShowState& show, std::int32_t id);
float GetOSDButtonAlpha(const ShowState& show, std::int32_t id);
int SetOSDButtonState(ShowState& show, std::int32_t id, std::int32_t state);
inline constexpr std::int32_t kButtonOff = 0;
inline constexpr std::int32_t kButtonOn = 1;
// Button 5 on while some menu is open; button 6 on when none is and button 3 is off.
int UpdateCloseButton(ShowState& show);
// A click that picked this overlay entity: the first button whose sprite it is acts.
// False when it is no button's.
bool ButtonTakesClick(ShowState& show, const std::shared_ptr<prismatek::TEntity>& entity);

}  // namespace korvelle
