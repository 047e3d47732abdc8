// What the ZB and ZC TX-deskew operations share: the bonded TX interfaces of a placed netlist (found
// by `init` through the clustering utility and the bonding outputs that chain neighbouring
// channels), the netlist helpers both follow a channel's clock with, and the write of a deskew
// setting, which a preserved netlist must already hold.
#pragma once

#include "platform/cga/cga_interface.h"
#include "platform/dev/dev_enums.h"

#include <vector>

class AMM_ATOM_MOD_UTILITY;
class CDB_ATOM_ITERM;
class CDB_ATOM_NETLIST;
class CDB_ATOM_NODE;
class CUT_HSSI_CLUSTER;
class CUT_HSSI_NETLIST_UTIL;
class HINF_DEVICE_DATA;

using HSSI_BONDED_INTERFACE = std::vector<CUT_HSSI_CLUSTER*>;

class HSSI_TX_DESKEW_OP_IMPL {
public:
    explicit HSSI_TX_DESKEW_OP_IMPL(CDB_ATOM_NETLIST* netlist) : m_netlist(netlist) {}
    virtual ~HSSI_TX_DESKEW_OP_IMPL();
    HSSI_TX_DESKEW_OP_IMPL(const HSSI_TX_DESKEW_OP_IMPL&) = delete;
    HSSI_TX_DESKEW_OP_IMPL& operator=(const HSSI_TX_DESKEW_OP_IMPL&) = delete;

    // Finds the bonded TX interfaces; true when there is at least one. Called once.
    bool init();

    // The input of the atom that the atom's rotation parameter currently selects; null when the
    // device data describes no such rotation, the parameter cannot be read or no input matches.
    CDB_ATOM_ITERM* rotated_input_term(CDB_ATOM_NODE* atom, CGA_PARAM_ID parameter) const;
    // The atom that the atom's output (type, bit 0) alone drives; null without exactly one load.
    static CDB_ATOM_NODE* next_bonded_atom(CDB_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE port_type);
    // Writes the deskew setting; on a preserved atom the setting must already be there (see the
    // switch "hssi_ignore_skew_mismatches_in_preserved_blocks").
    void set_deskew_parameter(CDB_ATOM_NODE* atom, CGA_PARAM_ID parameter, int value);

    // One entry per bonded interface: its channel clusters, the cluster the search started at last.
    const std::vector<HSSI_BONDED_INTERFACE>& bonded_interfaces() const { return m_bonded_interfaces; }
    const HINF_DEVICE_DATA* device_data() const { return m_device_data; }

protected:
    // The atom-modification service the writes go through while `work` runs (null: the parameter
    // interface).
    void set_atom_mod_utility_from_flow();
    void clear_atom_mod_utility() { m_atom_mod_utility = nullptr; }

    CDB_ATOM_NETLIST* m_netlist;
    AMM_ATOM_MOD_UTILITY* m_atom_mod_utility = nullptr;
    const HINF_DEVICE_DATA* m_device_data = nullptr;
    CUT_HSSI_NETLIST_UTIL* m_netlist_util = nullptr;
    std::vector<HSSI_BONDED_INTERFACE> m_bonded_interfaces;
};
