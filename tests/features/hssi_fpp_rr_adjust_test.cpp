// The routing-cost adjustment on a generated ZB part: the placer routing nodes in the fan-in closure
// of the listed transceiver inputs cost 200 more, once per run however many inputs reach them.
#include "features/hssi_fpp_rr_adjust.h"

#include "modules/hssi_feature_context.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/hinf/hinf_device_data_testing.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"
#include "tests/support/feature_fixture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

struct RR_ADJUST : ::testing::Test {
    // Three channels whose TX CGBs take the one LC PLL's clock on their x1 input.
    FEATURE_FIXTURE f{3, {.channels = 3}};
    HSSI_FEATURE_CONTEXT context;
    HSSI_FPP_RR_ADJUST adjust;
    std::map<const FPP_RR_NODE*, int> costs_before;

    // The device model, then the adjustment (outside the module, so the costs before it can be seen).
    void build(const std::vector<HINF_ELEMENT_IPORT_LIST>& element_iports) {
        HINF_DEVICE_DATA_DESC data = f.part().device_data;
        data.m_element_iports = element_iports;
        hinf_device_data_register(static_cast<DEV_FAMILY_ENUM>(f.part().table.family), data);
        ASSERT_TRUE(f.run("create_device"));
        for (const FPP_RR_NODE* node : f.device().get_rr_nodes()) costs_before[node] = node->get_base_cost();
        context.fill(&f.module());
        adjust.set_context(&context);
        ASSERT_TRUE(adjust.create_device());
    }
    int rise(const FPP_RR_NODE* node) { return node->get_base_cost() - costs_before.at(node); }
    // The placer node of a block's output port.
    FPP_RR_NODE* oport_node(DEV_GLOBAL_ID block, DEV_ELEMENT_ENUM element, uint32_t port) {
        const FPP_LOCATION* location = f.device().get_location_by_payload(block);
        if (location == nullptr) return nullptr;
        return location->rr_node(
            f.module()
                .oport_symbol_of(static_cast<uint16_t>(element), static_cast<DB_OUTPUT_PORT_TYPE>(port), 0)
                .second);
    }
};

const HINF_ELEMENT_IPORT_LIST TX_CGB_CLOCK_INPUT{static_cast<DEV_ELEMENT_ENUM>(3377),
                                                 {static_cast<DB_INPUT_PORT_TYPE>(synth_xcvr::IPORT_TX_CGB_X1)}};

}  // namespace

TEST_F(RR_ADJUST, ANodeReachingSeveralInputsRisesOncePerRun) {
    build({TX_CGB_CLOCK_INPUT});
    const SYNTH_XCVR_STRIP& strip = f.part().strips[0];
    const FPP_RR_NODE* lc_pll_clock = oport_node(strip.lc_plls[0], f.part().table.lc_pll, synth_xcvr::OPORT_PLL_CLOCK);
    const FPP_RR_NODE* rx_data =
        oport_node(strip.channels[0].rx_buf, f.part().table.rx_buf, synth_xcvr::OPORT_RX_DATA_OUT);
    ASSERT_NE(lc_pll_clock, nullptr);
    ASSERT_NE(rx_data, nullptr);
    EXPECT_EQ(rise(lc_pll_clock), 200) << "reaches three TX CGBs, raised once";
    EXPECT_EQ(rise(rx_data), 0) << "reaches no listed input";

    ASSERT_TRUE(adjust.create_device());
    EXPECT_EQ(rise(lc_pll_clock), 400) << "a second run raises again";
}

TEST_F(RR_ADJUST, ElementsOutsideTheTransceiverSectionRaiseNothing) {
    build({{static_cast<DEV_ELEMENT_ENUM>(9999), {static_cast<DB_INPUT_PORT_TYPE>(synth_xcvr::IPORT_TX_CGB_CLOCK)}}});
    for (const FPP_RR_NODE* node : f.device().get_rr_nodes()) EXPECT_EQ(rise(node), 0) << node->name();
}
