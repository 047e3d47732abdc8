// The divider step of the atom insertion: every transceiver reference clock that enters through an I/O
// input buffer must reach the transceiver blocks through exactly one reference-clock divider. Per input
// buffer the step finds the dividers the buffer drives, inserts one where the buffer drives transceiver
// reference-clock inputs directly or sits on a dedicated reference-clock pad, moves the buffer's other
// loads behind it (core loads through a refclk-to-core atom where the device has no direct path),
// merges duplicate dividers into the one with the smallest id, registers the core-clock promotion of
// the core paths and reports what cannot be made legal.
#include "netlist_ops/hssi_insert_atoms_op.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "foundation/hssi_load_time.h"
#include "foundation/hssi_port_connection.h"
#include "messages/hssi_messages.h"
#include "netlist_ops/hssi_clock_sources.h"
#include "netlist_ops/hssi_pad_lookup.h"
#include "platform/amm/amm_atom_mod_utility.h"
#include "platform/cclk/cclk_promotion_rule.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_hier.h"
#include "platform/cdb/cdb_lutmask.h"
#include "platform/cga/cga_interface.h"
#include "platform/cut/cut_atom_io.h"
#include "platform/cut/cut_atom_util.h"
#include "platform/cut/cut_lcell_util.h"
#include "platform/cut/cut_msgr.h"
#include "platform/dev/dsym.h"
#include "platform/hdb/hdb_instance_name.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int BTI_MODE_SELECTOR = 1;

constexpr int FANOUT_TRAVERSAL = 1;
constexpr int NEXT_FANOUT_TRAVERSAL = 3;
constexpr int BUFFER_FANOUT_TRAVERSAL = 2;
constexpr int LOCAL_TRAVERSAL = 0;

constexpr const char* DEBUG_STR = "HSSI";

bool is_reva() { return hssi_current_device_has_trait_34() || hssi_load_time_switches().zide_dc_force_reva; }

void post_now(MSG_BASE* msg) { std::unique_ptr<MSG_BASE>(msg)->post(); }

// The first load of an output (in fan-out order) at an input of the port type; null when none.
CDB_ATOM_ITERM* first_load_of_type(const CDB_ATOM_OTERM* oterm, DB_INPUT_PORT_TYPE port_type) {
    for (CDB_ATOM_ITERM* load = oterm->begin_iterm_fanout(FANOUT_TRAVERSAL); load != nullptr;
         load = load->get_next_fanout(NEXT_FANOUT_TRAVERSAL)) {
        if (load->get_port_type() == port_type) return load;
    }
    return nullptr;
}

void create_promotion_rule(CDB_ATOM_OTERM* source, bool allow_user_override) {
    CCLK_PROMOTION_RULE* rule = CCLK_PROMOTION_RULE::create();
    rule->add_src_oterm(source);
    rule->set_debug_str(DEBUG_STR);
    rule->set_allow_user_override(allow_user_override);
}

// Registers the promotion of an existing refclk-to-core atom's output: on revision-A devices the
// logic cell behind it is the source and the user may override it; otherwise the output itself, which
// the design builder then leaves without its usual link.
void promote_existing_core_path(HSSI_DEVICE_INFO* device_info, CDB_ATOM_OTERM* core_path_oterm) {
    if (is_reva()) {
        const CDB_ATOM_ITERM* first_load = core_path_oterm->begin_iterm_fanout(FANOUT_TRAVERSAL);
        if (first_load == nullptr) return;
        // A cell without the output has nothing to promote.
        CDB_ATOM_OTERM* cell_oterm = first_load->get_atom()->get_output_term_by_type(HSSI_OPORT_LCELL_OUT);
        if (cell_oterm != nullptr) create_promotion_rule(cell_oterm, true);
        return;
    }
    create_promotion_rule(core_path_oterm, false);
    device_info->add_promoted_clock_oterm(core_path_oterm);
}

// The path that messages show for the partition a netlist stands for.
std::string partition_path(const CDB_ATOM_NETLIST* netlist) {
    const HDB_INSTANCE_NAME* instance = HDB_INSTANCE_NAME::find_path(netlist->get_hpath());
    return instance != nullptr ? instance->get_short_hpath(0) : netlist->get_hpath();
}

// The divider table of the device, read once per run.
struct DIVIDER_KINDS {
    std::map<uint16_t, const HSSI_REFCLK_DIVIDER_INFO*> by_basic_type;
    std::vector<const HSSI_REFCLK_DIVIDER_INFO*> usable;
    HINF_DEVICE_DATA::IPORT_SET reachable_iports;
    std::map<DB_INPUT_PORT_TYPE, const HSSI_REFCLK_DIVIDER_INFO*> by_iport_type;
    std::vector<DEV_ELEMENT_ENUM> excluded_elements;
    HINF_CONST_ARRAY<HSSI_REFCLK_DIVIDER_INFO> table;
    CDB_ATOM_BASIC_TYPE core_atom_type{};
    bool zc_or_ze = false;

    const HSSI_REFCLK_DIVIDER_INFO* first_usable() const { return usable.empty() ? nullptr : usable.front(); }
    // The last record of the whole table of the element, else the first usable one.
    const HSSI_REFCLK_DIVIDER_INFO* of_element(uint16_t element) const {
        const HSSI_REFCLK_DIVIDER_INFO* found = nullptr;
        for (int i = 0; i < table.size(); ++i) {
            if (table[i].m_element == element) found = &table[i];
        }
        return found != nullptr ? found : first_usable();
    }
    bool is_excluded(DEV_ELEMENT_ENUM element) const {
        for (DEV_ELEMENT_ENUM excluded : excluded_elements) {
            if (excluded == element) return true;
        }
        return false;
    }
};

// What one input buffer drives.
struct BUFFER_LOADS {
    std::set<CDB_ATOM_NODE*, CDB_ATOM_NODE_ID_LESS> dividers;
    std::vector<CDB_ATOM_ITERM*> other_loads;
    const HSSI_REFCLK_DIVIDER_INFO* chosen = nullptr;
    bool needs_divider = false;
    bool div2 = false;
    CDB_ATOM_NODE* divider = nullptr;
};

// What the buffer's located pads say. False for a buffer on a located pad that is no dedicated
// reference-clock pad; a dedicated one needs the divider its pad names, when it names one.
bool read_pads(const HINF_DEVICE_DATA* device_data, const DIVIDER_KINDS& kinds, const CDB_ATOM_NODE* ibuf,
               BUFFER_LOADS& loads) {
    std::string p_pad_name;
    std::string n_pad_name;
    const int p_kind = hssi_refclk_pad_kind(CUT_ATOM_IO::get_pad_from_buffer(ibuf, true), &p_pad_name);
    const int n_kind = hssi_refclk_pad_kind(CUT_ATOM_IO::get_pad_from_buffer(ibuf, false), &n_pad_name);
    if (p_kind == 1 || n_kind == 1) {
        hssi_debug_trace("PAD fam %s %s", p_pad_name.c_str(), n_pad_name.c_str());
        loads.needs_divider = true;
        DEV_ELEMENT_ENUM element =
            p_kind == 1 ? device_data->get_refclk_divider_element_of_pad(p_pad_name) : DEV_ELEMENT_ENUM{};
        if (element == DEV_ELEMENT_ENUM{} && n_kind == 1)
            element = device_data->get_refclk_divider_element_of_pad(n_pad_name);
        if (element != DEV_ELEMENT_ENUM{}) {
            loads.chosen = kinds.of_element(static_cast<uint16_t>(element));
        } else {
            loads.needs_divider = false;
            loads.chosen = kinds.first_usable();
        }
    }
    return p_kind != 2 && n_kind != 2;
}

// Registers the promotion of a found divider's existing core path.
void promote_core_path_of(HSSI_DEVICE_INFO* device_info, const CDB_ATOM_NODE* divider) {
    const CDB_ATOM_OTERM* core_oterm = divider->get_output_term_by_type(HSSI_OPORT_REFCLK_TO_CORE, 0);
    if (core_oterm == nullptr || !core_oterm->has_fanout(FANOUT_TRAVERSAL)) return;
    const CDB_ATOM_ITERM* core_path = first_load_of_type(core_oterm, HSSI_IPORT_REFCLK_CORE_PATH);
    CDB_ATOM_OTERM* core_path_oterm =
        core_path != nullptr ? core_path->get_atom()->get_output_term_by_type(HSSI_OPORT_REFCLK_CORE_PATH, 0) : nullptr;
    if (core_path_oterm != nullptr) promote_existing_core_path(device_info, core_path_oterm);
}

// Sorts the buffer's loads into its dividers and its other loads, and finds whether it needs a divider
// and of which kind. False when a load shows that the buffer is not the step's to rewire: a reference-
// clock mux of a CDR PLL kept alive for an unused channel, or a whole transceiver tile.
bool walk_loads(HSSI_DEVICE_INFO* device_info, DIVIDER_KINDS& kinds, const CDB_ATOM_OTERM* ibuf_oterm,
                BUFFER_LOADS& loads) {
    for (CDB_ATOM_ITERM* load = ibuf_oterm->begin_iterm_fanout(BUFFER_FANOUT_TRAVERSAL); load != nullptr;
         load = load->get_next_fanout(NEXT_FANOUT_TRAVERSAL)) {
        CDB_ATOM_NODE* atom = load->get_atom();
        if (atom->is_port_atom() || atom->is_blackbox()) {
            // The walk itself visits what lies beyond a hierarchy boundary.
            const CDB_ATOM_OTERM* beyond = cdb_hier_get_equivalent_oterm(load);
            if (beyond != nullptr && beyond->has_fanout(LOCAL_TRAVERSAL)) continue;
        }
        const CDB_ATOM_BASIC_TYPE basic_type = atom->get_basic_atom_type();
        if (atom->get_atom_type() == HSSI_ATOM_TYPE_REFCLK_MUX) {
            const CDB_ATOM_NODE* cdr_pll = CUT_ATOM_UTIL::get_cdrpll_atom_driven_by_refclk_mux(atom);
            if (cdr_pll != nullptr && CUT_ATOM_UTIL::is_cdr_pll_atom_in_BTI_mode(cdr_pll, BTI_MODE_SELECTOR))
                return false;
        }
        if (hinf_is_hssi_tile(atom->get_element_enum())) return false;

        const HSSI_REFCLK_DIVIDER_INFO* kind = loads.chosen;
        const auto by_type = kinds.by_basic_type.find(basic_type);
        if (by_type != kinds.by_basic_type.end()) {
            kind = by_type->second;
            loads.chosen = kind;
        }
        if (kind != nullptr && load->is_used_as(kind->m_iport_type) &&
            load->get_literal_index() == kind->m_iport_index) {
            // Only an M-tile divider (it has no path to the core) that carries its div2 switch at 0 is marked.
            int enable_div2 = -1;
            if (atom->get_element_enum() == DEV_ELEMENT_MK3_REFCLK &&
                cga_current_interface()->get_enum_data(atom, HSSI_PARAM_MK3_REFCLK_ENABLE_DIV2, &enable_div2) &&
                enable_div2 == 0) {
                loads.div2 = true;
            }
            loads.dividers.insert(atom);
            loads.needs_divider = true;
            loads.divider = atom;
            promote_core_path_of(device_info, atom);
            continue;
        }
        if (basic_type == kinds.core_atom_type) continue;  // an existing refclk-to-core atom

        loads.other_loads.push_back(load);
        const int global_type = load->get_global();
        // Loads of these global types can be moved behind a divider; others only when of the two basic
        // types below, on the ZC and ZE families.
        const bool movable =
            global_type == HSSI_GLOBAL_TYPE_NONE || global_type == HSSI_GLOBAL_TYPE_LOCAL ||
            (kinds.zc_or_ze && (basic_type == HSSI_BASIC_TYPE_120 || basic_type == HSSI_BASIC_TYPE_168));
        const DEV_ELEMENT_ENUM element = atom->get_element_enum();
        const HINF_ELEMENT_IPORT_INFO key(element, load->get_port_type(), load->get_literal_index());
        if (movable && device_info->is_element_in_section(element, HSSI_SECTION_TRANSCEIVER) &&
            !kinds.is_excluded(element) && kinds.reachable_iports.count(key) != 0) {
            loads.needs_divider = true;
            loads.chosen = kinds.by_iport_type[load->get_port_type()];
        }
    }
    return true;
}

}  // namespace

bool HSSI_INSERT_ATOMS_OP::is_trivial_refclk_divider(const CDB_ATOM_NODE* divider) {
    // A divider acts as a wire when these three read 0.
    for (CGA_PARAM_ID param :
         {HSSI_PARAM_LVPECL_CLOCK_DIVIDER, HSSI_PARAM_LVPECL_ENABLE, HSSI_PARAM_LVPECL_SELECT_PLD_CLOCK}) {
        int value = 0;  // a parameter the atom does not carry leaves the divider a wire
        cga_current_interface()->get_enum_data(divider, param, &value);
        if (value != 0) return false;
    }
    return true;
}

bool HSSI_INSERT_ATOMS_OP::replace_refclk_dividers(CUT_MSGR* collector) {
    DIVIDER_KINDS kinds;
    kinds.table = m_device_data->get_refclk_divider_infos();
    for (int i = 0; i < kinds.table.size(); ++i) {
        const HSSI_REFCLK_DIVIDER_INFO& info = kinds.table[i];
        kinds.by_basic_type[info.m_basic_atom_type] = &info;
        HINF_DEVICE_DATA::IPORT_SET reach;
        collect_destination_iports(&reach, *dsym_enum_to_symbol(info.m_oport_type), info.m_oport_index,
                                   static_cast<DEV_ELEMENT_ENUM>(info.m_element));
        if (!reach.empty()) kinds.usable.push_back(&info);
        for (const HINF_ELEMENT_IPORT_INFO& key : reach) {
            kinds.reachable_iports.insert(key);
            kinds.by_iport_type[key.m_port_type] = &info;
        }
    }
    kinds.excluded_elements = m_device_data->get_refclk_divider_excluded_elements();
    kinds.core_atom_type = m_device_data->get_refclk_core_atom_type();
    kinds.zc_or_ze = hssi_is_zc_or_ze_base_family();
    std::vector<CDB_ATOM_NODE*> ibufs;
    collect_input_buffers(ibufs);
    bool result = true;

    for (CDB_ATOM_NODE* ibuf : ibufs) {
        CDB_ATOM_OTERM* ibuf_oterm = ibuf->get_output_term_by_type(HSSI_OPORT_IO_INPUT_BUFFER_DATA_OUT, 0);
        if (ibuf_oterm == nullptr) continue;
        BUFFER_LOADS loads;
        // A buffer on any other located pad keeps what the user made.
        if (!read_pads(m_device_data, kinds, ibuf, loads)) continue;
        if (!walk_loads(m_device_info, kinds, ibuf_oterm, loads) || !loads.needs_divider) continue;

        if (loads.div2 && !loads.other_loads.empty()) {
            hssi_debug_trace(
                "Error can't mix refclk inputs  that needs to enalbe div2 with inputs that needs disalbe div2");
            for (const CDB_ATOM_NODE* divider : loads.dividers)
                post_now(msg_EHSSI_HSSI_ERR_MIX_HIGH_LOW_REFCLK(divider->get_string_hpath()));
            return false;
        }
        if (loads.divider == nullptr && loads.chosen != nullptr)
            loads.divider = insert_refclk_divider(ibuf_oterm, loads.chosen);
        CDB_ATOM_NODE* divider = loads.divider;
        if (divider == nullptr) continue;

        CDB_ATOM_OTERM* refclk_divider_oterm =
            divider->get_output_term_by_type(loads.chosen->m_oport_type, loads.chosen->m_oport_index);
        HSSI_ASSERT(refclk_divider_oterm != NULL);
        if (!check_refclk_divider_fanout(refclk_divider_oterm, ibuf)) result = false;
        if (divider->get_parent_netlist() != ibuf->get_parent_netlist()) {
            collector->add_msg(msg_EHSSI_HSSI_REFCLK_IBUFF_NOTIN_SAME_PARTITION_ERR(
                divider->get_string_hpath(), ibuf->get_string_hpath(), partition_path(divider->get_parent_netlist()),
                partition_path(ibuf->get_parent_netlist())));
            result = false;
        }

        if (!loads.other_loads.empty()) {
            if (!is_trivial_refclk_divider(divider)) {
                collector->add_msg(msg_EHSSI_HSSI_IBUFF_DRIVES_REFCLK_AND_COMPLEX_LOGIC(ibuf->get_string_hpath(),
                                                                                        divider->get_string_hpath()));
                hssi_debug_trace(
                    "The input buffer %s (atom id %d) drives both a HSSI refclk divider and other logic, but "
                    "the HSSI refclk divider implements non-trivial logic",
                    ibuf->get_string_hpath().c_str(), static_cast<int>(ibuf->get_id()));
                result = false;
            } else if (!m_device_data->needs_refclk_core_path_atom()) {
                m_atom_mod->move_fanouts(loads.other_loads, refclk_divider_oterm, 0);
            } else if (!move_behind_divider_with_core_path(loads.other_loads, divider, refclk_divider_oterm,
                                                           kinds.reachable_iports, kinds.core_atom_type)) {
                result = false;
            }
        }

        if (loads.dividers.size() > 1) {
            merge_refclk_dividers(std::vector<CDB_ATOM_NODE*>(loads.dividers.begin(), loads.dividers.end()),
                                  *loads.chosen);
        }
    }
    return result;
}

bool HSSI_INSERT_ATOMS_OP::move_behind_divider_with_core_path(const std::vector<CDB_ATOM_ITERM*>& other_loads,
                                                              const CDB_ATOM_NODE* divider,
                                                              CDB_ATOM_OTERM* refclk_divider_oterm,
                                                              const HINF_DEVICE_DATA::IPORT_SET& reachable_iports,
                                                              CDB_ATOM_BASIC_TYPE core_atom_type) {
    std::vector<CDB_ATOM_ITERM*> hssi_loads;
    std::vector<CDB_ATOM_ITERM*> core_loads;
    for (CDB_ATOM_ITERM* load : other_loads) {
        const DEV_ELEMENT_ENUM element = load->get_atom()->get_element_enum();
        const HINF_ELEMENT_IPORT_INFO key(element, load->get_port_type(), load->get_literal_index());
        if (!m_device_info->is_element_in_section(element, HSSI_SECTION_TRANSCEIVER)) {
            core_loads.push_back(load);
        } else if (reachable_iports.count(key) != 0) {
            hssi_loads.push_back(load);
        } else if (m_device_data->is_iport_driven_by_core(key)) {
            core_loads.push_back(load);
        }
    }
    if (core_loads.empty()) {
        m_atom_mod->move_fanouts(other_loads, refclk_divider_oterm, 0);
        return true;
    }
    if (divider->get_element_enum() == DEV_ELEMENT_MK3_REFCLK) {
        post_now(msg_EHSSI_HSSI_REFCLK_MK3_NO_CORE_PATH(divider->get_string_hpath()));
        hssi_debug_trace("HSSI refclk core fanout:");
        for (const CDB_ATOM_ITERM* load : core_loads) {
            hssi_debug_trace("input %s of atom %s",
                             dsym_enum_to_string(load->get_port_type(), DSYM_STRING_NAME).c_str(),
                             load->get_atom()->get_string_hpath().c_str());
        }
        return false;
    }
    if (!hssi_loads.empty()) m_atom_mod->move_fanouts(hssi_loads, refclk_divider_oterm, 0);
    const bool reva = is_reva();
    CDB_ATOM_NODE* core_path = insert_refclk_core_path(refclk_divider_oterm, core_atom_type, reva);
    CDB_ATOM_OTERM* core_oterm =
        core_path != nullptr
            ? core_path->get_output_term_by_type(reva ? HSSI_OPORT_LCELL_OUT : HSSI_OPORT_REFCLK_CORE_PATH, 0)
            : nullptr;
    // Without the output (a refused insertion) the core loads stay where they are.
    if (core_oterm == nullptr) return true;
    create_promotion_rule(core_oterm, true);
    m_atom_mod->move_fanouts(core_loads, core_oterm, 0);
    return true;
}

void HSSI_INSERT_ATOMS_OP::merge_refclk_dividers(const std::vector<CDB_ATOM_NODE*>& dividers,
                                                 const HSSI_REFCLK_DIVIDER_INFO& kind) {
    CDB_ATOM_NODE* kept = dividers.front();
    CDB_ATOM_OTERM* kept_oterm = kept->get_output_term_by_type(kind.m_oport_type, kind.m_oport_index);
    for (CDB_ATOM_NODE* divider : dividers) {
        if (divider == kept || !divider->is_modifiable()) continue;
        CDB_ATOM_OTERM* oterm = divider->get_output_term_by_type(kind.m_oport_type, kind.m_oport_index);
        const std::vector<CDB_ATOM_ITERM*> loads =
            oterm != nullptr ? oterm->fanout(LOCAL_TRAVERSAL) : std::vector<CDB_ATOM_ITERM*>();
        hssi_debug_trace("Refclk divider %s is replacing, fanout moved to %s", divider->get_string_hpath().c_str(),
                         kept->get_string_hpath().c_str());
        if (oterm != nullptr && kept_oterm != nullptr && !loads.empty()) m_atom_mod->move_fanouts(loads, kept_oterm, 0);
    }
    for (CDB_ATOM_NODE* divider : dividers) {
        if (divider == kept) continue;
        // A divider of a preserved netlist keeps its loads, so deleting it would leave them undriven.
        if (!divider->is_modifiable()) {
            hssi_debug_trace("Refclk divider %s is not modifiable and is kept", divider->get_string_hpath().c_str());
            continue;
        }
        hssi_debug_trace("Refclk divider %s is deleted", divider->get_string_hpath().c_str());
        m_atom_mod->delete_atom(divider);
    }
}

CDB_ATOM_NODE* HSSI_INSERT_ATOMS_OP::insert_refclk_divider(CDB_ATOM_OTERM* src_oterm,
                                                           const HSSI_REFCLK_DIVIDER_INFO* divider_info) {
    HSSI_ASSERT(src_oterm != NULL);
    if (divider_info->m_oport_index != 0)
        HSSI_INTERNAL_ERROR(
            "Need to update AMM_ATOM_MOD_UTILITY::create_atom() to handle the case where the port index is not zero");
    CDB_ATOM_NODE* divider = m_atom_mod->create_atom(static_cast<CDB_ATOM_BASIC_TYPE>(divider_info->m_basic_atom_type),
                                                     *dsym_enum_to_symbol(divider_info->m_oport_type),
                                                     src_oterm->get_atom(), "FITTER_INSERTED");
    if (divider == nullptr) return nullptr;
    hssi_debug_trace("Insert Refclk divider %s", divider->get_string_hpath().c_str());
    HSSI_PORT_CONNECTION connection;
    hssi_init_port_connection(&connection);
    connection.m_src_oterm = src_oterm;
    connection.m_dst_atom = divider;
    connection.m_dst_port_type = divider_info->m_iport_type;
    connection.m_dst_index = divider_info->m_iport_index;
    m_atom_mod->connect(connection);
    return divider;
}

bool HSSI_INSERT_ATOMS_OP::check_refclk_divider_fanout(const CDB_ATOM_OTERM* divider_oterm, const CDB_ATOM_NODE* ibuf) {
    for (const CDB_ATOM_ITERM* load = divider_oterm->begin_iterm_fanout(FANOUT_TRAVERSAL); load != nullptr;
         load = load->get_next_fanout(NEXT_FANOUT_TRAVERSAL)) {
        const CDB_ATOM_NODE* atom = load->get_atom();
        // A non-transceiver node that a divider output must not drive.
        if (atom->get_element_enum() == DEV_ELEMENT_1381 && load->get_port_type() == HSSI_IPORT_NON_HSSI_LOAD) {
            post_now(msg_EHSSI_HSSI_REF_CLK_DIV_MIXED_FANOUT(ibuf->get_string_hpath(), atom->get_string_hpath()));
            return false;
        }
    }
    return true;
}

CDB_ATOM_NODE* HSSI_INSERT_ATOMS_OP::insert_refclk_core_path(CDB_ATOM_OTERM* divider_oterm,
                                                             CDB_ATOM_BASIC_TYPE basic_type, bool reva) {
    const CDB_ATOM_ITERM* existing =
        divider_oterm != nullptr ? first_load_of_type(divider_oterm, HSSI_IPORT_REFCLK_CORE_PATH) : nullptr;
    if (existing != nullptr) {
        CDB_ATOM_NODE* core_path = existing->get_atom();
        CDB_ATOM_OTERM* core_path_oterm = core_path->get_output_term_by_type(HSSI_OPORT_REFCLK_CORE_PATH, 0);
        if (core_path_oterm != nullptr) promote_existing_core_path(m_device_info, core_path_oterm);
        return core_path;
    }
    CDB_ATOM_OTERM* src_oterm = divider_oterm;
    HSSI_ASSERT(src_oterm != NULL);
    CDB_ATOM_NODE* core_path = m_atom_mod->create_atom_by_port_type(basic_type, HSSI_OPORT_REFCLK_CORE_PATH,
                                                                    src_oterm->get_atom(), "_FITTER_INSERTED");
    if (core_path == nullptr) return nullptr;
    HSSI_PORT_CONNECTION to_core_path;
    hssi_init_port_connection(&to_core_path);
    to_core_path.m_src_oterm = src_oterm;
    to_core_path.m_dst_atom = core_path;
    to_core_path.m_dst_port_type = HSSI_IPORT_REFCLK_CORE_PATH;
    m_atom_mod->connect(to_core_path);
    if (!reva) return core_path;

    CDB_ATOM_NODE* cell = m_atom_mod->create_atom_by_port_type(HSSI_BASIC_TYPE_LCELL, HSSI_OPORT_LCELL_OUT, core_path,
                                                               "_LC_FITTER_INSERTED");
    if (cell == nullptr) return core_path;
    CDB_LUTMASK mask;
    mask.set_equation("A", false);  // the cell passes its input A on
    CUT_LCELL_UTIL::set_lutmask(cell, mask, false);
    HSSI_PORT_CONNECTION to_cell;
    hssi_init_port_connection(&to_cell);
    to_cell.m_src_oterm = core_path->get_output_term_by_type(HSSI_OPORT_REFCLK_CORE_PATH, 0);
    to_cell.m_dst_atom = cell;
    to_cell.m_dst_port_type = HSSI_IPORT_12;
    m_atom_mod->connect(to_cell);
    return cell;
}
