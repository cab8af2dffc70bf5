#include "Export/JsonStream.h"

#include "Model/Utf8.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <charconv>

namespace {

constexpr size_t chunkBytes = 1 << 20;
constexpr size_t indentStep = 2;

} // namespace

bool JsonStream::isPlain(std::string_view text)
{
    bool ascii = true;
    for (const unsigned char c : text) {
        if (c < 0x20 || c == '"' || c == '\\')
            return false;
        ascii = ascii && c < 0x80;
    }
    return ascii || Utf8::isValid(text);
}

JsonStream::JsonStream(Sink sink)
    : sink_(std::move(sink))
{
    buffer_.reserve(chunkBytes + 4096);
}

void JsonStream::beforeValue()
{
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (hasMembers_.empty())
        return;
    buffer_ += hasMembers_.back() ? ",\n" : "\n";
    hasMembers_.back() = true;
    buffer_.append(hasMembers_.size() * indentStep, ' ');
}

void JsonStream::open(char bracket)
{
    beforeValue();
    buffer_ += bracket;
    hasMembers_.push_back(false);
}

void JsonStream::close(char bracket)
{
    const bool hadMembers = hasMembers_.back();
    hasMembers_.pop_back();
    if (hadMembers) {
        buffer_ += '\n';
        buffer_.append(hasMembers_.size() * indentStep, ' ');
    }
    buffer_ += bracket;
    flushIfFull();
}

void JsonStream::beginObject() { open('{'); }
void JsonStream::endObject() { close('}'); }
void JsonStream::beginArray() { open('['); }
void JsonStream::endArray() { close(']'); }

JsonStream& JsonStream::key(std::string_view name)
{
    beforeValue();
    quotedAsIs(name);
    buffer_ += ": ";
    afterKey_ = true;
    return *this;
}

void JsonStream::string(std::string_view text, bool knownPlain)
{
    beforeValue();
    if (knownPlain)
        quotedAsIs(text);
    else
        quoted(text);
    flushIfFull();
}

void JsonStream::integer(int64_t value)
{
    beforeValue();
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    buffer_.append(digits, end);
}

void JsonStream::boolean(bool value)
{
    beforeValue();
    buffer_ += value ? "true" : "false";
}

void JsonStream::number(double value)
{
    beforeValue();
    // The library's own shortest round-trip form (and "null" for what is not finite). Most
    // numbers repeat the one before (the tiny shares of small files are all 0.0), so the last
    // text is kept; compared bit for bit, so that -0.0 is not taken for 0.0.
    if (std::bit_cast<uint64_t>(value) != std::bit_cast<uint64_t>(lastNumber_) || lastNumberText_.empty()) {
        lastNumber_ = value;
        lastNumberText_ = nlohmann::ordered_json(value).dump();
    }
    buffer_ += lastNumberText_;
}

void JsonStream::quotedAsIs(std::string_view text)
{
    buffer_ += '"';
    buffer_ += text;
    buffer_ += '"';
}

void JsonStream::quoted(std::string_view text)
{
    if (isPlain(text)) {
        quotedAsIs(text);
        return;
    }
    // Escapes and repairs are rare: the library writes those strings itself, from a name
    // made well-formed the way the interface shows it.
    buffer_ += nlohmann::ordered_json(Utf8::isValid(text) ? std::string(text) : Utf8::sanitize(text)).dump();
}

void JsonStream::flushIfFull()
{
    if (buffer_.size() >= chunkBytes)
        finish();
}

void JsonStream::finish()
{
    if (buffer_.empty())
        return;
    sink_(buffer_);
    buffer_.clear();
}
