// Reads the user's design: a JSON atom netlist (format in examples/README.md).
//
//   {"atoms": [{"name": "rx_buf0", "type": "HSSI_PMA_RX_BUF",
//               "parameters": {"rx_power_mode": 1},
//               "connections": {"RX_DATA_IN": "rx_ibuf0.IBUF_DATA_OUT"}}]}
//
// Atom types are the device's element names (the current part must have been generated first);
// parameters come from a fixed table of names; a connection names the input port of this atom and
// the "atom.PORT" output that drives it ("PORT[i]" for bit i). Every atom is also registered as an
// instance of the assignment database, so that the settings file can name it.
#pragma once

#include "platform_fixtures/cdb/cdb_netlist_builder.h"

#include <memory>
#include <string>

struct HOST_DESIGN {
    CDB_NETLIST_BUILDER builder;
    std::string name;  // the design's "name", or the file's base name
    size_t atom_count = 0;
    size_t connection_count = 0;
    CDB_ATOM_NETLIST& netlist() const { return builder.netlist(); }
};

// The whole design or HOST_INPUT_ERROR (nothing half-read escapes).
std::unique_ptr<HOST_DESIGN> host_read_design(const std::string& path);
