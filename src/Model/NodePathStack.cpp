/*
 * Keeps the pending paths of a tree walk end to end in buffer_. pop copies the last path into
 * current_ and cuts it off, and pushChild then appends paths built from that copy.
 */
#include "Model/NodePathStack.h"

NodePathStack::NodePathStack(const FileNode& start, std::string_view startPath)
    : buffer_(startPath)
{
    entries_.push_back({&start, 0});
}

const FileNode& NodePathStack::pop()
{
    const Entry last = entries_.back();
    entries_.pop_back();
    // Copied before the cut, because the children pushed next overwrite these bytes.
    current_.assign(buffer_, last.offset);
    buffer_.resize(last.offset);
    return *last.node;
}

void NodePathStack::pushChild(const FileNode& child)
{
    entries_.push_back({&child, buffer_.size()});
    appendChildPath(buffer_, child.name());
}

std::string NodePathStack::childPath(std::string_view name) const
{
    std::string path;
    path.reserve(current_.size() + 1 + name.size());
    appendChildPath(path, name);
    return path;
}

void NodePathStack::appendChildPath(std::string& out, std::string_view name) const
{
    // "/" already ends in the separator: "usr" gives "/usr", not "//usr".
    if (current_ != "/")
        out += current_;
    out += '/';
    out += name;
}
