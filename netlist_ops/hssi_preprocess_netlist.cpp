/*
 * Prepares a transceiver netlist for placement in one run that returns false on a user error. The
 * constructor only stores its borrowed pointers and one option; work checks the master switch and
 * hands over to preprocess, which picks pin routes for the device family, clears the last run's
 * records and walks the netlist once. That walk sorts the atoms into a local ATOM_SCAN and lets
 * read_reconfig_groups fill m_records and m_groups through insert_record. The later steps rely on
 * that order: the block insertion uses the atoms found, and the merge reads the groups.
 */
#include "netlist_ops/hssi_preprocess_netlist.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "netlist_ops/hssi_unsupported_family.h"
#include "platform/amm/amm_atom_mod_utility.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cfg/cfg.h"
#include "platform/cga/cga_interface.h"
#include "platform/cut/cut_msgr.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_family_manager.h"
#include "platform/gen/gen_profile.h"

#include <tuple>

namespace {

// The atoms of the kinds the run looks for, from one walk over the netlist.
struct ATOM_SCAN {
    // The first match in netlist order; stays null without device info, because the section test
    // needs it.
    CDB_ATOM_NODE* first_hssi_atom = nullptr;
    CDB_ATOM_NODE* reference_atom = nullptr;
    std::vector<CDB_ATOM_NODE*> pma_aux_atoms;
    std::vector<CDB_ATOM_NODE*> pma_uc_atoms;
    std::vector<CDB_ATOM_NODE*> te_test_atoms;
    int aux_top_test_atoms = 0;
    int aux_bottom_test_atoms = 0;
};

bool is_ksmm_interface(const CDB_ATOM_NODE* atom) {
    return atom->is_hssi_ksmm_if() || atom->is_hssi_ksmm1_if() || atom->is_hssi_ksmm2_if();
}

}  // namespace

// Orders by interface id, then group name, then kind. Location and assigning atom are left out, so
// two records that differ only there count as equal. The interface must not be null, and std::cref
// spares a copy of the names.
bool HSSI_RECONFIG_GROUP_RECORD_LESS::operator()(const HSSI_RECONFIG_GROUP_RECORD& a,
                                                 const HSSI_RECONFIG_GROUP_RECORD& b) const {
    return std::make_tuple(a.m_ksmm_if_atom->get_id(), std::cref(a.m_group_name), static_cast<int>(a.m_kind)) <
           std::make_tuple(b.m_ksmm_if_atom->get_id(), std::cref(b.m_group_name), static_cast<int>(b.m_kind));
}

// This option is read for each object, while the switches in work and preprocess are function
// statics, read once per process.
HSSI_PREPROCESS_NETLIST::HSSI_PREPROCESS_NETLIST(const HINF_DEVICE_DATA* device_data, HSSI_DEVICE_INFO* device_info,
                                                 CDB_ATOM_NETLIST* netlist, AMM_ATOM_MOD_UTILITY* atom_mod)
    : m_device_data(device_data), m_device_info(device_info), m_netlist(netlist), m_atom_mod(atom_mod),
      m_create_pma_aux_in_ip_partition(cfg_is_on("zide_db_create_pma_aux_in_ip_partition", false)) {}

bool HSSI_PREPROCESS_NETLIST::work() {
    GEN_PROFILER profiler("HSSI", "HSSI_PREPROCESS_NETLIST::work");
    static const bool enabled = cfg_is_on("zide_db_fpp_module_enable_netlist_preprocessor", true);
    return enabled ? preprocess() : false;
}

bool HSSI_PREPROCESS_NETLIST::insert_record(const HSSI_RECONFIG_GROUP_RECORD& record) {
    // m_records decides whether the key is new, and only then does the group get the record, so
    // both containers hold the same records.
    if (!m_records.insert(record).second) return false;
    m_groups[record.m_group_name].insert(record);
    return true;
}

bool HSSI_PREPROCESS_NETLIST::preprocess() {
    static const bool insert_pma_aux = cfg_is_on("zide_db_enable_insert_pma_aux_op", true);
    static const bool insert_pma_uc = cfg_is_on("zide_db_enable_insert_pma_uc_op", true);
    static const bool merge_interfaces = cfg_is_on("zide_db_enable_merge_ksmm_if_op", true);
    static const bool sweep_te_test_gnd = cfg_is_on("zide_db_enable_sweep_te_test_atom_iterm_gnd_op", false);
    CUT_MSGR collector(0);
    bool result = true;

    // The pin routes of the device's family.
    const DEV_BASIC_INFO* basic_info = m_device_info != nullptr ? m_device_info->get_basic_info() : nullptr;
    // Without device info the family is the enum's zero value, and the base family derived from it
    // picks the branch below.
    const DEV_FAMILY_ENUM user_family = basic_info != nullptr ? basic_info->get_family_enum() : DEV_FAMILY_ENUM{};
    const DEV_FAMILY_ENUM base_family = DEV_FAMILY_MANAGER().get_base_family_enum(user_family);
    HSSI_KSMM_ROUTE rx_pins;
    HSSI_KSMM_ROUTE tx_pins;
    if (hssi_is_zb_base_family(base_family)) {
        rx_pins = hssi_ksmm_route(HSSI_KSMM_ROUTES_PREPROCESSING_ZB_FIRST);
        tx_pins = hssi_ksmm_route(HSSI_KSMM_ROUTES_PREPROCESSING_ZB_SECOND);
    } else if (hssi_is_zc_or_ze_base_family(base_family)) {
        rx_pins = HSSI_KSMM_UTIL::get_instance()->rx_pin_route();
        tx_pins = HSSI_KSMM_UTIL::get_instance()->tx_pin_route();
    } else {
        HSSI_UNSUPPORTED_BASE_FAMILY(base_family, user_family);
    }
    const std::vector<HSSI_KSMM_ROUTE_STEP> rx_route = hssi_ksmm_family_route(rx_pins, base_family);
    const std::vector<HSSI_KSMM_ROUTE_STEP> tx_route = hssi_ksmm_family_route(tx_pins, base_family);

    // A second run on the same object must not see the groups or the forced insertion of the
    // first.
    m_force_pma_insertion = false;
    m_records.clear();
    m_groups.clear();

    ATOM_SCAN scan;
    HSSI_KSMM_UTIL* ksmm_util = HSSI_KSMM_UTIL::get_instance();
    for (auto it = m_netlist->begin_node_list(1); !it.at_end(); ++it) {
        CDB_ATOM_NODE* atom = *it;
        if (scan.first_hssi_atom == nullptr && m_device_info != nullptr &&
            m_device_info->is_element_in_section(atom->get_element_enum(), HSSI_SECTION_TRANSCEIVER)) {
            scan.first_hssi_atom = atom;
        }
        // The search ends at the first reference atom, so a force flag counts only from atoms up
        // to and including that one.
        if (scan.reference_atom == nullptr) {
            bool force = false;
            scan.reference_atom = ksmm_util->get_reference_atom(atom, &force);
            if (force) m_force_pma_insertion = true;
        }
        if (atom->is_hssi_pma_aux()) {
            scan.pma_aux_atoms.push_back(atom);
        } else if (atom->is_hssi_pma_uc()) {
            scan.pma_uc_atoms.push_back(atom);
        } else if (atom->is_te_test_atom()) {
            scan.te_test_atoms.push_back(atom);
            std::string str_val;
            HSSI_ASSERT(::cga_current_interface()->get_string_data(atom, CGA_STRING_TE_TEST_ATOM_IP_TYPE, &str_val));
            if (str_val == "HSSI_AUX_TOP") ++scan.aux_top_test_atoms;
            if (str_val == "HSSI_AUX_BOT") ++scan.aux_bottom_test_atoms;
        } else if (is_ksmm_interface(atom) && atom->is_modifiable()) {
            // A user error marks the result but stops neither the walk nor the steps after it, so
            // one run reports as much as it can.
            if (!read_reconfig_groups(&collector, atom, rx_route, tx_route)) result = false;
        }
    }

    // Without a transceiver atom nothing anchors an inserted block in the IP's partition.
    const bool anchored = m_force_pma_insertion || scan.first_hssi_atom != nullptr || scan.reference_atom != nullptr ||
                          !m_create_pma_aux_in_ip_partition;
    if (insert_pma_aux && anchored) {
        // Test atoms of both ends take places from PMA_AUX, but only the bottom ones from PMA_UC:
        // 1 top and 2 bottom atoms give 3 here and 2 below.
        result &= insert_pma_blocks(DEV_ELEMENT_PMA_AUX, scan.pma_aux_atoms, scan.first_hssi_atom, scan.reference_atom,
                                    scan.aux_top_test_atoms + scan.aux_bottom_test_atoms, &collector);
    }
    if (insert_pma_uc && anchored) {
        result &= insert_pma_blocks(DEV_ELEMENT_PMA_UC, scan.pma_uc_atoms, scan.first_hssi_atom, scan.reference_atom,
                                    scan.aux_bottom_test_atoms, &collector);
    }
    // Runs after the insertions because a merge can remove an interface atom that the scan still
    // points to.
    if (merge_interfaces) result &= merge_ksmm_interfaces(&collector);
    if (sweep_te_test_gnd && m_atom_mod != nullptr) {
        for (CDB_ATOM_NODE* te_test_atom : scan.te_test_atoms) {
            // Loops over a copy of the terms, so that disconnecting cannot disturb the iteration.
            for (CDB_ATOM_ITERM* iterm : std::vector<CDB_ATOM_ITERM*>(te_test_atom->iterms())) {
                if (iterm->is_gnd()) m_atom_mod->disconnect(iterm);
            }
        }
    }
    collector.post_msgs();
    return result;
}
