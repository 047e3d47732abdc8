// The PCI Express hard-IP feature on a generated ZB part: CvP-capable hard-IP locations offer
// "CVP_HIP", hard-IP cells whose atom has CvP enabled require it, and the placer then keeps such a cell
// off every other hard-IP location.
#include "features/hssi_fpp_pcie_hip.h"

#include "modules/hssi_feature_context.h"
#include "platform/dev/dev_die_info_testing.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"
#include "platform_fixtures/fpp/fpp_placer.h"
#include "tests/support/module_fixture.h"
#include "tests/support/payload_atom_mapper.h"
#include "tests/support/zc_ze_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Follows a CvP requirement from device data to placement. Create_device adds a resource to
// hard-IP locations whose die datum is set, create_design adds the matching requirement to hard-IP
// cells whose atom is_cvp_enabled accepts, and the placer compares the two. Tests set the data and
// create locations and cells first, then attach a feature and run these steps. The base feature
// enables no atom, so a small subclass stands in for a family and records which atoms it was asked
// about.
constexpr int DIE_BOOL_CVP_CAPABLE = 6;

// A family that enables CvP on the atoms it is told of, and notes every atom it is asked about.
class CVP_BY_NAME : public HSSI_FPP_PCIE_HIP {
public:
    // Records the atom before answering, so atoms that are refused show up in the set as well.
    bool is_cvp_enabled(CDB_ATOM_NODE* atom) override {
        asked.insert(atom);
        return enabled.count(atom) != 0;
    }
    std::set<CDB_ATOM_NODE*> enabled;
    std::set<CDB_ATOM_NODE*> asked;
};

// Three ZB strips, each with one hard IP, and the feature's context over them.
struct PCIE_HIP : ::testing::Test {
    ZB_PART fx{3, 3};
    CDB_NETLIST_BUILDER builder;
    HSSI_FEATURE_CONTEXT context;
    PAYLOAD_ATOM_MAPPER mapper;
    const FPP_SYMBOL cvp_hip = FPP_SYMBOL::use("CVP_HIP");

    PCIE_HIP() {
        init_feature_context(context, *fx.part, builder.netlist(), fx.fpp_device, fx.fpp_design);
        mapper.netlist = &builder.netlist();
    }
    // The feature is handed pointers to the fixture's mapper and context. Features are locals of
    // the test body and therefore gone before the fixture is.
    void attach(HSSI_FPP_PCIE_HIP& feature) {
        feature.m_cell_atom_mapper = &mapper;
        feature.set_context(&context);
    }
    DEV_ELEMENT_ENUM hip_element() const { return fx.part->table.hard_ip; }
    DEV_GLOBAL_ID hip(int strip) const { return fx.part->strips.at(static_cast<size_t>(strip)).hard_ip; }
    // Writes to the die data only. Whether the placer has a location for the block is a separate
    // matter.
    void set_cvp_capable(DEV_GLOBAL_ID gid, bool capable) {
        dev_die_info_set_bool_data(fx.part->device.die_info(), gid, DIE_BOOL_CVP_CAPABLE, capable);
    }
    FPP_LOCATION* location(DEV_ELEMENT_ENUM element, DEV_GLOBAL_ID gid, const std::string& name) {
        FPP_LOCATION* location = fx.fpp_device.create_location(PCC_TRANSLATOR::get().element_to_symbol(element), name);
        // The payload ties the placer's location to the device block whose datum is read.
        location->set_payload(gid);
        return location;
    }
    // A hard-IP cell of its own atom, or without one.
    FPP_CELL* hip_cell(const std::string& name, CDB_ATOM_NODE** atom_out = nullptr, DEV_ELEMENT_ENUM element = {}) {
        // A default-constructed element stands for the hard IP; the tests pass another element to
        // make a cell of the wrong kind.
        const DEV_ELEMENT_ENUM cell_element = element == DEV_ELEMENT_ENUM{} ? hip_element() : element;
        FPP_CELL* cell = FPP_CELL::create(&fx.fpp_design, nullptr);
        cell->set_type(PCC_TRANSLATOR::get().element_to_symbol(cell_element));
        cell->set_name(name);
        // Without a place to store the atom, none is created and the cell keeps no payload, which
        // gives the cell without an atom.
        if (atom_out != nullptr) {
            *atom_out = builder.atom(name, static_cast<uint16_t>(cell_element));
            cell->set_payload((*atom_out)->get_id());
        }
        return cell;
    }
    // Counts instead of checking presence, because a repeated run adds the resource a second time.
    int cvp_resources(const FPP_LOCATION* location) const {
        int count = 0;
        for (const FPP_RESOURCE* resource : location->resources()) count += resource->name() == cvp_hip ? 1 : 0;
        return count;
    }
    bool requires_cvp(const FPP_CELL* cell) const {
        return cell->has_requirement(cvp_hip, FPP_VAL(FPP_SYMBOL::NULL_VALUE));
    }
};

}  // namespace

TEST_F(PCIE_HIP, OnlyCvpCapableHardIpLocationsOfferTheResourceAndEveryRunAddsItAgain) {
    set_cvp_capable(hip(0), true);
    set_cvp_capable(hip(1), false);
    // Capable, but the placer has no location for it.
    set_cvp_capable(hip(2), true);
    // The datum on a block that is no hard IP means nothing.
    const DEV_GLOBAL_ID tx_buf = fx.part->strips[0].channels[0].tx_buf;
    set_cvp_capable(tx_buf, true);
    FPP_LOCATION* capable = location(hip_element(), hip(0), "hip0");
    FPP_LOCATION* not_capable = location(hip_element(), hip(1), "hip1");
    FPP_LOCATION* channel = location(fx.part->table.tx_buf, tx_buf, "tx0");

    HSSI_FPP_PCIE_HIP feature;
    attach(feature);
    // Create_device does not look for a resource it added before, so the capable location holds 1
    // after the first run and 2 after the second.
    for (int run = 1; run <= 2; ++run) {
        EXPECT_TRUE(feature.create_device());
        EXPECT_EQ(cvp_resources(capable), run) << "run " << run;
        EXPECT_EQ(cvp_resources(not_capable), 0) << "run " << run;
        EXPECT_EQ(cvp_resources(channel), 0) << "run " << run;
    }
    EXPECT_TRUE(feature.is_cvp_capable_location(hip(0)));
    EXPECT_FALSE(feature.is_cvp_capable_location(hip(1)));
    EXPECT_FALSE(feature.is_cvp_capable_location(fx.part->strips[1].channels[0].tx_buf)) << "datum never set";
}

TEST_F(PCIE_HIP, CellsRequireTheResourceWhenTheFamilyEnablesCvpOnTheirAtom) {
    CDB_ATOM_NODE* enabled_atom = nullptr;
    CDB_ATOM_NODE* disabled_atom = nullptr;
    CDB_ATOM_NODE* other_atom = nullptr;
    FPP_CELL* enabled = hip_cell("hip_enabled", &enabled_atom);
    FPP_CELL* disabled = hip_cell("hip_disabled", &disabled_atom);
    FPP_CELL* without_atom = hip_cell("hip_without_atom");
    FPP_CELL* not_hip = hip_cell("tx_enabled", &other_atom, fx.part->table.tx_buf);

    // The feature itself enables CvP on no atom.
    HSSI_FPP_PCIE_HIP base;
    // The base feature is checked first, while the cells carry no requirement; the family's run
    // below puts one on hip_enabled.
    attach(base);
    EXPECT_FALSE(base.is_cvp_enabled(enabled_atom));
    EXPECT_TRUE(base.create_design());
    for (const FPP_CELL* cell : {enabled, disabled, without_atom, not_hip})
        EXPECT_FALSE(requires_cvp(cell)) << cell->user_name(false);

    CVP_BY_NAME family;
    // The transmit buffer's atom is enabled too, so only the type of its cell can keep the
    // requirement away.
    family.enabled = {enabled_atom, other_atom};
    attach(family);
    EXPECT_TRUE(family.create_design());
    EXPECT_TRUE(requires_cvp(enabled));
    EXPECT_FALSE(requires_cvp(disabled));
    EXPECT_FALSE(requires_cvp(without_atom));
    EXPECT_FALSE(requires_cvp(not_hip)) << "only hard-IP cells are asked about";
    // The disabled atom was asked about and refused, while the transmit buffer's atom was never
    // asked about.
    EXPECT_EQ(family.asked, (std::set<CDB_ATOM_NODE*>{enabled_atom, disabled_atom}))
        << "a cell without atom is not asked";
}

TEST_F(PCIE_HIP, TheRequirementKeepsACvpCellOnCapableLocations) {
    set_cvp_capable(hip(0), false);
    set_cvp_capable(hip(1), true);
    FPP_LOCATION* not_capable = location(hip_element(), hip(0), "hip0");
    FPP_LOCATION* capable = location(hip_element(), hip(1), "hip1");
    CDB_ATOM_NODE* enabled_atom = nullptr;
    CDB_ATOM_NODE* disabled_atom = nullptr;
    FPP_CELL* enabled = hip_cell("hip_enabled", &enabled_atom);
    FPP_CELL* disabled = hip_cell("hip_disabled", &disabled_atom);

    CVP_BY_NAME family;
    family.enabled = {enabled_atom};
    attach(family);
    // Legality needs both halves: this call puts the resource on hip1, the next puts the
    // requirement on hip_enabled.
    ASSERT_TRUE(family.create_device());
    ASSERT_TRUE(family.create_design());
    FPP_PLACER placer(&fx.fpp_device, &fx.fpp_design);
    EXPECT_TRUE(placer.is_legal(enabled, capable));
    EXPECT_FALSE(placer.is_legal(enabled, not_capable));
    // The restriction works one way. A cell without CvP may still take the capable location as
    // well as the other one.
    EXPECT_TRUE(placer.is_legal(disabled, capable));
    EXPECT_TRUE(placer.is_legal(disabled, not_capable));
}

TEST_F(PCIE_HIP, ADeviceWithoutHardIpKindGetsNeitherResourcesNorRequirements) {
    HINF_DEVICE_DATA_DESC desc = context.m_device_data->get_desc();
    // If the part did not name its hard IP to begin with, clearing the field below would change
    // nothing and the test would prove nothing.
    ASSERT_EQ(desc.m_pcie_hip_element, hip_element()) << "the generated part names its hard IP";
    desc.m_pcie_hip_element = DEV_ELEMENT_ENUM{};
    // The context keeps a pointer to this local, so it is declared before the feature and outlives
    // it.
    const HINF_DEVICE_DATA without_hip(desc);
    context.m_device_data = &without_hip;
    // The location is capable and the atom enabled, which would normally give both a resource and
    // a requirement. Only the missing element kind can prevent them.
    set_cvp_capable(hip(0), true);
    FPP_LOCATION* capable = location(hip_element(), hip(0), "hip0");
    CDB_ATOM_NODE* atom = nullptr;
    FPP_CELL* cell = hip_cell("hip_enabled", &atom);

    CVP_BY_NAME family;
    family.enabled = {atom};
    attach(family);
    EXPECT_TRUE(family.create_device());
    EXPECT_TRUE(family.create_design());
    EXPECT_EQ(cvp_resources(capable), 0);
    EXPECT_FALSE(requires_cvp(cell));
    // Cells are passed over before the family is consulted, not merely refused by it.
    EXPECT_TRUE(family.asked.empty());
}
