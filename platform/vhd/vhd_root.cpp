/*
 * Finds child entries by name and builds the hierarchy root on first use.
 */
#include "platform/vhd/vhd_root.h"

VHD_ENTRY* VHD_ENTRY::get_entry(const std::string& name) const {
    auto it = m_children.find(name);
    return it != m_children.end() ? it->second.get() : nullptr;
}

VHD_ROOT* VHD_ROOT::get() {
    static VHD_ROOT root;
    return &root;
}
