// The design-intent view of the device: block instances by their (x, y, z) position. Built through
// dbcm_device_testing.h.
#pragma once

#include "platform/dbcm/dbcm_intent_instance.h"

#include <map>
#include <memory>
#include <tuple>

class DBCM_DEVICE {
public:
    DBCM_DEVICE() = default;
    DBCM_DEVICE(const DBCM_DEVICE&) = delete;
    DBCM_DEVICE& operator=(const DBCM_DEVICE&) = delete;

    bool instance_exists(int x, int y, int z) const { return get_instance(x, y, z) != nullptr; }
    // Null when there is no instance at the position.
    const DBCM_INTENT_INSTANCE* get_instance(int x, int y, int z) const;

private:
    friend struct DBCM_DEVICE_TESTING;  // its builder (dbcm_device_testing.h)
    std::map<std::tuple<int, int, int>, std::unique_ptr<DBCM_INTENT_INSTANCE>> m_instances;
};
