// Builders of the stand-in's quad records (cut_quad_down.h), for the tests and synthetic devices.
#pragma once

#include "platform/cut/cut_quad_down.h"

#include <set>
#include <string>

// The records handed out from now on, whatever the settings say; cleared, the records come from the
// settings file again (below).
void cut_ze_set_info_for_hssi_powered_down_quads(const CUT_QUAD_DOWN_BOND_INFO_MAP& quads);
void cut_ze_clear_info_for_hssi_powered_down_quads();
// The question fails from now on (until cleared).
void cut_ze_fail_info_for_hssi_powered_down_quads();

// The bank of a pin location ("PIN_rx_serial_ch4" lies in bank "1B", whose quad is the placement
// block `quad_gid`). Without stored records the library builds one record per bank from the
// PRESERVE_UNUSED_XCVR_CHANNEL instance assignments of the pads located on the bank's pins.
void cut_ze_register_bank_pin(const std::string& location, const std::string& bank, DEV_GLOBAL_ID quad_gid);
void cut_ze_clear_bank_pins();

// The bank names the package bonds out (CUT_ATOM_UTIL::ze_get_bonded_out_quads); cleared, the
// question fails.
void cut_ze_set_bonded_out_quads(const std::set<std::string>& quads);
void cut_ze_clear_bonded_out_quads();
