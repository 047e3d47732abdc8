// The high-quality reference clock on hand-made models: crossbar fan-outs marked by their "IQCLK" bus
// index, and the port restrictions of a reference clock's connections by the XCVR_USE_HQ_REFCLK
// assignment of the pins under the I/O cluster that feeds it.
#include "features/hssi_fpp_use_hq_refclk.h"

#include "family_modules/zide_dc_fpp_module.h"
#include "modules/hssi_feature_context.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/hdb/hdb_assignment_testing.h"
#include "platform/hdb/hdb_instance_name_testing.h"
#include "platform/hdb/hdb_option_testing.h"
#include "tests/support/symbols.h"
#include "tests/support/zc_ze_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The feature under test is driven through create_device() and create_design() alone. A test
// builds routing nodes or cells by hand, makes one of these calls and then reads the attributes or
// port restrictions left behind. The context holds plain pointers to the members declared above
// it, so those members must outlive the feature, which the declaration order ensures.
struct HQ_REFCLK : ::testing::Test {
    XCVR_PART_FIXTURE part{SYNTH_XCVR_FAMILY::ZC};
    ZIDE_DC_FPP_MODULE module;
    FPP_DEVICE device;
    HSSI_FEATURE_CONTEXT context;
    HSSI_FPP_USE_HQ_REFCLK feature;
    const FPP_SYMBOL hq = sym("HSSI_HQ_REFCLK"), lq = sym("HSSI_LQ_REFCLK");

    HQ_REFCLK() {
        part.attach(module);
        context.m_fpp_device = &device;
        context.m_fpp_design = &part.fpp_design;
        context.m_module = &module;
        feature.set_context(&context);
    }

    // The tests never hand a node to the feature. It has to find it through the device the node is
    // created on, which is the one the context points at.
    FPP_RR_NODE* node(const std::string& name) {
        FPP_RR_NODE* n = FPP_RR_NODE::create(&device, false);
        n->set_name(name);
        return n;
    }

    // A pin atom under the cluster, with the assignment when given.
    CDB_ATOM_NODE* pin(FPP_CELL* cluster, const std::string& name, std::optional<bool> hq_refclk,
                       bool modifiable = true) {
        // An unset hq_refclk leaves the atom without an assignment, which is a different case from
        // an explicit OFF. The assignment is addressed by the atom's own path, so pins of one
        // cluster can disagree.
        CDB_ATOM_NODE* atom = part.builder.atom(name, 649).basic_type(205).modifiable(modifiable);
        if (hq_refclk.has_value())
            acf_manager_add_instance_assignment(
                ACF_MANAGER::get(), hdb_instance_name_add_path(atom->get_string_hpath()),
                static_cast<ACF_VARIABLE_TYPE_ENUM>(1196), hdb_option_make_bool(*hq_refclk, *hq_refclk ? "ON" : "OFF"));
        // The pin hangs under the cluster as a child cell, and the order of these calls is the
        // order of the children.
        cluster->add_child(module.create_cell(sym("IO_PAD"), atom));
        return atom;
    }
};

TEST_F(HQ_REFCLK, CrossbarFanoutsAreMarkedByTheirIqclkIndex) {
    // Indexes 8 and 9 are the high-quality ones. 7 and 10 lie just outside on either side, so a
    // range that is off by one fails here. Names without an index, or with another bus name, get
    // no mark.
    const struct {
        const char* name;
        const char* attribute;  // null: none
    } cases[] = {
        {"x.IQCLK[8]", "HSSI_HQ_REFCLK"},
        {"x.IQCLK[9]", "HSSI_HQ_REFCLK"},
        {"x.IQCLK[0]", "HSSI_LQ_REFCLK"},
        {"x.IQCLK[7]", "HSSI_LQ_REFCLK"},
        {"x.IQCLK[10]", "HSSI_LQ_REFCLK"},
        {"x.IQCLK", nullptr},
        {"x.DATA[8]", nullptr},
        {"IQCLK", nullptr},
    };
    FPP_RR_NODE* crossbar = node("tile.crossbar0");
    FPP_RR_NODE* other = node("tile.mux0");
    std::vector<FPP_RR_NODE*> fanouts;
    for (const auto& c : cases) {
        // The vector stays in step with the cases table, because the checks below pair the two by
        // index.
        fanouts.push_back(node(c.name));
        crossbar->add_fanout(fanouts.back());
    }
    // Only crossbars mark their fan-outs.
    FPP_RR_NODE* behind_mux = node("y.IQCLK[8]");
    // Index 8 would earn the high-quality mark behind a crossbar, so the missing mark can come
    // only from the driver's name.
    other->add_fanout(behind_mux);
    ASSERT_TRUE(feature.create_device());

    for (size_t i = 0; i < fanouts.size(); ++i) {
        const auto& c = cases[i];
        // Comparing the whole attribute list also catches a second, unwanted mark on the same
        // node.
        if (c.attribute == nullptr)
            EXPECT_TRUE(fanouts[i]->attributes().empty()) << c.name;
        else
            EXPECT_EQ(fanouts[i]->attributes(), std::vector<FPP_SYMBOL>{sym(c.attribute)}) << c.name;
    }
    EXPECT_TRUE(behind_mux->attributes().empty());
}

TEST_F(HQ_REFCLK, AFanoutReachedFromTwoCrossbarsIsMarkedTwice) {
    FPP_RR_NODE* shared = node("x.IQCLK[9]");
    node("a.crossbar")->add_fanout(shared);
    node("b.crossbar")->add_fanout(shared);
    ASSERT_TRUE(feature.create_device());
    // Marks are added per crossbar connection and not merged, so two crossbars leave the same
    // attribute twice.
    EXPECT_EQ(shared->attribute_count(hq), 2);
}

TEST_F(HQ_REFCLK, TheLastAssignedModifiablePinDecidesTheRestrictionOfEveryConnection) {
    // A default PIN, written {} in the table, is modifiable and has no assignment.
    struct PIN {
        std::optional<bool> hq_refclk;
        bool modifiable = true;
    };
    // ON leads to the HSSI_LQ_REFCLK restriction, and OFF or no assignment to HSSI_HQ_REFCLK. A
    // pin that is unassigned or not modifiable leaves the outcome as it was: {true}, {} stays ON,
    // while {true}, {false} ends as OFF.
    const struct {
        const char* what;
        std::vector<PIN> pins;
        bool low_quality;
    } cases[] = {
        {"no assignment", {{}}, false},
        {"ON", {{true}}, true},
        {"OFF", {{false}}, false},
        {"ON, then a pin without assignment", {{true}, {}}, true},
        {"ON, then OFF", {{true}, {false}}, false},
        {"ON on a pin that may not be modified", {{true, false}}, false},
    };
    const FPP_SYMBOL refclk_type = PCC_TRANSLATOR::get().element_to_symbol(static_cast<DEV_ELEMENT_ENUM>(3465));
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Nothing removes the cells and assignments of earlier cases, so each case needs names of
        // its own.
        const std::string prefix = "case" + std::to_string(n++) + "_";
        FPP_CELL* refclk = module.create_cell(refclk_type, part.builder.atom(prefix + "refclk", 3465));
        FPP_CELL* cluster = module.create_cell(sym("IO_CLUSTER"), prefix + "cluster");
        for (size_t i = 0; i < c.pins.size(); ++i)
            pin(cluster, prefix + "pin" + std::to_string(i), c.pins[i].hq_refclk, c.pins[i].modifiable);
        FPP_LINK::create(cluster, sym("O[0]"), refclk, sym("I[0]"), false);
        FPP_CELL* a = module.create_cell(sym("PLL"), prefix + "a");
        FPP_CELL* b = module.create_cell(sym("CDR"), prefix + "b");
        // Two loads share one output but use different ports, which shows that a restriction
        // carries the port of its own connection.
        FPP_LINK::create(refclk, sym("OUT[0]"), a, sym("REFCLK[1]"), false);
        FPP_LINK::create(refclk, sym("OUT[0]"), b, sym("REFCLK[3]"), false);
        ASSERT_TRUE(feature.create_design());

        const FPP_SYMBOL expected = c.low_quality ? lq : hq;
        // The restriction lands on the load cell, not on the reference clock that drives it.
        EXPECT_EQ(a->port_restrictions(), (std::vector<FPP_PORT_RESTRICTION>{{sym("REFCLK[1]"), expected, 0}}));
        EXPECT_EQ(b->port_restrictions(), (std::vector<FPP_PORT_RESTRICTION>{{sym("REFCLK[3]"), expected, 0}}));
        // The link into the reference clock is not one of its connections.
        EXPECT_TRUE(refclk->port_restrictions().empty());
        EXPECT_TRUE(cluster->port_restrictions().empty());
    }
}

TEST_F(HQ_REFCLK, AReferenceClockWithoutAnIoClusterGetsNoRestriction) {
    const FPP_SYMBOL refclk_type = PCC_TRANSLATOR::get().element_to_symbol(static_cast<DEV_ELEMENT_ENUM>(3465));
    FPP_CELL* refclk = module.create_cell(refclk_type, part.builder.atom("refclk", 3465));
    // The driver is not an I/O cluster, so there are no pins to ask. This differs from a cluster
    // whose pins have no assignment, where the loads still get the HSSI_HQ_REFCLK restriction.
    FPP_CELL* driver = module.create_cell(sym("CORE_CLOCK"), "driver");
    FPP_LINK::create(driver, sym("O[0]"), refclk, sym("I[0]"), false);
    FPP_CELL* load = module.create_cell(sym("PLL"), "load");
    FPP_LINK::create(refclk, sym("OUT[0]"), load, sym("REFCLK[0]"), false);
    ASSERT_TRUE(feature.create_design());
    EXPECT_TRUE(load->port_restrictions().empty());
}

}  // namespace
