// Setters of the chip-database entry (cdb_chip_db_entry.h), for the tests and the stand-in fitter.
#pragma once

#include "platform/cdb/cdb_chip_db_entry.h"

void cdb_chip_db_entry_set_atom_netlist(CDB_CHIP_DB_ENTRY& entry, CDB_ATOM_NETLIST* netlist);
// The two routing-element networks (not owned; null: none).
void cdb_chip_db_entry_set_re_networks(CDB_CHIP_DB_ENTRY& entry, const CDB_RE_NETWORK* blc, const CDB_RE_NETWORK* fcd);
void cdb_chip_db_entry_set_default_io_standard(CDB_CHIP_DB_ENTRY& entry, DEV_IO_STANDARD_ENUM io_standard);
