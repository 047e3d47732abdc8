// Setters of the chip-database entry (cdb_chip_db_entry.h) and read-backs of what was set in it, for the
// tests and the stand-in fitter.
#pragma once

#include "platform/cdb/cdb_chip_db_entry.h"

void cdb_chip_db_entry_set_atom_netlist(CDB_CHIP_DB_ENTRY& entry, CDB_ATOM_NETLIST* netlist);
// The two routing-element networks (not owned; null: none).
void cdb_chip_db_entry_set_re_networks(CDB_CHIP_DB_ENTRY& entry, const CDB_RE_NETWORK* blc, const CDB_RE_NETWORK* fcd);
void cdb_chip_db_entry_set_default_io_standard(CDB_CHIP_DB_ENTRY& entry, DEV_IO_STANDARD_ENUM io_standard);
// The voltages set so far: in mV by supply and power region, and as DEV_VOLTAGE_ENUM by package pin.
const std::map<std::pair<DEV_POWER_SUPPLY_ENUM, DEV_POWER_REGION_ENUM>, int>&
cdb_chip_db_entry_region_voltages(const CDB_CHIP_DB_ENTRY& entry);
const std::map<int, int>& cdb_chip_db_entry_pin_voltages(const CDB_CHIP_DB_ENTRY& entry);
