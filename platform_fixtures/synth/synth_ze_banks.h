// The banks of a generated ZE part (synth_xcvr_device.h) as the ZE quad-down rules read them.
//
// A bank is a quad, named by its shoreline, "1" left (the even strips) and "4" right (the odd ones), and a
// letter counting the quads of that shoreline from "A" over its strips in order: `--strips 2 --channels 8`
// has banks 1A and 1B (strip 0) and 4A and 4B (strip 1). A channel's RX and TX pins lie in its quad's bank.
//
// A part whose shorelines hold four quads at most (the family's banks 1A to 1D and 4A to 4D) is a part of
// base device 620, family variant 63, package SYNTH_ZE_PACKAGE_CODE, which bonds out all its banks: its
// device signature is "ZE7_<package>_<bank>_<bank>...", and its device data holds, under that signature,
// the legal groups of banks powered down together. A shoreline may power down its last banks, counting
// from its first quad: one of banks 1A, 1B and 1C, the group "1C", "1B and 1C" or "1A and 1B and 1C". A
// larger part is of no variant with such a table (variant 0): its signature is empty.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class SYNTH_XCVR_DEVICE;

inline constexpr const char* SYNTH_ZE_PACKAGE_CODE = "F1760";
inline constexpr int SYNTH_ZE_BASE_DEVICE = 620;
inline constexpr int SYNTH_ZE_FAMILY_VARIANT = 63;

// The bank of quad `quad` (counted from the strip's first) of strip `strip` on a part of `quads_per_strip`
// quads a strip.
std::string synth_ze_bank_name(int strip, size_t quad, size_t quads_per_strip);
// The banks of the part, each once, in ascending name.
std::vector<std::string> synth_ze_banks(const SYNTH_XCVR_DEVICE& part);
// Registers the bank of every channel pin with the suite's utility library (the records of the banks the
// settings power down) and, on a part of four quads a shoreline at most, gives it its base device, variant
// and package, the banks it bonds out and its table of legal power-down groups. Called with the pads.
void synth_add_ze_banks(SYNTH_XCVR_DEVICE& part);
