/*
 * Runs the chain of netlist insertion steps and then gives the buffers those steps inserted their
 * solved parameters. work() reads the settings into the gates, runs the chain, posts the collected
 * messages and hands over to the solve. The shared state is m_inserted_atoms: the solve sorts it
 * into an RX and a TX group, moves each group through a temporary netlist and empties the list
 * only when both groups are done. The atom collectors and the root-name helper here do not depend
 * on that order.
 */
#include "netlist_ops/hssi_insert_atoms_op.h"

#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "foundation/hssi_inserted_atom_instructor.h"
#include "netlist_ops/hssi_clock_sources.h"
#include "netlist_ops/hssi_insert_atoms_steps.h"
#include "platform/branel/branel_solver.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cfg/cfg.h"
#include "platform/cga/cga_interface.h"
#include "platform/cut/cut_atom_dumper.h"
#include "platform/cut/cut_msgr.h"
#include "platform/dev/dev_part_manager.h"
#include "platform/gen/gen_profile.h"
#include "platform/hdb/hdb_instance_name.h"
#include "platform/hdb/hdb_namespace.h"

#include <memory>

namespace {

// Both instructors in solve_group are built for this one stage, so the RX and TX groups are
// resolved at the same stage.
constexpr int RESOLUTION_STAGE = 2;
constexpr uint32_t NEW_INSTANCE_FLAGS = 0x4000;

// Written to the MK2 RX and MK2 TX buffers after their solve; the MK kinds do not get it.
constexpr int POWER_PARAM_VALUE = 6;

bool is_element(const HSSI_INSERTED_ATOM& inserted, DEV_ELEMENT_ENUM element) { return inserted.m_element == element; }

// The buffers a group without an enabled block leaves unsolved, so that a developer sees why their
// parameters are unresolved.
void trace_unsolved(DEV_ELEMENT_ENUM element, const std::vector<HSSI_INSERTED_ATOM>& unsolved) {
    // Each name brings its own leading space, which is why the format has none after the colon:
    // element 12 with atoms u1 and u2 ends in "element 12: u1 u2".
    std::string names;
    for (const HSSI_INSERTED_ATOM& inserted : unsolved) names += " " + inserted.m_atom->get_string_hpath();
    hssi_debug_trace("Inserted atoms left unsolved, no enabled block of element %d:%s", static_cast<int>(element),
                     names.c_str());
}

DEV_FAMILY_ENUM current_base_family() { return DEV_PART_MANAGER().get_base_family_of(hssi_current_device_enum()); }

// When the source parameter cannot be read, the target keeps the value it had.
void copy_bit_vector(CDB_ATOM_NODE* atom, CGA_PARAM_ID from, CGA_PARAM_ID to) {
    VTL_BIT_VECTOR value;
    if (cga_current_interface()->get_bit_vector(atom, from, &value))
        cga_current_interface()->set_bit_vector(atom, to, value);
}

}  // namespace

HSSI_INSERT_ATOMS_OP::HSSI_INSERT_ATOMS_OP(const HINF_DEVICE_DATA* device_data, HSSI_DEVICE_INFO* device_info,
                                           CDB_ATOM_NETLIST* netlist, AMM_ATOM_MOD_UTILITY* atom_mod)
    : m_device_data(device_data), m_device_info(device_info), m_netlist(netlist), m_atom_mod(atom_mod) {}

bool HSSI_INSERT_ATOMS_OP::work() {
    GEN_PROFILER profiler("HSSI", "HSSI_INSERT_ATOMS_OP::work");
    CUT_MSGR collector(0);
    // The three settings are static, so they are read at the first call and hold for the rest of
    // the process; the base family is asked for on every call, because it follows the current
    // device.
    static const bool rx_pin_as_refclk = cfg_is_on("zide_db_rx_pin_as_refclk_supported", true);
    static const bool dcm_to_rowclk = cfg_is_on("hssi_enable_dcm_to_rowclk", false);
    static const bool pld_to_rsfec = cfg_is_on("hssi_enable_pld_to_rsfec", false);
    const DEV_FAMILY_ENUM base_family = current_base_family();
    HSSI_INSERT_ATOMS_GATES gates;
    gates.rx_pin_as_refclk = rx_pin_as_refclk;
    gates.dcm_to_rowclk = dcm_to_rowclk;
    gates.pld_to_rsfec = pld_to_rsfec;
    gates.zdica_family = base_family == HSSI_FAMILY_ZC_OR_ZE_29;

    const bool result = hssi_run_insert_atoms_steps(*this, &collector, gates);
    // The messages and the inserted buffers are seen to whatever the chain's result.
    collector.post_msgs();
    // Buffers inserted before a failing step are solved too. The solve does not feed into the
    // result, so a group left unsolved does not turn a successful chain into a failure.
    if (!m_inserted_atoms.empty() && hssi_is_zc_or_ze_base_family(base_family)) solve_inserted_atom_parameters();
    return result;
}

// --- atoms of a kind --------------------------------------------------------------------------------

namespace {

// The kind is a plain function pointer, so the lambdas passed in must not capture anything.
void collect_atoms(const CDB_ATOM_NETLIST* netlist, std::vector<CDB_ATOM_NODE*>& atoms,
                   bool (*kind)(const CDB_ATOM_NODE*)) {
    // Clearing comes before the null check, so that a missing netlist gives an empty list and not
    // the caller's old content.
    atoms.clear();
    if (netlist == nullptr) return;
    for (CDB_ATOM_NODE_LIST_ITERATOR it = netlist->begin_node_list(CDB_TRAVERSAL_HIERARCHY); !it.at_end(); ++it) {
        if (*it != nullptr && kind(*it)) atoms.push_back(*it);
    }
}

}  // namespace

void HSSI_INSERT_ATOMS_OP::collect_input_buffers(std::vector<CDB_ATOM_NODE*>& atoms) const {
    collect_atoms(m_netlist, atoms, [](const CDB_ATOM_NODE* atom) { return atom->is_io_ibuf(); });
}

void HSSI_INSERT_ATOMS_OP::collect_output_buffers(std::vector<CDB_ATOM_NODE*>& atoms) const {
    collect_atoms(m_netlist, atoms, [](const CDB_ATOM_NODE* atom) { return atom->is_io_obuf(); });
}

void HSSI_INSERT_ATOMS_OP::collect_pld_adapters(std::vector<CDB_ATOM_NODE*>& atoms) const {
    collect_atoms(m_netlist, atoms,
                  [](const CDB_ATOM_NODE* atom) { return atom->is_pld_adapter_rx() || atom->is_pld_adapter_tx(); });
}

// --- the solve of the inserted buffers ------------------------------------------------------------------

void HSSI_INSERT_ATOMS_OP::solve_inserted_atom_parameters() {
    const bool debug = cfg_is_on("hssi_debug_msg");
    // The matching "after" dump is written only when both groups were solved or empty; a "before"
    // dump on its own means that the solve stopped early.
    if (debug) dump_netlist("before_branel_solver.0.pcc.atom");
    std::vector<HSSI_INSERTED_ATOM> group_a;
    std::vector<HSSI_INSERTED_ATOM> group_b;
    // Group A: the PMA RX buffers behind RX pins; group B: the PMA TX buffers on reserved TX pins.
    for (const HSSI_INSERTED_ATOM& inserted : m_inserted_atoms) {
        // An atom of neither group's elements is not solved, yet it leaves the list with the
        // others at the final clear.
        if (is_element(inserted, DEV_ELEMENT_MK2_RX_BUFFER) || is_element(inserted, DEV_ELEMENT_MK_RX_BUFFER))
            group_a.push_back(inserted);
        if (is_element(inserted, DEV_ELEMENT_MK2_TX_BUFFER) || is_element(inserted, DEV_ELEMENT_MK_TX_BUFFER))
            group_b.push_back(inserted);
    }
    // A group whose element has no enabled block ends the whole solve: what is not solved yet stays so,
    // and the buffers stay listed.
    if (!group_b.empty() && !solve_group(group_b, false)) {
        // The TX group goes first, so at this point the RX group has not been tried either, and
        // the trace lists every inserted atom.
        trace_unsolved(group_b.front().m_element, m_inserted_atoms);
        return;
    }
    if (!group_a.empty() && !solve_group(group_a, true)) {
        // The TX group is already solved or was empty here, so only the RX atoms are named.
        trace_unsolved(group_a.front().m_element, group_a);
        return;
    }
    if (debug) dump_netlist("after_branel_solver.0.pcc.atom");
    m_inserted_atoms.clear();
}

bool HSSI_INSERT_ATOMS_OP::solve_group(const std::vector<HSSI_INSERTED_ATOM>& group, bool fitter_inserted_instructor) {
    // The group must not be empty; the caller checks that before each call. The first atom's
    // element decides the block for the whole group.
    const DEV_ELEMENT_ENUM element = group.front().m_element;
    const int gid = hssi_first_enabled_gid_of_element(m_device_info, element, false);
    if (gid == -1) return false;
    auto temporary = std::make_unique<CDB_ATOM_NETLIST>();
    // The atoms stay under the same name space while they are out of the real netlist.
    temporary->set_name_space(m_netlist->get_name_space());
    // The loop walks the group's own list and not a netlist's nodes, so moving atoms cannot
    // disturb the iteration.
    for (const HSSI_INSERTED_ATOM& inserted : group) {
        temporary->move_node(inserted.m_atom, false);
        // The solver sees the atoms as placed at a real block. This location is only for the solve
        // and is taken back below.
        inserted.m_atom->set_location(element, gid);
        if (!fitter_inserted_instructor)
            cga_current_interface()->set_enum_data(inserted.m_atom, HSSI_PARAM_TX_BUFFER_SOLVE, 1);
    }
    // The RX group gets the instructor for fitter-inserted atoms, the TX group the standard one
    // together with the solve parameter set above. That parameter has to be on the atoms before
    // the solver runs.
    const BRANEL::ATOM_PARAM_INSTRUCTOR instructor =
        fitter_inserted_instructor ? get_instructor_for_fitter_inserted_hssi_atoms(
                                         static_cast<CONSTRA::CAT_TABLE::PRM_RSLTN_STAGE>(RESOLUTION_STAGE))
                                   : BRANEL::get_standard_instructor(RESOLUTION_STAGE);
    BRANEL::solve_logical_netlist(temporary.get(), nullptr, instructor, true);
    for (const HSSI_INSERTED_ATOM& inserted : group) {
        CDB_ATOM_NODE* atom = inserted.m_atom;
        // The solved data rate arrives in a parameter of its own and is copied to the regular one;
        // MK and MK2 buffers use different parameter pairs.
        if (is_element(inserted, DEV_ELEMENT_MK_RX_BUFFER))
            copy_bit_vector(atom, HSSI_PARAM_MK_RX_SOLVED_DATA_RATE, HSSI_PARAM_MK_RX_DATA_RATE);
        if (is_element(inserted, DEV_ELEMENT_MK2_RX_BUFFER)) {
            copy_bit_vector(atom, HSSI_PARAM_MK2_RX_SOLVED_DATA_RATE, HSSI_PARAM_MK2_RX_DATA_RATE);
            cga_current_interface()->set_enum_data(atom, HSSI_PARAM_INSERTED_POWER, POWER_PARAM_VALUE);
        }
        // Each atom has to be back in the real netlist before the function returns, because the
        // temporary netlist is destroyed there.
        m_netlist->move_node(atom, false);
        // A block id of -1 clears the borrowed location, so the solve leaves no placement behind.
        atom->set_location(element, -1);
        if (is_element(inserted, DEV_ELEMENT_MK2_TX_BUFFER))
            cga_current_interface()->set_enum_data(atom, HSSI_PARAM_INSERTED_POWER, POWER_PARAM_VALUE);
    }
    return true;
}

void HSSI_INSERT_ATOMS_OP::dump_netlist(const char* file_name) const {
    // The dumper is given the chip database entry and not m_netlist, so the file shows that
    // entry's current netlist.
    CUT_ATOM_DUMPER(hssi_chip_db_entry()).dump_current_atom_netlist(file_name, true, true);
}

// --- instance names ---------------------------------------------------------------------------------------

HDB_INSTANCE_NAME* hssi_create_root_instance_name(CDB_ATOM_NETLIST* netlist, const std::string& name) {
    // A null netlist and a netlist without a name space both give null here, so the one assertion
    // below covers both.
    const HDB_NAMESPACE* name_space = netlist != nullptr ? netlist->get_name_space() : nullptr;
    HSSI_ASSERT(name_space != 0);
    return name_space->get_rooted_at()->create_child(name, NEW_INSTANCE_FLAGS, true,
                                                     name_space->get_source_components());
}
