#pragma once

#include "Scan/WalkFolder.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// The folders still to read, shared by the workers of one scan and used last in,
// first out so that the walk goes deep before wide and the stack stays short.
class DirQueue {
public:
    struct Item {
        WalkFolder* folder;
        std::string path;
    };

    // The next folder, or nothing once the walk is over (finished or stopped).
    std::optional<Item> pop();
    void push(Item item);
    void push(std::vector<Item>& items); // moves them all in, in their order
    // A folder taken with pop() is done, its subfolders already pushed.
    void finishOne();
    // Ends the walk: every waiting worker wakes with nothing, and what the stack held, or
    // is pushed from now on, is never taken.
    void stop();
    // The folders left untaken by a stop, for the scanner to close their accounts.
    std::vector<Item> takeAbandoned();

private:
    std::mutex mutex_;
    std::condition_variable cond_;
    std::vector<Item> stack_;
    std::vector<Item> abandoned_;
    int64_t active_ = 0;
    bool stopped_ = false;
};
