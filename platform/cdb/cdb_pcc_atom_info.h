// The atom netlist as the placement framework sees it (PCC_ATOM_INFO): atoms by id, their names, and
// the atoms an output port drives.
#pragma once

#include "platform/fpp/pcc_atom_info.h"

#include <unordered_map>

class CDB_ATOM_NETLIST;

class CDB_PCC_ATOM_INFO : public PCC_ATOM_INFO {
public:
    explicit CDB_PCC_ATOM_INFO(const CDB_ATOM_NETLIST* netlist) : m_netlist(netlist) {}

    FPP_PAYLOAD id_of(const CDB_ATOM_NODE* atom) const override;
    // The hierarchical name.
    std::string name_of(const CDB_ATOM_NODE* atom) const override;
    CDB_ATOM_NODE* atom_of(FPP_PAYLOAD atom_id) const override;
    // Output terms match by usage, input terms by port type; an index of 0xFFFF matches any bit. Each
    // load atom once, in fan-out order.
    std::vector<CDB_ATOM_NODE*> fanout_atoms(const CDB_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE oport, uint16_t oindex,
                                             DB_INPUT_PORT_TYPE iport, uint16_t iindex) const override;

private:
    const CDB_ATOM_NETLIST* m_netlist;
    // Rebuilt when an id is not found (the netlist may have grown).
    mutable std::unordered_map<FPP_PAYLOAD, CDB_ATOM_NODE*> m_atoms_by_id;
};
