// The device data is kept per (base family, family): each family reads its own, every request of a
// family gets the same object, and the flow's families pick theirs.
#include "device_model/hssi_device_data_access.h"

#include "platform/hinf/hinf_device_data.h"
#include "platform/hinf/hinf_device_data_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_env_testing.h"

#include <gtest/gtest.h>

namespace {

DEV_FAMILY_ENUM family(int value) { return static_cast<DEV_FAMILY_ENUM>(value); }

struct FAMILY_DATA {
    int base_family;
    int family;
    const char* tile_name;
};

TEST(HssiDeviceDataAccess, OneObjectPerFamilyWithItsOwnData) {
    const FAMILY_DATA families[] = {{54, 54, "zb"}, {52, 52, "zc"}, {29, 67, "ze"}, {29, 29, "zc_29"}};
    for (const FAMILY_DATA& f : families) {
        HINF_DEVICE_DATA_DESC desc;
        desc.m_default_tile_name = f.tile_name;
        hinf_device_data_register(family(f.family), desc);
    }
    std::vector<const HINF_DEVICE_DATA*> seen;
    for (const FAMILY_DATA& f : families) {
        const HINF_DEVICE_DATA* data = hssi_get_device_data(family(f.base_family), family(f.family));
        ASSERT_NE(data, nullptr) << f.tile_name;
        EXPECT_EQ(data->get_part_tile_name(DEV_PART_ENUM{}), f.tile_name);
        for (const HINF_DEVICE_DATA* other : seen) EXPECT_NE(data, other) << f.tile_name;
        seen.push_back(data);
    }
    // Asked again, in another order and through the flow's families: the same objects.
    for (size_t i = std::size(families); i-- > 0;) {
        const FAMILY_DATA& f = families[i];
        EXPECT_EQ(hssi_get_device_data(family(f.base_family), family(f.family)), seen[i]) << f.tile_name;
        pflow_env_set_families(*PFLOW_ENV::get(), family(f.base_family), family(f.family));
        EXPECT_EQ(hssi_get_device_data(), seen[i]) << f.tile_name;
    }
}

}  // namespace
