#include "Scan/DirQueue.h"

// Waking is sized to what changed: a push can let as many workers go on as it brings
// folders, a finished folder none unless it ends the walk. Waking every waiter on every
// change would have them all fight for the lock a hundred thousand times a scan.

std::optional<DirQueue::Item> DirQueue::pop()
{
    std::unique_lock lock(mutex_);
    while (!stopped_) {
        if (!stack_.empty()) {
            Item item = std::move(stack_.back());
            stack_.pop_back();
            ++active_;
            return item;
        }
        if (active_ == 0) {
            stopped_ = true;
            cond_.notify_all();
            break;
        }
        cond_.wait(lock);
    }
    return std::nullopt;
}

void DirQueue::push(Item item)
{
    {
        std::lock_guard lock(mutex_);
        (stopped_ ? abandoned_ : stack_).push_back(std::move(item));
    }
    cond_.notify_one();
}

void DirQueue::push(std::vector<Item>& items)
{
    {
        std::lock_guard lock(mutex_);
        std::vector<Item>& into = stopped_ ? abandoned_ : stack_;
        for (Item& item : items)
            into.push_back(std::move(item));
    }
    if (items.size() == 1)
        cond_.notify_one();
    else
        cond_.notify_all();
    items.clear();
}

void DirQueue::finishOne()
{
    bool ended = false;
    {
        std::lock_guard lock(mutex_);
        --active_;
        if (active_ == 0 && stack_.empty() && !stopped_)
            ended = stopped_ = true;
    }
    if (ended)
        cond_.notify_all();
}

void DirQueue::stop()
{
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        for (Item& item : stack_)
            abandoned_.push_back(std::move(item));
        stack_.clear();
    }
    cond_.notify_all();
}

std::vector<DirQueue::Item> DirQueue::takeAbandoned()
{
    std::lock_guard lock(mutex_);
    return std::move(abandoned_);
}
