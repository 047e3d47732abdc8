// The fitter utility library's view of the transceiver quads (banks) the user powers down
// with the PRESERVE_UNUSED_XCVR_CHANNEL instance assignment.
//
// The real library derives the records from the netlist's assignments; so does the stand-in, from
// the settings file's PRESERVE_UNUSED_XCVR_CHANNEL assignments of pads on the pins whose banks a
// synthetic device registered, unless a test stored records or a failure (cut_quad_down_testing.h).
#pragma once

#include "platform/dev/dev_enums.h"

#include <string>
#include <unordered_map>
#include <vector>

struct _QUAD_DOWN_BOND_INFO_ {
    std::string m_quad_key;   // the library's own name of the quad (for traces only)
    std::string m_quad_name;  // the bank name ("1A" .. "1D", "4A" .. "4D")
    DEV_GLOBAL_ID m_top_blc_gid = DEV_ILLEGAL_GLOBAL_ID;
    std::vector<std::string> m_powered_on_pins;    // pins assigned ON
    std::vector<std::string> m_powered_down_pins;  // pins assigned OFF (the bond records)
    bool m_is_powered_down = false;                // some pin assigned OFF
    bool m_is_powered_on = false;                  // some pin assigned ON
};

// Quad key -> record.
using CUT_QUAD_DOWN_BOND_INFO_MAP = std::unordered_map<std::string, _QUAD_DOWN_BOND_INFO_>;

// `CUT_ATOM_UTIL::ze_get_info_for_hssi_powered_down_quads` (cut_atom_util.h) fills a map
// (emptied first) with the quads of the current design, keyed by bank name, and answers false
// when the library has no quad information.
