// The atom legality plug-in of the SoC memory front end: a used clock input needs fan-out on its read
// data, each interface judged on its own, other atoms and the switch-off case legal; and the export that
// installs it into the fitter's legality framework.
#include "host_ops/hssi_atom_legality_plugin.h"

#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/cut/cut_atom_legality.h"
#include "platform/cut/cut_atom_legality_testing.h"
#include "platform/msg/msg.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr uint16_t SOC_MPFE_TYPE = 320;  // "VUZUR_ZE_SOC_MPFE"
constexpr uint32_t F2SDRAM_CLK = 17390;
constexpr uint32_t F2SOC_CLK = 17391;
constexpr uint32_t F2SDRAM_RDATA = 31390;
constexpr uint32_t F2SOC_RDATA = 31391;
constexpr uint32_t CORE_OUT = 9;
constexpr uint32_t CORE_IN = 12;

// The interface names of the failed rules' display messages.
std::vector<std::string> failed_interfaces(const CUT_ATOM_LEGALITY& legality) {
    std::vector<std::string> names;
    for (const auto& msg : legality.msgs()) {
        if (msg->sub_msgs().empty()) continue;
        const auto* sub = dynamic_cast<const MSG_BASE*>(msg->sub_msgs().front().get());
        if (sub != nullptr && !sub->args().empty()) names.push_back(sub->args()[0]);
    }
    return names;
}

TEST(HssiAtomLegalityPlugin, AUsedClockNeedsFanoutOnItsReadData) {
    const struct {
        bool sdram_clock, sdram_rdata, soc_clock, soc_rdata;
        std::vector<std::string> failed;
    } cases[] = {
        {false, false, false, false, {}},         {false, false, true, true, {}},
        {true, false, false, false, {"f2sdram"}}, {true, true, false, false, {}},
        {false, true, true, false, {"fpga2hps"}}, {true, false, true, false, {"f2sdram", "fpga2hps"}},
    };
    HSSI_ATOM_LEGALITY_PLUGIN plugin;
    for (const auto& c : cases) {
        CDB_NETLIST_BUILDER b;
        CDB_ATOM_NODE* clock = b.atom("clk", 3810).out(CORE_OUT);
        CDB_ATOM_NODE* sink = b.atom("sink", 3810).in(CORE_IN).in(CORE_IN, 1);
        CDB_ATOM_NODE* mpfe =
            b.atom("mpfe", 3545, SOC_MPFE_TYPE).in(F2SDRAM_CLK).in(F2SOC_CLK).out(F2SDRAM_RDATA, 3).out(F2SOC_RDATA);
        if (c.sdram_clock) CDB_NETLIST_BUILDER::connect(clock, CORE_OUT, mpfe, F2SDRAM_CLK);
        if (c.soc_clock) CDB_NETLIST_BUILDER::connect(clock, CORE_OUT, mpfe, F2SOC_CLK);
        // A bit of the bus other than 0 counts as fan-out of the read data.
        if (c.sdram_rdata) CDB_NETLIST_BUILDER::connect(mpfe, F2SDRAM_RDATA, 3, sink, CORE_IN, 0);
        if (c.soc_rdata) CDB_NETLIST_BUILDER::connect(mpfe, F2SOC_RDATA, 0, sink, CORE_IN, 1);
        CUT_ATOM_LEGALITY legality;
        EXPECT_EQ(plugin.check(&legality, mpfe), c.failed.empty());
        EXPECT_EQ(failed_interfaces(legality), c.failed);
    }
}

TEST(HssiAtomLegalityPlugin, OtherAtomsAndTheSwitchOffAreLegal) {
    HSSI_ATOM_LEGALITY_PLUGIN plugin;
    CDB_NETLIST_BUILDER b;
    CDB_ATOM_NODE* clock = b.atom("clk", 3810).out(CORE_OUT);
    CDB_ATOM_NODE* other = b.atom("other", 3545, 321).in(F2SDRAM_CLK).out(F2SDRAM_RDATA);
    CDB_ATOM_NODE* mpfe = b.atom("mpfe", 3545, SOC_MPFE_TYPE).in(F2SDRAM_CLK).out(F2SDRAM_RDATA);
    CDB_NETLIST_BUILDER::connect(clock, CORE_OUT, other, F2SDRAM_CLK);
    CDB_NETLIST_BUILDER::connect(clock, CORE_OUT, mpfe, F2SDRAM_CLK);
    CUT_ATOM_LEGALITY legality;
    EXPECT_TRUE(plugin.check(&legality, other));
    EXPECT_FALSE(plugin.check(&legality, mpfe));
    CUT_ATOM_LEGALITY after_switch;
    cfg_set_value("hssi_check_ze_soc_mpfe_connection", "off");
    EXPECT_TRUE(plugin.check(&after_switch, mpfe));
    EXPECT_INTERNAL_ERROR(plugin.check(&after_switch, nullptr), "atom");
}

TEST(HssiAtomLegalityPlugin, TheExportInstallsOneMorePluginForTheMemoryFrontEnd) {
    HSSI::load_cut_atom_legality_plugin();
    HSSI::load_cut_atom_legality_plugin();
    ASSERT_EQ(cut_atom_legality_plugins().size(), 2u);
    const CUT_ATOM_LEGALITY_PLUGIN* plugin = cut_atom_legality_plugins().front();
    ASSERT_EQ(plugin->atom_type_count(), 1);
    EXPECT_EQ(plugin->atom_types()[0], SOC_MPFE_TYPE);

    // The framework routes the atoms of the listed type to the plug-ins.
    CDB_NETLIST_BUILDER b;
    CDB_ATOM_NODE* clock = b.atom("clk", 3810).out(CORE_OUT);
    CDB_ATOM_NODE* mpfe = b.atom("mpfe", 3545, SOC_MPFE_TYPE).in(F2SOC_CLK).out(F2SOC_RDATA);
    CDB_NETLIST_BUILDER::connect(clock, CORE_OUT, mpfe, F2SOC_CLK);
    CUT_ATOM_LEGALITY legality;
    EXPECT_FALSE(legality.check_atom(mpfe));
    EXPECT_EQ(legality.failure_count(), 2);  // each plug-in ran its rule
    CUT_ATOM_LEGALITY core;
    EXPECT_TRUE(core.check_atom(clock));
    cut_atom_legality_clear_plugins();
}

}  // namespace
