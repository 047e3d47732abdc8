/*
 * Looks up instances by exact position; the device keeps ownership of what it returns.
 */
#include "platform/dbcm/dbcm_device.h"

const DBCM_INTENT_INSTANCE* DBCM_DEVICE::get_instance(int x, int y, int z) const {
    auto it = m_instances.find({x, y, z});
    return it != m_instances.end() ? it->second.get() : nullptr;
}
