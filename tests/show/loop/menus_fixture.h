#pragma once
// A show with the overlay camera on a display 3.2 units wide at the buttons' plane, the
// three buttons (without pictures: sprites made directly under the overlay camera) and
// menus built from fake picture elements whose half widths the test chooses.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "show/choreography/choreography_fixture.h"
#include "show/loop/menus.h"
#include "show/loop/osd_buttons.h"

namespace korvelle_test {

class MenusTest : public ChoreographyTest {
protected:
    void SetUp() override {
        ChoreographyTest::SetUp();
        show.scene.screenScaleMod = 3.2f;
        show.scene.screenScaleModX = 3.2f;
        show.scene.RawSpark = TSprite::CreateSprite(nullptr);
        show.scene.RawSpark->HideEntity();
    }

    std::shared_ptr<TOSDItem> AddButton(std::int32_t id) {
        auto button = std::make_shared<TOSDItem>(show);
        button->sprite = TSprite::CreateSprite(show.scene.HUDCamera);
        button->id = id;
        show.program.OSDList.AddLast(button);
        return button;
    }

    TOSDItem& FindButton(std::int32_t id) {
        for (const auto& button : show.program.OSDList) {
            if (button && button->id == id) return *button;
        }
        throw std::runtime_error("no button");
    }

    void AddShowButtons() {
        for (std::int32_t id : {kCloseMenuButton, kShowMenusButton, kHideMenusButton}) AddButton(id);
    }

    // A menu of pictures with these half widths, built as Init builds a loaded folder.
    std::shared_ptr<TMenu> AddMenu(const std::vector<float>& halfWidths) {
        platform::TList<TElement> pictures;
        for (float half : halfWidths) {
            auto element = MakeElement("m");
            element->sprite->ScaleSprite(half, 1.0f);
            pictures.AddLast(element);
        }
        auto menu = std::make_shared<TMenu>(show);
        menu->Build(std::move(pictures));
        show.program.MenuList.AddLast(menu);
        return menu;
    }

    // Every picture onto its destination at once.
    static void Settle(TMenu& menu) {
        for (const auto& element : menu.pictures) element->Update(1);
    }

    // The top picture's destination in the overlay camera's frame.
    static float TopCameraX(const TMenu& menu) {
        return menu.anchor->EntityX(0) + menu.topElement->destination->EntityX(0);
    }
};

}  // namespace korvelle_test
