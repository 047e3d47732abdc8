// The stand-in die and device graph as the synthetic builders fill them: gids and element
// descriptions, port REs of placed blocks, the block hierarchy, route-element fan-outs
// and the placer's device-graph cache.
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dev_die_info_testing.h"
#include "platform/dev/dev_element_desc.h"
#include "platform/dygr/dygr_die_info.h"
#include "platform/dygr/dygr_place_info_testing.h"
#include "platform/fpp/pcc_dygr_cache.h"
#include "platform_fixtures/synth/synth_fabric.h"
#include "platform_fixtures/synth/synth_fixtures.h"
#include "platform_fixtures/synth/synth_vocabulary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <utility>
#include <vector>

namespace {

// Collects the fan-outs by index, in stored order. The null test stands first in the loop
// condition, so an unknown gid gives an empty list, the same result as a route element without
// fan-outs.
std::vector<DEV_GLOBAL_ID> fanouts_of(const DYGR_ROUTE_INFO& route_info, DEV_GLOBAL_ID gid) {
    std::vector<DEV_GLOBAL_ID> result;
    const DYGR_ROUTE_ELEMENT* re = route_info.get_route_element(gid);
    for (uint32_t i = 0; re != nullptr && i < re->get_fanout_size(); ++i) result.push_back(re->get_fanout(i));
    return result;
}

}  // namespace

// The same gids are looked up through the die, the placement data and the routing data, which are
// separate views that must agree on what each gid is.
TEST(DygrDeviceGraph, TxRxFixtureIsConsistentAcrossDieAndGraph) {
    auto f = synth_make_tx_rx_device();
    const DEV_DIE_INFO& die = f->device.die_info();
    const DYGR_PLACE_INFO& place = f->device.place_info();
    const DYGR_ROUTE_INFO& route = f->device.route_info();
    // Making the fixture also makes its device the current one.
    EXPECT_EQ(DMGR_UTILITY::get_current_device(), &f->device.device());

    // Element descriptions and the die's gid lists.
    EXPECT_EQ(die.get_element_desc(f->tx_block)->get_element_enum(), synth::TX_BUF_ZC);
    EXPECT_TRUE(die.get_element_desc(f->route[0])->get_bool_data(synth::BOOL_DATUM_RE_TYPE));
    EXPECT_EQ(die.get_element_desc(f->core)->get_int_data(synth::INT_DATUM_RE_TYPE), synth::RE_TYPE_CORE_A);
    EXPECT_TRUE(die.get_element_desc(f->tile)->get_bool_data(synth::BOOL_DATUM_HIERARCHICAL));
    // A gid that names nothing gives a null description, and a null description gives an empty gid
    // list below, so neither lookup fails on missing input.
    EXPECT_EQ(die.get_element_desc(DEV_ILLEGAL_GLOBAL_ID), nullptr);
    const DEV_ELEMENT_DESC* route_desc = f->device.basic_info().get_element_by_enum(synth::HSSI_ROUTE_RE);
    EXPECT_EQ(die.get_global_ids(route_desc), (std::vector<DEV_GLOBAL_ID>{f->route[0], f->route[1], f->route[2]}));
    EXPECT_TRUE(die.get_global_ids(nullptr).empty());

    // The TX block's port: one bit of route type 4 carried by tx_out, which the block owns.
    const DYGR_PLACE_BLOCK* tx = place.get_place_block(f->tx_block);
    ASSERT_NE(tx, nullptr);
    EXPECT_EQ(tx->get_element_enum(), synth::TX_BUF_ZC);
    const auto ports = tx->get_physical_implementation()->get_port_infos_with_valid_gids_range();
    ASSERT_EQ(ports.size(), 1u);
    EXPECT_EQ(ports[0]->get_type(), DYGR_BLK_PORT_INFO::OUTPUT_PORT);
    EXPECT_EQ(ports[0]->get_port_type_index(), synth::OPORT_DATA_OUT);
    EXPECT_EQ(ports[0]->get_element_enum(), synth::HSSI_OPORT_RE);
    EXPECT_EQ(ports[0]->get_route_type(0), 4);
    // The port is one bit wide, so bit 1 lies past its end and reads as 0.
    EXPECT_EQ(ports[0]->get_route_type(1), 0);
    EXPECT_EQ(ports[0]->get_valid_gid_range(f->tx_block, &route),
              (std::vector<std::pair<DEV_GLOBAL_ID, int>>{{f->tx_out, 0}}));
    EXPECT_EQ(route.get_blc_place_block_gid(f->tx_out), f->tx_block);
    // Only a route element that belongs to a block's port has an owner. The core element belongs
    // to no block, and a block's own gid is not such an element, so both give the illegal gid.
    EXPECT_EQ(route.get_blc_place_block_gid(f->core), DEV_ILLEGAL_GLOBAL_ID);
    EXPECT_EQ(route.get_blc_place_block_gid(f->tx_block), DEV_ILLEGAL_GLOBAL_ID);

    // Hierarchy: the tile holds TX then RX.
    const DYGR_BLOCK_HIERARCHY_INFO* hierarchy = place.get_block_hierarchy_info();
    EXPECT_EQ(hierarchy->get_first_child(f->tile), f->tx_block);
    EXPECT_EQ(hierarchy->get_next_sibling(f->tx_block), f->rx_block);
    EXPECT_EQ(hierarchy->get_next_sibling(f->rx_block), DEV_ILLEGAL_GLOBAL_ID);
    EXPECT_EQ(hierarchy->get_top_block(f->rx_block), f->tile);
    // A block without a parent is its own top block. A route element is not in the hierarchy at
    // all, which is answered with the illegal gid instead.
    EXPECT_EQ(hierarchy->get_top_block(f->tile), f->tile);
    EXPECT_EQ(hierarchy->get_top_block(f->route[0]), DEV_ILLEGAL_GLOBAL_ID);
    PCC_DYGR_CACHE cache;
    EXPECT_EQ(cache.get_top_block_gid(f->tx_block), f->tile);
    // The repeated query is deliberate: an answer the cache may have kept must equal the one it
    // gave first.
    EXPECT_EQ(cache.get_top_block_gid(f->tx_block), f->tile);

    // Fan-outs as drawn in the fixture.
    EXPECT_EQ(fanouts_of(route, f->route[0]), (std::vector<DEV_GLOBAL_ID>{f->route[1], f->core}));
    EXPECT_EQ(fanouts_of(route, f->core), (std::vector<DEV_GLOBAL_ID>{f->route[1]}));
    EXPECT_EQ(place.get_block_count(synth::TX_BUF_ZC), 1);
    EXPECT_EQ(place.get_place_block_gids(synth::RX_BUF_ZC), (std::vector<DEV_GLOBAL_ID>{f->rx_block}));
}

// The fan-outs are read between the two rounds of connecting, so additions made after a read must
// neither lose nor reorder what was there.
TEST(DygrDeviceGraph, FanoutsAddedAfterAQueryKeepTheirOrder) {
    SYNTH_DEVICE dev;
    const DEV_GLOBAL_ID a = dev.add_re(synth::HSSI_ROUTE_RE), b = dev.add_re(synth::HSSI_ROUTE_RE),
                        c = dev.add_re(synth::HSSI_ROUTE_RE);
    dev.connect(a, {c, b});
    EXPECT_EQ(fanouts_of(dev.route_info(), a), (std::vector<DEV_GLOBAL_ID>{c, b}));
    // Another source is connected before a gets its third fan-out, so a's list grows after b's was
    // started. The connection from a to itself is kept like any other.
    dev.connect(b, a).connect(a, a);
    EXPECT_EQ(fanouts_of(dev.route_info(), a), (std::vector<DEV_GLOBAL_ID>{c, b, a}));
    EXPECT_EQ(fanouts_of(dev.route_info(), b), (std::vector<DEV_GLOBAL_ID>{a}));
    // The fan-outs of a have indexes 0 to 2. Index 3 is one past the end and gives the illegal
    // gid, and a gid that was not added has no route element.
    EXPECT_EQ(dev.route_info().get_route_element(a)->get_fanout(3), DEV_ILLEGAL_GLOBAL_ID);
    EXPECT_EQ(dev.route_info().get_route_element(1000), nullptr);
}

// Rows grow in place while one source after the other is connected, and through a merge otherwise;
// either way every RE's fan-outs are the ones added for it, in the order added. Checked against a
// plain list per RE over random runs of connections and queries.
TEST(DygrDeviceGraph, FanoutsMatchAPlainListWhateverTheOrderOfConnections) {
    // The fixed seed gives the same sequence of connections in each execution, so a failure can be
    // repeated.
    std::mt19937 rng(7);
    for (int run = 0; run < 20; ++run) {
        SYNTH_DEVICE dev;
        std::vector<DEV_GLOBAL_ID> res;
        for (int i = 0; i < 8; ++i) res.push_back(dev.add_re(synth::HSSI_ROUTE_RE));
        std::map<DEV_GLOBAL_ID, std::vector<DEV_GLOBAL_ID>> expected;
        DEV_GLOBAL_ID from = res[0];
        for (int step = 0; step < 60; ++step) {
            // Mostly the same source again or the next one, sometimes any: both paths and their mixes.
            const unsigned pick = rng() % 10;
            if (pick >= 8) from = res[rng() % res.size()];
            // The remainder wraps the last element round to the first: with 8 elements, index 7
            // gives (7 + 1) % 8 = 0.
            if (pick == 7) from = res[(std::find(res.begin(), res.end(), from) - res.begin() + 1) % res.size()];
            const DEV_GLOBAL_ID to = res[rng() % res.size()];
            dev.connect(from, to);
            // Targets are random, so repeated connections and connections to itself occur. The
            // plain list keeps each of them, and the graph has to do so too.
            expected[from].push_back(to);
            // Reads fall at random steps, about one in eight, so that connecting goes on after
            // some of them. Step 59 is the last and is always checked, or the final connections
            // could go unread.
            if (rng() % 8 == 0 || step == 59) {
                // Indexing the map creates an empty list for an element that has not been a source
                // yet, which matches the empty result of fanouts_of.
                for (DEV_GLOBAL_ID re : res) ASSERT_EQ(fanouts_of(dev.route_info(), re), expected[re]) << "run " << run;
                // Each step adds one connection and repeats count again, so the total after step
                // 59 is 60.
                EXPECT_EQ(dev.route_info().get_fanout_count(), uint64_t(step + 1));
            }
        }
    }
}

TEST(DygrDeviceGraph, DieDataOfGids) {
    SYNTH_DEVICE dev;
    dev.define_block_type(synth::TE_TEST_ATOM);
    const DEV_GLOBAL_ID test_block = dev.add_block(synth::TE_TEST_ATOM, 3, 4, 1);
    DEV_DIE_INFO& die = dev.die_info();
    dev_die_info_set_string_data(die, test_block, synth::DIE_STRING_MAPPED_ELEMENT, "HSSI_PMA_TX_CGB");
    dev_die_info_set_name(die, test_block, "TEST_X3_Y4");
    // The string was stored under the named constant and is read with the plain number 15, which
    // ties the constant to that value. Slot 14 was not filled and is reported as not valid.
    EXPECT_TRUE(die.is_valid_string_enum(test_block, 15));
    EXPECT_EQ(die.get_string_data(test_block, 15), "HSSI_PMA_TX_CGB");
    EXPECT_FALSE(die.is_valid_string_enum(test_block, 14));
    EXPECT_EQ(die.get_name(test_block), "TEST_X3_Y4");

    // A new block starts out enabled and can be switched off by its gid. The illegal gid counts as
    // not enabled.
    EXPECT_TRUE(die.is_global_id_enabled(test_block));
    dev_die_info_set_global_id_enabled(die, test_block, false);
    EXPECT_FALSE(die.is_global_id_enabled(test_block));
    EXPECT_FALSE(die.is_global_id_enabled(DEV_ILLEGAL_GLOBAL_ID));

    EXPECT_FALSE(die.is_info_loaded(DEV_DIE_INFO::ROUTE_INFO_KIND));
    EXPECT_TRUE(die.load_info(DEV_DIE_INFO::ROUTE_INFO_KIND, ""));
    EXPECT_TRUE(die.is_info_loaded(DEV_DIE_INFO::ROUTE_INFO_KIND));

    DYGR_BLK_INTERFACES_INFO& interfaces = dygr_place_info_make_blk_interfaces_info(dev.place_info());
    dygr_blk_interfaces_info_set_interface_name(interfaces, 1, 2, 3, "P2X_EAST");
    EXPECT_EQ(dev.place_info().get_blk_interfaces_info()->get_interface_name(1, 2, 3), "P2X_EAST");
    // Swapping the last two numbers must miss: the name belongs to 1, 2, 3 in that order, and a
    // miss gives an empty string.
    EXPECT_EQ(dev.place_info().get_blk_interfaces_info()->get_interface_name(1, 3, 2), "");
}

TEST(DygrDeviceGraph, FabricGeneratorWiresTheGrid) {
    SYNTH_DEVICE dev;
    const SYNTH_FABRIC fabric = synth_add_routing_fabric(dev, {.columns = 3, .rows = 2, .tracks = 2});
    // 6 tiles of 2 tracks and a wire.
    EXPECT_EQ(fabric.res.size(), 18u);
    EXPECT_EQ(fabric.wire_count, 6u);
    EXPECT_EQ(dev.route_info().get_route_element_count(), 18u);
    // Per tile: 2 east hops (track 0 through the wire: +1), 2 north hops, 1 track step.
    // East exists for 2 of 3 columns, north for 1 of 2 rows.
    EXPECT_EQ(fabric.fanout_count, 4u * 3 + 3u * 2 + 6u);
    // A tile takes three places in the list: track 0, track 1 and its wire. So res[2] is the first
    // tile's wire, res[3] is track 0 one column east, and res[9] is track 0 one row north, after
    // three tiles of three.
    const DEV_GLOBAL_ID first = fabric.res[0];
    const DEV_GLOBAL_ID wire = fabric.res[2];
    EXPECT_EQ(dev.die_info().get_element_desc(wire)->get_element_enum(), synth::WIRE);
    // Track 0 has no direct hop east: it drives the wire, and the wire drives the next tile. The
    // last entry, first + 1, relies on the two tracks of a tile having consecutive gids.
    EXPECT_EQ(fanouts_of(dev.route_info(), first), (std::vector<DEV_GLOBAL_ID>{wire, fabric.res[9], first + 1}));
    EXPECT_EQ(fanouts_of(dev.route_info(), wire), (std::vector<DEV_GLOBAL_ID>{fabric.res[3]}));
}
