/*
 * Implements the launcher toolkit over FLTK widgets, naming each widget by an integer gadget id
 * kept in two-way maps. CreateWindow has to run first, since every other creator adds its widget
 * to the window it makes. Positions and sizes are stored as the caller gave them, in client
 * coordinates, while the widgets themselves sit kMenuBarHeight lower. Widget, window and menu
 * callbacks only append LauncherEvents to a queue, which WaitEvent drains in arrival order while
 * it runs FLTK's loop. Texts are escaped on their way into FLTK and kept unescaped here, so reads
 * return what the caller set.
 */
#include "show/loop/launcher_fltk.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_ask.H>

#include <cctype>
#include <cstdlib>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/system.h"
#include "show/loop/launcher_text.h"

namespace korvelle {

namespace {

// FLTK puts the menu bar inside the client area: the window grows by its height and every
// gadget moves down by it.
constexpr int kMenuBarHeight = 25;
// A button made with this style becomes an Fl_Return_Button, which FLTK also fires on the Enter
// key.
constexpr int kDefaultButtonStyle = 4;

// The platform has no mnemonics: "&" marks go, "&&" stays one "&".
std::string WithoutMnemonic(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Each "&" is dropped and the character after it is kept as is: "&Open" gives "Open",
        // "A&&B" gives "A&B", and a final lone "&" stays.
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

// Client-area coordinates as the launcher asked for them, without the menu bar shift; the gadget
// getters answer from these.
struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

struct MenuEntry {
    std::string path;  // the FLTK menu path of the item
    // Handed back as the data of the menu event the item raises.
    int tag = 0;
};

class FltkToolkit final : public LauncherToolkit {
public:
    FltkToolkit() {
        // Sets the title FLTK's message boxes carry and the label of their close button, which
        // Notify relies on.
        fl_message_title_default(platform::AppTitle().c_str());
        fl_close = "OK";
    }
    // The window deletes its gadgets and the menu bar with it.
    ~FltkToolkit() override { delete window_; }

    Gadget CreateWindow(const std::string& title, int, int, int width, int height, Gadget, int) override {
        // Kept in a member because FLTK's window label points at the string rather than copying
        // it.
        title_ = title;
        window_ = new Fl_Double_Window(width, height + kMenuBarHeight, title_.c_str());
        // Ends the window's group so later widgets are not added to it when constructed; Add
        // attaches each one itself.
        window_->end();
        window_->callback(&FltkToolkit::OnWindow, this);
        // Centred on the screen, menu bar included.
        window_->position((Fl::w() - window_->w()) / 2, (Fl::h() - window_->h()) / 2);
        window_->show();
        Fl::flush();
        // The stored geometry keeps the client height, so ClientWidth and the getters ignore the
        // menu bar.
        const Gadget id = Remember(window_, {0, 0, width, height});
        texts_[id] = title;
        return id;
    }

    Gadget CreateLabel(const std::string& text, int x, int y, int width, int height, Gadget, int) override {
        // Every gadget is placed kMenuBarHeight below the y it was asked for, while its stored
        // geometry keeps the asked-for y.
        auto* box = new Fl_Box(x, y + kMenuBarHeight, width, height);
        box->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
        // The widget gets the escaped copy; texts_ keeps the text as given, for GadgetText.
        box->copy_label(LabelText(text).c_str());
        const Gadget id = Add(box, {x, y, width, height});
        texts_[id] = text;
        return id;
    }

    Gadget CreateButton(const std::string& text, int x, int y, int width, int height, Gadget, int style) override {
        Fl_Button* button = style == kDefaultButtonStyle ? new Fl_Return_Button(x, y + kMenuBarHeight, width, height)
                                                         : new Fl_Button(x, y + kMenuBarHeight, width, height);
        button->copy_label(LabelText(text).c_str());
        // Buttons and combo boxes go through AddActive so they raise gadget events; labels do not.
        const Gadget id = AddActive(button, {x, y, width, height});
        texts_[id] = text;
        return id;
    }

    Gadget CreateComboBox(int x, int y, int width, int height, Gadget, int) override {
        auto* choice = new Fl_Choice(x, y + kMenuBarHeight, width, height);
        const Gadget id = AddActive(choice, {x, y, width, height});
        // Makes an empty item list, whose presence marks this gadget as a list for GadgetText.
        items_[id];
        return id;
    }

    Gadget WindowMenu(Gadget) override {
        // The bar is made once, across the whole window in the strip the window was grown by;
        // every call returns the same fixed id whatever window is passed.
        if (!bar_) {
            bar_ = new Fl_Menu_Bar(0, 0, window_->w(), kMenuBarHeight);
            window_->add(bar_);
        }
        return kMenuBarId;
    }

    Gadget CreateMenu(const std::string& text, int tag, Gadget parent, int key, int modifiers) override {
        const Gadget id = next_menu_id_++;
        // A menu under the bar is only recorded, with its escaped title as path; FLTK first shows
        // it when an item path "Title/Item" is added under it, so a menu with no items never
        // appears.
        if (parent == kMenuBarId) {
            menus_[id] = {MenuItemText(WithoutMnemonic(text)), tag};
            return id;
        }
        const std::string& under = menus_[parent].path;
        if (text.empty()) {
            // A separator: a divider under the item before it.
            const int last = last_item_.count(parent) ? bar_->find_index(last_item_[parent].c_str()) : -1;
            if (last >= 0) bar_->mode(last, bar_->mode(last) | FL_MENU_DIVIDER);
            return id;
        }
        const std::string path = under + "/" + MenuItemText(WithoutMnemonic(text));
        int shortcut = 0;
        // The key is lowered and the modifiers mapped, with control and system both giving
        // FL_CTRL, so 'Q' with kModSystem becomes Ctrl+q.
        if (key != 0) {
            shortcut = std::tolower(key);
            if (modifiers & (kModControl | kModSystem)) shortcut |= FL_CTRL;
            if (modifiers & kModShift) shortcut |= FL_SHIFT;
            if (modifiers & kModOption) shortcut |= FL_ALT;
        }
        menus_[id] = {path, tag};
        // The item's callback is OnMenu, which finds the item again by this path.
        bar_->add(path.c_str(), shortcut, &FltkToolkit::OnMenu, this);
        last_item_[parent] = path;
        return id;
    }

    void DisableMenu(Gadget menu) override {
        // Found by path, so items and menus that already have items can both be greyed out;
        // anything not found is left alone.
        const int index = bar_ ? bar_->find_index(menus_[menu].path.c_str()) : -1;
        if (index >= 0) bar_->mode(index, bar_->mode(index) | FL_MENU_INACTIVE);
    }

    int LookupGuiFont(int, float size, int style) override {
        // The role is ignored, style bit 1 picks bold and the size is truncated; the handle is the
        // 1-based position in fonts_, so SetGadgetFont can reject 0.
        fonts_.push_back({(style & 1) ? FL_HELVETICA_BOLD : FL_HELVETICA, static_cast<int>(size)});
        return static_cast<int>(fonts_.size());
    }
    void SetGadgetFont(Gadget gadget, int font) override {
        if (font < 1 || font > static_cast<int>(fonts_.size())) return;
        Widget(gadget)->labelfont(fonts_[font - 1].face);
        Widget(gadget)->labelsize(fonts_[font - 1].size);
    }

    // Answers come from the stored geometry, so an unknown gadget reads as 0 and gets an empty
    // entry.
    int GadgetX(Gadget gadget) override { return geometry_[gadget].x; }
    int GadgetWidth(Gadget gadget) override { return geometry_[gadget].width; }
    int GadgetHeight(Gadget gadget) override { return geometry_[gadget].height; }
    int ClientWidth(Gadget window) override { return geometry_[window].width; }

    void EnableGadget(Gadget gadget) override { Widget(gadget)->activate(); }
    void DisableGadget(Gadget gadget) override { Widget(gadget)->deactivate(); }
    bool GadgetDisabled(Gadget gadget) override { return !Widget(gadget)->active(); }
    // Fl::flush draws the change at once rather than at the next event wait.
    void HideGadget(Gadget gadget) override {
        Widget(gadget)->hide();
        Fl::flush();
    }
    void ShowGadget(Gadget gadget) override {
        Widget(gadget)->show();
        Fl::flush();
    }
    void SetGadgetText(Gadget gadget, const std::string& text) override {
        Widget(gadget)->copy_label(LabelText(text).c_str());
        texts_[gadget] = text;
        window_->redraw();
    }
    void SetGadgetToolTip(Gadget gadget, const std::string& tip) override {
        Widget(gadget)->copy_tooltip(LabelText(tip).c_str());
    }

    void AddGadgetItem(Gadget list, const std::string& text) override {
        // The one-text form of add would split the item at every "|".
        Choice(list)->add(MenuItemText(text).c_str(), 0, nullptr, nullptr, 0);
        items_[list].push_back(text);
    }
    // FLTK's items and items_ are cleared together; positions in both must stay in step for
    // GadgetText.
    void ClearGadgetItems(Gadget list) override {
        Choice(list)->clear();
        items_[list].clear();
        Choice(list)->redraw();
    }
    void SelectGadgetItem(Gadget list, int index) override { Choice(list)->value(index); }
    int SelectedGadgetItem(Gadget list) override {
        const int index = Choice(list)->value();
        // Any index not below the stored count, as in an empty list, reads as -1; an FLTK value of
        // -1 also comes back as -1.
        return index < CountGadgetItems(list) ? index : -1;
    }
    // The texts are kept here as given: Fl_Choice::size() also counts the terminating
    // item, and FLTK holds the escaped labels.
    int CountGadgetItems(Gadget list) override { return static_cast<int>(items_[list].size()); }
    std::string GadgetText(Gadget gadget) override {
        const auto found = items_.find(gadget);
        // Gadgets with no item list answer their stored label text, an unknown id giving "".
        if (found == items_.end()) return texts_[gadget];
        const int index = SelectedGadgetItem(gadget);
        return index >= 0 ? found->second[index] : "";
    }

    LauncherEvent WaitEvent() override {
        // Callbacks run inside Fl::wait and append to events_, so the loop ends once any of them
        // has queued something.
        while (events_.empty()) {
            // No window shown any more: nothing can raise an event.
            if (Fl::wait() == 0 && events_.empty()) return {kEventWindowClose, 0, 0};
        }
        // Events come out in the order they were queued.
        const LauncherEvent event = events_.front();
        events_.pop_front();
        return event;
    }

    // The text goes through "%s" so a "%" in it is not read as a format.
    void Notify(const std::string& text) override { fl_message("%s", LabelText(text).c_str()); }

    // The desktop's own folder chooser where there is one, else FLTK's. A path typed into
    // it is taken as typed.
    std::string RequestDir(const std::string& title, const std::string& startFolder) override {
        Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_DIRECTORY);
        chooser.title(title.c_str());
        chooser.options(Fl_Native_File_Chooser::NEW_FOLDER);
        if (!startFolder.empty()) chooser.directory(startFolder.c_str());
        // show() returns 0 when a folder was picked, 1 on cancel and -1 on error; only 0 with a
        // filename gives a path, with trailing slashes dropped but a lone "/" kept, so "/home/a/"
        // gives "/home/a".
        if (chooser.show() != 0 || !chooser.filename()) return "";  // cancelled, or no chooser at all
        std::string path = chooser.filename();
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        return path;
    }

    std::string GetUserHomeDir() override {
        // Read from the HOME variable; "" when it is unset.
        const char* home = std::getenv("HOME");
        return home ? home : "";
    }

private:
    // Widget ids count up from 1 and menu ids from 1001, with 1000 standing for the bar itself.
    static constexpr Gadget kMenuBarId = 1000;
    struct Font {
        Fl_Font face;
        int size;
    };

    Gadget Remember(Fl_Widget* widget, Geometry geometry) {
        // Ids follow the map's size: the first widget made, the window, gets 1, the next 2, and so
        // on.
        const Gadget id = static_cast<Gadget>(widgets_.size()) + 1;
        widgets_[id] = widget;
        geometry_[id] = geometry;
        // The reverse map lets OnGadget turn the widget FLTK hands back into its id.
        ids_[widget] = id;
        return id;
    }
    Gadget Add(Fl_Widget* widget, Geometry geometry) {
        window_->add(widget);
        window_->redraw();
        return Remember(widget, geometry);
    }
    Gadget AddActive(Fl_Widget* widget, Geometry geometry) {
        widget->callback(&FltkToolkit::OnGadget, this);
        return Add(widget, geometry);
    }
    // widgets_.at throws std::out_of_range for an id that names no widget, such as a menu id.
    Fl_Widget* Widget(Gadget gadget) { return widgets_.at(gadget); }
    // The cast assumes the id names a combo box.
    Fl_Choice* Choice(Gadget gadget) { return static_cast<Fl_Choice*>(widgets_.at(gadget)); }

    // Setting this callback replaces FLTK's default of hiding the window, so a close only queues
    // an event and the window stays shown.
    static void OnWindow(Fl_Widget*, void* self) {
        // FLTK closes a window on Escape; only the close box ends the launcher.
        if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
        static_cast<FltkToolkit*>(self)->events_.push_back({kEventWindowClose, 0, 0});
    }
    static void OnGadget(Fl_Widget* widget, void* self) {
        auto* kit = static_cast<FltkToolkit*>(self);
        // A combo box's event carries its selected index; a button's carries 0.
        const int data = dynamic_cast<Fl_Choice*>(widget) ? static_cast<Fl_Choice*>(widget)->value() : 0;
        kit->events_.push_back({kEventGadgetAction, kit->ids_[widget], data});
    }
    static void OnMenu(Fl_Widget* widget, void* self) {
        auto* kit = static_cast<FltkToolkit*>(self);
        // mvalue is the item just picked; without one nothing is queued.
        const Fl_Menu_Item* item = static_cast<Fl_Menu_*>(widget)->mvalue();
        if (!item) return;
        char path[256];
        // The full path must fit in 256 bytes, else item_pathname fails and nothing is queued;
        // stored paths match with or without a leading "/", and each match queues an event with
        // that entry's tag.
        if (static_cast<Fl_Menu_*>(widget)->item_pathname(path, sizeof path, item) != 0) return;
        for (const auto& [id, entry] : kit->menus_)
            if ("/" + entry.path == path || entry.path == path) kit->events_.push_back({kEventMenuAction, id, entry.tag});
    }

    std::string title_;
    Fl_Double_Window* window_ = nullptr;
    Fl_Menu_Bar* bar_ = nullptr;
    std::map<Gadget, Fl_Widget*> widgets_;
    std::map<Fl_Widget*, Gadget> ids_;
    std::map<Gadget, Geometry> geometry_;
    // A key here marks the gadget as a list; the vector holds its items' unescaped texts in FLTK's
    // order.
    std::map<Gadget, std::vector<std::string>> items_;
    std::map<Gadget, std::string> texts_;  // labels and buttons
    std::map<Gadget, MenuEntry> menus_;
    // Per menu, the path of its newest item, where the next separator puts its divider.
    std::map<Gadget, std::string> last_item_;
    std::vector<Font> fonts_;
    // Filled by the callbacks, drained from the front by WaitEvent.
    std::deque<LauncherEvent> events_;
    Gadget next_menu_id_ = kMenuBarId + 1;
};

}  // namespace

// The caller owns the toolkit; destroying it deletes the window and every widget in it.
std::unique_ptr<LauncherToolkit> MakeFltkToolkit() { return std::make_unique<FltkToolkit>(); }

}  // namespace korvelle
