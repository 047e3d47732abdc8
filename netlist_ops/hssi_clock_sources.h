// Where the atoms the fitter inserts take their clock from, and the small device and netlist look-ups
// around it: the CLKUSR pin, the SDM oscillator and the TRS internal oscillator of a reconfiguration
// IP, the first usable block of an element, the current device and its tests, the chip-database entry
// for netlist dumps, and the type-1 clock buffer behind an input buffer.
#pragma once

#include "platform/dev/dev_enums.h"

class CDB_ATOM_NETLIST;
class CDB_ATOM_NODE;
class CDB_ATOM_OTERM;
class CDB_CHIP_DB_ENTRY;
class FPP_DEVICE;
class HSSI_DEVICE_INFO;

// --- clock sources ----------------------------------------------------------------------------------
// The atom the placer put on the CLKUSR pad; null when the device has no CLKUSR pad (silently) or the
// pad holds no cell (error 17950 posted). Meaningful once cells are placed.
CDB_ATOM_NODE* hssi_find_clkusr_pin_atom(const HSSI_DEVICE_INFO* device_info, const FPP_DEVICE* fpp_device,
                                         bool verbose);
// Stores the netlist's first recognised SDM oscillator (blackboxes included) in `sdm_oscillator`; leaves
// it unchanged when there is none.
void hssi_find_sdm_oscillator_atom(const CDB_ATOM_NETLIST* netlist, CDB_ATOM_NODE** sdm_oscillator);
// Stores in `clock_oterm` the output the BTI work-around takes its clock from: a blackbox output that
// the oscillator reaches (through a divide-by-2 clock divider when "use_sdm_osc_div_by_2_clock" is on);
// true.
bool hssi_sdm_oscillator_clock_oterm(const CDB_ATOM_NODE* sdm_oscillator, CDB_ATOM_OTERM** clock_oterm);
// A TRS internal oscillator (HSSI_ATOM_TYPE_TRS_OSCILLATOR) named with "TESSIK_INSERTED_INTOSC_FOR_TRS".
bool hssi_is_trs_internal_oscillator(const CDB_ATOM_NODE* atom);
// An SDM oscillator (HSSI_ATOM_TYPE_SDM_OSCILLATOR) named with "TESSIK_INSERTED_INTOSC_FOR_TRS" or
// "oscillator_dut".
bool hssi_is_known_sdm_oscillator(const CDB_ATOM_NODE* atom);
// The first load of an input buffer's output that is a type-1 clock buffer; null when none.
CDB_ATOM_NODE* hssi_find_type1_clock_buffer(const CDB_ATOM_OTERM* ibuf_oterm);

// --- first usable blocks ------------------------------------------------------------------------------
// The die's first gid of the CDR PLL element (DEV_ELEMENT_CDR_PLL), enabled or not; -1 when none.
int hssi_first_valid_cdr_pll_gid(const HSSI_DEVICE_INFO* device_info, bool verbose);
// The die's first enabled gid of the element; -1 when none. Reports every gid it examines on standard
// output.
int hssi_first_enabled_gid_of_element(const HSSI_DEVICE_INFO* device_info, DEV_ELEMENT_ENUM element, bool verbose);

// --- the current device --------------------------------------------------------------------------------
// 0 without a current device, its power-supply or basic information, or a real part.
DEV_DEVICE_ENUM hssi_current_device_enum();
bool hssi_current_device_has_trait_34();
// A device of a ZB base family whose base device is one of the listed ZB base devices
// (HSSI_BASE_DEVICE_LISTED_ZB_*).
bool hssi_is_listed_zb_base_device();
// The chip-database entry of the flow; missing database entries are an internal error.
CDB_CHIP_DB_ENTRY* hssi_chip_db_entry();
