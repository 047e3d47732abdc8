// The placer's transceiver device built from generated parts of each family, as the basic model
// builds it: device information, the device-data checker, then the builder with the placer
// interface. Expected counts follow the generator's layout.
#include "device_model/hssi_device_builder.h"
#include "device_model/hssi_device_data_checker.h"
#include "device_model/hssi_device_info.h"
#include "device_model/hssi_fpp_device_builder_if.h"

#include "foundation/hssi_element_enum_set.h"
#include "foundation/hssi_fpp_common_symbols.h"
#include "platform/dev/dsym.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/fpp/pcc_die_gid_info.h"
#include "platform/fpp/pcc_module.h"
#include "platform/fpp/pcc_module_testing.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"

#include "tests/support/case_names.h"
#include "tests/support/generated_placer_part.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct PLACER_COUNTS {
    size_t locations;
    size_t rr_nodes;
    size_t input_crossbars;
    size_t output_crossbars;
    size_t pld_crossbars;
    bool operator==(const PLACER_COUNTS&) const = default;
};

void PrintTo(const PLACER_COUNTS& c, std::ostream* os) {
    *os << "{" << c.locations << " locations, " << c.rr_nodes << " rr-nodes, " << c.input_crossbars
        << " input crossbars, " << c.output_crossbars << " output crossbars, " << c.pld_crossbars
        << " core-interface crossbars}";
}

// Two strips of six channels: 12 channels, 4 PLL groups.
// Locations: one per transceiver block plus the core-interface location; ZB has per channel TX, RX,
// CDR PLL, TX CGB and two adapters (72), per PLL group an LC PLL, an fPLL and a master CGB (12) and
// per strip a divider, a hard IP, a KSMM, a PMA_AUX and a PM_UC (10); ZC has no PMA_AUX; ZE has per
// channel TX, RX and two adapters (48), per group an LC PLL (4) and per strip a divider, a hard IP
// and a KSMM (6). Without the I/O periphery the ZB and ZC channel clusters form from the channel's own
// clocking (a TX cluster of TX CGB and TX buffer, an RX cluster of CDR PLL and RX buffer: 24), the
// duplex record joins each channel's two clusters and the hard-IP record each strip's hard IP with its
// TX clusters (14 clusters). Input crossbars: one per TX CGB (its two clock inputs rotate, one
// crossbar record). No output rotation has a cluster, so no output crossbars. The core-interface
// crossbars: one for the adapters' core input and one for the hard IPs' input. The ZB and ZC routing
// nodes include per channel the loop-back's output, route and input, the hard IP's input and the
// TX CGB's x1 clock input (5), and per strip the hard IP's output and reset input and their routes (4).
// Each of the 4 PLL groups adds one: the fPLL's second clock output brings its port's node and its RE's
// (its outputs form the rotation group, so each RE has a node of its own), while the LC PLL's output,
// in no rotation group, shares its port's node with its RE. Beside each strip's second PLL group a ZB
// or ZC part has a further divider and KSMM (2 locations) with 5 nodes: the divider's input and output
// and its clock line, the KSMM's output and its route. ZB and ZC channels also hold a serializer, a
// deserializer and the CDR PLL's reference-clock multiplexer, and each PLL group the LC PLL's and the fPLL's
// multiplexers: 3 locations a channel and 2 a group, with 5 and 4 routing nodes; each of those two PLLs
// stands in a cluster with its multiplexer (2 more locations a group).
PLACER_COUNTS expected_counts(SYNTH_XCVR_FAMILY family) {
    switch (family) {
    // ZB and ZC: each of the 12 channels' two PCS and bonding pulse, 3 locations and 10 rr-nodes; each of the 4
    // PLL groups' LC PLL line into the hard IP and fPLL select's channel clock input, and each strip's hard-IP
    // input of that line, 1 rr-node; each strip's six-pack, 1 location; each PLL group's feedback path (the
    // master CGB's output, its line and the two PLLs' inputs), 4 rr-nodes.
    case SYNTH_XCVR_FAMILY::ZB:
        return {95 + 24 + 14 + 2 * 2 + 12 * 3 + 4 * 2 + 4 * 2 + 12 * 3 + 2,
                451 + 12 * 5 + 2 * 4 + 4 * (2 - 1) + 2 * 5 + 12 * 5 + 4 * 4 + 12 * 10 + 4 * 2 + 2 + 4 * 4, 12, 0, 2};
    case SYNTH_XCVR_FAMILY::ZC:
        return {93 + 24 + 14 + 2 * 2 + 12 * 3 + 4 * 2 + 4 * 2 + 12 * 3 + 2,
                423 + 12 * 5 + 2 * 4 + 4 * (2 - 1) + 2 * 5 + 12 * 5 + 4 * 4 + 12 * 10 + 4 * 2 + 2 + 4 * 4, 12, 0, 2};
    case SYNTH_XCVR_FAMILY::ZE:
        // With the four quads (two a strip), where the reset sequencers' quads stand, and the 8 of the PLLs'
        // 12 quad lines (synth_ze_pll_paths.h) that the model keeps as nodes; the FIFO ports and clock
        // multiplexers (synth_ze_fifo_clocks.h): per channel the PLD datapath's 4 ports, the PTP ingress's 2 and
        // the 4 multiplexer inputs, per strip the hard IP's 2 ports; and a serdes a channel and a datapath a
        // quad (synth_ze_quad_grid.h), whose ports have no routing element: no node; per strip the receive-clock
        // tile's buffer enable and its two quads' down multiplexers (synth_ze_clkrx.h).
        return {59 + 4 + 12 + 4, 287 + 8 + 12 * 10 + 2 * 2 + 2 * 3, 0, 0, 2};
    }
    return {};
}

struct GENERATED_BUILD : ::testing::TestWithParam<SYNTH_XCVR_FAMILY>, GENERATED_PLACER_PART {
    void build() {
        make({.family = GetParam(), .strips = 2, .channels_per_strip = 6}, false);
        checker_verdict = HSSI_DEVICE_DATA_CHECKER(data.get(), info.get()).run();
        EXPECT_TRUE(build_device());
    }

    PLACER_COUNTS counts() const {
        PLACER_COUNTS c{device.get_locations().size(), device.get_rr_nodes().size(), 0, 0, 0};
        for (const FPP_RR_NODE* node : device.get_rr_nodes()) {
            if (node->name().find("_input_crossbar_") != std::string::npos) ++c.input_crossbars;
            if (node->name().find("_output_crossbar_") != std::string::npos) ++c.output_crossbars;
            if (node->name().rfind("PLD_TO_HSSI_OUT-", 0) == 0) ++c.pld_crossbars;
        }
        return c;
    }

    size_t locations_of(DEV_ELEMENT_ENUM element) const {
        return element == 0 ? 0 : device.get_locations(PCC_TRANSLATOR::get().element_to_symbol(element)).size();
    }

    bool checker_verdict = false;
};

}  // namespace

TEST_P(GENERATED_BUILD, BuildsThePlacerDevice) {
    build();
    const synth_xcvr::FAMILY_TABLE& t = part->table;
    EXPECT_TRUE(checker_verdict);
    EXPECT_EQ(counts(), expected_counts(GetParam()));
    EXPECT_EQ(locations_of(t.tx_buf), 12u);
    EXPECT_EQ(locations_of(t.rx_buf), 12u);
    const size_t ksmms = GetParam() == SYNTH_XCVR_FAMILY::ZE ? 2u : 4u;  // ZB, ZC: one more beside group 1
    EXPECT_EQ(locations_of(t.ksmm), ksmms);

    // Merge resources on the KSMM blocks of the family whose KSMM is element 1111 only.
    size_t merge_resources = 0;
    for (const FPP_LOCATION* location : device.get_locations())
        merge_resources += location->has_resource(symbols.MERGE_GROUP) ? 1 : 0;
    EXPECT_EQ(merge_resources, t.ksmm == 1111 ? ksmms : 0u);

    // A ZB or ZC six-pack holds its bank's six channels and both LC PLLs, whose x1 lines reach no other bank.
    if (GetParam() != SYNTH_XCVR_FAMILY::ZE) {
        const std::vector<FPP_LOCATION*> six_packs = device.get_locations(FPP_SYMBOL::use("HSSI_SIX_PACK_CLUSTER"));
        EXPECT_EQ(six_packs.size(), 2u);
        for (const FPP_LOCATION* six_pack : six_packs) {
            EXPECT_EQ(six_pack->get_descendants(FPP_SYMBOL::use("HSSI_DUPLEX_CHANNEL_CLUSTER")).size(), 6u);
            EXPECT_EQ(six_pack->get_descendants(PCC_TRANSLATOR::get().element_to_symbol(t.lc_pll)).size(), 2u);
        }
    }

    // A TX CGB's crossbar is shared by both clock-input REs.
    if (t.tx_cgb != 0) {
        const FPP_RR_NODE* crossbar = nullptr;
        for (const FPP_RR_NODE* node : device.get_rr_nodes()) {
            if (node->name().find("_input_crossbar_") == std::string::npos) continue;
            crossbar = node;
            break;
        }
        ASSERT_NE(crossbar, nullptr);
        EXPECT_EQ(crossbar->capacity(), 2);
        EXPECT_EQ(crossbar->fanin().size(), 2u);
    }

    // The core side: one node per adapter and hard IP feeding the crossbar of its input, and the
    // common input node of the transceiver outputs.
    const FPP_LOCATION* pld = device.get_location("HSSI_PLD_INTERFACE");
    ASSERT_NE(pld, nullptr);
    EXPECT_EQ(pld->rr_nodes().size(), 12u + 2u + 1u);
    size_t pld_crossbar_capacity = 0;
    for (const FPP_RR_NODE* node : device.get_rr_nodes())
        if (node->name().rfind("PLD_TO_HSSI_OUT-", 0) == 0) pld_crossbar_capacity += node->capacity();
    EXPECT_EQ(pld_crossbar_capacity, 14u);
}

INSTANTIATE_TEST_SUITE_P(Families, GENERATED_BUILD,
                         ::testing::Values(SYNTH_XCVR_FAMILY::ZB, SYNTH_XCVR_FAMILY::ZC, SYNTH_XCVR_FAMILY::ZE),
                         CASE_NAME());
