// The ZC TX deskew: clock-path distances counted from the multiplexer settings along the BLC and
// FCD networks, the MCGB position from the block hierarchy, the narrowest row of the position's
// table and the tile-dependent parameters the setting is written to.
#include "host_ops/zide_dc_tx_deskew_op.h"
#include "host_ops/zide_dc_tx_deskew_op_impl.h"

#include "platform/cdb/cdb_chip_db_entry.h"
#include "platform/cdb/cdb_chip_db_entry_testing.h"
#include "platform/cdb/cdb_re_network_testing.h"
#include "platform/cga/cga_interface.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dygr/dygr_die_info.h"
#include "platform/dygr/dygr_place_info_testing.h"
#include "platform/dygr/dygr_route_info_testing.h"
#include "platform/hinf/hinf_device_data_testing.h"
#include "tests/host_ops/hssi_tx_deskew_fixture.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

namespace {

using namespace deskew_fixture;

constexpr int MUX_TYPE = 77;
constexpr uint16_t MCGB = 500, TILE = 600, TOP = 700;
constexpr uint32_t MODE = 4846, SETTING = 4848;

struct ZC_DESKEW : TX_DESKEW_FIXTURE {
    ZC_DESKEW() {
        desc.m_deskew_clock_atom_type = CDB_ATOM_TYPE{CLK};
        desc.m_deskew_setting_atom_type = CDB_ATOM_TYPE{SET};
        desc.m_clock_mux_route_type = MUX_TYPE;
        desc.m_mcgb_element = DEV_ELEMENT_ENUM{MCGB};
        desc.m_mcgb_count_element = DEV_ELEMENT_ENUM{MCGB};
        desc.m_tile_element_types = {DEV_ELEMENT_ENUM{TILE}};
        cdb_chip_db_entry_set_re_networks(chip, &blc, &fcd);
    }

    // The part with a die: a top block over a tile of four MCGBs, named as given.
    void set_up_die(const std::string& tile_name = "tile_0", const std::string& mcgb_prefix = "mcgb") {
        set_up_part();
        dev_device_set_die_info(*device, std::make_unique<DEV_DIE_INFO>(device->get_basic_info()));
        DYGR_DIE_INFO* die = device->get_die_info()->get_dygr_die_info();
        place = die->get_place_info();
        route = die->get_route_info();
        dygr_place_info_add_place_block(*place, 1, DEV_ELEMENT_ENUM{TOP}, nullptr, 0, 0, 0);
        dygr_place_info_add_place_block(*place, 2, DEV_ELEMENT_ENUM{TILE}, nullptr, 0, 0, 0, 1);
        dygr_place_info_set_instance_name(*place, 2, tile_name);
        for (DEV_GLOBAL_ID gid = 3; gid < 7; ++gid) {
            dygr_place_info_add_place_block(*place, gid, DEV_ELEMENT_ENUM{MCGB}, nullptr, 0, 0, 0, 2);
            dygr_place_info_set_instance_name(*place, gid, mcgb_prefix + std::to_string(gid - 3));
        }
    }
    // A routing element, a counted multiplexer (or setting) when it has a name.
    DEV_GLOBAL_ID re(const std::string& setting = "", int type = MUX_TYPE) {
        const DEV_GLOBAL_ID gid = next_re++;
        dygr_route_info_add_route_element(*route, gid, 0, 0);
        if (!setting.empty()) dygr_route_info_set_route_element_setting(*route, gid, type, setting);
        return gid;
    }
    // A chain of network nodes from the root down; returns the last node.
    static int chain(CDB_RE_NETWORK& network, const std::vector<DEV_GLOBAL_ID>& gids, int parent = -1) {
        for (DEV_GLOBAL_ID gid : gids) parent = cdb_re_network_add_node(network, gid, parent);
        return parent;
    }
    // The channel's clock input sits at location `location`, on RE `gid`; the MCGB block `mcgb`
    // drives it.
    void clock_at(const CHANNEL& ch, int location, DEV_GLOBAL_ID gid, DEV_GLOBAL_ID mcgb) {
        CDB_NETLIST_BUILDER::edit(ch.clk).location(location);
        dygr_route_info_set_iport_route_element(*route, location, DB_INPUT_PORT_TYPE{CLOCK_IN}, 0, gid);
        CDB_ATOM_NODE* source = b.atom("mcgb_at_" + std::to_string(location), MCGB, MCGB).location(mcgb);
        CDB_NETLIST_BUILDER::connect(source, 1, ch.clk, CLOCK_IN);
    }
    static int value(const CDB_ATOM_NODE* atom, uint32_t parameter) {
        int result = -1;
        cga_current_interface()->get_enum_data(atom, parameter, &result);
        return result;
    }

    CDB_CHIP_DB_ENTRY chip;
    CDB_RE_NETWORK blc, fcd;
    DYGR_PLACE_INFO* place = nullptr;
    DYGR_ROUTE_INFO* route = nullptr;
    DEV_GLOBAL_ID next_re = 100;
};

TEST_F(ZC_DESKEW, DistancesAddTheOffsetsOfTheSettingsAfterTheirMultiplexerThroughBothNetworks) {
    set_up_die();
    // FCD: XN_BOT_IN -> UP_CH2 (+2) -> the junction; BLC: junction -> X6_CGB_TOP -> X6_CGB_BOT (a
    // second multiplexer keeps the first) -> an RE of another type -> TOP_CH0 (-3) -> the input.
    const DEV_GLOBAL_ID junction = re();
    chain(fcd, {re("PCLK_XN_BOT_IN"), re("PCLK_XN_UP_CH2"), junction});
    const DEV_GLOBAL_ID input = re();
    chain(blc, {junction, re("PCLK_X6_CGB_TOP"), re("PCLK_X6_CGB_BOT"), re("PCLK_X6_TOP_CH1", MUX_TYPE + 1),
                re("PCLK_X6_TOP_CH0"), input});
    // Networks that hand the path back and forth in a circle: the walk ends.
    const DEV_GLOBAL_ID a = re("PCLK_X6_CGB_BOT"), c = re("PCLK_X6_BOT_CH4");
    chain(blc, {c, a});
    chain(fcd, {a, c});
    const CHANNEL ch0 = channel("ch0"), ch1 = channel("ch1"), ch2 = channel("ch2");
    bond(ch0, BOND_A, ch1);
    clock_at(ch0, 10, input, 3);
    clock_at(ch1, 11, a, 3);
    ZIDE_DC_TX_DESKEW_OP_IMPL op(&chip, &b.netlist());
    ASSERT_TRUE(op.init());
    op.build_node_maps();
    const auto in = [](const CHANNEL& ch) { return ch.clk->get_input_term_by_type(DB_INPUT_PORT_TYPE{CLOCK_IN}, 0); };
    std::vector<int> path;
    op.route_path_to_iterm(&path, in(ch0));
    EXPECT_EQ(path.size(), 8u);
    EXPECT_EQ(op.channel_distance(in(ch0)->get_source(), in(ch0)), -1);
    op.route_path_to_iterm(&path, in(ch1));
    EXPECT_EQ(path, (std::vector<int>{static_cast<int>(a), static_cast<int>(c), static_cast<int>(a)}));
    EXPECT_EQ(op.channel_distance(in(ch1)->get_source(), in(ch1)), 4);
    // An atom without a location has no path.
    op.route_path_to_iterm(&path, in(ch2));
    EXPECT_TRUE(path.empty());
}

TEST_F(ZC_DESKEW, EachChannelTakesItsDistancesValueFromTheNarrowestRowOfItsPosition) {
    set_up_die("tile_0", "mcgb");
    // Distances 5, 0 and 0 from MCGB 1 (position 1): rows (-3, 20), (-3, 14) and (-3, 8) cover 0 to 5,
    // the narrowest gives 9 for 5 and 10 for 0.
    const DEV_GLOBAL_ID far = re(), near = re(), other = re();
    chain(blc, {re("PCLK_X6_CGB_TOP"), re("PCLK_X6_TOP_CH5"), re("PCLK_XN_BOT_IN"), re("PCLK_XN_UP_CH3"), far});
    chain(blc, {re("PCLK_X6_CGB_BOT"), re("PCLK_X6_BOT_CH0"), near});
    chain(blc, {other});
    const CHANNEL ch0 = channel("ch0"), ch1 = channel("ch1"), ch2 = channel("ch2");
    bond(ch0, BOND_A, ch1);
    bond(ch1, BOND_A, ch2);
    clock_at(ch0, 10, far, 4);
    clock_at(ch1, 11, near, 4);
    clock_at(ch2, 12, other, 4);
    CDB_NETLIST_BUILDER::edit(ch0.set).enum_param(MODE, 3);
    CDB_NETLIST_BUILDER::edit(ch1.set).enum_param(MODE, 3);
    CDB_NETLIST_BUILDER::edit(ch2.set).enum_param(MODE, 2);  // not enabled: the fallback
    ZIDE_DC_TX_DESKEW_OP op(&chip, &b.netlist());
    ASSERT_TRUE(op.init());
    op.work();
    EXPECT_EQ(value(ch0.set, SETTING), 9 - 7);
    EXPECT_EQ(value(ch1.set, SETTING), 10 - 7);
    EXPECT_EQ(value(ch2.set, SETTING), 1);
}

TEST_F(ZC_DESKEW, TheTileNameChoosesTheParameters) {
    struct CASE {
        const char* tile;
        uint32_t written;
        int value;
    };
    for (const CASE& c : {CASE{"mk1", 5142, 8}, CASE{"mk1_lite", SETTING, 8 - 7}, CASE{"mk2", SETTING, 8 - 7}}) {
        SCOPED_TRACE(c.tile);
        CDB_NETLIST_BUILDER local;
        b = local;
        blc = CDB_RE_NETWORK{};
        desc.m_part_tile_names = {{DEV_PART_ENUM{PART}, c.tile}};
        next_re = 100;
        set_up_die();
        const DEV_GLOBAL_ID input = re();
        chain(blc, {input});
        const CHANNEL ch0 = channel("ch0"), ch1 = channel("ch1");
        bond(ch0, BOND_A, ch1);
        clock_at(ch0, 10, input, 3);
        clock_at(ch1, 11, input, 3);
        CDB_NETLIST_BUILDER::edit(ch0.set).enum_param(MODE, 3).enum_param(5141, 2);
        ZIDE_DC_TX_DESKEW_OP op(&chip, &b.netlist());
        ASSERT_TRUE(op.init());
        op.work();
        // Distance 0 at position 0: row (0, 5).
        EXPECT_EQ(value(ch0.set, c.written), c.value);
        EXPECT_EQ(value(ch0.set, c.written == SETTING ? 5142 : SETTING), -1);
    }
}

TEST_F(ZC_DESKEW, APositionAboveSevenWritesNothing) {
    // MCGB 12 of tile 1, whose tile holds four MCGBs: 4 x 1 + 12 = 16.
    set_up_die("tile_1", "mcgb1");
    const DEV_GLOBAL_ID input = re();
    chain(blc, {input});
    const CHANNEL ch0 = channel("ch0"), ch1 = channel("ch1");
    bond(ch0, BOND_A, ch1);
    clock_at(ch0, 10, input, 5);  // "mcgb12"
    clock_at(ch1, 11, input, 5);
    ZIDE_DC_TX_DESKEW_OP_IMPL op(&chip, &b.netlist());
    ASSERT_TRUE(op.init());
    int mcgb = -1, tile = -1, tile_gid = -1;
    ASSERT_TRUE(op.mcgb_position_and_tile(5, &mcgb, &tile, &tile_gid));
    EXPECT_EQ(mcgb, 12);
    EXPECT_EQ(tile, 1);
    EXPECT_EQ(tile_gid, 2);
    op.work();
    EXPECT_EQ(value(ch0.set, SETTING), -1);
    EXPECT_EQ(value(ch1.set, SETTING), -1);
    // The top block is never examined, and a gid without a parent has no position.
    EXPECT_FALSE(op.mcgb_position_and_tile(1, &mcgb, &tile, &tile_gid));
    EXPECT_INTERNAL_ERROR(op.mcgb_position_and_tile(5, nullptr, &tile, &tile_gid),
                          "mcgb_id != nullptr && tile_id != nullptr && tile_gid != nullptr");
    EXPECT_INTERNAL_ERROR(op.set_channel_deskew(op.bonded_interfaces()[0][0], 3, 0, 2),
                          "distance >= min_distance && distance <= max_distance");
    EXPECT_INTERNAL_ERROR(ZIDE_DC_TX_DESKEW_OP_IMPL::find_node(HSSI_RE_NODE_MAP{}, 3), "!m_needs_sorting");
    EXPECT_INTERNAL_ERROR(ZIDE_DC_TX_DESKEW_OP_IMPL::build_node_map(nullptr, route, &blc),
                          "gid_to_node_id_map != nullptr");
}

}  // namespace
