// The divider step of the atom insertion on a generated ZC part whose device data describes the strip's
// divider: which buffers get a divider and which are left alone, the merge of duplicate dividers, the
// core paths and their promotion rules, and the errors of illegal reference-clock paths.
#include "platform/amm/amm_atom_mod_utility_testing.h"
#include "platform/cclk/cclk.h"
#include "platform/cclk/cclk_promotion_rule.h"
#include "platform/cclk/cclk_promotion_rule_testing.h"
#include "platform/cdb/cdb_atom_node_testing.h"
#include "platform/cdb/cdb_lutmask.h"
#include "platform/cga/cga_interface.h"
#include "platform/cut/cut_lcell_util.h"
#include "platform/cut/cut_lcell_util_testing.h"
#include "platform/cut/cut_msgr.h"
#include "platform/cut/cut_msgr_testing.h"
#include "platform/dev/dev_part_manager.h"
#include "platform/dev/dev_part_manager_testing.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "tests/support/case_names.h"
#include "tests/support/hssi_device_info_test_access.h"
#include "tests/support/internal_error.h"
#include "tests/support/refclk_part_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace hssi_refclk_divider_replacement_test {

namespace {

// The port numbers are taken from the part fixture, so a connection made here meets the same terms
// that the fixture's own helpers create.
constexpr uint32_t IBUF_OUT = REFCLK_PART_FIXTURE::IBUF_OUT;
constexpr uint32_t DIVIDER_OUT = REFCLK_PART_FIXTURE::DIVIDER_OUT;
constexpr uint32_t PLL_IN = REFCLK_PART_FIXTURE::PLL_REFCLK_IN;
constexpr uint32_t CORE_IN = REFCLK_PART_FIXTURE::CORE_IN;
// This is a separate divider output from DIVIDER_OUT. It is the one that feeds a refclk-to-core
// atom in the tests of an existing core path.
constexpr uint32_t DIVIDER_CORE_OUT = 16829;
constexpr uint32_t CORE_PATH_IN = 25134;
constexpr uint32_t CORE_PATH_OUT = 28627;
constexpr uint32_t LCELL_OUT = 9;
// The sense is easy to read backwards: the tests below expect 0 to be the value that conflicts
// with other loads, and 1 to be harmless.
constexpr CGA_PARAM_ID ENABLE_DIV2 = 4887;
constexpr CGA_PARAM_ID CDR_PLL_BTI_MODE = 16052;

// Message ids. Some reach the test through the collector and others through the message sink, so a
// test has to look in the right one.
constexpr unsigned MIX_HIGH_LOW_REFCLK = 20792;
constexpr unsigned NOT_IN_SAME_PARTITION = 16718;
constexpr unsigned DRIVES_REFCLK_AND_COMPLEX_LOGIC = 16719;
constexpr unsigned MK3_NO_CORE_PATH = 20672;
constexpr unsigned DIV_MIXED_FANOUT = 16578;

// The second divider kind some tests add: a divider element with a core path, not the M-tile's.
constexpr uint16_t SECOND_KIND_BASIC_TYPE = 134;
constexpr uint16_t SECOND_KIND_ELEMENT = 3820;

using CONNECT = CDB_NETLIST_BUILDER;

// Ids come in posting order and duplicates are kept, so a comparison with a vector checks both the
// number and the order of messages. Messages put in the collector are not expected here.
std::vector<unsigned> posted_ids() {
    std::vector<unsigned> ids;
    for (const MSG_RECORD& record : MSG_SINK::get().messages()) ids.push_back(record.id);
    return ids;
}

// The whole line has to match, including trailing blanks such as the one in "PAD fam y4420d ".
bool traced(const std::string& text) {
    const std::vector<std::string>& lines = MSG_SINK::get().debug_lines();
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

void set_enum(CDB_ATOM_NODE* atom, CGA_PARAM_ID id, int value) {
    cga_current_interface()->set_enum_data(atom, id, value);
}

// The part's device made a revision-A device (trait 34).
void make_revision_a(const REFCLK_PART_FIXTURE& p) {
    DEV_DEVICE_RECORD device = *dev_part_manager_find_device(static_cast<DEV_DEVICE_ENUM>(p.fx.part->shape.part));
    device.traits.insert(34);
    dev_part_manager_add_device(device);
}

// Used as the adjust callback of a fixture. The new kind is appended, so the kinds already in the
// list keep their positions, and the flag makes core loads depend on a refclk-to-core atom.
void add_second_kind(HINF_REFCLK_DESC& refclk) {
    refclk.m_dividers.push_back({SECOND_KIND_ELEMENT, SECOND_KIND_BASIC_TYPE,
                                 static_cast<DB_OUTPUT_PORT_TYPE>(DIVIDER_OUT), 0,
                                 static_cast<DB_INPUT_PORT_TYPE>(REFCLK_PART_FIXTURE::DIVIDER_IN), 0});
    refclk.m_needs_core_path_atom = true;
}

// Base of all the tests: a test wires buffers, dividers and loads, calls run() once, then looks at
// who drives each load, at the recorded changes and at the messages. The adjust callback goes to
// the part fixture, so a derived fixture can alter the reference-clock description before any atom
// is built.
struct REFCLK_DIVIDERS : ::testing::Test {
    explicit REFCLK_DIVIDERS(const std::function<void(HINF_REFCLK_DESC&)>& adjust = {})
        : p(SYNTH_XCVR_FAMILY::ZC, adjust) {
        // Set before the test body starts, since traced() searches the debug lines that the step
        // writes.
        msg_set_debug_level(2);
    }

    // Asks the part fixture for the operation and runs only the divider step. The tests expect
    // false once an illegal path is reported, whether the error went into the collector or was
    // posted.
    bool run() { return p.op().replace_refclk_dividers(&collector); }
    CDB_ATOM_NODE* pll(const std::string& name) { return p.add(name, p.fx.part->table.cdr_pll); }
    CDB_ATOM_NODE* core(const std::string& name) { return p.add(name, synth::CORE_LAB); }
    // Compares pointers and never reads through the argument, so it can be asked about an atom
    // that the step has deleted.
    bool present(const CDB_ATOM_NODE* atom) {
        const std::vector<CDB_ATOM_NODE*> atoms = p.netlist().nodes(CDB_TRAVERSAL_HIERARCHY);
        return std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
    }
    // Finds atoms the step created, which a test knows only by name. A null result is also used to
    // show that nothing was inserted under that name.
    CDB_ATOM_NODE* find(const std::string& name) {
        for (CDB_ATOM_NODE* atom : p.netlist().nodes(CDB_TRAVERSAL_HIERARCHY))
            if (atom->get_instance_name() == name) return atom;
        return nullptr;
    }
    static CDB_ATOM_NODE* driver(const CDB_ATOM_NODE* load, uint32_t iport) {
        return REFCLK_PART_FIXTURE::driver_of(load, iport);
    }

    REFCLK_PART_FIXTURE p;
    // Receives the errors that the step gathers instead of posting. A test that expects a posted
    // error checks that this stays empty.
    CUT_MSGR collector;
};

// --- which buffers get a divider --------------------------------------------------------------------

TEST_F(REFCLK_DIVIDERS, ABufferDrivingTransceiverInputsDirectlyGetsADividerWithEveryLoadBehindIt) {
    // No pad is given, so the buffer is unlocated and its loads decide whether it gets a divider.
    // The buffer of pin "rc" is called "rc_ibuf", and the inserted divider adds its suffix to that
    // name without a separator.
    CDB_ATOM_NODE* ibuf = p.add_pin("rc");
    CDB_ATOM_NODE* cdr_pll = pll("cdr_pll");
    CDB_ATOM_NODE* lc_pll = p.add("lc_pll", p.fx.part->table.lc_pll);
    CDB_ATOM_NODE* logic = core("logic");
    CONNECT::connect(ibuf, IBUF_OUT, cdr_pll, PLL_IN);
    // The core load sits between two transceiver loads, so the test also shows that a mixed fanout
    // moves as a whole.
    CONNECT::connect(ibuf, IBUF_OUT, logic, CORE_IN);
    CONNECT::connect(ibuf, IBUF_OUT, lc_pll, PLL_IN);

    EXPECT_TRUE(run());
    CDB_ATOM_NODE* divider = find("rc_ibufFITTER_INSERTED");
    ASSERT_NE(divider, nullptr);
    EXPECT_EQ(divider->get_element_enum(), p.fx.part->table.refclk_divider);
    EXPECT_EQ(static_cast<int>(divider->get_basic_atom_type()), REFCLK_PART_FIXTURE::DIVIDER_BASIC_TYPE);
    EXPECT_EQ(driver(divider, REFCLK_PART_FIXTURE::DIVIDER_IN), ibuf);
    // A trivial divider on a device with a direct core path takes the core load too.
    for (const CDB_ATOM_NODE* load : {cdr_pll, lc_pll, logic})
        EXPECT_EQ(driver(load, load == logic ? CORE_IN : PLL_IN), divider);
    EXPECT_TRUE(traced("Insert Refclk divider rc_ibufFITTER_INSERTED"));
    EXPECT_EQ(cut_msgr_size(collector), 0u);
}

// The counterpart of the test above: without a transceiver load, an unlocated buffer gives the
// step no reason to act. The empty change list shows that nothing was inserted and left
// unconnected either.
TEST_F(REFCLK_DIVIDERS, AnUnlocatedBufferWithOnlyCoreLoadsIsLeftAlone) {
    CDB_ATOM_NODE* ibuf = p.add_pin("clk");
    CDB_ATOM_NODE* logic = core("logic");
    CONNECT::connect(ibuf, IBUF_OUT, logic, CORE_IN);
    EXPECT_TRUE(run());
    EXPECT_EQ(driver(logic, CORE_IN), ibuf);
    EXPECT_TRUE(amm_atom_mod_utility_changes(p.atom_mod).empty());
}

TEST_F(REFCLK_DIVIDERS, ABufferOnAnyOtherLocatedPadIsNeverTouched) {
    // An RX pad: a transceiver input that is no reference-clock pad.
    CDB_ATOM_NODE* ibuf = p.add_pin("rx", "PIN_rx_serial_ch0");
    CDB_ATOM_NODE* cdr_pll = pll("cdr_pll");
    CONNECT::connect(ibuf, IBUF_OUT, cdr_pll, PLL_IN);
    // Two dividers on one buffer would be merged if the buffer were unlocated. Together with the
    // direct PLL load they give the step two reasons to act, and the pad location has to override
    // both.
    CDB_ATOM_NODE* first = p.add_divider("div_a", ibuf);
    p.add_divider("div_b", ibuf);
    EXPECT_TRUE(run());
    EXPECT_EQ(driver(cdr_pll, PLL_IN), ibuf);
    EXPECT_TRUE(present(first));
    EXPECT_TRUE(amm_atom_mod_utility_changes(p.atom_mod).empty());
}

// The load is the same kind that leaves an unlocated buffer alone. Here the pad decides, so a core
// load is enough to get a divider.
TEST_F(REFCLK_DIVIDERS, ABufferOnADedicatedReferenceClockPadGetsTheDividerItsTileNames) {
    CDB_ATOM_NODE* ibuf = p.add_pin("rc", "PIN_refclk_inp_0");
    CDB_ATOM_NODE* logic = core("logic");
    CONNECT::connect(ibuf, IBUF_OUT, logic, CORE_IN);
    EXPECT_TRUE(run());
    CDB_ATOM_NODE* divider = find("rc_ibufFITTER_INSERTED");
    ASSERT_NE(divider, nullptr);
    EXPECT_EQ(driver(logic, CORE_IN), divider);
    EXPECT_TRUE(traced("PAD fam y4420d "));
}

struct UNNAMED_TILE : REFCLK_DIVIDERS {
    // Clears only the list that links pads to divider elements. The divider kinds themselves stay
    // in the description, so the result can be put down to the missing link.
    UNNAMED_TILE() : REFCLK_DIVIDERS([](HINF_REFCLK_DESC& refclk) { refclk.m_pad_divider_elements.clear(); }) {}
};

TEST_F(UNNAMED_TILE, AReferenceClockPadWhoseTileNamesNoDividerNeedsNone) {
    CDB_ATOM_NODE* ibuf = p.add_pin("rc", "PIN_refclk_inp_0");
    CDB_ATOM_NODE* logic = core("logic");
    CONNECT::connect(ibuf, IBUF_OUT, logic, CORE_IN);
    EXPECT_TRUE(run());
    EXPECT_EQ(driver(logic, CORE_IN), ibuf);
    EXPECT_TRUE(amm_atom_mod_utility_changes(p.atom_mod).empty());
}

// Two structures that differ only in the PLL's mode are built side by side in one netlist, which
// shows that the mux alone does not exempt a buffer.
TEST_F(REFCLK_DIVIDERS, AReferenceClockMuxOfACdrPllInBtiModeLeavesTheBufferAlone) {
    const auto build = [&](const std::string& name, int pll_mode) {
        CDB_ATOM_NODE* ibuf = p.add_pin(name);
        CDB_ATOM_NODE* mux = CONNECT::edit(core(name + "_mux")).type(359);
        CDB_ATOM_NODE* kept_alive = pll(name + "_bti_pll");
        set_enum(kept_alive, CDR_PLL_BTI_MODE, pll_mode);
        // The mux output drives the PLL whose mode is tested and the buffer drives the mux, so the
        // step has to look through the mux to find that mode.
        CONNECT::connect(mux, 16765, kept_alive, PLL_IN);
        CONNECT::connect(ibuf, IBUF_OUT, mux, 27028);
        // This PLL hangs directly on the buffer and would normally earn it a divider. Its driver
        // after the run tells whether the buffer was skipped.
        CDB_ATOM_NODE* user_pll = pll(name + "_pll");
        CONNECT::connect(ibuf, IBUF_OUT, user_pll, PLL_IN);
        return user_pll;
    };
    // Mode 3 has to leave the PLL on "bti_ibuf", while mode 0 lets it move behind
    // "user_ibufFITTER_INSERTED".
    CDB_ATOM_NODE* in_bti = build("bti", 3);
    CDB_ATOM_NODE* in_use = build("user", 0);
    EXPECT_TRUE(run());
    EXPECT_EQ(driver(in_bti, PLL_IN), find("bti_ibuf"));
    EXPECT_EQ(driver(in_use, PLL_IN), find("user_ibufFITTER_INSERTED"));
}

TEST_F(REFCLK_DIVIDERS, AnExistingDividerIsUsedAndNoSecondOneInserted) {
    CDB_ATOM_NODE* ibuf = p.add_pin("rc");
    CDB_ATOM_NODE* divider = p.add_divider("div", ibuf);
    CDB_ATOM_NODE* behind = pll("behind");
    CDB_ATOM_NODE* direct = pll("direct");
    CONNECT::connect(divider, DIVIDER_OUT, behind, PLL_IN);
    // A transceiver load beside the divider rather than behind it. The step has to move it to the
    // divider that is there, not create another one.
    CONNECT::connect(ibuf, IBUF_OUT, direct, PLL_IN);
    EXPECT_TRUE(run());
    EXPECT_EQ(driver(direct, PLL_IN), divider);
    EXPECT_EQ(find("rc_ibufFITTER_INSERTED"), nullptr);
}

// --- duplicate dividers ---------------------------------------------------------------------------------

TEST_F(REFCLK_DIVIDERS, TheDividerWithTheSmallerIdStaysAndTheOthersGo) {
    CDB_ATOM_NODE* ibuf = p.add_pin("rc");
    // div_a is created first and is expected to survive. One duplicate has a load and the other
    // has none, because the step traces the two removals differently.
    CDB_ATOM_NODE* kept = p.add_divider("div_a", ibuf);
    CDB_ATOM_NODE* loaded = p.add_divider("div_b", ibuf);
    CDB_ATOM_NODE* unloaded = p.add_divider("div_c", ibuf);
    CDB_ATOM_NODE* pll_a = pll("pll_a");
    CDB_ATOM_NODE* pll_b = pll("pll_b");
    CONNECT::connect(kept, DIVIDER_OUT, pll_a, PLL_IN);
    CONNECT::connect(loaded, DIVIDER_OUT, pll_b, PLL_IN);
    EXPECT_TRUE(run());
    EXPECT_EQ(driver(pll_a, PLL_IN), kept);
    // The load of the removed divider has to end up on the survivor, otherwise pll_b would lose
    // its reference clock.
    EXPECT_EQ(driver(pll_b, PLL_IN), kept);
    EXPECT_FALSE(present(loaded));
    EXPECT_FALSE(present(unloaded));
    EXPECT_TRUE(traced("Refclk divider div_b is replacing, fanout moved to div_a"));
    EXPECT_TRUE(traced("Refclk divider div_c is deleted"));
}

TEST_F(REFCLK_DIVIDERS, ADuplicateThatMayNotChangeKeepsItsLoadsAndStays) {
    CDB_ATOM_NODE* ibuf = p.add_pin("rc");
    CDB_ATOM_NODE* kept = p.add_divider("div_a", ibuf);
    CDB_ATOM_NODE* preserved = p.add_divider("div_b", ibuf);
    CDB_ATOM_NODE* pll_b = pll("pll_b");
    CONNECT::connect(preserved, DIVIDER_OUT, pll_b, PLL_IN);
    // Locking the duplicate blocks both halves of the merge: its load may not be moved away and
    // the atom may not be deleted.
    cdb_atom_node_set_modifiable(*preserved, false);
    EXPECT_TRUE(run());
    EXPECT_EQ(driver(pll_b, PLL_IN), preserved);
    EXPECT_TRUE(present(preserved));
    EXPECT_TRUE(present(kept));
    EXPECT_TRUE(traced("Refclk divider div_b is not modifiable and is kept"));
    // Looks for deletions only, so the test does not forbid the step to record other kinds of
    // change.
    for (const AMM_CHANGE& change : amm_atom_mod_utility_changes(p.atom_mod))
        EXPECT_NE(change.kind, AMM_CHANGE_KIND::DELETED);
}

// --- div2 -------------------------------------------------------------------------------------------------

TEST_F(REFCLK_DIVIDERS, ADiv2DividerWithOtherLoadsEndsTheStepWithOneErrorPerDivider) {
    CDB_ATOM_NODE* ibuf = p.add_pin("rc");
    // Value 0 on both dividers plus one core load directly on the buffer makes the conflict. Both
    // dividers are at fault, so two messages with the same id are expected.
    for (const char* name : {"div_a", "div_b"}) set_enum(p.add_divider(name, ibuf), ENABLE_DIV2, 0);
    CONNECT::connect(ibuf, IBUF_OUT, core("logic"), CORE_IN);
    // A later buffer that would get a divider is not visited.
    CDB_ATOM_NODE* later = p.add_pin("later");
    CDB_ATOM_NODE* later_pll = pll("later_pll");
    CONNECT::connect(later, IBUF_OUT, later_pll, PLL_IN);

    EXPECT_FALSE(run());
    EXPECT_EQ(posted_ids(), (std::vector<unsigned>{MIX_HIGH_LOW_REFCLK, MIX_HIGH_LOW_REFCLK}));
    // A find result of 0 means the text begins with this prefix, so the first message has to name
    // div_a.
    EXPECT_EQ(MSG_SINK::get().messages()[0].text.find("REFCLK \"div_a\""), 0u);
    EXPECT_EQ(driver(later_pll, PLL_IN), later);
    // The empty list also shows that div_a and div_b, which are duplicates of each other, were not
    // merged before the step gave up.
    EXPECT_TRUE(amm_atom_mod_utility_changes(p.atom_mod).empty());
}

// Each buffer has one half of the conflict: the first has value 0 but no other load, the second
// has another load but value 1. Neither may raise an error.
TEST_F(REFCLK_DIVIDERS, ADiv2DividerAloneOrWithTheSwitchOnIsFine) {
    CDB_ATOM_NODE* alone = p.add_pin("alone");
    set_enum(p.add_divider("div_alone", alone), ENABLE_DIV2, 0);
    CDB_ATOM_NODE* enabled = p.add_pin("enabled");
    set_enum(p.add_divider("div_enabled", enabled), ENABLE_DIV2, 1);
    CONNECT::connect(enabled, IBUF_OUT, core("logic"), CORE_IN);
    EXPECT_TRUE(run());
    EXPECT_TRUE(posted_ids().empty());
}

// --- errors that leave the step running ---------------------------------------------------------------------

struct ILLEGAL_PATH_CASE {
    const char* name;
    // Adds the illegal structure to the buffer it is given. It runs in the test body, so the
    // fixture and its device data are complete by then.
    std::function<void(REFCLK_DIVIDERS&, CDB_ATOM_NODE* ibuf)> build;
    unsigned id;
    bool collected;  // into the collector, else posted at once
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const ILLEGAL_PATH_CASE& c, std::ostream* os) { *os << c.name; }

struct ILLEGAL_PATHS : REFCLK_DIVIDERS, ::testing::WithParamInterface<ILLEGAL_PATH_CASE> {
    // GetParam() is static and GoogleTest sets the parameter before it constructs the test, so the
    // callback may use it while the base is still being built. Only the case that expects
    // MK3_NO_CORE_PATH gets a device that needs a refclk-to-core atom.
    ILLEGAL_PATHS()
        : REFCLK_DIVIDERS(
              [](HINF_REFCLK_DESC& refclk) { refclk.m_needs_core_path_atom = GetParam().id == MK3_NO_CORE_PATH; }) {}
};

TEST_P(ILLEGAL_PATHS, AreReportedAndTheNextBufferIsStillVisited) {
    CDB_ATOM_NODE* ibuf = p.add_pin("rc");
    GetParam().build(*this, ibuf);
    // Added after the faulty buffer. If the step stopped at the first error, as it does for the
    // div2 conflict, this pin's PLL would stay on its buffer.
    CDB_ATOM_NODE* next = p.add_pin("next");
    CDB_ATOM_NODE* next_pll = pll("next_pll");
    CONNECT::connect(next, IBUF_OUT, next_pll, PLL_IN);

    EXPECT_FALSE(run());
    // Each branch also checks that the other channel is empty, so an error reported twice or by
    // the wrong route fails the test.
    if (GetParam().collected) {
        ASSERT_EQ(cut_msgr_size(collector), 1u);
        EXPECT_EQ(cut_msgr_msgs(collector)[0]->id(), GetParam().id);
        EXPECT_TRUE(posted_ids().empty());
    } else {
        EXPECT_EQ(posted_ids(), std::vector<unsigned>{GetParam().id});
        EXPECT_EQ(cut_msgr_size(collector), 0u);
    }
    EXPECT_EQ(driver(next_pll, PLL_IN), find("next_ibufFITTER_INSERTED"));
}

INSTANTIATE_TEST_SUITE_P(
    RefclkDividers, ILLEGAL_PATHS,
    ::testing::Values(ILLEGAL_PATH_CASE{"DividerInAnotherPartition",
                                        [](REFCLK_DIVIDERS& t, CDB_ATOM_NODE* ibuf) {
                                            // The divider is built inside a blackbox instead of
                                            // through add_divider, which separates it from the
                                            // buffer's partition. Its basic type and output
                                            // therefore have to be set by hand.
                                            CDB_NETLIST_BUILDER ip = t.p.fx.builder.blackbox("ip");
                                            CDB_ATOM_NODE* divider =
                                                ip.atom("div", static_cast<uint16_t>(t.p.fx.part->table.refclk_divider))
                                                    .basic_type(REFCLK_PART_FIXTURE::DIVIDER_BASIC_TYPE)
                                                    .out(DIVIDER_OUT);
                                            CONNECT::connect(ibuf, IBUF_OUT, divider, REFCLK_PART_FIXTURE::DIVIDER_IN);
                                        },
                                        NOT_IN_SAME_PARTITION, true},
                      ILLEGAL_PATH_CASE{"DividerWithLogicBesideOtherLoads",
                                        [](REFCLK_DIVIDERS& t, CDB_ATOM_NODE* ibuf) {
                                            // A non-zero value here makes the divider more than a
                                            // wire, so the core load beside it cannot simply be
                                            // moved behind it.
                                            set_enum(t.p.add_divider("div", ibuf), 57313, 1);
                                            CONNECT::connect(ibuf, IBUF_OUT, t.core("logic"), CORE_IN);
                                        },
                                        DRIVES_REFCLK_AND_COMPLEX_LOGIC, true},
                      ILLEGAL_PATH_CASE{"MTileDividerWithCoreLoads",
                                        [](REFCLK_DIVIDERS& t, CDB_ATOM_NODE* ibuf) {
                                            // The same wiring is legal on the default device,
                                            // where the core load moves behind the divider. It
                                            // fails here because the fixture's constructor demands
                                            // a refclk-to-core atom and the M-tile divider kind
                                            // offers no core path.
                                            t.p.add_divider("div", ibuf);
                                            CONNECT::connect(ibuf, IBUF_OUT, t.core("logic"), CORE_IN);
                                        },
                                        MK3_NO_CORE_PATH, false},
                      ILLEGAL_PATH_CASE{"DividerDrivingANodeOnlyASeparateBufferMayDrive",
                                        [](REFCLK_DIVIDERS& t, CDB_ATOM_NODE* ibuf) {
                                            // The buffer has no load besides the divider in this
                                            // case. The fault lies in what the divider itself
                                            // drives.
                                            CDB_ATOM_NODE* divider = t.p.add_divider("div", ibuf);
                                            CONNECT::connect(divider, DIVIDER_OUT, t.p.add("pld", synth::element(1381)),
                                                             14272);
                                        },
                                        DIV_MIXED_FANOUT, false}),
    CASE_NAME());

TEST_F(REFCLK_DIVIDERS, LoadsBesideADividerWithLogicStayOnTheBuffer) {
    CDB_ATOM_NODE* ibuf = p.add_pin("rc");
    // Uses another parameter and the value 2, so the check cannot be a comparison with 1.
    set_enum(p.add_divider("div", ibuf), 57311, 2);
    CDB_ATOM_NODE* logic = core("logic");
    CONNECT::connect(ibuf, IBUF_OUT, logic, CORE_IN);
    EXPECT_FALSE(run());
    // Moving the load would change the clock it receives, because this divider is not a plain
    // wire. The step reports the error and leaves the connection as it was.
    EXPECT_EQ(driver(logic, CORE_IN), ibuf);
    EXPECT_TRUE(traced("The input buffer rc_ibuf (atom id " + std::to_string(ibuf->get_id()) +
                       ") drives both a HSSI refclk divider and other logic, but the HSSI refclk divider implements "
                       "non-trivial logic"));
}

TEST_F(REFCLK_DIVIDERS, ADividerActsAsAWireOnlyWhenItsThreeLvpeclParametersReadZero) {
    CDB_ATOM_NODE* divider = p.add_divider("div", p.add_pin("rc"));
    OPEN_INSERT_ATOMS_OP op = p.op();
    // None of the parameters has been set by the test yet, so this covers the state of a freshly
    // added divider before explicit zeros are tried.
    EXPECT_TRUE(op.is_trivial_refclk_divider(divider));
    for (CGA_PARAM_ID id : {57311u, 57313u, 57316u}) set_enum(divider, id, 0);
    EXPECT_TRUE(op.is_trivial_refclk_divider(divider));
    for (CGA_PARAM_ID id : {57311u, 57313u, 57316u}) {
        // One parameter at a time is set to 1 and put back to 0 afterwards, so each is shown to be
        // enough alone. With 57313 at 1, for example, the other two read 0.
        set_enum(divider, id, 1);
        EXPECT_FALSE(op.is_trivial_refclk_divider(divider)) << id;
        set_enum(divider, id, 0);
    }
}

// --- core paths and their promotion -----------------------------------------------------------------------------

// A divider whose core output already feeds a refclk-to-core atom, and that atom's core load.
struct EXISTING_CORE_PATH : REFCLK_DIVIDERS {
    EXISTING_CORE_PATH() {
        CDB_ATOM_NODE* ibuf = p.add_pin("rc");
        CDB_ATOM_NODE* divider = p.add_divider("div", ibuf);
        core_path = p.add("to_core", synth::element(3478), REFCLK_PART_FIXTURE::CORE_PATH_BASIC_TYPE);
        CONNECT::connect(divider, DIVIDER_CORE_OUT, core_path, CORE_PATH_IN);
        // The basic type and the output term matter on revision A, where the promotion rule is
        // expected to name this cell's output rather than the core path's.
        cell = CONNECT::edit(core("cell")).basic_type(210).out(LCELL_OUT);
        CONNECT::connect(core_path, CORE_PATH_OUT, cell, CORE_IN);
        // The refclk-to-core atom the buffer drives itself is no other load.
        CONNECT::connect(ibuf, IBUF_OUT,
                         p.add("direct_to_core", synth::element(3478), REFCLK_PART_FIXTURE::CORE_PATH_BASIC_TYPE),
                         CORE_PATH_IN);
    }
    CDB_ATOM_NODE* core_path;
    CDB_ATOM_NODE* cell;
};

TEST_F(EXISTING_CORE_PATH, OutsideRevisionATheCorePathOutputIsPromotedWithoutUserOverride) {
    // The core path is already complete, so the step has to add a promotion rule and nothing else.
    // The empty change list at the end would reveal a second refclk-to-core atom.
    EXPECT_TRUE(run());
    CDB_ATOM_OTERM* oterm = core_path->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(CORE_PATH_OUT));
    ASSERT_EQ(cclk_promotion_rule_rules().size(), 1u);
    const CCLK_PROMOTION_RULE& rule = *cclk_promotion_rule_rules()[0];
    EXPECT_EQ(cclk_promotion_rule_src_oterms(rule), std::vector<CDB_ATOM_OTERM*>{oterm});
    EXPECT_EQ(cclk_promotion_rule_debug_str(rule), "HSSI");
    EXPECT_EQ(cclk_promotion_rule_allow_user_override(rule), false);
    // The device info has to remember the promoted output as well as the rule. On revision A, with
    // the logic cell promoted, this record stays empty.
    EXPECT_TRUE(p.device_info->is_promoted_clock_oterm(oterm));
    EXPECT_TRUE(amm_atom_mod_utility_changes(p.atom_mod).empty());
}

TEST_F(EXISTING_CORE_PATH, OnRevisionATheCellBehindItIsPromotedAndTheUserMayOverride) {
    make_revision_a(p);
    EXPECT_TRUE(run());
    ASSERT_EQ(cclk_promotion_rule_rules().size(), 1u);
    const CCLK_PROMOTION_RULE& rule = *cclk_promotion_rule_rules()[0];
    // The source moves one atom further along the path, from the refclk-to-core atom to the output
    // of the cell it drives.
    EXPECT_EQ(cclk_promotion_rule_src_oterms(rule),
              std::vector<CDB_ATOM_OTERM*>{cell->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(LCELL_OUT))});
    EXPECT_EQ(cclk_promotion_rule_allow_user_override(rule), true);
    EXPECT_TRUE(HSSI_DEVICE_INFO_TEST_ACCESS::promoted_clock_oterms(*p.device_info).empty());
}

// A device whose reference clocks reach the core only through a refclk-to-core atom, with a divider kind
// that has such a path.
struct NEW_CORE_PATH : REFCLK_DIVIDERS {
    NEW_CORE_PATH() : REFCLK_DIVIDERS(add_second_kind) {
        ibuf = p.add_pin("rc");
        divider = p.add("div", synth::element(SECOND_KIND_ELEMENT), SECOND_KIND_BASIC_TYPE);
        // The output has to be declared explicitly, because a divider without the output of its
        // kind ends the step in an internal error.
        CONNECT::edit(divider).out(DIVIDER_OUT);
        CONNECT::connect(ibuf, IBUF_OUT, divider, REFCLK_PART_FIXTURE::DIVIDER_IN);
        hssi_load = pll("pll");
        core_load = core("logic");
        // Both loads start on the buffer, so the step has to sort them: the PLL goes directly
        // behind the divider and the logic goes through a core path.
        CONNECT::connect(ibuf, IBUF_OUT, hssi_load, PLL_IN);
        CONNECT::connect(ibuf, IBUF_OUT, core_load, CORE_IN);
    }
    CDB_ATOM_NODE* ibuf;
    CDB_ATOM_NODE* divider;
    CDB_ATOM_NODE* hssi_load;
    CDB_ATOM_NODE* core_load;
};

TEST_F(NEW_CORE_PATH, CoreLoadsGoBehindANewRefclkToCoreAtomAndTransceiverLoadsBehindTheDivider) {
    EXPECT_TRUE(run());
    // The new atom is named after the divider, not after the buffer, with an underscore before the
    // suffix.
    CDB_ATOM_NODE* core_path = find("div_FITTER_INSERTED");
    ASSERT_NE(core_path, nullptr);
    EXPECT_EQ(static_cast<int>(core_path->get_basic_atom_type()), REFCLK_PART_FIXTURE::CORE_PATH_BASIC_TYPE);
    EXPECT_EQ(driver(core_path, CORE_PATH_IN), divider);
    EXPECT_EQ(driver(hssi_load, PLL_IN), divider);
    EXPECT_EQ(driver(core_load, CORE_IN), core_path);
    ASSERT_EQ(cclk_promotion_rule_rules().size(), 1u);
    EXPECT_EQ(cclk_promotion_rule_src_oterms(*cclk_promotion_rule_rules()[0]),
              std::vector<CDB_ATOM_OTERM*>{
                  core_path->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(CORE_PATH_OUT))});
    // A path the step created itself may be overridden by the user even outside revision A, unlike
    // one that was already in the netlist.
    EXPECT_EQ(cclk_promotion_rule_allow_user_override(*cclk_promotion_rule_rules()[0]), true);
    // Outside revision A the core loads hang directly on the refclk-to-core atom, so no logic cell
    // may appear.
    EXPECT_EQ(find("div_FITTER_INSERTED_LC_FITTER_INSERTED"), nullptr);
}

TEST_F(NEW_CORE_PATH, OnRevisionALogicCellPassingInputAOnCarriesTheCoreLoads) {
    make_revision_a(p);
    EXPECT_TRUE(run());
    CDB_ATOM_NODE* core_path = find("div_FITTER_INSERTED");
    // The name is built in two stages: "div" gives "div_FITTER_INSERTED" for the core path, and
    // the cell adds "_LC_FITTER_INSERTED" to that.
    CDB_ATOM_NODE* cell = find("div_FITTER_INSERTED_LC_FITTER_INSERTED");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(driver(cell, CORE_IN), core_path);
    EXPECT_EQ(driver(core_load, CORE_IN), cell);
    CDB_LUTMASK mask;
    ASSERT_TRUE(cut_lcell_util_get_lutmask(cell, &mask));
    // Bit i of the mask is the output for input combination i, with input A as the lowest bit of
    // i. Each A digit is binary 1010, so combination 2 gives 0 and combination 3 gives 1: the
    // output equals input A whatever the other inputs are.
    EXPECT_EQ(mask.value(), 0xAAAAAAAAAAAAAAAAull);
    ASSERT_EQ(cclk_promotion_rule_rules().size(), 1u);
    EXPECT_EQ(cclk_promotion_rule_src_oterms(*cclk_promotion_rule_rules()[0]),
              std::vector<CDB_ATOM_OTERM*>{cell->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(LCELL_OUT))});
}

TEST_F(NEW_CORE_PATH, WithoutCoreLoadsEveryLoadGoesBehindTheDivider) {
    CONNECT::connect(divider, DIVIDER_OUT, core_load, CORE_IN);  // moves the core load off the buffer
    EXPECT_TRUE(run());
    EXPECT_EQ(driver(hssi_load, PLL_IN), divider);
    // A core load that already sits behind the divider does not call for a core path. Only core
    // loads left on the buffer do, so there is no new atom and no rule.
    EXPECT_EQ(find("div_FITTER_INSERTED"), nullptr);
    EXPECT_TRUE(cclk_promotion_rule_rules().empty());
}

// --- broken assumptions -------------------------------------------------------------------------------------------

TEST_F(REFCLK_DIVIDERS, ADividerKindWithAnOutputIndexOtherThanZeroCannotBeInserted) {
    // Works on a copy, so the part's own divider data keeps its index.
    HSSI_REFCLK_DIVIDER_INFO kind = p.device_data->get_refclk_divider_infos()[0];
    kind.m_oport_index = 1;
    // Nothing is connected to this buffer, so the output is declared by hand to give the lookup
    // below a term to find.
    CDB_ATOM_NODE* ibuf = CONNECT::edit(p.add_pin("rc")).out(IBUF_OUT);
    EXPECT_INTERNAL_ERROR(
        p.op().insert_refclk_divider(ibuf->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(IBUF_OUT)), &kind),
        "Need to update AMM_ATOM_MOD_UTILITY::create_atom() to handle the case where the port index is not zero");
    // The kind still has index 1 here, so the expected text also requires the null source to be
    // checked before the index.
    EXPECT_INTERNAL_ERROR(p.op().insert_refclk_divider(nullptr, &kind), "src_oterm != NULL");
}

TEST_F(REFCLK_DIVIDERS, ADividerWithoutTheOutputOfItsKindIsAnInternalError) {
    CDB_ATOM_NODE* ibuf = p.add_pin("rc");
    // Uses the plain add() and declares no output, so the step reaches the divider through its
    // input connection and then finds no output term to work with.
    CDB_ATOM_NODE* divider = p.add("div", p.fx.part->table.refclk_divider, REFCLK_PART_FIXTURE::DIVIDER_BASIC_TYPE);
    CONNECT::connect(ibuf, IBUF_OUT, divider, REFCLK_PART_FIXTURE::DIVIDER_IN);
    EXPECT_INTERNAL_ERROR(run(), "refclk_divider_oterm != NULL");
}

}  // namespace

}  // namespace hssi_refclk_divider_replacement_test
