#pragma once
// Names for the cases of parameterised suites, so a failure says which case failed: a
// case table's `name` (or `what`) field, or a value, made into a test name (letters,
// digits and underscores; the words of a phrase joined in camel case).

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace korvelle_test {

// "blank before a comma stays" -> "BlankBeforeACommaStays"; "-17" -> "Minus17".
inline std::string CaseName(std::string_view text) {
    std::string name;
    bool wordStart = true;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '-' && (name.empty() || wordStart)) {
            name += "Minus";
            wordStart = false;
        } else if (std::isalnum(u)) {
            name += wordStart ? static_cast<char>(std::toupper(u)) : c;
            wordStart = false;
        } else {
            wordStart = true;
        }
    }
    return name.empty() ? "Unnamed" : name;
}

// The name generator of a case table whose cases carry a `name` or a `what`.
struct ByCaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        if constexpr (requires { info.param.name; }) return CaseName(info.param.name);
        else return CaseName(info.param.what);
    }
};

// The name generator of a suite over plain numbers.
struct ByValue {
    template <class Value>
    std::string operator()(const ::testing::TestParamInfo<Value>& info) const {
        return CaseName(std::to_string(info.param));
    }
};

}  // namespace korvelle_test
