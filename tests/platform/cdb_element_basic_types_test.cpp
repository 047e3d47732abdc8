// The fit table of basic atom types and device elements: a netlist holds an atom of every kind that the
// netlist's predicates tell apart and that the plug-in compares an atom's type with, each on an element
// it fits, so a design file can give it.
#include "platform/cdb/cdb_atom_clock_kinds.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_element_basic_types.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// Every kind the netlist tells by an atom's basic type (the ones told by element left aside).
const std::vector<std::function<bool(const CDB_ATOM_NODE*)>> KINDS = {
    [](const CDB_ATOM_NODE* a) { return a->is_io_ibuf(); },
    [](const CDB_ATOM_NODE* a) { return a->is_io_obuf(); },
    [](const CDB_ATOM_NODE* a) { return a->is_io_pad(); },
    [](const CDB_ATOM_NODE* a) { return a->is_top_level_input_pin(); },
    [](const CDB_ATOM_NODE* a) { return a->is_port_atom(); },
    [](const CDB_ATOM_NODE* a) { return a->is_clock_divider(); },
    [](const CDB_ATOM_NODE* a) { return a->is_clock_buffer(); },
    [](const CDB_ATOM_NODE* a) { return a->is_hssi_ksmm_if(); },
    [](const CDB_ATOM_NODE* a) { return a->is_hssi_ksmm1_if(); },
    [](const CDB_ATOM_NODE* a) { return a->is_hssi_ksmm2_if(); },
    [](const CDB_ATOM_NODE* a) { return a->is_hssi_pma_aux(); },
    [](const CDB_ATOM_NODE* a) { return a->is_hssi_pma_uc(); },
    [](const CDB_ATOM_NODE* a) { return a->is_hssi_pin(); },
    [](const CDB_ATOM_NODE* a) { return a->is_hps_cpu_core_user(); },
    [](const CDB_ATOM_NODE* a) { return a->is_hps_companion(); },
    [](const CDB_ATOM_NODE* a) { return a->is_pcie_hip_with_perst(); },
    [](const CDB_ATOM_NODE* a) { return a->is_gdr_atom_a(); },
    [](const CDB_ATOM_NODE* a) { return a->is_gdr_atom_b(); },
    [](const CDB_ATOM_NODE* a) { return a->is_8g_rx_pcs(); },
    [](const CDB_ATOM_NODE* a) { return a->is_8g_tx_pcs(); },
    [](const CDB_ATOM_NODE* a) { return a->is_10g_tx_pcs(); },
    [](const CDB_ATOM_NODE* a) { return a->is_10g_rx_pcs(); },
    [](const CDB_ATOM_NODE* a) { return a->is_of_kind(116); },
    [](const CDB_ATOM_NODE* a) { return cdb_atom_is_hssi_fpll(a); },
    [](const CDB_ATOM_NODE* a) { return cdb_atom_is_hssi_cmu_fpll(a); },
    [](const CDB_ATOM_NODE* a) { return cdb_atom_is_hssi_core_fpll(a); },
    [](const CDB_ATOM_NODE* a) { return cdb_atom_is_hssi_clock_passthrough(a); },
};

struct TYPE_ROW {
    std::string name;
    unsigned number;
};

// The plug-in's table of family and basic atom types (the stand-in's family atom type of a basic type is
// the basic type itself).
const std::vector<TYPE_ROW> PLUGIN_ROWS = {
#define HSSI_ATOM_TYPE(name, number) {#name, number},
#define HSSI_BASIC_ATOM_TYPE(name, number) {#name, number},
#define HSSI_GLOBAL_TYPE(name, number)
#include "foundation/hssi_atom_types.def"
#undef HSSI_ATOM_TYPE
#undef HSSI_BASIC_ATOM_TYPE
#undef HSSI_GLOBAL_TYPE
};

// Rows the plug-in never compares an atom's type with: a kind it asks the netlist about (the netlist's
// pads answer it), an element it names a placer type by, and types only of atoms it creates itself.
const std::set<std::string> NOT_READ_FROM_ATOMS = {"HSSI_BASIC_TYPE_IO_PAD_116", "HSSI_ATOM_TYPE_3463",
                                                   "HSSI_BASIC_TYPE_CORE_TO_HSSI", "HSSI_BASIC_TYPE_REFCLK_SELECT_MUX"};

}  // namespace

TEST(CdbElementBasicTypes, EveryKindOfTheNetlistFitsAnElement) {
    CDB_NETLIST_BUILDER b;
    CDB_ATOM_NODE* atom = b.atom("a", 0);
    int kinds_told = 0;
    for (unsigned basic_type = 1; basic_type <= 0xffff; ++basic_type) {
        CDB_NETLIST_BUILDER::edit(atom).basic_type(static_cast<uint16_t>(basic_type));
        bool told = false;
        for (const auto& kind : KINDS) told = told || kind(atom);
        if (!told) continue;
        ++kinds_told;
        EXPECT_FALSE(cdb_elements_of_basic_type(static_cast<CDB_ATOM_BASIC_TYPE>(basic_type)).empty()) << basic_type;
    }
    EXPECT_GE(kinds_told, 25);  // the walk saw the kinds
}

TEST(CdbElementBasicTypes, EveryTypeThePluginReadsFitsAnElement) {
    for (const TYPE_ROW& row : PLUGIN_ROWS) {
        const bool fits = !cdb_elements_of_basic_type(static_cast<CDB_ATOM_BASIC_TYPE>(row.number)).empty();
        EXPECT_EQ(fits, NOT_READ_FROM_ATOMS.count(row.name) == 0) << row.name;
    }
}
