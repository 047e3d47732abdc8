// The checker's navigation over channel and PLL locations: the partner of a channel location, its channel
// index, the design cells and device locations of a type, a PLL's index in its column, and the channels
// of a channel set.
#include "checker/hssi_channel_set.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_singleton.h"
#include "checker/hssi_xcvr_channel.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_rr_node.h"
#include "tests/support/checker_fixture.h"
#include "tests/support/checker_test_access.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace hssi_navigation_queries_test {

namespace {

// A module that pairs the channel locations a test names.
struct PAIRING_MODULE : NO_PAIRING_MODULE {
    // A lookup in one direction only: the answer is the partner stored under the asked location,
    // and a location without an entry, null included, gives nullptr. It never searches the map's
    // values, so a pair stored for an RX location says nothing for its TX location.
    FPP_LOCATION* paired_channel_location(FPP_LOCATION* location) override {
        auto it = pairs.find(location);
        return it != pairs.end() ? it->second : nullptr;
    }
    std::map<FPP_LOCATION*, FPP_LOCATION*> pairs;
};

// The checker is acquired here with this fixture's own pairing module, not through the support
// fixture's acquire(), so f.acquired is raised by hand to count that acquisition.
struct NAVIGATION : ::testing::Test {
    NAVIGATION() {
        checker = HSSI_ERROR_MESSAGE_SINGLETON::acquire(&module, &f.fpp_design, &f.fpp_device)->checker();
        ++f.acquired;
    }

    // The location is given its x and y twice: on creation, and again with z as the exact
    // coordinate, which PLL columns are sorted by.
    FPP_LOCATION* at(const std::string& type, const std::string& name, int x, int y, int z = 0) {
        FPP_LOCATION* location = f.location(type, name, x, y);
        location->set_exact_coordinate(x, y, z);
        return location;
    }
    // Routing is directed: the OUT node of `from` feeds a wire that belongs to the device alone,
    // and the wire feeds the IN node of `to`. A walk along fanouts therefore reaches `to` from
    // `from`, but not the other way.
    void route(FPP_LOCATION* from, FPP_LOCATION* to) {
        FPP_RR_NODE* wire = FPP_RR_NODE::create(&f.fpp_device, true);
        FPP_RR_NODE::create(from, FPP_SYMBOL::use("OUT"), false, true)->add_fanout(wire);
        wire->add_fanout(FPP_RR_NODE::create(to, FPP_SYMBOL::use("IN"), false, true));
    }

    CHECKER_FIXTURE f;
    PAIRING_MODULE module;
    HSSI_ERROR_MESSAGE_CHECKER* checker = nullptr;
};

// --- partners and channel indexes

TEST_F(NAVIGATION, AnAttRxClusterIsPairedThroughTheRoutingOfItsRxBlock) {
    FPP_LOCATION* rx_cluster = f.location("HSSI_RX_ATT_CHANNEL_CLUSTER", "rx_att");
    FPP_LOCATION* rx_block = f.location("PMA_RX_ATT", "rx_block");
    rx_cluster->add_child(rx_block);
    FPP_LOCATION* tx_cluster = f.location("HSSI_TX_ATT_CHANNEL_CLUSTER", "tx_att");
    FPP_LOCATION* tx_block = f.location("PMA_TX_ATT", "tx_block");
    tx_cluster->add_child(tx_block);
    route(rx_block, tx_block);
    // A decoy: the module would name another TX cluster, so the next expectation holds only if an
    // ATT RX cluster is answered from its routing.
    module.pairs[rx_cluster] = f.location("HSSI_TX_CHANNEL_CLUSTER", "not_asked");
    EXPECT_EQ(checker->get_partner_channel_location(rx_cluster), tx_cluster);

    // A block without a TX ATT cluster above it, or two reachable blocks, give no partner.
    FPP_LOCATION* loose_rx_cluster = f.location("HSSI_RX_ATT_CHANNEL_CLUSTER", "loose_rx_att");
    FPP_LOCATION* loose_rx_block = f.location("PMA_RX_ATT", "loose_rx_block");
    loose_rx_cluster->add_child(loose_rx_block);
    route(loose_rx_block, f.location("PMA_TX_ATT", "loose_tx_block"));
    EXPECT_EQ(checker->get_partner_channel_location(loose_rx_cluster), nullptr);
    // The RX block that had one reachable TX block now has two. The answer turns to nullptr even
    // though only the first of them has a TX ATT cluster above it.
    route(rx_block, f.location("PMA_TX_ATT", "second_tx_block"));
    EXPECT_EQ(checker->get_partner_channel_location(rx_cluster), nullptr);

    // An ATT RX cluster with no RX block below it is a broken model and raises the internal check,
    // unlike the unpaired cases above, which answer nullptr.
    EXPECT_INTERNAL_ERROR(checker->get_partner_channel_location(f.location("HSSI_RX_ATT_CHANNEL_CLUSTER", "bare")),
                          "src_loc != NULL");
}

TEST_F(NAVIGATION, OtherChannelLocationsArePairedByTheModule) {
    FPP_LOCATION* rx = f.location("HSSI_RX_CHANNEL_CLUSTER", "rx");
    FPP_LOCATION* tx = f.location("HSSI_TX_CHANNEL_CLUSTER", "tx");
    module.pairs[rx] = tx;
    EXPECT_EQ(checker->get_partner_channel_location(rx), tx);
    // Only rx was entered in the map, so the pairing is not turned round for tx.
    EXPECT_EQ(checker->get_partner_channel_location(tx), nullptr);
    EXPECT_EQ(checker->get_partner_channel_location(nullptr), nullptr);
}

TEST_F(NAVIGATION, ChannelIndexes) {
    FPP_LOCATION* tx = f.location("HSSI_TX_CHANNEL_CLUSTER", "tx");
    FPP_LOCATION* rx = f.location("HSSI_RX_CHANNEL_CLUSTER", "rx");
    FPP_LOCATION* lone_rx = f.location("HSSI_RX_CHANNEL_CLUSTER", "lone_rx");
    FPP_LOCATION* unindexed_tx = f.location("HSSI_TX_CHANNEL_CLUSTER", "unindexed_tx");
    FPP_LOCATION* duplex = f.location("HSSI_DUPLEX_CHANNEL_CLUSTER", "duplex");
    FPP_LOCATION* inner_tx = f.location("HSSI_TX_CHANNEL_CLUSTER", "inner_tx");
    duplex->add_child(inner_tx);
    FPP_LOCATION* empty_duplex = f.location("HSSI_DUPLEX_CHANNEL_CLUSTER", "empty_duplex");
    module.pairs[rx] = tx;
    // The RX location gets an index of its own, 77, which must not come back: its answer is the 4
    // of its TX partner. unindexed_tx is left out of the map and so answers -1.
    CHECKER_ACCESS::channel_location_index(checker) = {{tx, 4}, {inner_tx, 9}, {rx, 77}};

    EXPECT_EQ(checker->get_channel_index(tx), 4);
    EXPECT_EQ(checker->get_channel_index(rx), 4) << "an RX cluster answers its TX partner's index";
    EXPECT_EQ(checker->get_channel_index(lone_rx), -1);
    EXPECT_EQ(checker->get_channel_index(unindexed_tx), -1);
    EXPECT_EQ(checker->get_channel_index(duplex), 9) << "through its TX channel cluster";
    EXPECT_EQ(checker->get_channel_index(empty_duplex), -1);
    EXPECT_EQ(checker->get_channel_index(nullptr), -1);
    // An index passed for a location stands for itself, whatever its value.
    for (int32_t index : {0, 5, 1000, 1001, -1}) EXPECT_EQ(checker->get_channel_index(index), index);
}

// --- cells and locations of a type

TEST_F(NAVIGATION, DesignCellsOfATypeAreThoseWhoseTypeContainsTheText) {
    FPP_CELL* a = f.cell("HSSI_PMA_TX_CGB", "a");
    f.cell("HSSI_LC_PLL", "b");
    // The text occurs twice in this type, yet the cell is collected once. A device location of the
    // same type is left out, as the next test shows.
    FPP_CELL* c = f.cell("TX_CGB_TX_CGB", "c");
    // The list starts with an entry of its own to show that the collector appends and leaves what
    // is already there.
    std::vector<FPP_CELL*> out{nullptr};
    checker->collect_design_cells_of_type("TX_CGB", out);
    EXPECT_EQ(out, (std::vector<FPP_CELL*>{nullptr, a, c}));
}

TEST_F(NAVIGATION, DeviceLocationsOfATypeAreSingleTypedAndEndWithTheTextInDeviceOrder) {
    FPP_LOCATION* cgb = f.location("HSSI_PMA_TX_CGB", "cgb");
    FPP_LOCATION* plain = f.location("TX_CGB", "plain");
    // This type contains the text before its end as well as at its end, and such a location is not
    // collected.
    f.location("TX_CGB_TX_CGB", "twice");
    FPP_LOCATION* two_types = f.location("HSSI_PMA_TX_CGB", "two_types");
    // The first type alone would match; the second type takes the location out of the answer.
    two_types->add_type(FPP_SYMBOL::use("OTHER"));
    FPP_LOCATION* cgb2 = f.location("HSSI_PMA_TX_CGB", "cgb2");
    std::vector<FPP_LOCATION*> out;
    checker->collect_device_locations_of_type("TX_CGB", out);
    EXPECT_EQ(out, (std::vector<FPP_LOCATION*>{cgb, plain, cgb2}));

    // A location made after the first question is seen by the next one.
    FPP_LOCATION* late = f.location("LATE_TX_CGB", "late");
    // Emptied so that the comparison sees the second answer alone, not both joined.
    out.clear();
    checker->collect_device_locations_of_type("TX_CGB", out);
    EXPECT_EQ(out, (std::vector<FPP_LOCATION*>{cgb, plain, cgb2, late}));
}

TEST_F(NAVIGATION, PllIndexInColumnCountsThePllsOfItsTypeBelowItAtItsX) {
    // Column x = 5, created out of order; a PLL of the same type at x = 6; a CDR column.
    FPP_LOCATION* lc_high = at("HSSI_LC_PLL", "lc_high", 5, 7);
    FPP_LOCATION* lc_low = at("HSSI_LC_PLL", "lc_low", 5, 1);
    // It lies lower than lc_low but in another column. If it counted, lc_low would answer 4 in
    // place of 1.
    at("HSSI_LC_PLL", "other_column", 6, 0);
    FPP_LOCATION* lc_mid = at("HSSI_ATX_LC_PLL", "lc_mid", 5, 4);
    std::vector<FPP_LOCATION*> cdrs;
    // The y values fall as the list grows: cdrs[0] is at y 2 and cdrs[2] at y 0. A CDR PLL's index
    // is the plain count of those below it, so the answers are 2 and 0.
    for (int y = 0; y < 3; ++y) cdrs.push_back(at("HSSI_CDR_PLL", "cdr" + std::to_string(y), 5, 2 - y, 2));
    // Its second type keeps it out of the list that is counted. It therefore does not raise
    // lc_low's index, although it lies below it. Its own count never meets itself and takes in
    // both lc_low and lc_high: 3 * 2 + 1 = 7.
    FPP_LOCATION* two_types = at("HSSI_LC_PLL", "two_types", 5, 0);
    two_types->add_type(FPP_SYMBOL::use("OTHER"));

    // "HSSI_LC_PLL" does not occur in "HSSI_ATX_LC_PLL": lc_mid is the only PLL of its type name.
    EXPECT_EQ(checker->get_pll_index_in_column(lc_low), 1);
    // One PLL of its type, lc_low, is below it at x 5, which gives 3 * 1 + 1 = 4.
    EXPECT_EQ(checker->get_pll_index_in_column(lc_high), 4);
    EXPECT_EQ(checker->get_pll_index_in_column(lc_mid), 1);
    EXPECT_EQ(checker->get_pll_index_in_column(cdrs[0]), 2) << "the third CDR PLL from the bottom";
    EXPECT_EQ(checker->get_pll_index_in_column(cdrs[2]), 0);
    // Not in its own list: every PLL of its type at its x counts.
    EXPECT_EQ(checker->get_pll_index_in_column(two_types), 7);
    EXPECT_EQ(checker->get_pll_index_in_column(nullptr), -1);

    // Created after the column was already asked about; it must be seen at once, with lc_low and
    // lc_high below it: 3 * 2 + 1 = 7.
    FPP_LOCATION* lc_top = at("HSSI_LC_PLL", "lc_top", 5, 9);
    EXPECT_EQ(checker->get_pll_index_in_column(lc_top), 7) << "the third LC PLL of the column";
}

// --- channel sets

TEST_F(NAVIGATION, AChannelSetCountsAndGivesItsChannelsThroughItsBlocks) {
    // The sets hold plain pointers, so the test keeps the records alive here for as long as the
    // sets are asked.
    std::vector<std::unique_ptr<HSSI_XCVR_CHANNEL>> records;
    auto block = [&](int channels) {
        HSSI_CHANNEL_SET* set = new HSSI_CHANNEL_SET();
        CHECKER_ACCESS::pma_aux_blocks(checker).push_back(set);
        for (int i = 0; i < channels; ++i) {
            records.emplace_back(HSSI_XCVR_CHANNEL::construct_from_location(HSSI_CHECKER_CHANNEL_MODEL(*checker),
                                                                            nullptr, HSSI_CLUSTER_CLASS::CHANNEL,
                                                                            HSSI_CHANNEL_KIND::TX, nullptr, nullptr));
            SET_ACCESS::channels(set).push_back(records.back().get());
        }
        return set;
    };
    HSSI_CHANNEL_SET* first = block(3);
    HSSI_CHANNEL_SET* second = block(2);
    HSSI_CHANNEL_SET* third = block(4);
    HSSI_CHANNEL_SET* strip = checker->strip_or_create(0);
    // With sub-sets present, the count is the sum of theirs, 3 + 2 = 5, and an index runs on from
    // the first block into the second: index 3 is entry 3 - 3 = 0 of the second.
    SET_ACCESS::sub_sets(strip) = {first, second};
    SET_ACCESS::channels(strip).push_back(records.front().get());  // not counted beside sub-sets

    EXPECT_EQ(strip->channel_count(), 5);
    EXPECT_EQ(strip->get_channel(2), first->channels()[2]);
    EXPECT_EQ(strip->get_channel(3), second->channels()[0]);
    EXPECT_EQ(strip->get_channel(4), second->channels()[1]);
    // Past the end, a set with sub-sets answers nullptr. A set without them, as at the end of this
    // test, raises an internal error.
    EXPECT_EQ(strip->get_channel(5), nullptr);
    // The count becomes 3 + 2 + 4 = 9, while index 5, which would be the third block's first
    // channel, still gives nullptr.
    SET_ACCESS::sub_sets(strip).push_back(third);
    // A side has two blocks at most: a third one counts, but gives no channel.
    EXPECT_EQ(strip->channel_count(), 9);
    EXPECT_EQ(strip->get_channel(5), nullptr);

    EXPECT_EQ(first->get_channel(0), first->channels()[0]);
    EXPECT_INTERNAL_ERROR(first->get_channel(3), "i < (int)m_channels.size()");
}

}  // namespace

}  // namespace hssi_navigation_queries_test
