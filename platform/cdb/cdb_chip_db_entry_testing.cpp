/*
 * Reads and writes the private members of a chip-database entry from outside its class. The free
 * functions go through one struct that the entry names as a friend; its accessors return
 * references to the members themselves, so assigning to a result changes the entry. Pointers are
 * stored as given and nothing here frees them.
 */
#include "platform/cdb/cdb_chip_db_entry_testing.h"

struct CDB_CHIP_DB_ENTRY_TESTING {
    static auto& netlist(CDB_CHIP_DB_ENTRY& entry) { return entry.m_netlist; }
    static auto& default_io_standard(CDB_CHIP_DB_ENTRY& entry) { return entry.m_default_io_standard; }
    static auto& blc_network(CDB_CHIP_DB_ENTRY& entry) { return entry.m_blc_network; }
    static auto& fcd_network(CDB_CHIP_DB_ENTRY& entry) { return entry.m_fcd_network; }
    // Const, unlike the accessors above: the voltage maps can only be read this way and are
    // changed through the entry's own setters.
    static const auto& region_voltages(const CDB_CHIP_DB_ENTRY& entry) { return entry.m_region_voltages; }
    static const auto& pin_voltages(const CDB_CHIP_DB_ENTRY& entry) { return entry.m_pin_voltages; }
};

namespace {
using ACCESS = CDB_CHIP_DB_ENTRY_TESTING;
}

void cdb_chip_db_entry_set_atom_netlist(CDB_CHIP_DB_ENTRY& entry, CDB_ATOM_NETLIST* netlist) {
    ACCESS::netlist(entry) = netlist;
}

void cdb_chip_db_entry_set_default_io_standard(CDB_CHIP_DB_ENTRY& entry, DEV_IO_STANDARD_ENUM io_standard) {
    ACCESS::default_io_standard(entry) = io_standard;
}

void cdb_chip_db_entry_set_re_networks(CDB_CHIP_DB_ENTRY& entry, const CDB_RE_NETWORK* blc, const CDB_RE_NETWORK* fcd) {
    ACCESS::blc_network(entry) = blc;
    ACCESS::fcd_network(entry) = fcd;
}

const std::map<std::pair<DEV_POWER_SUPPLY_ENUM, DEV_POWER_REGION_ENUM>, int>&
cdb_chip_db_entry_region_voltages(const CDB_CHIP_DB_ENTRY& entry) {
    // This is the entry's live map, not a copy: later voltage settings show through it, and it
    // must not outlive the entry.
    return ACCESS::region_voltages(entry);
}

const std::map<int, int>& cdb_chip_db_entry_pin_voltages(const CDB_CHIP_DB_ENTRY& entry) {
    return ACCESS::pin_voltages(entry);
}
