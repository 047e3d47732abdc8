/*
 * Carries out the design builder's decisions on the placer's design: atoms become cells, cells are
 * grouped into clusters, and cluster ports are linked to the core interface cell. The order
 * matters. Atoms need cells first, because later steps find a cell by its atom's id, and clusters
 * must exist before core links, because a link attaches to the ancestor whose type owns the port.
 * The numbering of core sources and the pad counts per cluster type are kept across calls, so
 * repeated calls build on earlier ones.
 */
#include "modules/hssi_fpp_design_builder_if.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_navigation.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "foundation/hssi_fpp_common_symbols.h"
#include "foundation/hssi_module_symbol_table.h"
#include "modules/hssi_module_base.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cfg/cfg.h"
#include "platform/dev/dsym.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_requirement.h"
#include "platform/fpp/pcc_cluster_info.h"
#include "platform/fpp/pcc_merge_atom_groups.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/p2x/p2x.h"

#include <string>

namespace {

FPP_SYMBOL element_symbol(DEV_ELEMENT_ENUM element) { return PCC_TRANSLATOR::get().element_to_symbol(element); }

// An element without a symbol gives an empty string, so trace calls need no null check.
std::string element_name(DEV_ELEMENT_ENUM element) {
    boost::optional<VSYM_SCOPED_SYMBOL> symbol = dsym_enum_to_symbol(element);
    return symbol ? std::string(symbol->cname()) : std::string();
}

bool is_dcm_path_oport(DB_OUTPUT_PORT_TYPE port_type) {
    return port_type == HSSI_OPORT_RX_PLD_ADAPT_DCM_CLOCK_1 || port_type == HSSI_OPORT_RX_PLD_ADAPT_DCM_CLOCK_2 ||
           port_type == HSSI_OPORT_TX_PLD_ADAPT_DCM_CLOCK_1 || port_type == HSSI_OPORT_TX_PLD_ADAPT_DCM_CLOCK_2;
}

// The two lists match differently. An input entry matches on its element alone, so one listed
// clock input makes each output of that element count as a clock port; an output entry must be
// equal as a whole. Without the lists the answer is false.
bool is_clock_port(const HINF_DEVICE_DATA* device_data, const HINF_ELEMENT_OPORT_INFO& oport) {
    if (device_data == nullptr || !device_data->has_clock_port_lists()) return false;
    for (const HINF_ELEMENT_IPORT_INFO& iport : device_data->get_clock_iports())
        if (iport.m_element == oport.m_element) return true;
    for (const HINF_ELEMENT_OPORT_INFO& clock_oport : device_data->get_clock_oports())
        if (clock_oport == oport) return true;
    return false;
}

// Looks at direct children only and returns the first, or null when there is none.
FPP_CELL* first_child_of_type(const FPP_CELL* cell, FPP_SYMBOL type) {
    std::vector<FPP_CELL*> children = cell->get_children(type);
    return children.empty() ? nullptr : children.front();
}

void trace_top_children(const FPP_CELL* top) { hssi_debug_trace("TOP has children cells %zu", top->children().size()); }

void trace_skip_bonded_pads() {
    hssi_debug_trace("Processing IO_CLUSTERs that are children of HSSI_D2200K_CLUSTER. Will not add "
                     "HSSI_BONDED_IO_PADS requirements");
}

void trace_adding_bonded_io(const FPP_CELL* top) { hssi_debug_trace("Adding BONDEDIO %s", top->name()); }

const char* const MISSING_CELL_TEXT_OTERM =
    "The FPP_CELL for atom %s [Id: %u] has not been created.                                    P2X OTERM "
    "registration relies on the existance of an atom's FPP_CELL.                                    Check "
    "upstream code to ensure an FPP_CELL has been created for this atom.";
const char* const MISSING_CELL_TEXT_ITERM =
    "The FPP_CELL for atom %s [Id: %u] has not been created.                                    P2X ITERM "
    "registration relies on the existance of an atom's FPP_CELL.                                    Check "
    "upstream code to ensure an FPP_CELL has been created for this atom.";

}  // namespace

HSSI_FPP_DESIGN_BUILDER_IF::HSSI_FPP_DESIGN_BUILDER_IF(HSSI_MODULE_BASE_ZA_ZB* module, HSSI_DEVICE_INFO* device_info,
                                                       const HSSI_FPP_COMMON_SYMBOLS* common_symbols,
                                                       FPP_DESIGN* fpp_design, PCC_MERGE_ATOM_GROUPS* merge_groups)
    : m_module(module), m_device_info(device_info), m_common_symbols(common_symbols), m_fpp_design(fpp_design),
      m_merge_groups(merge_groups), m_symbol_table(nullptr), m_pld_interface_cell(nullptr),
      m_pld_to_hssi_oterm_map(new std::map<HINF_ELEMENT_IPORT_INFO, SOURCE_NUMBERS>()) {
    // Each acquire here is paired with the release in the destructor, so the table is held for the
    // lifetime of this object.
    m_symbol_table = HSSI_MODULE_SYMBOL_TABLE::acquire();
}

HSSI_FPP_DESIGN_BUILDER_IF::~HSSI_FPP_DESIGN_BUILDER_IF() {
    HSSI_MODULE_SYMBOL_TABLE::release();
    // The map is the one member allocated here; the module, design, symbols and merge groups are
    // borrowed and left alone.
    delete m_pld_to_hssi_oterm_map;
}

// The atom id serves as the payload key, so no separate atom-to-cell map is kept. Null means a
// null atom or one without a cell, and callers test for it.
FPP_CELL* HSSI_FPP_DESIGN_BUILDER_IF::cell_of(const CDB_ATOM_NODE* atom) const {
    if (atom == nullptr) return nullptr;
    return m_fpp_design->cell_with_payload(static_cast<FPP_PAYLOAD>(atom->get_id()));
}

// The cell is made on first use and then reused, so a design without core links never gets one.
FPP_CELL* HSSI_FPP_DESIGN_BUILDER_IF::pld_interface() {
    if (m_pld_interface_cell == nullptr) {
        m_pld_interface_cell = m_module->create_cell(m_common_symbols->HSSI_PLD_INTERFACE, "HSSI_PLD_INTERFACE");
    }
    return m_pld_interface_cell;
}

void HSSI_FPP_DESIGN_BUILDER_IF::create_cell(CDB_ATOM_NODE* atom) {
    // An atom that already has a cell is skipped, so repeated calls neither duplicate the cell nor
    // add the merge requirement twice.
    if (cell_of(atom) != nullptr) return;
    FPP_CELL* cell = m_module->create_cell(element_symbol(atom->get_element_enum()), atom);
    if (m_merge_groups != nullptr) m_merge_groups->add_requirement(cell, true);
}

void HSSI_FPP_DESIGN_BUILDER_IF::add_bonded_io_pads_requirement(FPP_CELL* cell) {
    const size_t pads = cell->get_descendants(m_common_symbols->IO_PAD).size();
    // A cell without pads gets no requirement instead of one with a count of zero. With four pads
    // below it, at any depth, the count is 4.
    if (pads == 0) return;
    cell->add_requirement(FPP_REQUIREMENT(m_common_symbols->HSSI_BONDED_IO_PADS, FPP_VAL(FPP_SYMBOL::NULL_VALUE),
                                          static_cast<int>(pads), 0));
}

bool HSSI_FPP_DESIGN_BUILDER_IF::create_cluster(const HINF_CLUSTER_RECORD& record) {
    const FPP_SYMBOL cluster_type = m_symbol_table->cluster_type_symbol(record.m_cluster_type);
    PCC_CLUSTER_INFO info(cluster_type);
    for (const HINF_CLUSTER_INFO& connection : record.m_connections) {
        PCC_CLUSTERING_CONNECTION clustering;
        clustering.m_src_type = element_symbol(connection.m_src_element);
        clustering.m_src_port_type = connection.m_src_oport;
        // The port index is left open on both ends, so a connection in the record matches by
        // element and port type alone.
        clustering.m_src_index = PCC_ANY_PORT_INDEX;
        clustering.m_dst_type = element_symbol(connection.m_dst_element);
        clustering.m_dst_port_type = connection.m_dst_iport;
        clustering.m_dst_index = PCC_ANY_PORT_INDEX;
        clustering.m_flag = 0;
        info.add_connection(clustering);
    }
    // When the module reports failure, the pad counts are not touched and the caller gets false.
    if (!m_module->cluster_cells(info)) return false;

    // Every cell of the type carries the count of its pads, also those made by earlier records of the
    // type. A cell whose subtree has not changed since it was counted keeps its requirement, so only
    // new cells and cells that gained children are counted (again).
    CLUSTER_CHILD_COUNTS& counted = m_bonded_pads_done[cluster_type];
    for (FPP_CELL* cell : m_fpp_design->cells(cluster_type)) {
        // emplace leaves an existing entry as it was, so the old number can be compared. If 3 was
        // stored and the cell now has 4 children, 4 is stored and the pads are counted again; with
        // 3 and 3 the cell is skipped. Cells without pads are stored too, so they are not walked
        // again either.
        auto [it, inserted] = counted.emplace(cell, cell->children().size());
        if (!inserted) {
            if (it->second == cell->children().size()) continue;
            it->second = cell->children().size();
        }
        add_bonded_io_pads_requirement(cell);
    }
    return true;
}

// Groups the cells around one output with the cells it drives. Nothing happens if the output lies
// in the excluded section, is a clock port, or is one of the DCM outputs while the setting that
// disables that path is on.
void HSSI_FPP_DESIGN_BUILDER_IF::create_clustering_connection(const HINF_ELEMENT_OPORT_INFO& oport,
                                                              const IPORT_SET& iports) {
    const bool clock_port = is_clock_port(m_module->device_data(), oport);
    if (m_device_info->is_element_in_section(oport.m_element, HSSI_SECTION_PERIPHERY_4)) return;
    if (cfg_is_on("hssi_disable_dcm_path", false) && is_dcm_path_oport(oport.m_port_type)) return;
    if (clock_port) return;

    // The group has no cluster type of its own, unlike in create_cluster, so no pad counting
    // follows.
    PCC_CLUSTER_INFO info(FPP_SYMBOL::NULL_VALUE);
    const FPP_SYMBOL src_type = element_symbol(oport.m_element);
    for (const HINF_ELEMENT_IPORT_INFO& iport : iports) {
        // Loads in the excluded section drop out one by one; the remaining loads of the same
        // output are still connected.
        if (m_device_info->is_element_in_section(iport.m_element, HSSI_SECTION_PERIPHERY_4)) continue;
        PCC_CLUSTERING_CONNECTION connection;
        connection.m_src_type = src_type;
        connection.m_src_port_type = oport.m_port_type;
        // The exact indexes are used here, so output 2 driving input 0 is not confused with
        // another index of the same port type.
        connection.m_src_index = oport.m_port_index;
        connection.m_dst_type = element_symbol(iport.m_element);
        connection.m_dst_port_type = iport.m_port_type;
        connection.m_dst_index = iport.m_port_index;
        connection.m_flag = 1;
        info.add_connection(connection);
    }
    m_module->cluster_cells(info);
}

// Pulls cells that belong to a channel into its cluster by following connections. For each
// connection and channel, the end already inside the channel is the starting point and the netlist
// leads to the other end, so the channel clusters must already exist.
void HSSI_FPP_DESIGN_BUILDER_IF::create_channel_cluster(const HINF_CONST_ARRAY<HINF_CLUSTER_INFO>& connections) {
    std::vector<FPP_CELL*> channel_cells;
    for (const char* type_name :
         {"HSSI_M3_DUPLEX_CHANNEL_CLUSTER", "HSSI_TX_CHANNEL_CLUSTER", "HSSI_RX_CHANNEL_CLUSTER"}) {
        // The cells of the three types are gathered into one list up front, so adding children
        // below does not affect the walk.
        const std::vector<FPP_CELL*>& cells = m_fpp_design->cells(FPP_SYMBOL::use(type_name));
        channel_cells.insert(channel_cells.end(), cells.begin(), cells.end());
    }
    std::vector<FPP_CELL*> dst_cells;
    for (const HINF_CLUSTER_INFO& connection : connections) {
        const FPP_SYMBOL src_type = element_symbol(connection.m_src_element);
        const FPP_SYMBOL dst_type = element_symbol(connection.m_dst_element);
        for (FPP_CELL* channel : channel_cells) {
            dst_cells.clear();
            // The source end has priority. Fan-in is tried only if the channel has no child of the
            // source type, not when that child turns out to have no matching fanout.
            if (FPP_CELL* src = first_child_of_type(channel, src_type)) {
                hssi_collect_fanout_cells_of_type(dst_cells, src, dst_type.cname(), "");
            } else if (FPP_CELL* dst = first_child_of_type(channel, dst_type)) {
                // On this branch the list holds source cells, despite its name.
                hssi_collect_fanin_cells_of_type(dst_cells, dst, src_type.cname(), "");
            }
            if (dst_cells.empty()) continue;
            // A connection is expected to lead to a single cell per channel; with two there would
            // be no rule for choosing which one joins.
            HSSI_ASSERT(dst_cells.size() == 1);
            FPP_CELL* cell = channel;
            // A cell without a parent joins the channel. One that has a parent must already be in
            // this same channel, since a cell cannot belong to two channels.
            if (dst_cells[0]->parent() == nullptr) {
                cell->add_child(dst_cells[0]);
            } else {
                HSSI_ASSERT(cell == dst_cells[0]->parent());
            }
        }
    }
}

// Attaches free I/O clusters to the cells they are linked with and records the pad count on the
// common parent. It reads the links of the element cells, so whatever should be grouped must be
// linked before this call.
void HSSI_FPP_DESIGN_BUILDER_IF::finish_io_clusters() {
    const HINF_DEVICE_DATA* device_data = m_module->device_data();
    if (device_data == nullptr) return;
    const FPP_SYMBOL io_cluster = m_common_symbols->IO_CLUSTER;
    const FPP_SYMBOL bonded_pads = m_common_symbols->HSSI_BONDED_IO_PADS;
    const FPP_VAL no_value(FPP_SYMBOL::NULL_VALUE);
    std::vector<FPP_CELL*> candidates;
    for (DEV_ELEMENT_ENUM element : device_data->get_io_cluster_elements()) {
        const FPP_SYMBOL element_type = element_symbol(element);
        // The parent type is the element's name with a suffix: an element "X" gets a parent of
        // type "X_CLUSTER".
        const FPP_SYMBOL top_type = FPP_SYMBOL::use((std::string(element_type.cname()) + "_CLUSTER").c_str());
        // A copy: creating a top cell of another type leaves this list alone, but stay safe.
        const std::vector<FPP_CELL*> cells = m_fpp_design->cells(element_type);
        for (FPP_CELL* cell : cells) {
            FPP_CELL* top = cell->parent();
            candidates.clear();
            // Accepts a link end that is an I/O cluster itself, or a buffer of the given type
            // directly inside one. Clusters that already have a parent are passed over, so earlier
            // grouping is kept.
            auto consider = [&](FPP_CELL* end, const char* buffer_name) {
                if (end == nullptr) return;
                if (end->type() == io_cluster) {
                    if (end->parent() == nullptr) candidates.push_back(end);
                } else if (std::string(end->type().cname()) == buffer_name) {
                    FPP_CELL* parent = end->parent();
                    if (parent != nullptr && parent->type() == io_cluster && parent->parent() == nullptr)
                        candidates.push_back(parent);
                }
            };
            for (const FPP_LINK* link : cell->links()) {
                // Direction matters: an input buffer counts only as the source of a link, an
                // output buffer only as its destination.
                consider(link->src(), "IO_INPUT_BUFFER");
                consider(link->dst(), "IO_OUTPUT_BUFFER");
            }
            if (!candidates.empty()) {
                // A new parent is made only when there is something to attach and the cell has
                // none; otherwise the clusters join the existing parent. The new one takes the
                // cell's name.
                if (top == nullptr) {
                    top = FPP_CELL::create(m_fpp_design, m_module);
                    top->set_type(top_type);
                    top->set_name(cell->name());
                    top->add_child(cell);
                }
                for (FPP_CELL* candidate : candidates)
                    if (candidate->parent() == nullptr) top->add_child(candidate);
            }
            // No parent and no candidates: there is no group whose pads could be counted.
            if (top == nullptr) continue;
            trace_top_children(top);
            if (std::string(top->type().cname()).find("HSSI_D2200K_CLUSTER") != std::string::npos) {
                trace_skip_bonded_pads();
                continue;
            }
            // Counted after the clusters are attached, so their pads are included.
            const size_t pads = top->get_descendants(m_common_symbols->IO_PAD).size();
            // Several cells can share one parent and reach this point in turn; the check keeps the
            // later ones from adding the requirement again.
            if (pads != 0 && !top->has_requirement(bonded_pads, no_value)) {
                top->add_requirement(FPP_REQUIREMENT(bonded_pads, no_value, static_cast<int>(pads), 0));
                trace_adding_bonded_io(top);
            }
        }
    }
}

// Links a cluster's output port to the core interface cell. An output whose atom has no cell is
// silently skipped, but once there is a cell its enclosing cluster must exist.
void HSSI_FPP_DESIGN_BUILDER_IF::link_oterm_to_pld(CDB_ATOM_OTERM* oterm, const HINF_ELEMENT_OPORT_INFO* oport) {
    const CDB_ATOM_NODE* atom = oterm->get_atom();
    FPP_CELL* cell = cell_of(atom);
    if (cell == nullptr) return;
    // The pair holds the cell type that owns the port and the port's symbol, so the link starts at
    // the ancestor of that type and not at the atom's own cell.
    const auto port = m_module->oport_symbol_of(static_cast<uint16_t>(atom->get_element_enum()),
                                                oterm->get_any_usage_as(), oterm->get_literal_index());
    FPP_CELL* interface_cell = pld_interface();
    FPP_CELL* cluster_cell = cell->ancestor(port.first);
    HSSI_ASSERT(cluster_cell != NULL);
    const FPP_SYMBOL pld_port =
        oport != nullptr ? m_symbol_table->hssi_to_pld_in_symbol(*oport) : m_common_symbols->HSSI_TO_PLD_IN;
    FPP_LINK::create(cluster_cell, port.second, interface_cell, pld_port, false);
}

void HSSI_FPP_DESIGN_BUILDER_IF::link_oterm_to_pld_input(CDB_ATOM_OTERM* oterm, const HINF_ELEMENT_OPORT_INFO& oport) {
    link_oterm_to_pld(oterm, &oport);
}

void HSSI_FPP_DESIGN_BUILDER_IF::link_oterm_to_common_pld_input(CDB_ATOM_OTERM* oterm) {
    link_oterm_to_pld(oterm, nullptr);
}

// Links the core interface cell to an input of a cluster, the reverse direction of
// link_oterm_to_pld. The interface port is chosen by the representative input and the number of
// the source, so inputs that share both also share the port.
void HSSI_FPP_DESIGN_BUILDER_IF::link_pld_to_hssi_iport(CDB_ATOM_OTERM* src, CDB_ATOM_ITERM* iterm,
                                                        const HINF_ELEMENT_IPORT_INFO& representative) {
    const CDB_ATOM_NODE* atom = iterm->get_atom();
    FPP_CELL* cell = cell_of(atom);
    if (cell == nullptr) return;
    const auto port = m_module->iport_symbol_of(static_cast<uint16_t>(atom->get_element_enum()), iterm->get_port_type(),
                                                iterm->get_literal_index());
    FPP_CELL* interface_cell = pld_interface();
    FPP_CELL* cluster_cell = cell->ancestor(port.first);
    HSSI_ASSERT(cluster_cell != NULL);

    // The sources of one representative are numbered in the order they are first linked; a source
    // that drives the port inverted counts as another source.
    const bool polarity =
        atom->is_iport_active_high(iterm->get_port_type()) ? iterm->is_inverted() : !iterm->is_inverted();
    // emplace returns the existing entry for a known representative, so the numbering continues
    // across calls.
    auto pld_to_hssi_oterm_map_insert_result = m_pld_to_hssi_oterm_map->emplace(representative, SOURCE_NUMBERS());
    SOURCE_NUMBERS& numbers = pld_to_hssi_oterm_map_insert_result.first->second;
    auto number = numbers.find(SOURCE_KEY(src, polarity));
    if (number == numbers.end()) {
        number = numbers.emplace(SOURCE_KEY(src, polarity), 0).first;
        HSSI_ASSERT(!(pld_to_hssi_oterm_map_insert_result.first->second.empty()));
        // The size is read after the insertion, hence the minus one. Source A gets 0, A with the
        // other polarity 1, B 2; a later A with the first polarity finds 0 again.
        number->second = static_cast<uint32_t>(numbers.size() - 1);
    }
    FPP_LINK::create(interface_cell,
                     m_symbol_table->pld_to_hssi_out_symbol(representative, static_cast<int>(number->second)),
                     cluster_cell, port.second, false);
}

// Tells whether the input is already driven by the core clock buffer; links from other sources do
// not count. `oport` is written only when the result is true. A missing cell or enclosing cluster
// simply means no link, where the linking methods assert the cluster.
bool HSSI_FPP_DESIGN_BUILDER_IF::iterm_has_link(CDB_ATOM_ITERM* iterm, HINF_ELEMENT_OPORT_INFO& oport) {
    HSSI_ASSERT(iterm != NULL);
    const CDB_ATOM_NODE* atom = iterm->get_atom();
    FPP_CELL* cell = cell_of(atom);
    if (cell == nullptr) return false;
    const auto port = m_module->iport_symbol_of(static_cast<uint16_t>(atom->get_element_enum()), iterm->get_port_type(),
                                                iterm->get_literal_index());
    FPP_CELL* cluster_cell = cell->ancestor(port.first);
    if (cluster_cell == nullptr) return false;
    const auto core_clock =
        PCC_TRANSLATOR::get().oport_to_symbols(DEV_ELEMENT_CORE_CLOCK, HSSI_OPORT_CLOCK_BUFFER_OUT, 0);
    for (const FPP_LINK* link : cluster_cell->get_links(port.second)) {
        const FPP_CELL* src = link->src();
        // A link may have no source cell and then cannot match.
        if (src == nullptr) continue;
        if (src->type() == core_clock.first && link->src_port() == core_clock.second) {
            oport = HINF_ELEMENT_OPORT_INFO(DEV_ELEMENT_CORE_CLOCK, HSSI_OPORT_CLOCK_BUFFER_OUT, 0);
            return true;
        }
    }
    return false;
}

// Registers an output with P2X if its element is in the given set. Null terms and other elements
// are ignored without a trace, so callers can pass terms unfiltered.
void HSSI_FPP_DESIGN_BUILDER_IF::register_p2x_oterm(CDB_ATOM_OTERM* oterm, const ELEMENT_SET& elements) {
    const bool debug = cfg_is_on("hssi_debug_msg", false);
    if (oterm == nullptr) return;
    const CDB_ATOM_NODE* atom = oterm->get_atom();
    if (atom == nullptr || elements.count(atom->get_element_enum()) == 0) return;
    // Detailed traces need both the setting and debug level 2.
    if (debug && hssi_debug_level_enabled(2)) {
        hssi_debug_trace_unchecked("P2X Registering OTERMs for atom %s [Id: %u] of type: %s", atom->get_string_hpath(),
                                   atom->get_id(), element_name(atom->get_element_enum()));
    }
    FPP_CELL* cell = cell_of(atom);
    // Registration needs the cell from create_cell; without it the term is traced and left
    // unregistered, and the build goes on.
    if (cell == nullptr) {
        hssi_debug_trace(MISSING_CELL_TEXT_OTERM, atom->get_string_hpath(), atom->get_id());
        return;
    }
    P2X::register_cell_port(cell, oterm, P2X::CORE_REGULAR);
    if (debug && hssi_debug_level_enabled(2)) {
        hssi_debug_trace_unchecked("   |---Registering OTERM %s[%u] of CELL %s as a %s link",
                                   oterm->get_port_symbol().cname(), oterm->get_literal_index(), cell->name(),
                                   "CORE REGULAR");
    }
}

// The input-side counterpart of register_p2x_oterm, with the same filters and the same dependence
// on an existing cell.
void HSSI_FPP_DESIGN_BUILDER_IF::register_p2x_iterm(CDB_ATOM_ITERM* iterm, const ELEMENT_SET& elements) {
    const bool debug = cfg_is_on("hssi_debug_msg", false);
    if (iterm == nullptr) return;
    const CDB_ATOM_NODE* atom = iterm->get_atom();
    if (atom == nullptr || elements.count(atom->get_element_enum()) == 0) return;
    if (debug && hssi_debug_level_enabled(2)) {
        hssi_debug_trace_unchecked("P2X Registering ITERMs for atom %s [Id: %u] of type %s", atom->get_string_hpath(),
                                   atom->get_id(), element_name(atom->get_element_enum()));
    }
    FPP_CELL* cell = cell_of(atom);
    if (cell == nullptr) {
        hssi_debug_trace(MISSING_CELL_TEXT_ITERM, atom->get_string_hpath(), atom->get_id());
        return;
    }
    P2X::register_cell_port(cell, iterm, P2X::CORE_REGULAR);
}

void HSSI_FPP_DESIGN_BUILDER_IF::link_oterm_to_iterm(CDB_ATOM_OTERM* oterm,
                                                     const std::vector<CDB_ATOM_ITERM*>& iterms) {
    // The module does the grouping; nothing is recorded here, so the source numbers and pad counts
    // stay as they are.
    m_module->cluster_oterm_fanout(oterm, iterms);
}
