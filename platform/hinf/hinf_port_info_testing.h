// Names of the device data's cluster types (hinf_port_info.h), given by the tests.
#pragma once

#include "platform/hinf/hinf_port_info.h"

#include <string>

void hinf_set_debug_string(HINF_CLUSTER_TYPE_ENUM cluster_type, const std::string& name);
