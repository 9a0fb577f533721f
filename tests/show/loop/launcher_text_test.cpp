#include "show/loop/launcher_text.h"

#include <FL/Fl_Choice.H>
#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace korvelle_test {
namespace {

using korvelle::LabelText;
using korvelle::MenuItemText;

// FLTK reads "@" anywhere in a label as the start of a symbol; "@@" is one plain "@".
TEST(LabelText, DoublesEveryAtAndLeavesTheRestAsItIs) {
    const std::pair<std::string, std::string> cases[] = {
        {"Trip@home", "Trip@@home"},
        {"@home", "@@home"},
        {"home@", "home@@"},
        {"a@@b", "a@@@@b"},
        {"No usable pictures could be found in \"Trip@home\"", "No usable pictures could be found in \"Trip@@home\""},
        {"Beach & Trip/2024 | _x\\", "Beach & Trip/2024 | _x\\"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(LabelText(text), expected) << text;
}

// What FLTK keeps as the item's label once it has read the text: each item one label,
// whose "@@" and "&&" it draws as "@" and "&".
TEST(MenuItemText, MakesOneItemThatReadsAsTheTextGiven) {
    const std::pair<std::string, std::string> cases[] = {
        {"Circle", "Circle"},
        {"Trip@home", "Trip@@home"},
        {"Summer|Winter", "Summer|Winter"},
        {"2024/06", "2024/06"},
        {"_first", "_first"},
        {"Salt & Pepper", "Salt && Pepper"},
        {"back\\slash", "back\\slash"},
        {"@|/&_\\", "@@|/&&_\\"},
    };
    for (const auto& [text, label] : cases) {
        Fl_Choice choice(0, 0, 200, 25);
        choice.add(MenuItemText(text).c_str(), 0, nullptr, nullptr, 0);
        ASSERT_EQ(choice.size(), 2) << text;  // the item and the list's end
        ASSERT_TRUE(choice.menu()[0].label()) << text;
        EXPECT_EQ(std::string(choice.menu()[0].label()), label) << text;
        EXPECT_EQ(choice.menu()[0].submenu(), 0) << text;
        EXPECT_EQ(choice.menu()[0].flags & FL_MENU_DIVIDER, 0) << text;
    }
}

}  // namespace
}  // namespace korvelle_test
