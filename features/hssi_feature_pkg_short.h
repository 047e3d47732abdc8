// Some packages short the refclk2 pin pair of the U20 tile to that of the U22 tile: the package pins
// "U22_VQT_REFCLK_4_P" and "_N" reach four "refclk_inp_4"/"refclk_inn_4" pads in all. The placer sees the
// short as a "pkg_short_<port>" resource on the transceiver clusters whose I/O clusters sit on those pads,
// which the clusters of cells sharing a shorted reference clock require; before placement the design must
// use the shorted pins of both tiles alike.
//
// Built by: ZIDE_DC_FPP_MODULE.
#pragma once

#include "modules/hssi_fpp_feature.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CDB_ATOM_NODE;
class FPP_CELL;
class FPP_DESIGN;
class FPP_DEVICE;
class FPP_RR_NODE;
class HSSI_DEVICE_INFO;

class HSSI_FEATURE_PKG_SHORT : public HSSI_FPP_FEATURE {
public:
    ~HSSI_FEATURE_PKG_SHORT() override;

    bool create_device() override;
    bool create_design() override;
    bool pre_placement_legality_checks() override;

    using PAD_XY_SET = std::set<std::pair<int, int>>;
    using PORT_PAD_MAP = std::map<std::string, CDB_ATOM_NODE*>;

    // The name holds the device port of a shorted reference-clock pin.
    static bool is_shorted_port(const std::string& port_name);
    // Exactly four shorted pads behind the U22 refclk2 pins of the device information's device.
    static bool is_package_short_present(const HSSI_DEVICE_INFO* device_info);
    // The (x, y) of the pads that the shorted package pins reach.
    PAD_XY_SET collect_shorted_pad_coordinates();
    // The port name of the first routing node without fan-outs, walking fan-outs first.
    static std::string shorted_port_node_name(const std::vector<FPP_RR_NODE*>& rr_nodes);
    // The pad behind each shorted reference-clock port of the cell (the first one met per port).
    PORT_PAD_MAP collect_shorted_port_pads(const FPP_CELL* cell);
    // Whether an atom below one of the cell's link sources has a location assignment.
    bool has_location_assignment(const FPP_CELL* cell);
    bool check_refclk_shorts(FPP_DESIGN* design, FPP_DEVICE* device, HSSI_DEVICE_INFO* device_info);
};
