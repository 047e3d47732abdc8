// The design-intent view of the device: block instances by their (x, y, z) position.
#pragma once

#include "platform/dbcm/dbcm_intent_instance.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>

class DBCM_DEVICE {
public:
    DBCM_DEVICE() = default;
    DBCM_DEVICE(const DBCM_DEVICE&) = delete;
    DBCM_DEVICE& operator=(const DBCM_DEVICE&) = delete;

    bool instance_exists(int x, int y, int z) const { return get_instance(x, y, z) != nullptr; }
    // Null when there is no instance at the position.
    const DBCM_INTENT_INSTANCE* get_instance(int x, int y, int z) const;

    // Builder: the instance at the position (replacing an earlier one).
    void add_instance(int x, int y, int z, const std::string& name);

private:
    std::map<std::tuple<int, int, int>, std::unique_ptr<DBCM_INTENT_INSTANCE>> m_instances;
};
