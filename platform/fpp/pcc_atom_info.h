// What the framework needs of the atom netlist: an atom's id and name, the atom of an id, and the
// atoms an output port drives (what clustering follows). The module borrows one provider; the atom
// netlist supplies the real one.
#pragma once

#include "platform/dev/dev_enums.h"
#include "platform/fpp/fpp_types.h"

#include <cstdint>
#include <string>
#include <vector>

class CDB_ATOM_NODE;

class PCC_ATOM_INFO {
public:
    virtual ~PCC_ATOM_INFO() = default;
    virtual FPP_PAYLOAD id_of(const CDB_ATOM_NODE* atom) const = 0;
    virtual std::string name_of(const CDB_ATOM_NODE* atom) const = 0;
    // Null when no atom has the id.
    virtual CDB_ATOM_NODE* atom_of(FPP_PAYLOAD atom_id) const = 0;
    // The atoms whose input port (type, index) the atom's output port (type, index) drives; an index of
    // 0xFFFF means any index. None by default.
    virtual std::vector<CDB_ATOM_NODE*> fanout_atoms(const CDB_ATOM_NODE* /*atom*/, DB_OUTPUT_PORT_TYPE /*oport*/,
                                                     uint16_t /*oindex*/, DB_INPUT_PORT_TYPE /*iport*/,
                                                     uint16_t /*iindex*/) const {
        return {};
    }
};
