// The variant of a generated part that the ZC module tells apart by its part and device records and its
// device data: the transceiver tile named in the device data, the SiP tile, and the traits of the part and
// of its device; the part's counts of device resources (the HPS CPU cores, kind 32, the atom insertion's
// support check reads; the inline crypto core, kind 41, synth_xcvr_zc_crypto.h); and the part's marketing
// speed grade, which the checker's PIPE-master rule reads. On a part given part trait 49 (the package
// short), whose two Y4420C tiles and shorted reference-clock pins synth_xcvr_pkg_short.h places, the placer
// also sees each tile in an "HSSI_Y4420C_CLUSTER" with the tile's own location (by its id) and the I/O bank
// "U20_VQT" or "U22_VQT" at the tile's (x, y), each shorted pad's I/O cluster ("IO_CLUSTER") driving the
// tile's reference-clock input ("I_REFCLK_INP_4_X0Y0", "I_REFCLK_INN_4_X0Y0") from its "OPORT_BUFFEROUT".
// Applied before the part is made current (the device data is registered then).
#pragma once

#include <map>
#include <string>
#include <vector>

class FPP_DEVICE;
class SYNTH_XCVR_DEVICE;

struct SYNTH_XCVR_VARIANT {
    std::string tile_name;  // empty: the family's
    int sip_tile = 0;
    std::vector<int> part_traits;
    std::vector<int> device_traits;
    std::map<int, int> device_resources;  // count by kind; a kind not given keeps the generator's count
    int speed_grade = 0;                  // the part's marketing speed grade; 0: none
};

void synth_set_xcvr_variant(SYNTH_XCVR_DEVICE& part, const SYNTH_XCVR_VARIANT& variant);
// The placer's locations of the variant (none but the package short's).
void synth_add_xcvr_variant_locations(const SYNTH_XCVR_DEVICE& part, FPP_DEVICE& device);
