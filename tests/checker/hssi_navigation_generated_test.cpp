// The checker's navigation and model on generated ZB and ZC parts as the device builder gives them to the placer:
// the indexed type and PLL-column answers agree with a plain scan of the device for every location, the
// PLLs of a column are numbered as the channels they sit beside, and the routing walks find the PLL that
// clocks each TX_CGB.
#include "checker/hssi_channel_set.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_singleton.h"
#include "device_model/hssi_device_builder.h"
#include "device_model/hssi_device_info.h"
#include "device_model/hssi_fpp_device_builder_if.h"
#include "device_model/hssi_navigation.h"
#include "foundation/hssi_element_enum_set.h"
#include "foundation/hssi_fpp_common_symbols.h"
#include "platform/dev/dsym.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_die_gid_info.h"
#include "platform/fpp/pcc_module.h"
#include "platform/fpp/pcc_module_testing.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "platform_fixtures/synth/synth_xcvr_io_locations.h"
#include "platform_fixtures/synth/synth_xcvr_pads.h"
#include "tests/support/case_names.h"
#include "tests/support/checker_fixture.h"

#include "tests/support/checker_test_access.h"
#include "tests/support/generated_placer_part.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

// Two bands of two strips, six channels each: every PLL column holds four LC PLLs and every channel
// column twelve CDR PLLs.
class GeneratedNavigation : public ::testing::TestWithParam<SYNTH_XCVR_FAMILY>, protected GENERATED_PLACER_PART {
protected:
    void SetUp() override {
        make({.family = GetParam(), .strips = 4, .channels_per_strip = 6}, true);
        ASSERT_TRUE(build_device());
        checker = HSSI_ERROR_MESSAGE_SINGLETON::acquire(&module, &design, &device)->checker();
    }
    void TearDown() override { HSSI_ERROR_MESSAGE_SINGLETON::release(); }

    std::vector<FPP_LOCATION*> of_element(DEV_ELEMENT_ENUM element) const {
        return device.get_locations(PCC_TRANSLATOR::get().element_to_symbol(element));
    }

    FPP_DESIGN design;
    NO_PAIRING_MODULE module;
    HSSI_ERROR_MESSAGE_CHECKER* checker = nullptr;
};

// The answers as the rules would get them by scanning the device on every question.
std::vector<FPP_LOCATION*> scan_locations_of_type(const FPP_DEVICE& device, const std::string& text) {
    std::vector<FPP_LOCATION*> found;
    for (FPP_LOCATION* location : device.get_locations())
        if (location->types().size() <= 1 && hssi_string_contains_or_ends_with(location->type().cname(), text, true))
            found.push_back(location);
    return found;
}

int32_t scan_pll_index_in_column(const FPP_DEVICE& device, const FPP_LOCATION* pll) {
    std::vector<FPP_LOCATION*> column = scan_locations_of_type(device, pll->type().cname());
    hssi_sort_locations_by_xy(column);
    int32_t before = 0;
    for (const FPP_LOCATION* location : column) {
        if (location == pll) break;
        if (location->x() == pll->x()) ++before;
    }
    return std::string(pll->type().cname()).find("CDR") != std::string::npos ? before : 3 * before + 1;
}

TEST_P(GeneratedNavigation, IndexedAnswersAgreeWithAPlainScanOfTheDevice) {
    ASSERT_GT(device.get_locations().size(), 150u);
    std::set<std::string> texts{"PLL", "CGB", "BUF", "CHANNEL_CLUSTER", "NO_SUCH_TYPE"};
    for (const FPP_LOCATION* location : device.get_locations()) {
        texts.insert(location->type().cname());
        EXPECT_EQ(checker->get_pll_index_in_column(location), scan_pll_index_in_column(device, location))
            << location->name();
    }
    for (const std::string& text : texts) {
        std::vector<FPP_LOCATION*> indexed;
        checker->collect_device_locations_of_type(text, indexed);
        EXPECT_EQ(indexed, scan_locations_of_type(device, text)) << text;
    }
}

TEST_P(GeneratedNavigation, PllsAreNumberedAsTheChannelsOfTheirColumn) {
    const synth_xcvr::FAMILY_TABLE& t = part->table;
    // Per column (x), the indexes of its LC PLLs and of its CDR PLLs, from the bottom up.
    std::map<int, std::vector<int32_t>> lc_indexes;
    std::map<int, std::vector<int32_t>> cdr_indexes;
    for (const SYNTH_XCVR_STRIP& strip : part->strips) {
        for (DEV_GLOBAL_ID gid : strip.lc_plls) {
            const FPP_LOCATION* pll = device.get_location_by_payload(gid);
            ASSERT_NE(pll, nullptr);
            lc_indexes[pll->x()].push_back(checker->get_pll_index_in_column(pll));
        }
        for (const SYNTH_XCVR_CHANNEL& channel : strip.channels) {
            const FPP_LOCATION* pll = device.get_location_by_payload(channel.cdr_pll);
            ASSERT_NE(pll, nullptr);
            cdr_indexes[pll->x()].push_back(checker->get_pll_index_in_column(pll));
        }
    }
    ASSERT_EQ(lc_indexes.size(), 2u);
    for (const auto& [x, indexes] : lc_indexes) EXPECT_EQ(indexes, (std::vector<int32_t>{1, 4, 7, 10})) << x;
    ASSERT_EQ(cdr_indexes.size(), 2u);
    for (const auto& [x, indexes] : cdr_indexes)
        EXPECT_EQ(indexes, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})) << x;
    EXPECT_EQ(of_element(t.lc_pll).size(), 8u);
}

// A bank is six channels with two PLL groups (at channels 1 and 4); each group's LC PLL clocks the TX
// CGBs of the whole bank.
TEST_P(GeneratedNavigation, EachTxCgbIsClockedByTheTwoLcPllsOfItsBank) {
    for (const SYNTH_XCVR_STRIP& strip : part->strips) {
        const auto pll_at = [&](size_t g) { return device.get_location_by_payload(strip.lc_plls[g]); };
        for (size_t c = 0; c < strip.channels.size(); ++c) {
            const FPP_LOCATION* tx_cgb = device.get_location_by_payload(strip.channels[c].tx_cgb);
            ASSERT_NE(tx_cgb, nullptr);
            std::vector<FPP_LOCATION*> plls;
            hssi_find_fanin_locations_of_type(tx_cgb, FPP_NULL, "LC_PLL", FPP_NULL, plls);
            const size_t bank = c / 6;
            EXPECT_EQ(std::set<FPP_LOCATION*>(plls.begin(), plls.end()),
                      (std::set<FPP_LOCATION*>{pll_at(2 * bank), pll_at(2 * bank + 1)}))
                << tx_cgb->name();
        }
        for (size_t g = 0; g < strip.lc_plls.size(); ++g) {
            std::vector<FPP_LOCATION*> tx_cgbs;
            hssi_find_fanout_locations_of_type(pll_at(g), "TX_CGB", tx_cgbs, FPP_NULL, FPP_NULL);
            std::vector<FPP_LOCATION*> expected;
            for (size_t c = g / 2 * 6; c < g / 2 * 6 + 6; ++c)
                expected.push_back(device.get_location_by_payload(strip.channels[c].tx_cgb));
            EXPECT_EQ(std::set<FPP_LOCATION*>(tx_cgbs.begin(), tx_cgbs.end()),
                      std::set<FPP_LOCATION*>(expected.begin(), expected.end()));
            EXPECT_EQ(tx_cgbs.size(), 6u);
        }
    }
}

// Every PLL group of a strip can have a reference clock and a KSMM interface of its own: beside the
// strip's first, which reach the whole strip, each further group has a reference-clock pin whose divider
// reaches the LC PLLs of its bank and a KSMM interface that reaches the bank's TX buffers, and the
// placer sees each pin in a reference-clock cluster of its own.
TEST_P(GeneratedNavigation, EachFurtherPllGroupHasAReferenceClockAndAKsmmInterfaceOfItsBank) {
    const auto located = [&](DEV_GLOBAL_ID gid) { return device.get_location_by_payload(gid); };
    const auto reached = [](const FPP_LOCATION* from, const char* type) {
        std::vector<FPP_LOCATION*> found;
        hssi_find_fanout_locations_of_type(from, type, found, FPP_NULL, FPP_NULL);
        return std::set<FPP_LOCATION*>(found.begin(), found.end());
    };
    for (const SYNTH_XCVR_STRIP& strip : part->strips) {
        ASSERT_EQ(strip.group_blocks.size(), strip.lc_plls.size() - 1) << strip.index;
        EXPECT_EQ(reached(located(strip.refclk_divider), "LC_PLL").size(), strip.lc_plls.size());
        for (size_t g = 1; g < strip.lc_plls.size(); ++g) {
            const SYNTH_XCVR_GROUP_BLOCKS& blocks = strip.group_blocks[g - 1];
            std::set<FPP_LOCATION*> plls;
            std::set<FPP_LOCATION*> buffers;
            for (size_t c = g / 2 * 6; c < g / 2 * 6 + 6; ++c) {
                if (c % 3 == 0) plls.insert(located(strip.lc_plls[c / 3]));
                buffers.insert(located(strip.channels[c].tx_buf));
            }
            EXPECT_EQ(reached(located(blocks.refclk_divider), "LC_PLL"), plls) << strip.index << " " << g;
            EXPECT_EQ(reached(located(blocks.ksmm), "TX_BUF"), buffers) << strip.index << " " << g;
        }
    }
    EXPECT_EQ(device.get_locations(FPP_SYMBOL::use("HSSI_REFCLK_CLUSTER")).size(), 2 * part->strips.size());
}

// The model's device side counts what the generator made: a record per TX and RX channel cluster; on
// ZB parts (family mode 1, PMA-aux fed) a block per strip, the left blocks in strip 0 and the right ones
// in strip 1; on ZC parts (family mode 2) a strip per generated strip, at the index its pads' location
// texts name. Every strip's first TX cluster is a hard-IP site with the reset pin's pad, and each LC PLL
// on the left reaches the TX CGBs of the six channels of its bank.
TEST_P(GeneratedNavigation, TheModelHoldsTheGeneratedChannelsStripsAndSites) {
    const bool zb = GetParam() == SYNTH_XCVR_FAMILY::ZB;
    const int channels = part->shape.channels_per_strip;
    EXPECT_EQ(CHECKER_ACCESS::device_channels(checker).size(), static_cast<size_t>(2 * channels * part->shape.strips));
    const auto tx_cluster = [&](const SYNTH_XCVR_CHANNEL& channel) {
        return device.get_location_by_payload(channel.tx_buf)
            ->parent(CHECKER_ACCESS::types(checker).HSSI_TX_CHANNEL_CLUSTER);
    };

    std::map<const HSSI_CHANNEL_SET*, int> channels_per_set;
    for (const SYNTH_XCVR_STRIP& strip : part->strips) {
        const bool left = strip.index % 2 == 0;
        const int32_t index = zb ? (left ? 0 : 1) : strip.index / 2 + 3 * (strip.index % 2);
        const HSSI_CHANNEL_SET* set = checker->strip(index);
        ASSERT_NE(set, nullptr) << strip.index;
        // A ZB side numbers its channels through its blocks, one a strip: the strip's channels follow the
        // channels of the side's earlier strips.
        const int32_t first = zb ? channels_per_set[set] / 2 : 0;
        for (size_t c = 0; c < strip.channels.size(); ++c) {
            FPP_LOCATION* tx = tx_cluster(strip.channels[c]);
            ASSERT_NE(tx, nullptr);
            EXPECT_EQ(checker->get_strip_index(tx), index) << tx->name();
            EXPECT_EQ(checker->get_channel_index(tx), first + static_cast<int32_t>(c)) << tx->name();
        }
        channels_per_set[set] += 2 * channels;
        EXPECT_EQ(set->type(), zb ? HSSI_STRIP_TYPE::PLAIN : HSSI_STRIP_TYPE::MK2);

        FPP_LOCATION* site = tx_cluster(strip.channels.front());
        EXPECT_NE(std::find(set->hip_sites().begin(), set->hip_sites().end(), site), set->hip_sites().end());
        ASSERT_EQ(CHECKER_ACCESS::tx_cluster_refclk_pads(checker).count(site), 1u) << site->name();
        EXPECT_EQ(CHECKER_ACCESS::tx_cluster_refclk_pads(checker).at(site),
                  device.get_location_by_payload(strip.perst_pad));

        for (size_t g = 0; g < strip.lc_plls.size(); ++g) {
            std::vector<FPP_LOCATION*> reached;
            const FPP_LOCATION* pll = device.get_location_by_payload(strip.lc_plls[g]);
            EXPECT_EQ(checker->get_cgb_channel_index(pll, reached, 0),
                      left ? first + static_cast<int32_t>(g / 2 * 6) : -1);
            EXPECT_EQ(reached.size(), left ? 6u : 0u);
        }
    }
    for (const auto& [set, count] : channels_per_set) EXPECT_EQ(set->channel_count(), count);
    EXPECT_EQ(CHECKER_ACCESS::max_lc_pll_channels(checker), 6) << "no LC PLL reaches more than its bank";
    EXPECT_EQ(CHECKER_ACCESS::tx_cluster_refclk_pads(checker).size(), part->strips.size());
    if (zb) {
        EXPECT_EQ(checker->strips().size(), 2u);
        EXPECT_EQ(CHECKER_ACCESS::pma_aux_blocks(checker).size(), part->strips.size());
        EXPECT_EQ(checker->strip(0)->sub_sets().size(), 2u);
        EXPECT_TRUE(CHECKER_ACCESS::strip_overrides(checker).empty());
    } else {
        EXPECT_TRUE(CHECKER_ACCESS::pma_aux_blocks(checker).empty());
        EXPECT_EQ(checker->strip(2), nullptr);
        EXPECT_FALSE(CHECKER_ACCESS::strip_overrides(checker).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Families, GeneratedNavigation, ::testing::Values(SYNTH_XCVR_FAMILY::ZB, SYNTH_XCVR_FAMILY::ZC),
                         CASE_NAME());

// A part of more strips a side than a real one has gives the model what a real side gives it: a ZB side
// two PMA-aux blocks (the first half of its strips, and the rest), a ZC side three strips (its bands share
// them in order). Seven strips of six channels: four on the left, three on the right.
class GeneratedSides : public ::testing::TestWithParam<SYNTH_XCVR_FAMILY>, protected GENERATED_PLACER_PART {
protected:
    void SetUp() override {
        make({.family = GetParam(), .strips = 7, .channels_per_strip = 6}, true);
        ASSERT_TRUE(build_device());
        checker = HSSI_ERROR_MESSAGE_SINGLETON::acquire(&module, &design, &device)->checker();
    }
    void TearDown() override { HSSI_ERROR_MESSAGE_SINGLETON::release(); }

    // The model's strip and channel index of the strip's channel c.
    std::pair<int32_t, int32_t> where(const SYNTH_XCVR_STRIP& strip, size_t c) const {
        const FPP_LOCATION* tx = device.get_location_by_payload(strip.channels[c].tx_buf)
                                     ->parent(CHECKER_ACCESS::types(checker).HSSI_TX_CHANNEL_CLUSTER);
        return {checker->get_strip_index(tx), checker->get_channel_index(tx)};
    }

    FPP_DESIGN design;
    NO_PAIRING_MODULE module;
    HSSI_ERROR_MESSAGE_CHECKER* checker = nullptr;
};

TEST_P(GeneratedSides, AreTheSidesOfARealPart) {
    const bool zb = GetParam() == SYNTH_XCVR_FAMILY::ZB;
    // Generated strip s: its model strip and the channel index of its channel 0.
    const std::vector<std::pair<int32_t, int32_t>> expected =
        zb ? std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {1, 0}, {0, 6}, {1, 6}, {0, 12}, {1, 12}, {0, 18}}
           : std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {3, 0}, {0, 6}, {4, 0}, {1, 0}, {5, 0}, {2, 0}};
    for (const SYNTH_XCVR_STRIP& strip : part->strips) {
        const auto [index, first] = expected[static_cast<size_t>(strip.index)];
        for (size_t c = 0; c < strip.channels.size(); ++c)
            EXPECT_EQ(where(strip, c), std::make_pair(index, first + static_cast<int32_t>(c)))
                << strip.index << " " << c;
    }
    if (zb) {
        // Left: strips 0 and 2, then 4 and 6; right: 1 and 3, then 5. Each channel two records.
        ASSERT_EQ(checker->strip(0)->sub_sets().size(), 2u);
        ASSERT_EQ(checker->strip(1)->sub_sets().size(), 2u);
        EXPECT_EQ(checker->strip(0)->sub_sets()[0]->channel_count(), 24);
        EXPECT_EQ(checker->strip(0)->sub_sets()[1]->channel_count(), 24);
        EXPECT_EQ(checker->strip(1)->sub_sets()[1]->channel_count(), 12);
        EXPECT_EQ(checker->strip(0)->get_channel(47), checker->strip(0)->sub_sets()[1]->channels().back());
    } else {
        EXPECT_EQ(checker->strip(0)->channel_count(), 24);
        EXPECT_EQ(checker->strip(3)->channel_count(), 12);
    }
}

INSTANTIATE_TEST_SUITE_P(Families, GeneratedSides, ::testing::Values(SYNTH_XCVR_FAMILY::ZB, SYNTH_XCVR_FAMILY::ZC),
                         CASE_NAME());

}  // namespace
