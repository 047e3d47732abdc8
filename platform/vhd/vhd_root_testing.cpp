#include "platform/vhd/vhd_root_testing.h"

struct VHD_ENTRY_TESTING {
    static auto& children(VHD_ENTRY& entry) { return entry.m_children; }
    static auto& in_design(VHD_ENTRY& entry) { return entry.m_in_design; }
};

VHD_ENTRY* vhd_entry_add_entry(VHD_ENTRY& entry, const std::string& name) {
    std::unique_ptr<VHD_ENTRY>& child = VHD_ENTRY_TESTING::children(entry)[name];
    if (child == nullptr) child = std::make_unique<VHD_ENTRY>(name);
    return child.get();
}

void vhd_entry_set_in_design(VHD_ENTRY& entry, bool in_design) { VHD_ENTRY_TESTING::in_design(entry) = in_design; }
