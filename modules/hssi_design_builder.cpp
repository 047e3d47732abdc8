/*
 * Walks the atom netlist and the device's port maps and hands a sink the decisions on cells,
 * clusters and links. Links inside the transceiver blocks come from the device maps, or for test
 * elements from netlist connections that the test-element map confirms. Core links are the
 * complement: they are made for connections that the maps cannot explain without the core. Both
 * directions of that step build keys of element, port type and index and ask reached_iports about
 * them. The steps share the device information, whose path counts the core step resets and then
 * fills. Once a step fails, build skips the later ones.
 */
#include "modules/hssi_design_builder.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_atom_queries.h"
#include "foundation/hssi_format.h"
#include "platform/cdb/cdb_atom_blackbox.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cfg/cfg.h"
#include "platform/cut/cut_hssi_util.h"
#include "platform/cut/cut_lcell_util.h"
#include "platform/dev/dsym.h"
#include "platform/fpp/pcc_module.h"
#include "platform/gen/gen_profile.h"
#include "platform/vhd/vhd_root.h"

#include <map>
#include <string>

namespace {

using OPORT = HINF_ELEMENT_OPORT_INFO;
using IPORT = HINF_ELEMENT_IPORT_INFO;
using IPORT_SET = std::set<IPORT>;
using PORT_MAP = std::map<OPORT, IPORT_SET>;

// An element without a symbol gives an empty string, so a trace can name any element without a
// check of its own.
std::string element_name(DEV_ELEMENT_ENUM element) {
    boost::optional<VSYM_SCOPED_SYMBOL> symbol = dsym_enum_to_symbol(element);
    return symbol ? std::string(symbol->cname()) : std::string();
}

std::string port_name(DB_INPUT_PORT_TYPE port_type) { return dsym_enum_to_string(port_type, DSYM_STRING_NAME); }
std::string port_name(DB_OUTPUT_PORT_TYPE port_type) { return dsym_enum_to_string(port_type, DSYM_STRING_NAME); }

// Both key helpers take the element from hssi_get_atom_element_enum, not from the atom's own
// get_element_enum, and the callers that build keys by hand do the same. Lookups compare element,
// port type and index together, so a key built differently would miss its map entry, and a
// connection inside the transceiver would then look like one through the core.
OPORT oport_key(const CDB_ATOM_OTERM* oterm) {
    return OPORT(hssi_get_atom_element_enum(oterm->get_atom()), oterm->get_any_usage_as(), oterm->get_literal_index());
}

IPORT iport_key(const CDB_ATOM_ITERM* iterm) {
    return IPORT(hssi_get_atom_element_enum(iterm->get_atom()), iterm->get_port_type(), iterm->get_literal_index());
}

// The atoms of the netlist in node-list order (child netlists of blackboxes included).
template <typename FN> void for_each_atom(CDB_ATOM_NETLIST* netlist, FN&& fn) {
    // Without a netlist the walk visits nothing, and the steps built on it report success.
    if (netlist == nullptr) return;
    for (CDB_ATOM_NODE_LIST_ITERATOR it = netlist->begin_node_list(CDB_TRAVERSAL_HIERARCHY);
         it != netlist->end_node_list(); ++it) {
        CDB_ATOM_NODE* atom = *it;
        if (atom != nullptr) fn(atom);
    }
}

// The input ports an output port reaches inside the transceiver blocks, widened by the ports the
// router may exchange with them. The reached ports count themselves: a port reached directly is as
// internal as one reached through an exchange.
IPORT_SET reached_iports(const HINF_DEVICE_DATA* device_data, const PORT_MAP& map, const OPORT& oport) {
    IPORT_SET reached;
    auto it = map.find(oport);
    // A port that the map does not list reaches nothing, so the core-link steps treat all its
    // loads as lying outside the transceiver blocks.
    if (it == map.end()) return reached;
    reached = it->second;
    device_data->add_rotated_iports(it->second, reached);
    return reached;
}

// --- traces of the core-link decisions (one function per text) ---------------------------------

bool pld_link_traces_enabled() {
    // The setting is read on the first call and kept for the rest of the process, so a later
    // change to the configuration has no effect here.
    static const bool enabled = cfg_is_on("hssi_debug_pld_to_hssi_link_creation", false);
    return enabled;
}

void trace_checking_link(const OPORT& op, const IPORT& k) {
    hssi_debug_trace("Checking if PLD to HSSI link should be created: oport: %s on atom: %s --> iport: %s on atom: %s",
                     port_name(op.m_port_type), element_name(op.m_element), port_name(k.m_port_type),
                     element_name(k.m_element));
}

void trace_cclk_promotes_iport(const IPORT& k) {
    hssi_debug_trace("  Will skip PLD to HSSI link as CCLK will promote the iport: %s on atom: %s",
                     port_name(k.m_port_type), element_name(k.m_element));
}

void trace_cclk_promotes_oport(const OPORT& op) {
    hssi_debug_trace("  Will skip PLD to HSSI link as CCLK will promote the oport: %s on atom: %s",
                     port_name(op.m_port_type), element_name(op.m_element));
}

void trace_dcm_iport(const IPORT& k) {
    hssi_debug_trace("  Will skip PLD to HSSI link for DCM iport: %s on atom: %s", port_name(k.m_port_type),
                     element_name(k.m_element));
}

void trace_pldif_hio_iport(const IPORT& k) {
    hssi_debug_trace(
        "  Will skip PLD to HSSI link for PLDIF HIO iport to workaround RPI reachability issue: %s on atom: %s",
        port_name(k.m_port_type), element_name(k.m_element));
}

void trace_checking_constant_link(const IPORT& k) {
    hssi_debug_trace("Checking if PLD to HSSI link should be created: GND/VCC --> iport: %s on atom: %s",
                     port_name(k.m_port_type), element_name(k.m_element));
}

void trace_will_create(const IPORT& k) {
    hssi_debug_trace("    Will create PLD_TO_HSSI link for iport: %s on atom: %s", port_name(k.m_port_type),
                     element_name(k.m_element));
}

void trace_will_not_create(const IPORT& k) {
    hssi_debug_trace("    Will NOT create PLD_TO_HSSI link for iport: %s on atom: %s", port_name(k.m_port_type),
                     element_name(k.m_element));
}

void trace_stale_element(const CDB_ATOM_NODE* atom, DEV_ELEMENT_ENUM element) {
    // Tested first, so that the path and name strings are built only when the trace can be
    // printed.
    if (!hssi_debug_level_enabled(2)) return;
    hssi_debug_trace("Atom id %d (%s) uses element %s, which the device information was built without: "
                     "its cell gets no transceiver links",
                     static_cast<int>(atom->get_id()), atom->get_string_hpath(), element_name(element));
}

// Whether the hierarchy database keeps the blackbox's instance in the design.
bool blackbox_in_hierarchy(const CDB_ATOM_NODE* blackbox) {
    // A missing root, top entry or instance answers false at once, and create_hssi_to_pld_links
    // then ignores the blackbox as a load.
    VHD_ROOT* root = VHD_ROOT::get();
    if (root == nullptr) return false;
    const VHD_ENTRY* top = root->get_entry("");
    if (top == nullptr) return false;
    const VHD_ENTRY* entry = top->get_entry(blackbox->get_instance_name());
    return entry != nullptr && entry->is_in_design();
}

}  // namespace

// --- the sink's defaults -------------------------------------------------------------------------

HSSI_DESIGN_BUILDER_IF::~HSSI_DESIGN_BUILDER_IF() = default;
// A sink overrides just the decisions it cares about. The two default results let the builder
// carry on: false from iterm_has_link makes it use the term's source in the netlist, and true from
// create_cluster keeps build from stopping after the clusters.
void HSSI_DESIGN_BUILDER_IF::create_cell(CDB_ATOM_NODE*) {}
void HSSI_DESIGN_BUILDER_IF::link_pld_to_hssi_iport(CDB_ATOM_OTERM*, CDB_ATOM_ITERM*, const HINF_ELEMENT_IPORT_INFO&) {}
void HSSI_DESIGN_BUILDER_IF::link_oterm_to_pld_input(CDB_ATOM_OTERM*, const HINF_ELEMENT_OPORT_INFO&) {}
void HSSI_DESIGN_BUILDER_IF::link_oterm_to_common_pld_input(CDB_ATOM_OTERM*) {}
bool HSSI_DESIGN_BUILDER_IF::iterm_has_link(CDB_ATOM_ITERM*, HINF_ELEMENT_OPORT_INFO&) { return false; }
void HSSI_DESIGN_BUILDER_IF::register_p2x_oterm(CDB_ATOM_OTERM*, const ELEMENT_SET&) {}
void HSSI_DESIGN_BUILDER_IF::register_p2x_iterm(CDB_ATOM_ITERM*, const ELEMENT_SET&) {}
bool HSSI_DESIGN_BUILDER_IF::create_cluster(const HINF_CLUSTER_RECORD&) { return true; }
void HSSI_DESIGN_BUILDER_IF::create_channel_cluster(const HINF_CONST_ARRAY<HINF_CLUSTER_INFO>&) {}
void HSSI_DESIGN_BUILDER_IF::link_oterm_to_iterm(CDB_ATOM_OTERM*, const std::vector<CDB_ATOM_ITERM*>&) {}
void HSSI_DESIGN_BUILDER_IF::create_clustering_connection(const HINF_ELEMENT_OPORT_INFO&, const IPORT_SET&) {}
void HSSI_DESIGN_BUILDER_IF::finish_io_clusters() {}

// --- the builder ---------------------------------------------------------------------------------

HSSI_DESIGN_BUILDER::HSSI_DESIGN_BUILDER(CDB_ATOM_NETLIST* netlist, const HINF_DEVICE_DATA* device_data,
                                         HSSI_DEVICE_INFO* device_info, HSSI_DESIGN_BUILDER_IF* builder_if,
                                         PCC_MODULE* module, bool use_common_hssi_to_pld_in)
    : m_module(module), m_netlist(netlist), m_device_data(device_data), m_device_info(device_info),
      m_builder_if(builder_if), m_use_common_hssi_to_pld_in(use_common_hssi_to_pld_in) {}

HSSI_DESIGN_BUILDER::~HSSI_DESIGN_BUILDER() = default;

// The test is for the transceiver section. create_cells requires it of the atom's element, while
// create_links is content when one end of a port pair passes.
bool HSSI_DESIGN_BUILDER::is_section2_block(DEV_ELEMENT_ENUM element) const {
    return m_device_info->is_element_in_section(element, HSSI_SECTION_TRANSCEIVER);
}

bool HSSI_DESIGN_BUILDER::build() {
    bool result = create_cells();
    if (result) result = create_clusters();
    // The bracket opens whatever the clusters gave, and is closed on every path below.
    m_module->init_restrict();
    // After a failure, result stays false through the remaining tests, so control falls straight
    // to remove_restrict. An early return added here would leave the bracket open.
    if (result) result = create_links();
    if (result) {
        m_builder_if->finish_io_clusters();
        result = create_te_test_atom_links();
    }
    // Core links come last and are made only for a device information that models the routing to
    // the core; without it, build ends with the result of the test-element links.
    if (result && m_device_info->with_pld_routing()) result = create_pld_links();
    m_module->remove_restrict();
    return result;
}

bool HSSI_DESIGN_BUILDER::create_cells() {
    GEN_PROFILER profiler("HSSI", "HSSI_DESIGN_BUILDER::create_cells");
    for_each_atom(m_netlist, [this](CDB_ATOM_NODE* atom) {
        const DEV_ELEMENT_ENUM element = atom->get_element_enum();
        if (m_device_info->unmodelled_hssi_elements().contains(element)) {
            // The device information models every element the device data lists for fitter-inserted
            // atoms. An element of that list left out contradicts the model itself. Any other element
            // comes from an atom inserted after the model was built: the atom still gets its cell, so
            // the placer accounts for it, but its ports have no model and get no transceiver links.
            bool listed = false;
            for (DEV_ELEMENT_ENUM auto_inserted : m_device_data->get_elements_to_model())
                listed = listed || auto_inserted == element;
            if (listed) {
                HSSI_INTERNAL_ERROR(
                    hssi_format_to_string(
                        "HSSI_DEVICE_INFO eliminated element %s but atom id %d (%s) still uses this element - if "
                        "this is an auto-inserted atom, then the element needs to be added to HSSI device data "
                        "(ZIDE_DB_AUTO_INSERTED_ELEMENT_ARRAY)",
                        element_name(element), static_cast<int>(atom->get_id()), atom->get_string_hpath())
                        .c_str());
                return;
            }
            trace_stale_element(atom, element);
        }
        // Reached by modelled elements and by late atoms alike. An atom outside the transceiver
        // section gets no cell, even if it was just traced.
        if (is_section2_block(element)) m_builder_if->create_cell(atom);
    });
    return true;
}

bool HSSI_DESIGN_BUILDER::create_clusters() {
    GEN_PROFILER profiler("HSSI", "HSSI_DESIGN_BUILDER::create_clusters");
    // create_cluster stands to the left of && so that it runs even when result is already false.
    // With the operands swapped, the first failure would hide the remaining records from the sink.
    bool result = true;
    // Every record is offered, also after one failed.
    for (const HINF_CLUSTER_RECORD& record : m_device_data->get_cluster_infos())
        result = m_builder_if->create_cluster(record) && result;
    return result;
}

bool HSSI_DESIGN_BUILDER::create_links() {
    GEN_PROFILER profiler("HSSI", "HSSI_DESIGN_BUILDER::create_links");
    // Declared outside the loop for reuse and cleared for every output port, so inputs gathered
    // for one port do not leak into the next connection.
    IPORT_SET linked;
    for (const auto& [oport, iports] : m_device_info->oport_dst_iport_set_map()) {
        linked.clear();
        const bool oport_in_hssi = is_section2_block(oport.m_element);
        for (const IPORT& iport : iports) {
            if (HSSI_DEVICE_INFO::is_excluded_link_port_pair(oport, iport)) continue;
            // A pair is dropped only when both ends lie outside the transceiver section. An output
            // outside it that feeds one input inside and one outside keeps just the first.
            if (!oport_in_hssi && !is_section2_block(iport.m_element)) continue;
            linked.insert(iport);
            m_device_data->add_rotated_iports(iport, linked);
        }
        // An output whose pairs were all filtered out makes no connection, not an empty one.
        if (linked.empty()) continue;
        // When the router may exchange the output, every port of the rotation gets a connection
        // with the same input set: a rotation of three ports gives three calls. The port itself is
        // then connected only if the rotation lists it.
        const HINF_OPORT_ROTATION_INFO* rotation =
            m_device_data->find_oport_rotation_info(oport.m_element, oport.m_port_type, oport.m_port_index);
        if (rotation != nullptr) {
            for (const OPORT& alternative : rotation->m_oports)
                m_builder_if->create_clustering_connection(alternative, linked);
        } else {
            m_builder_if->create_clustering_connection(oport, linked);
        }
    }
    m_builder_if->create_channel_cluster(m_device_data->get_channel_cluster_connections());
    return true;
}

// Links test-element atoms in two passes over each atom. The first goes from its outputs to the
// loads that the test-element map allows, and the second from its inputs back to sources of other
// kinds. Both need a connection in the netlist and a matching entry in the map.
bool HSSI_DESIGN_BUILDER::create_te_test_atom_links() {
    GEN_PROFILER profiler("HSSI", "HSSI_DESIGN_BUILDER::create_te_test_atom_links");
    const PORT_MAP& te_map = m_device_info->te_test_atom_oport_dst_iport_set_map();
    std::vector<CDB_ATOM_ITERM*> iterms;
    for_each_atom(m_netlist, [&](CDB_ATOM_NODE* atom) {
        // The atom's own element picks out the test elements, while the map keys below use the
        // model element, which may differ.
        if (atom->get_element_enum() != DEV_ELEMENT_TE_TEST_ATOM) return;
        const DEV_ELEMENT_ENUM model = hssi_get_atom_element_enum(atom);
        for (auto oit = atom->begin_oterm(); oit != atom->end_oterm(); ++oit) {
            CDB_ATOM_OTERM* oterm = *oit;
            if (oterm == nullptr) continue;
            auto entry = te_map.find(OPORT(model, oterm->get_any_usage_as(), oterm->get_literal_index()));
            if (entry == te_map.end()) continue;
            iterms.clear();
            for (CDB_ATOM_ITERM* iterm = oterm->begin_iterm_fanout(1); iterm != nullptr;
                 iterm = iterm->get_next_fanout(3)) {
                // Loads that the map does not allow are left out here. The output is still
                // reported to the sink when none remain, with an empty list.
                if (entry->second.count(iport_key(iterm)) != 0) iterms.push_back(iterm);
            }
            m_builder_if->link_oterm_to_iterm(oterm, iterms);
        }
        // The second pass reports one input at a time through slot 0. The resize guarantees that
        // the slot exists, whether the first pass left the vector empty or with several entries.
        iterms.resize(1);
        for (auto iit = atom->begin_iterm(); iit != atom->end_iterm(); ++iit) {
            CDB_ATOM_ITERM* iterm = *iit;
            if (iterm == nullptr) continue;
            CDB_ATOM_OTERM* src = iterm->get_source();
            // A source that is itself a test element was already handled from its output side,
            // when the first pass visited its atom. Taking it here as well would report the same
            // connection twice.
            if (src == nullptr || src->get_atom()->get_element_enum() == DEV_ELEMENT_TE_TEST_ATOM) continue;
            auto entry = te_map.find(oport_key(src));
            if (entry == te_map.end()) continue;
            if (entry->second.count(IPORT(model, iterm->get_port_type(), iterm->get_literal_index())) == 0) continue;
            iterms[0] = iterm;
            m_builder_if->link_oterm_to_iterm(src, iterms);
        }
    });
    return true;
}

bool HSSI_DESIGN_BUILDER::create_pld_links() {
    GEN_PROFILER profiler("HSSI", "HSSI_DESIGN_BUILDER::create_pld_links");
    // The two link steps below add to counts kept in the device information, so a repeated run has
    // to start them afresh.
    m_device_info->reset_path_counts();
    bool result = true;
    for_each_atom(m_netlist, [&](CDB_ATOM_NODE* atom) {
        if (!m_device_info->is_element_in_section(atom->get_element_enum(), HSSI_SECTION_TRANSCEIVER)) return;
        // Both directions run before their results are combined, so a failure in one neither skips
        // the other nor keeps later atoms from being visited.
        const bool to_hssi = create_pld_to_hssi_links(atom);
        const bool to_pld = create_hssi_to_pld_links(atom);
        result = result && to_hssi && to_pld;
    });
    return result;
}

// Decides for each input that the core can drive whether its signal really comes through the core.
// With a source, a link is needed when the device map has no path from that source to the input;
// clock promotion and the other exceptions can then only withdraw it. For a constant the port's
// own rules decide. A needed link is either counted, when the input's mapping is unique, or sent
// to the sink.
bool HSSI_DESIGN_BUILDER::create_pld_to_hssi_links(CDB_ATOM_NODE* atom) {
    const bool traces = pld_link_traces_enabled();
    const DEV_ELEMENT_ENUM element = atom->get_element_enum();
    const DEV_ELEMENT_ENUM model = hssi_get_atom_element_enum(atom);
    // Test elements have a port map of their own. Looking them up in the general map could make
    // their internal connections seem to need the core.
    const PORT_MAP& map = element == DEV_ELEMENT_TE_TEST_ATOM ? m_device_info->te_test_atom_oport_dst_iport_set_map()
                                                              : m_device_info->oport_dst_iport_set_map();
    const std::set<DEV_ELEMENT_ENUM>& periph_elements = m_device_info->section_element_set(HSSI_SECTION_CORE_INTERFACE);
    const bool registers_p2x = CUT_HSSI_UTIL::is_new_generation_family();

    for (auto iit = atom->begin_iterm(); iit != atom->end_iterm(); ++iit) {
        CDB_ATOM_ITERM* iterm = *iit;
        if (iterm == nullptr) continue;
        const IPORT key(model, iterm->get_port_type(), iterm->get_literal_index());
        if (!m_device_info->is_iport_driven_by_core(key.m_element, key.m_port_type, key.m_port_index)) continue;

        OPORT paired_oport;
        const bool paired = m_device_data->find_paired_oport(key, &paired_oport);
        const bool same_atom = paired && paired_oport.m_element == element;
        // True only when the input's paired output sits on this same atom and has at least one
        // load. It also stays false when there is no such output, which is why the tests below ask
        // for same_atom as well.
        bool feeds = false;
        if (same_atom) {
            const CDB_ATOM_OTERM* paired_oterm = atom->get_output_term_by_type(paired_oport.m_port_type, 0);
            feeds = paired_oterm != nullptr && paired_oterm->begin_iterm_fanout(1) != nullptr;
        }

        CDB_ATOM_OTERM* src = iterm->get_source();
        bool needed = false;
        bool decided = true;
        if (src != nullptr) {
            OPORT op;
            // A link that the sink already recorded takes precedence over the netlist:
            // reachability is then judged from the port that link comes from, not from the term's
            // direct source.
            if (!m_builder_if->iterm_has_link(iterm, op)) op = oport_key(src);
            if (traces) trace_checking_link(op, key);
            // If the map gives inputs A and B for this output, directly or by exchange, A needs no
            // core link, while an input C outside that set does.
            needed = reached_iports(m_device_data, map, op).count(key) == 0;
            const int global_type = iterm->get_global();
            // A promoted clock input stays off the core links unless its signal is marked local.
            // The tests from here on can only clear needed, so their order affects the traces but
            // not the result.
            if (m_device_data->is_core_clock_promoted_iport(key) && global_type != HSSI_GLOBAL_TYPE_LOCAL) {
                needed = false;
                if (traces) trace_cclk_promotes_iport(key);
            }
            if (m_device_data->is_core_clock_promoted_oport(op)) {
                needed = false;
                if (traces) trace_cclk_promotes_oport(op);
            }
            // Applies where the device has a DCM and the signal has a real global type. Unlike the
            // clock test above, it leaves an input of type NONE alone.
            if (m_device_info->has_dcm_element() && global_type != HSSI_GLOBAL_TYPE_NONE &&
                global_type != HSSI_GLOBAL_TYPE_LOCAL) {
                needed = false;
                if (traces) trace_dcm_iport(key);
            }
            // A logic cell whose output is constant ground is treated like a tied-off input: no
            // link is made if the paired output on this atom drives nothing.
            if (src->get_atom()->get_element_enum() == DEV_ELEMENT_LCELL_COMB &&
                CUT_LCELL_UTIL::oterm_is_comb_gnd(src) && paired && same_atom && !feeds) {
                needed = false;
                if (traces) trace_pldif_hio_iport(key);
            }
        } else if (!iterm->is_connected(false)) {
            // An input with no source and no connection gets no link; a tied input goes on to the
            // constant rules below.
            decided = false;
        } else {
            if (traces) trace_checking_constant_link(key);
            // Ground and other constants follow different rules. Ground is judged by the exact
            // port and is always ignored on a test element, while any other constant is judged by
            // the port type alone.
            if (iterm->is_logical_gnd()) {
                needed = !(m_device_data->is_ignored_if_gnd_pld_iport(key) || element == DEV_ELEMENT_TE_TEST_ATOM);
            } else {
                needed = !m_device_data->is_iport_type_ignored_if_constant(key.m_port_type);
            }
            if (paired && same_atom && !feeds) {
                needed = false;
                if (traces) trace_pldif_hio_iport(key);
            }
        }

        // Inputs that share a port are linked through one representative. The decision above was
        // made with the term's own key, so the replacement must not happen earlier.
        const IPORT representative = m_device_info->get_shared_iport_representative(key);
        if (decided && needed) {
            // An input with a unique mapping leaves the placer nothing to choose, so its path is
            // counted and no link object is made.
            if (m_device_info->has_unique_iport_mapping(representative)) {
                m_device_info->count_pld_to_hssi_path();
            } else {
                if (traces) trace_will_create(key);
                m_builder_if->link_pld_to_hssi_iport(src, iterm, representative);
                if (registers_p2x) m_builder_if->register_p2x_oterm(src, periph_elements);
            }
        } else {
            // A uniquely mapped input that needs no core path still has its source atom noted in
            // the device information. Constant inputs have no atom to note.
            if (m_device_info->has_unique_iport_mapping(representative) && src != nullptr)
                m_device_info->note_unique_iport_source_atom(static_cast<int>(src->get_atom()->get_id()));
            if (traces) trace_will_not_create(key);
        }
    }
    return true;
}

// The reverse direction: an output that can drive the core is linked when at least one of its
// loads cannot be reached inside the transceiver blocks. The link belongs to the output, so
// several such loads still make one link.
bool HSSI_DESIGN_BUILDER::create_hssi_to_pld_links(CDB_ATOM_NODE* atom) {
    const DEV_ELEMENT_ENUM element = atom->get_element_enum();
    const DEV_ELEMENT_ENUM model = hssi_get_atom_element_enum(atom);
    const PORT_MAP& map = element == DEV_ELEMENT_TE_TEST_ATOM ? m_device_info->te_test_atom_oport_dst_iport_set_map()
                                                              : m_device_info->oport_dst_iport_set_map();
    const std::set<DEV_ELEMENT_ENUM>& periph_elements = m_device_info->section_element_set(HSSI_SECTION_CORE_INTERFACE);
    const bool registers_p2x = CUT_HSSI_UTIL::is_new_generation_family();

    for (auto oit = atom->begin_oterm(); oit != atom->end_oterm(); ++oit) {
        CDB_ATOM_OTERM* oterm = *oit;
        if (oterm == nullptr) continue;
        const OPORT op(model, oterm->get_any_usage_as(), oterm->get_literal_index());
        const bool unique = m_device_info->has_unique_oport_mapping(op);
        if (!m_device_info->does_oport_drive_core(op.m_element, op.m_port_type, op.m_port_index)) continue;
        // With promotion enabled, test-element outputs that feed a DCM as clocks are skipped
        // before their loads are examined, so they are neither counted nor linked.
        if (m_device_info->promote_te_test_atom_dcm_clocks_enabled() && element == DEV_ELEMENT_TE_TEST_ATOM &&
            m_device_info->te_test_atom_oports_to_dcm().count(op) != 0)
            continue;

        const IPORT_SET reached = reached_iports(m_device_data, map, op);
        bool outside = false;
        // One load outside is enough, and the search then stops. With loads A, reached inside, and
        // B, not reached, the result is true whichever comes first.
        for (CDB_ATOM_ITERM* iterm : oterm->fanout(2)) {
            if (outside) break;
            if (iterm == nullptr) continue;
            const CDB_ATOM_NODE* load = iterm->get_atom();
            // A blackbox counts as a load only while the hierarchy keeps its instance, and is not
            // asked whether it is hidden. Other atoms are ignored when hidden, so an output with
            // nothing but ignored loads gets no link.
            if (load->is_blackbox()) {
                if (!blackbox_in_hierarchy(load)) continue;
            } else if (load->is_hidden()) {
                continue;
            }
            outside = reached.count(iport_key(iterm)) == 0;
        }
        // Promoted clocks do not use core links, whatever their loads are. The port is tested here
        // and the individual term on the next line.
        if (m_device_data->is_core_clock_promoted_oport(op)) outside = false;
        if (!outside || m_device_info->is_promoted_clock_oterm(oterm)) continue;

        if (unique) {
            m_device_info->count_hssi_to_pld_path();
            continue;
        }
        // In common mode the sink receives just the term, so the port it came from plays no part
        // in the link; otherwise the port is passed along.
        if (m_use_common_hssi_to_pld_in) {
            m_builder_if->link_oterm_to_common_pld_input(oterm);
        } else {
            m_builder_if->link_oterm_to_pld_input(oterm, op);
        }
        // On the newer families every load of a linked output is registered, including loads that
        // are reached inside the transceiver blocks. Uniquely mapped outputs have already left the
        // loop.
        if (registers_p2x) {
            for (CDB_ATOM_ITERM* iterm = oterm->begin_iterm_fanout(1); iterm != nullptr;
                 iterm = iterm->get_next_fanout(3))
                m_builder_if->register_p2x_iterm(iterm, periph_elements);
        }
    }
    return true;
}
