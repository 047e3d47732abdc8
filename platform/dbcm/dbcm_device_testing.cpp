/*
 * Adds instances to the device's private map, which a friend struct returns by reference.
 */
#include "platform/dbcm/dbcm_device_testing.h"

struct DBCM_DEVICE_TESTING {
    static auto& instances(DBCM_DEVICE& device) { return device.m_instances; }
};

void dbcm_device_add_instance(DBCM_DEVICE& device, int x, int y, int z, const std::string& name,
                              const std::vector<std::string>& child_names) {
    // Replacing an instance destroys the earlier one, so pointers obtained for that position are
    // no longer valid.
    DBCM_DEVICE_TESTING::instances(device)[{x, y, z}] = std::make_unique<DBCM_INTENT_INSTANCE>(name, child_names);
}
