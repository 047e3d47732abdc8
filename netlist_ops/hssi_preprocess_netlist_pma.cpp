// The PMA_AUX and PMA_UC blocks that every place of the die needs: the fitter inserts those the design
// lacks.
#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "messages/hssi_messages.h"
#include "netlist_ops/hssi_insert_atoms_op.h"
#include "netlist_ops/hssi_preprocess_netlist.h"
#include "platform/amm/amm_atom_mod_utility.h"
#include "platform/cfg/cfg.h"
#include "platform/cut/cut_msgr.h"
#include "platform/cut/cut_zb_hssi_pma_util.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dsym.h"

// The number of blocks to add is the places of the die minus the blocks present and the places the
// caller counts as taken: 6 places, 2 existing and 1 taken leave 3, built with indexes 0, 1 and 2.
// The result is false only for the PMA_UC error sent to the collector; an element the device does
// not describe counts as success.
bool HSSI_PREPROCESS_NETLIST::insert_pma_blocks(DEV_ELEMENT_ENUM element, const std::vector<CDB_ATOM_NODE*>& existing,
                                                CDB_ATOM_NODE* first_hssi_atom, CDB_ATOM_NODE* reference_atom,
                                                int places_taken, CUT_MSGR* collector) {
    const DEV_BASIC_INFO* basic_info = m_device_info != nullptr ? m_device_info->get_basic_info() : nullptr;
    const DEV_ELEMENT_DESC* element_desc = basic_info != nullptr ? basic_info->get_element_by_enum(element) : nullptr;
    if (element_desc == nullptr) return true;
    // A non-null description implies a non-null m_device_info, so no second test is needed.
    const int places = static_cast<int>(m_device_info->get_die_info()->get_global_ids(element_desc).size());
    const int missing = places - static_cast<int>(existing.size()) - places_taken;
    if (missing <= 0) return true;

    CDB_ATOM_NODE* anchor = nullptr;
    // Null entries are passed over here, yet existing.size() above counted each of them as an
    // occupied place.
    for (CDB_ATOM_NODE* atom : existing) {
        if (atom != nullptr) {
            anchor = atom;
            break;
        }
    }
    // The anchor can still be null; create_inserted_atom then inserts only when
    // m_force_pma_insertion is set.
    if (anchor == nullptr) anchor = first_hssi_atom != nullptr ? first_hssi_atom : reference_atom;

    CUT_ZB_HSSI_PMA_UTIL pma_util(nullptr);
    for (int i = 0; i < missing; ++i) {
        if (element == DEV_ELEMENT_PMA_AUX) {
            if (CDB_ATOM_NODE* atom =
                    create_inserted_atom(HSSI_BASIC_TYPE_PMA_AUX, HSSI_OPORT_PMA_AUX_OUT, i, anchor, "PMA_AUX"))
                pma_util.set_atom_parameters_for_hssi_pma_aux_atom(atom);
            // PMA_AUX blocks skip the user-instantiation check below, and one that could not be
            // created does not fail the call.
            continue;
        }
        CDB_ATOM_NODE* atom = nullptr;
        if (!cfg_is_on("zide_db_check_user_instantiated_pm_uc")) {
            atom = create_inserted_atom(HSSI_BASIC_TYPE_PMA_UC, HSSI_OPORT_PMA_UC_OUT, i, anchor, "PMA_UC");
        } else if (existing.empty() && first_hssi_atom != nullptr) {
            // The design uses transceivers: the user must place the calibration engine himself.
            collector->add_msg(msg_EHSSI_HSSI_USER_DID_NOT_INSTANTIAT_PM_UC());
            // Neither part of the condition changes in the loop, so this return happens at i = 0,
            // before a block has been created.
            return false;
        } else if (existing.empty()) {
            atom = create_inserted_atom(HSSI_BASIC_TYPE_PMA_UC, HSSI_OPORT_PMA_UC_OUT, i, reference_atom, "PMA_UC");
        } else if (existing.size() == 1) {
            atom = create_inserted_atom(HSSI_BASIC_TYPE_PMA_UC, HSSI_OPORT_PMA_UC_OUT, i,
                                        reference_atom != nullptr ? reference_atom : first_hssi_atom, "PMA_UC");
        }
        // With the check on and two or more existing blocks, no branch creates an atom, so null is
        // an ordinary value here.
        if (atom != nullptr) pma_util.set_atom_parameters_for_hssi_pma_uc_atom(atom);
    }
    return true;
}

CDB_ATOM_NODE* HSSI_PREPROCESS_NETLIST::create_inserted_atom(CDB_ATOM_BASIC_TYPE basic_type,
                                                             DB_OUTPUT_PORT_TYPE oport_type, int index,
                                                             CDB_ATOM_NODE* anchor, const std::string& name_part) {
    if (m_atom_mod == nullptr) return nullptr;
    // In the anchor's partition the block takes the anchor's name.
    if (m_create_pma_aux_in_ip_partition && anchor != nullptr)
        return m_atom_mod->create_atom_by_port_type(basic_type, oport_type, anchor, "FITTER_INSERTED_" + name_part);
    // At root level the anchor does not enter the name: it only permits the insertion, and the
    // force flag can stand in for it.
    if (anchor == nullptr && !m_force_pma_insertion) return nullptr;
    const std::string name = "TESSIK_RESERVED_FITTER_INSERTED_" + name_part + std::to_string(index);
    HDB_INSTANCE_NAME* instance_name = hssi_create_root_instance_name(m_netlist, name);
    return m_atom_mod->create_named_atom(basic_type, dsym_enum_to_symbol(oport_type).get(), instance_name);
}
