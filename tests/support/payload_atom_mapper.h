// The cell-to-atom mapping of feature tests whose designs give every cell its atom's id as payload.
#pragma once

#include "modules/hssi_fpp_feature.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/fpp/fpp_cell.h"

#include <cstdint>

struct PAYLOAD_ATOM_MAPPER : HSSI_CELL_ATOM_MAPPER {
    const CDB_ATOM_NETLIST* netlist = nullptr;
    CDB_ATOM_NODE* atom_of(FPP_CELL* cell) override {
        return cell->payload() == FPP_NO_PAYLOAD ? nullptr : netlist->find_node(static_cast<uint32_t>(cell->payload()));
    }
};
