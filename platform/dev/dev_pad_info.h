// The part's pads, by pad id (0 .. count - 1, in the order they were added) and by the
// global id of their placement block.
#pragma once

#include "platform/dev/dev_enums.h"
#include "platform/dev/dev_pad.h"

#include <memory>
#include <unordered_map>
#include <vector>

class DEV_PAD_INFO {
public:
    DEV_PAD_INFO() = default;
    virtual ~DEV_PAD_INFO();
    DEV_PAD_INFO(const DEV_PAD_INFO&) = delete;
    DEV_PAD_INFO& operator=(const DEV_PAD_INFO&) = delete;

    int get_number_of_pads() const { return static_cast<int>(m_pads.size()); }
    // Null for an id outside 0 .. count - 1.
    DEV_PAD* get_pad(int pad_id) const;
    // Null when no pad has the gid.
    DEV_PAD* get_pad_by_global_id(DEV_GLOBAL_ID gid) const;

private:
    friend struct DEV_PAD_INFO_TESTING;  // its builder (dev_pad_info_testing.h)
    std::vector<std::unique_ptr<DEV_PAD>> m_pads;
    std::unordered_map<DEV_GLOBAL_ID, DEV_PAD*> m_pads_by_gid;
};
