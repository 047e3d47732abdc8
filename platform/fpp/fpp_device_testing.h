// The framework's setter of the placer device (fpp_device.h), for the tests and the stand-in fitter.
#pragma once

#include "platform/fpp/fpp_device.h"

// The node that stands for the core fabric's routing (null: none).
void fpp_device_set_core_routing_node(FPP_DEVICE& device, FPP_RR_NODE* node);
