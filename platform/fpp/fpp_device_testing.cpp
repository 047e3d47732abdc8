/*
 * Writes the device's private core routing node through a befriended struct that hands out the
 * member by reference.
 */
#include "platform/fpp/fpp_device_testing.h"

struct FPP_DEVICE_TESTING {
    static auto& core_routing_node(FPP_DEVICE& device) { return device.m_core_routing_node; }
};

void fpp_device_set_core_routing_node(FPP_DEVICE& device, FPP_RR_NODE* node) {
    FPP_DEVICE_TESTING::core_routing_node(device) = node;
}
