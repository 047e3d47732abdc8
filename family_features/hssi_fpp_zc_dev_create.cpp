/*
 * Adds connections found behind the KSMM interfaces to the placer's model, as routing edges on the
 * device and as links on the design, then checks the design's adapters and interfaces. Both sides
 * work from one table of port pairs, which the constructor unpacks into parallel member vectors:
 * create_device looks for each row's two blocks behind the interface locations, create_design for
 * each row's two atoms in the netlist. The links are made before the checks, because the checks
 * judge a cell by its links. The interface check's switch is shared by the whole process.
 */
#include "family_features/hssi_fpp_zc_dev_create.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_navigation.h"
#include "family_features/hssi_family_features_process_state.h"
#include "family_features/zide_dc_find_port_gid.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_atom_queries.h"
#include "foundation/hssi_format.h"
#include "messages/hssi_messages.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cfg/cfg.h"
#include "platform/cut/cut_atom_io.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_directive.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/fpp/pcc_translator.h"

#include <memory>
#include <set>
#include <string>

namespace {

// One connection: an output port on a source element and the input port it drives on a destination
// element. The order of the rows matters, since the row index alone decides behind which
// interfaces create_device tries a row.
struct PORT_PAIR_ROW {
    DEV_ELEMENT_ENUM source_element;
    DB_OUTPUT_PORT_TYPE oport;
    DEV_ELEMENT_ENUM destination_element;
    DB_INPUT_PORT_TYPE iport;
};

// Rows 0 to 4 sit behind the second-generation interfaces, row 5 behind the first-generation ones.
constexpr PORT_PAIR_ROW PORT_PAIR_TABLE[] = {
    {DEV_ELEMENT_LVPECL_CORE_CLOCK_B, HSSI_OPORT_REFCLK_TO_CORE, DEV_ELEMENT_REFCLK_CORE_PATH,
     HSSI_IPORT_REFCLK_CORE_PATH},
    {DEV_ELEMENT_3496, HSSI_OPORT_KSMM2_ROW_SOURCE, DEV_ELEMENT_MASTER_CGB, HSSI_IPORT_KSMM2_ROW_DESTINATION},
    {DEV_ELEMENT_3496, HSSI_OPORT_KSMM2_ROW_SOURCE, DEV_ELEMENT_3454, HSSI_IPORT_KSMM2_ROW_DESTINATION},
    {DEV_ELEMENT_REFCLK_INPUT, HSSI_OPORT_REFCLK_TO_CORE, DEV_ELEMENT_REFCLK_CORE_PATH, HSSI_IPORT_REFCLK_CORE_PATH},
    {DEV_ELEMENT_3426, HSSI_OPORT_PLD_ADAPT_MUX_OUT, DEV_ELEMENT_FPLL_REFCLK_SELECT, HSSI_IPORT_SELECT_MUX_CLOCK},
    {DEV_ELEMENT_3494, HSSI_OPORT_PLD_ADAPT_MUX_OUT, DEV_ELEMENT_3373, HSSI_IPORT_KSMM1_ROW_DESTINATION},
};
// Splits the table: rows below this index are searched from HSSI_KSMM2_IF locations, the rest from
// HSSI_KSMM1_IF locations. A row added to the first group must go before the last row and raise
// this count.
constexpr size_t KSMM2_ROW_COUNT = 5;

constexpr uint32_t NO_GID = 0xFFFFFFFFu;

// Only the low 32 bits are compared, so 0x00000000FFFFFFFF and a payload with all 64 bits set both
// count as empty.
bool has_no_payload(FPP_PAYLOAD payload) { return (static_cast<uint64_t>(payload) & NO_GID) == NO_GID; }
uint32_t block_id_of(const FPP_LOCATION* location) { return static_cast<uint32_t>(location->payload()); }

// Takes the raw number from the member vectors and casts it back to the enumeration. The result
// can be null for an element without a placer type, which callers test before they search with it.
FPP_SYMBOL element_symbol(uint16_t element) {
    return PCC_TRANSLATOR::get().element_to_symbol(static_cast<DEV_ELEMENT_ENUM>(element));
}
FPP_SYMBOL oport_symbol(uint32_t port) {
    return PCC_TRANSLATOR::get().oport_to_symbol(static_cast<DB_OUTPUT_PORT_TYPE>(port), 0);
}
FPP_SYMBOL iport_symbol(int32_t port) {
    return PCC_TRANSLATOR::get().iport_to_symbol(static_cast<DB_INPUT_PORT_TYPE>(port), 0);
}
// A null symbol becomes an empty string, so the substring tests on type names fail for it and no
// null name is read.
std::string name_of(FPP_SYMBOL symbol) { return symbol.is_null() ? std::string() : std::string(symbol.cname()); }
bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Takes ownership: the message is deleted as soon as it has been posted.
template <typename MESSAGE> void post(MESSAGE* message) { std::unique_ptr<MSG_BASE>(message)->post(); }

// The cell must be one of the link's two ends; for a cell that is not the source, the source is
// returned unchecked.
FPP_CELL* other_end(const FPP_LINK* link, const FPP_CELL* cell) {
    return link->src() == cell ? link->dst() : link->src();
}

}  // namespace

// The ports of row r go to position r, its elements to positions 2r and 2r + 1. Row 5 thus has
// DEV_ELEMENT_3494 at 10 and DEV_ELEMENT_3373 at 11; the readers of m_element_types depend on this
// interleaving.
HSSI_FPP_ZC_DEV_CREATE::HSSI_FPP_ZC_DEV_CREATE() {
    for (const PORT_PAIR_ROW& row : PORT_PAIR_TABLE) {
        m_oport_types.push_back(row.oport);
        m_iport_types.push_back(static_cast<int32_t>(row.iport));
        m_element_types.push_back(row.source_element);
        m_element_types.push_back(row.destination_element);
    }
}

HSSI_FPP_ZC_DEV_CREATE::~HSSI_FPP_ZC_DEV_CREATE() = default;

// --- device side ------------------------------------------------------------------------------

bool HSSI_FPP_ZC_DEV_CREATE::create_device() {
    // With the switch off the edges are still created, but no global id is written to their nodes.
    const bool set_payload = cfg_is_on("fpll_from_core_set_payload", true);
    // A row whose blocks are not found behind an interface location is skipped without a message,
    // and the method still returns true.
    for (FPP_LOCATION* ksmm : fpp_device()->get_locations(FPP_SYMBOL::use("HSSI_KSMM2_IF")))
        for (size_t row = 0; row < KSMM2_ROW_COUNT && row < row_count(); ++row)
            add_ksmm2_row_edges(ksmm, row, set_payload);
    for (FPP_LOCATION* ksmm : fpp_device()->get_locations(FPP_SYMBOL::use("HSSI_KSMM1_IF")))
        for (size_t row = KSMM2_ROW_COUNT; row < row_count(); ++row) add_ksmm1_row_edges(ksmm, row);
    return true;
}

// Walks the device from the interface's HSSI_OPORT_KSMM_IF_OUT port to both blocks of the row, so
// each is found through the interface and not through the other. With no match or several for
// either block the row has no clear pair, and the output pointers stay untouched.
bool HSSI_FPP_ZC_DEV_CREATE::find_row_blocks(FPP_LOCATION* ksmm, size_t row, FPP_LOCATION** source,
                                             FPP_LOCATION** destination) const {
    const FPP_SYMBOL source_type = element_symbol(m_element_types[2 * row]);
    const FPP_SYMBOL destination_type = element_symbol(m_element_types[2 * row + 1]);
    // An element without a placer type has no locations to find.
    if (source_type.is_null() || destination_type.is_null()) return false;
    const FPP_SYMBOL reconfig_out = PCC_TRANSLATOR::get().oport_to_symbol(HSSI_OPORT_KSMM_IF_OUT, 0);
    // Each walk must find its block alone: one count over both walks would take a second destination
    // for the source when the source walk found nothing.
    std::vector<FPP_LOCATION*> sources;
    std::vector<FPP_LOCATION*> destinations;
    hssi_find_fanout_locations_of_type(ksmm, name_of(source_type), sources, FPP_SYMBOL::NULL_VALUE, reconfig_out);
    hssi_find_fanout_locations_of_type(ksmm, name_of(destination_type), destinations, FPP_SYMBOL::NULL_VALUE,
                                       reconfig_out);
    if (sources.size() != 1 || destinations.size() != 1) return false;
    *source = sources.front();
    *destination = destinations.front();
    return true;
}

// Connects the row's source port to its destination port in the routing graph, reusing nodes that
// exist. The source node gets its port's global id only when it is created here, the destination
// node whenever its payload is empty.
void HSSI_FPP_ZC_DEV_CREATE::add_ksmm2_row_edges(FPP_LOCATION* ksmm, size_t row, bool set_payload) {
    FPP_LOCATION* source = nullptr;
    FPP_LOCATION* destination = nullptr;
    if (!find_row_blocks(ksmm, row, &source, &destination)) return;
    const FPP_SYMBOL oport = oport_symbol(m_oport_types[row]);
    const FPP_SYMBOL iport = iport_symbol(m_iport_types[row]);

    // Rows 1 and 2 name the same source element and port, so the port may have its node already
    // when the second of them is handled.
    FPP_RR_NODE* from = source->rr_node(oport);
    if (from == nullptr) {
        from = FPP_RR_NODE::create(source, oport, false, true);
        const uint32_t gid = zide_dc_find_port_gid(block_id_of(source), oport);
        if (gid != NO_GID && set_payload) from->set_payload(gid);
    }

    FPP_RR_NODE* to = destination->rr_node(iport);
    const uint32_t gid = zide_dc_find_port_gid(block_id_of(destination), iport);
    // A node with a payload is used as it is. Otherwise a node that the device holds under the id
    // takes precedence, even over an untagged one on the location, and a new node is made only
    // when neither exists.
    if (to == nullptr || has_no_payload(to->payload())) {
        // The device may already hold the port's node under its global id.
        FPP_RR_NODE* existing = fpp_device()->get_rr_node_by_payload(static_cast<FPP_PAYLOAD>(gid));
        if (existing != nullptr)
            to = existing;
        else if (to == nullptr)
            to = FPP_RR_NODE::create(destination, iport, false, true);
    }
    // Fills an empty payload only, so an id that is already there is never replaced.
    if (has_no_payload(to->payload()) && gid != NO_GID && set_payload) to->set_payload(gid);
    from->add_fanout(to);
}

// The simpler form for the first-generation interfaces: nodes are matched by location and port
// alone, and no global id is looked up or stored.
void HSSI_FPP_ZC_DEV_CREATE::add_ksmm1_row_edges(FPP_LOCATION* ksmm, size_t row) {
    FPP_LOCATION* source = nullptr;
    FPP_LOCATION* destination = nullptr;
    if (!find_row_blocks(ksmm, row, &source, &destination)) return;
    const FPP_SYMBOL oport = oport_symbol(m_oport_types[row]);
    const FPP_SYMBOL iport = iport_symbol(m_iport_types[row]);
    FPP_RR_NODE* from = source->rr_node(oport);
    if (from == nullptr) from = FPP_RR_NODE::create(source, oport, false, true);
    FPP_RR_NODE* to = destination->rr_node(iport);
    if (to == nullptr) to = FPP_RR_NODE::create(destination, iport, false, true);
    from->add_fanout(to);
}

// --- design side ------------------------------------------------------------------------------

bool HSSI_FPP_ZC_DEV_CREATE::create_design() {
    // The interface check's switch is read here, before the design is looked at.
    HSSI_FAMILY_FEATURES_PROCESS_STATE::ksmm_connectivity_check_enabled();
    const std::vector<FPP_CELL*> refclks =
        fpp_design()->get_cells(PCC_TRANSLATOR::get().element_to_symbol(DEV_ELEMENT_MK3_REFCLK));
    // Has to come before the checks: a link made here can be the one that lets an adapter or
    // interface count as connected.
    link_table_rows();
    require_obuf_polarity();

    std::vector<FPP_CELL*> pld_adapters;
    // A set, so that the placement directive is issued once per type however many adapters share
    // it.
    std::set<FPP_SYMBOL> pld_adapter_types;
    std::vector<FPP_CELL*> interfaces;
    for (FPP_CELL* cell : fpp_design()->get_cells()) {
        const std::string type = name_of(cell->type());
        if (contains(type, "PLD_ADAPT")) {
            pld_adapters.push_back(cell);
            pld_adapter_types.insert(cell->type());
        }
        if (contains(type, "KSMM2_IF")) interfaces.push_back(cell);
    }
    for (FPP_SYMBOL type : pld_adapter_types)
        fpp_directive_type2bool_set(fpp_design(), FPP_DIRECTIVE::PLACE_SECOND, type);

    check_pld_adapters(pld_adapters, refclks);
    check_ksmm2_interfaces(interfaces);
    print_y4410c_location_suggestions();
    return true;
}

// The design-side counterpart of the edge methods. For each source cell it follows the netlist
// from the row's output port to an atom of the destination element, then links the two cells with
// the row's port pair. A cell for which any stage comes up empty gets no link for that row.
void HSSI_FPP_ZC_DEV_CREATE::link_table_rows() {
    for (size_t row = 0; row < row_count(); ++row) {
        const auto oport = static_cast<DB_OUTPUT_PORT_TYPE>(m_oport_types[row]);
        const auto iport = static_cast<DB_INPUT_PORT_TYPE>(m_iport_types[row]);
        const auto destination_element = static_cast<DEV_ELEMENT_ENUM>(m_element_types[2 * row + 1]);
        const FPP_SYMBOL source_type = element_symbol(m_element_types[2 * row]);
        if (source_type.is_null()) continue;
        for (FPP_CELL* cell : fpp_design()->get_cells(source_type)) {
            const CDB_ATOM_NODE* atom = atom_of_cell(cell);
            if (atom == nullptr || atom->get_output_term_by_type(oport, 0) == nullptr) continue;
            HSSI_ATOM_SET destinations;
            hssi_collect_destination_atoms(atom, destinations, oport, iport);
            const CDB_ATOM_NODE* target = nullptr;
            // The loop does not stop at a match: if several atoms of the element are reached, the
            // last one in the set's order gets the link, so a source cell has at most one new link
            // per row.
            for (const CDB_ATOM_NODE* candidate : destinations)
                if (candidate->get_element_enum() == destination_element) target = candidate;
            if (target == nullptr) continue;
            // The lookup relies on cells carrying their atom's id as payload; an atom without a
            // cell is passed over.
            FPP_CELL* target_cell = fpp_design()->get_cell_by_payload(static_cast<FPP_PAYLOAD>(target->get_id()));
            if (target_cell == nullptr) continue;
            FPP_LINK::create(cell, oport_symbol(m_oport_types[row]), target_cell, iport_symbol(m_iport_types[row]),
                             false);
        }
    }
}

// Follows each serial cell's positive and negative transmit ports to the output buffers they drive
// and gives those buffers the polarity of the port as a placement requirement.
void HSSI_FPP_ZC_DEV_CREATE::require_obuf_polarity() {
    const FPP_SYMBOL positive = FPP_SYMBOL::use("POSITIVE_OBUF");
    const FPP_SYMBOL negative = FPP_SYMBOL::use("NEGATIVE_OBUF");
    const std::string obuf_type = name_of(PCC_TRANSLATOR::get().element_to_symbol(DEV_ELEMENT_IO_OUTPUT_BUFFER));
    const struct {
        const char* port;
        FPP_SYMBOL requirement;
    } sides[] = {{"O_O_TX_P[0]", positive}, {"O_O_TX_N[0]", negative}};
    const FPP_VAL any(FPP_SYMBOL::NULL_VALUE);
    for (FPP_CELL* serial :
         fpp_design()->get_cells(PCC_TRANSLATOR::get().element_to_symbol(DEV_ELEMENT_BONDING_PULSE))) {
        for (const auto& side : sides) {
            std::vector<FPP_CELL*> buffers;
            hssi_collect_fanout_cells_of_type(buffers, serial, obuf_type, side.port);
            for (FPP_CELL* buffer : buffers) {
                const CDB_ATOM_NODE* hssi_xcvr_dst_atom = atom_of_cell(buffer);
                HSSI_ASSERT(hssi_xcvr_dst_atom != nullptr);
                // A buffer with a pad has its polarity from the pad already.
                if (CUT_ATOM_IO::get_pad_from_buffer(hssi_xcvr_dst_atom, false) != nullptr) continue;
                // Either polarity counts, not just the one of this side. A buffer reached from
                // both ports keeps POSITIVE_OBUF, because the positive side is handled first, and
                // does not end up with two conflicting requirements.
                if (buffer->has_requirement(positive, any) || buffer->has_requirement(negative, any)) continue;
                buffer->add_requirement(FPP_REQUIREMENT(side.requirement, any, 1, 0));
            }
        }
    }
}

// An adapter passes when at least one of its links leads to a cell whose atom belongs to the
// transceiver section. The others are reported by their own name or, for MK3 types, through the
// pins behind the reference clocks.
void HSSI_FPP_ZC_DEV_CREATE::check_pld_adapters(const std::vector<FPP_CELL*>& pld_adapters,
                                                const std::vector<FPP_CELL*>& refclks) {
    const HSSI_DEVICE_INFO* info = device_info();
    for (FPP_CELL* adapter : pld_adapters) {
        const std::string type = name_of(adapter->type());
        // The exemptions, the one by type included, apply only to a cell that has an atom; a cell
        // without one goes on to the link test.
        if (const CDB_ATOM_NODE* atom = atom_of_cell(adapter)) {
            // The dummy multiplexer of the BTI work-around and the hard-IP core adapters need no partner.
            if (contains(atom->get_string_hpath(), "DUMMY_BTI_PMA_CDR_REFCLK_SELECT_MUX_PLD_ADAPT") ||
                contains(type, "MHIP_CORE_PLD_ADAPT"))
                continue;
        }
        bool connected = false;
        for (const FPP_LINK* link : adapter->links()) {
            const CDB_ATOM_NODE* partner = atom_of_cell(other_end(link, adapter));
            // Without device information no partner can qualify, so an adapter that is not exempt
            // then counts as unconnected.
            if (partner != nullptr && info != nullptr &&
                info->is_element_in_section(partner->get_element_enum(), HSSI_SECTION_TRANSCEIVER)) {
                connected = true;
                break;
            }
        }
        if (connected) continue;
        if (!contains(type, "MK3")) {
            post(msg_EHSSI_HSSI_PLD_ADAPT_MISS_CONN(adapter->name()));
            continue;
        }
        // An MK3 adapter without a partner means a reference-clock pin that also drives core logic.
        for (FPP_CELL* refclk : refclks) {
            std::vector<FPP_CELL*> io_clusters;
            hssi_collect_fanin_cells_of_type(io_clusters, refclk, "IO_CLUSTER", "");
            if (io_clusters.empty()) continue;
            // Only the first cluster is searched, and its first descendant with an atom supplies
            // the name, so a reference clock yields at most one message per unconnected adapter.
            for (FPP_CELL* descendant : io_clusters.front()->get_descendants(FPP_SYMBOL::NULL_VALUE)) {
                const CDB_ATOM_NODE* pin = atom_of_cell(descendant);
                if (pin == nullptr) continue;
                post(msg_EHSSI_HSSI_MK3_REFCLK_TO_PLD(pin->get_string_hpath()));
                break;
            }
        }
    }
}

void HSSI_FPP_ZC_DEV_CREATE::check_ksmm2_interfaces(const std::vector<FPP_CELL*>& interfaces) {
    const bool enabled = HSSI_FAMILY_FEATURES_PROCESS_STATE::ksmm_connectivity_check_enabled();
    // A single such cell switches the check off in the process state, so designs checked later in
    // the same process are skipped too, even if they have none.
    if (!fpp_design()->get_cells(FPP_SYMBOL::use("HSSI_Y4460C")).empty()) {
        HSSI_FAMILY_FEATURES_PROCESS_STATE::turn_off_ksmm_connectivity_check();
        return;
    }
    if (!enabled) return;
    for (FPP_CELL* ksmm : interfaces) {
        bool connected = false;
        for (const FPP_LINK* link : ksmm->links()) {
            const std::string partner = name_of(other_end(link, ksmm)->type());
            // Partners of these two kinds do not count as a transceiver connection. An interface
            // linked to nothing else, or without links at all, is reported.
            if (!contains(partner, "PLD_INTERFACE") && !contains(partner, "CLK_REGION")) {
                connected = true;
                break;
            }
        }
        if (!connected) post(msg_EHSSI_HSSI_KSMM_IF_MISSING_HSSI_CONNECTION(ksmm->name()));
    }
}

// Prints suggestions to the debug trace and changes neither design nor device. For each transmit
// adapter it replays the adapter's Y4410C links on the device, starting from the first
// DEV_ELEMENT_Y4410C_START location, to see which adapter location those ports lead to.
void HSSI_FPP_ZC_DEV_CREATE::print_y4410c_location_suggestions() {
    if (!HSSI_FAMILY_FEATURES_PROCESS_STATE::y4410c_connection_check()) return;
    const std::vector<FPP_LOCATION*>& starts =
        fpp_device()->get_locations(PCC_TRANSLATOR::get().element_to_symbol(DEV_ELEMENT_Y4410C_START));
    if (starts.empty()) return;
    FPP_LOCATION* start = starts.front();
    for (FPP_CELL* cell : fpp_design()->get_cells(PCC_TRANSLATOR::get().element_to_symbol(DEV_ELEMENT_PLD_ADAPT_TX))) {
        const std::string type = name_of(cell->type());
        const FPP_LOCATION* remembered = nullptr;
        const FPP_LINK* remembered_link = nullptr;
        for (const FPP_LINK* link : cell->links()) {
            std::vector<FPP_LOCATION*> candidates;
            // The search starts at the Y4410C end in both cases, so it runs against the signal
            // flow when the adapter drives the link and along it when the adapter receives.
            if (link->src() == cell && contains(name_of(link->dst()->type()), "Y4410C"))
                hssi_find_fanin_locations_of_type(start, link->dst_port(), type, link->src_port(), candidates);
            else if (link->dst() == cell && contains(name_of(link->src()->type()), "Y4410C"))
                hssi_find_fanout_locations_of_type(start, type, candidates, link->dst_port(), link->src_port());
            else
                continue;
            // Only a single candidate is an answer; none or several are traced and leave the
            // remembered location alone.
            if (candidates.size() == 1) {
                // The first answer is kept. A later link that leads to another location is traced
                // as a conflict but does not replace it, so the suggestion depends on the order of
                // the links.
                if (remembered == nullptr) {
                    remembered = candidates.front();
                    remembered_link = link;
                } else if (candidates.front() != remembered) {
                    hssi_debug_trace("Two src locs %s %s", remembered->cname(), candidates.front()->cname());
                    hssi_debug_trace("Two link %s->%s  %s->%s", name_of(remembered_link->src_port()),
                                     name_of(remembered_link->dst_port()), name_of(link->src_port()),
                                     name_of(link->dst_port()));
                }
            } else {
                hssi_debug_trace("Error has %zu src locs", candidates.size());
                hssi_debug_trace("Two link %s->%s", name_of(link->src_port()), name_of(link->dst_port()));
            }
        }
        if (remembered != nullptr)
            hssi_debug_trace("set_location_assignment -to %s %s", cell->cname(), remembered->cname());
    }
}
