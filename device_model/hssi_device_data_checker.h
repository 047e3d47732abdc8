// Checks the transceiver device data against the device graph of the current part: every element
// the device data names must be a placement-block type with blocks on the device, and every port it
// names must exist on that element. Disagreements are debug traces and a false verdict, never errors.
// Also offers the dense block grid of an element type: each block's x, y and z replaced by their
// ranks among the element's distinct coordinates.
#pragma once

#include "platform/dev/dev_enums.h"
#include "platform/hinf/hinf_device_data.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>

class HSSI_DEVICE_INFO;

// The dense (x, y, z) index of a placement block, z index first in memory.
struct HSSI_BLOCK_GRID_KEY {
    int32_t m_z_index = 0;
    int32_t m_y_index = 0;
    int32_t m_x_index = 0;

    HSSI_BLOCK_GRID_KEY() = default;
    HSSI_BLOCK_GRID_KEY(int32_t x_index, int32_t y_index, int32_t z_index)
        : m_z_index(z_index), m_y_index(y_index), m_x_index(x_index) {}

    friend bool operator==(const HSSI_BLOCK_GRID_KEY& a, const HSSI_BLOCK_GRID_KEY& b) {
        return a.m_z_index == b.m_z_index && a.m_y_index == b.m_y_index && a.m_x_index == b.m_x_index;
    }
};

// 64-bit FNV-1a of the four little-endian bytes of a 32-bit value.
uint64_t hssi_fnv1a_32bit_value(uint32_t value);
// FNV-1a of x, y and z index in that order, combined into one seed.
uint64_t hssi_hash_block_grid_key(const HSSI_BLOCK_GRID_KEY& key);

struct HSSI_BLOCK_GRID_KEY_HASH {
    size_t operator()(const HSSI_BLOCK_GRID_KEY& key) const { return hssi_hash_block_grid_key(key); }
};
struct HSSI_GID_HASH {
    size_t operator()(uint32_t gid) const { return hssi_fnv1a_32bit_value(gid); }
};

using HSSI_GID_TO_BLOCK_GRID_KEY_MAP = std::unordered_map<uint32_t, HSSI_BLOCK_GRID_KEY, HSSI_GID_HASH>;
using HSSI_BLOCK_GRID_KEY_TO_GID_MAP = std::unordered_map<HSSI_BLOCK_GRID_KEY, uint32_t, HSSI_BLOCK_GRID_KEY_HASH>;

class HSSI_DEVICE_DATA_CHECKER {
public:
    // Both borrowed.
    HSSI_DEVICE_DATA_CHECKER(const HINF_DEVICE_DATA* device_data, HSSI_DEVICE_INFO* device_info)
        : m_device_data(device_data), m_device_info(device_info) {}

    // True when every check passed.
    bool run();

    // The element is a block type with an implementation and blocks on the device.
    bool is_element_defined(DEV_ELEMENT_ENUM element) const;
    bool is_iport_defined(DEV_ELEMENT_ENUM element, DB_INPUT_PORT_TYPE port_type) const;
    bool is_oport_defined(DEV_ELEMENT_ENUM element, DB_OUTPUT_PORT_TYPE port_type) const;
    // The widest matching port over all implementations; 0 when none.
    int iport_bus_width(DEV_ELEMENT_ENUM element, DB_INPUT_PORT_TYPE port_type) const;
    int oport_bus_width(DEV_ELEMENT_ENUM element, DB_OUTPUT_PORT_TYPE port_type) const;

    // Adds the coordinates of every placement block of the element (whatever its state) to the sets.
    bool collect_block_coordinates(DEV_ELEMENT_ENUM element, std::set<int>& xs, std::set<int>& ys,
                                   std::set<int>& zs) const;
    // Fills both maps (cleared first) with the enabled, powered blocks of the element. Disabled
    // blocks still count in the coordinate ranks and leave holes in the key-to-gid map.
    bool build_block_grid_index(DEV_ELEMENT_ENUM element, HSSI_GID_TO_BLOCK_GRID_KEY_MAP& gid_to_key,
                                HSSI_BLOCK_GRID_KEY_TO_GID_MAP& key_to_gid) const;

    // Traces every cluster connection that the port-to-port map does not have.
    void test_cluster_connections() const;
    // Traces a script that builds the dictionary "clustering_connections_dict" of all cluster records.
    void dump_cluster_connections_tcl_script() const;
    void dump_cluster_connection_list(const std::string& dict_name,
                                      const HINF_CONST_ARRAY<HINF_CLUSTER_RECORD>& cluster_records) const;

private:
    // The widest port of the direction and type (0 when none); stops at the first when `first_only`.
    int find_port(DEV_ELEMENT_ENUM element, int direction, uint32_t port_type, bool first_only) const;

    const HINF_DEVICE_DATA* m_device_data;
    HSSI_DEVICE_INFO* m_device_info;
};

// A double-quoted word of the scripting language that reads back as `text` wherever a word or a list
// element may stand: every character the language would substitute or count is escaped.
std::string hssi_tcl_quoted_word(const std::string& text);
