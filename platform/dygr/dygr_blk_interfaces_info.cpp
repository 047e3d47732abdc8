/*
 * Finds an interface name by exact type, x and y, returning a reference; every miss shares one
 * static empty string.
 */
#include "platform/dygr/dygr_blk_interfaces_info.h"

const std::string& DYGR_BLK_INTERFACES_INFO::get_interface_name(int interface_type, int x, int y) const {
    static const std::string none;
    auto it = m_names.find({interface_type, x, y});
    return it == m_names.end() ? none : it->second;
}
