// The device numbers the plug-in relies on, each under one name with its database type. The
// numbers are written once, in the tables of the foundation (foundation/hssi_foundation_vocabulary.h
// lists them), which generate the typed constants; this header passes them on with what the device
// model derives from them: the placement module a family gets.
#pragma once

#include "foundation/hssi_foundation_vocabulary.h"

#include <cstdint>

// A transceiver bank: six consecutive channels of a strip, counted from the strip's first.
inline constexpr int32_t HSSI_CHANNELS_PER_BANK = 6;

// The placement module a device family gets. The ZB base families always get the ZB module; the
// ZC or ZE base families get the ZE module for the ZE family and the ZC module for any other.
enum class HSSI_MODULE_FAMILY { NONE, ZB, ZC, ZE };
constexpr bool hssi_is_zb_base_family(DEV_FAMILY_ENUM base_family) {
    return base_family == HSSI_FAMILY_ZB_15 || base_family == HSSI_FAMILY_ZB_TWO_STRIPS;
}
constexpr bool hssi_is_zc_or_ze_base_family(DEV_FAMILY_ENUM base_family) {
    return base_family == HSSI_FAMILY_ZC_OR_ZE_29 || base_family == HSSI_FAMILY_ZC_OR_ZE_52;
}
constexpr HSSI_MODULE_FAMILY hssi_module_family(DEV_FAMILY_ENUM base_family, DEV_FAMILY_ENUM family) {
    if (hssi_is_zb_base_family(base_family)) return HSSI_MODULE_FAMILY::ZB;
    if (hssi_is_zc_or_ze_base_family(base_family))
        return family == HSSI_FAMILY_ZE ? HSSI_MODULE_FAMILY::ZE : HSSI_MODULE_FAMILY::ZC;
    return HSSI_MODULE_FAMILY::NONE;
}
