// The values of hssi_error_message_family_mode: the strip geometry, and with it the family-dependent
// rules, that the checker model follows.
#pragma once

#include <cstdint>

// The flow's family is HSSI_FAMILY_ZB_TWO_STRIPS: two strips, split by x.
inline constexpr int32_t HSSI_FAMILY_MODE_TWO_STRIPS = 1;
// Any other family: six strips, by side and band.
inline constexpr int32_t HSSI_FAMILY_MODE_SIX_STRIPS = 2;
