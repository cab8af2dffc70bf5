#include "Model/TwoDecimals.h"

#include <charconv>

std::string twoDecimals(double value)
{
    char text[352]; // room for the largest double in fixed notation
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    return std::string(text, result.ptr);
}
