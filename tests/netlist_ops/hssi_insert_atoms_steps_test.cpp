// The step chain of the atom insertion over a stand-in that records which steps ran: the order, the
// gates, the end at the first failure, the CLKUSR step's two conditions and the inverted last check.
#include "netlist_ops/hssi_insert_atoms_steps.h"

#include "platform/cut/cut_msgr.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Takes the place of the real step object that hssi_run_insert_atoms_steps drives. Each method
// appends its own name to calls, so comparing that one vector checks which steps ran as well as
// their order.
struct FAKE_STEPS {
    std::vector<std::string> calls;
    std::string failing;
    bool gdr_violation = false;
    CDB_ATOM_NODE* clkusr_ibuf = nullptr;
    CDB_ATOM_NODE* trs_oscillator = nullptr;
    CUT_MSGR* collector_seen = nullptr;

    // The name is recorded before the result is decided, so a failing step still shows up as the
    // last entry. With failing set to "dividers", calls ends as rx_pin, dividers and the second
    // call returns false.
    bool step(const char* name) {
        calls.emplace_back(name);
        return failing != name;
    }
    bool insert_rx_pin_refclk_buffers() { return step("rx_pin"); }
    bool replace_refclk_dividers(CUT_MSGR* collector) {
        collector_seen = collector;
        return step("dividers");
    }
    bool insert_core_to_hssi_atoms() { return step("core_to_hssi"); }
    bool insert_reserved_tx_bufs() { return step("reserved_tx"); }
    // There is no result here, so this step cannot end the chain. Either pointer handed back may
    // be null, depending on the case.
    void find_clkusr_ibuf_and_trs_oscillator(CDB_ATOM_NODE*& ibuf, CDB_ATOM_NODE*& oscillator) {
        calls.emplace_back("find_clkusr");
        ibuf = clkusr_ibuf;
        oscillator = trs_oscillator;
    }
    // The oscillator comes first here but second in the find step. Both have the same pointer
    // type, so a swap would compile; the two expectations catch it.
    bool replace_trs_oscillator_with_clkusr(CDB_ATOM_NODE* oscillator, CDB_ATOM_NODE* ibuf) {
        EXPECT_EQ(oscillator, trs_oscillator);
        EXPECT_EQ(ibuf, clkusr_ibuf);
        return step("replace_oscillator");
    }
    bool connect_dcm_to_row_clock() { return step("dcm_row_clock"); }
    bool report_dcm_clocks_to_top_ports() { return step("report_dcm"); }
    bool remove_unused_ksmm2_atoms() { return step("remove_ksmm2"); }
    bool connect_pld_to_rsfec() { return step("rsfec"); }
    bool check_zdica_core_support() { return step("zdica"); }
    bool check_hps_cpu_core_support() { return step("hps"); }
    // Does not go through step() because its result has the opposite sense: true reports a
    // violation. It is therefore steered by gdr_violation and not by failing.
    bool check_gdr_refclk_core_fanout() {
        calls.emplace_back("gdr");
        return gdr_violation;
    }
};

using CALLS = std::vector<std::string>;
// Trace for a run with only the rx pin gate on and both atoms found. The strings must match the
// names FAKE_STEPS records, and rx_pin must stay first because one case drops it with begin() + 1.
const CALLS ALL_DEFAULT = {
    "rx_pin",     "dividers",     "core_to_hssi", "reserved_tx", "find_clkusr", "replace_oscillator",
    "report_dcm", "remove_ksmm2", "hps",          "gdr"};

struct CHAIN_CASE {
    const char* name;
    HSSI_INSERT_ATOMS_GATES gates;
    const char* failing;
    bool gdr_violation;
    bool with_ibuf;
    bool with_oscillator;
    bool result;
    CALLS calls;
};

// Four bools in a row are easy to mix up: gates(true, false, false, true) turns on the rx pin step
// and the zdica check.
HSSI_INSERT_ATOMS_GATES gates(bool rx_pin, bool dcm, bool rsfec, bool zdica) {
    HSSI_INSERT_ATOMS_GATES g;
    g.rx_pin_as_refclk = rx_pin;
    g.dcm_to_rowclk = dcm;
    g.pld_to_rsfec = rsfec;
    g.zdica_family = zdica;
    return g;
}

// clang-format off
const CHAIN_CASE CASES[] = {
    {"EveryStepInOrder", gates(true, false, false, false), "", false, true, true, true, ALL_DEFAULT},
    {"SwitchesAndFamilyAddTheirSteps", gates(true, true, true, true), "", false, true, true, true,
     {"rx_pin", "dividers", "core_to_hssi", "reserved_tx", "find_clkusr", "replace_oscillator", "dcm_row_clock",
      "report_dcm", "remove_ksmm2", "rsfec", "zdica", "hps", "gdr"}},
    {"WithoutRxPinsTheDividersComeFirst", gates(false, false, false, false), "", false, true, true, true,
     CALLS(ALL_DEFAULT.begin() + 1, ALL_DEFAULT.end())},
    {"AFailingDividerStepEndsTheChain", gates(true, false, false, false), "dividers", false, true, true, false,
     {"rx_pin", "dividers"}},
    {"AFailingReplacementEndsTheChain", gates(true, true, true, true), "replace_oscillator", false, true, true, false,
     {"rx_pin", "dividers", "core_to_hssi", "reserved_tx", "find_clkusr", "replace_oscillator"}},
    {"OnlyAnInputBufferNeedsNoReplacement", gates(true, false, false, false), "", false, true, false, true,
     {"rx_pin", "dividers", "core_to_hssi", "reserved_tx", "find_clkusr", "report_dcm", "remove_ksmm2", "hps", "gdr"}},
    {"OnlyAnOscillatorNeedsNoReplacement", gates(true, false, false, false), "", false, false, true, true,
     {"rx_pin", "dividers", "core_to_hssi", "reserved_tx", "find_clkusr", "report_dcm", "remove_ksmm2", "hps", "gdr"}},
    {"AFailingZdicaCheckEndsTheChain", gates(true, false, false, true), "zdica", false, false, false, false,
     {"rx_pin", "dividers", "core_to_hssi", "reserved_tx", "find_clkusr", "report_dcm", "remove_ksmm2", "zdica"}},
    {"AGdrViolationFailsTheLastStep", gates(true, false, false, false), "", true, true, true, false, ALL_DEFAULT},
};
// clang-format on

void PrintTo(const CHAIN_CASE& c, std::ostream* os) { *os << c.name; }

class HssiInsertAtomsSteps : public ::testing::TestWithParam<CHAIN_CASE> {};

TEST_P(HssiInsertAtomsSteps, RunInOrderUntilTheFirstFailure) {
    const CHAIN_CASE& c = GetParam();
    CDB_NETLIST_BUILDER b;
    FAKE_STEPS steps;
    steps.failing = c.failing;
    steps.gdr_violation = c.gdr_violation;
    // A null node stands for an atom the find step did not come upon. One null is enough to make
    // the runner skip the replacement.
    steps.clkusr_ibuf = c.with_ibuf ? b.atom("ibuf", 646).node() : nullptr;
    steps.trs_oscillator = c.with_oscillator ? b.atom("osc", 1).node() : nullptr;
    CUT_MSGR collector(0);
    EXPECT_EQ(hssi_run_insert_atoms_steps(steps, &collector, c.gates), c.result);
    EXPECT_EQ(steps.calls, c.calls);
    // The divider step is the one that collects its messages.
    EXPECT_EQ(steps.collector_seen, &collector);
}

INSTANTIATE_TEST_SUITE_P(Chain, HssiInsertAtomsSteps, ::testing::ValuesIn(CASES), CASE_NAME());

}  // namespace
