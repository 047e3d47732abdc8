// The netlist phase of the ZB and ZC modules runs the atom insertion on the flow's netlist: on a
// generated part whose design clocks an IP's reconfiguration logic from its TRS oscillator while the
// CLKUSR pin is in the design, the oscillator's loads go to the CLKUSR pin and the oscillator goes. The
// ZE module runs its features' netlist hooks instead and leaves the design as it is.
#include "entry/hssi_module_factory.h"
#include "platform/amm/amm_atom_mod_utility_testing.h"
#include "platform/fpp/pcc_module.h"
#include "platform/hdb/hdb_instance_name.h"
#include "platform/hdb/hdb_namespace.h"
#include "tests/support/case_names.h"
#include "tests/support/clkusr_design.h"
#include "tests/support/zc_ze_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

struct NETLIST_PHASE_CASE {
    const char* name;
    SYNTH_XCVR_FAMILY family;
    bool in_blackbox;
    bool replaces;
};

void PrintTo(const NETLIST_PHASE_CASE& c, std::ostream* os) { *os << c.name; }

class ZideNetlistPhase : public ::testing::TestWithParam<NETLIST_PHASE_CASE> {};

TEST_P(ZideNetlistPhase, TheClkusrPinReplacesTheTrsOscillator) {
    const NETLIST_PHASE_CASE& c = GetParam();
    XCVR_PART_FIXTURE fx(c.family);
    fx.add_atom("tx0", fx.part->table.tx_buf);  // the ZC module works only on designs with transceivers
    CLKUSR_DESIGN design(*fx.part, fx.builder, c.in_blackbox);
    // The fitter's netlist names the atoms it creates under the design's root.
    HDB_NAMESPACE name_space(HDB_INSTANCE_NAME::root());
    fx.builder.netlist().set_name_space(&name_space);
    std::unique_ptr<PCC_MODULE> module(hssi_fpp_create_module(static_cast<DEV_FAMILY_ENUM>(fx.part->table.family)));
    ASSERT_NE(module, nullptr);
    fx.attach(*module);

    EXPECT_TRUE(module->netlist_legalize_without_design());
    const CDB_ATOM_NODE* expected_driver = !c.replaces     ? design.oscillator
                                           : c.in_blackbox ? design.clk_user_port
                                                           : design.ibuf;
    for (const CDB_ATOM_NODE* load : design.loads) {
        const CDB_ATOM_ITERM* clock =
            load->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(CLKUSR_DESIGN::LOAD_IN));
        ASSERT_NE(clock->get_source(), nullptr);
        EXPECT_EQ(clock->get_source()->get_atom(), expected_driver);
    }
    // The preprocessing after the insertion adds the PMA blocks the design lacks.
    const std::vector<AMM_CHANGE>& changes = amm_atom_mod_utility_changes(design.atom_mod);
    const bool deleted = std::any_of(changes.begin(), changes.end(), [](const AMM_CHANGE& change) {
        return change.kind == AMM_CHANGE_KIND::DELETED &&
               change.atom.find("TESSIK_INSERTED_INTOSC_FOR_TRS") != std::string::npos;
    });
    EXPECT_EQ(deleted, c.replaces);
}

INSTANTIATE_TEST_SUITE_P(Modules, ZideNetlistPhase,
                         ::testing::Values(NETLIST_PHASE_CASE{"Zb", SYNTH_XCVR_FAMILY::ZB, false, true},
                                           NETLIST_PHASE_CASE{"Zc", SYNTH_XCVR_FAMILY::ZC, false, true},
                                           NETLIST_PHASE_CASE{"ZcThroughABlackbox", SYNTH_XCVR_FAMILY::ZC, true, true},
                                           NETLIST_PHASE_CASE{"Ze", SYNTH_XCVR_FAMILY::ZE, false, false}),
                         CASE_NAME());

}  // namespace
