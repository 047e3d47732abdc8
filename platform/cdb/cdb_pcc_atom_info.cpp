/*
 * Answers the placement framework's questions about atoms from the netlist, with ids resolved
 * through a map that atom_of fills on demand. The map is mutable, so atom_of may change it
 * although it is const, and concurrent calls on one object need a lock outside.
 */
#include "platform/cdb/cdb_pcc_atom_info.h"

#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_term.h"

#include <algorithm>

FPP_PAYLOAD CDB_PCC_ATOM_INFO::id_of(const CDB_ATOM_NODE* atom) const {
    return atom != nullptr ? static_cast<FPP_PAYLOAD>(atom->get_id()) : FPP_NO_PAYLOAD;
}

std::string CDB_PCC_ATOM_INFO::name_of(const CDB_ATOM_NODE* atom) const {
    return atom != nullptr ? atom->get_string_hpath() : std::string();
}

CDB_ATOM_NODE* CDB_PCC_ATOM_INFO::atom_of(FPP_PAYLOAD atom_id) const {
    if (m_netlist == nullptr) return nullptr;
    auto it = m_atoms_by_id.find(atom_id);
    // A miss drops the map and refills it from the whole hierarchy, so an id that does not exist
    // costs a full traversal on every call, while a hit costs one lookup.
    if (it == m_atoms_by_id.end()) {
        m_atoms_by_id.clear();
        for (CDB_ATOM_NODE* atom : m_netlist->nodes(CDB_TRAVERSAL_HIERARCHY))
            m_atoms_by_id.emplace(static_cast<FPP_PAYLOAD>(atom->get_id()), atom);
        it = m_atoms_by_id.find(atom_id);
        if (it == m_atoms_by_id.end()) return nullptr;
    }
    return it->second;
}

std::vector<CDB_ATOM_NODE*> CDB_PCC_ATOM_INFO::fanout_atoms(const CDB_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE oport,
                                                            uint16_t oindex, DB_INPUT_PORT_TYPE iport,
                                                            uint16_t iindex) const {
    constexpr uint16_t ANY = 0xFFFF;
    std::vector<CDB_ATOM_NODE*> loads;
    if (atom == nullptr) return loads;
    for (const CDB_ATOM_OTERM* oterm : atom->oterms()) {
        // With oindex 3 only terms of literal index 3 pass; 0xFFFF drops the index test but keeps
        // the port test.
        if (!oterm->is_used_as(oport) || (oindex != ANY && oterm->get_literal_index() != oindex)) continue;
        for (const CDB_ATOM_ITERM* iterm : oterm->fanout(1)) {
            if (iterm->get_port_type() != iport || (iindex != ANY && iterm->get_literal_index() != iindex)) continue;
            // An atom fed through several matching inputs is added at its first one only, which
            // keeps the fan-out order.
            if (std::find(loads.begin(), loads.end(), iterm->get_atom()) == loads.end())
                loads.push_back(iterm->get_atom());
        }
    }
    return loads;
}
