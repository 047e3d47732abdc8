// The ZE routing rules on a small hand-made part: the PLL reference-clock source precedence
// ("XCVR_REFCLK" resources and requirements, lifted for an HVIO pin assignment), the FIFO-clock
// protocol selection ("CLK_PCIE" / "CLK_ETH") and the receive-clock distance limitation.
#include "features/hssi_feature_multi_routing_paths_selection.h"
#include "features/hssi_fpp_clkrx_distance_limitation.h"
#include "features/hssi_fpp_pll_refclk_src_precedence.h"

#include "platform/dev/dev_pad_info_testing.h"
#include "platform/dev/dev_pad_testing.h"
#include "platform/dygr/dygr_route_info_testing.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_requirement.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/hdb/hdb_assignment_testing.h"
#include "platform/hdb/hdb_instance_name_testing.h"
#include "platform/hdb/hdb_option_testing.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "tests/support/case_names.h"
#include "tests/support/internal_error.h"
#include "tests/support/symbols.h"
#include "tests/support/ze_feature_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ze_routing_features_test {

using namespace ze_test;

namespace {

// Exercises three routing features on a hand-built device and netlist and compares what their
// hooks leave behind: resources and requirements, node attributes, port restrictions and wiped
// nodes. Device content (blocks, routing elements, locations, nodes) is added before the fixture's
// start(), while cells and links are created after it. The feature then receives the fixture's
// context and the test calls the hook under test directly. Messages go to a process-wide sink, so
// a test that counts or searches them clears it first.
FPP_SYMBOL iport(uint32_t type) {
    return PCC_TRANSLATOR::get().iport_to_symbol(static_cast<DB_INPUT_PORT_TYPE>(type), 0);
}
FPP_SYMBOL oport(uint32_t type) {
    return PCC_TRANSLATOR::get().oport_to_symbol(static_cast<DB_OUTPUT_PORT_TYPE>(type), 0);
}

// A placer routing node of the device standing for a routing element.
FPP_RR_NODE* device_node(FPP_DEVICE& device, DEV_GLOBAL_ID gid, const std::string& name) {
    // Created on the device rather than on a location, so the node has a name and payload but no
    // port.
    FPP_RR_NODE* node = FPP_RR_NODE::create(&device, false);
    node->set_name(name);
    // The payload ties the node to its routing element. Two nodes with equal names can still be
    // treated differently because their elements have different types.
    node->set_payload(gid);
    return node;
}

// The pointers refer to records held by the sink, so read them before the sink is cleared or
// receives further messages.
std::vector<const MSG_RECORD*> messages_with_id(unsigned id) {
    std::vector<const MSG_RECORD*> found;
    for (const MSG_RECORD& record : MSG_SINK::get().messages())
        if (record.id == id) found.push_back(&record);
    return found;
}

// ---------------------------------------------------------------------------------------------
// Reference-clock source precedence.

// Two PLLs; I/O clusters that reach their reference clocks: one plain (both PLLs), one holding an HVIO
// and a plain input buffer, one holding only an HVIO buffer.
struct REFCLK_PRECEDENCE : ::testing::Test {
    ZE_FEATURE_FIXTURE f;
    HSSI_FPP_PLL_REFCLK_SRC_PRECEDENCE feature;
    FPP_LOCATION* plain_cluster = nullptr;
    FPP_LOCATION* mixed_cluster = nullptr;
    FPP_LOCATION* hvio_cluster = nullptr;

    // Builds the device side only, so it can run before start(). The tests add the cells that use
    // it afterwards.
    REFCLK_PRECEDENCE() {
        const DEV_GLOBAL_ID pll_a = f.dev.add_block(PLL, 0, 0, 0);
        const DEV_GLOBAL_ID pll_b = f.dev.add_block(PLL, 0, 1, 0);
        FPP_RR_NODE* refclk_a = device_node(f.fpp_device, f.dev.iport_re(pll_a, IPORT_REFCLK), "pll_a.refclk");
        FPP_RR_NODE* refclk_b = device_node(f.fpp_device, f.dev.iport_re(pll_b, IPORT_REFCLK), "pll_b.refclk");
        plain_cluster = cluster("plain");
        mixed_cluster = cluster("mixed");
        hvio_cluster = cluster("hvio");
        // One buffer with two edges: the cluster can be reached from both PLLs, which is the case
        // where a resource could be added twice.
        buffer(plain_cluster, "plain.ibuf", false, {refclk_a, refclk_b});
        buffer(mixed_cluster, "mixed.hvio", true, {refclk_a});
        // This plain buffer reaches the other PLL, so the cluster qualifies although its HVIO
        // sibling does not.
        buffer(mixed_cluster, "mixed.ibuf", false, {refclk_b});
        buffer(hvio_cluster, "hvio.ibuf", true, {refclk_a});
    }
    FPP_LOCATION* cluster(const std::string& name) { return f.fpp_device.create_location(sym("IO_CLUSTER"), name); }
    // Adds an input buffer under the cluster and gives its output node an edge to each
    // reference-clock node in the list.
    void buffer(FPP_LOCATION* parent, const std::string& name, bool hvio, std::vector<FPP_RR_NODE*> drives) {
        FPP_LOCATION* location = f.fpp_device.create_location(sym("IO_INPUT_BUFFER"), name);
        parent->add_child(location);
        // Type and output port are the same for both kinds of buffer. The resource with HVIO in
        // its name is what makes this one an HVIO buffer.
        if (hvio)
            location->add_resource(FPP_RESOURCE::create_simple(sym("BANK3A-HVIO-IBUF"), FPP_VAL(FPP_NULL), 1, 0), true);
        FPP_RR_NODE* out = FPP_RR_NODE::create(location, oport(OPORT_DATA), false, false);
        for (FPP_RR_NODE* target : drives) out->add_fanout(target);
    }
    // Counts matching entries in the resource list and does not add up their count() values, so a
    // cluster marked twice gives 2.
    static int refclk_resources(const FPP_LOCATION* location) {
        int count = 0;
        for (const FPP_RESOURCE* resource : location->resources()) count += resource->name() == sym("XCVR_REFCLK");
        return count;
    }

    // A PLL atom whose reference clock comes from an I/O cell with a pad, under one parent cell.
    struct REFCLK_PIN {
        FPP_CELL* parent;
        FPP_CELL* pad;
    };
    // The PLL is linked to the input buffer, not to the pad. The pad is related to that clock only
    // as the buffer's sibling under the same parent, and the parent is the cell that is to carry
    // the requirement.
    REFCLK_PIN pin_driving_pll(const std::string& name) {
        FPP_CELL* pll = f.add_cell(f.add_atom(name + "_pll", PLL));
        FPP_CELL* parent = f.module->create_cell(sym("IO_CLUSTER"), name + "_io");
        FPP_CELL* ibuf = f.module->create_cell(sym("IO_INPUT_BUFFER"), name + "_ibuf");
        // The pad cell needs an atom because location assignments are made by atom name: pin
        // "hvio" is assigned through "hvio_pad".
        FPP_CELL* pad = f.module->create_cell(sym("IO_PAD"), f.add_atom(name + "_pad", synth::IO_PAD));
        parent->add_child(ibuf);
        parent->add_child(pad);
        FPP_LINK::create(ibuf, oport(OPORT_DATA), pll, iport(IPORT_REFCLK), false);
        return {parent, pad};
    }
    // The assignment is stored in the process-wide manager under the atom's name, so each pin of a
    // test needs a name of its own.
    static void assign_location(const std::string& atom_name, const std::string& location) {
        acf_manager_add_instance_assignment(ACF_MANAGER::get(), hdb_instance_name_add_path(atom_name),
                                            static_cast<ACF_VARIABLE_TYPE_ENUM>(211), hdb_option_make_string(location));
    }
    // Looks for the requirement with a null value, the same value the cluster resource must have.
    static bool requires_refclk(const FPP_CELL* cell) {
        return cell->has_requirement(sym("XCVR_REFCLK"), FPP_VAL(FPP_NULL));
    }
};

TEST_F(REFCLK_PRECEDENCE, ParentsOfNonHvioSourcesOfferOneResourceEach) {
    f.start();
    feature.set_context(&f.context);
    ASSERT_TRUE(feature.create_device());
    EXPECT_EQ(refclk_resources(plain_cluster), 1) << "reaches both PLLs, marked once";
    EXPECT_EQ(refclk_resources(mixed_cluster), 1) << "through its plain buffer";
    EXPECT_EQ(refclk_resources(hvio_cluster), 0) << "only an HVIO buffer reaches a PLL";
    const FPP_RESOURCE* resource = plain_cluster->resource(sym("XCVR_REFCLK"));
    ASSERT_NE(resource, nullptr);
    // The null value has to match on both sides: the requirement on the cells is looked up with a
    // null value too.
    EXPECT_TRUE(resource->value().is_null());
    EXPECT_EQ(resource->count(), 1);
}

// create_design() puts the requirement on each parent whose buffer clocks a PLL, whatever its
// assignment. alter_design() then takes it off where the pad is assigned to an HVIO location. The
// four pins cover an HVIO location, a plain one, a name that matches no location, and no
// assignment.
TEST_F(REFCLK_PRECEDENCE, HvioLocationAssignmentLiftsTheRequirementWithAWarning) {
    f.start();
    feature.set_context(&f.context);
    const REFCLK_PIN hvio_pin = pin_driving_pll("hvio");
    const REFCLK_PIN native_pin = pin_driving_pll("native");
    const REFCLK_PIN unknown_pin = pin_driving_pll("unknown");
    const REFCLK_PIN free_pin = pin_driving_pll("free");
    // "hvio.ibuf" is the location that was given the HVIO resource, while "plain.ibuf" has none,
    // so the first pin alone may lose its requirement.
    assign_location("hvio_pad", "hvio.ibuf");
    assign_location("native_pad", "plain.ibuf");
    // A name that cannot be resolved must leave the requirement in place and must not make the
    // hook fail.
    assign_location("unknown_pad", "NO_SUCH_LOCATION");
    ASSERT_TRUE(feature.create_design());
    for (const REFCLK_PIN& pin : {hvio_pin, native_pin, unknown_pin, free_pin})
        EXPECT_TRUE(requires_refclk(pin.parent));

    // Cleared here so that the count below covers alter_design() and nothing posted during setup.
    MSG_SINK::get().clear();
    ASSERT_TRUE(feature.alter_design());
    EXPECT_FALSE(requires_refclk(hvio_pin.parent));
    EXPECT_TRUE(requires_refclk(native_pin.parent));
    EXPECT_TRUE(requires_refclk(unknown_pin.parent));
    EXPECT_TRUE(requires_refclk(free_pin.parent));
    const std::vector<const MSG_RECORD*> warnings = messages_with_id(24190);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0]->post_type, MSG_POST_WARNING);
    EXPECT_NE(warnings[0]->text.find("drive hvio_pad using hvio.ibuf. The hvio.ibuf is on HVIO bank"),
              std::string::npos)
        << warnings[0]->text;

    // Nothing left to lift, but the user hears it again.
    ASSERT_TRUE(feature.alter_design());
    // The sink was not cleared between the two calls, so the count goes from 1 to 2. The warning
    // follows from the assignment, not from whether a requirement was still there to remove.
    EXPECT_EQ(messages_with_id(24190).size(), 2u);
}

// Uses a bare fixture because the REFCLK_PRECEDENCE constructor already adds PLLs. The three hooks
// must still return true with nothing to work on.
TEST(RefclkPrecedence, NoPllsMeansNoResourceNorRequirement) {
    ZE_FEATURE_FIXTURE bare;
    FPP_LOCATION* cluster = bare.fpp_device.create_location(sym("IO_CLUSTER"), "c");
    bare.start();
    HSSI_FPP_PLL_REFCLK_SRC_PRECEDENCE alone;
    alone.set_context(&bare.context);
    FPP_CELL* parent = bare.module->create_cell(sym("IO_CLUSTER"), "io");
    EXPECT_TRUE(alone.create_device());
    EXPECT_TRUE(alone.create_design());
    EXPECT_TRUE(alone.alter_design());
    EXPECT_EQ(REFCLK_PRECEDENCE::refclk_resources(cluster), 0);
    EXPECT_TRUE(parent->get_requirements().empty());
}

// ---------------------------------------------------------------------------------------------
// Multi-routing-paths selection.

struct ROUTING_PATHS : ::testing::Test {
    ZE_FEATURE_FIXTURE f;
    HSSI_FEATURE_MULTI_ROUTING_PATHS_SELECTION feature;

    // Nodes that stand for routing elements are added before this call, cells and links after it.
    void start() {
        f.start();
        feature.set_context(&f.context);
    }
};

// An attribute needs both a FIFO clock multiplexer element, RX or TX, and a protocol fragment in
// the node's name. The match is case sensitive, so "i_pcie" gives nothing. When both fragments
// occur, CLK_PCIE is the single result. The last case has a matching name on another element type
// and stays unmarked.
TEST_F(ROUTING_PATHS, MultiplexerInputsAreMarkedByTheirNames) {
    struct CASE {
        DEV_ELEMENT_ENUM element;
        const char* name;
        const char* attribute;  // null: none
    };
    const std::vector<CASE> cases = {
        {RX_FIFO_CLK_MUX_RE, "rx_mux.I_PCIE", "CLK_PCIE"},
        {RX_FIFO_CLK_MUX_RE, "rx_mux.I_ETH_OR_PTP", "CLK_ETH"},
        {RX_FIFO_CLK_MUX_RE, "rx_mux.I_PCIE_I_ETH_OR_PTP", "CLK_PCIE"},
        {RX_FIFO_CLK_MUX_RE, "rx_mux.i_pcie", nullptr},
        {TX_FIFO_CLK_MUX_RE, "tx_mux.I_ETH_OR_PTP", "CLK_ETH"},
        {TX_FIFO_CLK_MUX_RE, "tx_mux.I_CORE", nullptr},
        {PORT_RE, "other.I_PCIE", nullptr},
    };
    std::vector<FPP_RR_NODE*> nodes;
    // Nodes are created in the order of the cases, so index i means the same in both vectors.
    for (const CASE& c : cases) nodes.push_back(device_node(f.fpp_device, f.dev.add_re(c.element), c.name));
    start();
    ASSERT_TRUE(feature.alter_device());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        if (cases[i].attribute == nullptr) {
            EXPECT_TRUE(nodes[i]->attributes().empty());
        } else {
            // Compares the whole attribute list, so a second attribute on the node that names both
            // protocols would fail here.
            EXPECT_EQ(nodes[i]->attributes(), std::vector<FPP_SYMBOL>{sym(cases[i].attribute)});
        }
    }
}

// The protocol is read from the cell at the other end of the FIFO data link, and the restriction
// names the clock attribute that the port must avoid. A PCIE_CTL partner therefore yields CLK_ETH,
// and a PTP_INGRESS or DESKEW partner yields CLK_PCIE. A clock port with no link gets no
// restriction, whatever its partner is.
TEST_F(ROUTING_PATHS, FifoClockPortsAvoidTheOtherProtocol) {
    struct CASE {
        const char* name;
        DEV_ELEMENT_ENUM rx_partner;  // 0: no RX data link
        bool rx_clock;
        DEV_ELEMENT_ENUM tx_partner;
        bool tx_clock;
        const char* rx_restriction;  // attribute on the RX clock port, null: none
        const char* tx_restriction;
    };
    // The zero enumerator stands for "no partner", so a real partner type in the table must not be
    // zero.
    const DEV_ELEMENT_ENUM none{};
    // In "both" the two sides are judged separately: RX data from PCIE_CTL puts CLK_ETH on the RX
    // clock port, while TX data into DESKEW puts CLK_PCIE on the TX clock port. "other_partner"
    // has both clocks linked, but its partner type stands for neither protocol.
    const std::vector<CASE> cases = {
        {"ptp_rx", PTP_INGRESS, true, none, false, "CLK_PCIE", nullptr},
        {"deskew_rx", DESKEW, true, none, false, "CLK_PCIE", nullptr},
        {"pcie_rx", PCIE_CTL, true, none, false, "CLK_ETH", nullptr},
        {"pcie_tx", none, false, PCIE_CTL, true, nullptr, "CLK_ETH"},
        {"ptp_tx", none, false, PTP_INGRESS, true, nullptr, "CLK_PCIE"},
        {"both", PCIE_CTL, true, DESKEW, true, "CLK_ETH", "CLK_PCIE"},
        {"other_partner", XCVRIF, true, XCVRIF, true, nullptr, nullptr},
        {"unclocked", PTP_INGRESS, false, PCIE_CTL, false, nullptr, nullptr},
    };
    start();
    std::vector<FPP_CELL*> cells;
    // One clock cell drives the clock ports of all cases, so differing results can come only from
    // the data partners.
    FPP_CELL* clock = f.module->create_cell(sym("CLOCK"), "clock");
    for (const CASE& c : cases) {
        FPP_CELL* cell = f.add_cell(f.add_atom(c.name, PLDIF));
        if (c.rx_partner != none) {
            FPP_CELL* partner = f.add_cell(f.add_atom(std::string(c.name) + "_rx_partner", c.rx_partner));
            FPP_LINK::create(partner, oport(OPORT_DATA), cell, iport(IPORT_RX_FIFO_DATA), false);
        }
        // The direction is reversed for TX: here the cell under test drives the partner, so the
        // partner is found at the fanout of its TX data port.
        if (c.tx_partner != none) {
            FPP_CELL* partner = f.add_cell(f.add_atom(std::string(c.name) + "_tx_partner", c.tx_partner));
            FPP_LINK::create(cell, oport(OPORT_TX_FIFO_DATA), partner, iport(IPORT_RX_FIFO_DATA), false);
        }
        if (c.rx_clock) FPP_LINK::create(clock, oport(OPORT_DATA), cell, iport(IPORT_RX_FIFO_CLK), false);
        if (c.tx_clock) FPP_LINK::create(clock, oport(OPORT_DATA), cell, iport(IPORT_TX_FIFO_CLK), false);
        cells.push_back(cell);
    }
    ASSERT_TRUE(feature.alter_design());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // The vectors are compared in order, so the hook has to record the RX restriction before
        // the TX one when a cell gets both.
        std::vector<FPP_PORT_RESTRICTION> expected;
        if (cases[i].rx_restriction != nullptr)
            expected.push_back({iport(IPORT_RX_FIFO_CLK), sym(cases[i].rx_restriction), 0});
        if (cases[i].tx_restriction != nullptr)
            expected.push_back({iport(IPORT_TX_FIFO_CLK), sym(cases[i].tx_restriction), 0});
        EXPECT_EQ(cells[i]->port_restrictions(), expected);
    }
    // The partners are no datapaths: untouched.
    EXPECT_TRUE(clock->port_restrictions().empty());
}

TEST_F(ROUTING_PATHS, WithoutADesignItIsAnInternalError) {
    start();
    // The pointer is cleared after start(), which leaves the rest of the context filled in, so the
    // missing design is the condition that trips.
    f.context.m_fpp_design = nullptr;
    EXPECT_INTERNAL_ERROR(feature.alter_design(), "m_fpp_design != NULL");
}

// ---------------------------------------------------------------------------------------------
// Receive-clock distance limitation.

// Buffer-enable nodes of two (x, y) tiles whose sources reach pads naming their quad and shoreline,
// and governed multiplexer nodes at those tiles.
struct CLKRX_DISTANCE : ::testing::Test {
    ZE_FEATURE_FIXTURE f;
    HSSI_FPP_CLKRX_DISTANCE_LIMITATION feature;
    // The table starts all false. Its index is quad * 6 + multiplexer rank, and a true entry means
    // the node is to be wiped. Change it before run(), which copies the record into the device
    // data.
    HINF_CLKRX_DISTANCE_RECORD record{CLKRX_MUX_RE, "CLKRX", {}};

    // A buffer-enable node at (x, y) driven from an I/O location whose cluster holds a pad with the key.
    void tile(int x, int y, const char* pad_key) {
        // The enable element shares its (x, y) with the multiplexers it speaks for. That position
        // links a multiplexer to the quad found through the pad.
        const DEV_GLOBAL_ID enable = f.dev.add_re(CLKRX_DN_MUX_RE, x, y);
        FPP_RR_NODE* node = device_node(f.fpp_device, enable, "dn_mux.I_BUF_EN");
        // Location names contain x but not y, so the tiles of one test need different x values to
        // keep the names unique.
        FPP_LOCATION* cluster = f.fpp_device.create_location(sym("IO_CLUSTER"), "cluster" + std::to_string(x));
        FPP_LOCATION* ibuf = f.fpp_device.create_location(sym("IO_INPUT_BUFFER"), "ibuf" + std::to_string(x));
        const DEV_GLOBAL_ID pad_block = f.dev.add_block(synth::IO_PAD, x, y, 2);
        FPP_LOCATION* pad = f.fpp_device.create_location(sym("IO_PAD"), "pad" + std::to_string(x));
        // The payload leads from the pad location to the pad's entry in the device's pad
        // information, where the key is stored.
        pad->set_payload(pad_block);
        cluster->add_child(ibuf);
        cluster->add_child(pad);
        // Completes the path from tile to key: enable node, its driving buffer, that buffer's
        // cluster, the sibling pad, the pad's key.
        FPP_RR_NODE::create(ibuf, oport(OPORT_DATA), false, false)->add_fanout(node);
        // Both branches register the pad. With a null key it exists but carries no string, which
        // differs from a tile that has no pad at all.
        if (pad_key != nullptr)
            dev_pad_set_string_data(dev_pad_info_add_pad(*f.dev.device().get_pad_info(), pad_block), 26, pad_key);
        else
            dev_pad_info_add_pad(*f.dev.device().get_pad_info(), pad_block);
    }
    FPP_RR_NODE* mux(int x, int y, int z, const char* name = "mux.CLKRX") {
        const DEV_GLOBAL_ID gid = f.dev.add_re(CLKRX_MUX_RE, x, y);
        // The z value decides the multiplexer's rank, which is the column of the table.
        dygr_route_info_set_route_element_z(f.dev.route_info(), gid, z);
        FPP_RR_NODE* node = device_node(f.fpp_device, gid, name);
        // Wiping drops its edges: give it one to lose.
        FPP_RR_NODE::create(&f.fpp_device, false)->add_fanout(node);
        return node;
    }
    // A failed ASSERT returns from this helper alone, so the calling test still goes on to its own
    // checks.
    void run() {
        f.data.m_clkrx_distance_records = {record};
        f.start();
        feature.set_context(&f.context);
        ASSERT_TRUE(feature.alter_device());
    }
};

TEST_F(CLKRX_DISTANCE, TableEntryOfQuadAndMuxRankWipesTheNode) {
    // The key is split at underscores: the third field is the quad and the fourth the shoreline.
    // Further fields, such as "tail", are ignored.
    tile(1, 1, "hssi_x_2_1_tail");  // quad 2, shoreline 1
    tile(2, 1, "hssi_x_0a_3");      // quad 0 ("0a" counts as 0), shoreline 3
    // z 3, 7 and 11 rank as multiplexers 0, 1 and 2 over the whole device.
    FPP_RR_NODE* q2_m0 = mux(1, 1, 3);
    FPP_RR_NODE* q2_m1 = mux(1, 1, 7);
    // Shows that ranks span the device. Within its own tile z 11 would come second and rank 1, but
    // over the device it ranks 2 and so meets the true entry for quad 0.
    FPP_RR_NODE* q0_m2 = mux(2, 1, 11);
    FPP_RR_NODE* q0_m1 = mux(2, 1, 7);
    FPP_RR_NODE* unnamed = mux(2, 1, 11, "mux.OTHER");
    FPP_RR_NODE* no_tile = mux(5, 5, 3);
    // Index 13. The node at z 7 in the quad 2 tile meets it, while the node at z 7 in the quad 0
    // tile reads index 1 and stays.
    record.m_out_of_reach[2 * 6 + 1] = true;  // quad 2, mux 1
    record.m_out_of_reach[0 * 6 + 2] = true;  // quad 0, mux 2
    // The "Disabling" line searched for below is debug output, so the level is raised before the
    // hook runs.
    msg_set_debug_level(2);
    MSG_SINK::get().clear();
    run();
    EXPECT_FALSE(q2_m0->is_wiped());
    EXPECT_TRUE(q2_m1->is_wiped());
    // A wiped node must have lost its edges as well as being flagged; mux() gave it one fanin for
    // this check.
    EXPECT_TRUE(q2_m1->fanin().empty());
    EXPECT_TRUE(q0_m2->is_wiped());
    EXPECT_FALSE(q0_m1->is_wiped());
    EXPECT_FALSE(unnamed->is_wiped()) << "its name lacks the record's fragment";
    EXPECT_FALSE(no_tile->is_wiped()) << "no pad names the quad of its tile";
    const std::vector<std::string>& lines = MSG_SINK::get().debug_lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Disabling ZE_TEST_CLKRX_MUX_RE mux.CLKRX, shoreline: 1, quad: 2, mux: 1"),
              lines.end());
}

// Quad 3 is the highest quad the table holds, so this covers its last row. The second tile shows
// that an unknown quad is skipped rather than treated as quad 0, whose entries are true here as
// well.
TEST_F(CLKRX_DISTANCE, AllTrueTableWipesEveryGovernedNodeOfAKnownTile) {
    tile(1, 1, "a_b_3_0");
    tile(2, 1, nullptr);  // a pad without the key: the tile stays unknown
    FPP_RR_NODE* known = mux(1, 1, 0);
    FPP_RR_NODE* unknown = mux(2, 1, 0);
    std::fill(std::begin(record.m_out_of_reach), std::end(record.m_out_of_reach), true);
    run();
    EXPECT_TRUE(known->is_wiped());
    EXPECT_FALSE(unknown->is_wiped());
}

TEST_F(CLKRX_DISTANCE, WithoutRecordsOrTrueEntriesNothingIsWiped) {
    tile(1, 1, "a_b_1_0");
    FPP_RR_NODE* node = mux(1, 1, 0);
    run();  // a record whose table is all false
    EXPECT_FALSE(node->is_wiped());
    // Removed after run(), since start() and the first pass use the device data. Without it the
    // hook has no records to apply and must still succeed.
    f.context.m_device_data = nullptr;
    EXPECT_TRUE(feature.alter_device());
    EXPECT_FALSE(node->is_wiped());
}

// A pad key that the device data should never hold ends the hook as an internal error, never as an
// escaping exception or a read outside the table.
struct BAD_PAD_KEY {
    const char* key;
    const char* error;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the key for a failing
// parameter, where it would otherwise print the struct's raw bytes.
void PrintTo(const BAD_PAD_KEY& c, std::ostream* os) { *os << c.key; }
struct CLKRX_BAD_PAD_KEY : CLKRX_DISTANCE, ::testing::WithParamInterface<BAD_PAD_KEY> {};

// Repeats the steps of run() instead of calling it, because run() asserts that the hook succeeds.
TEST_P(CLKRX_BAD_PAD_KEY, IsAnInternalError) {
    tile(1, 1, GetParam().key);
    mux(1, 1, 0);
    // With each entry true, a lookup that slipped past the range check could show up as a wiped
    // node rather than as nothing.
    std::fill(std::begin(record.m_out_of_reach), std::end(record.m_out_of_reach), true);
    f.data.m_clkrx_distance_records = {record};
    f.start();
    feature.set_context(&f.context);
    EXPECT_INTERNAL_ERROR(feature.alter_device(), GetParam().error);
}

// The keys fail at different steps: the quad field "x" has no digits, the shoreline 99999999999
// does not fit an int, "a_b_1" splits into three fields where four are needed, and quad 4 lies
// just past the last quad, 3, while its multiplexer rank 0 is valid.
INSTANTIATE_TEST_SUITE_P(
    Keys, CLKRX_BAD_PAD_KEY,
    ::testing::Values(BAD_PAD_KEY{"a_b_x_1", "invalid stoi argument"},
                      BAD_PAD_KEY{"a_b_1_99999999999", "stoi argument out of range"},
                      BAD_PAD_KEY{"a_b_1", "fields.size() >= 4"},
                      BAD_PAD_KEY{"a_b_4_1",
                                  "where.quad >= 0 && where.quad < QUADS && where.mux >= 0 && where.mux < MUXES"}),
    CASE_NAME());

// Leading blanks and a sign are accepted, and reading stops at the first character that is not a
// digit, so "2a" gives 2. A negative number is returned as it is; rejecting it is left to the
// range check on quad and multiplexer.
TEST(ClkrxPadField, LeadingDecimalDigitsAsTheStandardConversionReadsThem) {
    EXPECT_EQ(HSSI_FPP_CLKRX_DISTANCE_LIMITATION::pad_field_number("2a"), 2);
    EXPECT_EQ(HSSI_FPP_CLKRX_DISTANCE_LIMITATION::pad_field_number(" 12"), 12);
    EXPECT_EQ(HSSI_FPP_CLKRX_DISTANCE_LIMITATION::pad_field_number("-1"), -1);
    EXPECT_INTERNAL_ERROR(HSSI_FPP_CLKRX_DISTANCE_LIMITATION::pad_field_number(""), "invalid stoi argument");
}

}  // namespace

}  // namespace ze_routing_features_test
