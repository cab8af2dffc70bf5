#include "Session/ScanModelSearch.h"

#include "Insights/LargestKept.h"
#include "Model/NodePathStack.h"

#include <algorithm>
#include <string_view>

namespace TreeSearch {

namespace {

// Unicode's canonical caseless form: equal for texts that differ only in case or in the
// composition of their letters.
QString caseless(const QString& text)
{
    return text.normalized(QString::NormalizationForm_D).toCaseFolded().normalized(QString::NormalizationForm_C);
}

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

class NameMatcher {
public:
    explicit NameMatcher(const QString& query)
        : query_(caseless(query))
        , asciiQuery_(query_.toStdString())
        , queryIsAscii_(isAscii(asciiQuery_))
    {
    }

    bool matches(std::string_view name) const
    {
        // Most names are ASCII: their caseless form is their lower case, and only an ASCII
        // query can occur in them. Everything else takes the Unicode road.
        if (isAscii(name)) {
            return queryIsAscii_
                && std::search(name.begin(), name.end(), asciiQuery_.begin(), asciiQuery_.end(),
                               [](char n, char q) { return asciiLower(n) == q; })
                != name.end();
        }
        return caseless(nameText(name)).contains(query_);
    }

private:
    QString query_;
    std::string asciiQuery_;
    bool queryIsAscii_;
};

} // namespace

std::vector<SearchHit> search(const QString& query, const FileNode& root, const std::string& rootPath, size_t limit)
{
    if (limit == 0)
        return {};
    const NameMatcher matcher(query);
    LargestKept kept(limit);
    NodePathStack stack(root, rootPath);
    while (!stack.empty()) {
        for (const FileNode* child : stack.pop().children()) {
            // Once the list is full, nothing no larger than its last hit can enter, and a
            // folder holds nothing larger than itself.
            if (!kept.admits(child->size))
                continue;
            if (matcher.matches(child->name()))
                kept.add(child, stack.childPath(child->name()));
            if (child->isDir())
                stack.pushChild(*child);
        }
    }

    std::vector<SearchHit> hits;
    hits.reserve(kept.entries().size());
    for (LargestKept::Entry& f : kept.entries())
        hits.push_back({std::move(f.path), nameText(f.node->name()), f.node->size, f.node->isDir()});
    return hits;
}

} // namespace TreeSearch
