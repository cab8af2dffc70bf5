#include "Platform/TrashInfo.h"

#include <climits>

namespace TrashInfo {

namespace {

bool isUnreserved(unsigned char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    return std::string_view("-_.!~*'()").find(char(c)) != std::string_view::npos;
}

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A cut before a UTF-8 continuation byte would split a character, whose first byte lies at
// most three bytes back. Further back the name is not UTF-8 there, and the cut stays.
std::string_view cutAtCharacter(std::string_view text, size_t bytes)
{
    if (text.size() <= bytes)
        return text;
    size_t cut = bytes;
    while (cut > 0 && bytes - cut < 3 && isContinuation(text[cut]))
        --cut;
    return text.substr(0, isContinuation(text[cut]) ? bytes : cut);
}

} // namespace

std::string encodePath(std::string_view path)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(path.size());
    for (const char ch : path) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '/' || isUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

std::string deletionDate(std::time_t when)
{
    std::tm local{};
    char text[32] = {};
    if (!::localtime_r(&when, &local) || std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local) == 0)
        return {};
    return text;
}

std::string record(std::string_view path, std::time_t deleted)
{
    return "[Trash Info]\nPath=" + encodePath(path) + "\nDeletionDate=" + deletionDate(deleted) + "\n";
}

std::string candidateName(std::string_view name, int attempt)
{
    constexpr size_t longest = NAME_MAX - suffix.size();
    std::string_view stem = name;
    std::string_view extension;
    // A short extension stays at the end so the copy keeps its kind; ".bashrc" has none.
    if (const size_t dot = name.rfind('.'); dot != std::string_view::npos && dot > 0 && name.size() - dot <= 16) {
        stem = name.substr(0, dot);
        extension = name.substr(dot);
    }
    const std::string counter = attempt > 0 ? "." + std::to_string(attempt + 1) : std::string();
    if (attempt == 0 && name.size() <= longest)
        return std::string(name);
    const size_t room = longest - counter.size() - extension.size();
    return std::string(cutAtCharacter(stem, room)) + counter + std::string(extension);
}

} // namespace TrashInfo
