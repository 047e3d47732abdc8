// Reads the user's design: a JSON atom netlist (format in examples/README.md).
//
//   {"atoms": [{"name": "rx_buf0", "type": "HSSI_PMA_RX_BUF",
//               "parameters": {"rx_power_mode": 1},
//               "connections": {"RX_DATA_IN": "rx_ibuf0.IBUF_DATA_OUT"}}]}
//
// A name with '|' is hierarchical: "seq_a|quad0" is atom quad0 of the instance seq_a, a blackbox of the top
// level whose child netlist holds it. Atom types are the element names of the generated device's family (a type of
// another family is an error), with a basic type that fits the element; parameters come from a fixed table of names; a
// connection names the input port of this atom and the "atom.PORT" output that drives it ("PORT[i]"
// for bit i), ports and bits the atoms' elements have on the device (host_ports.h). The JSON is read
// strictly (host_json_reader.h), and the design is refused where the plug-in would stop on it without a
// message of its own (host_reconfig_interfaces.h, host_read_only_inputs.h).
#pragma once

#include "platform_fixtures/cdb/cdb_netlist_builder.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class DEV_DEVICE;

struct HOST_DESIGN {
    CDB_NETLIST_BUILDER builder;
    std::string name;  // the design's "name", or the file's base name
    size_t connection_count = 0;
    std::vector<CDB_ATOM_NODE*> atoms;            // in the order of their names, as the netlist holds them
    std::map<std::string, CDB_ATOM_NODE*> named;  // by name, the hierarchical name the file gives
    CDB_ATOM_NETLIST& netlist() const { return builder.netlist(); }
    CDB_ATOM_NODE* atom(const std::string& atom_name) const;
};

// What a design is read against: the generated device and its family's tag ("ZB"), and where it stands.
struct HOST_DESIGN_TARGET {
    const DEV_DEVICE* device = nullptr;
    std::string family;
    std::string folder;  // the design file's: a relative settings file an atom names is taken from there
};

// The whole design or HOST_INPUT_ERROR (nothing half-read escapes).
std::unique_ptr<HOST_DESIGN> host_read_design(const std::string& path, const HOST_DESIGN_TARGET& target);
// The same from the file's text; `origin` starts every error ("design file 'x.json'") and
// `default_name` names a design without "name".
std::unique_ptr<HOST_DESIGN> host_parse_design(const std::string& text, const std::string& origin,
                                               const std::string& default_name, const HOST_DESIGN_TARGET& target);
// Makes every atom an instance of the assignment database, so that the settings file can name it.
void host_register_design_instances(const HOST_DESIGN& design);
// The name a design file gives the atom parameter `id` ("" for one a design file cannot set).
std::string host_parameter_name(uint32_t id);
