/*
 * Decides whether a channel may join a transceiver group, then works out the group's clocking,
 * order and name. Candidates are tested against members already in. The clock-generation analysis
 * scans the members into one shared scan record, and from that settles the group's flags, its
 * master channel and its master list, which the bonding analysis then reads. The member list is
 * shared state: its front, second and back entries decide kind and bonding, so a reordering can
 * change later answers. The final ordering relies on the MHIP and RS-FEC flags, so the clock
 * analysis has to come before it.
 */
#include "checker/hssi_xcvr_group.h"

#include "checker/hssi_cell_queries.h"
#include "checker/hssi_checker_report.h"
#include "checker/hssi_placed_queries.h"
#include "checker/hssi_xcvr_channel.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_navigation.h"
#include "foundation/hssi_format.h"
#include "messages/hssi_messages.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/pcc_module.h"
#include "platform/fpp/pcc_translator.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace {

FPP_SYMBOL input_port(DB_INPUT_PORT_TYPE id) { return PCC_TRANSLATOR::get().iport_to_symbol(id, 0); }
FPP_SYMBOL output_port(DB_OUTPUT_PORT_TYPE id) { return PCC_TRANSLATOR::get().oport_to_symbol(id, 0); }
bool has_link_at(const FPP_CELL* cell, FPP_SYMBOL port) { return !port.is_null() && cell->has_link(port); }
// A link that enters the cell at the port.
bool has_link_into(const FPP_CELL* cell, FPP_SYMBOL port) {
    if (port.is_null()) return false;
    for (const FPP_LINK* link : cell->get_links(port))
        if (link->dst() == cell && link->dst_port() == port) return true;
    return false;
}

// The merge group stands for the cell when it has one, else the cell's own id: group 12 on cell 40
// gives 12, group -1 gives 40.
int32_t merge_id_of(const FPP_CELL* cell) {
    const int group = cell->get_merge_group();
    return group != -1 ? group : cell->id();
}

// Two channels that both lack a serving cell do not count as sharing one, hence the null test
// before the comparison.
bool same_serving_cell(const HSSI_GROUP_MODEL_IF& model, const HSSI_XCVR_CHANNEL* a, const HSSI_XCVR_CHANNEL* b,
                       bool mhip) {
    const FPP_CELL* cell_a = mhip ? model.mhip_core_cell(a->cell()) : model.rsfec_cell(a->cell());
    const FPP_CELL* cell_b = mhip ? model.mhip_core_cell(b->cell()) : model.rsfec_cell(b->cell());
    return cell_a != nullptr && cell_a == cell_b;
}

// The number after "g_xcvr_native_insts[" in the name of the cell's HSSI_XCVR descendant; 0 without.
int64_t native_instance(const HSSI_XCVR_CHANNEL* channel) {
    const FPP_CELL* xcvr = hssi_find_descendant_cell_of_type(channel->cell(), "HSSI_XCVR", true);
    if (xcvr == nullptr) return 0;
    static const std::string marker = "g_xcvr_native_insts[";
    const std::string& name = xcvr->name();
    const size_t at = name.find(marker);
    if (at == std::string::npos) return 0;
    int64_t value = 0;
    // Digits are read up to the first other character, so "g_xcvr_native_insts[12]" gives 12. The
    // INT32_MAX bound stops a long run of digits before the 64-bit value can overflow.
    for (size_t i = at + marker.size(); i < name.size() && name[i] >= '0' && name[i] <= '9' && value < INT32_MAX; ++i)
        value = value * 10 + (name[i] - '0');
    return value;
}

}  // namespace

// Plain byte order, not numeric order: "ch10" sorts before "ch2".
bool hssi_channel_name_less(const HSSI_XCVR_CHANNEL* a, const HSSI_XCVR_CHANNEL* b) {
    return std::strcmp(a->name().c_str(), b->name().c_str()) < 0;
}

// Channels without an instance number read as 0 and tie with instance 0, so callers need a stable
// sort to keep a defined order among them.
bool hssi_native_instance_less(const HSSI_XCVR_CHANNEL* a, const HSSI_XCVR_CHANNEL* b) {
    return native_instance(a) < native_instance(b);
}

// Hard-IP groups come first, then bonded ones, then the rest. A one-member hard-IP group thus
// precedes a bonded group of six, and an unbonded TX group of two precedes an RX group of four.
// Unbonded groups that tie down to the last step must have a member with a cell, since the front
// member's cell name settles it.
bool hssi_group_order_less(const HSSI_XCVR_GROUP* a, const HSSI_XCVR_GROUP* b) {
    const bool a_hip = a->flags().hard_ip;
    const bool b_hip = b->flags().hard_ip;
    if (a_hip != b_hip) return a_hip;
    const bool a_bonded = a->is_bonded();
    const bool b_bonded = b->is_bonded();
    if (a_bonded != b_bonded) return a_bonded;
    const size_t a_size = a->xcvr_channels().size();
    const size_t b_size = b->xcvr_channels().size();
    // Bonded groups are ranked by size alone; two of equal size are equivalent here, and their
    // relative order is left to the sort that uses this.
    if (a_bonded) return a_size > b_size;
    const bool a_rx = a->kind() == HSSI_CHANNEL_KIND::RX;
    const bool b_rx = b->kind() == HSSI_CHANNEL_KIND::RX;
    if (a_rx != b_rx) return b_rx;
    if (a_size != b_size) return a_size > b_size;
    // Bytes compare unsigned, as strcmp does.
    return std::strcmp(a->xcvr_channels().front()->cell()->cname(), b->xcvr_channels().front()->cell()->cname()) < 0;
}

HSSI_XCVR_GROUP::HSSI_XCVR_GROUP(int32_t family_mode) : m_family_mode(family_mode) {}

HSSI_XCVR_GROUP::~HSSI_XCVR_GROUP() = default;

// Within one master the CDR PLLs are asked for first. analyse_bonding looks only at the first
// entry, so this order of types, and the order of the masters, decides what it sees.
void HSSI_XCVR_GROUP::collect_linked_plls(std::vector<FPP_CELL*>& out) const {
    for (const FPP_CELL* master_cgb : m_master_cgbs)
        for (const char* pll_type : {"CDR_PLL", "CMU_FPLL", "LC_PLL"})
            hssi_collect_fanin_cells_of_type(out, master_cgb, pll_type, "");
}

// The second member speaks for a group of two or more. A paired cell or a parent of its cell makes
// the group M3_DUPLEX even when the record's own kind is RX or TX; an empty group is NONE.
HSSI_CHANNEL_KIND HSSI_XCVR_GROUP::kind() const {
    if (m_xcvr_channels.empty()) return HSSI_CHANNEL_KIND::NONE;
    const HSSI_XCVR_CHANNEL* representative = m_xcvr_channels[m_xcvr_channels.size() >= 2 ? 1 : 0];
    if (representative->paired_cell() != nullptr ||
        (representative->cell() != nullptr && representative->cell()->parent() != nullptr))
        return HSSI_CHANNEL_KIND::M3_DUPLEX;
    return representative->kind();
}

// Only the two end members are looked at, and their lists need not be the same one. Code that
// depends on a common list has to check that itself, as analyse_bonding does.
bool HSSI_XCVR_GROUP::is_bonded() const {
    return !m_xcvr_channels.empty() && m_xcvr_channels.front()->bonding_cell_list() != nullptr &&
           m_xcvr_channels.back()->bonding_cell_list() != nullptr;
}

// Compares the candidate with one member, not with the whole group, so it relies on earlier
// members having passed the same test. The merge ids must have been filled by read_requirements
// first: before that they are empty or -1, and unrelated channels would look alike.
bool HSSI_XCVR_GROUP::accepts_channel(const HSSI_XCVR_CHANNEL* c, const HSSI_GROUP_MODEL_IF& model) const {
    if (m_xcvr_channels.empty()) return true;
    const HSSI_XCVR_CHANNEL* p = m_xcvr_channels.front();
    if (c->kind() == HSSI_CHANNEL_KIND::Y4410C || p->kind() == HSSI_CHANNEL_KIND::Y4410C) return false;
    const bool c_mhip = c->flags().has_mhip_core;
    const bool p_mhip = p->flags().has_mhip_core;
    const bool c_rsfec = c->flags().fed_by_rsfec;
    const bool p_rsfec = p->flags().fed_by_rsfec;
    // A bonded front member takes channels with the very same list object, or ones served by the
    // same MHIP core or RS-FEC cell. MHIP is tried first, so when both channels have it, a shared
    // RS-FEC cell no longer counts.
    if (p->bonding_cell_list() != nullptr) {
        if (c->bonding_cell_list() == p->bonding_cell_list()) return true;
        if (c_mhip && p_mhip) return same_serving_cell(model, c, p, true);
        if (c_rsfec && p_rsfec) return same_serving_cell(model, c, p, false);
        return false;
    }
    // From here the front member is unbonded. A bonded candidate is refused, and a serving block
    // on one side only is a mismatch.
    if (c->bonding_cell_list() != nullptr) return false;
    if (c_mhip) return p_mhip && same_serving_cell(model, c, p, true);
    if (p_mhip) return false;
    if (c_rsfec) return p_rsfec && same_serving_cell(model, c, p, false);
    if (p_rsfec) return false;

    // A plain front member has no clock mux cell and no PMA-aux merge group.
    const bool p_plain = p->clkmux_cell() == nullptr && p->pma_aux_merge_group() < 0;
    // With a single plain member only the kind and its clock source matter: reference-clock pads
    // for RX and duplex, PLL merge ids for TX. A TX member with PLL ids {7} takes a TX candidate
    // with {7} and refuses one with {7, 9}.
    if (p_plain && m_xcvr_channels.size() == 1) {
        if (c->kind() != p->kind()) return false;
        if (c->kind() == HSSI_CHANNEL_KIND::RX || c->kind() == HSSI_CHANNEL_KIND::M3_DUPLEX)
            return c->refclk_pad_atoms() == p->refclk_pad_atoms();
        if (c->kind() == HSSI_CHANNEL_KIND::TX) return c->pll_merge_ids() == p->pll_merge_ids();
        return false;
    }
    // Once a plain front member has company, the second member is the one compared in full.
    if (p_plain) p = m_xcvr_channels[1];
    if (c->kind() != p->kind() || c->clkmux_cell() != p->clkmux_cell() ||
        c->ksmm_merge_group() != p->ksmm_merge_group() || c->ksmm_group_id() != p->ksmm_group_id() ||
        c->pll_merge_ids() != p->pll_merge_ids())
        return false;
    // Equal, non-empty PLL ids are enough. The reference-clock pads are compared only when neither
    // channel has a PLL id.
    if (!c->pll_merge_ids().empty()) return true;
    return c->refclk_pad_atoms() == p->refclk_pad_atoms();
}

// Meant to run once per group: the scan record starts empty on each call, but the masters, their
// merge ids and the FPLL count are added to the members, so a second run would repeat them. The
// result is true when there are masters and more than one member lacks one.
bool HSSI_XCVR_GROUP::analyse_cgb(const HSSI_GROUP_MODEL_IF& model, HSSI_CHECKER_REPORT& report) {
    CGB_SCAN scan;
    const bool bonded = is_bonded();
    const HSSI_CHANNEL_KIND group_kind = kind();
    // The whole scan has to finish before the steps below, which need the full master list and the
    // last member without a master.
    for (size_t i = 0; i < m_xcvr_channels.size(); ++i) scan_member_cgb(i, bonded, group_kind, scan);
    if (m_xcvr_channels.size() == 1)
        find_single_member_master_channel();
    else if (!m_master_cgbs.empty())
        find_master_channel(model, bonded);
    // The test for an empty list guards settle_master_cgbs, which reads the front master.
    const bool wants_location_constraints = !m_master_cgbs.empty() && settle_master_cgbs(bonded, scan, report);
    // Comes last because the scan's indexes refer to the member order as it was when scanned.
    order_gt_members(model);
    return wants_location_constraints;
}

void HSSI_XCVR_GROUP::scan_member_cgb(size_t i, bool bonded, HSSI_CHANNEL_KIND group_kind, CGB_SCAN& scan) {
    const HSSI_XCVR_CHANNEL* member = m_xcvr_channels[i];
    std::vector<FPP_CELL*> fplls;
    if (hssi_collect_fanout_fplls(member->cell(), fplls)) ++m_fpll_count;
    // The three cases exclude one another. A member with hard IP does not set the MHIP flag even
    // if it has an MHIP core, and the paired cell of a duplex member is searched for FPLLs only
    // when it has neither. Such a member can raise the FPLL count by two, once for each cell.
    if (member->flags().has_hard_ip)
        m_flags.hard_ip = true;
    else if (member->flags().has_mhip_core)
        m_flags.mhip = true;
    else if (group_kind == HSSI_CHANNEL_KIND::M3_DUPLEX && member->paired_cell() != nullptr &&
             hssi_collect_fanout_fplls(member->paired_cell(), fplls))
        ++m_fpll_count;
    if (member->flags().fed_by_rsfec) m_flags.rsfec = true;

    // Null both when the member has no TX_CGB and when the design element is not a cell; either
    // way the member counts as one without a master.
    const FPP_CELL* tx_cgb = dynamic_cast<const FPP_CELL*>(member->tx_cgb_cell());
    std::vector<FPP_CELL*> masters;
    if (tx_cgb != nullptr) {
        if (bonded) {
            if (CDB_ATOM_NODE* atom = hssi_atom_of_cell(tx_cgb)) {
                // The first TX_CGB atom found fixes the netlist the bonded group is measured
                // against. Later atoms are kept only if they lie in another netlist.
                if (scan.reference_netlist == nullptr) {
                    scan.reference_netlist = atom->get_parent_netlist();
                    scan.tx_cgb_atoms.push_back(atom);
                } else if (atom->get_parent_netlist() != scan.reference_netlist) {
                    scan.tx_cgb_atoms.push_back(atom);
                }
            }
        }
        hssi_collect_fanin_cells_of_type(masters, tx_cgb, "CGB_MASTER", "");
        hssi_collect_fanin_cells_of_type(masters, tx_cgb, "TX_CGB", "");
    }
    if (masters.empty()) {
        scan.last_without_master = static_cast<int32_t>(i);
        ++scan.members_without_master;
    }
    // Members often share a master; the id set lets each one into the list once, in the order
    // first met.
    for (FPP_CELL* master : masters)
        if (scan.master_ids.insert(master->id()).second) m_master_cgbs.push_back(master);

    if (fplls.size() >= 2) {
        hssi_debug_trace("Number of fpll for the duplex channel is %zu", fplls.size());
        hssi_debug_trace("%s", fplls[0]->cname());
        hssi_debug_trace("%s", fplls[1]->cname());
    }
}

// A lone member has no others to choose among, so its index 0 is set only if an LC PLL or FPLL
// feeding its paired cell's PCS/PMA interface has a link at the PCS_PMA_PLL output.
void HSSI_XCVR_GROUP::find_single_member_master_channel() {
    const HSSI_XCVR_CHANNEL* member = m_xcvr_channels.front();
    const FPP_CELL* interface =
        hssi_find_descendant_cell_of_type(member->paired_cell(), "COMMON_PCS_PMA_INTERFACE", true);
    if (interface == nullptr) return;
    std::vector<FPP_CELL*> plls;
    hssi_collect_fanin_cells_of_type(plls, interface, "LC_PLL", "");
    hssi_collect_fanin_cells_of_type(plls, interface, "CMU_FPLL", "");
    const FPP_SYMBOL port = output_port(HSSI_OPORT_PCS_PMA_PLL);
    for (const FPP_CELL* pll : plls)
        if (has_link_at(pll, port)) m_master_channel_index = 0;
}

// Looks for the channel that holds the source of the first master. The source's parent or
// grandparent may be the channel's cell, so both levels are compared.
void HSSI_XCVR_GROUP::find_master_channel(const HSSI_GROUP_MODEL_IF& model, bool bonded) {
    const FPP_CELL* source = model.cgb_master_source(m_master_cgbs.front());
    if (source == nullptr) return;
    m_flags.master_source_found = true;
    const FPP_CELL* q = source->parent();
    if (q == nullptr) return;
    const FPP_CELL* q_parent = q->parent();
    auto matches = [&](const FPP_CELL* cell) {
        return cell != nullptr && (cell == q || (q_parent != nullptr && cell == q_parent));
    };
    // For a bonded group the index is a position in the bonding list, otherwise one in the member
    // list. The two agree only where the members stand in list order, which is the order
    // analyse_bonding gives them.
    if (bonded) {
        const HSSI_CELL_GROUP& list = *m_xcvr_channels.front()->bonding_cell_list();
        for (size_t i = 0; i < list.size(); ++i)
            if (matches(list[i])) {
                m_master_channel_index = static_cast<int32_t>(i);
                break;
            }
    } else {
        for (size_t i = 0; i < m_xcvr_channels.size(); ++i)
            if (matches(m_xcvr_channels[i]->cell())) {
                m_master_channel_index = static_cast<int32_t>(i);
                break;
            }
    }
}

bool HSSI_XCVR_GROUP::settle_master_cgbs(bool bonded, const CGB_SCAN& scan, HSSI_CHECKER_REPORT& report) {
    // The reference netlist is set only along with a first TX_CGB atom, so the front atom named in
    // the note exists here.
    if (bonded && scan.reference_netlist != nullptr) {
        for (const FPP_CELL* master : m_master_cgbs) {
            const CDB_ATOM_NODE* atom = hssi_atom_of_cell(master);
            if (atom != nullptr && atom->get_parent_netlist() != scan.reference_netlist)
                report.post_note(msg_WHSSI_HSSI_VHD_BOND_GRP_SAME_PARTITION(
                    atom->get_string_hpath(), scan.tx_cgb_atoms.front()->get_string_hpath()));
        }
    }
    if (scan.last_without_master >= 0) hssi_debug_trace("ch %d has no master cgb\n", scan.last_without_master);
    size_t driven_tx_cgbs = 0;
    for (const FPP_CELL* master : m_master_cgbs) {
        // Kept parallel to the master list, so the front id below belongs to the front master.
        m_master_cgb_merge_ids.push_back(merge_id_of(master));
        std::vector<FPP_CELL*> tx_cgbs;
        hssi_collect_fanout_cells_of_type(tx_cgbs, master, "TX_CGB", "");
        driven_tx_cgbs += tx_cgbs.size();
    }
    // Two masters that drive three TX_CGBs each cover a group of six. A TX_CGB driven by both is
    // counted twice.
    if (m_master_cgbs.size() >= 2 && driven_tx_cgbs == m_xcvr_channels.size()) m_flags.master_cgbs_cover_members = true;
    for (size_t i = 0; i < m_xcvr_channels.size(); ++i)
        if (m_xcvr_channels[i]->tx_cgb_cell() == m_master_cgbs.front()) m_cgb_master_index = static_cast<int32_t>(i);
    // No member's TX_CGB is the first master itself, so the last member without a master is taken
    // if its TX_CGB has the same merge id, that is, if the two cells are to be merged.
    if (m_cgb_master_index == -1 && scan.last_without_master >= 0 &&
        m_xcvr_channels[static_cast<size_t>(scan.last_without_master)]->tx_cgb_merge_group() ==
            m_master_cgb_merge_ids.front())
        m_cgb_master_index = scan.last_without_master;
    return scan.members_without_master > 1;
}

// A GT group's members follow the TX_CGBs of the LC PLLs its first PLL cascades into.
void HSSI_XCVR_GROUP::order_gt_members(const HSSI_GROUP_MODEL_IF& model) {
    const HSSI_XCVR_CHANNEL* first = m_xcvr_channels.empty() ? nullptr : m_xcvr_channels.front();
    if (first == nullptr || !first->flags().gt_channel || is_pll_cascade_pair() || first->pll_cells().empty()) return;
    std::stable_sort(m_xcvr_channels.begin(), m_xcvr_channels.end(), hssi_channel_name_less);
    const FPP_CELL* pll = m_xcvr_channels.front()->pll_cells().front();
    const FPP_SYMBOL out_1 = output_port(HSSI_OPORT_PLL_CASCADE_1);
    const FPP_SYMBOL out_2 = output_port(HSSI_OPORT_PLL_CASCADE_2);
    std::vector<FPP_CELL*> lc_plls;
    for (const FPP_LINK* link : pll->links()) {
        // Only links leaving the PLL count, and the null test keeps a link with no source port
        // from matching an output symbol that is itself null. One cascade link is enough, since
        // the collection starts from the PLL and not from the link.
        if (link->src() != pll || link->src_port().is_null() ||
            (link->src_port() != out_1 && link->src_port() != out_2))
            continue;
        hssi_collect_fanout_cells_of_type(lc_plls, pll, "LC_PLL", "");
        break;
    }
    const FPP_SYMBOL port_a = input_port(HSSI_IPORT_PLL_CASCADE_A);
    const FPP_SYMBOL port_b = input_port(HSSI_IPORT_PLL_CASCADE_B);
    std::vector<HSSI_XCVR_CHANNEL*> ordered;
    auto record_of_tx_cgb = [&](const FPP_CELL* tx_cgb) -> HSSI_XCVR_CHANNEL* {
        FPP_CELL* parent = tx_cgb->parent();
        HSSI_XCVR_CHANNEL* record = parent != nullptr ? model.design_channel_of_cell(parent) : nullptr;
        if (record == nullptr)
            hssi_debug_trace("GT channel %s not connected to top level port",
                             parent != nullptr ? parent->cname() : tx_cgb->cname());
        return record;
    };
    for (const FPP_CELL* lc_pll : lc_plls) {
        std::vector<FPP_CELL*> tx_cgbs;
        hssi_collect_fanout_cells_of_type(tx_cgbs, lc_pll, "TX_CGB", "");
        if (has_link_at(lc_pll, port_a)) {
            for (const FPP_CELL* tx_cgb : tx_cgbs) {
                HSSI_XCVR_CHANNEL* record = record_of_tx_cgb(tx_cgb);
                if (record != nullptr && std::find(ordered.begin(), ordered.end(), record) == ordered.end())
                    ordered.push_back(record);
            }
        }
        if (has_link_at(lc_pll, port_b)) {
            for (const FPP_CELL* tx_cgb : tx_cgbs)
                if (HSSI_XCVR_CHANNEL* record = record_of_tx_cgb(tx_cgb)) m_xcvr_channels.push_back(record);
        }
    }
    // Members not yet placed follow in their previous order, and the search keeps a record from
    // being listed twice: members A, B, C with C already placed become C, A, B.
    for (HSSI_XCVR_CHANNEL* member : m_xcvr_channels)
        if (std::find(ordered.begin(), ordered.end(), member) == ordered.end()) ordered.push_back(member);
    m_xcvr_channels = std::move(ordered);
}

// Adds the pads of the members and of the channels paired with them, which need not be members
// themselves. A paired cell without a design channel record adds nothing.
void HSSI_XCVR_GROUP::gather_refclk_pad_atoms(const HSSI_GROUP_MODEL_IF& model) {
    for (const HSSI_XCVR_CHANNEL* member : m_xcvr_channels) {
        m_refclk_pad_atoms.insert(member->refclk_pad_atoms().begin(), member->refclk_pad_atoms().end());
        if (member->paired_cell() == nullptr) continue;
        if (const HSSI_XCVR_CHANNEL* paired = model.design_channel_of_cell(member->paired_cell()))
            m_refclk_pad_atoms.insert(paired->refclk_pad_atoms().begin(), paired->refclk_pad_atoms().end());
    }
}

void HSSI_XCVR_GROUP::analyse_bonding(const HSSI_GROUP_MODEL_IF& model) {
    size_t members_without_pad = 0;
    for (const HSSI_XCVR_CHANNEL* member : m_xcvr_channels)
        if (model.output_pad_cell(member->cell()) == nullptr) ++members_without_pad;
    std::vector<FPP_CELL*> linked_plls;
    collect_linked_plls(linked_plls);
    const bool cdr_master = !linked_plls.empty() && hssi_cell_type_contains(linked_plls.front(), "CDR_PLL");
    if (cdr_master && has_link_at(linked_plls.front(), input_port(HSSI_IPORT_CDR_MASTER_CGB)))
        m_flags.master_cgbs_cover_members = true;
    // The extra channel is counted only if each member has an output pad, the first linked PLL is
    // a CDR PLL, and the duplex group has exactly one master.
    if (members_without_pad == 0 && cdr_master && kind() == HSSI_CHANNEL_KIND::M3_DUPLEX && m_master_cgbs.size() == 1)
        m_extra_channels = 1;

    if (!is_bonded()) return;
    const HSSI_CELL_GROUP* list = m_xcvr_channels.front()->bonding_cell_list();
    if (list->size() != m_xcvr_channels.size()) return;
    // Members are keyed by the parent of their cell, or by the cell itself without one, to match
    // the entries of the bonding list. A foreign list or a repeated key returns early, and nothing
    // has been reordered by then.
    std::map<const FPP_CELL*, HSSI_XCVR_CHANNEL*> by_key;
    for (HSSI_XCVR_CHANNEL* member : m_xcvr_channels) {
        if (member->bonding_cell_list() != list) return;
        const FPP_CELL* key = member->cell()->parent() != nullptr ? member->cell()->parent() : member->cell();
        if (!by_key.emplace(key, member).second) return;
    }
    std::vector<HSSI_XCVR_CHANNEL*> ordered;
    for (const FPP_CELL* cell : *list) {
        auto it = by_key.find(cell);
        if (it != by_key.end()) ordered.push_back(it->second);
    }
    m_xcvr_channels = std::move(ordered);
}

void HSSI_XCVR_GROUP::derive_name() {
    if (m_xcvr_channels.empty()) return;
    const FPP_CELL* found = nullptr;
    // The types are tried in this order and the first one the front member's cell contains
    // supplies the name.
    for (const char* type : {"TX_SER", "RX_DESER", "PMA_TX_ATT", "HSSI_XCVR"}) {
        found = hssi_find_descendant_cell_of_type(m_xcvr_channels.front()->cell(), type, true);
        if (found != nullptr) break;
    }
    if (found == nullptr) return;
    const std::string& name = found->name();
    // Keeps what stands before the marker: "u0|tessik_xcvr_a" gives "u0". With neither marker the
    // cut stays npos and the whole cell name is used.
    size_t cut = name.find("|tessik_xcvr");
    if (cut == std::string::npos) cut = name.find("_xcvr_native_inst|");
    m_name = name.substr(0, cut);
}

bool HSSI_XCVR_GROUP::is_pll_cascade_pair() const {
    if (m_xcvr_channels.size() != 2) return false;
    const FPP_SYMBOL port_a = input_port(HSSI_IPORT_PLL_CASCADE_A);
    const FPP_SYMBOL port_b = input_port(HSSI_IPORT_PLL_CASCADE_B);
    // Only the front member's PLLs are examined. One qualifies by a link entering a cascade input,
    // or by having exactly one PLL of its own type in its fan-in; none or several do not count.
    for (const FPP_CELL* pll : m_xcvr_channels.front()->pll_cells()) {
        if (has_link_into(pll, port_a) || has_link_into(pll, port_b)) return true;
        if (pll->type().is_null()) continue;
        std::vector<FPP_CELL*> same_type;
        hssi_collect_fanin_cells_of_type(same_type, pll, pll->type().cname(), "");
        if (same_type.size() == 1) return true;
    }
    return false;
}

void HSSI_XCVR_GROUP::order_members() {
    if (m_xcvr_channels.empty()) return;
    // Bonded members keep the order they have, unless MHIP or RS-FEC serves the group; those
    // groups are sorted like unbonded ones. One member with a bonding flag is enough to keep the
    // order.
    const bool keep_bonded_order =
        !(m_flags.mhip || m_flags.rsfec) &&
        (is_bonded() || std::any_of(m_xcvr_channels.begin(), m_xcvr_channels.end(),
                                    [](const HSSI_XCVR_CHANNEL* member) { return member->bonding_flag() != 0; }));
    if (keep_bonded_order) return;
    std::stable_sort(m_xcvr_channels.begin(), m_xcvr_channels.end(), hssi_channel_name_less);
    // The second sort is stable, so channels with equal instance numbers stay in name order. It
    // puts instance 2 before 10, which the byte-wise name sort would not.
    if (m_xcvr_channels.front()->cell()->name().find("HSSI_M3") != std::string::npos)
        std::stable_sort(m_xcvr_channels.begin(), m_xcvr_channels.end(), hssi_native_instance_less);
}
