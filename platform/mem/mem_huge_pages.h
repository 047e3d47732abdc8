// Die-sized arrays are filled once, right after they are allocated; on small pages the kernel's
// first-touch faults then cost more than the filling. The whole huge pages inside such an array are
// offered to the kernel for huge pages. Advice only: without them the array works the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <sys/mman.h>
#include <vector>

inline constexpr size_t MEM_HUGE_PAGE_BYTES = size_t{2} << 20;

inline void mem_offer_huge_pages(const void* data, size_t bytes) {
    const uintptr_t begin = reinterpret_cast<uintptr_t>(data);
    const uintptr_t first = (begin + MEM_HUGE_PAGE_BYTES - 1) & ~uintptr_t{MEM_HUGE_PAGE_BYTES - 1};
    const uintptr_t last = (begin + bytes) & ~uintptr_t{MEM_HUGE_PAGE_BYTES - 1};
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

// The vector's reserved room, before it is touched.
template <typename T> void mem_offer_huge_pages(const std::vector<T>& array) {
    mem_offer_huge_pages(array.data(), array.capacity() * sizeof(T));
}

// A vector of n default values whose pages were offered before the values were written.
template <typename T> std::vector<T> mem_make_huge_page_vector(size_t n, const T& value = T{}) {
    std::vector<T> array;
    array.reserve(n);
    mem_offer_huge_pages(array);
    array.resize(n, value);
    return array;
}
