// The chip-database entry of the design being compiled: its atom netlist and the chip-wide settings
// the transceiver operations read.
#pragma once

#include "platform/dev/dev_enums.h"

#include <string>

class CDB_ATOM_NETLIST;

class CDB_CHIP_DB_ENTRY {
public:
    explicit CDB_CHIP_DB_ENTRY(CDB_ATOM_NETLIST* netlist = nullptr, std::string default_io_standard = "")
        : m_netlist(netlist), m_default_io_standard(std::move(default_io_standard)) {}

    CDB_ATOM_NETLIST* get_atom_netlist() const { return m_netlist; }
    // The chip's default I/O standard ("" when none is set).
    const std::string& get_default_io_standard() const { return m_default_io_standard; }

private:
    friend struct CDB_CHIP_DB_ENTRY_TESTING;  // its setters (cdb_chip_db_entry_testing.h)
    CDB_ATOM_NETLIST* m_netlist;
    std::string m_default_io_standard;
};
