#include "platform/vhd/vhd_root.h"

VHD_ENTRY* VHD_ENTRY::get_entry(const std::string& name) const {
    auto it = m_children.find(name);
    return it != m_children.end() ? it->second.get() : nullptr;
}

VHD_ENTRY* VHD_ENTRY::add_entry(const std::string& name) {
    std::unique_ptr<VHD_ENTRY>& child = m_children[name];
    if (child == nullptr) child = std::make_unique<VHD_ENTRY>(name);
    return child.get();
}

VHD_ROOT* VHD_ROOT::get() {
    static VHD_ROOT root;
    return &root;
}
