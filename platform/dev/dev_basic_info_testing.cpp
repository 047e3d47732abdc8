/*
 * Adds element descriptions by filling three private containers together: the owned descriptions,
 * a list of plain pointers in the same order, and the index from element value to position. An
 * element added again gets its existing description back.
 */
#include "platform/dev/dev_basic_info_testing.h"

struct DEV_BASIC_INFO_TESTING {
    static auto& descs(DEV_BASIC_INFO& info) { return info.m_descs; }
    static auto& desc_list(DEV_BASIC_INFO& info) { return info.m_desc_list; }
    static auto& index(DEV_BASIC_INFO& info) { return info.m_index; }
};

namespace {
using ACCESS = DEV_BASIC_INFO_TESTING;
}

DEV_ELEMENT_DESC& dev_basic_info_add_element(DEV_BASIC_INFO& info, DEV_ELEMENT_ENUM element) {
    auto& index = ACCESS::index(info);
    auto& descs = ACCESS::descs(info);
    const size_t value = element;
    // The gap is filled with -1: adding element 5 to an empty index makes six entries, and 0 to 4
    // stay absent.
    if (value >= index.size()) index.resize(value + 1, -1);
    if (index[value] < 0) {
        // The position is taken before push_back, while the size still equals the position of the
        // new entry.
        index[value] = static_cast<int32_t>(descs.size());
        // Each description has its own allocation, so references handed out earlier stay valid
        // when the vector grows.
        descs.push_back(std::make_unique<DEV_ELEMENT_DESC>(element));
        ACCESS::desc_list(info).push_back(descs.back().get());
    }
    return *descs[index[value]];
}
