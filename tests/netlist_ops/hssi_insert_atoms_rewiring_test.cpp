// The atom insertion's rewiring steps and device-support checks on generated parts: core-to-transceiver
// atoms, the DCM clocks of the PLD adapters (row clock, report, RS-FEC), the removal of unused KSMM2
// interfaces, the inline-crypto, HPS CPU-core and GDR reference-clock checks, and the dummy BTI mux.
#include "netlist_ops/hssi_dummy_bti_refclk_mux.h"
#include "platform/amm/amm_atom_mod_utility_testing.h"
#include "platform/cdb/cdb_atom_blackbox.h"
#include "platform/cdb/cdb_atom_blackbox_testing.h"
#include "platform/cdb/cdb_atom_node_testing.h"
#include "platform/cdb/cdb_atom_term_testing.h"
#include "platform/cdb/cdb_atom_xcvr_kinds.h"
#include "platform/cfg/cfg.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/cga/cga_interface.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/dev/dev_pad_info_testing.h"
#include "platform/dev/dev_pad_testing.h"
#include "platform/dev/dev_part_manager.h"
#include "platform/dev/dev_part_manager_testing.h"
#include "platform/hdb/hdb_instance_name_testing.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "tests/support/case_names.h"
#include "tests/support/refclk_part_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using CONNECT = CDB_NETLIST_BUILDER;

constexpr uint16_t FPLL_REFCLK_SELECT = 3425;
// Port numbers here are raw values, cast to DB_INPUT_PORT_TYPE or DB_OUTPUT_PORT_TYPE at each
// lookup. This one is read on two atoms: it is the input of the select that the rewiring must
// feed, and also the input of the inserted atom that takes the original source, so both hops of
// the new path are checked with the same number.
constexpr uint32_t CORE_CLOCK_IN = 14261;
constexpr uint32_t CORE_TO_HSSI_OUT = 25362;
constexpr uint32_t CORE_OUT = 9;
// A second input of the select. Driving this one instead of CORE_CLOCK_IN shows whether the step
// moves the clock to the other input.
constexpr uint32_t OTHER_IN = 14262;

// Returns the ids in posting order and keeps repeats, so comparing with a one-element vector
// proves both that the expected message came and that nothing else was posted. The sink is read
// but not cleared, so ids from several calls in one test add up.
std::vector<unsigned> posted_ids() {
    std::vector<unsigned> ids;
    for (const MSG_RECORD& record : MSG_SINK::get().messages()) ids.push_back(record.id);
    return ids;
}

// Compares whole debug lines, not parts of them, so a wrong count or atom name inside the text
// makes it return false.
bool traced(const std::string& text) {
    const std::vector<std::string>& lines = MSG_SINK::get().debug_lines();
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// The index tells apart inputs that share a port type; the RS-FEC test needs it to see a load move
// from index 1 to index 0. Tests compare the result with null to show that an input was freed.
CDB_ATOM_NODE* driver(const CDB_ATOM_NODE* load, uint32_t iport, uint16_t index = 0) {
    return REFCLK_PART_FIXTURE::driver_of(load, iport, index);
}

// Base of all fixtures in this file. The adjust function goes to the part fixture during
// construction, so a derived fixture can alter the reference-clock description of the generated
// part, as GDR_REFCLK does. The family defaults to ZC, which the core-to-transceiver and KSMM2
// steps act on.
struct REWIRING : ::testing::Test {
    explicit REWIRING(SYNTH_XCVR_FAMILY family = SYNTH_XCVR_FAMILY::ZC,
                      const std::function<void(HINF_REFCLK_DESC&)>& adjust = {})
        : p(family, adjust) {
        // The DCM report is checked through its debug lines, so the level is raised before a test
        // body can run a step.
        msg_set_debug_level(2);
    }

    // Creates the output together with the atom, so that the caller can connect from CORE_OUT
    // straight away.
    CDB_ATOM_NODE* core(const std::string& name) { return CONNECT::edit(p.add(name, synth::CORE_LAB)).out(CORE_OUT); }
    // For tests that turn on the basic type. The default element, 3810, is the one that the KSMM2
    // cases use as a load counting neither for nor against removal.
    CDB_ATOM_NODE* with_basic_type(const std::string& name, uint16_t basic_type, uint16_t element = 3810) {
        return p.add(name, synth::element(element), basic_type);
    }
    // Compares addresses only and does not dereference the argument, so it can be asked about an
    // atom that a step has just removed.
    bool present(const CDB_ATOM_NODE* atom) {
        const std::vector<CDB_ATOM_NODE*> atoms = p.netlist().nodes(CDB_TRAVERSAL_HIERARCHY);
        return std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
    }
    // Walks the hierarchy, so atoms inside a blackbox, such as the SDM oscillator, are found too.
    // Returns the first match, or null when there is none, which tests use to show that nothing
    // was inserted.
    CDB_ATOM_NODE* find(const std::string& name) {
        for (CDB_ATOM_NODE* atom : p.netlist().nodes(CDB_TRAVERSAL_HIERARCHY))
            if (atom->get_instance_name() == name) return atom;
        return nullptr;
    }
    // The current part's count of a device resource.
    void set_resource(int kind, int count) {
        // Edits a copy of the part's record and registers it again, which leaves the other counts
        // as they were. The support tests change the count while keeping one operation object, so
        // they also require that each check reads the count when it is called.
        DEV_PART_RECORD part = *dev_part_manager_find_part(static_cast<DEV_PART_ENUM>(p.fx.part->shape.part));
        part.resource_counts[kind] = count;
        dev_part_manager_add_part(part);
    }

    REFCLK_PART_FIXTURE p;
};

// --- core-to-transceiver atoms ------------------------------------------------------------------------

// What drives an input of the fPLL reference-clock select.
struct SOURCE_CASE {
    const char* name;
    // A function rather than a ready atom, because the cases are built before any fixture exists;
    // the test body calls it with its own part and netlist.
    std::function<CDB_ATOM_NODE*(REWIRING&)> source;  // returns the atom whose output 9 (or 114) drives
    // True expects an atom between source and select; false expects the direct connection to
    // survive unchanged.
    bool qualifies;
};

// Google Test finds this by overload lookup and prints the case name in failure output instead of
// the raw bytes of the struct.
void PrintTo(const SOURCE_CASE& c, std::ostream* os) { *os << c.name; }

struct CORE_TO_HSSI_SOURCES : REWIRING, ::testing::WithParamInterface<SOURCE_CASE> {};

// Adds a pad to the device and a pin located on it; the two meet through the shared name "PIN_"
// plus the given name. The two flags decide the outcome in the cases below: true and false
// qualifies as a source, true and true does not.
CDB_ATOM_NODE* pin_on_pad(REWIRING& t, const std::string& name, bool refclk_datum, bool hssi_input_datum) {
    DEV_PAD& pad = dev_pad_info_add_pad(*t.p.fx.part->device.device().get_pad_info());
    dev_pad_set_string_data(pad, 0, "PIN_" + name);
    dev_pad_set_bool_data(pad, 9, refclk_datum);
    dev_pad_set_bool_data(pad, 74, hssi_input_datum);
    return CONNECT::edit(t.p.add_pin(name, "PIN_" + name)).out(REFCLK_PART_FIXTURE::IBUF_OUT);
}

// The starting path is source to select. For a qualifying source it must become source to inserted
// atom to select, with CORE_CLOCK_IN as the input on both hops.
TEST_P(CORE_TO_HSSI_SOURCES, OnlyAQualifyingSourceGetsACoreToHssiAtom) {
    CDB_ATOM_NODE* select = p.add("select", synth::element(FPLL_REFCLK_SELECT));
    CDB_ATOM_NODE* source = GetParam().source(*this);
    // A pin case returns its input buffer, which drives from another output than the core and
    // transceiver atoms do.
    const uint32_t oport = source->is_io_ibuf() ? REFCLK_PART_FIXTURE::IBUF_OUT : CORE_OUT;
    CONNECT::connect(source, oport, select, CORE_CLOCK_IN);
    EXPECT_TRUE(p.op().insert_core_to_hssi_atoms());
    // The name is derived from the driving atom, not from the select: a source called "logic"
    // gives "logic_FITTER_INSERTED_CORE_TO_HSSI". For a pin the driving atom is the input buffer.
    CDB_ATOM_NODE* inserted = find(source->get_instance_name() + "_FITTER_INSERTED_CORE_TO_HSSI");
    if (!GetParam().qualifies) {
        EXPECT_EQ(inserted, nullptr);
        // Checking the name alone would miss a step that cut the connection without inserting
        // anything.
        EXPECT_EQ(driver(select, CORE_CLOCK_IN), source);
        return;
    }
    ASSERT_NE(inserted, nullptr);
    EXPECT_EQ(static_cast<int>(inserted->get_basic_atom_type()), 14);
    EXPECT_EQ(driver(inserted, CORE_CLOCK_IN), source);
    EXPECT_EQ(driver(select, CORE_CLOCK_IN), inserted);
    EXPECT_NE(inserted->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(CORE_TO_HSSI_OUT)), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    InsertAtoms, CORE_TO_HSSI_SOURCES,
    ::testing::Values(
        SOURCE_CASE{"CoreLogic", [](REWIRING& t) { return t.core("logic"); }, true},
        SOURCE_CASE{"PldAdapter",
                    [](REWIRING& t) {
                        // The adapter is a transceiver-side element but still counts as a source
                        // from the core, unlike the CDR PLL in the next case, which is built the
                        // same way and must not qualify.
                        return CONNECT::edit(t.p.add("adapter", t.p.fx.part->table.pld_adapt_rx)).out(CORE_OUT).node();
                    },
                    true},
        SOURCE_CASE{
            "OtherTransceiverBlock",
            [](REWIRING& t) { return CONNECT::edit(t.p.add("cdr", t.p.fx.part->table.cdr_pll)).out(CORE_OUT).node(); },
            false},
        SOURCE_CASE{"PinOnACoreClockPad", [](REWIRING& t) { return pin_on_pad(t, "core_clk", true, false); }, true},
        SOURCE_CASE{"PinOnAReferenceClockPad", [](REWIRING& t) { return pin_on_pad(t, "ref_clk", true, true); }, false},
        SOURCE_CASE{
            "UnlocatedPin",
            [](REWIRING& t) { return CONNECT::edit(t.p.add_pin("plain")).out(REFCLK_PART_FIXTURE::IBUF_OUT).node(); },
            false}),
    CASE_NAME());

// The select gets three occupied inputs: 14262 from core logic, 15000 tied to VCC and 15001 from a
// CDR PLL. Just one of them qualifies, so the atom is made, and it must drive 14261 although the
// clock came in on 14262.
TEST_F(REWIRING, ACoreToHssiAtomTakesOverTheOneQualifyingInputAndFeedsTheCoreClockInput) {
    CDB_ATOM_NODE* select = p.add("select", synth::element(FPLL_REFCLK_SELECT));
    CDB_ATOM_NODE* logic = core("logic");
    CONNECT::connect(logic, CORE_OUT, select, OTHER_IN);
    // A tie-off to VCC is no driven input, and a transceiver block no qualifying source.
    CONNECT::edit(select).in(15000);
    cdb_atom_iterm_tie_to_vcc(*select->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(15000)));
    CONNECT::connect(CONNECT::edit(p.add("cdr", p.fx.part->table.cdr_pll)).out(CORE_OUT), CORE_OUT, select, 15001);
    EXPECT_TRUE(p.op().insert_core_to_hssi_atoms());
    CDB_ATOM_NODE* inserted = find("logic_FITTER_INSERTED_CORE_TO_HSSI");
    ASSERT_NE(inserted, nullptr);
    // The old input has to be released, otherwise the logic clock would reach the select twice,
    // once directly and once through the new atom.
    EXPECT_EQ(driver(select, OTHER_IN), nullptr);
    EXPECT_EQ(driver(select, CORE_CLOCK_IN), inserted);
    EXPECT_EQ(driver(inserted, CORE_CLOCK_IN), logic);
}

// With two candidates the step makes no choice. It still reports success, and the empty change
// list shows that neither connection was touched.
TEST_F(REWIRING, TwoQualifyingInputsGetNoCoreToHssiAtom) {
    CDB_ATOM_NODE* select = p.add("select", synth::element(FPLL_REFCLK_SELECT));
    CONNECT::connect(core("a"), CORE_OUT, select, CORE_CLOCK_IN);
    CONNECT::connect(core("b"), CORE_OUT, select, OTHER_IN);
    EXPECT_TRUE(p.op().insert_core_to_hssi_atoms());
    // The change list is a stronger check than a search by name, since it also catches
    // reconnections and removals.
    EXPECT_TRUE(amm_atom_mod_utility_changes(p.atom_mod).empty());
}

// The tie-off handling runs within the core-to-transceiver step. Input 501 is VCC on the user and
// driven on the companion, so it is disconnected. Input 502 is VCC on both, so it stays. Input 503
// is driven on the companion but tied to ground on the user, and only VCC ties are dropped, so it
// stays as well.
TEST_F(REWIRING, TheHpsCpuCoreUserLosesTheVccTieOffsOfInputsTheCompanionDrives) {
    CDB_ATOM_NODE* user = with_basic_type("hps_user", CDB_BASIC_TYPE_HPS_CPU_CORE_USER);
    CDB_ATOM_NODE* companion = with_basic_type("hps", CDB_BASIC_TYPE_HPS_COMPANION);
    CONNECT::edit(user).in(501).in(502).in(503);
    cdb_atom_iterm_tie_to_vcc(*user->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(501)));
    cdb_atom_iterm_tie_to_vcc(*user->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(502)));
    cdb_atom_iterm_tie_to_gnd(*user->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(503)));
    CONNECT::connect(core("src"), CORE_OUT, companion, 501);
    CONNECT::connect(core("src2"), CORE_OUT, companion, 503);
    CONNECT::edit(companion).in(502);
    cdb_atom_iterm_tie_to_vcc(*companion->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(502)));
    EXPECT_TRUE(p.op().insert_core_to_hssi_atoms());
    EXPECT_FALSE(user->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(501))->is_connected(false));
    EXPECT_TRUE(user->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(502))->is_vcc());
    EXPECT_TRUE(user->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(503))->is_gnd());
}

struct REWIRING_ZB : REWIRING {
    REWIRING_ZB() : REWIRING(SYNTH_XCVR_FAMILY::ZB) {}
};

// The netlist holds what would trigger both steps on ZC: a select driven by core logic, and a
// KSMM2 interface whose one load is idle. An empty change list can therefore only come from the
// family test.
TEST_F(REWIRING_ZB, CoreToHssiAtomsAndKsmm2RemovalAreForTheZcAndZeFamiliesOnly) {
    CDB_ATOM_NODE* select = p.add("select", synth::element(FPLL_REFCLK_SELECT));
    CONNECT::connect(core("logic"), CORE_OUT, select, CORE_CLOCK_IN);
    CDB_ATOM_NODE* ksmm2 = with_basic_type("ksmm2", CDB_BASIC_TYPE_HSSI_KSMM2_IF);
    CONNECT::connect(CONNECT::edit(ksmm2).out(4653), 4653, p.add("uc", synth::element(3542)), 3369);
    EXPECT_TRUE(p.op().insert_core_to_hssi_atoms());
    EXPECT_TRUE(p.op().remove_unused_ksmm2_atoms());
    EXPECT_TRUE(amm_atom_mod_utility_changes(p.atom_mod).empty());
}

// --- DCM clocks of the PLD adapters -------------------------------------------------------------------------------

TEST_F(REWIRING, TheRowClockInputTakesTheDcmInputsSourceOnBothSides) {
    // One row for each adapter side: the first DCM input, the row clock input that must take over
    // its source, and the parameter that the step resets. Port types and parameter differ between
    // TX and RX while the rule is the same.
    struct SIDE {
        DEV_ELEMENT_ENUM element;
        uint32_t first, second;
        CGA_PARAM_ID param;
    };
    const SIDE sides[] = {{p.fx.part->table.pld_adapt_tx, 26939, 26940, 15868},
                          {p.fx.part->table.pld_adapt_rx, 26889, 26890, 15776}};
    std::vector<CDB_ATOM_NODE*> adapters;
    for (const SIDE& side : sides) {
        CDB_ATOM_NODE* adapter = p.add("adapter" + std::to_string(adapters.size()), side.element);
        CDB_ATOM_NODE* dcm = core("dcm" + std::to_string(adapters.size()));
        CONNECT::connect(dcm, CORE_OUT, adapter, side.first);
        // The row clock input starts with a driver of its own, so the test covers replacing a
        // source and not merely filling an open input.
        CONNECT::connect(core("old" + std::to_string(adapters.size())), CORE_OUT, adapter, side.second);
        // Starts at 1 so that the 0 read back later must have been written by the step.
        cga_current_interface()->set_enum_data(adapter, side.param, 1);
        adapters.push_back(adapter);
    }
    // An adapter without a connected first DCM input is left alone.
    CDB_ATOM_NODE* idle = p.add("idle", p.fx.part->table.pld_adapt_tx);
    // This adapter has a row clock source but nothing on 26939, so there is no source to copy and
    // the old one must remain.
    CDB_ATOM_NODE* old = core("old_idle");
    CONNECT::connect(old, CORE_OUT, idle, 26940);
    EXPECT_TRUE(p.op().connect_dcm_to_row_clock());
    for (size_t i = 0; i < adapters.size(); ++i) {
        EXPECT_EQ(driver(adapters[i], sides[i].second), driver(adapters[i], sides[i].first));
        // Starts at -1, so a read that fails to fill it in cannot pass as the expected 0.
        int value = -1;
        cga_current_interface()->get_enum_data(adapters[i], sides[i].param, &value);
        EXPECT_EQ(value, 0);
    }
    EXPECT_EQ(driver(idle, 26940), old);
}

// Two DCM clocks are in use, but only the TX one ends at an output buffer; the RX one stays in
// core logic. The total must therefore read 1, and the port is named after the buffer, clk_out.
TEST_F(REWIRING, TheDcmReportCountsTheClocksThatLeaveThroughTopLevelPorts) {
    CDB_ATOM_NODE* tx = p.add("tx_adapter", p.fx.part->table.pld_adapt_tx);
    CDB_ATOM_NODE* rx = p.add("rx_adapter", p.fx.part->table.pld_adapt_rx);
    CDB_ATOM_NODE* obuf = p.add("clk_out", synth::IO_OUTPUT_BUFFER, 204);
    CONNECT::connect(tx, 30177, obuf, 9);
    CONNECT::connect(rx, 30125, core("logic"), 12);
    EXPECT_TRUE(p.op().report_dcm_clocks_to_top_ports());
    EXPECT_TRUE(traced("HSSI tx/rx dcm clkout is connected to top level port clk_out"));
    EXPECT_TRUE(traced("HSSI tx/rx 1 dcm clkouts is connected to top level ports"));
    // The step only reports: the netlist must be the same afterwards.
    EXPECT_TRUE(amm_atom_mod_utility_changes(p.atom_mod).empty());
}

// The netlist has no adapters here, yet the summary line must still be printed, with the count 0.
TEST_F(REWIRING, TheDcmReportPrintsItsCountAlsoWhenNothingLeaves) {
    EXPECT_TRUE(p.op().report_dcm_clocks_to_top_ports());
    EXPECT_TRUE(traced("HSSI tx/rx 0 dcm clkouts is connected to top level ports"));
}

// Each adapter has two driven RS-FEC inputs, 26922 and 26923, and one load on output 30177. Both
// loads must move to output 30175 whatever the mode, while the two inputs are freed only when the
// HIP mode parameter is 0.
TEST_F(REWIRING, RsFecLoadsMoveToTheFirstDcmClockAndOutsideHipModeTheRsFecInputsAreFreed) {
    std::vector<CDB_ATOM_NODE*> loads;
    std::vector<CDB_ATOM_NODE*> adapters;
    for (int hip_mode : {0, 1}) {
        const std::string n = std::to_string(hip_mode);
        // Output 30175 is created without loads, so that the step has a first DCM clock to move
        // the load to.
        CDB_ATOM_NODE* adapter = CONNECT::edit(p.add("tx" + n, p.fx.part->table.pld_adapt_tx)).out(30175);
        cga_current_interface()->set_enum_data(adapter, 15852, hip_mode);
        CONNECT::connect(core("fec_a" + n), CORE_OUT, adapter, 26922);
        CONNECT::connect(core("fec_b" + n), CORE_OUT, adapter, 26923);
        CDB_ATOM_NODE* load = p.add("rsfec" + n, synth::CORE_LAB);
        // The load sits on index 1 of its port type, so that the later check for index 0 shows a
        // fresh connection and not the one made here.
        CONNECT::connect(adapter, 30177, 0, load, 12, 1);
        adapters.push_back(adapter);
        loads.push_back(load);
    }
    // The RX side has no RS-FEC.
    CDB_ATOM_NODE* rx = p.add("rx", p.fx.part->table.pld_adapt_rx);
    CONNECT::connect(core("rx_src"), CORE_OUT, rx, 26922);
    EXPECT_TRUE(p.op().connect_pld_to_rsfec());
    for (uint32_t port : {26922u, 26923u}) {
        // The loop above ran the modes in the order 0, 1, so the position in the vector equals the
        // HIP mode.
        EXPECT_EQ(driver(adapters[0], port), nullptr);
        EXPECT_NE(driver(adapters[1], port), nullptr);
    }
    for (size_t i = 0; i < loads.size(); ++i) {
        // Reconnected at index 0 of the load's port type.
        EXPECT_EQ(driver(loads[i], 12, 0), adapters[i]);
        // Both clocks leave from the same adapter, so the driving atom alone cannot show the move;
        // the port type of the source term has to be compared as well.
        EXPECT_EQ(
            loads[i]->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(12), 0)->get_source()->get_port_type(),
            static_cast<DB_OUTPUT_PORT_TYPE>(30175));
        EXPECT_EQ(driver(loads[i], 12, 1), nullptr);
    }
    EXPECT_NE(driver(rx, 26922), nullptr);
}

// --- unused KSMM2 interfaces ---------------------------------------------------------------------------------

struct KSMM2_CASE {
    const char* name;
    std::function<void(REWIRING&, CDB_ATOM_NODE* ksmm2)> build;
    // The expected result for the interface, and with it for its loads: they lose their source
    // exactly when it goes.
    bool removed;
};

void PrintTo(const KSMM2_CASE& c, std::ostream* os) { *os << c.name; }

struct KSMM2_REMOVAL : REWIRING, ::testing::WithParamInterface<KSMM2_CASE> {};

constexpr uint32_t KSMM_OUT = 4653;
constexpr uint32_t KSMM_IN = 3369;

// Repeated calls add loads to the same output, which is why the test below can gather the whole
// fanout from the first output term.
void drive(REWIRING& t, CDB_ATOM_NODE* ksmm2, uint16_t element, const std::string& name) {
    CONNECT::connect(ksmm2, KSMM_OUT, t.p.add(name, synth::element(element)), KSMM_IN);
}

// Runs one netlist per case and checks both ends of the connection, the interface itself and the
// inputs it drove.
TEST_P(KSMM2_REMOVAL, AnInterfaceThatReachesOnlyIdleLoadsGoes) {
    CDB_ATOM_NODE* ksmm2 = p.add("ksmm2", synth::element(3441), CDB_BASIC_TYPE_HSSI_KSMM2_IF);
    GetParam().build(*this, ksmm2);
    // Collected before the step, because the output term may be gone afterwards. The input terms
    // belong to the loads, which stay in the netlist. Without outputs the list is empty and only
    // the interface is checked.
    const std::vector<CDB_ATOM_ITERM*> loads =
        ksmm2->oterms().empty() ? std::vector<CDB_ATOM_ITERM*>() : ksmm2->oterms().front()->fanout();
    EXPECT_TRUE(p.op().remove_unused_ksmm2_atoms());
    EXPECT_EQ(present(ksmm2), !GetParam().removed);
    for (const CDB_ATOM_ITERM* load : loads) EXPECT_EQ(load->get_source() == nullptr, GetParam().removed);
}

// The rule the cases pin down: an interface goes when it has at least one idle load, no active
// load, no driven use input, and may be modified. Elements 3542 and 3372 are idle, 3475 is active
// and 3810 is neutral. One idle plus one neutral load means removal, while a neutral load alone or
// no load at all means it stays.
INSTANTIATE_TEST_SUITE_P(InsertAtoms, KSMM2_REMOVAL,
                         ::testing::Values(KSMM2_CASE{"IdleLoadsOnly",
                                                      [](REWIRING& t, CDB_ATOM_NODE* k) {
                                                          drive(t, k, 3542, "pm_uc");
                                                          drive(t, k, 3372, "pma_aux");
                                                      },
                                                      true},
                                           KSMM2_CASE{"IdleAndNeutralLoads",
                                                      [](REWIRING& t, CDB_ATOM_NODE* k) {
                                                          drive(t, k, 3542, "pm_uc");
                                                          drive(t, k, 3810, "logic");
                                                      },
                                                      true},
                                           KSMM2_CASE{"AlsoAnActiveLoad",
                                                      [](REWIRING& t, CDB_ATOM_NODE* k) {
                                                          drive(t, k, 3542, "pm_uc");
                                                          // A single active load outweighs the idle one.
                                                          drive(t, k, 3475, "tx_buf");
                                                      },
                                                      false},
                                           KSMM2_CASE{"NoIdleLoad",
                                                      [](REWIRING& t, CDB_ATOM_NODE* k) { drive(t, k, 3810, "logic"); },
                                                      false},
                                           KSMM2_CASE{"NoOutputs", [](REWIRING&, CDB_ATOM_NODE*) {}, false},
                                           KSMM2_CASE{"DrivenUseInput",
                                                      [](REWIRING& t, CDB_ATOM_NODE* k) {
                                                          drive(t, k, 3542, "pm_uc");
                                                          // The idle load alone would allow removal; the core
                                                          // signal on this input shows that the interface is
                                                          // in use.
                                                          CONNECT::connect(t.core("reconfig"), CORE_OUT, k, 3362);
                                                      },
                                                      false},
                                           KSMM2_CASE{"UseInputTiedToVcc",
                                                      [](REWIRING& t, CDB_ATOM_NODE* k) {
                                                          drive(t, k, 3542, "pm_uc");
                                                          CONNECT::edit(k).in(3368);
                                                          // The input added on the line above is the last term
                                                          // of the atom, which back() relies on. A constant is
                                                          // not a use, so the interface still goes.
                                                          cdb_atom_iterm_tie_to_vcc(
                                                              *k->iterms().back());  // the use input
                                                      },
                                                      true},
                                           KSMM2_CASE{"Preserved",
                                                      [](REWIRING& t, CDB_ATOM_NODE* k) {
                                                          drive(t, k, 3542, "pm_uc");
                                                          // An atom that may not be modified must be kept even
                                                          // though its loads are idle.
                                                          cdb_atom_node_set_modifiable(*k, false);
                                                      },
                                                      false}),
                         CASE_NAME());

// The interface has only an idle load and would otherwise be removed. Its presence at the end
// shows that the pin check comes first and that its failure ends the step.
TEST_F(REWIRING, AnInvertedPinPerstNStopsTheStepBeforeAnyInterfaceGoes) {
    CDB_ATOM_NODE* ksmm2 = p.add("ksmm2", synth::element(3441), CDB_BASIC_TYPE_HSSI_KSMM2_IF);
    drive(*this, ksmm2, 3542, "pm_uc");
    CDB_ATOM_NODE* hip = with_basic_type("hip", CDB_BASIC_TYPE_PCIE_HIP_WITH_PERST);
    // connect returns the input term on the HIP, so the inversion is set on that pin and not on
    // the driver.
    cdb_atom_iterm_set_inverted(*CONNECT::connect(core("perst"), CORE_OUT, hip, 17076), true);
    EXPECT_FALSE(p.op().remove_unused_ksmm2_atoms());
    EXPECT_EQ(posted_ids(), std::vector<unsigned>{19999});
    // A position of 0 means that the message starts with this text; more may follow it.
    EXPECT_EQ(MSG_SINK::get().messages()[0].text.find("HIP < hip >'s PIN_PERST_N pin cannot be inverted."), 0u);
    EXPECT_TRUE(present(ksmm2));
}

TEST_F(REWIRING, APinPerstNThatIsNotInvertedIsFine) {
    CDB_ATOM_NODE* hip = with_basic_type("hip", CDB_BASIC_TYPE_PCIE_HIP_WITH_PERST);
    CONNECT::connect(core("perst"), CORE_OUT, hip, 17076);
    // An inverted input on the neighbouring port 17077 must not be taken for the checked pin,
    // 17076.
    cdb_atom_iterm_set_inverted(*CONNECT::connect(core("other"), CORE_OUT, hip, 17077), true);
    EXPECT_TRUE(p.op().remove_unused_ksmm2_atoms());
    EXPECT_TRUE(posted_ids().empty());
}

// The step succeeds without doing anything, although the interface built here is the one that the
// case with idle loads removes.
TEST_F(REWIRING, WithTheRemovalSwitchOffEveryInterfaceStays) {
    cfg_set_value("zide_dc_remove_unused_ksmm2", "off");
    CDB_ATOM_NODE* ksmm2 = p.add("ksmm2", synth::element(3441), CDB_BASIC_TYPE_HSSI_KSMM2_IF);
    drive(*this, ksmm2, 3542, "pm_uc");
    EXPECT_TRUE(p.op().remove_unused_ksmm2_atoms());
    EXPECT_TRUE(present(ksmm2));
}

// --- device-support checks ------------------------------------------------------------------------------------

TEST_F(REWIRING, AnInlineCryptoCoreNeedsAPartThatHasOne) {
    // One operation object serves all three calls, so the different results come from the netlist
    // and the part record alone.
    OPEN_INSERT_ATOMS_OP op = p.op();
    EXPECT_TRUE(op.check_zdica_core_support());
    // The core is recognised by its type name, so an ordinary core atom with that name is enough.
    CONNECT::edit(p.add("crypto", synth::CORE_LAB)).type_name("ZDICA_CORE");
    set_resource(41, 0);
    EXPECT_FALSE(op.check_zdica_core_support());
    // Read after the failing call; the earlier call without a crypto core must have posted
    // nothing.
    EXPECT_EQ(posted_ids(), std::vector<unsigned>{22664});
    set_resource(41, 1);
    EXPECT_TRUE(op.check_zdica_core_support());
}

TEST_F(REWIRING, AnHpsCpuCoreUserNeedsAPartWithHpsCpuCores) {
    OPEN_INSERT_ATOMS_OP op = p.op();
    // The count is 0 from the start, so the first call shows that a part without cores is accepted
    // as long as no atom uses them.
    set_resource(32, 0);
    EXPECT_TRUE(op.check_hps_cpu_core_support());
    with_basic_type("hps_user", CDB_BASIC_TYPE_HPS_CPU_CORE_USER);
    EXPECT_FALSE(op.check_hps_cpu_core_support());
    // An assertion that ends the test on failure, because the next line reads the first message.
    ASSERT_EQ(posted_ids(), std::vector<unsigned>{23410});
    EXPECT_EQ(MSG_SINK::get().messages()[0].text.find("The current OPN SYNTH_ZC_1001 does not contain"), 0u);
    set_resource(32, 2);
    EXPECT_TRUE(op.check_hps_cpu_core_support());
}

// GDR atoms whose input (element 3839, port type 700, index 0) the device data lists as a GDR
// reference-clock input, and the pins that drive them.
constexpr uint16_t GDR_ELEMENT = 3839;
constexpr uint32_t GDR_REFCLK_IN = 700;

struct GDR_REFCLK : REWIRING {
    GDR_REFCLK()
        : REWIRING(SYNTH_XCVR_FAMILY::ZC, [](HINF_REFCLK_DESC& refclk) {
              // The entry is the triple of element, port type and index. Any other port of the
              // same element stays unlisted, which the second test uses with port 701.
              refclk.m_gdr_refclk_iports.insert(HINF_ELEMENT_IPORT_INFO(
                  synth::element(GDR_ELEMENT), static_cast<DB_INPUT_PORT_TYPE>(GDR_REFCLK_IN), 0));
          }) {}
    CDB_ATOM_NODE* pin(const std::string& name) {
        return CONNECT::edit(p.add_pin(name)).out(REFCLK_PART_FIXTURE::IBUF_OUT);
    }
    // The default input, 12, is not in the listed set, so a load made without naming a port does
    // not count as a GDR reference-clock input.
    void load(CDB_ATOM_NODE* refclk, CDB_ATOM_NODE* atom, uint32_t iport = 12) {
        CONNECT::connect(refclk, REFCLK_PART_FIXTURE::IBUF_OUT, atom, iport);
    }
};

// This check returns true when it finds a violation, the reverse of the support checks above. The
// GDR input makes the pin a GDR reference clock, the CDR PLL is an allowed companion, and the core
// atom is the load that breaks the rule.
TEST_F(GDR_REFCLK, AGdrReferenceClockSharedWithCoreLogicIsAViolation) {
    CDB_ATOM_NODE* refclk = pin("gdr_refclk");
    load(refclk, with_basic_type("gdr", CDB_BASIC_TYPE_GDR_ATOM_A, GDR_ELEMENT), GDR_REFCLK_IN);
    load(refclk, p.add("cdr", p.fx.part->table.cdr_pll));
    load(refclk, p.add("core_logic", synth::WIRE));
    EXPECT_TRUE(p.op().check_gdr_refclk_core_fanout());
    ASSERT_EQ(posted_ids(), std::vector<unsigned>{23690});
    EXPECT_EQ(MSG_SINK::get().messages()[0].text.find("GDR REFCLK gdr_refclk_ibuf has no path to fabric thus cannot be "
                                                      "shared with core fabric logic core_logic."),
              0u);
}

// Pin a has a listed GDR input but shares only with a transceiver block. Pin b has core logic, but
// none of its loads makes it a GDR clock: one uses port 701 instead of 700, the other has the
// listed port without a GDR basic type.
TEST_F(GDR_REFCLK, SharingWithTransceiverBlocksOrThroughUnlistedInputsIsFine) {
    CDB_ATOM_NODE* to_transceivers = pin("a");
    load(to_transceivers, with_basic_type("gdr_a", CDB_BASIC_TYPE_GDR_ATOM_B, GDR_ELEMENT), GDR_REFCLK_IN);
    load(to_transceivers, p.add("cdr", p.fx.part->table.cdr_pll));
    CDB_ATOM_NODE* unlisted = pin("b");
    load(unlisted, with_basic_type("gdr_b", CDB_BASIC_TYPE_GDR_ATOM_B, GDR_ELEMENT), GDR_REFCLK_IN + 1);
    load(unlisted, with_basic_type("no_gdr", 0, GDR_ELEMENT), GDR_REFCLK_IN);
    load(unlisted, p.add("core_logic", synth::WIRE));
    EXPECT_FALSE(p.op().check_gdr_refclk_core_fanout());
    EXPECT_TRUE(posted_ids().empty());
}

// --- the dummy BTI reference-clock mux --------------------------------------------------------------------------

// An SDM oscillator inside a blackbox whose output port carries its BTI clock to the top level.
struct DUMMY_BTI_MUX : REWIRING {
    DUMMY_BTI_MUX() {
        CDB_NETLIST_BUILDER sdm = p.fx.builder.blackbox("sdm");
        CDB_ATOM_NODE* oscillator = sdm.atom("oscillator_dut", 1, 283).out(4522);
        const CDB_ATOM_BLACKBOX_PORT& port =
            cdb_atom_blackbox_add_port(*sdm.netlist().get_parent_blackbox(), "bti_clk", false);
        // Inside the blackbox the oscillator drives the port atom; outside, the clock continues as
        // the port's own outer output term. The tests count loads on that outer term.
        CONNECT::connect(oscillator, 4522, port.get_port_atom(), 3);
        bti_clock = port.get_outer_oterm();
        // Registers the hierarchical path of each atom by name, including those inside the
        // blackbox, which a flat walk would leave out.
        for (const CDB_ATOM_NODE* atom : p.netlist().nodes(CDB_TRAVERSAL_HIERARCHY))
            hdb_instance_name_add_path(atom->get_string_hpath());
    }
    // Looks the mux up again at each call, so null after a step means that it is gone.
    CDB_ATOM_NODE* dummy() { return find("DUMMY_BTI_PMA_CDR_REFCLK_SELECT_MUX_PLD_ADAPT"); }
    // The mykon generation of the current part's tiles ("mk1": the first; the generated parts' own).
    void set_tile_name(const char* tile_name) {
        // Changing the description is not enough: the part has to be made current again for the
        // new tile name to be picked up.
        p.fx.part->device_data.m_default_tile_name = tile_name;
        p.fx.part->make_current();
    }
    CDB_ATOM_OTERM* bti_clock;
};

// The netlist is the one for which the next test gets a mux, so the tile generation is what
// prevents it here.
TEST_F(DUMMY_BTI_MUX, OnlyFirstGenerationMykonDevicesGetIt) {
    set_tile_name("mk2");
    EXPECT_TRUE(hssi_insert_dummy_bti_refclk_mux());
    EXPECT_EQ(dummy(), nullptr);
}

// Three calls in a row: the first inserts the mux because the clock has no load, the second leaves
// it alone, and the third removes it once an atom with the work-around's name exists.
TEST_F(DUMMY_BTI_MUX, ItLoadsAnUnloadedBtiClockAndGoesOnceTheWorkaroundHasItsOwnMux) {
    set_tile_name("mk1");
    EXPECT_TRUE(hssi_insert_dummy_bti_refclk_mux());
    CDB_ATOM_NODE* mux = dummy();
    ASSERT_NE(mux, nullptr);
    EXPECT_EQ(static_cast<int>(mux->get_basic_atom_type()), 164);
    ASSERT_EQ(bti_clock->fanout().size(), 1u);
    // Checks the exact input term, so a mux connected through another port would fail.
    EXPECT_EQ(bti_clock->fanout()[0], mux->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(CORE_CLOCK_IN)));

    // Now the clock has a load (the dummy itself): without the work-around's mux the dummy stays, and no
    // second one is made.
    EXPECT_TRUE(hssi_insert_dummy_bti_refclk_mux());
    // The same pointer as before means that the mux was kept, not removed and made anew.
    EXPECT_EQ(dummy(), mux);
    EXPECT_EQ(bti_clock->fanout().size(), 1u);

    // A stand-alone atom with the expected name and the same basic type as the dummy; it is not
    // connected to the clock.
    p.add("UNUSED_RX_CLOCK_WORKAROUND_FITTER_INSERTED_PMA_CDR_REFCLK_SELECT_MUX_PLD_ADAPT0", synth::CORE_LAB, 164);
    EXPECT_TRUE(hssi_insert_dummy_bti_refclk_mux());
    EXPECT_EQ(dummy(), nullptr);
}

TEST_F(DUMMY_BTI_MUX, WithoutAnSdmOscillatorNothingIsInserted) {
    set_tile_name("mk1");
    // Only the atom type changes; name, output and connection to the port remain. The unloaded
    // clock alone must not be enough to get a mux.
    cdb_atom_node_set_atom_type(*find("oscillator_dut"), static_cast<CDB_ATOM_TYPE>(30));
    EXPECT_TRUE(hssi_insert_dummy_bti_refclk_mux());
    EXPECT_EQ(dummy(), nullptr);
}

}  // namespace
