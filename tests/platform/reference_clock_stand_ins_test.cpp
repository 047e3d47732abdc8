// Stand-ins the reference-clock and rewiring steps rely on: the device data's reference-clock records,
// transceiver atom kinds, look-up-table masks and the CDR PLL behind a reference-clock multiplexer
// (the core-clock module's rules are tested with its other stand-ins, core_clock_and_io_stand_ins_test.cpp).
#include "platform/cdb/cdb_atom_node_testing.h"
#include "platform/cdb/cdb_atom_term_testing.h"
#include "platform/cdb/cdb_atom_xcvr_kinds.h"
#include "platform/cdb/cdb_lutmask.h"
#include "platform/cga/cga_interface.h"
#include "platform/cut/cut_atom_util.h"
#include "platform/cut/cut_lcell_util.h"
#include "platform/cut/cut_lcell_util_testing.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform/hinf/hinf_device_data_testing.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds device data from a hand-filled description and reads every part of it back, then checks
// the separate registry behind hinf_is_hssi_tile.
TEST(HinfRefclkPaths, TheDeviceDataAnswersFromItsReferenceClockDescription) {
    HINF_DEVICE_DATA_DESC desc;
    const auto element = [](int value) { return static_cast<DEV_ELEMENT_ENUM>(value); };
    const HINF_ELEMENT_IPORT_INFO gdr(element(3839), static_cast<DB_INPUT_PORT_TYPE>(700), 0);
    // The second field, 133, is the basic atom type read back below.
    desc.m_refclk.m_dividers = {
        {3469, 133, static_cast<DB_OUTPUT_PORT_TYPE>(28627), 0, static_cast<DB_INPUT_PORT_TYPE>(10), 0}};
    desc.m_refclk.m_pad_divider_elements["y4420d"] = element(3469);
    // The same port goes into two lists because the two queries below answer from separate ones.
    desc.m_refclk.m_gdr_refclk_iports = {gdr};
    desc.m_refclk.m_iports_driven_by_core = {gdr};
    desc.m_tile_element_types = {element(2290)};
    const HINF_DEVICE_DATA data(desc);
    ASSERT_EQ(data.get_refclk_divider_infos().size(), 1);
    EXPECT_EQ(data.get_refclk_divider_infos()[0].m_basic_atom_type, 133);
    EXPECT_EQ(data.get_refclk_divider_element_of_pad("y4420d"), element(3469));
    // A pad without an entry answers element 0, so callers must test for 0 before using the
    // result.
    EXPECT_EQ(data.get_refclk_divider_element_of_pad("y4430c"), element(0));
    EXPECT_TRUE(data.is_gdr_refclk_iport(gdr));
    EXPECT_TRUE(data.is_iport_driven_by_core(gdr));
    EXPECT_FALSE(data.needs_refclk_core_path_atom());

    // Tiles are known through the registered descriptions of every family.
    EXPECT_FALSE(hinf_is_hssi_tile(element(2290)));
    hinf_device_data_register(static_cast<DEV_FAMILY_ENUM>(52), desc);
    EXPECT_TRUE(hinf_is_hssi_tile(element(2290)));
    // The element 3469 is in the same description as a divider, which does not make it a tile; the
    // list of tile types decides.
    EXPECT_FALSE(hinf_is_hssi_tile(element(3469)));
}

TEST(CdbXcvrKinds, KindsFollowTheBasicTypeAndTheInterfaceAlsoItsElement) {
    CDB_NETLIST_BUILDER b;
    EXPECT_TRUE(b.atom("k", 3810).basic_type(CDB_BASIC_TYPE_HSSI_KSMM2_IF).node()->is_hssi_ksmm2_if());
    // No basic type is set on this atom, so its element alone must be enough.
    EXPECT_TRUE(b.atom("k_element", CDB_ELEMENT_HSSI_KSMM2_IF).node()->is_hssi_ksmm2_if());
    EXPECT_FALSE(b.atom("ksmm1", 3441).node()->is_hssi_ksmm2_if());
    // These atoms share element 1, so nothing but the basic type can tell their kinds apart.
    EXPECT_TRUE(b.atom("u", 1).basic_type(CDB_BASIC_TYPE_HPS_CPU_CORE_USER).node()->is_hps_cpu_core_user());
    EXPECT_TRUE(b.atom("c", 1).basic_type(CDB_BASIC_TYPE_HPS_COMPANION).node()->is_hps_companion());
    EXPECT_TRUE(b.atom("h", 1).basic_type(CDB_BASIC_TYPE_PCIE_HIP_WITH_PERST).node()->is_pcie_hip_with_perst());
    CDB_ATOM_NODE* gdr = b.atom("g", 1).basic_type(CDB_BASIC_TYPE_GDR_ATOM_A);
    EXPECT_TRUE(gdr->is_gdr_atom_a());
    EXPECT_FALSE(gdr->is_gdr_atom_b());

    CDB_ATOM_NODE* crypto = b.atom("crypto", 1).type_name("ZDICA_CORE");
    // The type name is interned in the general namespace. Looking the text up in another namespace
    // would give a different symbol and the comparison would fail.
    EXPECT_EQ(crypto->get_block_type_symbol(), VSYM::use("ZDICA_CORE", VSYM_NAMESPACE_GENERAL));
    EXPECT_TRUE(gdr->get_block_type_symbol().is_null());
}

// The query looks at the level after inversion, so a constant and the inversion flag have to be
// read together.
TEST(CdbAtomTerm, LogicalVccIsVccOrAnInvertedGround) {
    CDB_NETLIST_BUILDER b;
    CDB_ATOM_NODE* atom = b.atom("a", 1).in(1).in(2).in(3);
    CDB_ATOM_ITERM* vcc = atom->iterms()[0];
    CDB_ATOM_ITERM* inverted_gnd = atom->iterms()[1];
    CDB_ATOM_ITERM* open = atom->iterms()[2];
    cdb_atom_iterm_tie_to_vcc(*vcc);
    cdb_atom_iterm_tie_to_gnd(*inverted_gnd);
    cdb_atom_iterm_set_inverted(*inverted_gnd, true);
    EXPECT_TRUE(vcc->is_logical_vcc());
    EXPECT_TRUE(inverted_gnd->is_logical_vcc());
    // An input tied to nothing counts as no constant at all.
    EXPECT_FALSE(open->is_logical_vcc());
    // Inverting the tied input turns it into a logical ground, so the earlier check of it had to
    // come first.
    cdb_atom_iterm_set_inverted(*vcc, true);
    EXPECT_FALSE(vcc->is_logical_vcc());
}

TEST(CdbLutmask, EquationsOfOneInputOrAConstant) {
    CDB_LUTMASK mask;
    ASSERT_TRUE(mask.set_equation("A", false));
    // Bit i of the mask is the output for input combination i, with A as the lowest bit of i. A is
    // 1 for odd i, which sets bits 1 and 3 of each hex digit: 0xA. B is the next bit, so !B holds
    // for i = 0 and 1 of every four: 0x3.
    EXPECT_EQ(mask.value(), 0xAAAAAAAAAAAAAAAAull);
    ASSERT_TRUE(mask.set_equation("!B", false));
    EXPECT_EQ(mask.value(), 0x3333333333333333ull);
    ASSERT_TRUE(mask.set_equation("1", false));
    EXPECT_EQ(mask.value(), ~0ull);
    EXPECT_FALSE(mask.set_equation("A&B", false));
    // A refused equation leaves the mask as it was, here all ones from the equation before.
    EXPECT_EQ(mask.value(), ~0ull);

    CDB_NETLIST_BUILDER b;
    CDB_ATOM_NODE* cell = b.atom("lc", 1).basic_type(210);
    CDB_LUTMASK read;
    // A cell that was never given a mask reports failure, not a mask of zero.
    EXPECT_FALSE(cut_lcell_util_get_lutmask(cell, &read));
    ASSERT_TRUE(CUT_LCELL_UTIL::set_lutmask(cell, mask, false));
    ASSERT_TRUE(cut_lcell_util_get_lutmask(cell, &read));
    EXPECT_EQ(read.value(), mask.value());
    cdb_atom_node_set_modifiable(*cell, false);
    // A cell marked as not modifiable refuses the write, and the caller learns it from the result
    // alone.
    EXPECT_FALSE(CUT_LCELL_UTIL::set_lutmask(cell, CDB_LUTMASK(), false));
}

TEST(CutRefclkMux, TheCdrPllBehindAMuxAndItsBtiMode) {
    CDB_NETLIST_BUILDER b;
    CDB_ATOM_NODE* mux = b.atom("mux", 1, 359).out(16765).out(16766);
    CDB_ATOM_NODE* logic = b.atom("logic", 3810);
    CDB_ATOM_NODE* pll = b.atom("pll", 3453);
    // A multiplexer whose outputs drive nothing has no PLL behind it.
    EXPECT_EQ(CUT_ATOM_UTIL::get_cdrpll_atom_driven_by_refclk_mux(mux), nullptr);
    // The first output drives another kind of atom, so the search must look at what it finds and
    // go on to the second output to reach the PLL.
    CDB_NETLIST_BUILDER::connect(mux, 16765, logic, 12);
    CDB_NETLIST_BUILDER::connect(mux, 16766, pll, 3164);
    EXPECT_EQ(CUT_ATOM_UTIL::get_cdrpll_atom_driven_by_refclk_mux(mux), pll);
    EXPECT_FALSE(CUT_ATOM_UTIL::is_cdr_pll_atom_in_BTI_mode(pll, 1));
    // The mode is read from the PLL's enum data through the current interface: unset means not in
    // the mode, and the value 3 under key 16052 turns it on.
    cga_current_interface()->set_enum_data(pll, 16052, 3);
    EXPECT_TRUE(CUT_ATOM_UTIL::is_cdr_pll_atom_in_BTI_mode(pll, 1));
    EXPECT_FALSE(CUT_ATOM_UTIL::is_cdr_pll_atom_in_BTI_mode(nullptr, 1));
}

}  // namespace
