// One pad of the part: its global id, its boolean, integer and string data (each valid or
// not) and the I/O standards it allows, in the device database's order.
#pragma once

#include "platform/dev/dev_enums.h"
#include "platform/dev/dev_io_standard_desc.h"

#include <map>
#include <string>
#include <vector>

// Pad data numbers. The values are the device database's; unnamed enums so that a plain
// number is accepted where a datum is asked for.
enum DEV_PAD_BOOL_DATA_ENUM : int32_t {};
enum DEV_PAD_INT_DATA_ENUM : int32_t {};
enum DEV_PAD_STRING_DATA_ENUM : int32_t {};

class DEV_PAD {
public:
    DEV_PAD(int pad_id, DEV_GLOBAL_ID gid) : m_pad_id(pad_id), m_gid(gid) {}

    int get_pad_id() const { return m_pad_id; }
    // The placement gid of the pad (DEV_ILLEGAL_GLOBAL_ID when it has none).
    DEV_GLOBAL_ID get_global_id() const { return m_gid; }

    bool is_valid_bool_enum(int datum) const { return m_bools.count(datum) != 0; }
    // False for a datum that is not valid for the pad.
    bool get_bool_data(int datum) const;
    bool is_valid_int_enum(int datum) const { return m_ints.count(datum) != 0; }
    // 0 for a datum that is not valid for the pad.
    int get_int_data(int datum) const;
    bool is_valid_string_enum(int datum) const { return m_strings.count(datum) != 0; }
    // The empty string for a datum that is not valid for the pad.
    const std::string& get_string_data(int datum) const;

    const std::vector<DEV_IO_STANDARD_DESC>& get_io_standard_descs() const { return m_io_standards; }

private:
    friend struct DEV_PAD_TESTING;  // its builders (dev_pad_testing.h)
    int m_pad_id;
    DEV_GLOBAL_ID m_gid;
    std::map<int, bool> m_bools;
    std::map<int, int> m_ints;
    std::map<int, std::string> m_strings;
    std::vector<DEV_IO_STANDARD_DESC> m_io_standards;
};
