/*
 * Checks a face's reference-clock set and raises errors through m_report, reading constraints and
 * cells through m_model. The strip check has two steps: the constrained channels settle one strip
 * number, which is then compared with the lock of each reference-clock pad, so the channel step
 * has to come first. A strip of -1 means none is known and silences the pad step. The overflow and
 * GT-side reports don't use that number; they put into words a condition their caller passes in or
 * has already met.
 */
#include "checker/hssi_refclk_set_rules.h"

#include "checker/hssi_checker_report.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_face.h"
#include "checker/hssi_placed_queries.h"
#include "checker/hssi_resource_usage.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "device_model/hssi_navigation.h"
#include "foundation/hssi_format.h"
#include "messages/hssi_messages.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_module.h"

#include <string>
#include <vector>

void HSSI_REFCLK_SET_RULES::check_refclk_divider_strips(const HSSI_FACE& face) {
    const int32_t strip = check_channel_strips(face);
    for (const CDB_ATOM_NODE* atom : face.refclk_pad_atoms()) check_refclk_pad_strip(atom, strip);
}

// With channels on strips 2, 2 and 0, the first sets strip to 2, the second agrees, and the third
// posts one error naming the first and third; 2 is returned.
int32_t HSSI_REFCLK_SET_RULES::check_channel_strips(const HSSI_FACE& face) {
    // The first constrained channel decides the face's strip; every later one elsewhere is named with it.
    int32_t strip = -1;
    const HSSI_XCVR_CHANNEL* first_record = nullptr;
    const FPP_LOCATION* first_location = nullptr;
    const auto& constrained_locations = m_model.run().constrained_locations();
    for (const HSSI_XCVR_GROUP* group : face.groups()) {
        for (const HSSI_XCVR_CHANNEL* record : group->xcvr_channels()) {
            // The const is cast away for the lookup key alone. A channel without an entry, or with
            // a null location, takes no part, so both locations in the message below are non-null.
            auto constrained = constrained_locations.find(const_cast<HSSI_XCVR_CHANNEL*>(record));
            if (constrained == constrained_locations.end() || constrained->second == nullptr) continue;
            const FPP_LOCATION* location = constrained->second;
            const int32_t at = m_model.get_strip_index(location);
            if (first_record == nullptr) {
                first_record = record;
                first_location = location;
            }
            // A negative index doesn't settle the strip, so the next constrained channel gets to
            // set it. Once it is settled, a channel with a negative index counts as off the strip
            // too.
            if (strip < 0) {
                strip = at;
            } else if (at != strip) {
                m_report.post_error(msg_EHSSI_HSSI_CONSTRAINT_CHECK_REFCLK_MSG(
                    first_record->name(), get_io_pin_name(first_location), record->name(), get_io_pin_name(location)));
            }
        }
    }
    return strip;
}

void HSSI_REFCLK_SET_RULES::check_refclk_pad_strip(const CDB_ATOM_NODE* atom, int32_t strip) {
    FPP_CELL* pad = m_model.design_cell_of_atom(atom);
    if (pad == nullptr) return;
    const FPP_LOCATION* locked = m_model.locate_constrained_cell(pad);
    if (locked == nullptr) return;
    const int32_t pad_strip = m_model.get_strip_index(locked);
    // Both strips must be known before a difference means anything.
    if (pad_strip < 0 || strip < 0 || pad_strip == strip) return;
    if (m_model.flags().debug_trace) hssi_debug_trace("Refclk %s locked to %s", pad->name().c_str(), locked->cname());

    const FPP_CELL* refclk_cluster = pad->ancestor(m_model.types().HSSI_REFCLK_CLUSTER);
    if (refclk_cluster == nullptr) return;
    static const FPP_SYMBOL mk2_divider = FPP_SYMBOL::use("HSSI_MK2_REFCLK_DIVIDER");
    static const FPP_SYMBOL mk_divider = FPP_SYMBOL::use("HSSI_MK_REFCLK_DIVIDER");
    std::vector<FPP_CELL*> dividers = refclk_cluster->get_children(mk2_divider);
    // The second divider type is tried only when the cluster has no child of the first, and only
    // the front divider is followed.
    if (dividers.empty()) dividers = refclk_cluster->get_children(mk_divider);
    if (dividers.empty()) return;

    std::vector<FPP_CELL*> selects;
    // Two hops lead from the divider to the PLLs: first to select cells of either type, then from
    // each select to the PLLs behind it. The calls share their result vectors, so the search
    // counts on the collector adding to what is already there.
    hssi_collect_fanout_cells_of_type(selects, dividers.front(), "REFCLK_SELECT", "");
    hssi_collect_fanout_cells_of_type(selects, dividers.front(), "LC_REFCLK_SELECT_MUX", "");
    std::vector<FPP_CELL*> plls;
    for (const FPP_CELL* select : selects) hssi_collect_fanout_cells_of_type(plls, select, "PLL", "");
    for (const FPP_CELL* pll : plls)
        if (const CDB_ATOM_NODE* pll_atom = hssi_atom_of_cell(pll))
            m_report.post_error(msg_EHSSI_HSSI_REFCLK_PLL_MYKON_CHECK(hssi_atom_short_hpath(pll_atom)));
}

void HSSI_REFCLK_SET_RULES::report_refclk_set_overflow(const HSSI_FACE& face, const HSSI_RESOURCE_USAGE& usage,
                                                       int32_t capacity, HSSI_CAPACITY_OVERFLOW overflow) {
    std::string names;
    for (const CDB_ATOM_NODE* atom : face.refclk_pad_atoms()) names += atom->get_string_hpath() + " ";
    if (overflow == HSSI_CAPACITY_OVERFLOW::CHANNELS) {
        m_report.post_error(msg_EHSSI_HSSI_CAPACITY_CHECK_REF_CLK_MSG(
            names,
            hssi_format_to_string("%d tx channels, %d rx channels", static_cast<int>(usage.m_tx_channels),
                                  static_cast<int>(usage.m_rx_channels)),
            capacity));
    } else {
        // With capacity 6, 4 TX channels and 2 CDR PLLs make 6 and nothing is held back; 5 and 2
        // make 7, and the message gives 2 PLLs against 6 / 3 = 2.
        const uint32_t demand = static_cast<uint32_t>(usage.m_tx_channels) + usage.m_cdr_plls;
        if (demand > static_cast<uint32_t>(capacity))
            m_report.hold_back(msg_EHSSI_HSSI_CAPACITY_CHECK_REF_CLK__CDR_PLL_MSG(
                names, static_cast<int>(usage.m_cdr_plls), capacity / 3));
    }
}

std::string HSSI_REFCLK_SET_RULES::get_io_pin_name(const FPP_LOCATION* location) const {
    if (location == nullptr) return "";
    for (const FPP_LOCATION* cluster : location->get_descendants(m_model.types().IO_CLUSTER))
        if (cluster->name().find("DIFF") == std::string::npos) return cluster->name();
    return location->name();
}

void HSSI_REFCLK_SET_RULES::post_illegal_gt_side(const HSSI_FACE& face, const std::string& refclk_path) {
    for (const HSSI_XCVR_GROUP* group : face.groups()) {
        // Only a group's front channel is tested, and the first match ends the search, so a call
        // posts at most one message.
        if (group == nullptr || group->xcvr_channels().empty()) continue;
        const HSSI_XCVR_CHANNEL* first = group->xcvr_channels().front();
        if (first == nullptr || !first->flags().gt_channel) continue;
        m_report.post_error(msg_EHSSI_HSSI_ILLEGAL_GT_SIDE(refclk_path, first->name()));
        return;
    }
    // The face assignment calls this for a face it found GT channels on. Should the face hold none after
    // all, it still fails, and only the trace tells why no message names a channel.
    hssi_debug_trace("Reference clock %s is bound to the side without GT locations, but its face has no GT "
                     "channel to name: no message is posted",
                     refclk_path);
    m_report.note_error();
}
