/*
 * Walks the cluster, port rotation and port pair lists of the device data and looks up each named
 * element and port in the placement info of the device graph. The two is_*_defined port queries
 * and the bus width queries rest on one search, find_port, while run() collects missing elements
 * in a set and carries on after a failure, so one run shows all disagreements. On request run()
 * also traces the cluster connections, as a test against the port-to-port map or as a Tcl script.
 * The block grid functions are separate from the checks: they number the blocks of an element by
 * coordinate rank and fill a pair of hash maps keyed by global id and by grid position. Both the
 * checks and the grid only read the device data and device info, which must outlive the checker.
 */
#include "device_model/hssi_device_data_checker.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_port_names.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_element_enum_set.h"
#include "foundation/hssi_element_name.h"
#include "foundation/hssi_format.h"
#include "platform/cfg/cfg.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dsym.h"
#include "platform/dygr/dygr_blk_physical_implementation.h"
#include "platform/dygr/dygr_blk_port_info.h"
#include "platform/dygr/dygr_blk_type_info.h"
#include "platform/dygr/dygr_place_block.h"
#include "platform/dygr/dygr_place_info.h"
#include "platform/gen/gen_profile.h"

#include <algorithm>
#include <vector>

namespace {

constexpr uint64_t FNV_OFFSET_BASIS = 0xcbf29ce484222325ull;
constexpr uint64_t FNV_PRIME = 0x100000001b3ull;
constexpr const char* DICT_NAME = "clustering_connections_dict";

std::string iport_name(DB_INPUT_PORT_TYPE port_type) { return hssi_debug_iport_type_name(port_type); }
std::string oport_name(DB_OUTPUT_PORT_TYPE port_type) { return hssi_debug_oport_type_name(port_type); }

// A word of letters, digits and underscores as it is; anything else quoted.
std::string tcl_bare_or_quoted_word(const std::string& text) {
    // The ranges are spelled out instead of using isalnum, so the result does not depend on the
    // locale. The empty test is needed because all_of is true for an empty range, and a bare empty
    // word would vanish from the command; quoted, it stays as a pair of quotes.
    const bool bare = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
    return bare ? text : hssi_tcl_quoted_word(text);
}

// The rank of a value among the sorted distinct values.
int32_t rank_of(const std::vector<int>& sorted, int value) {
    // The value must be in the vector, since lower_bound gives the first element not less than it.
    // With {3, 7, 12}, 7 has rank 1 and 12 has rank 2, but an absent 8 would also give 2.
    return static_cast<int32_t>(std::lower_bound(sorted.begin(), sorted.end(), value) - sorted.begin());
}

}  // namespace

// Takes the bytes by shifting, lowest first, so the hash is the same whatever the byte order of
// the host: 0x01020304 is fed as 04, 03, 02, 01. The xor comes before the multiplication, which is
// what makes this FNV-1a and not FNV-1. The multiplication wraps modulo 2^64 by design.
uint64_t hssi_fnv1a_32bit_value(uint32_t value) {
    uint64_t hash = FNV_OFFSET_BASIS;
    for (int byte = 0; byte < 4; ++byte) {
        hash ^= (value >> (8 * byte)) & 0xffu;
        hash *= FNV_PRIME;
    }
    return hash;
}

// Covers the same three fields as operator== of the key, so equal keys hash alike. Each step mixes
// the shifted seed into the next field's hash, which makes the order count: (1, 2, 0) and (2, 1,
// 0) go through different steps. Changing the field order or the constants changes the hash
// values, and with them the iteration order of the maps that use them.
uint64_t hssi_hash_block_grid_key(const HSSI_BLOCK_GRID_KEY& key) {
    uint64_t seed = 0;
    for (const int32_t field : {key.m_x_index, key.m_y_index, key.m_z_index}) {
        // The cast turns a negative index into its two's complement pattern, so -1 is hashed as
        // 0xffffffff.
        const uint64_t hash = hssi_fnv1a_32bit_value(static_cast<uint32_t>(field));
        seed ^= hash + 0x9e3779b9ull + (seed << 6) + (seed >> 2);
    }
    return seed;
}

// Builds the word one character at a time between two quotes: a[0] becomes "a\[0\]" and $x becomes
// "\$x". Braces are escaped although they mean nothing inside quotes, because the word may itself
// stand within a braced list, where an unescaped brace would upset the nesting count.
std::string hssi_tcl_quoted_word(const std::string& text) {
    std::string word = "\"";
    for (const char c : text) {
        switch (c) {
        case '\\':
        case '"':
        case '[':
        case ']':
        case '$':
        case '{':
        case '}':
        case ';':
            word += '\\';
            word += c;
            break;
        // Line breaks and tabs become two-character escapes, which keeps the word on one line of
        // the trace.
        case '\n':
            word += "\\n";
            break;
        case '\r':
            word += "\\r";
            break;
        case '\t':
            word += "\\t";
            break;
        default:
            // Without the cast, a byte of 0x80 or more would be negative where char is signed and
            // would be taken for a control character. With it such bytes, for instance those of
            // UTF-8 text, go through unchanged.
            if (static_cast<unsigned char>(c) < 0x20) {
                word += hssi_format_to_string("\\x%02x", static_cast<unsigned>(static_cast<unsigned char>(c)));
            } else {
                word += c;
            }
        }
    }
    word += '"';
    return word;
}

// --- device graph queries ---------------------------------------------------------------------------

bool HSSI_DEVICE_DATA_CHECKER::is_element_defined(DEV_ELEMENT_ENUM element) const {
    // Three things must hold: the placement info knows the element as a block type, the type has
    // at least one physical implementation, and the device has at least one such block. A null
    // placement info makes every element undefined.
    const DYGR_PLACE_INFO* place_info = m_device_info->get_place_info();
    const DYGR_BLK_TYPE_INFO* block_type = place_info != nullptr ? place_info->get_block_type_info(element) : nullptr;
    return block_type != nullptr && !block_type->get_physical_implementation_list().empty() &&
           place_info->get_block_count(element) > 0;
}

// Looks at the ports of each implementation that match a wysiwyg port and agree in direction and
// type. With `first_only` the answer is about existence: a match counts as at least 1 even if its
// bus width is 0, and the search ends after the first implementation that has one. Without it all
// implementations are compared, so a port 1 bit wide in the first and 4 bits wide in the second
// gives 4.
int HSSI_DEVICE_DATA_CHECKER::find_port(DEV_ELEMENT_ENUM element, int direction, uint32_t port_type,
                                        bool first_only) const {
    const DYGR_PLACE_INFO* place_info = m_device_info->get_place_info();
    const DYGR_BLK_TYPE_INFO* block_type = place_info != nullptr ? place_info->get_block_type_info(element) : nullptr;
    if (block_type == nullptr) return 0;
    int widest = 0;
    for (const DYGR_BLK_PHYSICAL_IMPLEMENTATION* implementation : block_type->get_physical_implementation_list()) {
        for (const DYGR_BLK_PORT_INFO& port : implementation->iter_port_info()) {
            if (!port.matches_wysiwyg_port() || port.get_type() != direction || port.get_port_type_index() != port_type)
                continue;
            widest = std::max(widest, std::max(port.get_bus_width(), first_only ? 1 : 0));
        }
        if (first_only && widest > 0) break;
    }
    return widest;
}

bool HSSI_DEVICE_DATA_CHECKER::is_iport_defined(DEV_ELEMENT_ENUM element, DB_INPUT_PORT_TYPE port_type) const {
    return find_port(element, DYGR_BLK_PORT_INFO::INPUT_PORT, port_type, true) > 0;
}

bool HSSI_DEVICE_DATA_CHECKER::is_oport_defined(DEV_ELEMENT_ENUM element, DB_OUTPUT_PORT_TYPE port_type) const {
    return find_port(element, DYGR_BLK_PORT_INFO::OUTPUT_PORT, port_type, true) > 0;
}

int HSSI_DEVICE_DATA_CHECKER::iport_bus_width(DEV_ELEMENT_ENUM element, DB_INPUT_PORT_TYPE port_type) const {
    return find_port(element, DYGR_BLK_PORT_INFO::INPUT_PORT, port_type, false);
}

int HSSI_DEVICE_DATA_CHECKER::oport_bus_width(DEV_ELEMENT_ENUM element, DB_OUTPUT_PORT_TYPE port_type) const {
    return find_port(element, DYGR_BLK_PORT_INFO::OUTPUT_PORT, port_type, false);
}

// --- block grid ------------------------------------------------------------------------------------

bool HSSI_DEVICE_DATA_CHECKER::collect_block_coordinates(DEV_ELEMENT_ENUM element, std::set<int>& xs, std::set<int>& ys,
                                                         std::set<int>& zs) const {
    // Without placement info the sets are left as they are and the result is still true. The
    // function adds to the sets and does not clear them, so a caller may gather several elements
    // in the same sets.
    const DYGR_PLACE_INFO* place_info = m_device_info->get_place_info();
    if (place_info == nullptr) return true;
    for (const DEV_GLOBAL_ID gid : place_info->get_place_block_gids(element)) {
        if (gid == DEV_ILLEGAL_GLOBAL_ID) continue;
        const DYGR_PLACE_BLOCK* block = place_info->get_place_block(gid);
        if (block == nullptr) continue;
        xs.insert(block->get_x());
        ys.insert(block->get_y());
        zs.insert(block->get_z());
    }
    return true;
}

// Works in two passes over the same blocks. The first gathers the coordinates of all of them, the
// second gives each usable block its ranks. With x coordinates 10, 14 and 30 the x indexes are 0,
// 1 and 2, and if the block at 14 is disabled the one at 30 keeps index 2, so positions do not
// shift with the state of the blocks.
bool HSSI_DEVICE_DATA_CHECKER::build_block_grid_index(DEV_ELEMENT_ENUM element,
                                                      HSSI_GID_TO_BLOCK_GRID_KEY_MAP& gid_to_key,
                                                      HSSI_BLOCK_GRID_KEY_TO_GID_MAP& key_to_gid) const {
    std::set<int> x_set, y_set, z_set;
    collect_block_coordinates(element, x_set, y_set, z_set);
    // Cleared ahead of the null tests below, so a caller sees empty maps and not old entries when
    // the placement or die info is absent.
    gid_to_key.clear();
    key_to_gid.clear();
    const std::vector<int> xs(x_set.begin(), x_set.end()), ys(y_set.begin(), y_set.end()),
        zs(z_set.begin(), z_set.end());
    const DYGR_PLACE_INFO* place_info = m_device_info->get_place_info();
    const DEV_DIE_INFO* die_info = m_device_info->get_die_info();
    if (place_info == nullptr || die_info == nullptr) return true;
    for (const DEV_GLOBAL_ID gid : place_info->get_place_block_gids(element)) {
        if (gid == DEV_ILLEGAL_GLOBAL_ID || !die_info->is_global_id_enabled(gid) || m_device_info->is_gid_disabled(gid))
            continue;
        const DYGR_PLACE_BLOCK* block = place_info->get_place_block(gid);
        if (block == nullptr) continue;
        // The ranks exist because collect_block_coordinates went over the same global ids with no
        // enabled test. Filtering there as here would renumber the grid.
        const HSSI_BLOCK_GRID_KEY key(rank_of(xs, block->get_x()), rank_of(ys, block->get_y()),
                                      rank_of(zs, block->get_z()));
        gid_to_key[gid] = key;
        // If two blocks share x, y and z, the later one takes the key here, while gid_to_key holds
        // both.
        key_to_gid[key] = gid;
    }
    return true;
}

// --- the checks ------------------------------------------------------------------------------------

bool HSSI_DEVICE_DATA_CHECKER::run() {
    GEN_PROFILER profiler("HSSI", "HSSI_DEVICE_DATA_CHECKER::run");
    const bool report = cfg_is_on("hssi_debug_msg");
    // These two switches are read once per process because they are static, while `report` is read
    // again on each run. None of the three changes the verdict.
    static const bool test_connections = cfg_is_on("hssi_device_data_checker_test_cluster_connections");
    static const bool dump_connections = cfg_is_on("hssi_device_data_checker_dump_cluster_connections_tcl_script");
    bool passed = true;
    HSSI_ELEMENT_ENUM_SET missing_elements;

    const HINF_CONST_ARRAY<HINF_CLUSTER_RECORD> cluster_records = m_device_data->get_cluster_infos();
    for (int r = 0; r < cluster_records.size(); ++r) {
        const HINF_CLUSTER_RECORD& record = cluster_records[r];
        for (const HINF_CLUSTER_INFO& connection : record.m_connections) {
            // Ports are looked up only on a defined element. A missing element goes into the set,
            // which is traced once at the end, so its ports do not add a message each.
            if (!is_element_defined(connection.m_dst_element)) {
                missing_elements.insert(connection.m_dst_element);
                passed = false;
            } else if (!is_iport_defined(connection.m_dst_element, connection.m_dst_iport)) {
                passed = false;
                if (report)
                    hssi_debug_trace(
                        "  Input port %s on element %s found in cluster info %s is not defined in the device model",
                        iport_name(connection.m_dst_iport), hssi_element_name(connection.m_dst_element),
                        hinf_get_debug_string(record.m_cluster_type));
            }
            // The source end is checked whatever came of the destination end, so a connection with
            // both ends wrong shows both.
            if (is_element_defined(connection.m_src_element)) {
                if (!is_oport_defined(connection.m_src_element, connection.m_src_oport)) {
                    passed = false;
                    if (report)
                        hssi_debug_trace("  Output port %s on element %s found in cluster info %s is not defined in "
                                         "the device model",
                                         oport_name(connection.m_src_oport),
                                         hssi_element_name(connection.m_src_element),
                                         hinf_get_debug_string(record.m_cluster_type));
                }
            } else {
                missing_elements.insert(connection.m_src_element);
                passed = false;
            }
        }
    }

    const HINF_CONST_ARRAY<HINF_IPORT_ROTATION_INFO> rotations = m_device_data->get_iport_rotation_infos();
    for (int r = 0; r < rotations.size(); ++r) {
        const HINF_IPORT_ROTATION_INFO& rotation = rotations[r];
        if (!is_element_defined(rotation.m_element)) {
            missing_elements.insert(rotation.m_element);
            passed = false;
            // The ports of a missing element cannot be found either, so testing them would only
            // repeat the same cause.
            continue;
        }
        for (const HINF_IPORT_TYPE_INDEX& member : rotation.m_iports) {
            if (is_iport_defined(rotation.m_element, member.m_port_type)) continue;
            passed = false;
            if (report)
                hssi_debug_trace("  Rotated input port %s on element %s is not defined in the device model",
                                 iport_name(member.m_port_type), hssi_element_name(rotation.m_element));
        }
    }

    const HINF_CONST_ARRAY<HINF_PORT_PAIR_INFO> port_pairs = m_device_data->get_port_pair_infos();
    for (int p = 0; p < port_pairs.size(); ++p) {
        const HINF_PORT_PAIR_INFO& pair = port_pairs[p];
        if (!is_element_defined(pair.m_element)) {
            missing_elements.insert(pair.m_element);
            passed = false;
            continue;
        }
        if (!is_iport_defined(pair.m_element, pair.m_iport_type)) {
            passed = false;
            if (report)
                hssi_debug_trace("  Input port %s on element %s is not defined in the device model",
                                 iport_name(pair.m_iport_type), hssi_element_name(pair.m_element));
        }
        // The output port type is taken to its symbol and back, and both the lookup and the trace
        // use the type that results, not the one stored in the pair.
        const DB_OUTPUT_PORT_TYPE oport_type = hssi_oport_symbol_to_type(hssi_oport_type_to_symbol(pair.m_oport_type));
        if (!is_oport_defined(pair.m_element, oport_type)) {
            passed = false;
            if (report)
                hssi_debug_trace("  Output port %s on element %s is not defined in the device model",
                                 oport_name(oport_type), hssi_element_name(pair.m_element));
        }
    }

    // Each missing element once, however often the lists name it.
    for (const DEV_ELEMENT_ENUM element : dsym_get_dev_element_enums()) {
        if (!missing_elements.contains(element)) continue;
        passed = false;
        if (report)
            hssi_debug_trace(
                "  Element %s is not defined in the device model or there are no elements of this type on the device",
                hssi_element_name(element));
    }

    // Both are plain traces that run even when the checks above failed, and they leave `passed`
    // alone.
    if (test_connections) test_cluster_connections();
    if (dump_connections) dump_cluster_connections_tcl_script();
    if (!passed && report)
        hssi_debug_trace("HSSI device data checks failed, either the device model needs to be updated or the HSSI "
                         "pre-fitter device data needs to be updated");
    return passed;
}

// Asks the device info for the destinations of each source port and looks for the connection's
// destination among them. Both ends are taken at index 0, so a bus port connected only at other
// indexes is traced as missing. A null set counts as missing too.
void HSSI_DEVICE_DATA_CHECKER::test_cluster_connections() const {
    const HINF_CONST_ARRAY<HINF_CLUSTER_RECORD> cluster_records = m_device_data->get_cluster_infos();
    for (int r = 0; r < cluster_records.size(); ++r) {
        const HINF_CLUSTER_RECORD& record = cluster_records[r];
        hssi_debug_trace("Cluster type: %s", hinf_get_debug_string(record.m_cluster_type));
        for (const HINF_CLUSTER_INFO& connection : record.m_connections) {
            const HINF_ELEMENT_OPORT_INFO oport(connection.m_src_element, connection.m_src_oport, 0);
            const HINF_ELEMENT_IPORT_INFO iport(connection.m_dst_element, connection.m_dst_iport, 0);
            const std::set<HINF_ELEMENT_IPORT_INFO>* dsts = m_device_info->find_oport_dst_iport_set(oport);
            if (dsts != nullptr && dsts->count(iport) != 0) continue;
            hssi_debug_trace("\tMissing cluster connection from (%s, %s) to (%s, %s)",
                             hssi_element_name(connection.m_src_element), oport_name(connection.m_src_oport),
                             hssi_element_name(connection.m_dst_element), iport_name(connection.m_dst_iport));
        }
    }
}

// The additional records go first on purpose of order: dict set replaces the value of an existing
// key, so a cluster type present in both lists ends up with the connections of the main list.
void HSSI_DEVICE_DATA_CHECKER::dump_cluster_connections_tcl_script() const {
    hssi_debug_trace("set %s [dict create]", DICT_NAME);
    dump_cluster_connection_list(DICT_NAME, m_device_data->get_additional_cluster_infos());
    dump_cluster_connection_list(DICT_NAME, m_device_data->get_cluster_infos());
}

// Names are written as quoted words (see hssi_tcl_quoted_word), so that a name holding brackets, a
// dollar sign, braces or blanks reads back as itself and cannot change what the script does. A bus
// port is written as its bit 0.
void HSSI_DEVICE_DATA_CHECKER::dump_cluster_connection_list(
    const std::string& dict_name, const HINF_CONST_ARRAY<HINF_CLUSTER_RECORD>& cluster_records) const {
    // Writes one end of a connection as a three-word list of element, port and cluster type. A
    // port of width 4 gets [0] added before quoting, so it appears as "name\[0\]"; a width of 1,
    // or of 0 for a port not found, leaves the name alone.
    auto end = [](DEV_ELEMENT_ENUM element, std::string port, int bus_width, HINF_CLUSTER_TYPE_ENUM cluster_type) {
        if (bus_width >= 2) port += "[0]";
        return "{ " + hssi_tcl_quoted_word(hssi_element_name(element)) + " " + hssi_tcl_quoted_word(port) + " " +
               hssi_tcl_quoted_word(hinf_get_debug_string(cluster_type)) + " }";
    };
    for (int r = 0; r < cluster_records.size(); ++r) {
        const HINF_CLUSTER_RECORD& record = cluster_records[r];
        // The value is one braced word spread over several lines, so the backslash at the end of
        // each line and the closing brace traced after the loop belong together. A record with no
        // connections gives an empty value.
        hssi_debug_trace("dict set %s %s { \\", tcl_bare_or_quoted_word(dict_name),
                         hssi_tcl_quoted_word(hinf_get_debug_string(record.m_cluster_type)));
        for (const HINF_CLUSTER_INFO& connection : record.m_connections) {
            const std::string src =
                end(connection.m_src_element, oport_name(connection.m_src_oport),
                    oport_bus_width(connection.m_src_element, connection.m_src_oport), connection.m_src_cluster_type);
            const std::string dst =
                end(connection.m_dst_element, iport_name(connection.m_dst_iport),
                    iport_bus_width(connection.m_dst_element, connection.m_dst_iport), connection.m_dst_cluster_type);
            hssi_debug_trace("\t{ %s %s } \\", src, dst);
        }
        hssi_debug_trace("%s", "}");
    }
}
