// The placer framework's helpers for modules that extend the placer's device after it was built.
#pragma once

#include "platform/dev/dev_enums.h"
#include "platform/fpp/fpp_symbol.h"
#include "platform/fpp/fpp_types.h"

class PCC_DYGR_CACHE;

class PCC_FPP_UTIL {
public:
    // The device's rr-node whose payload is the routing element's gid; when there is none, a new one:
    // on the location with the port type (on the device, without a type, when the location is null),
    // payload the gid. Null for a null device or an illegal gid. The cache serves the framework's own
    // look-ups of the element; it may be null.
    static FPP_RR_NODE* create_or_get_rr_node(PCC_DYGR_CACHE* cache, FPP_DEVICE* device, DEV_GLOBAL_ID gid,
                                              FPP_LOCATION* location, FPP_SYMBOL type);
};
