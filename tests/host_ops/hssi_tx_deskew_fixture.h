// A small bonded TX design for the deskew operations: channels of four atoms (bonding, clock,
// power-mode and setting atom) that the device data clusters into channel clusters, bonding chains
// between them, clock sources and a timing graph with the delays a test gives.
#pragma once

#include "platform/cdb/cdb_atom_node.h"
#include "platform/dev/dev_device.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform/tdb/tdb_netlist.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace deskew_fixture {

constexpr int FAMILY = 54;
constexpr int PART = 7301;
constexpr uint16_t BOND = 3368, CLK = 3377, PM = 3376, SET = 3378;
constexpr uint32_t BOND_A = 910, BOND_B = 912, BOND_IN = 913;
constexpr uint32_t CLOCK_IN = 920, CLOCK_OUT = 16753;
constexpr uint32_t CLOCK_SELECT = 4845, DESKEW_SETTING = 57286, POWER_MODE = 56640;

struct CHANNEL {
    CDB_ATOM_NODE* bond;
    CDB_ATOM_NODE* clk;
    CDB_ATOM_NODE* pm;
    CDB_ATOM_NODE* set;
};

class TX_DESKEW_FIXTURE : public ::testing::Test {
protected:
    TX_DESKEW_FIXTURE();
    ~TX_DESKEW_FIXTURE() override;

    // Makes the part current with that speed grade and registers the device data (after the test
    // changed `desc`).
    void set_up_part(int speed_grade = 12);
    // A channel whose clock input `select` (0 or 1) is the one its rotation parameter selects.
    CHANNEL channel(const std::string& name, int select = 0);
    // `from`'s bonding output of the type drives `to`'s bonding atom (at its input `in_port`).
    static void bond(const CHANNEL& from, uint32_t port, const CHANNEL& to, uint32_t in_port = BOND_IN);
    // Drives the channel's selected clock input from the source, with a net delay and a delay
    // through the clock atom (picoseconds; a negative value: no value at the corner).
    void clock(const CHANNEL& channel, CDB_ATOM_NODE* source, uint32_t source_port, double net_ps,
               double cell_ps = 0.0);
    // A net of the timing graph between an output and an input, and a path through a cell.
    void net(const CDB_ATOM_OTERM* from, const CDB_ATOM_ITERM* to, double ps);
    void cell(const CDB_ATOM_ITERM* from, const CDB_ATOM_OTERM* to, double ps);
    // The deskew setting written to the channel; -1 when none.
    static int setting(const CHANNEL& channel);

    HINF_DEVICE_DATA_DESC desc;
    CDB_NETLIST_BUILDER b;
    TDB_NETLIST timing;
    std::unique_ptr<DEV_DEVICE> device;

private:
    TDB_NODE* node_of(const CDB_ATOM_OTERM* oterm);
    TDB_NODE* node_of(const CDB_ATOM_ITERM* iterm);
    void edge(TDB_NODE* from, TDB_NODE* to, double ps);

    std::map<const void*, TDB_NODE*> m_nodes;
};

}  // namespace deskew_fixture
