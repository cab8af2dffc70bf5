#pragma once

#include <cctype>
#include <string>
#include <string_view>

// A parameterised test's name made from its case's description: letters and digits kept,
// everything else "_".
inline std::string caseName(std::string_view what)
{
    std::string name;
    for (const char ch : what)
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}
