/*
 * Gathers pairs of routing elements, source first, that join placed transceiver blocks to the PLD
 * side or to bundled transceiver inputs, and hands them to the placer platform.
 * post_process_legal_placement prepares a sorted copy of the output-port records and a visited
 * set, then collects the paths of one placed atom at a time into m_paths. The outgoing and
 * incoming collectors share that list and the visited set, and count their PLD paths. These counts
 * are checked against the device info's totals before the list is handed over.
 */
#include "features/hssi_fpp_extract_re.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_port_names.h"
#include "device_model/hssi_routing_graph.h"
#include "device_model/hssi_routing_graph_visited_set.h"
#include "foundation/hssi_assert.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/pcc_env.h"
#include "platform/fpp/pcc_module.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/gen/gen_profile.h"
#include "platform/hinf/hinf_device_data.h"

#include <algorithm>
#include <tuple>

namespace {

// Both binary searches in collect_hssi_to_pld_paths depend on this field order: block first, then
// port type and index. The routing gid comes last, so among records of the same port the search
// finds the one with the lowest gid. The tuple holds references into the record, which must
// outlive it.
auto record_key(const HSSI_PORT_RE_INFO& r) {
    return std::tie(r.m_block_gid, r.m_port_type, r.m_port_index, r.m_re_gid);
}

}  // namespace

HSSI_FPP_EXTRACT_RE::HSSI_FPP_EXTRACT_RE() = default;
HSSI_FPP_EXTRACT_RE::~HSSI_FPP_EXTRACT_RE() = default;

bool HSSI_FPP_EXTRACT_RE::post_process_legal_placement() {
    GEN_PROFILER profiler("HSSI", "HSSI_FPP_EXTRACT_RE::post_process_legal_placement");
    // Reset ahead of the early returns, so a repeated or skipped run does not carry over old
    // counts.
    m_in_path_cnt = 0;
    m_out_path_cnt = 0;
    if (PCC_ENV::get()->skip_simple_re_paths()) return true;
    HSSI_DEVICE_INFO* info = device_info();
    if (info == nullptr || !info->logical_port_bundles_enabled()) return true;

    // Sorting works on this member's own copy, so the order of the device info's array is not
    // disturbed.
    m_oport_re_records = info->oport_re_info_array();
    std::sort(m_oport_re_records.begin(), m_oport_re_records.end(),
              [](const HSSI_PORT_RE_INFO& a, const HSSI_PORT_RE_INFO& b) { return record_key(a) < record_key(b); });
    m_visited = std::make_unique<HSSI_ROUTING_GRAPH_VISITED_SET>(info->get_routing_graph());

    const std::vector<FPP_CELL*> cells = fpp_design()->cells();
    for (FPP_CELL* cell : cells) {
        const CDB_ATOM_NODE* atom = atom_of_cell(cell);
        if (atom == nullptr || !info->is_element_in_section(atom->get_element_enum(), HSSI_SECTION_TRANSCEIVER) ||
            cell->location() == nullptr)
            continue;
        // Records are keyed by the block the cell was placed on, which is why unplaced cells are
        // passed over above.
        const DEV_GLOBAL_ID gid = PCC_MODULE::get_gid_from_fpp_location(cell->location());
        if (gid != DEV_ILLEGAL_GLOBAL_ID) collect_simple_re_paths(atom, gid);
    }
    // Both collectors use the visited set, so it may be released just after the loop over the
    // cells has ended.
    m_oport_re_records.clear();
    m_visited.reset();

    // Paths inside a logical bundle are in m_paths but not in these counts, so the list can be
    // longer than the two totals together.
    if (info->get_pld_to_hssi_path_cnt() != m_in_path_cnt)
        HSSI_INTERNAL_ERROR("m_device_info->get_pld_to_hssi_path_cnt() == m_in_path_cnt");
    if (info->get_hssi_to_pld_path_cnt() != m_out_path_cnt)
        HSSI_INTERNAL_ERROR("m_device_info->get_hssi_to_pld_path_cnt() == m_out_path_cnt");
    PCC::extract_simple_re_paths(m_paths, chip_db_entry());
    m_paths.clear();
    return true;
}

// When the device info expects no incoming paths, that collector is skipped and its count stays 0,
// which agrees with the later check.
void HSSI_FPP_EXTRACT_RE::collect_simple_re_paths(const CDB_ATOM_NODE* atom, DEV_GLOBAL_ID block_gid) {
    collect_hssi_to_pld_paths(atom, block_gid);
    if (device_info()->get_pld_to_hssi_path_cnt() != 0) collect_pld_to_hssi_paths(atom, block_gid);
}

void HSSI_FPP_EXTRACT_RE::collect_hssi_to_pld_paths(const CDB_ATOM_NODE* atom, DEV_GLOBAL_ID block_gid) {
    const HSSI_DEVICE_INFO* info = device_info();
    const HSSI_ROUTING_GRAPH& graph = info->get_routing_graph();
    const auto block_less = [](const HSSI_PORT_RE_INFO& r, uint32_t gid) { return r.m_block_gid < gid; };
    // Finds the block's run in the sorted records: with block gids 5, 7, 7, 9, block 7 gives the
    // range from index 1 up to, not including, index 3.
    const auto first = std::lower_bound(m_oport_re_records.begin(), m_oport_re_records.end(), block_gid, block_less);
    auto last = first;
    while (last != m_oport_re_records.end() && last->m_block_gid == block_gid) ++last;
    if (first == last) return;

    const DEV_ELEMENT_ENUM element = atom->get_element_enum();
    for (const CDB_ATOM_OTERM* oterm : atom->oterms()) {
        if (oterm == nullptr || !oterm->has_fanout(1)) continue;
        // The records store the port as a symbol while the device info queries take the enum, so
        // both forms are kept.
        const uint32_t symbol = hssi_oport_type_to_symbol(oterm->get_any_usage_as());
        const DB_OUTPUT_PORT_TYPE port_type = hssi_oport_symbol_to_type(symbol);
        const uint16_t index = oterm->get_literal_index();
        const auto found =
            std::lower_bound(first, last, std::make_pair(symbol, index),
                             [](const HSSI_PORT_RE_INFO& r, const std::pair<uint32_t, uint16_t>& key) {
                                 return std::tie(r.m_port_type, r.m_port_index) < std::tie(key.first, key.second);
                             });
        // lower_bound gives the first record not less than the key, so equality must be tested:
        // for type 3, index 2 among (3,1) and (3,4) it stops at (3,4), which is no match.
        const HSSI_PORT_RE_INFO* record =
            found != last && found->m_port_type == symbol && found->m_port_index == index ? &*found : nullptr;

        const bool bundled = info->is_oport_in_logical_bundle(element, port_type, index);
        // An unbundled port needs both a unique mapping and a record. A bundled one passes here
        // without a record and is dropped by the next line.
        if (!bundled && !(info->has_unique_oport_mapping({element, port_type, index}) && record != nullptr)) continue;
        if (record == nullptr) continue;
        const HSSI_NODE_ID oport_re_node_id = graph.get_node_id(record->m_re_gid);
        if (graph.get_fanout_size(oport_re_node_id) != 1)
            HSSI_INTERNAL_ERROR("m_device_info->get_routing_graph().get_fanout_size(oport_re_node_id) == 1");
        if (bundled) {
            // A logical bundle's port feeds the transceiver input it is bundled with; the builder counts none.
            const DEV_GLOBAL_ID fanout_gid = graph.get_gid(graph.get_fanout(oport_re_node_id, 0));
            const HSSI_PORT_RE_INFO* iport_re_info = info->find_iport_re_info(fanout_gid);
            if (iport_re_info == NULL) HSSI_INTERNAL_ERROR("iport_re_info != NULL");
            m_paths.emplace_back(record->m_re_gid, fanout_gid);
            continue;
        }
        std::vector<DEV_GLOBAL_ID> fanout_re_gid_list;
        graph.collect_fanout_res_with_flags(&fanout_re_gid_list, record->m_re_gid,
                                            HSSI_ROUTING_GRAPH::PERIPH_TO_PLD_OPORT, m_visited.get(), 0);
        // The same set serves the next walk in either direction, so it must be empty again before
        // then.
        m_visited->clear();
        if (fanout_re_gid_list.size() != 1) HSSI_INTERNAL_ERROR("fanout_re_gid_list.size() == 1");
        m_paths.emplace_back(record->m_re_gid, fanout_re_gid_list.front());
        ++m_out_path_cnt;
    }
}

void HSSI_FPP_EXTRACT_RE::collect_pld_to_hssi_paths(const CDB_ATOM_NODE* atom, DEV_GLOBAL_ID block_gid) {
    const HSSI_DEVICE_INFO* info = device_info();
    const HSSI_ROUTING_GRAPH& graph = info->get_routing_graph();
    const DEV_ELEMENT_ENUM element = atom->get_element_enum();
    const std::set<int>& unlinked_sources = info->unique_iport_source_atom_ids();
    bool gathered = false;
    std::vector<const HSSI_PORT_RE_INFO*> block_records;
    const FPP_CELL* cell = nullptr;

    for (const CDB_ATOM_ITERM* iterm : atom->iterms()) {
        if (iterm == nullptr) continue;
        const CDB_ATOM_OTERM* source = iterm->get_source();
        // An input without a source still goes on if it counts as connected.
        if (source == nullptr && !iterm->is_connected(false)) continue;
        const HINF_ELEMENT_IPORT_INFO port(element, iterm->get_port_type(), iterm->get_literal_index());
        const HINF_ELEMENT_IPORT_INFO representative = info->get_shared_iport_representative(port);
        bool qualifies =
            source == nullptr || unlinked_sources.count(static_cast<int>(source->get_atom()->get_id())) == 0;
        // For a grounded input this replaces the result above: its source no longer matters, just
        // whether the device data ignores that port when grounded.
        if (iterm->is_logical_gnd()) qualifies = !device_data()->is_ignored_if_gnd_pld_iport(port);
        if (!qualifies || !info->has_unique_iport_mapping(representative)) continue;

        // The input records are scanned in full, so this waits for the first qualifying input and
        // is done at most once per atom.
        if (!gathered) {
            gathered = true;
            for (const HSSI_PORT_RE_INFO& r : info->iport_re_info_array())
                if (r.m_block_gid == block_gid) block_records.push_back(&r);
            cell = fpp_design()->cell_with_payload(atom->get_id());
        }
        // The record is looked up by the input's own port, whereas the mapping and link checks use
        // the shared representative.
        const auto found = std::find_if(block_records.begin(), block_records.end(), [&](const HSSI_PORT_RE_INFO* r) {
            return r->m_port_type == static_cast<uint32_t>(port.m_port_type) && r->m_port_index == port.m_port_index;
        });
        if (found == block_records.end()) continue;
        const HSSI_PORT_RE_INFO* record = *found;
        // A linked input is routed by the placer itself.
        if (cell != nullptr && cell->has_link(PCC_TRANSLATOR::get().iport_to_symbol(representative.m_port_type, 0)))
            continue;

        // Counted after the link check, so inputs the placer routes do not enter the total.
        ++m_in_path_cnt;
        const HSSI_NODE_ID iport_re_node_id = graph.get_node_id(record->m_re_gid);
        if (graph.get_fanin_size(iport_re_node_id) != 1)
            HSSI_INTERNAL_ERROR("m_device_info->get_routing_graph().get_fanin_size(iport_re_node_id) == 1");
        std::vector<DEV_GLOBAL_ID> fanin_re_gid_list;
        graph.collect_fanin_res_with_flags(&fanin_re_gid_list, record->m_re_gid,
                                           HSSI_ROUTING_GRAPH::PLD_TO_PERIPH_IPORT, m_visited.get(), 0);
        m_visited->clear();
        if (fanin_re_gid_list.size() != 1) HSSI_INTERNAL_ERROR("fanin_re_gid_list.size() == 1");
        // The walk went backwards from the input, so the element it found is the source and goes
        // first.
        m_paths.emplace_back(fanin_re_gid_list.front(), record->m_re_gid);
    }
}
