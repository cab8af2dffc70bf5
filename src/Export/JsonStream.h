#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Writes JSON byte for byte as nlohmann::ordered_json's dump(2, ' ', false, replace) writes
// the same values (two-space indentation, one member per line, "{}" and "[]" when empty,
// slashes left alone, ill-formed UTF-8 replaced), without ever holding the document: the
// text goes to the sink in chunks as it is made. Nesting is kept on the heap, so any depth
// costs a few bytes per level and no call stack.
class JsonStream {
public:
    using Sink = std::function<void(std::string_view)>;

    explicit JsonStream(Sink sink);

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // Inside an object: the key of the value that follows, one of the program's own names
    // (nothing in it to escape).
    JsonStream& key(std::string_view name);
    // `knownPlain`: the caller already knows isPlain(text), so it is not looked at again.
    void string(std::string_view text, bool knownPlain = false);
    void integer(int64_t value);
    void boolean(bool value);
    void number(double value);
    // Hands the sink what is still held; the text is complete once the outermost value ended.
    void finish();

    // Written between quotes as it is: well-formed UTF-8 with nothing to escape.
    static bool isPlain(std::string_view text);

private:
    void beforeValue();
    void open(char bracket);
    void close(char bracket);
    void quoted(std::string_view text);
    void quotedAsIs(std::string_view text);
    void flushIfFull();

    Sink sink_;
    std::string buffer_;
    std::vector<bool> hasMembers_; // one per open container, innermost last
    bool afterKey_ = false;
    double lastNumber_ = 0;
    std::string lastNumberText_;
};
