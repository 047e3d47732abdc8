/*
 * Builds a bonded channel design in memory with a timing graph beside it, so that a deskew
 * operation can run on a netlist with chosen delays. A channel's four atoms are joined through the
 * same port numbers that the cluster rules name, which is what lets them be grouped. Timing nodes
 * are created on first use and shared through one map, so nets and cells added separately join
 * into paths. The device data are registered from `desc` in set_up_part(), so a test changes
 * `desc` before that call.
 */
#include "tests/host_ops/hssi_tx_deskew_fixture.h"

#include "netlist_ops/hssi_netlist_util.h"
#include "platform/cga/cga_interface.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/hinf/hinf_device_data_testing.h"
#include "platform/tdb/tdb_netlist_testing.h"
#include "platform_fixtures/dev/dev_part_builder.h"

namespace deskew_fixture {

namespace {

constexpr HINF_CLUSTER_TYPE_ENUM CHANNEL_CLUSTER{8};

HINF_CLUSTER_INFO rule(uint16_t src, uint32_t oport, uint16_t dst, uint32_t iport) {
    return {static_cast<DEV_ELEMENT_ENUM>(src), static_cast<DB_OUTPUT_PORT_TYPE>(oport), HINF_CLUSTER_TYPE_NONE,
            static_cast<DEV_ELEMENT_ENUM>(dst), static_cast<DB_INPUT_PORT_TYPE>(iport),  HINF_CLUSTER_TYPE_NONE};
}

}  // namespace

TX_DESKEW_FIXTURE::TX_DESKEW_FIXTURE() {
    // The port pairs must stay equal to those channel() connects: 900 to 901, 902 to 903 and 904
    // to 905.
    desc.m_clusters = {
        {CHANNEL_CLUSTER, {rule(BOND, 900, CLK, 901), rule(CLK, 902, SET, 903), rule(CLK, 904, PM, 905)}}};
    desc.m_bonding_oport_types = {static_cast<DB_OUTPUT_PORT_TYPE>(BOND_A), static_cast<DB_OUTPUT_PORT_TYPE>(911),
                                  static_cast<DB_OUTPUT_PORT_TYPE>(BOND_B)};
    // Parameter value 0 picks the CLOCK_IN input with index 0, and value 1 the one with index 1.
    desc.m_param_iport_rotations = {
        {static_cast<CDB_ATOM_TYPE>(CLK),
         static_cast<CGA_ENUM_DATA_ENUM>(CLOCK_SELECT),
         {{0, static_cast<DB_INPUT_PORT_TYPE>(CLOCK_IN), 0}, {1, static_cast<DB_INPUT_PORT_TYPE>(CLOCK_IN), 1}}}};
    hssi_register_netlist_util_factory();
}

// The body runs before the members are destroyed, so the current-device pointer is cleared while
// `device` still exists.
TX_DESKEW_FIXTURE::~TX_DESKEW_FIXTURE() { dmgr_utility_set_current_device(nullptr); }

void TX_DESKEW_FIXTURE::set_up_part(int speed_grade) {
    hinf_device_data_register(static_cast<DEV_FAMILY_ENUM>(FAMILY), desc);
    device = DEV_PART_BUILDER(PART, "DESKEW_PART").family(FAMILY).speed(speed_grade).build();
    dmgr_utility_set_current_device(device.get());
}

CHANNEL TX_DESKEW_FIXTURE::channel(const std::string& name, int select) {
    CHANNEL ch{b.atom(name + "_bond", BOND, BOND), b.atom(name + "_clk", CLK, CLK).enum_param(CLOCK_SELECT, select),
               b.atom(name + "_pm", PM, PM), b.atom(name + "_set", SET, SET)};
    CDB_NETLIST_BUILDER::connect(ch.bond, 900, ch.clk, 901);
    CDB_NETLIST_BUILDER::connect(ch.clk, 902, ch.set, 903);
    CDB_NETLIST_BUILDER::connect(ch.clk, 904, ch.pm, 905);
    CDB_NETLIST_BUILDER::edit(ch.clk).out(CLOCK_OUT).in(CLOCK_IN, 0).in(CLOCK_IN, 1);
    return ch;
}

void TX_DESKEW_FIXTURE::bond(const CHANNEL& from, uint32_t port, const CHANNEL& to, uint32_t in_port) {
    CDB_NETLIST_BUILDER::connect(from.bond, port, to.bond, in_port);
}

void TX_DESKEW_FIXTURE::clock(const CHANNEL& ch, CDB_ATOM_NODE* source, uint32_t source_port, double net_ps,
                              double cell_ps) {
    int select = 0;
    cga_current_interface()->get_enum_data(ch.clk, CLOCK_SELECT, &select);
    // The select value doubles as the input index, matching the rotation entries: a channel made
    // with select 1 is driven at input 1.
    CDB_ATOM_ITERM* in = CDB_NETLIST_BUILDER::connect(source, source_port, 0, ch.clk, CLOCK_IN, select);
    net(in->get_source(), in, net_ps);
    cell(in, ch.clk->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(CLOCK_OUT)), cell_ps);
}

void TX_DESKEW_FIXTURE::net(const CDB_ATOM_OTERM* from, const CDB_ATOM_ITERM* to, double ps) {
    edge(node_of(from), node_of(to), ps);
}

void TX_DESKEW_FIXTURE::cell(const CDB_ATOM_ITERM* from, const CDB_ATOM_OTERM* to, double ps) {
    edge(node_of(from), node_of(to), ps);
}

int TX_DESKEW_FIXTURE::setting(const CHANNEL& ch) {
    int value = -1;
    cga_current_interface()->get_enum_data(ch.set, DESKEW_SETTING, &value);
    return value;
}

TDB_NODE* TX_DESKEW_FIXTURE::node_of(const CDB_ATOM_OTERM* oterm) {
    // The reference is to the map's own slot: a first lookup inserts null, and the new node is
    // stored there for later lookups.
    TDB_NODE*& node = m_nodes[oterm];
    if (node == nullptr) node = tdb_netlist_add_oterm_node(timing, oterm);
    return node;
}

TDB_NODE* TX_DESKEW_FIXTURE::node_of(const CDB_ATOM_ITERM* iterm) {
    TDB_NODE*& node = m_nodes[iterm];
    if (node == nullptr) node = tdb_netlist_add_iterm_node(timing, iterm);
    return node;
}

void TX_DESKEW_FIXTURE::edge(TDB_NODE* from, TDB_NODE* to, double ps) {
    TDB_EDGE* edge = tdb_netlist_add_edge(timing, from, to);
    // Picoseconds become seconds, so 30 gives 3e-11 for both delays; a negative value keeps the
    // edge but sets no delay on it.
    if (ps >= 0) tdb_edge_set_delays(*edge, timing.get_current_internal_corner(), ps * 1e-12, ps * 1e-12);
}

}  // namespace deskew_fixture
