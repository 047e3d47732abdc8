// The ZB PCI Express hard-IP feature in a ZB module on a generated part: the hard IP's CvP-enable
// parameter (56749) decides which hard-IP cells require the "CVP_HIP" resource that the CvP-capable
// hard-IP locations of the device model offer.
#include "family_features/zide_db_fpp_pcie_hip.h"

#include "platform/dev/dev_die_info_testing.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "tests/support/feature_fixture.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

constexpr uint32_t CGA_HIP_CVP_ENABLE = 56749;
// Spares the hard IP the connectivity check's reset-pin rule, which has no part in this.
constexpr uint32_t CGA_HIP_PIN_PERST_EXEMPT = 56913;
constexpr int DIE_BOOL_CVP_CAPABLE = 6;

}  // namespace

TEST(ZideDbFppPcieHip, TheCvpEnableParameterDecidesWhichHardIpCellsRequireACapableLocation) {
    const struct {
        const char* name;
        std::optional<int> cvp_enable;
        bool required;
    } cases[] = {
        {"hip_without_parameter", std::nullopt, false},
        {"hip_cvp_off", 0, false},
        {"hip_cvp_on", 1, true},
        {"hip_cvp_other", 2, false},
    };
    FEATURE_FIXTURE f;
    const DEV_ELEMENT_ENUM hip = f.part().table.hard_ip;
    std::vector<CDB_ATOM_NODE*> atoms;
    for (const auto& c : cases) {
        CDB_ATOM_BUILD atom =
            f.xcvr_design().builder.atom(c.name, static_cast<uint16_t>(hip)).enum_param(CGA_HIP_PIN_PERST_EXEMPT, 1);
        if (c.cvp_enable) atom.enum_param(CGA_HIP_CVP_ENABLE, *c.cvp_enable);
        atoms.push_back(atom);
    }
    const DEV_GLOBAL_ID hip_gid = f.part().strips[0].hard_ip;
    dev_die_info_set_bool_data(f.part().device.die_info(), hip_gid, DIE_BOOL_CVP_CAPABLE, true);
    f.add(new ZIDE_DB_FPP_PCIE_HIP());
    ASSERT_TRUE(f.build_models());

    const FPP_SYMBOL cvp_hip = FPP_SYMBOL::use("CVP_HIP");
    const FPP_LOCATION* location = f.device().get_location_by_payload(hip_gid);
    ASSERT_NE(location, nullptr);
    EXPECT_TRUE(location->has_resource(cvp_hip));
    for (size_t i = 0; i < atoms.size(); ++i) {
        const FPP_CELL* cell = f.design().cell_with_payload(atoms[i]->get_id());
        ASSERT_NE(cell, nullptr) << cases[i].name;
        EXPECT_EQ(cell->has_requirement(cvp_hip, FPP_VAL(FPP_SYMBOL::NULL_VALUE)), cases[i].required) << cases[i].name;
    }
}

TEST(ZideDbFppPcieHip, AskingAboutNoAtomIsAnInternalError) {
    ZIDE_DB_FPP_PCIE_HIP feature;
    EXPECT_INTERNAL_ERROR(feature.is_cvp_enabled(nullptr), "atom != NULL");
}
