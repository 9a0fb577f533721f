#pragma once
// Texts handed to the window toolkit as the user should read them. FLTK reads an "@" in a
// label, tool tip or notice as the start of a symbol ("Trip@home" would show as "Trip"),
// and a menu item's text as a path of sub-menus with shortcut marks; folder names may hold
// any of those characters.

#include <string>

namespace korvelle {

// A label, tool tip or notice text: every "@" doubled, which FLTK draws as one "@".
std::string LabelText(const std::string& text);
// A menu item's text: "/", "_", "\" and "|" escaped with "\" so none starts a sub-menu,
// draws a divider or splits the item; every "@" and "&" doubled, so neither is drawn as a
// symbol or a shortcut mark.
std::string MenuItemText(const std::string& text);

}  // namespace korvelle
