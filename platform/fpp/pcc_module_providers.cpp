// The module's providers over its framework state, for a framework that set none: the die of the
// module's device and the atom netlist of its chip-database entry. Made on first use and again when
// the state they were made for changes.
#include "platform/cdb/cdb_chip_db_entry.h"
#include "platform/cdb/cdb_pcc_atom_info.h"
#include "platform/dev/dev_device.h"
#include "platform/fpp/pcc_die_gid_info.h"
#include "platform/fpp/pcc_module.h"

const PCC_GID_INFO* PCC_MODULE::gid_info() const {
    if (m_gid_info != nullptr) return m_gid_info;
    const DEV_DIE_INFO* die = m_dev_device != nullptr ? m_dev_device->get_die_info() : nullptr;
    if (die == nullptr) return nullptr;
    if (m_default_gid_info == nullptr || m_default_gid_info_die != die) {
        m_default_gid_info = std::make_shared<PCC_DIE_GID_INFO>(die);
        m_default_gid_info_die = die;
    }
    return m_default_gid_info.get();
}

const PCC_ATOM_INFO* PCC_MODULE::atom_info() const {
    if (m_atom_info != nullptr) return m_atom_info;
    const CDB_ATOM_NETLIST* netlist = m_chip_db_entry != nullptr ? m_chip_db_entry->get_atom_netlist() : nullptr;
    if (netlist == nullptr) return nullptr;
    if (m_default_atom_info == nullptr || m_default_atom_info_netlist != netlist) {
        m_default_atom_info = std::make_shared<CDB_PCC_ATOM_INFO>(netlist);
        m_default_atom_info_netlist = netlist;
    }
    return m_default_atom_info.get();
}
