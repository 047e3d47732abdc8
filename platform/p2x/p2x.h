// The core-interface periphery module: learns which placer objects cross between the core fabric and
// the periphery. Registrations are kept in process-wide lists, in call order, for the module's later
// passes (read back through p2x_testing.h).
#pragma once

#include <vector>

class CDB_ATOM_ITERM;
class CDB_ATOM_OTERM;
class FPP_CELL;
class FPP_RR_NODE;

class P2X {
public:
    enum LINK_TYPE { REGULAR = 0, PERIPHERY_REGULAR = 1, CORE_REGULAR = 2 };

    // One registered cell port: exactly one of the two terms is set.
    struct CELL_PORT {
        FPP_CELL* m_cell;
        const CDB_ATOM_OTERM* m_oterm;
        const CDB_ATOM_ITERM* m_iterm;
        LINK_TYPE m_link_type;
    };

    // False (nothing recorded) for a null cell or term.
    static bool register_cell_port(FPP_CELL* cell, const CDB_ATOM_OTERM* oterm, LINK_TYPE link_type);
    static bool register_cell_port(FPP_CELL* cell, const CDB_ATOM_ITERM* iterm, LINK_TYPE link_type);
    // False for a null node.
    static bool register_rr_node(FPP_RR_NODE* rr_node);
};
