/*
 * Each create call appends a ScriptedGadget to gadgets and returns its one-based position as the
 * handle, so 0 never names a gadget and Find returns 0 for no match. Every later getter and setter
 * maps the handle back through At, which throws std::out_of_range for 0 or for a handle never
 * made. The parent passed to the create calls is dropped, except by CreateMenu, which also keeps
 * tag, key and modifiers. A test fills chosenFolders and events before running the launcher, then
 * reads gadgets, notices and chooserStarts.
 */
#pragma once
// A launcher toolkit without a window: it keeps every gadget's state, answers the folder
// chooser from a script, records notices and takes its events from a queue (an empty
// queue reads as the close box).

#include <deque>
#include <string>
#include <vector>

#include "show/loop/launcher.h"

namespace korvelle_test {

using korvelle::Gadget;
using korvelle::LauncherEvent;

// One record for every kind of gadget: fields that no create or set call touched keep their
// defaults, so selected stays -1 until an item is picked.
struct ScriptedGadget {
    std::string kind;  // "window", "label", "button", "combo", "menubar", "menu"
    std::string text;
    std::string tip;
    int x = 0, y = 0, width = 0, height = 0, style = 0;
    int tag = 0, parent = 0, key = 0, modifiers = 0, font = 0;
    bool disabled = false;
    bool hidden = false;
    std::vector<std::string> items;
    int selected = -1;
};

class ScriptedToolkit final : public korvelle::LauncherToolkit {
public:
    std::vector<ScriptedGadget> gadgets;  // gadget n is gadgets[n - 1]
    std::vector<std::string> notices;
    std::deque<std::string> chosenFolders;  // what the chooser answers, in turn
    // RequestDir appends its start folder here on every call, even when no answer is left.
    std::vector<std::string> chooserStarts;
    std::deque<LauncherEvent> events;
    std::string home = "/home/viewer";

    // For handle 0, g - 1 wraps to the largest size_t, so at() throws instead of reading.
    ScriptedGadget& At(Gadget g) { return gadgets.at(static_cast<std::size_t>(g - 1)); }
    // Returns the first gadget with exactly this text. Combos and menubars are made with empty
    // text, so Find("") can match one of them.
    Gadget Find(const std::string& text) const {
        for (std::size_t i = 0; i < gadgets.size(); ++i)
            if (gadgets[i].text == text) return static_cast<Gadget>(i + 1);
        return 0;
    }

    Gadget CreateWindow(const std::string& title, int x, int y, int w, int h, Gadget, int style) override {
        return Make("window", title, x, y, w, h, style);
    }
    Gadget CreateLabel(const std::string& text, int x, int y, int w, int h, Gadget, int style) override {
        return Make("label", text, x, y, w, h, style);
    }
    Gadget CreateButton(const std::string& text, int x, int y, int w, int h, Gadget, int style) override {
        return Make("button", text, x, y, w, h, style);
    }
    Gadget CreateComboBox(int x, int y, int w, int h, Gadget, int style) override {
        return Make("combo", "", x, y, w, h, style);
    }
    Gadget WindowMenu(Gadget) override { return Make("menubar", "", 0, 0, 0, 0, 0); }
    Gadget CreateMenu(const std::string& text, int tag, Gadget parent, int key, int modifiers) override {
        // The gadget is made first so that At can reach it before the menu fields are filled.
        const Gadget menu = Make("menu", text, 0, 0, 0, 0, 0);
        At(menu).tag = tag;
        At(menu).parent = parent;
        At(menu).key = key;
        At(menu).modifiers = modifiers;
        return menu;
    }
    void DisableMenu(Gadget menu) override { At(menu).disabled = true; }
    // Packs the arguments into one number so a test can read back which font was asked for: role
    // 2, size 12.5, style 1 gives 2000 + 120 + 1 = 2121, with the size truncated.
    int LookupGuiFont(int role, float size, int style) override { return role * 1000 + static_cast<int>(size) * 10 + style; }
    void SetGadgetFont(Gadget g, int font) override { At(g).font = font; }

    int GadgetX(Gadget g) override { return At(g).x; }
    int GadgetWidth(Gadget g) override { return At(g).width; }
    int GadgetHeight(Gadget g) override { return At(g).height; }
    // No frame is subtracted: the client width is the whole stored width.
    int ClientWidth(Gadget g) override { return At(g).width; }

    void EnableGadget(Gadget g) override { At(g).disabled = false; }
    void DisableGadget(Gadget g) override { At(g).disabled = true; }
    bool GadgetDisabled(Gadget g) override { return At(g).disabled; }
    void HideGadget(Gadget g) override { At(g).hidden = true; }
    void ShowGadget(Gadget g) override { At(g).hidden = false; }
    void SetGadgetText(Gadget g, const std::string& text) override { At(g).text = text; }
    void SetGadgetToolTip(Gadget g, const std::string& tip) override { At(g).tip = tip; }

    void AddGadgetItem(Gadget list, const std::string& text) override { At(list).items.push_back(text); }
    void ClearGadgetItems(Gadget list) override {
        At(list).items.clear();
        // Dropping the selection with the items keeps GadgetText on the combo from indexing a
        // cleared list; it returns "" instead.
        At(list).selected = -1;
    }
    void SelectGadgetItem(Gadget list, int index) override { At(list).selected = index; }
    int SelectedGadgetItem(Gadget list) override { return At(list).selected; }
    int CountGadgetItems(Gadget list) override { return static_cast<int>(At(list).items.size()); }
    // A combo's text is its selected item, not the stored text: items {"a", "b"} with selected 1
    // give "b", and selected -1 gives "".
    std::string GadgetText(Gadget g) override {
        const auto& gadget = At(g);
        if (gadget.kind != "combo") return gadget.text;
        return gadget.selected >= 0 ? gadget.items.at(static_cast<std::size_t>(gadget.selected)) : "";
    }

    LauncherEvent WaitEvent() override {
        // Once the queue runs dry, every call answers a window-close event with zero fields, so a
        // launcher loop waiting for close always ends.
        if (events.empty()) return {korvelle::kEventWindowClose, 0, 0};
        const LauncherEvent event = events.front();
        events.pop_front();
        return event;
    }
    void Notify(const std::string& text) override { notices.push_back(text); }
    std::string RequestDir(const std::string&, const std::string& start) override {
        chooserStarts.push_back(start);
        // The title is ignored, and with no scripted answer left the chooser returns an empty
        // string.
        if (chosenFolders.empty()) return "";
        const std::string folder = chosenFolders.front();
        chosenFolders.pop_front();
        return folder;
    }
    std::string GetUserHomeDir() override { return home; }

private:
    Gadget Make(const std::string& kind, const std::string& text, int x, int y, int w, int h, int style) {
        ScriptedGadget& gadget = gadgets.emplace_back();
        gadget.kind = kind;
        gadget.text = text;
        gadget.x = x;
        gadget.y = y;
        gadget.width = w;
        gadget.height = h;
        gadget.style = style;
        // After the append the size is the new index plus one, which is the handle that At
        // expects.
        return static_cast<Gadget>(gadgets.size());
    }
};

}  // namespace korvelle_test
