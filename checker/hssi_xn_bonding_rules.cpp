/*
 * Handles the links from master CGBs to the channels of their groups once the cells have
 * locations. One part writes into the atoms: the offset of each TX buffer to its master CGB, then
 * the position of each HSSI_XCVR block within its four, which the offset pass starts itself before
 * it ends. The other part changes nothing and compares the links with the data-rate limit and the
 * allowed span in banks. Groups, strips and channel indexes come from the model, atom parameters
 * pass through the CGA interface, and findings go to the report. A separate trace prints the clock
 * sources of the CGBs.
 */
#include "checker/hssi_xn_bonding_rules.h"

#include "checker/hssi_channel_set.h"
#include "checker/hssi_checker_process_state.h"
#include "checker/hssi_checker_report.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_family_mode.h"
#include "checker/hssi_name_number.h"
#include "checker/hssi_placed_queries.h"
#include "checker/hssi_supply_voltage_provider.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_navigation.h"
#include "foundation/hssi_format.h"
#include "messages/hssi_messages.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_xcvr_enum_names.h"
#include "platform/cfg/cfg.h"
#include "platform/cga/cga_interface.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_module.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr CGA_PARAM_ID XCVR_LOCATION_INDEX_PARAMS[] = {HSSI_PARAM_XCVR_LOCATION_INDEX_A,
                                                       HSSI_PARAM_XCVR_LOCATION_INDEX_B};
// The column index of a master CGB repeats every 24 channels.
constexpr int32_t MASTER_COLUMN_PERIOD = 24;
// The largest distance that still passes: 2 banks are accepted, 3 are reported.
constexpr int32_t MAX_XN_SPAN_BANKS = 2;
// Device location names carry the block's number at this character, and the channel after "_4T".
constexpr size_t XCVR_NUMBER_AT = 13;
// Counted from the start of the marker: its three characters and two more are skipped before the
// digits.
constexpr size_t CHANNEL_AFTER_4T = 5;

// 5 bits: bit 4 the sign, bits 0 to 3 the low bits of the magnitude.
VTL_BIT_VECTOR offset_vector(int32_t offset) {
    // Widened before the negation, which would overflow for the smallest 32-bit value. An offset
    // of -5 gives 0101 with bit 4 set; 18 keeps only its low four bits and reads as 2.
    const int64_t magnitude = offset < 0 ? -static_cast<int64_t>(offset) : offset;
    VTL_BIT_VECTOR vector = VTL_BIT_VECTOR::from_value(static_cast<uint64_t>(magnitude) & 0xF, 5);
    vector.set(4, offset < 0);
    return vector;
}

std::string text_after(std::string_view name, size_t at) {
    // The test is needed because substr throws when the position lies beyond the end of the name.
    return at < name.size() ? std::string(name.substr(at)) : std::string();
}

// The number the text starts with at the position; 0 when it does not start with digits there.
int32_t number_at(std::string_view name, size_t at) {
    return at < name.size() ? hssi_number_after(name.substr(at), "").value_or(0) : 0;
}

// The xN limit at the supply voltage, Mbps; 0 for a voltage the network has no limit for.
int xn_limit_mbps(int voltage) {
    switch (static_cast<DEV_VOLTAGE_ENUM>(voltage)) {
    case HSSI_VOLTAGE_33:
    case HSSI_VOLTAGE_34:
    case HSSI_VOLTAGE_35:
        return 16000;
    case HSSI_VOLTAGE_29:
    case HSSI_VOLTAGE_30:
        return 15000;
    case HSSI_VOLTAGE_26:
    case HSSI_VOLTAGE_28:
        return 10500;
    default:
        return 0;
    }
}

}  // namespace

// Does nothing unless the configuration switch is on. A CGB whose atom is missing or has no
// readable value is still listed, with an empty source.
void HSSI_XN_BONDING_RULES::print_cgb_clock_sources() {
    if (!cfg_is_on("zb_print_cgb_clock_source", false)) return;
    hssi_debug_trace("==CGB Atoms CDB_PM_CGB_XN_CLOCK_SOURCE_SEL_ENUM values==");
    for (const HSSI_XCVR_GROUP* group : m_model.groups()) {
        if (group->master_cgbs().empty()) continue;
        for (const HSSI_XCVR_CHANNEL* member : group->xcvr_channels()) {
            const FPP_CELL* cgb = hssi_find_descendant_cell_of_type(member->cell(), "TX_CGB", true);
            if (cgb == nullptr) continue;
            const CDB_ATOM_NODE* atom = hssi_atom_of_cell(cgb);
            int value = 0;
            std::string source;
            if (atom != nullptr && cga_current_interface()->get_enum_data(atom, HSSI_PARAM_CGB_XN_CLOCK_SOURCE, &value))
                source = VTL_ENUM_TRANSLATOR<CDB_PM_CGB_XN_CLOCK_SOURCE_SEL_ENUM>::get().enum_to_string(
                    static_cast<CDB_PM_CGB_XN_CLOCK_SOURCE_SEL_ENUM>(value));
            hssi_debug_trace("CDB_PM_CGB_XN_CLOCK_SOURCE_SEL_ENUM : %s on CGB atom: %s", source,
                             atom != nullptr ? atom->get_string_hpath() : std::string());
        }
    }
    hssi_debug_trace("============================");
}

// The offset is the master CGB's column index, modulo 24, minus the channel index: index 29 gives
// 5, so channel 2 gets 3 and channel 8 gets -3. Unbonded groups and groups without a master CGB
// are skipped before the family mode is tested, so a design with no other groups goes straight to
// the location indexes in any mode.
void HSSI_XN_BONDING_RULES::annotate_xn_bonding_offsets() {
    for (const HSSI_XCVR_GROUP* group : m_model.groups()) {
        if (!group->is_bonded() || group->master_cgbs().empty()) continue;
        const FPP_LOCATION* master_location = group->master_cgbs().front()->location();
        // Family mode 1 takes its offsets from elsewhere: nothing is written, the location indexes neither.
        if (HSSI_CHECKER_PROCESS_STATE::hssi_error_message_family_mode() == HSSI_FAMILY_MODE_TWO_STRIPS) return;
        const int32_t master = m_model.get_pll_index_in_column(master_location) % MASTER_COLUMN_PERIOD;
        for (const HSSI_XCVR_CHANNEL* member : group->xcvr_channels()) {
            const FPP_LOCATION* location = member->cell() != nullptr ? member->cell()->location() : nullptr;
            const int32_t channel = m_model.get_channel_index(location);
            const HSSI_CHANNEL_SET* set = m_model.strip(m_model.get_strip_index(location));
            const HSSI_STRIP_TYPE strip_type = set != nullptr ? set->type() : HSSI_STRIP_TYPE::NO_CHANNEL;
            CDB_ATOM_NODE* atom = hssi_atom_of_cell(hssi_find_descendant_cell_of_type(member->cell(), "TX_BUF", true));
            if (atom == nullptr) continue;
            // The strip type selects the parameter that holds the offset; a member outside the
            // strips uses the general one, like the remaining types.
            const uint32_t param = strip_type == HSSI_STRIP_TYPE::MK    ? HSSI_PARAM_MK_TX_OFFSET
                                   : strip_type == HSSI_STRIP_TYPE::MK2 ? HSSI_PARAM_MK2_TX_OFFSET
                                                                        : HSSI_PARAM_TX_OFFSET;
            VTL_BIT_VECTOR current;
            if (!cga_current_interface()->get_bit_vector(atom, param, &current)) continue;
            const int32_t offset = master - channel;
            if (m_model.flags().debug_trace)
                hssi_debug_trace("atom id %d offset to master cgb is %d", atom->get_id(), offset);
            const VTL_BIT_VECTOR wanted = offset_vector(offset);
            // Compared before the atom is tested for being modifiable, so a locked atom that
            // already holds the right offset does not end the pass.
            if (current == wanted) continue;
            if (atom->is_modifiable()) {
                cga_current_interface()->set_bit_vector(atom, param, wanted);
                continue;
            }
            // Deviation: no internal error "old_l_index_vec == l_index_vec", which here would end the run
            // before the indexes the rule still writes; a preserved partition's locked offset stands.
            hssi_debug_trace("Locked TX buffer atom %s keeps its offset to master cgb %s; offset %d not written",
                             atom->get_string_hpath(), current.to_text(), offset);
            // A locked atom with a different offset ends the whole pass: later members and groups
            // get no offset. The indexes are written from here because the return skips the call
            // at the end.
            annotate_xcvr_location_indexes();
            return;
        }
    }
    annotate_xcvr_location_indexes();
}

// Works in two passes: the device's blocks settle the direction, then the placed design cells get
// their positions. The direction has to be known first, as it applies to all of them.
void HSSI_XN_BONDING_RULES::annotate_xcvr_location_indexes() {
    // The device numbers its blocks against the channel order on some sides; one mismatch reverses the
    // positions of every block.
    bool reverse = false;
    std::vector<FPP_LOCATION*> device_blocks;
    m_model.collect_device_locations_of_type("HSSI_XCVR", device_blocks);
    for (const FPP_LOCATION* block : device_blocks) {
        const int32_t number = number_at(block->name(), XCVR_NUMBER_AT);
        // A block without a parent location is compared with channel 0.
        int32_t channel = 0;
        if (const FPP_LOCATION* parent = block->parent()) {
            channel = m_model.get_channel_index(parent);
            if (channel == -1) {
                const HSSI_XCVR_CHANNEL* record = nullptr;
                for (const HSSI_XCVR_CHANNEL* candidate : m_model.device_channels()) {
                    if (candidate->location() != parent) continue;
                    record = candidate;
                    break;
                }
                // Second source, used when the model has no index for the parent. A record whose
                // name has no number after CH gives 0 and ends the search; only a missing record
                // gives -1 and leads on to the block's own name.
                channel = record != nullptr ? hssi_number_after(record->name(), "CH").value_or(0) : -1;
                if (channel == -1) {
                    const size_t marker = block->name().find("_4T");
                    channel = marker != std::string::npos ? number_at(block->name(), marker + CHANNEL_AFTER_4T) : 0;
                }
            }
        }
        if (number == channel) continue;
        // The loop goes on after the first mismatch, so each further one is traced too.
        reverse = true;
        hssi_debug_trace("reverse is true %s", text_after(block->name(), XCVR_NUMBER_AT));
    }

    std::vector<FPP_CELL*> cells;
    m_model.collect_design_cells_of_type("HSSI_XCVR", cells);
    for (const FPP_CELL* cell : cells) {
        const FPP_LOCATION* location = cell->location();
        if (location == nullptr || !hssi_string_contains_or_ends_with(cell->type().cname(), "HSSI_XCVR", true))
            continue;
        const int32_t number = number_at(location->name(), XCVR_NUMBER_AT);
        const int32_t strip_index = m_model.get_strip_index(location);
        const HSSI_CHANNEL_SET* set = m_model.strip(strip_index);
        if (set == nullptr || set->type() != HSSI_STRIP_TYPE::XCVR) continue;
        // Blocks count in fours: number 6 has position 2, or 1 when reversed. A name without
        // digits at that place reads as number 0, so its position is 0 or 3.
        const int32_t within = number % 4;
        const int32_t position = reverse ? 3 - within : within;
        hssi_debug_trace("XCVR_LOC %s Cell %s %d strip %d grp:%d", location->name(), cell->name(), number, strip_index,
                         position);
        CDB_ATOM_NODE* atom = hssi_atom_of_cell(cell);
        // Locked atoms keep their index. Unlike in the offset pass, one of them does not stop the
        // rest.
        if (atom == nullptr || !atom->is_modifiable()) {
            hssi_debug_trace("Not modifiable --XCVR_LOC %s %d", location->name(), position);
            continue;
        }
        // Both parameters receive the same position.
        for (uint32_t param : XCVR_LOCATION_INDEX_PARAMS) cga_current_interface()->set_int_data(atom, param, position);
    }
}

// Follows each master CGB to its TX_CGBs and checks them one by one. The results of the single
// checks are not collected here; a span that is too long reaches the caller through the report's
// failed step.
void HSSI_XN_BONDING_RULES::check_xn_bonding_datarates() {
    // A master CGB that several groups share drives the same channels for each: its links are checked once.
    std::set<const FPP_CELL*> checked;
    for (const HSSI_XCVR_GROUP* group : m_model.groups()) {
        if ((group->flags().hard_ip || group->flags().master_source_found)) continue;
        for (const FPP_CELL* master : group->master_cgbs()) {
            // Groups skipped above do not enter their master CGBs in the set, so one that is
            // shared with another group is still checked there.
            if (!checked.insert(master).second) continue;
            const CDB_ATOM_NODE* atom = hssi_atom_of_cell(master);
            BIG_TIME rate;
            if (atom != nullptr) cga_current_interface()->get_time_value(atom, HSSI_PARAM_MASTER_CGB_DATA_RATE, &rate);
            std::vector<FPP_CELL*> cgbs;
            hssi_collect_fanout_cells_of_type(cgbs, master, "TX_CGB", "");
            // The data rate belongs to the master CGB and is the same on all its links, so only
            // the first link with a channel cluster may post the rate note. Without the flag the
            // same note could come once per channel. The span differs from link to link and is
            // tested on each.
            bool first_link = true;
            for (const FPP_CELL* cgb : cgbs) {
                const FPP_CELL* cluster = cgb->ancestor(m_model.types().HSSI_TX_CHANNEL_CLUSTER);
                if (cluster == nullptr) continue;
                const auto& cell_channels = m_model.cell_channels();
                // The map is keyed by non-const pointers, hence the cast; the cluster itself is
                // not changed. A cluster without a channel record is reported under its own name.
                auto record = cell_channels.find(const_cast<FPP_CELL*>(cluster));
                const std::string name = record != cell_channels.end() && record->second != nullptr
                                             ? record->second->name()
                                             : cluster->name();
                check_xn_datarate_and_span(rate, atom, master->location(), cluster->location(), name, first_link);
                first_link = false;
            }
        }
    }
}

// False means one thing: the span is too long and its check is on. A rate above the limit posts a
// note but still returns true. A channel without a TX buffer location, a global id or a known
// limit returns true before either comparison, so its span is not measured.
bool HSSI_XN_BONDING_RULES::check_xn_datarate_and_span(const BIG_TIME& rate, const CDB_ATOM_NODE* master_atom,
                                                       const FPP_LOCATION* master_location,
                                                       const FPP_LOCATION* channel_location,
                                                       const std::string& channel_name, bool first_link) {
    const bool check_span = HSSI_CHECKER_PROCESS_STATE::xn_span_check_on();
    const FPP_LOCATION* buffer = hssi_find_leaf_location_of_type(channel_location, "TX_BUF");
    if (buffer == nullptr) return true;
    const DEV_GLOBAL_ID gid = PCC_MODULE::get_gid_from_fpp_location(buffer);
    if (gid == DEV_ILLEGAL_GLOBAL_ID) return true;
    // Without a power-supply feature there is no voltage, and a voltage without a limit is not checked.
    const int limit_mbps = xn_limit_mbps(hssi_supply_voltage_at_gid(HSSI_SUPPLY_VCCT, static_cast<int>(gid)));
    if (limit_mbps == 0) return true;
    const BIG_TIME limit(limit_mbps, TIME_UNIT_MBPS);
    const std::string rate_text = rate.to_string(rate.get_unit(), 2);
    const std::string limit_text = limit.to_string(limit.get_unit(), 2);
    hssi_debug_trace("Comparing Master CGB datarate %s to max_allow_xn_datarate %s", rate_text, limit_text);
    // Both are data rates, whole bits per second: their base values compare.
    if (limit.get_base_value() < rate.get_base_value() && first_link)
        m_report.post_note(msg_WHSSI_HSSI_XN_BONDED_DATARATE_LIMIT_EXCEEDED(hssi_atom_short_hpath(master_atom),
                                                                            rate_text, limit_text));

    // A bank is six channels: the master CGB's column index is taken modulo strip 0's channels, as the
    // channel's index counts through its side.
    const HSSI_CHANNEL_SET* strip0 = m_model.strip(0);
    // Half of strip 0's channels, so 48 channels give 24. A strip with fewer than two would make
    // the period 0 and the modulo below undefined, so the fixed period is used instead.
    const int32_t period =
        strip0 != nullptr && strip0->channel_count() >= 2 ? strip0->channel_count() / 2 : MASTER_COLUMN_PERIOD;
    const int32_t master_index = m_model.get_pll_index_in_column(master_location);
    const int32_t channel = m_model.get_channel_index(channel_location);
    // Each index is divided before the subtraction, so this counts bank borders, not channels:
    // indexes 5 and 6 are one bank apart. With a period of 24, master index 31 becomes 7, in bank
    // 1. Channel 20 in bank 3 is 2 banks away and passes, while channel 26 in bank 4 is 3 away and
    // is reported.
    const int32_t banks = std::abs((master_index % period) / HSSI_CHANNELS_PER_BANK - channel / HSSI_CHANNELS_PER_BANK);
    if (banks <= MAX_XN_SPAN_BANKS || !check_span) return true;
    m_report.post_note(msg_WHSSI_HSSI_XN_BONDED_SPAN_LIMIT_EXCEEDED(channel_name, banks));
    m_report.note_failed_step();
    return false;
}
