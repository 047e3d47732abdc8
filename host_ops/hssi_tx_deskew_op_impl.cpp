/*
 * Groups the TX channels that are bonded to each other, and reads and writes the netlist settings
 * that deskewing them needs. init comes first: it creates the clustering helper and the device
 * data, then follows bonding outputs with next_bonded_atom to fill m_bonded_interfaces.
 * rotated_input_term relies on that device data, while set_deskew_parameter ends the work by
 * writing a setting or checking a fixed one. This object owns both helpers until its destructor
 * runs.
 */
#include "host_ops/hssi_tx_deskew_op_impl.h"

#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "netlist_ops/hssi_hack_warning.h"
#include "platform/amm/amm_atom_mod_utility.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cfg/cfg.h"
#include "platform/cut/cut_atom_util.h"
#include "platform/cut/cut_hssi_netlist_util.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_family_manager.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform/pflow/pflow_env.h"

#include <set>
#include <unordered_set>

namespace {

bool has_periphery_atom(const CDB_ATOM_NETLIST* netlist) {
    if (netlist == nullptr) return false;
    for (auto it = netlist->begin_node_list(CDB_TRAVERSAL_HIERARCHY); it != netlist->end_node_list(); ++it) {
        if (CUT_ATOM_UTIL::must_be_in_periphery(*it)) return true;
    }
    return false;
}

}  // namespace

// init can return false after creating one or both helpers, so each is tested on its own before it
// is destroyed.
HSSI_TX_DESKEW_OP_IMPL::~HSSI_TX_DESKEW_OP_IMPL() {
    if (m_device_data != nullptr) hinf_device_data_destroy(const_cast<HINF_DEVICE_DATA*>(m_device_data));
    if (m_netlist_util != nullptr) CUT_HSSI_NETLIST_UTIL::destroy(m_netlist_util);
}

bool HSSI_TX_DESKEW_OP_IMPL::init() {
    if (!has_periphery_atom(m_netlist)) return false;
    HSSI_ASSERT(m_netlist_util == nullptr && m_device_data == nullptr && m_bonded_interfaces.empty());

    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    const DEV_BASIC_INFO* basic_info = device != nullptr ? device->get_basic_info() : nullptr;
    const DEV_FAMILY_ENUM family = basic_info != nullptr ? basic_info->get_family_enum() : DEV_FAMILY_ENUM{};
    const DEV_FAMILY_ENUM base = DEV_FAMILY_MANAGER().get_base_family_enum(family);
    m_netlist_util = CUT_HSSI_NETLIST_UTIL::create(m_netlist, base, family);

    const CUT_HSSI_CLUSTER_LIST* clusters = m_netlist_util->get_clusters(HSSI_TX_CHANNEL_CLUSTER);
    if (clusters == nullptr || clusters->empty()) return false;

    m_device_data = hinf_device_data_create(base, family, true);
    const HINF_CONST_ARRAY<DB_OUTPUT_PORT_TYPE> ports = m_device_data->get_bonding_oport_types();
    // Only the entries at index 0 and 2 are used, one for each walk below, so a shorter list means
    // no interfaces.
    if (ports.size() < 3) return false;
    const DB_OUTPUT_PORT_TYPE port_a = ports[0];
    const DB_OUTPUT_PORT_TYPE port_b = ports[2];

    std::set<const CUT_HSSI_CLUSTER*> visited;
    for (CUT_HSSI_CLUSTER* channel : *clusters) {
        // A channel already collected by an earlier walk belongs to that interface and must not
        // start another.
        if (visited.count(channel) != 0) continue;
        visited.insert(channel);
        HSSI_BONDED_INTERFACE* bonded_channels = &m_bonded_interfaces.emplace_back();
        HSSI_ASSERT(bonded_channels != nullptr && channel != nullptr);

        CDB_ATOM_NODE* start = channel->find_atom(HSSI_ATOM_TYPE_8G_TX_PCS);
        if (start != nullptr) {
            // Both walks begin at the start atom. With start B, if port_b leads to C and port_a to
            // A, the interface becomes C, A, B once the start channel is appended.
            for (const DB_OUTPUT_PORT_TYPE port : {port_b, port_a}) {
                // A chain that comes back to an atom it passed ends there.
                std::unordered_set<const CDB_ATOM_NODE*> chain{start};
                for (CDB_ATOM_NODE* atom = next_bonded_atom(start, port); atom != nullptr && chain.insert(atom).second;
                     atom = next_bonded_atom(atom, port)) {
                    if (CUT_HSSI_CLUSTER* bonded = m_netlist_util->find_cluster(HSSI_TX_CHANNEL_CLUSTER, atom)) {
                        bonded_channels->push_back(bonded);
                    }
                }
            }
        }
        // A channel with no partner has nothing to be aligned with, so its empty entry is taken
        // back.
        if (bonded_channels->empty()) {
            m_bonded_interfaces.pop_back();
            continue;
        }
        visited.insert(bonded_channels->begin(), bonded_channels->end());
        bonded_channels->push_back(channel);
    }
    return !m_bonded_interfaces.empty();
}

// The device data lists which input each value of the parameter selects, and the atom's current
// value picks the entry. If the atom holds 2 and an entry maps 2 to port type P, index 5, the
// result is input 5 of type P.
CDB_ATOM_ITERM* HSSI_TX_DESKEW_OP_IMPL::rotated_input_term(CDB_ATOM_NODE* atom, CGA_PARAM_ID parameter) const {
    HSSI_ASSERT(m_device_data != nullptr && atom != nullptr);
    const HINF_PARAM_IPORT_ROTATION_INFO* rotation =
        m_device_data->find_iport_rotation_info(atom->get_atom_type(), static_cast<CGA_ENUM_DATA_ENUM>(parameter));
    if (rotation == nullptr) return nullptr;
    int value = 0;
    if (!cga_current_interface()->get_enum_data(atom, parameter, &value)) return nullptr;
    for (const HINF_PARAM_IPORT_ROTATION_ENTRY& entry : rotation->m_entries) {
        if (entry.m_value == value) return atom->get_input_term_by_type(entry.m_port_type, entry.m_port_index);
    }
    return nullptr;
}

CDB_ATOM_NODE* HSSI_TX_DESKEW_OP_IMPL::next_bonded_atom(CDB_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE port_type) {
    HSSI_ASSERT(atom != nullptr);
    const CDB_ATOM_OTERM* oterm = atom->get_output_term_by_type(port_type, 0);
    if (oterm == nullptr || oterm->fanout().size() != 1) return nullptr;
    return oterm->fanout().front()->get_atom();
}

void HSSI_TX_DESKEW_OP_IMPL::set_deskew_parameter(CDB_ATOM_NODE* atom, CGA_PARAM_ID parameter, int value) {
    // Read once, at the first call, and kept for the rest of the process.
    static const bool ignore_preserved_mismatch = cfg_is_on("hssi_ignore_skew_mismatches_in_preserved_blocks", false);
    if (atom == nullptr) return;
    if (atom->is_modifiable()) {
        if (m_atom_mod_utility != nullptr) {
            m_atom_mod_utility->set_enum_parameter(atom, parameter, value);
        } else {
            cga_current_interface()->set_enum_data(atom, parameter, value);
        }
        return;
    }
    // An atom that cannot be modified is only read. By default it has to hold exactly the computed
    // value; with the switch on it keeps what it has, without a comparison.
    int old_value = 0;
    const bool has_old_value = cga_current_interface()->get_enum_data(atom, parameter, &old_value);
    if (!ignore_preserved_mismatch) {
        // The preserved netlist was deskewed when it was compiled; it must hold what we computed.
        if (!has_old_value) HSSI_INTERNAL_ERROR("old_value == value");
        HSSI_ASSERT(old_value == value);
        return;
    }
    static bool announced = false;
    if (!announced) {
        hssi_print_hack_warning(announced, __FILE__, 337, "tervalin", 238582,
                                "Resolve hssi bonding mismatch in preserved netlists");
    }
}

// Null is a valid outcome here: without a flow environment, set_deskew_parameter writes through
// the parameter interface instead. The caller pairs this with clear_atom_mod_utility.
void HSSI_TX_DESKEW_OP_IMPL::set_atom_mod_utility_from_flow() {
    m_atom_mod_utility = PFLOW_ENV::exists() ? PFLOW_ENV::get()->atom_mod_utility() : nullptr;
}
