/*
 * Finds pads by position or by gid; the pointers returned stay owned by this object and must not
 * be deleted.
 */
#include "platform/dev/dev_pad_info.h"

DEV_PAD_INFO::~DEV_PAD_INFO() = default;

DEV_PAD* DEV_PAD_INFO::get_pad(int pad_id) const {
    if (pad_id < 0 || pad_id >= get_number_of_pads()) return nullptr;
    return m_pads[static_cast<size_t>(pad_id)].get();
}

DEV_PAD* DEV_PAD_INFO::get_pad_by_global_id(DEV_GLOBAL_ID gid) const {
    auto it = m_pads_by_gid.find(gid);
    return it != m_pads_by_gid.end() ? it->second : nullptr;
}
