/*
 * Fills a package through a friend struct that opens its private containers to the free functions
 * below. A pin must be added before its data is set, while a net comes into being on first use by
 * one of the net setters. Setting a datum again overwrites it, whereas pad ids accumulate. The pin
 * list grows together with its name index, and the net map with its name list, so ids and order
 * stay consistent.
 */
#include "platform/dev/dev_pkg_info_testing.h"

#include <stdexcept>

struct DEV_PKG_INFO_TESTING {
    static auto& pins(DEV_PKG_INFO& pkg) { return pkg.m_pins; }
    static auto& pin_ids(DEV_PKG_INFO& pkg) { return pkg.m_pin_ids; }
    static auto& net_names(DEV_PKG_INFO& pkg) { return pkg.m_net_names; }
    static auto& nets(DEV_PKG_INFO& pkg) { return pkg.m_nets; }

    // An unknown id throws here, where the package's own queries would fall back to a default.
    static auto& pin(DEV_PKG_INFO& pkg, int pin_id) {
        if (pin_id < 0 || pin_id >= pkg.get_number_of_pins()) throw std::out_of_range("no package pin with that id");
        return pins(pkg)[static_cast<size_t>(pin_id)];
    }
    // The net, added when it is new.
    static auto& net(DEV_PKG_INFO& pkg, const std::string& name) {
        // emplace leaves an existing net untouched, so its data survives. The name is listed only
        // on a real insertion, which keeps the name list free of duplicates.
        auto [it, added] = nets(pkg).emplace(name, DEV_PKG_INFO::NET{});
        if (added) net_names(pkg).push_back(name);
        return it->second;
    }
};

namespace {
using ACCESS = DEV_PKG_INFO_TESTING;
}

int dev_pkg_info_add_pin(DEV_PKG_INFO& pkg, const std::string& pin_name) {
    // The pin count before the push is the new pin's index: with two pins present, a new name gets
    // id 2 and lands in m_pins[2]. A repeated name keeps its old id and pushes nothing.
    auto [it, added] = ACCESS::pin_ids(pkg).emplace(pin_name, pkg.get_number_of_pins());
    if (added) ACCESS::pins(pkg).push_back({pin_name, {}, {}, {}, {}});
    return it->second;
}

void dev_pkg_info_set_pin_bool_data(DEV_PKG_INFO& pkg, int pin_id, int datum, bool value) {
    ACCESS::pin(pkg, pin_id).bools[datum] = value;
}

void dev_pkg_info_set_pin_int_data(DEV_PKG_INFO& pkg, int pin_id, int datum, int value) {
    ACCESS::pin(pkg, pin_id).ints[datum] = value;
}

void dev_pkg_info_set_pin_string_data(DEV_PKG_INFO& pkg, int pin_id, int datum, std::string value) {
    ACCESS::pin(pkg, pin_id).strings[datum] = std::move(value);
}

void dev_pkg_info_add_pin_pad_id(DEV_PKG_INFO& pkg, int pin_id, int pad_id) {
    ACCESS::pin(pkg, pin_id).pad_ids.push_back(pad_id);
}

void dev_pkg_info_add_net(DEV_PKG_INFO& pkg, const std::string& net) { ACCESS::net(pkg, net); }

void dev_pkg_info_set_net_string_data(DEV_PKG_INFO& pkg, const std::string& net, int datum, std::string value) {
    ACCESS::net(pkg, net).strings[datum] = std::move(value);
}

void dev_pkg_info_set_net_vec_string_data(DEV_PKG_INFO& pkg, const std::string& net, int datum,
                                          std::vector<std::string> value) {
    ACCESS::net(pkg, net).string_lists[datum] = std::move(value);
}

void dev_pkg_info_set_net_2d_string_data(DEV_PKG_INFO& pkg, const std::string& net, int datum,
                                         DEV_PKG_INFO::STRING_TABLE value) {
    ACCESS::net(pkg, net).string_tables[datum] = std::move(value);
}
