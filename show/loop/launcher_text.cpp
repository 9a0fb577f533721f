/*
 * Both functions copy the text one character at a time, putting an escape before each character
 * FLTK would read specially.
 */
#include "show/loop/launcher_text.h"

namespace korvelle {

std::string LabelText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '@') out += '@';
        out += c;
    }
    return out;
}

std::string MenuItemText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // For example "a/b&c" becomes "a\/b&&c".
        if (c == '/' || c == '_' || c == '\\' || c == '|') out += '\\';
        if (c == '@' || c == '&') out += c;
        out += c;
    }
    return out;
}

}  // namespace korvelle
