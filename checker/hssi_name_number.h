// Numbers the placer and the device write into names ("O_FEC_TX_CLK[3]", "GXBL1C_CH4", "_CLUSTER_1").
// Names come from outside the plug-in, so a name that is short or does not hold the number gives
// none, never a read past its end.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The decimal digits that directly follow the first occurrence of `marker` in `name`, as a number;
// none when the marker is missing, no digit follows it or the number does not fit 32 bits.
std::optional<int32_t> hssi_number_after(std::string_view name, std::string_view marker);
