// Hard-IP placement: a PCIe hard IP sits at fixed channel locations, so its channels, its CvP use and
// its ATX PLL must be constrained where the hard IP can be, and no other channel may take its place.
#include "checker/hssi_hip_rules.h"
#include "checker/hssi_channel_set.h"
#include "checker/hssi_check_run_state.h"
#include "checker/hssi_checker_process_state.h"
#include "checker/hssi_checker_report.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_singleton.h"
#include "checker/hssi_fpp_symbol_of_element.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_navigation.h"
#include "messages/hssi_messages.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_propagate.h"
#include "platform/fpp/pcc_translator.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

// The symbol is looked up on the first call and kept for later ones. The same name is asked of the
// hard-IP cell as a requirement and of its device block as a resource.
const FPP_SYMBOL& cvp_hip() {
    static const FPP_SYMBOL symbol = FPP_SYMBOL::use("CVP_HIP");
    return symbol;
}

FPP_SYMBOL oport_symbol(DB_OUTPUT_PORT_TYPE port) { return PCC_TRANSLATOR::get().oport_to_symbol(port, 0); }
FPP_SYMBOL iport_symbol(DB_INPUT_PORT_TYPE port) { return PCC_TRANSLATOR::get().iport_to_symbol(port, 0); }

}  // namespace

// Works in two stages: the location is first searched for among the hard-IP sites of the strips,
// and only a match goes on to the CvP stage. The location must not be null, since its coordinates
// are read for each site that does not match.
void HSSI_HIP_RULES::check_hip_locations(HSSI_XCVR_CHANNEL* record, FPP_LOCATION* location) {
    // The device channel record of a hard-IP site names the pin the user would lock to.
    auto site_record = [](const HSSI_CHANNEL_SET* strip, int32_t index) { return strip->get_channel(2 * index); };
    // Used only when no site matches. The walk has then passed through every strip, so the text
    // lists all sites that have a channel record, each name led by a space.
    std::string sites_before;
    bool found = false;
    FPP_LOCATION* nearest = nullptr;
    // Also the search limit: a site 1000 or more rows away is never taken as nearest.
    int32_t nearest_distance = 1000;
    for (const HSSI_CHANNEL_SET* strip : m_model.strips()) {
        if (strip == nullptr || found) continue;
        for (FPP_LOCATION* site : strip->hip_sites()) {
            if (site == location) {
                found = true;
                break;
            }
            // Strip records are read at twice the channel index, so a site with channel index 3 is
            // named by record 6.
            if (const HSSI_XCVR_CHANNEL* channel = site_record(strip, m_model.get_channel_index(site)))
                sites_before += " " + channel->location_text();
            const int32_t distance = std::abs(site->y() - location->y());
            // Only a site in the same column can be nearest, and the strict comparison keeps the
            // first of two equally distant ones. For a location at y 40 with sites at y 10 and y
            // 60, the distances are 30 and 20, so the site at y 60 is kept.
            if (site->x() == location->x() && distance < nearest_distance) {
                nearest = site;
                nearest_distance = distance;
            }
        }
    }
    if (!found) {
        // With no site in the column there is nothing to compare against, so the notes are left
        // out and just the error below is posted.
        if (nearest != nullptr) {
            // The placer's constraint propagation fills the site's I/O clusters with the cells bound to
            // them, whose connections to the top of the device the wrong location breaks.
            fpp_propagate_constraints(m_model.holder() != nullptr ? m_model.holder()->design() : nullptr,
                                      m_model.holder() != nullptr ? m_model.holder()->device() : nullptr, false);
            for (const FPP_LOCATION* cluster : nearest->get_descendants(m_model.types().IO_CLUSTER))
                if (!cluster->get_cells().empty())
                    m_report.post_note(
                        msg_WHSSI_HIP_LOC_NOT_CONNECT_TO_TOP_MSG(cluster->get_cells().front()->user_name(true)));
        }
        m_report.post_error(msg_EHSSI_HSSI_HIP_ILEGAL_LOCATION(record->name(), sites_before));
        return;
    }

    // Stays null when the search finds no hard IP for the channel, which ends the CvP stage
    // quietly, as the search's own answer is not tested here.
    FPP_CELL* hip = nullptr;
    m_model.find_hip_cell(record->cell(), hip);
    auto hard_ip_of_site = [this](const FPP_LOCATION* site) -> const FPP_LOCATION* {
        const FPP_LOCATION* cluster = site->ancestor(m_model.types().HSSI_PCIE_HIP_CLUSTER);
        if (cluster == nullptr) return nullptr;
        const std::vector<FPP_LOCATION*> blocks = cluster->get_descendants(m_model.types().HARD_IP);
        return blocks.empty() ? nullptr : blocks.front();
    };
    const FPP_LOCATION* block = hard_ip_of_site(location);
    // Nothing is posted when the hard IP does not require CvP, when the site leads to no hard-IP
    // block, or when the block there already offers CvP.
    if (hip == nullptr || !hip->has_requirement(cvp_hip(), FPP_VAL()) || block == nullptr ||
        block->has_resource(cvp_hip()))
        return;
    // A second walk is needed because the first one stopped at the matching site and did not look
    // at CvP. This one goes through all strips to name both the chosen site and the sites that
    // would do.
    std::string pin;
    std::string cvp_sites;
    for (const HSSI_CHANNEL_SET* strip : m_model.strips()) {
        if (strip == nullptr) continue;
        for (FPP_LOCATION* site : strip->hip_sites()) {
            const HSSI_XCVR_CHANNEL* channel = site_record(strip, m_model.get_channel_index(site));
            const std::string name = channel != nullptr ? channel->location_text() : std::string();
            if (site == location) pin = name;
            const FPP_LOCATION* site_block = hard_ip_of_site(site);
            if (site_block != nullptr && site_block->has_resource(cvp_hip())) cvp_sites += " " + name;
        }
    }
    if (cvp_sites.empty())
        m_report.post_error(msg_EHSSI_HSSI_HIP_NOT_CVP_LOCATION_NOT_FOUND(record->name(), pin));
    else
        m_report.post_error(msg_EHSSI_HSSI_HIP_NOT_CVP_LOCATION(record->name(), pin, cvp_sites));
}

// Looks at the first channel's PLL cells alone and takes the first whose type contains LC_PLL. It
// needs that PLL to be placed, while the hard IP may still be unplaced, in which case its location
// is derived from the channel's constraint.
void HSSI_HIP_RULES::check_lc_pll_to_hip_connection(HSSI_XCVR_GROUP* group) {
    if (group->xcvr_channels().empty()) return;
    const HSSI_XCVR_CHANNEL* first = group->xcvr_channels().front();
    auto lc_pll = std::find_if(first->pll_cells().begin(), first->pll_cells().end(),
                               [](const FPP_CELL* cell) { return hssi_cell_type_contains(cell, "LC_PLL"); });
    if (lc_pll == first->pll_cells().end()) return;
    FPP_CELL* pll = *lc_pll;
    FPP_LOCATION* pll_location = pll->location();
    FPP_CELL* hip = nullptr;
    // The hard IP may hang on the other half of the channel, so the paired cell is tried when the
    // channel's own cell leads to none.
    if (!m_model.find_hip_cell(first->cell(), hip)) m_model.find_hip_cell(first->paired_cell(), hip);
    if (pll_location == nullptr || hip == nullptr) return;

    FPP_LOCATION* hip_location = hip->location();
    // An unplaced hard IP is stood in for by the first location of its type that the routing
    // reaches from the constrained channel. If the channel is not located or nothing is reached,
    // the check ends without a message.
    if (hip_location == nullptr) {
        FPP_LOCATION* channel_location = m_model.locate_constrained_cell(first->cell());
        FPP_SYMBOL element_3383;
        const FPP_SYMBOL entry_type = hssi_fpp_symbol_of_element(element_3383, DEV_ELEMENT_3383);
        const std::vector<FPP_LOCATION*> entries = channel_location != nullptr && !entry_type.is_null()
                                                       ? channel_location->get_descendants(entry_type)
                                                       : std::vector<FPP_LOCATION*>();
        if (!entries.empty()) {
            std::vector<FPP_LOCATION*> found;
            hssi_find_fanout_locations_of_type(entries.front(), hip->type().cname(), found,
                                               iport_symbol(HSSI_IPORT_724), oport_symbol(HSSI_OPORT_17061));
            if (!found.empty()) hip_location = found.front();
        }
    }
    if (hip_location == nullptr) return;

    std::vector<FPP_LOCATION*> reached;
    hssi_find_fanout_locations_of_type(pll_location, hip_location->type().cname(), reached, FPP_SYMBOL::NULL_VALUE,
                                       oport_symbol(HSSI_OPORT_4361));
    if (!reached.empty()) return;
    // The search is repeated backwards from the hard IP to find a PLL location that does reach it,
    // which the error names as the alternative. Without one there is no location to suggest and
    // nothing is posted.
    std::vector<FPP_LOCATION*> reaching;
    hssi_find_fanin_locations_of_type(hip_location, FPP_SYMBOL::NULL_VALUE, pll_location->type().cname(),
                                      oport_symbol(HSSI_OPORT_4361), reaching);
    if (!reaching.empty())
        m_report.post_error(
            msg_EHSSI_HSSI_LC_PLL_TO_HIP_NO_CONN(pll->name(), pll_location->name(), reaching.front()->name()));
}

// Two passes over the groups: the first reserves the channel locations that the hard-IP groups
// take, the second reports channels of other groups constrained to one of them. The first must be
// complete before the second starts, since a hard-IP group can come after an ordinary one.
void HSSI_HIP_RULES::check_tx_on_hip_locations() {
    if (!hssi_is_zc_or_ze_base_family() || m_model.strips().empty()) return;
    std::set<FPP_LOCATION*> reserved;
    std::vector<FPP_LOCATION*> tx_clusters;
    bool tx_clusters_collected = false;
    for (HSSI_XCVR_GROUP* group : m_model.groups()) {
        const size_t n = group->xcvr_channels().size();
        if (!group->flags().hard_ip || n == 0) continue;
        // Negative means the group's strip is not known yet. The first channel or reference clock
        // that gives a strip settles it.
        int32_t strip_index = -1;
        for (const HSSI_XCVR_CHANNEL* record : group->xcvr_channels()) {
            // Called before the strip test, so the remaining channels are still located, and
            // contradicting constraints on them still reported, once the strip is known.
            FPP_LOCATION* location = m_model.locate_constrained_cell(record->cell());
            if (strip_index >= 0) continue;
            if (location != nullptr) {
                strip_index = m_model.get_strip_index(location);
                continue;
            }
            for (CDB_ATOM_NODE* atom : group->refclk_pad_atoms()) {
                if (strip_index >= 0) break;
                FPP_LOCATION* atom_location = m_model.locate_constrained_cell(m_model.design_cell_of_atom(atom));
                if (atom_location == nullptr) continue;
                strip_index = m_model.get_strip_index(atom_location);
                // A strip already bound to the atom in this run takes precedence over the one its
                // location gives.
                auto bound = m_model.run().atom_strips().find(atom);
                if (strip_index != -1 && bound != m_model.run().atom_strips().end()) strip_index = bound->second;
            }
        }
        const HSSI_CHANNEL_SET* hip_strip = m_model.strip(strip_index);
        if (strip_index < 0 || hip_strip == nullptr || hip_strip->hip_sites().empty()) continue;
        if (!tx_clusters_collected) {
            m_model.collect_device_locations_of_type("HSSI_TX_CHANNEL_CLUSTER", tx_clusters);
            // Sorting has to precede the search below, because a group reserves consecutive
            // entries of this list. It is collected once, for the first group that needs it.
            hssi_sort_locations_by_xy(tx_clusters);
            tx_clusters_collected = true;
        }
        auto first_site = std::find(tx_clusters.begin(), tx_clusters.end(), hip_strip->hip_sites().front());
        // Reserves one cluster per channel of the group, from the strip's first hard-IP site on,
        // and stops at the end of the list. A site at position 12 with four channels reserves
        // positions 12 to 15.
        for (size_t i = 0; first_site != tx_clusters.end() && i < n; ++i, ++first_site) reserved.insert(*first_site);
    }
    if (reserved.empty()) return;
    for (HSSI_XCVR_GROUP* group : m_model.groups()) {
        if (group->flags().hard_ip) continue;
        for (const HSSI_XCVR_CHANNEL* record : group->xcvr_channels()) {
            FPP_LOCATION* location = m_model.locate_constrained_cell(record->cell());
            if (location != nullptr && reserved.count(location) != 0)
                m_report.post_error(msg_EHSSI_TX_ASSIGNED_TO_HIP_LOCATION(record->name(), location->name()));
        }
    }
}
