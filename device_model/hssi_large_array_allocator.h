// The allocator of the routing graph's big arrays. Blocks above the C library's largest mapping
// threshold (32 MB) come fresh from the system on every build, and on small pages their first
// touch costs more than the build's own work. Such an array is therefore aligned to a huge page
// and offered to the kernel for huge pages. Smaller ones stay on the heap, whose pages a later
// build reuses; from a few megabytes on, the whole huge pages inside them are offered too, which
// only matters where the heap hands out fresh memory (the first build of a process). Elements are
// default-initialised, so an array sized before it is filled is not cleared first.
#pragma once

#include "platform/mem/mem_huge_pages.h"

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

template <typename T> class HSSI_LARGE_ARRAY_ALLOCATOR {
public:
    using value_type = T;
    static constexpr size_t HUGE_PAGE_BYTES = MEM_HUGE_PAGE_BYTES;
    static constexpr size_t OFFERED_BYTES = size_t{4} << 20;
    static constexpr size_t LARGE_BYTES = size_t{32} << 20;

    HSSI_LARGE_ARRAY_ALLOCATOR() = default;
    template <typename U> HSSI_LARGE_ARRAY_ALLOCATOR(const HSSI_LARGE_ARRAY_ALLOCATOR<U>&) noexcept {}

    T* allocate(size_t n) {
        const size_t bytes = n * sizeof(T);
        if (bytes < LARGE_BYTES) {
            void* p = ::operator new(bytes);
            if (bytes >= OFFERED_BYTES) mem_offer_huge_pages(p, bytes);
            return static_cast<T*>(p);
        }
        const size_t rounded = (bytes + HUGE_PAGE_BYTES - 1) / HUGE_PAGE_BYTES * HUGE_PAGE_BYTES;
        void* p = ::operator new (rounded, std::align_val_t{HUGE_PAGE_BYTES});
        mem_offer_huge_pages(p, rounded);
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t n) noexcept {
        const size_t bytes = n * sizeof(T);
        if (bytes < LARGE_BYTES) {
            ::operator delete(p);
        } else {
            ::operator delete (p, std::align_val_t{HUGE_PAGE_BYTES});
        }
    }
    // Default-initialisation: no clearing of plain elements.
    template <typename U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <typename U, typename... ARGS> void construct(U* p, ARGS&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<ARGS>(args)...);
    }

    friend bool operator==(const HSSI_LARGE_ARRAY_ALLOCATOR&, const HSSI_LARGE_ARRAY_ALLOCATOR&) { return true; }
};

template <typename T> using HSSI_LARGE_ARRAY = std::vector<T, HSSI_LARGE_ARRAY_ALLOCATOR<T>>;
