#pragma once
// The window toolkit the launcher is made with: windows, labels, push buttons, drop-down
// lists, a menu bar, fonts, a blocking event queue, a folder chooser and a notice box. The
// launcher's logic sees only this interface; the desktop's backend is FLTK
// (launcher_fltk), and tests script one of their own.

#include <string>

namespace korvelle {

// A gadget, a menu or the window; 0 is none.
using Gadget = int;

inline constexpr int kEventAppTerminate = 0x103;
inline constexpr int kEventWindowClose = 0x4003;
inline constexpr int kEventGadgetAction = 0x2001;
inline constexpr int kEventMenuAction = 0x8001;

struct LauncherEvent {
    int id = 0;
    Gadget source = 0;
    int data = 0;
};

// Menu shortcut modifier bits.
inline constexpr int kModShift = 1;
inline constexpr int kModControl = 2;
inline constexpr int kModOption = 4;
inline constexpr int kModSystem = 8;

class LauncherToolkit {
public:
    virtual ~LauncherToolkit() = default;

    // Geometry is of the client area; the window is shown as soon as it is made.
    virtual Gadget CreateWindow(const std::string& title, int x, int y, int width, int height, Gadget group,
                                int style) = 0;
    virtual Gadget CreateLabel(const std::string& text, int x, int y, int width, int height, Gadget parent,
                               int style) = 0;
    virtual Gadget CreateButton(const std::string& text, int x, int y, int width, int height, Gadget parent,
                                int style) = 0;
    virtual Gadget CreateComboBox(int x, int y, int width, int height, Gadget parent, int style) = 0;
    virtual Gadget WindowMenu(Gadget window) = 0;
    // An item under a menu, or a menu under the menu bar; an empty text is a separator.
    virtual Gadget CreateMenu(const std::string& text, int tag, Gadget parent, int key, int modifiers) = 0;
    virtual void DisableMenu(Gadget menu) = 0;
    virtual int LookupGuiFont(int role, float size, int style) = 0;
    virtual void SetGadgetFont(Gadget gadget, int font) = 0;

    virtual int GadgetX(Gadget gadget) = 0;
    virtual int GadgetWidth(Gadget gadget) = 0;
    virtual int GadgetHeight(Gadget gadget) = 0;
    virtual int ClientWidth(Gadget window) = 0;

    virtual void EnableGadget(Gadget gadget) = 0;
    virtual void DisableGadget(Gadget gadget) = 0;
    virtual bool GadgetDisabled(Gadget gadget) = 0;
    virtual void HideGadget(Gadget gadget) = 0;
    virtual void ShowGadget(Gadget gadget) = 0;
    virtual void SetGadgetText(Gadget gadget, const std::string& text) = 0;
    virtual void SetGadgetToolTip(Gadget gadget, const std::string& tip) = 0;

    virtual void AddGadgetItem(Gadget list, const std::string& text) = 0;
    virtual void ClearGadgetItems(Gadget list) = 0;
    virtual void SelectGadgetItem(Gadget list, int index) = 0;
    // -1 when no item is selected.
    virtual int SelectedGadgetItem(Gadget list) = 0;
    virtual int CountGadgetItems(Gadget list) = 0;
    // The text of a list's selected item, "" when none is.
    virtual std::string GadgetText(Gadget gadget) = 0;

    // Blocks until an event is queued and takes it.
    virtual LauncherEvent WaitEvent() = 0;
    // A modal notice with one "OK" button, titled with the application title.
    virtual void Notify(const std::string& text) = 0;
    // A modal folder chooser; "" when cancelled.
    virtual std::string RequestDir(const std::string& title, const std::string& startFolder) = 0;
    // "" when there is none.
    virtual std::string GetUserHomeDir() = 0;
};

}  // namespace korvelle
