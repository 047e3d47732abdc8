// The work-around atoms the placement features insert after placement: the CDR PLL with its
// reference-clock select multiplexer (clocked from the CLKUSR pin, the SDM oscillator or nothing), the
// TX buffer, the two RARP PLL variants with their banner, the dumps, and the fixed parameter tables.
#include "netlist_ops/hssi_rarp_atoms.h"
#include "netlist_ops/hssi_workaround_atoms.h"
#include "netlist_ops/hssi_workaround_dumps.h"
#include "netlist_ops/hssi_workaround_params.h"

#include "platform/cdb/cdb_atom_blackbox.h"
#include "platform/cdb/cdb_atom_blackbox_testing.h"
#include "platform/cfg/cfg.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/cut/cut_zb_hssi_pma_util.h"
#include "platform/cut/cut_zb_hssi_pma_util_testing.h"
#include "platform/hdb/hdb_instance_name.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_location_constraints_testing.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "tests/support/case_names.h"
#include "tests/support/internal_error.h"
#include "tests/support/workaround_flow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace hssi_workaround_atoms_test {

namespace {

using ENUMS = std::map<uint32_t, int>;
using INTS = std::map<uint32_t, long long>;
using BOOLS = std::map<uint32_t, bool>;

// These port ids are cast to the port enums by the helpers below. The PLD-adapter multiplexer and
// the select multiplexer both take their clock on 14261, so one constant serves for both links of
// the clock chain.
constexpr uint32_t MUX_CLOCK_IN = 14261;
// The KSMM1 interface has an input with this same id. On the interface itself the tests expect it
// tied to ground, while on the multiplexers and the PLL it is the input the interface drives.
constexpr uint32_t KSMM_IN = 3369;
constexpr uint32_t PLL_REFCLK_IN = 3164;
constexpr uint32_t TX_BUF_DATA_IN = 17179;
constexpr uint32_t TX_BUF_TIED_IN = 17176;
constexpr uint32_t PLL_LOOPBACK_IN = 17117;
// This output of the RX buffer pairs with PLL_LOOPBACK_IN on the PLL. The insertion code adds it
// when the buffer lacks it and must reuse it when it is already there.
constexpr uint32_t RX_BUF_LOOPBACK_OUT = 16772;
constexpr uint32_t PLL_TX_BUF_OUT = 16749;
// The value differs from the revisions 1 and 2 that the tests put on source atoms, and from the -1
// of a missing source. A revision copied from an atom instead of read from the device therefore
// shows up as a mismatch.
constexpr int ZB_REVISION = 3;

// Holds the multiplexer's enum parameters apart from the silicon revision, id 628, which the tests
// add through with(). The comparisons are on whole maps, so a parameter the insertion code adds or
// drops fails them just as a changed value does.
const ENUMS MUX_ENUMS = {{16070, 0}, {16071, 0},  {16072, 0},  {16073, 0},  {16074, 0},  {16082, 0}, {16084, 18},
                         {16075, 0}, {16085, 18}, {16086, 22}, {16087, 22}, {16088, 22}, {16089, 22}};

// Takes the map by value, so the shared constant table stays untouched. An id that is already
// present is overwritten and a new one is added: with(MUX_ENUMS, 628, 2) gives the 13 table
// entries plus 628.
ENUMS with(ENUMS values, uint32_t id, int value) {
    values[id] = value;
    return values;
}

// A missing parameter yields a marker text instead of a dereferenced end iterator, so the failed
// comparison prints "(none)" next to the expected bits.
std::string bits(const CDB_ATOM_NODE* atom, uint32_t id) {
    auto it = atom->parameters().bit_vectors.find(id);
    return it != atom->parameters().bit_vectors.end() ? it->second.to_text() : "(none)";
}

// True only when the input term exists, is marked as ground and has no source. An input that was
// never created, or one driven by another atom, counts as not tied.
bool tied_to_gnd(const CDB_ATOM_NODE* atom, uint32_t iport) {
    const CDB_ATOM_ITERM* iterm = atom->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(iport), 0);
    return iterm != nullptr && iterm->is_gnd() && iterm->get_source() == nullptr;
}

bool tied_to_vcc(const CDB_ATOM_NODE* atom, uint32_t iport) {
    const CDB_ATOM_ITERM* iterm = atom->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(iport), 0);
    return iterm != nullptr && iterm->is_vcc() && iterm->get_source() == nullptr;
}

// The result can be null when the atom has no such output. Tests that expect an output to have
// been added check it against null first, because otherwise a null source compared with a null
// output would pass.
const CDB_ATOM_OTERM* oterm(const CDB_ATOM_NODE* atom, uint32_t oport) {
    return atom->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(oport), 0);
}

// Relies on nodes() listing atoms in the order they were inserted. The caller takes the netlist
// size just before the insertion and passes it as first, so the result covers exactly the atoms
// added since.
std::vector<std::string> names_after(const CDB_ATOM_NETLIST& netlist, size_t first) {
    std::vector<std::string> names;
    const std::vector<CDB_ATOM_NODE*> nodes = netlist.nodes();
    for (size_t i = first; i < nodes.size(); ++i) names.push_back(nodes[i]->get_instance_name());
    return names;
}

// The order of the members matters: b refers to the builder inside flow, so flow has to be
// declared, and thus constructed, first.
struct ZC_WORKAROUND : ::testing::Test {
    WORKAROUND_FLOW flow{SYNTH_XCVR_FAMILY::ZC};
    CDB_NETLIST_BUILDER& b = flow.fx.builder;

    // An SDM oscillator inside an IP whose clock leaves the IP through a top-level output port.
    CDB_ATOM_NODE* sdm_oscillator(const CDB_ATOM_OTERM** clock) {
        // The oscillator is built with the nested builder and so belongs to the IP's netlist
        // rather than the top one. Its clock can be seen from outside only through the port
        // created below.
        CDB_NETLIST_BUILDER ip = b.blackbox("sdm_ip");
        CDB_ATOM_NODE* oscillator = ip.atom("oscillator_dut", 1, 283).out(4522).enum_param(628, 2);
        const CDB_ATOM_BLACKBOX_PORT& port =
            cdb_atom_blackbox_add_port(*ip.netlist().get_parent_blackbox(), "osc_clk", false);
        // Inside the IP the oscillator drives the port atom, and outside the port's outer output
        // stands for that clock. The caller gets the outer output, since that is the one an atom
        // in the top netlist has to be connected to.
        CDB_NETLIST_BUILDER::connect(oscillator, 4522, port.get_port_atom(), 3);
        *clock = port.get_outer_oterm();
        return oscillator;
    }
};

struct ZB_WORKAROUND : ::testing::Test {
    ZB_WORKAROUND() {
        // The constructor body runs after all members are initialised, so flow can be read here
        // although it is declared further down. The revision is stored outside the flow and keyed
        // by the device part, so it must be set before a test inserts atoms.
        cut_zb_hssi_pma_util_set_silicon_rev(static_cast<DEV_DEVICE_ENUM>(flow.fx.part->shape.part), ZB_REVISION);
    }
    WORKAROUND_FLOW flow{SYNTH_XCVR_FAMILY::ZB};
    CDB_NETLIST_BUILDER& b = flow.fx.builder;

    // The CLKUSR pin: a pad driving an input buffer.
    CDB_ATOM_NODE* clkusr_pin(CDB_ATOM_NODE** ibuf) {
        // Both the basic types and the two connections matter to the insertion code, which starts
        // at the pad, goes to its input buffer and takes output 114. The broken clock sources
        // tested further down each lack one piece of this chain.
        CDB_ATOM_NODE* pad = b.atom("clkusr_pad", 649).basic_type(205);
        *ibuf = b.atom("clkusr_ibuf", 646).basic_type(203).out(114);
        CDB_NETLIST_BUILDER::connect(pad, 10, *ibuf, 10);
        return pad;
    }
};

// --- the CDR PLL and its reference-clock select multiplexer -------------------------------------------

TEST_F(ZC_WORKAROUND, OnMykon1TilesTheSdmOscillatorClocksThePllThroughTheKsmm1Interface) {
    const CDB_ATOM_OTERM* oscillator_clock = nullptr;
    CDB_ATOM_NODE* oscillator = sdm_oscillator(&oscillator_clock);
    // Read after the oscillator has been built, so nothing made for the setup can appear among the
    // inserted atoms.
    const size_t before = b.netlist().size();
    CDB_ATOM_NODE* mux = nullptr;
    CDB_ATOM_NODE* pll = nullptr;
    // The number 4 becomes the suffix of every instance name. The flag pair true, true with device
    // id 77 places the PLL at that location; the next test passes false, true and gets a region,
    // and the one after passes false, false and gets no constraint.
    hssi_insert_workaround_cdr_pll_and_refclk_mux(oscillator, 4, true, true, PFLOW_REGION_CONSTRAINT::region(),
                                                  static_cast<DEV_GLOBAL_ID>(77), false, false, &mux, &pll);

    const std::string prefix = "UNUSED_RX_CLOCK_WORKAROUND_FITTER_INSERTED_";
    // This has to be an ASSERT, because the code below reads the nodes at before to before + 3 and
    // takes their roles from this order. The interface is inserted ahead of the select multiplexer
    // and the PLL that it serves.
    ASSERT_EQ(names_after(b.netlist(), before),
              (std::vector<std::string>{prefix + "PMA_CDR_REFCLK_SELECT_MUX_PLD_ADAPT4", prefix + "KSMM1_IF4",
                                        prefix + "PMA_CDR_REFCLK_SELECT_MUX4", prefix + "PMA_CDR_PLL4"}));
    const std::vector<CDB_ATOM_NODE*> nodes = b.netlist().nodes();
    CDB_ATOM_NODE* pld_adapt_mux = nodes[before];
    CDB_ATOM_NODE* ksmm1 = nodes[before + 1];
    EXPECT_EQ(nodes[before + 2], mux);
    EXPECT_EQ(nodes[before + 3], pll);
    EXPECT_EQ(HDB_INSTANCE_NAME::find_path(prefix + "PMA_CDR_PLL4")->get_flags(), 0x4000u);
    EXPECT_EQ(static_cast<int>(pld_adapt_mux->get_basic_atom_type()), 164);
    EXPECT_EQ(static_cast<int>(ksmm1->get_basic_atom_type()), 101);
    EXPECT_EQ(static_cast<int>(mux->get_basic_atom_type()), 163);
    EXPECT_EQ(static_cast<int>(pll->get_basic_atom_type()), 161);

    // Oscillator -> PLD-adapter multiplexer -> select multiplexer -> PLL; the KSMM1 interface
    // reconfigures all three and has its own input tied off.
    EXPECT_EQ(source_of(pld_adapt_mux, MUX_CLOCK_IN), oscillator_clock);
    // Read from the source end, the chain is the outer oscillator clock, output 25362 of the
    // PLD-adapter multiplexer, output 16765 of the select multiplexer, and the reference clock
    // input of the PLL. Comparing output terms, not atoms, also pins the output used for each
    // link.
    EXPECT_EQ(source_of(mux, MUX_CLOCK_IN), oterm(pld_adapt_mux, 25362));
    EXPECT_EQ(source_of(pll, PLL_REFCLK_IN), oterm(mux, 16765));
    EXPECT_TRUE(tied_to_gnd(ksmm1, KSMM_IN));
    for (const CDB_ATOM_NODE* reconfigured : {mux, pld_adapt_mux, pll})
        EXPECT_EQ(source_of(reconfigured, KSMM_IN), oterm(ksmm1, 4653));

    // The silicon revision passes from the oscillator to the KSMM1 interface, the multiplexer, the PLL.
    EXPECT_EQ(ksmm1->parameters().enums, (ENUMS{{628, 2}, {2986, 1}, {2985, 1}, {2990, 1}}));
    EXPECT_EQ(mux->parameters().enums, with(MUX_ENUMS, 628, 2));
    // Together with the ints below this is the whole table for a PLL that serves an unused RX
    // clock. The RARP PLL in the next test has the same enums plus 16043 and 16052.
    EXPECT_EQ(pll->parameters().enums, (ENUMS{{628, 2}, {16034, 1}, {16050, 6}, {16061, 2}}));
    EXPECT_EQ(pll->parameters().ints, (INTS{{534, 1}, {533, 1}, {535, 16}, {536, 4}}));

    // Only the PLL is constrained.
    const PFLOW_REGION_CONSTRAINT* constraint = flow.constraints.get_region_constraint(pll);
    ASSERT_NE(constraint, nullptr);
    EXPECT_TRUE(constraint->is_location());
    EXPECT_EQ(constraint->location_gid(), static_cast<DEV_GLOBAL_ID>(77));
    EXPECT_EQ(flow.constraints.get_region_constraint(mux), nullptr);

    CDB_ATOM_NODE* clkusr_pad = b.atom("clkusr_pad", 649).basic_type(205);
    // With the KSMM1 interface in use, a clock source that is not an SDM oscillator is refused.
    // The CLKUSR pad built here is a valid source on ZB, where the condition is the reverse and
    // the oscillator is the one refused.
    EXPECT_INTERNAL_ERROR(
        hssi_insert_workaround_cdr_pll_and_refclk_mux(clkusr_pad, 5, false, false, PFLOW_REGION_CONSTRAINT::region(),
                                                      DEV_ILLEGAL_GLOBAL_ID, false, false, &mux, &pll),
        "clkusr_or_sdm_osc_atom->get_atom_type() == CDB_ATOM_TOLVEN_SDM_OSCILLATOR_ENUM");
}

// A null clock source is legal here. The multiplexer and the PLL are still linked to each other,
// and only the clock at the head of the chain is missing.
TEST_F(ZC_WORKAROUND, WithoutMykon1TilesTheZcExtrasStayUnconnectedAndTheMultiplexerHasNoClock) {
    // Has to come before the insertion, which chooses the wiring from the tile name at the time it
    // is called.
    flow.set_tile_name("mk2");
    CDB_ATOM_NODE* mux = nullptr;
    CDB_ATOM_NODE* pll = nullptr;
    hssi_insert_workaround_cdr_pll_and_refclk_mux(nullptr, 0, false, true, PFLOW_REGION_CONSTRAINT::region(),
                                                  DEV_ILLEGAL_GLOBAL_ID, true, true, &mux, &pll);

    EXPECT_EQ(mux->get_instance_name(), "RARP_FITTER_INSERTED_PMA_CDR_REFCLK_SELECT_MUX0");
    for (const char* name :
         {"RARP_FITTER_INSERTED_PMA_CDR_REFCLK_SELECT_MUX_PLD_ADAPT0", "RARP_FITTER_INSERTED_KSMM1_IF0"}) {
        // The extras are looked up by name because the insertion hands back only the multiplexer
        // and the PLL. A name that is not found leaves the pointer null, and the ASSERT below
        // stops before it is used.
        const CDB_ATOM_NODE* extra = nullptr;
        for (const CDB_ATOM_NODE* atom : b.netlist().nodes())
            if (atom->get_instance_name() == name) extra = atom;
        ASSERT_NE(extra, nullptr) << name;
        EXPECT_TRUE(extra->iterms().empty()) << name;
        EXPECT_TRUE(extra->oterms().front()->fanout().empty()) << name;
    }
    // Checking that the input term exists gives the null source below its meaning: the clock input
    // was created but left open. The ZB TX buffer without a PLL differs, as its data input is not
    // created at all.
    ASSERT_NE(mux->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(MUX_CLOCK_IN)), nullptr);
    EXPECT_EQ(source_of(mux, MUX_CLOCK_IN), nullptr);
    EXPECT_EQ(source_of(pll, PLL_REFCLK_IN), oterm(mux, 16765));
    // The KSMM1 interface has no revision to pass on; a RARP PLL in mode drives a TX buffer.
    EXPECT_EQ(mux->parameters().enums.at(628), -1);
    // The first four entries match the unused-RX-clock PLL apart from the revision. The value 3
    // for 16043 and 16052 is also what hssi_set_rarp_cdr_pll_params writes for a PLL whose TX
    // buffer output has a load.
    EXPECT_EQ(pll->parameters().enums, (ENUMS{{628, -1}, {16034, 1}, {16050, 6}, {16061, 2}, {16043, 3}, {16052, 3}}));
    // Constrained to a region, not a location.
    ASSERT_NE(flow.constraints.get_region_constraint(pll), nullptr);
    EXPECT_FALSE(flow.constraints.get_region_constraint(pll)->is_location());
}

TEST_F(ZB_WORKAROUND, Mykon1TilesOutsideZcAndZeLeaveTheMultiplexerWithoutClockAndSaySo) {
    // The messages checked below are debug output, so the level has to be raised before the
    // insertion runs.
    msg_set_debug_level(2);
    // States the precondition of the test: the ZB device starts on "mk1" tiles without any
    // override. On another tile name a missing clock would say nothing about the case meant here.
    ASSERT_EQ(flow.fx.part->device_data.m_default_tile_name, "mk1");
    const size_t before = b.netlist().size();
    CDB_ATOM_NODE* mux = nullptr;
    CDB_ATOM_NODE* pll = nullptr;
    hssi_insert_workaround_cdr_pll_and_refclk_mux(nullptr, 1, false, false, PFLOW_REGION_CONSTRAINT::region(),
                                                  DEV_ILLEGAL_GLOBAL_ID, false, false, &mux, &pll);

    const std::string prefix = "UNUSED_RX_CLOCK_WORKAROUND_FITTER_INSERTED_";
    // Two atoms instead of the four on ZC: neither the PLD-adapter multiplexer nor the KSMM1
    // interface is created, not even unconnected.
    EXPECT_EQ(names_after(b.netlist(), before),
              (std::vector<std::string>{prefix + "PMA_CDR_REFCLK_SELECT_MUX1", prefix + "PMA_CDR_PLL1"}));
    EXPECT_EQ(source_of(mux, MUX_CLOCK_IN), nullptr);
    EXPECT_EQ(debug_lines_with("no KSMM1 interface").size(), 1u);
    EXPECT_EQ(debug_lines_with("CDR_PLL and REFCLK mux atoms inserted for Unused RX Clock Workaround ...").size(), 1u);
    // Family 54 values, the revision of the ZB device.
    EXPECT_EQ(mux->parameters().enums, with(MUX_ENUMS, 628, ZB_REVISION));
    // Compared with the ZC table, 57077 takes the place of 16034 and 16050, and the bool 1161 is
    // added. The maps are compared whole, so a ZC id that slipped in would fail.
    EXPECT_EQ(pll->parameters().enums, (ENUMS{{628, ZB_REVISION}, {57077, 6}, {16061, 2}}));
    EXPECT_EQ(pll->parameters().bools, (BOOLS{{1161, true}}));
    EXPECT_EQ(pflow_location_constraints_size(flow.constraints), 0u);
}

TEST_F(ZB_WORKAROUND, OnListedBaseDevicesTheClkusrPinClocksTheMultiplexerThroughItsClockBuffer) {
    // The base device decides whether the CLKUSR pin is used as the clock. It is set before the
    // first insertion and holds for all the calls below.
    flow.set_base_device(930);
    CDB_ATOM_NODE* ibuf = nullptr;
    CDB_ATOM_NODE* pin = clkusr_pin(&ibuf);
    CDB_ATOM_NODE* mux = nullptr;
    CDB_ATOM_NODE* pll = nullptr;
    // Only the clock source varies between calls. The two pointers are overwritten by each
    // successful insertion, so the checks after a call look at the atoms from that call.
    const auto insert = [&](CDB_ATOM_NODE* clock_source) {
        hssi_insert_workaround_cdr_pll_and_refclk_mux(clock_source, 0, false, false, PFLOW_REGION_CONSTRAINT::region(),
                                                      DEV_ILLEGAL_GLOBAL_ID, false, false, &mux, &pll);
    };
    insert(pin);
    EXPECT_EQ(source_of(mux, MUX_CLOCK_IN), oterm(ibuf, 114));

    CDB_ATOM_NODE* clock_buffer = b.atom("clkusr_rclk", 559, 12).enum_param(42, 1).out(22);
    // Once the input buffer feeds a clock buffer, the multiplexer must take the output of the
    // clock buffer. The same pin thus gives output 114 of the input buffer before this connection
    // and output 22 of the clock buffer after it.
    CDB_NETLIST_BUILDER::connect(ibuf, 114, clock_buffer, 12);
    insert(pin);
    EXPECT_EQ(source_of(mux, MUX_CLOCK_IN), oterm(clock_buffer, 22));

    // Broken clock sources.
    EXPECT_INTERNAL_ERROR(insert(b.atom("sdm_osc", 1, 283)),
                          "clkusr_or_sdm_osc_atom->get_atom_type() != CDB_ATOM_TOLVEN_SDM_OSCILLATOR_ENUM");
    // The three sources from here on break the chain at different points: an atom that is no pad,
    // a pad that drives nothing, and a pad whose input buffer has no output. The quoted texts name
    // the condition that fails.
    EXPECT_INTERNAL_ERROR(insert(b.atom("core_clock", synth::CORE_LAB)), "ibuf_oterm");
    EXPECT_INTERNAL_ERROR(insert(b.atom("lonely_pad", 649).basic_type(205)), "ibuf");
    CDB_ATOM_NODE* bare_pad = b.atom("bare_pad", 649).basic_type(205);
    CDB_NETLIST_BUILDER::connect(bare_pad, 10, b.atom("bare_ibuf", 646).basic_type(203), 10);
    EXPECT_INTERNAL_ERROR(insert(bare_pad), "ibuf_oterm");
}

// --- the TX buffer ------------------------------------------------------------------------------------

TEST_F(ZC_WORKAROUND, ARarpTxBufferIsDrivenByThePllThroughAnOutputAddedForIt) {
    // The PLL is built without any output, so the one checked below must come from the insertion.
    // Its revision 1 is expected to reach the TX buffer, which makes the PLL the source of the
    // revision on ZC.
    CDB_ATOM_NODE* pll = b.atom("rarp_pll", 3492, 161).enum_param(628, 1);
    CDB_ATOM_NODE* tx_buf = nullptr;
    hssi_insert_workaround_tx_bufs(2, true, false, false, PFLOW_REGION_CONSTRAINT::region(), DEV_ILLEGAL_GLOBAL_ID, pll,
                                   &tx_buf);

    ASSERT_NE(tx_buf, nullptr);
    EXPECT_EQ(tx_buf->get_instance_name(), "RARP_FITTER_INSERTED_PMA_TX_BUF2");
    EXPECT_EQ(static_cast<int>(tx_buf->get_basic_atom_type()), 139);
    // Must hold before the next comparison, which would also be satisfied if the output and the
    // source were both missing.
    ASSERT_NE(oterm(pll, PLL_TX_BUF_OUT), nullptr);
    EXPECT_EQ(source_of(tx_buf, TX_BUF_DATA_IN), oterm(pll, PLL_TX_BUF_OUT));
    EXPECT_TRUE(tied_to_vcc(tx_buf, TX_BUF_TIED_IN));
    EXPECT_EQ(tx_buf->parameters().enums, (ENUMS{{628, 1},
                                                 {5081, 1},
                                                 {5109, 0},
                                                 {5110, 0},
                                                 {5098, 0},
                                                 {5099, 0},
                                                 {5083, 1},
                                                 {5084, 1},
                                                 {5054, 0},
                                                 {5091, 0},
                                                 {5092, 0}}));
    EXPECT_EQ(tx_buf->parameters().times.at(182), BIG_TIME(1000, TIME_UNIT_MBPS));
    // With both placement flags false and an illegal device id, the region passed in is ignored
    // and no constraint is recorded for any atom.
    EXPECT_EQ(pflow_location_constraints_size(flow.constraints), 0u);
}

// A null PLL is accepted when the buffer serves an unused clock. The buffer then gets its tie-off,
// parameters and location but no data connection, and on this family its revision comes from the
// device.
TEST_F(ZB_WORKAROUND, AnUnusedRxTxClockTxBufferIsPlacedAtItsLocationWithoutSource) {
    CDB_ATOM_NODE* tx_buf = nullptr;
    hssi_insert_workaround_tx_bufs(7, false, true, true, PFLOW_REGION_CONSTRAINT::region(),
                                   static_cast<DEV_GLOBAL_ID>(12), nullptr, &tx_buf);

    EXPECT_EQ(tx_buf->get_instance_name(), "UNUSED_RXTX_CLOCK_WORKAROUND_FITTER_INSERTED_PMA_TX_BUF7");
    EXPECT_EQ(static_cast<int>(tx_buf->get_basic_atom_type()), 175);
    // The input term itself must be absent, not merely without a source, so an unused buffer does
    // not end up with an open data input.
    EXPECT_EQ(tx_buf->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(TX_BUF_DATA_IN)), nullptr);
    EXPECT_TRUE(tied_to_vcc(tx_buf, TX_BUF_TIED_IN));
    EXPECT_EQ(tx_buf->parameters().bools, (BOOLS{{1173, true}}));
    EXPECT_EQ(tx_buf->parameters().enums, (ENUMS{{628, ZB_REVISION},
                                                 {57233, 0},
                                                 {57265, 0},
                                                 {57228, 0},
                                                 {57262, 0},
                                                 {57237, 1},
                                                 {57266, 1},
                                                 {57270, 0},
                                                 {57223, 0},
                                                 {57263, 0}}));
    const PFLOW_REGION_CONSTRAINT* constraint = flow.constraints.get_region_constraint(tx_buf);
    ASSERT_NE(constraint, nullptr);
    EXPECT_EQ(constraint->location_gid(), static_cast<DEV_GLOBAL_ID>(12));
}

TEST_F(ZC_WORKAROUND, ANetlistWithoutNameSpaceIsAnInternalError) {
    // The instance names of inserted atoms need the netlist's name space. Taking it away shows
    // that the insertion stops with an internal error instead of carrying on without one.
    b.netlist().set_name_space(nullptr);
    CDB_ATOM_NODE* tx_buf = nullptr;
    EXPECT_INTERNAL_ERROR(hssi_insert_workaround_tx_bufs(0, false, false, false, PFLOW_REGION_CONSTRAINT::region(),
                                                         DEV_ILLEGAL_GLOBAL_ID, nullptr, &tx_buf),
                          "name_space != 0");
}

// --- the RARP PLL ---------------------------------------------------------------------------------------

struct CONFIG_BITS_CASE {
    const char* name;
    SYNTH_XCVR_FAMILY family;
    // Selects the parameter table together with the family. The two ZC cases differ in this
    // element, and with it change the basic type of the PLL and all the parameter ids except the
    // revision.
    uint16_t rx_buf_element;
    int pll_basic_type;
    ENUMS enums;
    INTS ints;
    BOOLS bools;
    // Expected bit vectors as text, with the highest bit on the left and bit zero on the right,
    // keyed by parameter id.
    std::map<uint32_t, std::string> bit_texts;
};

// GoogleTest finds this overload through the namespace of the argument, so it has to stay beside
// the struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const CONFIG_BITS_CASE& c, std::ostream* os) { *os << c.name; }

// The fixture holds nothing. The flow is built in the test body, because its family comes from the
// case.
class RarpPllFromConfigBits : public ::testing::TestWithParam<CONFIG_BITS_CASE> {};

// The parentheses matter: with braces, std::string would treat 36 and '0' as two characters and
// give a text of length 2. The length matches the other wide vectors of the "OtherRxBuffer" case.
const std::string ZERO_36(36, '0');

TEST_P(RarpPllFromConfigBits, IsNamedAfterTheRxBufferFedFromItsLoopBackAndConfiguredExactly) {
    const CONFIG_BITS_CASE& c = GetParam();
    WORKAROUND_FLOW flow(c.family);
    // Set for all cases, though only "Family54" expects it back. The two ZC cases must still show
    // the revision 1 of the RX buffer, which proves that the device value is not used there.
    cut_zb_hssi_pma_util_set_silicon_rev(static_cast<DEV_DEVICE_ENUM>(flow.fx.part->shape.part), ZB_REVISION);
    CDB_ATOM_NODE* rx_buf = flow.fx.builder.atom("rx_buf", c.rx_buf_element).enum_param(628, 1);

    // With the first flag false this takes the config-bits variant, which names the PLL after the
    // RX buffer and leaves the index out of the name. With true it takes the multiplexer variant,
    // whose names end in the index.
    CDB_ATOM_NODE* pll = hssi_insert_rarp_cdr_pll(rx_buf, nullptr, 0, false, false);

    EXPECT_EQ(pll->get_instance_name(), "rx_buf_PMA_CDR_PLL_RARP_FITTER_INSERTED");
    EXPECT_EQ(static_cast<int>(pll->get_basic_atom_type()), c.pll_basic_type);
    ASSERT_NE(oterm(rx_buf, RX_BUF_LOOPBACK_OUT), nullptr);
    EXPECT_EQ(source_of(pll, PLL_LOOPBACK_IN), oterm(rx_buf, RX_BUF_LOOPBACK_OUT));
    EXPECT_EQ(pll->parameters().enums, c.enums);
    EXPECT_EQ(pll->parameters().ints, c.ints);
    EXPECT_EQ(pll->parameters().bools, c.bools);
    // All the vectors are turned into text before the comparison, so an extra or missing one fails
    // as well as a wrong bit, and the failure output can be read directly.
    std::map<uint32_t, std::string> bit_texts;
    for (const auto& [id, value] : pll->parameters().bit_vectors) bit_texts[id] = value.to_text();
    EXPECT_EQ(bit_texts, c.bit_texts);
}

// "Family54" and "OtherRxBuffer" share most enum ids but not all values: 16043 is 5 in the first
// and 2 in the second. The first also adds 57077, the int 632 and three bools, and carries only
// three of the bit vectors.
INSTANTIATE_TEST_SUITE_P(
    Cases, RarpPllFromConfigBits,
    ::testing::Values(
        CONFIG_BITS_CASE{"Family54",
                         SYNTH_XCVR_FAMILY::ZB,
                         3374,
                         161,
                         {{16043, 5}, {16020, 0}, {57077, 6}, {16061, 0}, {16038, 2}, {16013, 1}, {628, ZB_REVISION}},
                         {{536, 0}, {535, 0}, {632, 8}},
                         {{1154, false}, {1158, false}, {1159, true}},
                         {{6078, "00000"}, {6079, "00000"}, {6085, "00000"}}},
        CONFIG_BITS_CASE{"RxBuffer3457",
                         SYNTH_XCVR_FAMILY::ZC,
                         3457,
                         117,
                         {{4372, 2}, {628, 1}, {4389, 1}, {4397, 1}, {4386, 7}},
                         {{526, 1}, {525, 1}, {527, 4}, {528, 2}},
                         {},
                         {{4424, "00100"}, {4425, "00010"}}},
        CONFIG_BITS_CASE{"OtherRxBuffer",
                         SYNTH_XCVR_FAMILY::ZC,
                         3472,
                         161,
                         {{16043, 2}, {16020, 0}, {16061, 0}, {16038, 2}, {16013, 1}, {628, 1}},
                         {{536, 0}, {535, 0}},
                         {},
                         {{6078, "00000"},
                          {6079, "00000"},
                          {6085, "00000"},
                          {6074, "001000000110100011110111011100000000"},
                          {6075, "000000000010111110101111000010000000"},
                          {6076, "000000000010111110101111000010000000"},
                          {6077, "000110100001001110111000011000000000"},
                          {6069, "000100110101111100011011010000000000"},
                          {6071, "000000010100110111001001001110000000"},
                          {6072, "000000101111101011110000100000000000"},
                          {6073, "001101001011011001111101110110000000"},
                          {6082, ZERO_36},
                          {6087, ZERO_36},
                          {6084, "11111111"},
                          {6080, "00001000"},
                          {6081, "00001"}}}),
    CASE_NAME());

TEST_F(ZC_WORKAROUND, BitVectorTextsEndInBitZero) {
    CDB_ATOM_NODE* rx_buf = b.atom("rx_buf", 3457);
    CDB_ATOM_NODE* pll = hssi_insert_rarp_cdr_pll_from_config_bits(rx_buf);
    const VTL_BIT_VECTOR& v4424 = pll->parameters().bit_vectors.at(4424);
    EXPECT_EQ(v4424.size(), 5u);
    EXPECT_EQ(v4424.to_u64(), 4u);  // "00100": bit 2
    // This is the check that settles the direction. "00100" reads the same from both ends and
    // gives 4 either way, whereas "00010" gives 2 with bit zero on the right and would give 8 with
    // it on the left.
    EXPECT_EQ(pll->parameters().bit_vectors.at(4425).to_u64(), 2u);
}

// The first insertion runs at debug level 0 and the other three at level 2, one of them through
// the config-bits variant and two through the multiplexer variant. The counts below run over all
// four, so the banner appears once in total.
TEST_F(ZB_WORKAROUND, EachRarpVariantAnnouncesItselfOnceAndOnlyWhenDebugLevel2IsShownThen) {
    CDB_ATOM_NODE* rx_buf = b.atom("rx_buf", 3374);
    msg_set_debug_level(0);
    hssi_insert_rarp_cdr_pll_from_config_bits(rx_buf);
    msg_set_debug_level(2);
    hssi_insert_rarp_cdr_pll_from_config_bits(rx_buf);
    hssi_insert_rarp_cdr_pll_with_refclk_mux(rx_buf, nullptr, 0, false);
    hssi_insert_rarp_cdr_pll_with_refclk_mux(rx_buf, nullptr, 1, false);

    EXPECT_EQ(debug_lines_with("****** HACK WARNING ******").size(), 1u);
    const std::vector<std::string> case_lines =
        debug_lines_with("contains a hack by dorvik and is tracked by case 129983");
    // An ASSERT, because the next line reads the first element.
    ASSERT_EQ(case_lines.size(), 1u);
    // Only the file name and the opening parenthesis are matched, so whatever follows the
    // parenthesis can change without breaking the test.
    EXPECT_NE(case_lines[0].find("hssi_rarp_atoms.cpp("), std::string::npos) << case_lines[0];
    EXPECT_EQ(
        debug_lines_with("\tDescription: HSSI_PMA_CDR_PLL inserted for RARP support to workaround shared config bits.")
            .size(),
        1u);
}

TEST_F(ZB_WORKAROUND, TheMultiplexerVariantFeedsThePllFromTheRxBufferLoopBack) {
    // Here the loop-back output exists beforehand, unlike in the config-bits tests, where it has
    // to be added. This covers the reuse path.
    CDB_ATOM_NODE* rx_buf = b.atom("rx_buf", 3374).out(RX_BUF_LOOPBACK_OUT);
    const CDB_ATOM_OTERM* loopback = oterm(rx_buf, RX_BUF_LOOPBACK_OUT);
    CDB_ATOM_NODE* pll = hssi_insert_rarp_cdr_pll(rx_buf, nullptr, 3, true, true);

    EXPECT_EQ(pll->get_instance_name(), "RARP_FITTER_INSERTED_PMA_CDR_PLL3");
    EXPECT_EQ(source_of(pll, PLL_LOOPBACK_IN), loopback);  // the existing output, no second one
    EXPECT_EQ(rx_buf->oterms().size(), 1u);
    // On the same family the config-bits variant leaves 16043 at 5. In this call the last flag is
    // true, and the value is 3, the same as for a RARP PLL that drives a TX buffer.
    EXPECT_EQ(pll->parameters().enums.at(16043), 3);
}

TEST_F(ZB_WORKAROUND, ALoopBackOutputThatCannotBeAddedIsAnInternalError) {
    // The buffer has no loop-back output and cannot be modified, so adding one must fail. Both
    // ways to the link, the whole insertion and the direct connect call, have to report the same
    // error.
    CDB_ATOM_NODE* rx_buf = b.atom("rx_buf", 3374).modifiable(false);
    EXPECT_INTERNAL_ERROR(hssi_insert_rarp_cdr_pll_from_config_bits(rx_buf),
                          "Failed to create oterm RDLPBKP in inserted PMA_RX_BUF");
    EXPECT_INTERNAL_ERROR(hssi_connect_rx_buf_rdlpbkp(rx_buf, b.atom("pll", 3492)),
                          "Failed to create oterm RDLPBKP in inserted PMA_RX_BUF");
}

TEST_F(ZB_WORKAROUND, TheLoopBackLinkSetsTheReferenceModeByDevice) {
    CDB_ATOM_NODE* rx_buf = b.atom("rx_buf", 3374);
    CDB_ATOM_NODE* pll = b.atom("pll", 3492);
    EXPECT_TRUE(hssi_connect_rx_buf_rdlpbkp(rx_buf, pll));
    EXPECT_EQ(source_of(pll, PLL_LOOPBACK_IN), oterm(rx_buf, RX_BUF_LOOPBACK_OUT));
    EXPECT_EQ(pll->parameters().enums.at(16043), 5);
    // Changing the device between two calls on the same pair of atoms shows that the mode is
    // chosen anew at each call and overwritten, here from 5 to 2. The output count below shows
    // that the second call adds no second loop-back output.
    flow.set_base_device(971);
    EXPECT_TRUE(hssi_connect_rx_buf_rdlpbkp(rx_buf, pll));
    EXPECT_EQ(pll->parameters().enums.at(16043), 2);
    EXPECT_EQ(rx_buf->oterms().size(), 1u);
}

// --- dumps ------------------------------------------------------------------------------------------------

TEST_F(ZB_WORKAROUND, WithTheRarpDumpSwitchEachInsertionWritesItsFixedFiles) {
    // Switched on before the first insertion, because the insertions write these files themselves
    // while they run.
    cfg_set_value("hssi_insert_atoms_rarp_atom_dump", "on");
    CDB_ATOM_NODE* rx_buf = b.atom("rx_buf", 3374);
    CDB_ATOM_NODE* pll = hssi_insert_rarp_cdr_pll(rx_buf, nullptr, 0, false, false);
    // The newline in the search text makes the whole path match, so an atom whose name merely
    // begins with the same characters is not accepted.
    for (const char* file : {"rarp_atom.atom_dump", "rarp_atom_insert_cdr_pll_atom.atom_dump"})
        EXPECT_NE(flow.project_file(file).find("atom " + pll->get_string_hpath() + "\n"), std::string::npos) << file;

    CDB_ATOM_NODE* via_mux = hssi_insert_rarp_cdr_pll(rx_buf, nullptr, 1, true, false);
    const std::string both = flow.project_file("rarp_workaround_cdrpll_refclkmux.atom_dump");
    const size_t mux_at = both.find("atom RARP_FITTER_INSERTED_PMA_CDR_REFCLK_SELECT_MUX1\n");
    ASSERT_NE(mux_at, std::string::npos) << both;
    EXPECT_GT(both.find("atom " + via_mux->get_string_hpath() + "\n"), mux_at);  // the multiplexer first
    EXPECT_NE(flow.project_file("rarp_atom_insert_cdr_pll_atom.atom_dump").find(via_mux->get_string_hpath()),
              std::string::npos);  // replaced by the later PLL

    CDB_ATOM_NODE* tx_buf = nullptr;
    // The RARP flag selects the name of the dump file. The two checks below therefore look for the
    // RARP file and make sure that the file for the unused RX/TX clock was not written as well.
    hssi_insert_workaround_tx_bufs(0, true, false, false, PFLOW_REGION_CONSTRAINT::region(), DEV_ILLEGAL_GLOBAL_ID,
                                   via_mux, &tx_buf);
    EXPECT_NE(flow.project_file("rarp_workaround_txbuf.atom_dump").find(tx_buf->get_string_hpath()), std::string::npos);
    EXPECT_FALSE(flow.project_file_exists("unused_rxtx_clock_workaround_txbuf.atom_dump"));
}

TEST_F(ZB_WORKAROUND, WithoutDumpSwitchesNothingIsWritten) {
    CDB_ATOM_NODE* rx_buf = b.atom("rx_buf", 3374);
    CDB_ATOM_NODE* pll = hssi_insert_rarp_cdr_pll(rx_buf, nullptr, 0, true, false);
    // The two dump functions are also called directly with a non-empty list, so the switches must
    // be checked inside them and not just in the insertion code.
    hssi_dump_workaround_atoms({pll}, true, false);
    hssi_dump_workaround_cdr_plls_after_solver({pll}, false);
    // Needs a project directory that exists and starts out empty, since any file in it would fail
    // the check.
    EXPECT_TRUE(std::filesystem::is_empty(flow.project_dir));
}

struct AFTER_SOLVER_CASE {
    const char* name;
    // The one switch turned on for the case. Which function listens to which switch is the main
    // thing the cases vary.
    const char* switch_name;
    bool plls_only;  // hssi_dump_workaround_cdr_plls_after_solver
    bool rarp;
    // Chooses between TX buffers and PLLs in hssi_dump_workaround_atoms. It is not used when
    // plls_only is set.
    bool tx_bufs;
    const char* file;  // "" when nothing is written
    const char* line;
};

void PrintTo(const AFTER_SOLVER_CASE& c, std::ostream* os) { *os << c.name; }

class DumpAfterSolver : public ::testing::TestWithParam<AFTER_SOLVER_CASE> {};

TEST_P(DumpAfterSolver, WritesTheListInOrderUnderItsTitle) {
    const AFTER_SOLVER_CASE& c = GetParam();
    WORKAROUND_FLOW flow(SYNTH_XCVR_FAMILY::ZC);
    msg_set_debug_level(2);
    cfg_set_value(c.switch_name, "on");
    CDB_ATOM_NODE* first = flow.fx.builder.atom("first", 3492);
    CDB_ATOM_NODE* second = flow.fx.builder.atom("second", 3492);
    if (c.plls_only) {
        hssi_dump_workaround_cdr_plls_after_solver({first, second}, c.rarp);
        // The second call, with an empty list, must do nothing. If it opened the file again the
        // records of the first call would be lost, and if it printed its title the message count
        // at the end would be 2.
        hssi_dump_workaround_cdr_plls_after_solver({}, c.rarp);
    } else {
        hssi_dump_workaround_atoms({first, second}, c.rarp, c.tx_bufs);
        hssi_dump_workaround_atoms({}, c.rarp, c.tx_bufs);
    }
    if (std::string(c.file).empty()) {
        EXPECT_TRUE(std::filesystem::is_empty(flow.project_dir));
        return;
    }
    const std::string text = flow.project_file(c.file);
    // The first record has to start at position 0, so the title belongs in the messages and not in
    // the file. Finding the second record after it confirms the order of the list.
    ASSERT_EQ(text.find("atom first\n"), 0u) << text;
    EXPECT_NE(text.find("atom second\n"), std::string::npos);
    // Counts the entries of the project directory. Exactly one means that no other dump was
    // written beside the expected file.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(flow.project_dir), std::filesystem::directory_iterator()), 1);
    EXPECT_EQ(debug_lines_with(c.line).size(), 1u) << c.line;
}

// Both functions use the same file name and title for unused-RX-clock PLLs but obey different
// switches: hssi_dump_workaround_atoms listens to the RX/TX switch, and the after-solver function
// to the RX one. RARP TX buffers have no file of their own and use the unused RX/TX name.
INSTANTIATE_TEST_SUITE_P(
    Cases, DumpAfterSolver,
    ::testing::Values(AFTER_SOLVER_CASE{"RarpTxBuffersUnderTheUnusedRxTxTitle", "hssi_insert_atoms_rarp_atom_dump",
                                        false, true, true, "unused_rxtx_clock_workaround_txbufs.atom_dump_after_branel",
                                        "Dumping details for Unused RX/TX Clock Workaround inserted TX BUF atoms ..."},
                      AFTER_SOLVER_CASE{"RarpPlls", "hssi_insert_atoms_rarp_atom_dump", false, true, false,
                                        "rarp_workaround_cdrplls.atom_dump_after_branel",
                                        "Dumping details for RARP Workaround inserted CDR PLL atoms ..."},
                      AFTER_SOLVER_CASE{"UnusedRxClockPllsOnTheRxTxSwitch",
                                        "hssi_unused_rxtx_clock_workaround_atom_dump", false, false, false,
                                        "unused_rx_clock_workaround_cdrplls.atom_dump_after_branel",
                                        "Dumping details for Unused RX Clock Workaround inserted CDR PLL atoms ..."},
                      AFTER_SOLVER_CASE{"NotRarpWithOnlyTheRarpSwitch", "hssi_insert_atoms_rarp_atom_dump", false,
                                        false, true, "", ""},
                      AFTER_SOLVER_CASE{"SolvedRarpPlls", "hssi_insert_atoms_rarp_atom_dump", true, true, false,
                                        "rarp_workaround_cdrplls.atom_dump_after_branel",
                                        "Dumping details for RARP Workaround inserted CDR PLL atoms ..."},
                      AFTER_SOLVER_CASE{"SolvedUnusedRxClockPlls", "hssi_unused_rx_clock_workaround_atom_dump", true,
                                        false, false, "unused_rx_clock_workaround_cdrplls.atom_dump_after_branel",
                                        "Dumping details for Unused RX Clock Workaround inserted CDR PLL atoms ..."},
                      AFTER_SOLVER_CASE{"SolvedPllsIgnoreTheRxTxSwitch", "hssi_unused_rxtx_clock_workaround_atom_dump",
                                        true, false, false, "", ""}),
    CASE_NAME());

// --- parameter setters ----------------------------------------------------------------------------------

TEST_F(ZC_WORKAROUND, TheSiliconRevisionIsTheSourcesOnZcAndMinusOneWithoutOne) {
    CDB_ATOM_NODE* atom = b.atom("atom", 3492);
    hssi_copy_silicon_revision(atom, nullptr);
    EXPECT_EQ(atom->parameters().enums.at(628), -1);
    hssi_copy_silicon_revision(atom, b.atom("source", 3472).enum_param(628, 2));
    EXPECT_EQ(atom->parameters().enums.at(628), 2);
    // The atom still holds 2 from the call before, so this shows that a source without a revision
    // resets the value to -1 and does not leave the old one standing.
    hssi_copy_silicon_revision(atom, b.atom("without_revision", 3472));
    EXPECT_EQ(atom->parameters().enums.at(628), -1);
}

TEST_F(ZB_WORKAROUND, OnFamily54TheSiliconRevisionIsTheDevicesWhateverTheSource) {
    CDB_ATOM_NODE* atom = b.atom("atom", 3492);
    // The source carries 2 on purpose. The expected 3 can only have come from the device.
    hssi_copy_silicon_revision(atom, b.atom("source", 3374).enum_param(628, 2));
    EXPECT_EQ(atom->parameters().enums.at(628), ZB_REVISION);
}

// The setters choose their table by the element of the atom. One ZC flow can therefore test all of
// them, including the element 3374 that the ZB tests use for their RX buffer.
TEST_F(ZC_WORKAROUND, RxBufferSettersWriteTheirElementsTables) {
    CDB_ATOM_NODE* source = b.atom("source", 646).enum_param(628, 2);
    CDB_ATOM_NODE* mk = b.atom("mk", 3472);
    hssi_set_rarp_rx_buf_params_without_fanout(&flow.atom_mod, mk, source);
    EXPECT_EQ(mk->parameters().enums, (ENUMS{{4996, 1}}));  // and no silicon revision

    CDB_ATOM_NODE* mk_loaded = b.atom("mk_loaded", 3472);
    hssi_set_rarp_rx_buf_params_with_fanout(&flow.atom_mod, mk_loaded, source);
    EXPECT_EQ(mk_loaded->parameters().enums, (ENUMS{{4965, 1},
                                                    {4992, 6},
                                                    {4985, 0},
                                                    {4993, 6},
                                                    {4986, 0},
                                                    {4995, 1},
                                                    {4962, 0},
                                                    {4989, 0},
                                                    {628, 2},
                                                    {5012, 1},
                                                    {5000, 1},
                                                    {4984, 1},
                                                    {4957, 1},
                                                    {4963, 1},
                                                    {4998, 1}}));
    EXPECT_EQ(bits(mk_loaded, 4609), "00001000");

    CDB_ATOM_NODE* mk2 = b.atom("mk2", 3457);
    hssi_set_rarp_rx_buf_params_with_fanout(&flow.atom_mod, mk2, source);
    // For element 3457 the two setters disagree on 4592, which is 1 with a fanout and 0 without,
    // while 4588 is 7 in both. Unlike element 3472, this one also gets the revision without a
    // fanout.
    EXPECT_EQ(mk2->parameters().enums, (ENUMS{{628, 2}, {4599, 1}, {4592, 1}, {4589, 7}, {4588, 7}, {4570, 2}}));
    CDB_ATOM_NODE* mk2_unloaded = b.atom("mk2_unloaded", 3457);
    hssi_set_rarp_rx_buf_params_without_fanout(&flow.atom_mod, mk2_unloaded, source);
    EXPECT_EQ(mk2_unloaded->parameters().enums, (ENUMS{{4593, 1}, {4588, 7}, {4592, 0}, {628, 2}}));

    // One table serves for both setters, as this element does not depend on the fanout. The
    // revision is the 2 of the source although the element is the ZB one, because the flow runs on
    // a ZC device.
    const ENUMS zb = {{57131, 1}, {57141, 6}, {57138, 0}, {57177, 6}, {57179, 0},
                      {57164, 1}, {57130, 0}, {57139, 0}, {628, 2}};
    for (bool loaded : {true, false}) {
        CDB_ATOM_NODE* zb_buf = b.atom(loaded ? "zb_loaded" : "zb_unloaded", 3374);
        if (loaded) {
            hssi_set_rarp_rx_buf_params_with_fanout(&flow.atom_mod, zb_buf, source);
        } else {
            hssi_set_rarp_rx_buf_params_without_fanout(&flow.atom_mod, zb_buf, source);
        }
        EXPECT_EQ(zb_buf->parameters().enums, zb) << loaded;
        EXPECT_EQ(bits(zb_buf, 29900), "00001000") << loaded;
    }

    // An element without a table is left alone by both setters, without an error and without even
    // a revision.
    CDB_ATOM_NODE* other = b.atom("other", 3492);
    hssi_set_rarp_rx_buf_params_with_fanout(&flow.atom_mod, other, source);
    hssi_set_rarp_rx_buf_params_without_fanout(&flow.atom_mod, other, source);
    EXPECT_TRUE(other->parameters().enums.empty());
}

TEST_F(ZC_WORKAROUND, TxBufferSettersWriteTheirBasicTypesTables) {
    CDB_ATOM_NODE* source = b.atom("source", 647).enum_param(628, 1);
    // The table is chosen by basic type, so each buffer is given one explicitly: 139 and 126 lead
    // to separate sets of parameter ids.
    CDB_ATOM_NODE* reserved = b.atom("reserved", 3475).basic_type(139);
    hssi_set_reserved_tx_buf_params(&flow.atom_mod, reserved, source);
    EXPECT_EQ(reserved->parameters().enums, (ENUMS{{628, 1},
                                                   {5098, 0},
                                                   {5118, 1},
                                                   {5091, 0},
                                                   {5099, 0},
                                                   {5092, 0},
                                                   {5065, 0},
                                                   {5068, 0},
                                                   {5066, 1},
                                                   {5107, 0},
                                                   {5101, 1}}));
    EXPECT_EQ(bits(reserved, 4626), std::string(28, '0') + "1000");  // 32 bits holding 8
    EXPECT_EQ(bits(reserved, 4623), std::string(31, '0') + "1");

    CDB_ATOM_NODE* reserved_mk2 = b.atom("reserved_mk2", 3462).basic_type(126);
    hssi_set_reserved_tx_buf_params(&flow.atom_mod, reserved_mk2, source);
    EXPECT_EQ(reserved_mk2->parameters().enums,
              (ENUMS{{628, 1}, {4784, 1}, {4795, 1}, {4787, 1}, {4763, 1}, {4797, 1}}));

    // The same element and basic type as the reserved buffer above, but with the workaround table:
    // 4784 and 4795 are 1 there and 0 here, while 4763 is 1 in both. The null source gives the
    // revision -1.
    CDB_ATOM_NODE* workaround_mk2 = b.atom("workaround_mk2", 3462).basic_type(126);
    hssi_set_workaround_tx_buf_params(&flow.atom_mod, workaround_mk2, nullptr);
    EXPECT_EQ(workaround_mk2->parameters().enums, (ENUMS{{628, -1},
                                                         {4760, 1},
                                                         {4795, 0},
                                                         {4796, 0},
                                                         {4784, 0},
                                                         {4785, 0},
                                                         {4763, 1},
                                                         {4764, 1},
                                                         {4730, 0},
                                                         {4771, 0},
                                                         {4772, 0}}));
    EXPECT_EQ(workaround_mk2->parameters().times.at(182), BIG_TIME(1000, TIME_UNIT_MBPS));
}

TEST_F(ZC_WORKAROUND, SolvedRarpAndBtiPllsGetTheirReferenceModes) {
    CDB_ATOM_NODE* driving = b.atom("driving", 3492).out(PLL_TX_BUF_OUT);
    // What counts is a load on the output, not the output itself. This PLL gets 3 and 3 for 16043
    // and 16052, and the plain one of the same element gets 2 and 0.
    CDB_NETLIST_BUILDER::connect(driving, PLL_TX_BUF_OUT, b.atom("tx_buf", 3475), TX_BUF_DATA_IN);
    CDB_ATOM_NODE* mk2 = b.atom("mk2", 3453).out(PLL_TX_BUF_OUT);  // an output without load drives nothing
    CDB_ATOM_NODE* plain = b.atom("plain", 3492);
    for (CDB_ATOM_NODE* pll : {driving, mk2, plain}) hssi_set_rarp_cdr_pll_params(pll);
    EXPECT_EQ(driving->parameters().enums, (ENUMS{{16043, 3}, {16052, 3}}));
    // Element 3453 has its own parameter ids. Its output exists but has no load, so these are the
    // values for a PLL that drives nothing.
    EXPECT_EQ(mk2->parameters().enums, (ENUMS{{4372, 2}, {4375, 6}, {4388, 0}}));
    EXPECT_EQ(plain->parameters().enums, (ENUMS{{16043, 2}, {16052, 0}}));

    // Runs on the atom that already holds the RARP values 2 and 0. The setter must overwrite both,
    // first to 1 and 3 and then, with the flag true, to 3 and 3, without leaving any other id
    // behind.
    hssi_set_bti_cdr_pll_params(plain, false);
    EXPECT_EQ(plain->parameters().enums, (ENUMS{{16043, 1}, {16052, 3}}));
    hssi_set_bti_cdr_pll_params(plain, true);
    EXPECT_EQ(plain->parameters().enums, (ENUMS{{16043, 3}, {16052, 3}}));
}

}  // namespace

}  // namespace hssi_workaround_atoms_test
