// The netlist phase of the ZB and ZC modules registers the transceiver's core-clock rules: the ZB module
// through the rule strategy (with the port-type rules its device data asks for), the ZC module through
// the atom strategy, which has none; both register the discovery callbacks.
#include "entry/hssi_module_factory.h"
#include "platform/cclk/cclk_promotion_rule.h"
#include "platform/cclk/cclk_promotion_rule_testing.h"
#include "platform/fpp/pcc_module.h"
#include "tests/support/case_names.h"
#include "tests/support/zc_ze_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

struct CORE_CLOCK_PHASE_CASE {
    const char* name;
    SYNTH_XCVR_FAMILY family;
    size_t port_type_rules;
};

void PrintTo(const CORE_CLOCK_PHASE_CASE& c, std::ostream* os) { *os << c.name; }

class ZideCoreClockPhase : public ::testing::TestWithParam<CORE_CLOCK_PHASE_CASE> {};

TEST_P(ZideCoreClockPhase, TheModuleChoosesTheStrategy) {
    const CORE_CLOCK_PHASE_CASE& c = GetParam();
    XCVR_PART_FIXTURE fx(c.family);
    fx.add_atom("tx0", fx.part->table.tx_buf);
    HINF_CORE_CLOCK_DESC& core_clock = fx.part->device_data.m_core_clock;
    core_clock.m_uses_port_type_promotion = true;
    core_clock.m_auto_promoted_clock_oports = {
        {fx.part->table.tx_buf, static_cast<DB_OUTPUT_PORT_TYPE>(16747), 0, -1, {}}};
    fx.part->make_current();
    std::unique_ptr<PCC_MODULE> module(hssi_fpp_create_module(static_cast<DEV_FAMILY_ENUM>(fx.part->table.family)));
    ASSERT_NE(module, nullptr);
    fx.attach(*module);

    EXPECT_TRUE(module->netlist_legalize_without_design());
    const std::vector<const CCLK_PROMOTION_RULE*> rules = cclk_promotion_rule_rules();
    EXPECT_EQ(static_cast<size_t>(std::count_if(
                  rules.begin(), rules.end(),
                  [](const CCLK_PROMOTION_RULE* rule) { return !cclk_promotion_rule_src_atom_types(*rule).empty(); })),
              c.port_type_rules);
    EXPECT_EQ(cclk_promotion_rule_ccpr_atoms_discovery_callbacks().size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Modules, ZideCoreClockPhase,
                         ::testing::Values(CORE_CLOCK_PHASE_CASE{"ZbThroughRules", SYNTH_XCVR_FAMILY::ZB, 1},
                                           CORE_CLOCK_PHASE_CASE{"ZcThroughAtoms", SYNTH_XCVR_FAMILY::ZC, 0}),
                         CASE_NAME());

}  // namespace
