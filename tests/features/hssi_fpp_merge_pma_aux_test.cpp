// The merge PMA-aux feature on a generated ZB part: the auxiliary cells of one location share a merge
// group numbered from 21 in order of first appearance, an unlocated cell gets a group of its own after
// them, and after placement the located cells and the calibration engines' power are traced.
#include "features/hssi_fpp_merge_pma_aux.h"

#include "platform/cdb/cdb_atom_node.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/cga/cga_interface.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/hinf/hinf_device_data_testing.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "tests/support/feature_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Builds cells from auxiliary atoms with and without a location, then reads back two results: the
// merge group on each cell and the lines in the debug sink. A test arranges its atoms and settings
// first and then calls build_models, which creates the cells and assigns the groups. The trace
// tests go on to call the feature's post-placement step directly, emptying the sink in between so
// that only that step's lines are left.
constexpr CGA_PARAM_ID PM_UC_POWER_DOWN = 57296;

struct MERGE_PMA_AUX : ::testing::Test {
    FEATURE_FIXTURE f{3, {.channels = 1, .aux_blocks = true}};
    HSSI_FPP_MERGE_PMA_AUX* feature = f.add(new HSSI_FPP_MERGE_PMA_AUX());
    std::map<std::string, CDB_ATOM_NODE*> atoms;

    // The sink is a singleton, so lines from an earlier test would otherwise be counted here.
    MERGE_PMA_AUX() {
        MSG_SINK::get().clear();
        msg_set_debug_level(2);
    }

    // The design's two auxiliary atoms and three more: two locations shared by both element types,
    // one auxiliary block and one calibration engine without a location.
    void add_aux_atoms() {
        const SYNTH_XCVR_DEVICE& part = f.part();
        CDB_NETLIST_BUILDER& b = f.xcvr_design().builder;
        atoms["pma_aux"] = CDB_NETLIST_BUILDER::edit(f.xcvr_design().pma_aux).location(700);
        atoms["pm_uc"] = CDB_NETLIST_BUILDER::edit(f.xcvr_design().pm_uc).location(700);
        atoms["pma_aux_b"] = b.atom("pma_aux_b", part.table.pma_aux).location(900);
        atoms["pma_aux_c"] = b.atom("pma_aux_c", part.table.pma_aux);
        atoms["pm_uc_b"] = b.atom("pm_uc_b", part.table.pm_uc).location(900);
        atoms["pm_uc_c"] = b.atom("pm_uc_c", part.table.pm_uc);
    }
    // A cell is found by its payload, the id of its atom. A name missing from the map makes at()
    // throw.
    FPP_CELL* cell_of(const std::string& atom) { return f.design().cell_with_payload(atoms.at(atom)->get_id()); }
    // A missing cell gives -2, because -1 is what a cell without a merge group reports and the two
    // must not be confused.
    int group_of(const std::string& atom) {
        const FPP_CELL* cell = cell_of(atom);
        return cell != nullptr ? cell->get_merge_group() : -2;
    }
    static std::vector<std::string> lines_with(const std::string& text) {
        std::vector<std::string> lines;
        for (const std::string& line : MSG_SINK::get().debug_lines())
            if (line.find(text) != std::string::npos) lines.push_back(line);
        return lines;
    }
};

}  // namespace

TEST_F(MERGE_PMA_AUX, CellsOfOneLocationShareAGroupAndUnlocatedCellsStandAlone) {
    add_aux_atoms();
    ASSERT_TRUE(f.build_models());
    const struct {
        const char* atom;
        int group;
    } expected[] = {
        {"pma_aux", 21},   {"pm_uc", 21},    // location 700, seen first
        {"pma_aux_b", 22}, {"pm_uc_b", 22},  // location 900
        {"pma_aux_c", 24}, {"pm_uc_c", 25},  // after the last located group plus one, in element order
    };
    // Two located groups use 21 and 22. The next number, 23, is skipped, so the unlocated cells
    // start at 24.
    for (const auto& e : expected) EXPECT_EQ(group_of(e.atom), e.group) << e.atom;
    EXPECT_EQ(lines_with("is UNPLACED, GID: -1").size(), 2u);
}

TEST_F(MERGE_PMA_AUX, WithoutLocatedCellsTheFirstGroupIs22) {
    ASSERT_TRUE(f.build_models());
    // The map only serves the lookups below, so it can be filled after the build. These two atoms
    // keep the fixture's defaults and get no location.
    atoms["pma_aux"] = f.xcvr_design().pma_aux;
    atoms["pm_uc"] = f.xcvr_design().pm_uc;
    // The same gap as with located cells: 21 would be next, one number is skipped, and the two
    // cells get 22 and 23.
    EXPECT_EQ(group_of("pma_aux"), 22);
    EXPECT_EQ(group_of("pm_uc"), 23);
}

TEST_F(MERGE_PMA_AUX, ADeviceDataWithoutAuxiliaryElementsMergesNothing) {
    // A copy of the part's data with both element kinds emptied, registered for the same family
    // before the models are built.
    HINF_DEVICE_DATA_DESC data = f.part().device_data;
    data.m_pma_aux_element = {};
    data.m_pm_uc_element = {};
    hinf_device_data_register(static_cast<DEV_FAMILY_ENUM>(f.part().table.family), data);
    add_aux_atoms();
    ASSERT_TRUE(f.build_models());
    for (const auto& [name, atom] : atoms) EXPECT_EQ(group_of(name), -1) << name;
}

TEST_F(MERGE_PMA_AUX, AfterPlacementLocatedCellsAndCalibrationPowerAreTraced) {
    add_aux_atoms();
    ASSERT_TRUE(cga_current_interface()->set_enum_data(atoms["pm_uc"], PM_UC_POWER_DOWN, 1));
    ASSERT_TRUE(cga_current_interface()->set_enum_data(atoms["pm_uc_b"], PM_UC_POWER_DOWN, 0));
    // This engine is powered up but has no location, so no line is expected for it.
    ASSERT_TRUE(cga_current_interface()->set_enum_data(atoms["pm_uc_c"], PM_UC_POWER_DOWN, 0));
    ASSERT_TRUE(f.build_models());
    // The build writes debug lines too, such as those for unplaced cells, and would upset the
    // exact count below.
    MSG_SINK::get().clear();

    EXPECT_TRUE(feature->post_process_legal_placement());
    const std::vector<std::string> traces = MSG_SINK::get().debug_lines();
    // The numbering restarts at 0 for the second element type, and each calibration engine's
    // placement line is directly followed by its power line.
    const std::vector<std::string> expected = {
        "No 0 Cell " + cell_of("pma_aux")->name() + " is PLACED, GID: 700",
        "No 1 Cell " + cell_of("pma_aux_b")->name() + " is PLACED, GID: 900",
        "No 0 Cell " + cell_of("pm_uc")->name() + " is PLACED, GID: 700",
        "PM_UC " + cell_of("pm_uc")->name() + " is Powered Down, GID: 700",
        "No 1 Cell " + cell_of("pm_uc_b")->name() + " is PLACED, GID: 900",
        "PM_UC " + cell_of("pm_uc_b")->name() + " is Powered Up, GID: 900",
    };
    // Must stop the test on a mismatch, since the loop indexes traces by the expected count.
    ASSERT_EQ(traces.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NE(traces[i].find(expected[i]), std::string::npos) << traces[i];
}

TEST_F(MERGE_PMA_AUX, TheSwitchOffSilencesThePostPlacementTrace) {
    cfg_set_value("zide_db_fpp_module_enable_a2c", "off");
    add_aux_atoms();
    ASSERT_TRUE(f.build_models());
    MSG_SINK::get().clear();
    EXPECT_TRUE(feature->post_process_legal_placement());
    EXPECT_TRUE(MSG_SINK::get().debug_lines().empty());
}
