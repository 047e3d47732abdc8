/*
 * Shared placement-module operations: translating device elements and ports to placer symbols,
 * finding pads, searching the routing graph, checking that cells are placed and clustering
 * connected cells. The constructor fetches the device data, takes the symbol-table reference and
 * resolves the I/O symbols once; the pad searches read those symbols later, and the destructor
 * gives the reference back. Port queries by element number end in the virtual queries by symbol,
 * so a family override of the latter changes both. Pairing, grouping and registration have neutral
 * answers here, left for a family module to replace.
 */
#include "modules/hssi_module_base.h"
#include "modules/hssi_post_placement_pass.h"

#include "device_model/hssi_device_data_access.h"
#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_fpp_port_symbols.h"
#include "device_model/hssi_util.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "foundation/hssi_module_symbol_table.h"
#include "messages/hssi_messages.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cfg/cfg.h"
#include "platform/cut/cut_atom_dumper.h"
#include "platform/dev/dsym.h"
#include "platform/fio/fio_path.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/fpp/fpp_val.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/gen/gen_db_dir.h"
#include "platform/gen/gen_string.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace {

// Raises an internal error carrying the element's name when the translator has no symbol for it,
// so a missing I/O element shows up at construction and not later as a search that finds nothing.
FPP_SYMBOL required_element_symbol(DEV_ELEMENT_ENUM element, const char* name) {
    const FPP_SYMBOL symbol = PCC_TRANSLATOR::get().element_to_symbol(element);
    if (symbol == FPP_NULL) HSSI_INTERNAL_ERROR(name);
    return symbol;
}

void trace_dump_atom_netlist(const char* text, int id, const std::string& path) {
    hssi_debug_trace("Dumping atom netlist for %s with id %d to %s", text, id, path);
}

// The depth-limited walk of reachable_locations. A node is walked again only when reached with more
// depth left than before: whatever a shallower visit could reach, the deeper one already did, so every
// location is found with far fewer steps than an exhaustive walk and in the same first-found order.
class REACHABLE_LOCATION_WALK {
public:
    REACHABLE_LOCATION_WALK(FPP_SYMBOL dst_loc_type, FPP_SYMBOL dst_port_type, std::vector<FPP_LOCATION*>& out)
        : m_dst_loc_type(dst_loc_type), m_dst_port_type(dst_port_type), m_out(out) {}

    void walk(const FPP_RR_NODE* rr, int max_rr_depth, bool first) {
        HSSI_ASSERT(rr != NULL);
        HSSI_ASSERT(m_dst_loc_type != FPP_NULL && m_dst_port_type != FPP_NULL);
        HSSI_ASSERT(max_rr_depth >= 0);
        // An existing entry is left alone by emplace, so `it->second` is the largest depth of the
        // earlier visits. A node first reached with 2 hops left is skipped when met again with 2
        // or 1, but walked again with 3. This also ends cycles, since coming back to a node on the
        // same path always leaves fewer hops.
        auto [it, inserted] = m_depth_left.emplace(rr, max_rr_depth);
        if (!inserted) {
            if (it->second >= max_rr_depth) return;
            it->second = max_rr_depth;
        }
        // The start node is taken from the source location, so it is exempt; otherwise a start
        // node that reports its location would end the walk at once.
        if (!first && rr->location() != nullptr) {
            FPP_LOCATION* location = rr->location();
            // The insert comes last so that only full matches are remembered. A location first met
            // at a node of another port type is not marked and can still be reported when a later
            // path enters it at the right port.
            if (location->type() == m_dst_loc_type && rr->type() == m_dst_port_type && m_found.insert(location).second)
                m_out.push_back(location);
            // Nodes of a location end the path whether or not they match, so the walk does not
            // route through one location to reach another.
            return;
        }
        // The depth is tested after the location, so a node reached with no hops left is still
        // examined but not expanded. With a limit of 1, exactly the direct fanout of the start
        // node is looked at.
        if (max_rr_depth <= 0) return;
        for (const FPP_RR_NODE* dst_rr : rr->fanout()) {
            HSSI_ASSERT(dst_rr != NULL);
            walk(dst_rr, max_rr_depth - 1, false);
        }
    }

private:
    FPP_SYMBOL m_dst_loc_type;
    FPP_SYMBOL m_dst_port_type;
    // The caller's vector, appended to and not cleared. Duplicates are recognised through
    // `m_found` alone, so entries the caller had put in before the walk can appear a second time.
    std::vector<FPP_LOCATION*>& m_out;
    std::unordered_map<const FPP_RR_NODE*, int> m_depth_left;
    std::unordered_set<const FPP_LOCATION*> m_found;
};

}  // namespace

HSSI_MODULE_BASE::~HSSI_MODULE_BASE() = default;

HSSI_MODULE_BASE_ZA_ZB::HSSI_MODULE_BASE_ZA_ZB() {
    m_device_data = hssi_get_device_data();
    m_symbol_table = HSSI_MODULE_SYMBOL_TABLE::acquire();

    m_merge_group_symbol = FPP_SYMBOL::use("MERGE_GROUP");
    m_ksmm_interface_group_symbol = FPP_SYMBOL::use("HSSI_KSMM_INTERFACE_GROUP");
    // Both `lookup` results, here and for GPIO below, are asserted non-null, so these two symbols
    // must already be known when a module is constructed. The names passed to `use` are not
    // checked.
    const FPP_SYMBOL IO_CLUSTER = FPP_SYMBOL::lookup("IO_CLUSTER");
    HSSI_ASSERT(IO_CLUSTER != FPP_NULL);
    m_io_cluster_symbol = IO_CLUSTER;
    m_io_pad_symbol = required_element_symbol(DEV_ELEMENT_IO_PAD, "IO_PAD");
    m_io_output_buffer_symbol = required_element_symbol(DEV_ELEMENT_IO_OUTPUT_BUFFER, "IO_OUTPUT_BUFFER");
    m_io_input_buffer_symbol = required_element_symbol(DEV_ELEMENT_IO_INPUT_BUFFER, "IO_INPUT_BUFFER");
    m_io_function_symbol = FPP_SYMBOL::use("IO_FUNCTION");
    const FPP_SYMBOL GPIO = FPP_SYMBOL::lookup("GPIO");
    HSSI_ASSERT(GPIO != FPP_NULL);
    m_gpio_symbol = GPIO;
}

HSSI_MODULE_BASE_ZA_ZB::~HSSI_MODULE_BASE_ZA_ZB() { HSSI_MODULE_SYMBOL_TABLE::release(); }

std::pair<FPP_SYMBOL, FPP_SYMBOL>
HSSI_MODULE_BASE_ZA_ZB::iport_enum_to_symbol(FPP_SYMBOL element_symbol, DB_INPUT_PORT_TYPE port_type, uint16_t index) {
    // The port tables are keyed by device element, so the placer symbol is translated back first.
    // The device info is fetched on each call and not kept in the module.
    const DEV_ELEMENT_ENUM element = PCC_TRANSLATOR::get().symbol_to_element(element_symbol);
    return hssi_fpp_get_iport_symbol(hssi_get_util()->get_device_info(), m_common_symbols, element, port_type, index);
}

std::pair<FPP_SYMBOL, FPP_SYMBOL>
HSSI_MODULE_BASE_ZA_ZB::oport_enum_to_symbol(FPP_SYMBOL element_symbol, DB_OUTPUT_PORT_TYPE port_type, uint16_t index) {
    const DEV_ELEMENT_ENUM element = PCC_TRANSLATOR::get().symbol_to_element(element_symbol);
    return hssi_fpp_get_oport_symbol(hssi_get_util()->get_device_info(), m_common_symbols, element, port_type, index);
}

CDB_ATOM_TYPE HSSI_MODULE_BASE_ZA_ZB::max_atom_type() { return dsym_get_max_cdb_atom_type(); }

FPP_CELL* HSSI_MODULE_BASE_ZA_ZB::paired_channel_cell(FPP_CELL*) { return nullptr; }

FPP_CELL* HSSI_MODULE_BASE_ZA_ZB::positive_pad_cell(FPP_CELL* cell) {
    // A pad cell counts as negative when it carries the NEGATIVE_PAD requirement with the null
    // symbol as its value; hssi_positive_pad_location tests locations by resource instead.
    const FPP_SYMBOL negative_pad = FPP_SYMBOL::use("NEGATIVE_PAD");
    for (FPP_CELL* pad : cell->get_descendants(m_io_pad_symbol))
        if (pad != nullptr && !pad->has_requirement(negative_pad, FPP_VAL(FPP_SYMBOL::NULL_VALUE))) return pad;
    return nullptr;
}

FPP_LOCATION* HSSI_MODULE_BASE_ZA_ZB::paired_channel_location(FPP_LOCATION*) { return nullptr; }

HSSI_CELL_GROUP* HSSI_MODULE_BASE_ZA_ZB::cell_group_of(FPP_CELL*, uint8_t& flag) {
    // The flag is written even though no group is returned, so a caller may read it without
    // checking the pointer first.
    flag = 0;
    return nullptr;
}

void HSSI_MODULE_BASE_ZA_ZB::dump_atom_netlist(const char* text, int id) {
    CUT_ATOM_DUMPER dumper(get_chip_db_entry());
    // The parts are joined without separators: prefix "top_", text "merge" and id 3 give
    // "top_merge3" before the extension is added.
    FIO_PATH path(gen_get_db_dir_path(), get_owner()->get_file_prefix() + text + gen_itoa(id, 10));
    path.extension("abo", "");
    const std::string full_path = path.fullpath();
    trace_dump_atom_netlist(text, id, full_path);
    dumper.dump_current_atom_netlist(full_path, true, true);
}

void HSSI_MODULE_BASE_ZA_ZB::reachable_locations(FPP_LOCATION* src_loc, FPP_SYMBOL src_port_type,
                                                 FPP_SYMBOL dst_loc_type, FPP_SYMBOL dst_port_type,
                                                 std::vector<FPP_LOCATION*>& out, int max_rr_depth) {
    HSSI_ASSERT(src_loc != NULL);
    HSSI_ASSERT(src_port_type != FPP_NULL);
    HSSI_ASSERT(dst_loc_type != FPP_NULL && dst_port_type != FPP_NULL);
    // A limit of 0 is refused here although the walk accepts it, because there it marks the end of
    // the recursion.
    HSSI_ASSERT(max_rr_depth > 0);
    const FPP_RR_NODE* start = src_loc->rr_node(src_port_type);
    // A source location without a node of this port type is no error; `out` stays as it was.
    if (start == nullptr) return;
    REACHABLE_LOCATION_WALK(dst_loc_type, dst_port_type, out).walk(start, max_rr_depth, true);
}

bool HSSI_MODULE_BASE_ZA_ZB::spare_operation_11a() { return true; }
bool HSSI_MODULE_BASE_ZA_ZB::spare_operation_11b() { return true; }
bool HSSI_MODULE_BASE_ZA_ZB::register_can_likely_place(FPP_CELL*, HSSI_FPP_FEATURE*) { return true; }
bool HSSI_MODULE_BASE_ZA_ZB::spare_operation_13() { return true; }
void HSSI_MODULE_BASE_ZA_ZB::register_cell_group(std::span<FPP_CELL* const>, uint8_t) {}

std::pair<FPP_SYMBOL, FPP_SYMBOL>
HSSI_MODULE_BASE_ZA_ZB::iport_symbol_of(uint16_t element, DB_INPUT_PORT_TYPE port_type, uint16_t index) {
    const FPP_SYMBOL element_symbol = PCC_TRANSLATOR::get().element_to_symbol(static_cast<DEV_ELEMENT_ENUM>(element));
    return iport_enum_to_symbol(element_symbol, port_type, index);
}

std::pair<FPP_SYMBOL, FPP_SYMBOL>
HSSI_MODULE_BASE_ZA_ZB::oport_symbol_of(uint16_t element, DB_OUTPUT_PORT_TYPE port_type, uint16_t index) {
    const FPP_SYMBOL element_symbol = PCC_TRANSLATOR::get().element_to_symbol(static_cast<DEV_ELEMENT_ENUM>(element));
    return oport_enum_to_symbol(element_symbol, port_type, index);
}

bool HSSI_MODULE_BASE_ZA_ZB::all_cells_placed() {
    const bool check_all_cells = cfg_is_on("check_all_fpp_cells_are_placed", false);
    FPP_DESIGN* design = get_fpp_design();
    HSSI_ASSERT(design != NULL);
    for (FPP_CELL* cell : design->cells()) {
        // The loop ends at the first unplaced cell that counts, so at most one message is posted
        // per call.
        if (cell->location() != nullptr) continue;
        const DEV_ELEMENT_ENUM element = PCC_TRANSLATOR::get().symbol_to_element(cell->type());
        HSSI_DEVICE_INFO* device_info = hssi_current_device_info_or_null();
        HSSI_ASSERT(device_info != NULL);
        if (device_info->is_element_in_section(element, HSSI_SECTION_TRANSCEIVER)) {
            std::unique_ptr<MSG_E> msg(msg_EHSSI_HSSI_NOT_ALL_HSSI_CELLS_ARE_PLACED(cell->user_name(true)));
            msg->post();
            return false;
        }
        // With the option on, an unplaced cell outside the transceiver section answers false
        // without a message, even if a transceiver cell later in the list would have posted one.
        // With it off, the search goes on to find such a cell.
        if (check_all_cells) return false;
    }
    return true;
}

void HSSI_MODULE_BASE_ZA_ZB::cluster_oterm_fanout(CDB_ATOM_OTERM* oterm, const std::vector<CDB_ATOM_ITERM*>& iterms) {
    HSSI_ASSERT(oterm != NULL);
    FPP_DESIGN* design = get_fpp_design();
    HSSI_ASSERT(design != NULL);
    // A cell's payload is its atom's id, which is how netlist terms are matched to placer cells.
    FPP_CELL* src_cell = design->cell_with_payload(oterm->get_atom()->get_id());
    // Without a source cell there is nothing to pair, whereas a missing destination cell below
    // skips just that input term.
    if (src_cell == nullptr) return;
    const DB_OUTPUT_PORT_TYPE oport_type = oterm->get_any_usage_as();
    const uint16_t oindex = oterm->get_literal_index();
    for (CDB_ATOM_ITERM* iterm : iterms) {
        HSSI_ASSERT(iterm != NULL);
        FPP_CELL* dst_cell = design->cell_with_payload(iterm->get_atom()->get_id());
        if (dst_cell == nullptr) continue;
        // The record repeats the types, ports and indices that are also passed as arguments; keep
        // both in step when changing either.
        PCC_CLUSTERING_CONNECTION connection;
        connection.m_src_type = src_cell->type();
        connection.m_src_port_type = oport_type;
        connection.m_src_index = oindex;
        connection.m_dst_type = dst_cell->type();
        connection.m_dst_port_type = iterm->get_port_type();
        connection.m_dst_index = iterm->get_literal_index();
        connection.m_flag = 1;
        cluster_pair(src_cell, oport_type, oindex, dst_cell, iterm->get_port_type(), iterm->get_literal_index(),
                     FPP_SYMBOL::NULL_VALUE, connection, nullptr, nullptr);
    }
}

FPP_LOCATION* hssi_positive_pad_location(HSSI_MODULE_BASE_ZA_ZB* module, FPP_LOCATION* location) {
    const FPP_SYMBOL negative_pad = FPP_SYMBOL::use("NEGATIVE_PAD");
    for (FPP_LOCATION* pad : location->get_descendants(module->m_io_pad_symbol))
        if (pad != nullptr && !pad->has_resource(negative_pad)) return pad;
    return nullptr;
}

// Zero means that no pass has reached the post-placement step yet.
int32_t hssi_post_placement_pass_count = 0;
