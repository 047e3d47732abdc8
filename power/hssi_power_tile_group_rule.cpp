// ZC, ZD and ZE: the transmitter and receiver rails of one tile run at one voltage, the highest its
// nets chose; the user's cells of a tile must agree on it, a tile left without one that hosts 3 V
// I/O gets its VCCEHT rail at 1.8 V, and the fitter's own atoms of the tile follow the user's.
#include "power/hssi_power_voltage_rules.h"

#include "power/hssi_fpp_power_supply.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_navigation.h"
#include "foundation/hssi_format.h"
#include "messages/hssi_messages.h"
#include "modules/hssi_module_base.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cfg/cfg.h"
#include "platform/cut/cut_atom_dumper.h"
#include "platform/cut/cut_msgr.h"
#include "platform/dev/dev_pad.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/dev/dev_voltage_info.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_location.h"
#include "platform/gen/gen_db_dir.h"
#include "power/hssi_power_process_state.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace {

// In millivolts; nets store voltage enumerators, so it is converted before it is written.
constexpr int IO_3V_VCCEHT_MV = 1800;
constexpr const char* NO_PAD_TILE_TEXT = "hssi";
// The debug dumps after the rule; fixed names in the compilation's database directory.
constexpr const char* DEBUG_ATOM_FILE = "after_hssi_power.pcc.atom";
constexpr const char* DEBUG_PLACEMENT_FILE = "after_power_hssi.place.txt";
constexpr const char* DEBUG_DESIGN_FILE = "after_power_hssi.design.txt";

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The tile a VCCT or VCCR net is grouped under: its first fed name that names a tile (else its last
// one), up to the first "/".
std::string tile_key_of(const HSSI_POWER_NET& net) {
    // For "core_1/a" and "tile_2/b" the second name is taken and the key is "tile_2"; a name
    // without "/" is kept whole. back() needs at least one name, which the caller ensures by
    // leaving out nets that feed nothing.
    auto named = std::find_if(net.m_fanout_tiles.begin(), net.m_fanout_tiles.end(),
                              [](const std::string& name) { return contains(name, "tile"); });
    const std::string& key = named != net.m_fanout_tiles.end() ? *named : net.m_fanout_tiles.back();
    return key.substr(0, key.find('/'));
}

// A net's voltage is an enumerator held as an int, so it goes through here before voltages are
// compared by size.
int mv_of(int voltage) { return DEV_VOLTAGE_INFO::voltage_enum_to_mv(static_cast<DEV_VOLTAGE_ENUM>(voltage)); }

void hssi_debug_power_pin(const std::string& pin, int mv) { hssi_debug_trace("HSSI Power Pin %s %d", pin.c_str(), mv); }
void hssi_debug_dumping_atom_netlist(const char* file) {
    hssi_debug_trace("Dumping CDB_ATOM netlist for FPP to %s", file);
}

using NET_ENTRY = HSSI_POWER_TILE_GROUP_RULE::NET_ENTRY;
using TILE_GROUP_ATOMS = HSSI_POWER_TILE_GROUP_RULE::TILE_GROUP_ATOMS;

}  // namespace

// Keeps references only, so the power object and its model must outlive the rule.
HSSI_POWER_TILE_GROUP_RULE::HSSI_POWER_TILE_GROUP_RULE(HSSI_FPP_POWER_SUPPLY& power)
    : m_power(power), m_model(power.model()) {}

// Follows a chain: the first cell at the location, its positive pad cell, that cell's own
// location, and the device pad whose gid is the location's payload. A missing link ends the search
// with the fallback text.
std::string HSSI_POWER_TILE_GROUP_RULE::pad_string26_of_location(FPP_LOCATION* location) {
    if (location == nullptr || location->get_cells().empty() || m_power.module() == nullptr) return NO_PAD_TILE_TEXT;
    const FPP_CELL* pad_cell = m_power.module()->positive_pad_cell(location->get_cells().front());
    const FPP_LOCATION* pad_location = pad_cell != nullptr ? pad_cell->location() : nullptr;
    const DEV_PAD_INFO* pad_info = m_power.device_info() != nullptr ? m_power.device_info()->get_pad_info() : nullptr;
    if (pad_location == nullptr || pad_info == nullptr || pad_location->payload() == FPP_NO_PAYLOAD)
        return NO_PAD_TILE_TEXT;
    const DEV_PAD* pad = pad_info->get_pad_by_global_id(static_cast<DEV_GLOBAL_ID>(pad_location->payload()));
    if (pad == nullptr || !pad->is_valid_string_enum(HSSI_PAD_STRING_NAME)) return NO_PAD_TILE_TEXT;
    return pad->get_string_data(HSSI_PAD_STRING_HSSI_LOCATION);
}

bool HSSI_POWER_TILE_GROUP_RULE::tile_has_3v_io_cluster(const std::string& tile_key) {
    // With no valid VCCT voltage the answer is no at once, and no cell is searched.
    if (m_power.valid_voltages_mv(HSSI_SUPPLY_VCCT).empty()) return false;
    const FPP_SYMBOL io_3v = FPP_SYMBOL::use("MYKON_3VIO");
    for (FPP_CELL* cell : m_power.fpp_design()->cells(FPP_SYMBOL::use("IO_CLUSTER"))) {
        // An unplaced cluster has no location that could be compared with a tile.
        if (!cell->has_requirement(io_3v, FPP_VAL()) || cell->location() == nullptr) continue;
        if (tile_key.find(pad_string26_of_location(cell->location())) != std::string::npos) return true;
    }
    return false;
}

// What one tile group gathers from its nets: the highest voltage, the voltages its users run at, the
// banks, and its user and fitter-inserted atoms.
struct HSSI_POWER_TILE_GROUP_RULE::GROUP {
    // Stays 0 when no net of the group has a positive voltage, which sends unify_tile_group to the
    // 3 V I/O rule.
    int highest_mv = 0;
    // Holds voltages of nets with a deciding user only, so an unused net can raise highest_mv
    // without counting as a disagreement.
    std::set<int> used_mv;
    // Taken from every net of the group, used or not, for the text of the error.
    std::set<std::string> banks;
    TILE_GROUP_ATOMS atoms;
};

// Works in two passes, grouping the nets by tile and then settling each group, because the highest
// voltage of a group is known only once its last net has been seen.
bool HSSI_POWER_TILE_GROUP_RULE::unify_tile_group_voltages() {
    const bool debug_msg = cfg_is_on("hssi_debug_msg");
    bool result = true;
    // The groups point at entries of the model's net map, so nets must not be removed while they
    // are in use; the rule changes only the voltages of nets that exist.
    std::map<std::string, std::vector<const NET_ENTRY*>> tile_groups;
    for (const NET_ENTRY& entry : m_model.power_net_map()) {
        const HSSI_POWER_NET& net = entry.second;
        // The second half of the test also protects tile_key_of, which reads the last fed name.
        if ((net.m_power_supply != HSSI_SUPPLY_VCCT && net.m_power_supply != HSSI_SUPPLY_VCCR) ||
            net.m_fanout_tiles.empty())
            continue;
        tile_groups[tile_key_of(net)].push_back(&entry);
    }
    for (const auto& [tile_key, nets] : tile_groups) {
        // A failing group does not stop the loop: the remaining tiles are still unified and report
        // their own errors.
        if (!unify_tile_group(tile_key, nets)) result = false;
    }
    if (debug_msg) trace_pin_voltages();
    return result;
}

// Reads every net before writing to one, because the writes make the voltages equal and would hide
// a disagreement. Say VCCT is at 900 mV and VCCR at 1030 mV, both with deciding users: both nets
// are set to 1030 mV, used_mv holds two values, and the error is posted as well.
bool HSSI_POWER_TILE_GROUP_RULE::unify_tile_group(const std::string& tile_key,
                                                  const std::vector<const NET_ENTRY*>& nets) {
    GROUP group;
    for (const NET_ENTRY* entry : nets) take_group_net(*entry, group);

    if (group.highest_mv > 0) {
        for (const NET_ENTRY* entry : nets)
            m_model.set_net_voltage({}, entry->first, DEV_VOLTAGE_INFO::voltage_mv_to_enum(group.highest_mv));
    } else if (tile_has_3v_io_cluster(tile_key)) {
        // VCCEHT nets are not part of any group, so the whole net map is searched for them.
        for (const auto& [name, net] : m_model.power_net_map()) {
            if (net.m_power_supply == HSSI_SUPPLY_VCCEHT && !net.m_fanout_tiles.empty() &&
                net.m_fanout_tiles.front() == tile_key)
                m_model.set_net_voltage({}, name, DEV_VOLTAGE_INFO::voltage_mv_to_enum(IO_3V_VCCEHT_MV));
        }
    }
    bool result = true;
    // Counts different voltages, not nets: two used nets at 900 mV leave one value and no error.
    // Both sets are ordered, which keeps the message text stable.
    if (group.used_mv.size() > 1) {
        std::string bank_text;
        for (const std::string& bank : group.banks) bank_text += bank + " ";
        std::string voltage_text;
        for (int mv : group.used_mv) voltage_text += hssi_format_to_string("%d mv ", mv);
        CUT_MSGR msgr(0);
        msgr.add_msg(msg_EHSSI_HSSI_STRIP_WIDE_POWER_NOT_SAME(bank_text, voltage_text));
        msgr.post_msgs();
        result = false;
    }
    const TILE_GROUP_ATOMS& atoms = group.atoms;
    // Runs after a disagreement too. Atoms are gathered only from nets with a positive voltage, so
    // a tile whose nets are all off passes empty lists and null user atoms.
    copy_tile_group_power_parameters(atoms.inserted_tx, atoms.inserted_rx, atoms.inserted_cdr, atoms.user_tx,
                                     atoms.user_rx, atoms.user_cdr);
    return result;
}

void HSSI_POWER_TILE_GROUP_RULE::take_group_net(const NET_ENTRY& entry, GROUP& group) {
    const HSSI_POWER_NET* net = &entry.second;
    const std::string location = net->m_location != nullptr ? net->m_location->name() : std::string();
    group.banks.insert(HSSI_FPP_POWER_SUPPLY::bank_of_location_name(location));
    // An unset net is recorded as off before its voltage is converted, so it adds nothing to the
    // highest voltage.
    if (net->m_voltage == 0) m_model.set_net_voltage({}, entry.first, DEV_VOLTAGE_0V);
    const int mv = mv_of(net->m_voltage);
    if (mv > 0) {
        int count = 0;
        for (const std::string& tile : net->m_fanout_tiles) {
            auto gid = m_model.tile_gids().find(tile);
            const int tile_gid = gid != m_model.tile_gids().end() ? gid->second : 0;
            for (CDB_ATOM_NODE* atom : m_model.tile_users(tile_gid, net->m_power_supply)) {
                const FPP_CELL* cell =
                    m_power.fpp_design()->get_cell_by_payload(static_cast<FPP_PAYLOAD>(atom->get_id()));
                // The atom is sorted by its cell's type, which cannot be done without a cell.
                if (cell == nullptr) continue;
                if (take_group_atom(cell, atom, group.atoms)) ++count;
            }
        }
        // One deciding atom is enough. A net that feeds only inserted atoms or reference-clock
        // dividers does not make its voltage count as used.
        if (count > 0) group.used_mv.insert(mv);
    }
    // Applies without regard to users: an unused VCCR net at 1030 mV lifts a used VCCT net from
    // 900 mV, and no error follows.
    group.highest_mv = std::max(group.highest_mv, mv);
}

// Collects all inserted atoms but keeps only the first user atom of each type, as the source to
// copy from. An atom that draws both VCCT and VCCR comes through once for each net, so an inserted
// one can be listed twice.
bool HSSI_POWER_TILE_GROUP_RULE::take_group_atom(const FPP_CELL* cell, CDB_ATOM_NODE* atom, TILE_GROUP_ATOMS& atoms) {
    if (contains(atom->get_string_hpath(), "FITTER_INSERTED")) {
        if (hssi_cell_type_contains(cell, "TX_BUF"))
            atoms.inserted_tx.push_back(atom);
        else if (hssi_cell_type_contains(cell, "RX_BUF"))
            atoms.inserted_rx.push_back(atom);
        else if (hssi_cell_type_contains(cell, "CDR_PLL"))
            atoms.inserted_cdr.push_back(atom);
        // Inserted atoms take over the user's settings, so they must not make a voltage count as
        // chosen.
        return false;
    }
    // Later user atoms of a type do not replace the first one, yet they still decide the voltage
    // through the return value below.
    if (hssi_cell_type_contains(cell, "TX_BUF") && atoms.user_tx == nullptr)
        atoms.user_tx = atom;
    else if (hssi_cell_type_contains(cell, "RX_BUF") && atoms.user_rx == nullptr)
        atoms.user_rx = atom;
    else if (hssi_cell_type_contains(cell, "CDR_PLL") && atoms.user_cdr == nullptr)
        atoms.user_cdr = atom;
    // Reference-clock dividers draw the rail but do not decide its voltage.
    return !hssi_cell_type_contains(cell, "REFCLK_DIVIDER");
}

// The voltages are traced on every call, the files written only on the first, so the early return
// has to stand between the two.
void HSSI_POWER_TILE_GROUP_RULE::trace_pin_voltages() {
    for (const auto& [name, net] : m_model.power_net_map()) {
        if (net.m_voltage == 0) continue;
        for (const std::string& pin : net.m_src_pins) hssi_debug_power_pin(pin, mv_of(net.m_voltage));
    }
    // The dumps are written once per process, by the first call with "hssi_debug_msg" on.
    if (!HSSI_POWER_PROCESS_STATE::take_tile_group_dumps()) return;
    hssi_debug_dumping_atom_netlist(DEBUG_ATOM_FILE);
    const std::filesystem::path directory(gen_get_db_dir_path());
    std::error_code ignored;
    // The overload with an error code does not throw when the file system refuses; the dumps are
    // attempted regardless, so a failure here does not end the rule.
    std::filesystem::create_directories(directory, ignored);
    CUT_ATOM_DUMPER dumper(m_power.chip_db_entry());
    dumper.dump_current_atom_netlist((directory / DEBUG_ATOM_FILE).string(), true, true);
    m_power.fpp_design()->write_placement((directory / DEBUG_PLACEMENT_FILE).string());
    m_power.fpp_design()->write((directory / DEBUG_DESIGN_FILE).string());
}
