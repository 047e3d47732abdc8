// The atom insertion's removal of unused second-generation memory-mapped interfaces (ZC and ZE
// families): an interface that nothing reconfigures through and whose outputs reach only idle loads
// is disconnected and deleted. A hard IP's PIN_PERST_N must not be inverted; one that is stops the step.
#include "netlist_ops/hssi_insert_atoms_op.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "messages/hssi_messages.h"
#include "platform/amm/amm_atom_mod_utility.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cfg/cfg.h"

#include <memory>
#include <vector>

namespace {

// Inputs through which an interface is in use.
constexpr DB_INPUT_PORT_TYPE KSMM2_USE_IPORTS[] = {HSSI_IPORT_KSMM_WRITE, HSSI_IPORT_KSMM_IF, HSSI_IPORT_KSMM_READ};

// What the interface's outputs may reach. Idle loads: the strip's auxiliary and calibration blocks,
// which every interface reaches. Active loads: the transceiver buffers and CDR PLLs it reconfigures.
constexpr DEV_ELEMENT_ENUM IDLE_LOAD_ELEMENTS[] = {DEV_ELEMENT_PMA_AUX, DEV_ELEMENT_PMA_UC};
constexpr DEV_ELEMENT_ENUM ACTIVE_LOAD_ELEMENTS[] = {
    DEV_ELEMENT_TX_BUFFER,   DEV_ELEMENT_MK2_TX_BUFFER, DEV_ELEMENT_MK_TX_BUFFER,  // PMA TX buffers
    DEV_ELEMENT_RX_BUFFER,   DEV_ELEMENT_MK2_RX_BUFFER, DEV_ELEMENT_MK_RX_BUFFER,  // PMA RX buffers
    DEV_ELEMENT_MK2_CDR_PLL, DEV_ELEMENT_CDR_PLL};                                 // CDR PLLs

template <size_t N> bool is_one_of(const CDB_ATOM_NODE* atom, const DEV_ELEMENT_ENUM (&elements)[N]) {
    const DEV_ELEMENT_ENUM element = atom->get_element_enum();
    for (DEV_ELEMENT_ENUM listed : elements) {
        if (listed == element) return true;
    }
    return false;
}

bool is_driven(const CDB_ATOM_ITERM* iterm) { return iterm != nullptr && !iterm->is_logical_vcc(); }

bool has_inverted_pin_perst_n(const CDB_ATOM_NODE* hard_ip) {
    for (const CDB_ATOM_ITERM* iterm : hard_ip->iterms()) {
        if (is_driven(iterm) && iterm->get_port_type() == HSSI_IPORT_PIN_PERST && iterm->is_inverted()) return true;
    }
    return false;
}

bool is_in_use(const CDB_ATOM_NODE* ksmm2) {
    for (const CDB_ATOM_ITERM* iterm : ksmm2->iterms()) {
        if (!is_driven(iterm)) continue;
        for (DB_INPUT_PORT_TYPE port_type : KSMM2_USE_IPORTS) {
            if (iterm->get_port_type() == port_type) return true;
        }
    }
    return false;
}

bool reaches_only_idle_loads(const CDB_ATOM_NODE* ksmm2) {
    bool idle = false;
    bool active = false;
    for (const CDB_ATOM_OTERM* oterm : ksmm2->oterms()) {
        for (const CDB_ATOM_ITERM* load : oterm->fanout()) {
            idle = idle || is_one_of(load->get_atom(), IDLE_LOAD_ELEMENTS);
            active = active || is_one_of(load->get_atom(), ACTIVE_LOAD_ELEMENTS);
        }
    }
    return !ksmm2->oterms().empty() && idle && !active;
}

}  // namespace

bool HSSI_INSERT_ATOMS_OP::remove_unused_ksmm2_atoms() {
    static const bool remove_unused_ksmm2 = cfg_is_on("zide_dc_remove_unused_ksmm2", true);
    if (!remove_unused_ksmm2 || !hssi_is_zc_or_ze_base_family()) return true;
    std::vector<CDB_ATOM_NODE*> unused;
    for (CDB_ATOM_NODE_LIST_ITERATOR it = m_netlist->begin_node_list(CDB_TRAVERSAL_HIERARCHY); !it.at_end(); ++it) {
        CDB_ATOM_NODE* atom = *it;
        if (!atom->is_modifiable()) continue;
        if (atom->is_pcie_hip_with_perst()) {
            if (has_inverted_pin_perst_n(atom)) {
                std::unique_ptr<MSG_BASE>(msg_EHSSI_HSSI_X16_PIN_PERST_NO_INV(atom->get_string_hpath()))->post();
                return false;
            }
        } else if (atom->is_hssi_ksmm2_if() && !is_in_use(atom) && reaches_only_idle_loads(atom)) {
            unused.push_back(atom);
        }
    }
    for (CDB_ATOM_NODE* ksmm2 : unused) {
        for (const CDB_ATOM_OTERM* oterm : ksmm2->oterms()) {
            const std::vector<CDB_ATOM_ITERM*> loads = oterm->fanout();
            for (CDB_ATOM_ITERM* load : loads) m_atom_mod->disconnect(load);
        }
        m_atom_mod->delete_atom(ksmm2);
    }
    return true;
}
