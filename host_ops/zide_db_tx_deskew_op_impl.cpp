/*
 * Picks for the channels of a bonded interface the delay settings that best bring their clocks
 * level with the slowest one. work takes the timing netlist, has build_setting_delays work out
 * what the settings add, and passes the groups found by init to deskew_bonded_group. That measures
 * a channel by following its clock path back from the output, adding cell and net delays from
 * path_delay. The path helpers use seconds, with TDB_NO_DELAY for a missing value; channel_delay
 * converts to whole picoseconds, with NO_DELAY as its marker.
 */
#include "host_ops/zide_db_tx_deskew_op_impl.h"

#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "host_ops/zide_db_tx_deskew_corner_table.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cga/cga_interface.h"
#include "platform/cut/cut_hssi_cluster.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_operating_conditions.h"
#include "platform/dev/dev_part_manager.h"
#include "platform/tdb/tdb_netlist.h"
#include "platform/tdb/tdb_utility.h"
#include "platform/tdb/tdc_accessories.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <unordered_set>

namespace {

constexpr int CDB_PM_POWER_MODE_MAX = 3;
constexpr int SETTING_COUNT = 15;

bool no_value(float seconds) { return seconds == TDB_NO_DELAY; }

// The record of the speed grade whose temperature is nearest (the first of equals); null when the
// speed grade has none.
const ZIDE_DB_DESKEW_CORNER* nearest_corner(DEV_SPEED_ENUM speed_grade, int temperature) {
    const ZIDE_DB_DESKEW_CORNER* best = nullptr;
    for (const ZIDE_DB_DESKEW_CORNER& corner : zide_db_deskew_corner_table()) {
        if (corner.speed_grade != speed_grade) continue;
        // With table temperatures 0, 100 and -40, a request for 85 picks 100, which is 15 away. A
        // request for 50 picks 0, because 100 is equally far and comes later.
        if (best == nullptr || std::abs(corner.temperature - temperature) < std::abs(best->temperature - temperature)) {
            best = &corner;
        }
    }
    return best;
}

}  // namespace

void ZIDE_DB_TX_DESKEW_OP_IMPL::work() {
    const TDC_ACCESSORIES* accessories = tdc_get_accessories();
    TDB_NETLIST* timing_netlist = accessories != nullptr ? accessories->get_timing_netlist() : nullptr;
    if (timing_netlist == nullptr) return;
    TDB_UTILITY utility(1000);
    set_timing(timing_netlist, &utility);
    set_atom_mod_utility_from_flow();
    build_setting_delays();
    for (const HSSI_BONDED_INTERFACE& group : m_bonded_interfaces) deskew_bonded_group(group);
    clear_atom_mod_utility();
    // The utility is a local object, so the pointer to it must be dropped before work returns.
    set_timing(nullptr, nullptr);
}

void ZIDE_DB_TX_DESKEW_OP_IMPL::build_setting_delays() {
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    const DEV_BASIC_INFO* basic_info = device != nullptr ? device->get_basic_info() : nullptr;
    const DEV_PART_ENUM part = basic_info != nullptr ? basic_info->get_part_enum() : DEV_PART_INVALID;
    const DEV_SPEED_ENUM speed = DEV_PART_MANAGER().get_speed_of(part);
    const int slow = DEV_OPERATING_CONDITIONS::get_temperature_from_timing_model_enum(
        DEV_OPERATING_CONDITIONS::get_default_slow_timing_corner(part));
    const int fast = DEV_OPERATING_CONDITIONS::get_temperature_from_timing_model_enum(
        DEV_OPERATING_CONDITIONS::get_default_fast_timing_corner(part));

    // The power modes share their ranges, so every mode picks the same four records: the part's speed
    // grade and the reference grade HSSI_SPEED_47, each at the slow and the fast corner.
    const ZIDE_DB_DESKEW_CORNER* records[] = {nearest_corner(speed, slow), nearest_corner(speed, fast),
                                              nearest_corner(HSSI_SPEED_47, slow), nearest_corner(HSSI_SPEED_47, fast)};
    for (const ZIDE_DB_DESKEW_CORNER* record : records) {
        // A part whose speed grade was never characterised is a fault of the device data.
        if (record == nullptr) HSSI_INTERNAL_ERROR("*delay_iter != nullptr");
    }
    for (std::vector<int>& delays : m_setting_delays) {
        delays.assign(SETTING_COUNT, 0);
        for (int k = 0; k < SETTING_COUNT; ++k) {
            int lo = records[0]->ranges[k].first;
            int hi = records[0]->ranges[k].second;
            for (int r = 1; r < 4; ++r) {
                lo = std::min({lo, records[r]->ranges[k].first, records[r]->ranges[k].second});
                hi = std::max({hi, records[r]->ranges[k].first, records[r]->ranges[k].second});
            }
            // lo and hi now span all four records. Halving and converting to picoseconds happen in
            // one division, with 1000 added to round: lo 10200 and hi 13400 give 24600 / 2000 = 12
            // for a midpoint of 11.8.
            delays[k] = (lo + hi + 1000) / 2000;
        }
    }
}

// Finds one path from the output terminal to the input terminal, with or against the signal, and
// returns the midpoint of its extreme delays. A null terminal or no path gives 0, which adds
// nothing to a caller's sum; a path whose delays lack values gives TDB_NO_DELAY, which makes the
// whole sum unknown.
float ZIDE_DB_TX_DESKEW_OP_IMPL::path_delay(const CDB_ATOM_OTERM* from, const CDB_ATOM_ITERM* to,
                                            bool along_fanout) const {
    if (m_timing_netlist == nullptr || from == nullptr || to == nullptr) return 0.0f;
    const TDB_NODE* start = m_timing_netlist->get_tdb_node_from_oterm(from);
    if (start == nullptr) return 0.0f;

    // Depth first, each node entered once; a node of another input terminal ends its branch.
    std::unordered_set<const TDB_NODE*> visited{start};
    std::vector<const TDB_EDGE*> path;
    const auto search = [&](const auto& self, const TDB_NODE* node) -> bool {
        const auto begin = along_fanout ? node->begin_fanout() : node->begin_fanin();
        const auto end = along_fanout ? node->end_fanout() : node->end_fanin();
        for (auto it = begin; it != end; ++it) {
            const TDB_NODE* next = along_fanout ? (*it)->get_dst_node() : (*it)->get_src_node();
            if (next == nullptr || !visited.insert(next).second) continue;
            path.push_back(*it);
            if (next->get_iterm() == to) return true;
            if (next->get_iterm() == nullptr && self(self, next)) return true;
            // Taking the edge back after a dead end leaves in path just the edges that lead to the
            // target.
            path.pop_back();
        }
        return false;
    };
    if (!search(search, start)) return 0.0f;

    const TDB_DELAYS delays =
        m_timing_utility->sum_delays_on_path(path, start->get_netlist()->get_current_internal_corner(), nullptr);
    float early = 0.0f, late = 0.0f;
    bool has_early = false, has_late = false;
    // The first four delays supply the smallest early value, the last four the largest late one.
    // An early minimum of 2 ps and a late maximum of 7 ps give 4.5 ps; if either half has no
    // value, neither has the result.
    for (int i = 0; i < 4; ++i) {
        if (no_value(delays[i])) continue;
        early = has_early ? std::min(early, delays[i]) : delays[i];
        has_early = true;
    }
    for (int i = 4; i < 8; ++i) {
        if (no_value(delays[i])) continue;
        late = has_late ? std::max(late, delays[i]) : delays[i];
        has_late = true;
    }
    return has_early && has_late ? (late + early) / 2.0f : TDB_NO_DELAY;
}

float ZIDE_DB_TX_DESKEW_OP_IMPL::net_delay(const CDB_ATOM_OTERM* source, const CDB_ATOM_ITERM* iterm) const {
    return path_delay(source, iterm, true);
}

// path_delay starts at an output terminal, so a cell is measured backwards, from its output to the
// input.
float ZIDE_DB_TX_DESKEW_OP_IMPL::cell_delay(const CDB_ATOM_ITERM* iterm, const CDB_ATOM_OTERM* oterm) const {
    return path_delay(oterm, iterm, false);
}

// Adds the delay through the cell that drives the PLL's reference input to the net delay into that
// cell's selected input. The parameter that selects the input depends on the PLL type and, for
// HSSI_ATOM_TYPE_FPLL, on the switch-over setting of the driving atom. A missing driver or
// selection gives 0.
float ZIDE_DB_TX_DESKEW_OP_IMPL::find_refclk_and_pll_delay(const CDB_ATOM_OTERM* pll_output) {
    if (pll_output == nullptr) return 0.0f;
    const CDB_ATOM_NODE* pll = pll_output->get_atom();
    const CDB_ATOM_ITERM* refclk = pll->get_input_term_by_type(HSSI_IPORT_PLL_REFCLK, 0);
    CDB_ATOM_OTERM* source = refclk != nullptr ? refclk->get_source() : nullptr;
    CGA_PARAM_ID selected = 0;
    if (pll->get_atom_type() == HSSI_ATOM_TYPE_FPLL) {
        if (source == nullptr) return 0.0f;
        int switch_over = -1;
        cga_current_interface()->get_enum_data(source->get_atom(), HSSI_PARAM_SWITCH_OVER_SOURCE, &switch_over);
        if (switch_over == 0) {
            selected = HSSI_PARAM_FPLL_REFCLK_SELECT_0;
        } else if (switch_over == 1) {
            selected = HSSI_PARAM_FPLL_REFCLK_SELECT_1;
        } else {
            HSSI_INTERNAL_ERROR(
                "Unknown switch over refclk source setting in ZIDE_DB_TX_DESKEW_OP_IMPL::find_refclk_and_pll_delay()");
        }
    } else if (pll->get_atom_type() == HSSI_ATOM_TYPE_LC_PLL) {
        if (source == nullptr) return 0.0f;
        selected = HSSI_PARAM_LC_PLL_REFCLK_SELECT;
    } else {
        HSSI_INTERNAL_ERROR("Unknown PLL type in ZIDE_DB_TX_DESKEW_OP_IMPL::find_refclk_and_pll_delay()");
    }

    const CDB_ATOM_ITERM* iterm = rotated_input_term(source->get_atom(), selected);
    if (iterm == nullptr) return 0.0f;
    const float through_cell = cell_delay(iterm, source);
    if (no_value(through_cell) || iterm->get_source() == nullptr) return through_cell;
    const float into_cell = net_delay(iterm->get_source(), iterm);
    return no_value(into_cell) ? TDB_NO_DELAY : through_cell + into_cell;
}

// A missing step gives null. deskew_bonded_group compares the results as pointers, so channels
// that all lack a source count as sharing one.
CDB_ATOM_OTERM* ZIDE_DB_TX_DESKEW_OP_IMPL::clock_source(const CUT_HSSI_CLUSTER* channel) {
    CDB_ATOM_NODE* atom = channel != nullptr ? channel->find_atom(HSSI_ATOM_TYPE_TX_CGB) : nullptr;
    const CDB_ATOM_ITERM* iterm = atom != nullptr ? rotated_input_term(atom, HSSI_PARAM_DESKEW_CLOCK_SELECT) : nullptr;
    return iterm != nullptr ? iterm->get_source() : nullptr;
}

// Adds up the clock path backwards from the bonding clock output. When the group shares one
// source, the path before it is common to the channels and cancels in their differences, so it is
// left out. Without the atom or its output the delay is 0, which still takes part in the group's
// comparison, unlike NO_DELAY.
int ZIDE_DB_TX_DESKEW_OP_IMPL::channel_delay(CUT_HSSI_CLUSTER* channel, bool same_source) {
    HSSI_ASSERT(channel != nullptr);
    CDB_ATOM_NODE* atom = channel->find_atom(HSSI_ATOM_TYPE_TX_CGB);
    if (atom == nullptr) return 0;
    const CDB_ATOM_OTERM* out = atom->get_output_term_by_type(HSSI_OPORT_CGB_BONDING_CLOCK, 0);
    if (out == nullptr) return 0;

    // A part of the path without a value leaves the whole delay without one.
    double seconds = 0.0;
    bool known = true;
    const auto add = [&](float part) {
        if (no_value(part)) known = false;
        seconds += part;
    };
    const CDB_ATOM_ITERM* iterm = rotated_input_term(atom, HSSI_PARAM_DESKEW_CLOCK_SELECT);
    const CDB_ATOM_OTERM* source = iterm != nullptr ? iterm->get_source() : nullptr;
    if (iterm != nullptr) {
        add(cell_delay(iterm, out));
        if (source != nullptr) add(net_delay(source, iterm));
    }
    if (!same_source && source != nullptr) {
        // Channels clocked from different PLLs also differ by the PLLs' reference-clock paths.
        const CDB_ATOM_ITERM* pll_input = rotated_input_term(source->get_atom(), HSSI_PARAM_PLL_CLOCK_SELECT);
        if (pll_input != nullptr) {
            add(cell_delay(pll_input, source));
            if (const CDB_ATOM_OTERM* pll_source = pll_input->get_source()) {
                add(net_delay(pll_source, pll_input));
                add(find_refclk_and_pll_delay(pll_source));
            }
        }
    }
    if (!known) return NO_DELAY;
    const double picoseconds = std::round(seconds * 1e12);
    // A value at or below NO_DELAY is turned away so that a real delay cannot be mistaken for the
    // marker, and the upper limit keeps the cast within int. 1.234e-10 seconds becomes 123.
    if (!std::isfinite(picoseconds) || picoseconds <= NO_DELAY || picoseconds > INT_MAX) return NO_DELAY;
    return static_cast<int>(picoseconds);
}

void ZIDE_DB_TX_DESKEW_OP_IMPL::deskew_bonded_group(const HSSI_BONDED_INTERFACE& channels) {
    HSSI_ASSERT(!(channels.empty()));
    const CDB_ATOM_OTERM* first_source = clock_source(channels.front());
    bool same_source = true;
    for (const CUT_HSSI_CLUSTER* channel : channels) same_source = same_source && clock_source(channel) == first_source;

    std::vector<int> channel_delays;
    for (CUT_HSSI_CLUSTER* channel : channels) channel_delays.push_back(channel_delay(channel, same_source));
    HSSI_ASSERT(channels.size() == channel_delays.size());

    // A channel without a delay neither sets the slowest nor gets a setting.
    bool has_max = false;
    long long max_delay = 0;
    for (int delay : channel_delays) {
        if (delay == NO_DELAY) continue;
        max_delay = has_max ? std::max<long long>(max_delay, delay) : delay;
        has_max = true;
    }
    for (size_t i = 0; i < channels.size(); ++i) {
        if (channel_delays[i] == NO_DELAY) continue;
        // Delays of 100, 120 and 90 ps have the maximum 120 and so lags of 20, 0 and 30, the delay
        // each channel still needs.
        const long long lag = max_delay - channel_delays[i];
        int power_mode = 0;
        if (const CDB_ATOM_NODE* mode_atom = channels[i]->find_atom(HSSI_ATOM_TYPE_TX_BUFFER)) {
            cga_current_interface()->get_enum_data(mode_atom, HSSI_PARAM_TX_BUFFER_POWER_MODE, &power_mode);
            HSSI_ASSERT(power_mode >= 0 && power_mode < CDB_PM_POWER_MODE_MAX);
        }
        const std::vector<int>& delays = m_setting_delays[power_mode];
        if (delays.empty()) continue;
        // Setting 1 counts as adding nothing, so its distance is the lag itself, and the slowest
        // channel, with lag 0, keeps it. A later setting must be strictly nearer: for a lag of 30,
        // with 20 ps at setting 2 and 40 ps at setting 3, both are 10 away and setting 2 stays.
        int setting = 1;
        long long best = lag;
        for (int j = 2; j <= SETTING_COUNT; ++j) {
            const long long distance = std::llabs(delays[j - 1] - lag);
            if (distance < best) {
                best = distance;
                setting = j;
            }
        }
        // A channel without this atom is passed over, because set_deskew_parameter returns at once
        // on null.
        set_deskew_parameter(channels[i]->find_atom(HSSI_ATOM_TYPE_TX_DESKEW_SETTING), HSSI_PARAM_DESKEW_SETTING,
                             setting);
    }
}
