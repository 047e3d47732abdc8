// Pad knowledge of HSSI_DEVICE_INFO: the I/O standards transceiver pads allow, by port name
// and by tile and port category, and the quads the user powers down.
#include "device_model/hssi_device_info.h"

#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_format.h"
#include "foundation/hssi_load_time.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cfg/cfg.h"
#include "platform/cut/cut_atom_util.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/dev/dstr.h"
#include "platform/dev/dsym.h"
#include "platform/dygr/dygr_block_hierarchy_info.h"

#include <array>
#include <cctype>
#include <utility>

namespace {

// Tile codes in the order of their generations.
constexpr std::array<std::pair<const char*, int>, 9> TILE_CODE_RANKS = {{
    {"y4430c", 1},
    {"y4440c", 2},
    {"y4410c", 3},
    {"y4416c", 4},
    {"y4416d", 4},
    {"y4420c", 5},
    {"y4420d", 5},
    {"y4460c", 6},
    {"y4470c", 7},
}};

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

bool debug_msg_once() {
    // The switch is read on the first call and kept for the rest of the process, so the per-port
    // look-ups do not query the configuration each time. A later change of the setting does not
    // reach them.
    static const bool on = cfg_is_on("hssi_debug_msg", false);
    return on;
}

std::string upper_case(std::string text) {
    // std::toupper is defined only for unsigned char values and EOF, so a negative char has to be
    // cast before the call.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string lower_case(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string first_standard_name(const std::vector<DEV_IO_STANDARD_ENUM>& standards) {
    // Traces print the front entry alone; the empty test keeps front() from being called on an
    // empty list.
    return standards.empty() ? std::string() : dstr_get_user_string(standards.front());
}

}  // namespace

int hssi_tile_rank(const std::string& tile) {
    for (const auto& [code, rank] : TILE_CODE_RANKS) {
        // A search from position 0 backwards can match only at the start of the name: "y4420d_x"
        // ranks 5, while "x_y4420d" falls through to 0, the rank of a name with no listed code in
        // front.
        if (tile.rfind(code, 0) == 0) return rank;
    }
    return 0;
}

bool hssi_is_later_generation_tile(const std::string& tile) {
    // The code that occurs first in the name decides.
    size_t first_position = std::string::npos;
    int first_rank = 0;
    for (const auto& [code, rank] : TILE_CODE_RANKS) {
        const size_t position = tile.find(code);
        // A missing code gives npos, the largest size_t, so it never passes this test. For
        // "a_y4430c_y4460c" the code at position 2 wins over the one at 9 and the rank stays 1.
        if (position < first_position) {
            first_position = position;
            first_rank = rank;
        }
    }
    // Ranks 1 and 2, and names without a listed code, count as early. "x_y4416d" is later here
    // with rank 4, although hssi_tile_rank, which looks only at the start, gives it 0.
    return first_rank >= 3;
}

// ---------------------------------------------------------------------------------------------
// I/O standards.

void HSSI_DEVICE_INFO::build_pad_io_standard_table() {
    const DEV_PAD_INFO* pad_info = get_pad_info();
    // Without pad information the count is 0 and the loop is skipped, so no entries are added.
    const int pad_count = pad_info != nullptr ? pad_info->get_number_of_pads() : 0;
    for (int pad_id = 0; pad_id < pad_count; ++pad_id) {
        const DEV_PAD* pad = pad_info->get_pad(pad_id);
        if (pad == nullptr) continue;
        bool a = pad->get_bool_data(HSSI_PAD_BOOL_HSSI_INPUT);
        const bool b = pad->get_bool_data(HSSI_PAD_BOOL_HSSI_OUTPUT);
        const bool c = pad->get_bool_data(HSSI_PAD_BOOL_REFCLK);
        const bool d = pad->get_bool_data(HSSI_PAD_BOOL_CDR_REFCLK_BIDIR);
        const bool e = pad->get_bool_data(HSSI_PAD_BOOL_PCIE);
        const bool f = pad->get_bool_data(HSSI_PAD_BOOL_HSSI_GPIO);
        const bool s = pad->is_valid_string_enum(HSSI_PAD_STRING_HSSI_LOCATION);
        // A pad that is neither input nor output is still kept if it is a reference clock with a
        // valid location, and then counts as an input from here on. Otherwise it needs the PCIe or
        // GPIO mark, and pads with neither are dropped.
        if (!a && !b) {
            if (s && c) {
                a = true;
            } else if (!e && !f) {
                continue;
            }
        }

        // 1.8-V standards first (each put in front, so in reverse order of the pad's list).
        std::vector<DEV_IO_STANDARD_ENUM> standards;
        for (const DEV_IO_STANDARD_DESC& desc : pad->get_io_standard_descs()) {
            const DEV_IO_STANDARD_ENUM standard = desc.get_io_standard_enum();
            const std::string name = dstr_get_user_string(standard);
            // The order matters because the front entry is the one traced. A pad list of 2.5 V,
            // 1.8 V X, 1.8 V Y comes out as Y, X, 2.5 V.
            if (contains(name, "1.8") || contains(name, "1_8")) {
                standards.insert(standards.begin(), standard);
            } else {
                standards.push_back(standard);
            }
        }

        std::string tile =
            pad->is_valid_string_enum(HSSI_PAD_STRING_TILE) ? pad->get_string_data(HSSI_PAD_STRING_TILE) : "NO";
        const auto& renames = hssi_tile_rename_map();
        // The rename has to come before the generation test and the table key below, since both
        // use the final tile name.
        if (auto it = renames.find(tile); it != renames.end()) {
            hssi_debug_trace("Renaming mykon %s to mykon %s for mykon pad io std map", tile, it->second);
            tile = it->second;
        }
        std::string function =
            pad->is_valid_string_enum(HSSI_PAD_STRING_FUNCTION) ? pad->get_string_data(HSSI_PAD_STRING_FUNCTION) : "NO";
        const bool later_generation = hssi_is_later_generation_tile(tile);
        // The cut looks for a lower-case "_ch", so it must precede the upper-casing. On an early
        // tile an input function "rx_p_ch3" becomes "DB_IPORT_I_RX_P"; on a later tile it stays
        // per channel as "RX_P_CH3". A name without "_ch" is kept whole.
        if (!later_generation) function = function.substr(0, function.find("_ch"));
        function = upper_case(function);
        if (!later_generation) {
            // Output is tested first, so a pad that is both gets the output prefix. PCIe and GPIO
            // pads that are neither keep the bare name.
            if (b) {
                function = "DB_OPORT_O_" + function;
            } else if (a) {
                function = "DB_IPORT_I_" + function;
            }
        }
        // emplace leaves an existing entry alone, so the first pad with a given function decides
        // the standards by port name. The tile and category table below assigns instead, so there
        // the last pad decides.
        m_port_io_standards.emplace(function, standards);

        const char* category = nullptr;
        // Input is tested before output, so a pad with both marks is "ref_cdr_bidir" only if it
        // also has both clock marks, "ref" with the plain clock mark alone, and "rx" otherwise.
        // "tx" is left for pads that are purely outputs.
        if (a) {
            category = b && c && d ? "ref_cdr_bidir" : c ? "ref" : "rx";
        } else if (b) {
            category = c && d ? "ref_cdr_bidir" : "tx";
        } else if (e) {
            category = "pcie";
        } else {
            category = "hssi_gpio";
        }
        m_tile_category_io_standards[{tile, category}] = standards;
    }

    if (cfg_is_on("hssi_debug_msg")) {
        for (const auto& [port, standards] : m_port_io_standards) {
            hssi_debug_trace("HSSI_PORT of type: %s has IO_STD: %s", port, first_standard_name(standards));
        }
        for (const auto& [key, standards] : m_tile_category_io_standards) {
            hssi_debug_trace("Mykon %s Port Category: %s has IO_STD: %s", key.first, key.second,
                             first_standard_name(standards));
        }
    }
    m_no_io_standards.clear();
}

const std::vector<DEV_IO_STANDARD_ENUM>& HSSI_DEVICE_INFO::get_port_io_standards(const std::string& port_name,
                                                                                 CDB_ATOM_NODE* atom) {
    const bool debug = debug_msg_once();
    const std::string& p = port_name;
    const std::vector<DEV_IO_STANDARD_ENUM>* by_name = nullptr;
    // The full name is tried first, then the name without its first nine characters, the length of
    // "DB_IPORT_" and "DB_OPORT_". That second try finds functions of later tiles, which were
    // stored without a prefix.
    if (auto it = m_port_io_standards.find(p); it != m_port_io_standards.end()) {
        by_name = &it->second;
    } else if (auto it2 = m_port_io_standards.find(p.size() > 9 ? p.substr(9) : std::string());
               it2 != m_port_io_standards.end()) {
        by_name = &it2->second;
    }
    // A match by name settles the query unless the name contains PERST. Such a port goes through
    // the tile table first, and its match by name is only the fallback.
    if (by_name != nullptr && !contains(p, "PERST")) return *by_name;

    const std::string a = atom != nullptr ? atom->get_atom_type_debug_string() : std::string();
    bool use_tile_table = true;
    std::string category;
    // The order of these tests decides overlapping cases. On an atom with both TX_BUF and HSSI_Y
    // in its type, an OPORT with REFCLK in its name gets "tx", because the TX_BUF test comes
    // before the HSSI_Y one.
    if (contains(a, "PLD_ADAPT")) {
        use_tile_table = false;
    } else if (contains(a, "REFCLK_DIV") && contains(p, "IPORT")) {
        category = "ref";
    } else if (contains(p, "GPIO") && contains(a, "Y4460C")) {
        category = "hssi_gpio";
    } else if (contains(p, "IPORT") && (contains(a, "RX_BUF") || contains(a, "CDR_PLL"))) {
        // A reset name leaves the category unset. No table key has an unset category, so the tile
        // look-up finds nothing and the result by name, if there is one, is returned.
        if (!contains(p, "RST")) category = "rx";
    } else if (contains(p, "OPORT") && contains(a, "TX_BUF")) {
        category = "tx";
    } else if (contains(p, "OPORT") && (contains(a, "HSSI_Y") || contains(a, "XCVR"))) {
        category = contains(p, "REFCLK") ? "ref_cdr_bidir" : "tx";
    } else if (contains(p, "PERST_N") || (contains(p, "PERST") && contains(a, "Y4420C"))) {
        // This stands before the general IPORT test for HSSI_Y and XCVR atoms, which would
        // otherwise class a PERST_N input as "rx".
        category = "pcie";
    } else if (contains(p, "IPORT") && (contains(a, "HSSI_Y") || contains(a, "XCVR"))) {
        category = contains(p, "REF") ? "ref" : "rx";
    } else if (contains(p, "IPORT") && contains(a, "IPKORATOP_YXTOP_WRAP")) {
        category = contains(p, "REF_LEFT") ? "ref" : "rx";
    } else if (contains(p, "IPORT") && contains(a, "ZE_HSSI_PLL_WRAP") && contains(p, "REFCLK") &&
               !contains(p, "REFCLK_READY")) {
        category = "ref";
    } else if (contains(p, "IPORT") && contains(a, "ZE_HSSI_PCIE_CTL") && contains(p, "PERST")) {
        category = "pcie";
    } else if (contains(p, "OPORT") && contains(a, "IPKORATOP_YXTOP_WRAP")) {
        category = contains(p, "CDRDIV") ? "ref_cdr_bidir" : "tx";
    } else {
        use_tile_table = false;
        if (debug) hssi_debug_trace("    %s : %s is not a port on hssi atom", p, a);
    }

    std::string tile;
    if (contains(a, "MK3")) {
        tile = "y4440c";
    } else if (size_t position = a.find("HSSI_Y"); position != std::string::npos) {
        // Skipping five characters drops "HSSI_" and keeps the Y, so "HSSI_Y4420C" gives "y4420c",
        // in the lower case of the rank table.
        tile = lower_case(a.substr(position + 5));
    } else if (contains(a, "IPKORATOP_YXTOP_WRAP") || contains(a, "ZE_HSSI_PLL_WRAP") ||
               contains(a, "ZE_HSSI_PCIE_CTL")) {
        tile = "ze_hssi_top";
    } else {
        tile = "y4430c";
    }

    if (use_tile_table) {
        const std::vector<DEV_IO_STANDARD_ENUM>& by_tile = get_tile_category_io_standards(tile, category);
        if (!by_tile.empty()) return by_tile;
    }
    // Only PERST names can get here with a match by name; the others returned above.
    if (by_name != nullptr) return *by_name;
    m_no_io_standards.clear();
    return m_no_io_standards;
}

const std::vector<DEV_IO_STANDARD_ENUM>& HSSI_DEVICE_INFO::get_tile_category_io_standards(const std::string& tile,
                                                                                          const std::string& category) {
    if (debug_msg_once()) hssi_debug_trace("    Query IO_STD for Port Category: %s on Mykon: %s", category, tile);
    // The shared empty list is what a miss returns by reference, so it is emptied before each
    // query. The caller must not modify it or expect it to be a list of its own.
    m_no_io_standards.clear();
    const int rank = hssi_tile_rank(tile);
    // Rank 1 takes the first entry, in key order, of the same category whose tile has rank 0. A
    // tile of rank 0 finds nothing, since no rank is below 0. "ze_hssi_top" also has rank 0 but
    // has entries of its own, so it is sent on to the exact look-up.
    if (rank < 2 && !contains(tile, "ze_hssi_top")) {
        // An early tile borrows the standards of an even earlier one.
        for (const auto& [key, standards] : m_tile_category_io_standards) {
            if (key.second == category && hssi_tile_rank(key.first) < rank) return standards;
        }
        return m_no_io_standards;
    }
    auto it = m_tile_category_io_standards.find({tile, category});
    return it != m_tile_category_io_standards.end() ? it->second : m_no_io_standards;
}

// ---------------------------------------------------------------------------------------------
// Powered-down quads.

bool HSSI_DEVICE_INFO::init_powered_down_quads() {
    CUT_QUAD_DOWN_BOND_INFO_MAP quads;
    if (!CUT_ATOM_UTIL::ze_get_info_for_hssi_powered_down_quads(quads)) return false;
    for (const auto& [key, info] : quads) {
        // A quad counts only if it is marked down, is not marked on as well, and has a valid top
        // block. The others enter neither the gid set nor the name map.
        if (!info.m_is_powered_down || info.m_is_powered_on || info.m_top_blc_gid == DEV_ILLEGAL_GLOBAL_ID) continue;
        // is_gid_disabled reads this set, so this has to run before the port records are built;
        // otherwise blocks of powered-down quads would get records.
        m_disabled_top_blc_gids.insert(info.m_top_blc_gid);
        m_powered_down_quads[info.m_quad_name] = info.m_powered_down_pins;
        if (cfg_is_on("hssi_debug_msg")) {
            hssi_debug_trace("Adding ZE quad: %s (%s), (gid: %u) into disabled top blc set", info.m_quad_name,
                             info.m_quad_key, info.m_top_blc_gid);
        }
    }
    return true;
}

bool HSSI_DEVICE_INFO::is_gid_disabled(uint32_t gid) const {
    if (gid == DEV_ILLEGAL_GLOBAL_ID) return false;
    const DYGR_BLOCK_HIERARCHY_INFO* hierarchy = get_block_hierarchy_info();
    const uint32_t top = hierarchy != nullptr ? hierarchy->get_top_block(gid) : DEV_ILLEGAL_GLOBAL_ID;
    const DEV_ELEMENT_ENUM element = hssi_element_enum_of_gid(get_die_info(), gid);
    // A gid is judged by its top block, so one entry in the set covers each block below it.
    // Elements the device data exempts stay enabled even there; without device data there are no
    // exemptions.
    const bool disabled = top != DEV_ILLEGAL_GLOBAL_ID && m_disabled_top_blc_gids.count(top) != 0 &&
                          !(m_device_data != nullptr && m_device_data->is_quad_down_exempt_element(element));
    if (cfg_is_on("hssi_detail_debug_msg")) {
        // An element without a name (a gid without description) prints empty rather than failing.
        hssi_debug_trace("Is gid (%u) of element type %s disabled? %s", gid,
                         dsym_enum_to_string(element, DSYM_STRING_NAME), disabled ? "Y" : "N");
    }
    return disabled;
}

bool HSSI_DEVICE_INFO::is_powered_down_quad(const std::string& quad_name) const {
    return m_powered_down_quads.count(quad_name) != 0;
}

std::map<std::string, std::vector<std::string>> HSSI_DEVICE_INFO::powered_down_quad_pins() const {
    return m_powered_down_quads;
}
