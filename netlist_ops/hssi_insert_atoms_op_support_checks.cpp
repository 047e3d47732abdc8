// The atom insertion's checks that the part has what the design uses: the inline-crypto core, the HPS
// CPU cores, and a path to the core for reference clocks the design shares with core logic (a GDR
// reference clock has none).
#include "netlist_ops/hssi_insert_atoms_op.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "messages/hssi_messages.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_part_manager.h"
#include "platform/dev/dstr.h"

#include <memory>

namespace {

constexpr const char* ZDICA_CORE_BLOCK_TYPE = "ZDICA_CORE";
constexpr int FANOUT_TRAVERSAL = 1;
constexpr int NEXT_FANOUT_TRAVERSAL = 3;

// Takes ownership of the message: it is posted and then deleted at the end of the statement, so
// the caller must not use it again.
void post_now(MSG_BASE* msg) { std::unique_ptr<MSG_BASE>(msg)->post(); }

// Gives DEV_PART_INVALID when there is no current device or it has no basic info; part_lacks then
// treats each resource as missing.
DEV_PART_ENUM current_part() {
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    const DEV_BASIC_INFO* basic_info = device != nullptr ? device->get_basic_info() : nullptr;
    return basic_info != nullptr ? basic_info->get_part_enum() : DEV_PART_INVALID;
}

// A part lacks a resource when it is unknown or counts none of it.
bool part_lacks(DEV_PART_ENUM part, DEV_DEVICE_RESOURCE_ENUM resource) {
    // The invalid part is tested first, so the part manager is asked only about a known part. A
    // count of 1 is already enough.
    return part == DEV_PART_INVALID || DEV_PART_MANAGER().get_device_resource_count_of(part, resource) < 1;
}

}  // namespace

// True means that the design does not use the core or that the part has it. The first matching
// atom settles the answer, since the part is the same for all of them, so at most one error is
// posted.
bool HSSI_INSERT_ATOMS_OP::check_zdica_core_support() {
    // The name becomes a symbol once, so the walk compares symbols instead of text.
    const VSYM_SCOPED_SYMBOL zdica_core = VSYM::use(ZDICA_CORE_BLOCK_TYPE, VSYM_NAMESPACE_GENERAL);
    for (CDB_ATOM_NODE_LIST_ITERATOR it = m_netlist->begin_node_list(CDB_TRAVERSAL_HIERARCHY); !it.at_end(); ++it) {
        if ((*it)->get_block_type_symbol() != zdica_core) continue;
        if (!part_lacks(current_part(), HSSI_DEVICE_RESOURCE_ZDICA_CORE)) return true;
        post_now(msg_EZIDE_DDICA_CORE_SUPPORTED());
        return false;
    }
    return true;
}

// Works like check_zdica_core_support, but recognises the users by a query on the atom and names
// the part in its error.
bool HSSI_INSERT_ATOMS_OP::check_hps_cpu_core_support() {
    for (CDB_ATOM_NODE_LIST_ITERATOR it = m_netlist->begin_node_list(CDB_TRAVERSAL_HIERARCHY); !it.at_end(); ++it) {
        if (!(*it)->is_hps_cpu_core_user()) continue;
        const DEV_PART_ENUM part = current_part();
        if (!part_lacks(part, HSSI_DEVICE_RESOURCE_HPS_CPU_CORE)) return true;
        post_now(msg_EHSSI_HPS_CPU_CORE_NOT_SUPPORTED(dstr_get_user_string(part)));
        return false;
    }
    return true;
}

// The result has the opposite sense of the other two checks: true means a violation was found and
// posted. hssi_run_insert_atoms_steps negates it, so a change of the sense here must be made there
// too.
bool HSSI_INSERT_ATOMS_OP::check_gdr_refclk_core_fanout() {
    for (CDB_ATOM_NODE_LIST_ITERATOR it = m_netlist->begin_node_list(CDB_TRAVERSAL_HIERARCHY); !it.at_end(); ++it) {
        const CDB_ATOM_NODE* gdr_atom = *it;
        if (!gdr_atom->is_gdr_atom_a() && !gdr_atom->is_gdr_atom_b()) continue;
        for (const CDB_ATOM_ITERM* iterm : gdr_atom->iterms()) {
            // The device data knows reference clock inputs by element, port type and index
            // together, so one port type may count at some indexes and not at others.
            const HINF_ELEMENT_IPORT_INFO key(gdr_atom->get_element_enum(), iterm->get_port_type(),
                                              iterm->get_literal_index());
            const CDB_ATOM_OTERM* refclk = iterm->get_source();
            // An input that is no reference clock, or that nothing drives, has no net to follow.
            if (!m_device_data->is_gdr_refclk_iport(key) || refclk == nullptr) continue;
            // Follows all loads of the clock's source, not just the GDR atom's input, because the
            // conflict lies in what else shares the net.
            for (const CDB_ATOM_ITERM* load = refclk->begin_iterm_fanout(FANOUT_TRAVERSAL); load != nullptr;
                 load = load->get_next_fanout(NEXT_FANOUT_TRAVERSAL)) {
                const std::map<DEV_ELEMENT_ENUM, int>& sections = m_device_info->element_section_map();
                const auto section = sections.find(load->get_atom()->get_element_enum());
                // An element that the section map does not list is treated as being outside the
                // core.
                if (section == sections.end() || section->second != HSSI_SECTION_CORE_FABRIC) continue;
                post_now(msg_EHSSI_GDR_REFCLK_DRIVE_TO_CORE(refclk->get_atom()->get_string_hpath(),
                                                            load->get_atom()->get_string_hpath()));
                // The first core load ends the whole search, so one error is posted even if
                // several clocks reach the core.
                return true;
            }
        }
    }
    return false;
}
