// CXL placement on a generated ZC part: the channel clusters of the tiles named by the part's CXL die
// locations offer "cxl_location", matched by the tile's whole coordinate text; the clusters of cells
// whose atoms run topology 21 or 25 require it.
#include "features/hssi_fpp_cxl_placement.h"

#include "device_model/hssi_device_data_access.h"
#include "device_model/hssi_util.h"
#include "modules/hssi_feature_context.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_part_manager_testing.h"
#include "platform/dygr/dygr_place_block.h"
#include "platform/dygr/dygr_place_info.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/pflow/pflow_env.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "tests/support/payload_atom_mapper.h"
#include "tests/support/zc_ze_fixture.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each test gets a fresh generated part and drives the feature through one of its two entry
// points. The device tests write die locations into the part's registered record, name the tile
// locations, hang channels under clusters, run create_device and count what each cluster gained.
// The design test builds atoms in a netlist, ties cells to them by node id, runs create_design and
// inspects the parent cells. The inputs must be in place before the entry point runs, since the
// feature works on the device, design and record as it finds them.
constexpr uint32_t TOPOLOGY = 38003;

// A ZC strip of two tile blocks (four tiles) made current, with the placer's device and design.
struct TWO_TILE_PART {
    TWO_TILE_PART() {
        SYNTH_XCVR_PART_SHAPE shape;
        shape.family = SYNTH_XCVR_FAMILY::ZC;
        // With this channel count the strip comes out as two tile blocks, which the first device
        // test asserts before indexing them.
        shape.channels_per_strip = 24;
        part = synth_make_xcvr_device(shape);
        part->make_current();
    }
    // The body of a destructor runs before the members go, so the utility state is torn down while
    // the part is still alive.
    ~TWO_TILE_PART() { hssi_destroy_util(); }

    std::unique_ptr<SYNTH_XCVR_DEVICE> part;
    CDB_NETLIST_BUILDER builder;
    FPP_DEVICE fpp_device;
    FPP_DESIGN fpp_design;
};

// Member order matters: the feature keeps raw pointers to the context and the mapper, and the
// context is set up from fx, so each is declared after what it depends on and destroyed before it.
struct CXL_PLACEMENT : ::testing::Test {
    TWO_TILE_PART fx;
    HSSI_FEATURE_CONTEXT context;
    PAYLOAD_ATOM_MAPPER mapper;
    HSSI_FPP_CXL_PLACEMENT feature;
    const FPP_SYMBOL cxl = FPP_SYMBOL::use("cxl_location");

    CXL_PLACEMENT() {
        init_feature_context(context, *fx.part, fx.builder.netlist(), fx.fpp_device, fx.fpp_design);
        // Cell payloads in these tests are node ids of this netlist, so the mapper needs it to get
        // from a cell to its atom.
        mapper.netlist = &fx.builder.netlist();
        feature.m_cell_atom_mapper = &mapper;
        feature.set_context(&context);
    }
    // Replaces the whole list rather than appending. The record is copied, changed and registered
    // again under the same part; the lookup result is dereferenced directly, so the part must
    // already be registered.
    void set_cxl_die_locations(std::vector<std::string> locations) {
        DEV_PART_RECORD record =
            *dev_part_manager_find_part(fx.part->device.device().get_basic_info()->get_part_enum());
        record.cxl_die_locations = std::move(locations);
        dev_part_manager_add_part(record);
    }
    // The tile block's placer location, named; and its coordinate text.
    DEV_GLOBAL_ID tile(size_t index) const { return fx.part->strips[0].tile_blocks.at(index); }
    // The name is the text that die locations are compared with, while the payload leads back to
    // the tile block and so to its coordinates.
    void name_tile(size_t index, const std::string& name) {
        fx.fpp_device.create_location(FPP_SYMBOL::use("TILE"), name)->set_payload(tile(index));
    }
    std::string xy(size_t index) const {
        const DYGR_PLACE_BLOCK* block = fx.part->device.place_info().get_place_block(tile(index));
        return "X" + std::to_string(block->get_x()) + "_Y" + std::to_string(block->get_y());
    }
    // A TX-buffer channel location in a cluster of its own; returns the cluster.
    FPP_LOCATION* channel_cluster(const std::string& name) {
        FPP_LOCATION* cluster = fx.fpp_device.create_location(FPP_SYMBOL::use("CLUSTER"), name + "_cluster");
        FPP_LOCATION* channel =
            fx.fpp_device.create_location(PCC_TRANSLATOR::get().element_to_symbol(fx.part->table.tx_buf), name);
        cluster->add_child(channel);
        return cluster;
    }
    // Counts repeated entries of the same resource separately, which lets a test see how many
    // times a cluster was given it.
    int resources(const FPP_LOCATION* location) const {
        int count = 0;
        for (const FPP_RESOURCE* resource : location->resources()) count += resource->name() == cxl ? 1 : 0;
        return count;
    }
};

}  // namespace

TEST_F(CXL_PLACEMENT, ChannelClustersOfTheCxlTilesGetTheResourceByWholeCoordinate) {
    ASSERT_EQ(fx.part->strips[0].tile_blocks.size(), 2u);
    set_cxl_die_locations({"ZONE_A"});
    name_tile(0, "TILE_ZONE_A");
    name_tile(1, "TILE_ZONE_B");
    const std::string t0 = xy(0);
    // If t0 were "X3_Y7", x0 would be "X3" and y0 "Y7". The near misses below then become
    // "CH_X31_Y7", "CH_X3_Y70" and "CH_1X3_Y7"; the last two still contain "X3_Y7", so a plain
    // substring search would wrongly accept them.
    const std::string x0 = t0.substr(0, t0.find('_'));
    const std::string y0 = t0.substr(t0.find('_') + 1);
    const struct {
        std::string channel;
        int resources;
        const char* why;
    } cases[] = {
        {"CH_" + t0 + "_N0", 1, "names the CXL tile"},      {t0, 1, "the whole name"},
        {"CH_" + xy(1) + "_N0", 0, "names the other tile"}, {"CH_" + x0 + "1_" + y0, 0, "another tile's column"},
        {"CH_" + t0 + "0", 0, "another tile's row"},        {"CH_1" + t0, 0, "inside a longer word"},
    };
    std::vector<FPP_LOCATION*> clusters;
    for (const auto& c : cases) clusters.push_back(channel_cluster(c.channel));
    // A channel location without a parent is passed over.
    fx.fpp_device.create_location(PCC_TRANSLATOR::get().element_to_symbol(fx.part->table.tx_buf), "CH_" + t0 + "_N9");

    EXPECT_TRUE(feature.create_device());
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(resources(clusters[i]), cases[i].resources) << cases[i].channel << ": " << cases[i].why;
}

TEST_F(CXL_PLACEMENT, EachMatchingDieLocationAddsAPassAndAnEmptyOneMatchesEveryTile) {
    // The expected numbers are gains per run, not totals. "ZONE_A" occurs only in the first tile's
    // name but "TILE" in both, so that pair gives 2 and 1. The last row narrows the list again and
    // expects 1 and 0, showing that an earlier, wider list leaves nothing behind.
    const struct {
        std::vector<std::string> locations;
        int tile0;
        int tile1;
    } cases[] = {
        {{}, 0, 0},
        {{""}, 1, 1},
        {{"ZONE_A", "TILE"}, 2, 1},
        {{"ZONE_A"}, 1, 0},
    };
    name_tile(0, "TILE_ZONE_A");
    name_tile(1, "TILE_ZONE_B");
    FPP_LOCATION* cluster0 = channel_cluster("CH_" + xy(0));
    FPP_LOCATION* cluster1 = channel_cluster("CH_" + xy(1));
    for (const auto& c : cases) {
        set_cxl_die_locations(c.locations);
        // The clusters are shared by all rows and keep what earlier runs added, so only the
        // difference can be checked. Going by the table, the first cluster's total runs 0, 1, 3,
        // 4.
        const int before0 = resources(cluster0);
        const int before1 = resources(cluster1);
        EXPECT_TRUE(feature.create_device());
        EXPECT_EQ(resources(cluster0) - before0, c.tile0) << c.locations.size();
        EXPECT_EQ(resources(cluster1) - before1, c.tile1) << c.locations.size();
    }
}

TEST_F(CXL_PLACEMENT, CellsOfCxlTopologiesMakeTheirClusterRequireTheResource) {
    const struct {
        int topology;  // -1: no topology parameter
        bool required;
    } cases[] = {{21, true}, {25, true}, {7, false}, {-1, false}};
    std::vector<FPP_CELL*> parents;
    for (const auto& c : cases) {
        // The parent is pushed at the end of each pass, so the vector's size is still the row
        // index here and the atoms are named ch0 to ch3.
        CDB_ATOM_BUILD atom = fx.builder.atom("ch" + std::to_string(parents.size()), 5200);
        // Skipping the call leaves the parameter off the atom altogether, which is a different
        // case from one holding an unrelated value such as 7.
        if (c.topology >= 0) atom.enum_param(TOPOLOGY, c.topology);
        FPP_CELL* parent = FPP_CELL::create(&fx.fpp_design, nullptr);
        FPP_CELL* cell = FPP_CELL::create(&fx.fpp_design, nullptr);
        cell->set_payload(atom.node()->get_id());
        // The requirement is expected on this parent, not on the cell that carries the atom.
        parent->add_child(cell);
        parents.push_back(parent);
    }
    // A CXL cell without a parent, and a cell without an atom, are passed over.
    FPP_CELL::create(&fx.fpp_design, nullptr)
        ->set_payload(fx.builder.atom("orphan", 5200).enum_param(TOPOLOGY, 21).node()->get_id());
    FPP_CELL::create(&fx.fpp_design, nullptr);

    EXPECT_TRUE(feature.create_design());
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The lookup is by symbol and value together, and the default-constructed value stands for
        // a requirement that carries none.
        EXPECT_EQ(parents[i]->has_requirement(cxl, FPP_VAL()), cases[i].required) << cases[i].topology;
        if (cases[i].required) {
            const FPP_REQUIREMENT* requirement = parents[i]->requirement(cxl);
            EXPECT_TRUE(requirement->value().is_null());
            EXPECT_EQ(requirement->count(), 1);
            EXPECT_EQ(requirement->datum(), 0);
        }
    }
}
