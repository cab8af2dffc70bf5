#include "Scan/DirQueue.h"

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
        stack_.push_back(std::move(item));
    }
    cond_.notify_all();
}

void DirQueue::push(std::vector<Item>& items)
{
    {
        std::lock_guard lock(mutex_);
        for (Item& item : items)
            stack_.push_back(std::move(item));
    }
    items.clear();
    cond_.notify_all();
}

void DirQueue::finishOne()
{
    {
        std::lock_guard lock(mutex_);
        --active_;
        if (active_ == 0 && stack_.empty())
            stopped_ = true;
    }
    cond_.notify_all();
}

void DirQueue::stop()
{
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        stack_.clear();
    }
    cond_.notify_all();
}
