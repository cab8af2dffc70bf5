#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <new>

// An allocator for a scan's passing lists, which grow with the largest folder: pieces of
// 64 KB and more come straight from the system and go straight back to it. Through malloc,
// a crowded folder's lists would stay behind in the worker thread's heap after the scan,
// and a folder rescanned again and again would hold a little more each time.
template <class T>
struct SystemPages {
    using value_type = T;
    static constexpr size_t largeBytes = size_t(64) << 10;

    SystemPages() = default;
    template <class U>
    SystemPages(const SystemPages<U>&) noexcept
    {
    }

    T* allocate(size_t count)
    {
        const size_t bytes = count * sizeof(T);
        if (bytes < largeBytes)
            return static_cast<T*>(::operator new(bytes));
        void* memory = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED)
            throw std::bad_alloc();
        return static_cast<T*>(memory);
    }

    void deallocate(T* memory, size_t count) noexcept
    {
        const size_t bytes = count * sizeof(T);
        if (bytes < largeBytes)
            ::operator delete(memory);
        else
            ::munmap(memory, bytes);
    }

    template <class U>
    bool operator==(const SystemPages<U>&) const noexcept
    {
        return true;
    }
};
