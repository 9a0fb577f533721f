#pragma once
// TBGElement: a background picture. Its sprite hangs on the scene camera, far in front of
// it and filling the view's height. Made hidden; MakeActive fades it in, it holds at full
// for 5 s, and it fades out only when the background switch sends every shown background
// away (FadeActiveBGs). BGActive holds the backgrounds shown or fading, in the order they
// came in; the frame loop updates them.
//
// Ownership: the owner list (a pool's or a set's list) holds the element; the element
// names that list without holding it, so a list that goes away leaves no cycle behind.
// Free releases the sprite with its texture and brush.

#include <cstdint>
#include <memory>

#include "platform/list.h"
#include "platform/pixmap.h"
#include "prismatek/meshes/sprite.h"
#include "show/pictures/scaled_picture.h"

namespace korvelle {

struct ShowState;

class TBGElement : public std::enable_shared_from_this<TBGElement> {
public:
    using OwnerList = platform::TList<TBGElement>;

    explicit TBGElement(ShowState& show) : show_(show) {}
    ~TBGElement() = default;
    TBGElement(const TBGElement&) = delete;
    TBGElement& operator=(const TBGElement&) = delete;

    std::shared_ptr<prismatek::TSprite> sprite;
    float alpha = 0;
    std::int32_t fadeDirection = 0;  // 1 fading in, 0 holding, -1 fading out
    std::int64_t vramsize = 0;       // bytes of the texture
    std::weak_ptr<OwnerList> parentList;  // where the element takes its turn
    std::int32_t dieTime = 0;        // clock time at which the hold ends

    // Makes the sprite under the scene camera and joins the owner list: 1 made, 0 (and a
    // log line) when no sprite could be made.
    int Init(const ScaledPicture& picture, const std::shared_ptr<OwnerList>& owner);
    // One frame: 0 when it asked for the next background or left BGActive, else 1.
    int Update();
    int MakeActive();
    int MakeInActive();
    int Free();

    ShowState& show() const { return show_; }

private:
    ShowState& show_;
};

}  // namespace korvelle
