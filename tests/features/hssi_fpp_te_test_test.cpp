// The test-element feature on a generated ZB part with test-element blocks: each test-element location
// offers the IP type the die names for it and each test-element cell requires its atom's, both
// lower-cased, so the placer matches them whatever their letter case.
#include "features/hssi_fpp_te_test.h"

#include "device_model/hssi_util.h"
#include "modules/hssi_feature_context.h"
#include "platform/cga/cga_interface.h"
#include "platform/dev/dev_die_info_testing.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_requirement.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/pcc_translator.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"
#include "platform_fixtures/fpp/fpp_placer.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "tests/support/module_fixture.h"
#include "tests/support/payload_atom_mapper.h"
#include "tests/support/zc_ze_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// One element is used for the die blocks, the cells' type and the atoms, so locations and cells
// made by the helpers are of matching kinds.
constexpr DEV_ELEMENT_ENUM TE = synth::TE_TEST_ATOM;
constexpr int DIE_STRING_IP_TYPE = 15;

// Tests create locations and cells first, then run create_device, which puts resources on
// locations, and create_design, which puts requirements on cells. The results are read back
// through offered and required.
struct TE_TEST : ::testing::Test {
    ZB_PART fx;
    CDB_NETLIST_BUILDER builder;
    HSSI_FEATURE_CONTEXT context;
    PAYLOAD_ATOM_MAPPER mapper;
    HSSI_FPP_TE_TEST feature;
    const FPP_SYMBOL ip_type = FPP_SYMBOL::use("HSSI_TE_TEST_ATOM_IP_TYPE");
    // Advances with every block, so no two test-element blocks of a test share a position.
    int next_x = 2;

    TE_TEST() {
        // The block type is added to the generated part before te_location can place blocks of it.
        fx.part->device.define_block_type(TE);
        init_feature_context(context, *fx.part, builder.netlist(), fx.fpp_device, fx.fpp_design);
        mapper.netlist = &builder.netlist();
        // The feature keeps a plain pointer to the mapper, which is declared before it and so is
        // destroyed after it.
        feature.m_cell_atom_mapper = &mapper;
        feature.set_context(&context);
    }
    // A test-element block of the die with its placer location; the die names its IP type when given.
    FPP_LOCATION* te_location(const std::string& name, std::optional<std::string> die_ip_type,
                              DEV_ELEMENT_ENUM element = TE) {
        const DEV_GLOBAL_ID gid = fx.part->device.add_block(element, next_x++, 1);
        // nullopt leaves the datum unset, while an empty string stores an empty one. The feature
        // treats the two differently: no resource against a resource with an empty value.
        if (die_ip_type)
            dev_die_info_set_string_data(fx.part->device.die_info(), gid, DIE_STRING_IP_TYPE, *die_ip_type);
        FPP_LOCATION* location = fx.fpp_device.create_location(PCC_TRANSLATOR::get().element_to_symbol(element), name);
        location->set_payload(gid);
        return location;
    }
    // A test-element cell of its own atom, which names its IP type when given.
    FPP_CELL* te_cell(const std::string& name, std::optional<std::string> atom_ip_type, bool with_atom = true) {
        FPP_CELL* cell = FPP_CELL::create(&fx.fpp_design, nullptr);
        cell->set_type(PCC_TRANSLATOR::get().element_to_symbol(TE));
        cell->set_name(name);
        // Returns before the payload is set, giving a cell of the right type that leads to no
        // atom.
        if (!with_atom) return cell;
        CDB_ATOM_BUILD atom = builder.atom(name, static_cast<uint16_t>(TE));
        if (atom_ip_type) atom.string_param(CGA_STRING_TE_TEST_ATOM_IP_TYPE, *atom_ip_type);
        // The atom's id is the link by which the feature gets from the cell to the parameter.
        cell->set_payload(atom.node()->get_id());
        return cell;
    }
    // The value of the location's IP-type resource; nullopt when it has none.
    std::optional<std::string> offered(const FPP_LOCATION* location) const {
        const FPP_RESOURCE* resource = location->resource(ip_type);
        // A missing resource gives nullopt rather than an empty string, so that it stays distinct
        // from a resource whose value is empty.
        if (resource == nullptr) return std::nullopt;
        return std::string(resource->value().symbol().cname());
    }
    // Counterpart of offered for cells: a missing requirement gives nullopt.
    std::optional<std::string> required(const FPP_CELL* cell) const {
        const FPP_REQUIREMENT* requirement = cell->requirement(ip_type);
        if (requirement == nullptr) return std::nullopt;
        return std::string(requirement->value().symbol().cname());
    }
};

}  // namespace

TEST_F(TE_TEST, LocationsAndCellsCarryTheLowerCasedIpType) {
    FPP_LOCATION* named = te_location("te_named", "HSSI_Aux_Top");
    FPP_LOCATION* unnamed = te_location("te_unnamed", std::nullopt);
    FPP_LOCATION* empty = te_location("te_empty", "");
    // Has a die string like the test elements do, so just its element kind can keep it from
    // getting a resource.
    FPP_LOCATION* other_kind = te_location("hip", "HSSI_AUX_TOP", fx.part->table.hard_ip);
    FPP_CELL* with_type = te_cell("te_with_type", "HSSI_AUX_BOT");
    FPP_CELL* without_type = te_cell("te_without_type", std::nullopt);
    FPP_CELL* without_atom = te_cell("te_without_atom", std::nullopt, false);

    // Both steps succeed even though some locations and cells have no type: a missing type is
    // skipped and is no failure.
    EXPECT_TRUE(feature.create_device());
    EXPECT_TRUE(feature.create_design());
    EXPECT_EQ(offered(named), "hssi_aux_top");
    EXPECT_EQ(offered(unnamed), std::nullopt);
    EXPECT_EQ(offered(empty), "") << "a datum that is there, if empty, still names a type";
    EXPECT_EQ(offered(other_kind), std::nullopt) << "only test-element locations";
    EXPECT_EQ(required(with_type), "hssi_aux_bot");
    EXPECT_EQ(required(without_type), std::nullopt);
    EXPECT_EQ(required(without_atom), std::nullopt);
}

TEST_F(TE_TEST, ACellGoesOnlyWhereTheIpTypeMatchesWhateverTheLetterCase) {
    // The cases are not symmetric. A cell with a type needs a location that offers the same one,
    // so a location without a type is illegal for it. A cell without a type has no requirement and
    // may go anywhere, also on a location that names one.
    const struct {
        std::optional<std::string> location;
        std::optional<std::string> atom;
        bool legal;
    } cases[] = {
        {"HSSI_AUX_TOP", "hssi_aux_top", true},  {"Hssi_Aux_Top", "HSSI_AUX_TOP", true},
        {"HSSI_AUX_TOP", "HSSI_AUX_BOT", false}, {std::nullopt, "HSSI_AUX_TOP", false},
        {"HSSI_AUX_TOP", std::nullopt, true},    {std::nullopt, std::nullopt, true},
    };
    // All pairs exist before the feature runs, since it handles the whole device and design in one
    // call each; index i links a pair to its case.
    std::vector<std::pair<FPP_CELL*, FPP_LOCATION*>> pairs;
    for (size_t i = 0; i < std::size(cases); ++i)
        pairs.emplace_back(te_cell("cell" + std::to_string(i), cases[i].atom),
                           te_location("location" + std::to_string(i), cases[i].location));
    ASSERT_TRUE(feature.create_device());
    ASSERT_TRUE(feature.create_design());

    // Legality is asked after both steps, once resources and requirements are in place.
    FPP_PLACER placer(&fx.fpp_device, &fx.fpp_design);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(placer.is_legal(pairs[i].first, pairs[i].second), cases[i].legal)
            << "location " << cases[i].location.value_or("(none)") << ", atom " << cases[i].atom.value_or("(none)");
}

TEST_F(TE_TEST, WithoutDieInformationOnlyTheCellsGetTheirType) {
    FPP_LOCATION* named = te_location("te_named", "HSSI_AUX_TOP");
    FPP_CELL* cell = te_cell("te_cell", "HSSI_AUX_TOP");
    // Drops the device information after the location and its die string were made, so the missing
    // resource below comes from the lost access and not from missing data.
    hssi_destroy_util();
    ASSERT_EQ(context.device_info(), nullptr);

    EXPECT_TRUE(feature.create_device());
    EXPECT_TRUE(feature.create_design());
    EXPECT_EQ(offered(named), std::nullopt);
    // The cell's type is read from its atom in the netlist, so it does not depend on the die
    // information.
    EXPECT_EQ(required(cell), "hssi_aux_top");
}
