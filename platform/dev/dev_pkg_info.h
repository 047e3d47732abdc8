// The package of the part: its pins (by pin id, 0 .. count - 1 in the order they were added, and by
// name) with their boolean, integer and string data, and its package nets (by name, in the order
// they were added) with their string, string-list and string-table data.
//
// Data numbers the plug-in reads: pin integer 12 (the pin's power supply) and 13 (its power
// region); net string 0 (the net's base name), net string list 0 (its pin names) and net string
// table 0 (rows: a power-region or tile name, a supply name, then family-specific texts).
// Built through dev_pkg_info_testing.h.
#pragma once

#include "platform/dev/dev_enums.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

enum DEV_PIN_INT_DATA_ENUM : int32_t {};
enum DEV_PIN_STRING_DATA_ENUM : int32_t {};
enum DEV_PKG_NET_STRING_DATA_ENUM : int32_t {};
enum DEV_PKG_NET_VEC_STRING_DATA_ENUM : int32_t {};
enum DEV_PKG_NET_2D_STRING_DATA_ENUM : int32_t {};

class DEV_PKG_INFO {
public:
    using STRING_TABLE = std::vector<std::vector<std::string>>;

    DEV_PKG_INFO() = default;
    virtual ~DEV_PKG_INFO() = default;
    DEV_PKG_INFO(const DEV_PKG_INFO&) = delete;
    DEV_PKG_INFO& operator=(const DEV_PKG_INFO&) = delete;

    // --- pins
    int get_number_of_pins() const { return static_cast<int>(m_pins.size()); }
    // -1 when no pin has the name.
    int get_pin_id_by_string(const std::string& pin_name) const;
    // A datum of a pin that lacks it (or of a pin id outside the pins) reads false, 0 or "".
    bool get_pin_bool_data(int pin_id, DEV_PIN_BOOL_DATA_ENUM datum) const;
    int get_pin_int_data(int pin_id, DEV_PIN_INT_DATA_ENUM datum) const;
    const std::string& get_pin_string_data(int pin_id, DEV_PIN_STRING_DATA_ENUM datum) const;
    // Whether the pin has the datum at all (a pin id outside the pins has none).
    bool is_valid_pin_bool_enum(int pin_id, DEV_PIN_BOOL_DATA_ENUM datum) const;
    bool is_valid_pin_string_enum(int pin_id, DEV_PIN_STRING_DATA_ENUM datum) const;
    // The pads (DEV_PAD_INFO ids) the pin is bonded to; empty for a pin id outside the pins.
    const std::vector<int>& get_list_of_pad_ids(int pin_id) const;

    // --- package nets; a net or datum that does not exist reads empty
    const std::vector<std::string>& get_list_of_pkg_net_names() const { return m_net_names; }
    const std::string& get_pkg_net_string_data(const std::string& net, DEV_PKG_NET_STRING_DATA_ENUM datum) const;
    const std::vector<std::string>& get_pkg_net_vec_string_data(const std::string& net,
                                                                DEV_PKG_NET_VEC_STRING_DATA_ENUM datum) const;
    const STRING_TABLE& get_pkg_net_2d_string_data(const std::string& net, DEV_PKG_NET_2D_STRING_DATA_ENUM datum) const;

private:
    friend struct DEV_PKG_INFO_TESTING;  // its builders (dev_pkg_info_testing.h)
    struct PIN {
        std::string name;
        std::map<int, bool> bools;
        std::map<int, int> ints;
        std::map<int, std::string> strings;
        std::vector<int> pad_ids;
    };
    struct NET {
        std::map<int, std::string> strings;
        std::map<int, std::vector<std::string>> string_lists;
        std::map<int, STRING_TABLE> string_tables;
    };
    const PIN* pin(int pin_id) const;
    const NET* net(const std::string& name) const;

    std::vector<PIN> m_pins;
    std::unordered_map<std::string, int> m_pin_ids;
    std::vector<std::string> m_net_names;
    std::unordered_map<std::string, NET> m_nets;
};
