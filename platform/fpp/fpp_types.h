// Small shared vocabulary of the placer model: payloads and the framework's broken-assumption report.
#pragma once

#include "platform/msg/msg.h"

#include <cstddef>
#include <cstdint>

// What a placer object stands for outside the placer: a global id of the device graph for locations
// and rr-nodes, an atom id for cells. FPP_NO_PAYLOAD when it stands for nothing.
using FPP_PAYLOAD = int64_t;
inline constexpr FPP_PAYLOAD FPP_NO_PAYLOAD = -1;

class FPP_DEVICE;
class FPP_LOCATION;
class FPP_RR_NODE;
class FPP_RESOURCE;
class FPP_DESIGN;
class FPP_DESIGN_ELEMENT;
class FPP_CELL;
class FPP_LINK;

// The framework reports a broken assumption of its callers under the tag of the plug-in that drives it,
// so that the report reads like the plug-in's own internal errors.
inline constexpr const char* FPP_COMPONENT = "HSSI";

#define FPP_CHECK(condition)                                                                                           \
    do {                                                                                                               \
        if (!(condition)) MSG_INTERNAL_ERROR::report(#condition, FPP_COMPONENT, __FILE__, __LINE__);                   \
    } while (false)

#define FPP_INTERNAL_ERROR(text) MSG_INTERNAL_ERROR::report((text), FPP_COMPONENT, __FILE__, __LINE__)
