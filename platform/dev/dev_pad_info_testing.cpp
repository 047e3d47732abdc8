/*
 * Appends pads to a part and indexes them by gid.
 */
#include "platform/dev/dev_pad_info_testing.h"

struct DEV_PAD_INFO_TESTING {
    static auto& pads(DEV_PAD_INFO& info) { return info.m_pads; }
    static auto& pads_by_gid(DEV_PAD_INFO& info) { return info.m_pads_by_gid; }
};

namespace {
using ACCESS = DEV_PAD_INFO_TESTING;
}

DEV_PAD& dev_pad_info_add_pad(DEV_PAD_INFO& pads, DEV_GLOBAL_ID gid) {
    // The id is the count before the insertion, so it equals the pad's index.
    ACCESS::pads(pads).push_back(std::make_unique<DEV_PAD>(pads.get_number_of_pads(), gid));
    // The pad is a separate heap object, so its address survives growth of the vector.
    DEV_PAD* pad = ACCESS::pads(pads).back().get();
    if (gid != DEV_ILLEGAL_GLOBAL_ID) ACCESS::pads_by_gid(pads)[gid] = pad;
    return *pad;
}
