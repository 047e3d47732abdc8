// The placer design-builder interface on a generated ZB part: the cells, links, clusters and
// requirements each decision makes in the placer's design.
#include "modules/hssi_fpp_design_builder_if.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_util.h"
#include "foundation/hssi_element_name.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_node_testing.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cdb/cdb_atom_term_testing.h"
#include "platform/cdb/cdb_pcc_atom_info.h"
#include "platform/cfg/cfg.h"
#include "platform/dev/dsym.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/pcc_merge_atom_groups.h"
#include "platform/fpp/pcc_merge_atom_groups_testing.h"
#include "platform/fpp/pcc_module_testing.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/p2x/p2x.h"
#include "platform/p2x/p2x_testing.h"
#include "platform_fixtures/synth/synth_design.h"
#include "tests/support/internal_error.h"
#include "tests/support/module_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace synth_xcvr;
using IPORT = HINF_ELEMENT_IPORT_INFO;
using OPORT = HINF_ELEMENT_OPORT_INFO;

// Wires a generated part, a netlist design made on it and a module into one environment, then
// hands out builders that all work on the same placer design. A test normally makes cells first,
// because links and registrations depend on the atom already having one, and then asks the builder
// for links, clusters or requirements. Results are read back from part.fpp_design, from the
// module's recorded cluster requests or from p2x_cell_ports(). Atoms and cells are matched through
// the atom id that the cell carries as its payload.
struct FPP_DESIGN_BUILDER_IF : ::testing::Test {
    // Members are built in declaration order, and the order matters: the design is generated from
    // part, and atoms takes the address of the design's netlist. Destruction runs the other way
    // round, so atoms goes before the netlist it points to.
    ZB_PART part{3};
    std::unique_ptr<SYNTH_XCVR_DESIGN> design = synth_make_xcvr_design(*part.part);
    CDB_PCC_ATOM_INFO atoms{&design->netlist()};
    TEST_ZB_MODULE module;
    HSSI_DEVICE_INFO* info = nullptr;

    FPP_DESIGN_BUILDER_IF() {
        part.attach(module);
        pcc_module_set_atom_info(module, &atoms);
        // The utility is not owned by the fixture, so each test initialises it again with its own
        // device and netlist, and only then takes info from it.
        hssi_get_util()->init(&part.part->device.device(), &design->netlist(), 1, true, false);
        info = hssi_get_util()->get_device_info();
    }
    // The merge groups are optional. Only the test of the merge requirement passes them; the
    // others run the builder with null and must still get their cells, links and clusters.
    std::unique_ptr<HSSI_FPP_DESIGN_BUILDER_IF> sink(PCC_MERGE_ATOM_GROUPS* merge_groups = nullptr) {
        return std::make_unique<HSSI_FPP_DESIGN_BUILDER_IF>(&module, info, &module.common_symbols(), &part.fpp_design,
                                                            merge_groups);
    }
    FPP_CELL* cell_of(const CDB_ATOM_NODE* atom) const { return part.fpp_design.cell_with_payload(atom->get_id()); }
    // Looks up a term of the atom by port type, while in() below goes through the call that adds a
    // term.
    static CDB_ATOM_OTERM* out(CDB_ATOM_NODE* atom, uint32_t port) {
        return atom->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(port));
    }
    // Adding rather than looking up lets a test pick the index itself, such as core input 2,
    // without arranging it in the generated design first.
    static CDB_ATOM_ITERM* in(CDB_ATOM_NODE* atom, uint32_t port, uint16_t index = 0) {
        return cdb_atom_node_add_input_term(*atom, static_cast<DB_INPUT_PORT_TYPE>(port), index);
    }
    // "<element>-<port>-<index>" as the shared cell's port names spell a port.
    static std::string port_text(DEV_ELEMENT_ENUM element, DB_INPUT_PORT_TYPE type, int index) {
        // The core source test puts "PLD_TO_HSSI_OUT-" in front of this text and a source number
        // behind it, so port index 0 with the second source ends in "-0-1".
        return hssi_element_name(element) + "-" + dsym_enum_to_string(type, DSYM_STRING_NAME) + "-" +
               std::to_string(index);
    }
};

// The second create_cell for the same atom must change nothing. The requirement cells are compared
// as a whole vector, so a requirement added twice would show up as a second entry even though the
// design still held one cell.
TEST_F(FPP_DESIGN_BUILDER_IF, CellsAreMadeOncePerAtomWithOneMergeRequirement) {
    PCC_MERGE_ATOM_GROUPS groups("HSSI", nullptr, {});
    auto builder_if = sink(&groups);
    CDB_ATOM_NODE* tx = design->channels[0].tx_buf;
    builder_if->create_cell(tx);
    builder_if->create_cell(tx);
    ASSERT_NE(cell_of(tx), nullptr);
    EXPECT_EQ(part.fpp_design.cells().size(), 1u);
    EXPECT_EQ(cell_of(tx)->type(), PCC_TRANSLATOR::get().element_to_symbol(part.part->table.tx_buf));
    EXPECT_EQ(pcc_merge_atom_groups_requirement_cells(groups), std::vector<FPP_CELL*>{cell_of(tx)});
}

// The two link calls differ in the destination port. link_oterm_to_pld_input spells a port of its
// own from the OPORT key, while link_oterm_to_common_pld_input uses the plain HSSI_TO_PLD_IN
// symbol. Both must end on the same shared cell.
TEST_F(FPP_DESIGN_BUILDER_IF, TransceiverOutputsLinkToOneSharedPldInterfaceCell) {
    const SYNTH_XCVR_DESIGN_CHANNEL& ch = design->channels[0];
    const DEV_ELEMENT_ENUM adapter = part.part->table.pld_adapt_rx;
    auto builder_if = sink();
    // Neither building the builder nor asking for the shared cell creates it; it appears with the
    // first link that needs it.
    EXPECT_EQ(builder_if->pld_interface_cell(), nullptr);
    builder_if->create_cell(ch.pld_adapt_rx);
    builder_if->create_cell(design->channels[1].pld_adapt_rx);
    builder_if->link_oterm_to_pld_input(out(ch.pld_adapt_rx, OPORT_PLD_ADAPT_DCM),
                                        OPORT(adapter, static_cast<DB_OUTPUT_PORT_TYPE>(OPORT_PLD_ADAPT_DCM), 0));
    FPP_CELL* shared = builder_if->pld_interface_cell();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->name(), "HSSI_PLD_INTERFACE");
    EXPECT_EQ(shared->type(), module.common_symbols().HSSI_PLD_INTERFACE);
    builder_if->link_oterm_to_common_pld_input(out(design->channels[1].pld_adapt_rx, OPORT_PLD_ADAPT_DCM));
    EXPECT_EQ(builder_if->pld_interface_cell(), shared);
    // The pointer comparison alone would not notice a second interface cell left behind in the
    // design, so the cells of that type are counted as well.
    EXPECT_EQ(part.fpp_design.cells(module.common_symbols().HSSI_PLD_INTERFACE).size(), 1u);

    ASSERT_EQ(part.fpp_design.links().size(), 2u);
    // Links are read by position, in the order they were made: entry 0 is channel 0 with its own
    // port, entry 1 is channel 1 with the common port.
    const FPP_LINK* own = part.fpp_design.links()[0];
    EXPECT_EQ(own->src(), cell_of(ch.pld_adapt_rx));
    EXPECT_EQ(own->dst(), shared);
    EXPECT_EQ(std::string(own->dst_port().cname()),
              "HSSI_TO_PLD_IN-" + hssi_element_name(adapter) + "-" +
                  dsym_enum_to_string(static_cast<DB_OUTPUT_PORT_TYPE>(OPORT_PLD_ADAPT_DCM), DSYM_STRING_NAME) + "-0");
    // oport_symbol_of returns a pair of element symbol and port symbol, and a link end takes the
    // second.
    EXPECT_EQ(own->src_port(),
              module.oport_symbol_of(adapter, static_cast<DB_OUTPUT_PORT_TYPE>(OPORT_PLD_ADAPT_DCM), 0).second);
    EXPECT_EQ(part.fpp_design.links()[1]->dst_port(), module.common_symbols().HSSI_TO_PLD_IN);

    // An atom without a cell gets no link.
    builder_if->link_oterm_to_pld_input(out(design->channels[2].pld_adapt_rx, OPORT_PLD_ADAPT_DCM), OPORT());
    // Channel 2's adapter was never passed to create_cell. The shared cell exists by now, so it is
    // the absent source cell that keeps the count at 2.
    EXPECT_EQ(part.fpp_design.links().size(), 2u);
}

// Each representative IPORT has its own counter. A source is told apart by its output term
// together with the inversion of the input it feeds: a source seen before gets its old number
// back, a new one gets the next number.
TEST_F(FPP_DESIGN_BUILDER_IF, CoreSourcesAreNumberedPerRepresentativeAndPolarity) {
    const DEV_ELEMENT_ENUM adapter = part.part->table.pld_adapt_tx;
    const auto core_in = static_cast<DB_INPUT_PORT_TYPE>(IPORT_PLD_ADAPT_CORE);
    CDB_ATOM_NODE* a0 = design->channels[0].pld_adapt_tx;
    CDB_ATOM_NODE* a1 = design->channels[1].pld_adapt_tx;
    CDB_ATOM_OTERM* src = out(design->channels[0].core_src, 9);
    CDB_ATOM_OTERM* other = out(design->channels[1].core_src, 9);
    // Inversion belongs to the input term and not to the source, so the same src can be seen plain
    // through index 0 and inverted through index 1.
    CDB_ATOM_ITERM* inverted = in(a1, IPORT_PLD_ADAPT_CORE, 1);
    cdb_atom_iterm_set_inverted(*inverted, true);
    // The two representatives differ only in their index, which is enough to start a separate
    // count.
    const IPORT rep(adapter, core_in, 0);
    const IPORT rep2(adapter, core_in, 1);

    auto builder_if = sink();
    builder_if->create_cell(a0);
    builder_if->create_cell(a1);
    // One link call with the source port name it must produce. The steps share one builder, so
    // each expected number depends on the steps before it and they cannot be reordered freely.
    struct STEP {
        CDB_ATOM_OTERM* src;
        CDB_ATOM_ITERM* iterm;
        IPORT rep;
        std::string port;
    };
    const std::string r = "PLD_TO_HSSI_OUT-" + port_text(adapter, core_in, 0) + "-";
    const std::string r2 = "PLD_TO_HSSI_OUT-" + port_text(adapter, core_in, 1) + "-";
    // On rep, src takes 0, other takes 1, the inverted src takes 2 and a missing source takes 3.
    // Null is numbered like any other source, so the second unconnected input shares 3 instead of
    // taking 4. On rep2 the count begins again at 0, although src was already known under rep.
    const STEP steps[] = {
        {src, in(a0, IPORT_PLD_ADAPT_CORE), rep, r + "0"},
        {src, in(a1, IPORT_PLD_ADAPT_CORE), rep, r + "0"},  // same source, same polarity: same port
        {other, in(a1, IPORT_PLD_ADAPT_CORE), rep, r + "1"},
        {src, inverted, rep, r + "2"},  // the same source inverted is another source
        {nullptr, in(a0, IPORT_PLD_ADAPT_CORE, 1), rep, r + "3"},
        {nullptr, in(a1, IPORT_PLD_ADAPT_CORE, 2), rep, r + "3"},
        {src, in(a0, IPORT_PLD_ADAPT_CORE), rep2, r2 + "0"},  // numbered per representative
    };
    for (const STEP& step : steps) {
        builder_if->link_pld_to_hssi_iport(step.src, step.iterm, step.rep);
        // Reading the last link works because each call adds exactly one, which the total after
        // the loop confirms.
        const FPP_LINK* link = part.fpp_design.links().back();
        EXPECT_EQ(std::string(link->src_port().cname()), step.port);
        EXPECT_EQ(link->src(), builder_if->pld_interface_cell());
        EXPECT_EQ(link->dst(), cell_of(step.iterm->get_atom()));
    }
    // Seven steps give seven links: a repeated source shares the port of the interface cell, but
    // each call still makes its own link.
    EXPECT_EQ(part.fpp_design.links().size(), std::size(steps));
}

// Takes one builder through a record that makes clusters, a record that extends one of them and a
// record that cannot be met. Pads are not direct children of the clusters but hang below the
// buffers, so the pad count has to look through the whole subtree.
TEST_F(FPP_DESIGN_BUILDER_IF, ClusterRecordsMakeClusterCellsWithTheirPadCount) {
    auto builder_if = sink();
    // The I/O placer made the I/O cells; pads hang below their buffers.
    for (const SYNTH_XCVR_DESIGN_CHANNEL& ch : design->channels) {
        builder_if->create_cell(ch.rx_buf);
        FPP_CELL* ibuf = module.create_cell(module.m_io_input_buffer_symbol, ch.io_in);
        ibuf->add_child(module.create_cell(module.m_io_pad_symbol, ch.rx_pad));
    }
    // The test relies on entry 0 being the record that yields HSSI_RX_CHANNEL_CLUSTER cells. The
    // type check stops it here if the order of the table changes, before the later checks fail in
    // a confusing way.
    const HINF_CLUSTER_RECORD& rx_record = module.device_data()->get_cluster_infos()[0];
    ASSERT_EQ(rx_record.m_cluster_type, 7);
    EXPECT_TRUE(builder_if->create_cluster(rx_record));
    const FPP_SYMBOL rx_channel = FPP_SYMBOL::use("HSSI_RX_CHANNEL_CLUSTER");
    ASSERT_EQ(part.fpp_design.cells(rx_channel).size(), design->channels.size());
    for (FPP_CELL* cluster : part.fpp_design.cells(rx_channel)) {
        // Each channel has one pad below its input buffer, so the expected count is 1. The
        // information is in the count; the value of the requirement stays null.
        const FPP_REQUIREMENT* pads = cluster->requirement(module.common_symbols().HSSI_BONDED_IO_PADS);
        ASSERT_NE(pads, nullptr);
        EXPECT_EQ(pads->count(), 1);
        EXPECT_TRUE(pads->value().is_null());
    }

    // A later record of the same type that adds cells to the clusters updates their count; the
    // clusters it leaves alone keep theirs.
    const synth_xcvr::FAMILY_TABLE& t = part.part->table;
    builder_if->create_cell(design->channels[0].cdr_pll);
    FPP_CELL* cdr = cell_of(design->channels[0].cdr_pll);
    // The extra pad makes the effect of the next record visible, because the cluster that takes in
    // the CDR cell must then count one pad more.
    cdr->add_child(module.create_cell(module.m_io_pad_symbol, std::string("extra_pad")));
    const std::vector<HINF_CLUSTER_INFO> cdr_to_rx = {
        {t.cdr_pll, static_cast<DB_OUTPUT_PORT_TYPE>(OPORT_CDR_CLOCK), HINF_CLUSTER_TYPE_NONE, t.rx_buf,
         static_cast<DB_INPUT_PORT_TYPE>(IPORT_RX_CDR_CLOCK), HINF_CLUSTER_TYPE_NONE}};
    // Reusing the cluster type of rx_record is what lets the CDR cell join an existing RX channel
    // cluster through its connection to the RX buffer.
    const HINF_CLUSTER_RECORD more{rx_record.m_cluster_type, HINF_CONST_ARRAY<HINF_CLUSTER_INFO>(
                                                                 static_cast<int>(cdr_to_rx.size()), cdr_to_rx.data())};
    EXPECT_TRUE(builder_if->create_cluster(more));
    ASSERT_NE(cdr->parent(), nullptr);
    // Only channel 0 has a CDR cell, so one cluster now holds its own pad and the extra one, which
    // makes 2. The new count replaces the old one; adding it on top would give 1 + 2 = 3.
    for (FPP_CELL* cluster : part.fpp_design.cells(rx_channel)) {
        EXPECT_EQ(cluster->requirement(module.common_symbols().HSSI_BONDED_IO_PADS)->count(),
                  cluster == cdr->parent() ? 2 : 1);
    }

    // A record the framework cannot meet adds nothing and fails: a TX buffer and its output buffer
    // already held by two different TX channel clusters cannot join one.
    const SYNTH_XCVR_DESIGN_CHANNEL& ch = design->channels[0];
    const FPP_SYMBOL tx_channel = FPP_SYMBOL::use("HSSI_TX_CHANNEL_CLUSTER");
    builder_if->create_cell(ch.tx_buf);
    FPP_CELL* obuf = module.create_cell(module.m_io_output_buffer_symbol, ch.io_out);
    module.create_cell(tx_channel, std::string("holder_a"))->add_child(cell_of(ch.tx_buf));
    module.create_cell(tx_channel, std::string("holder_b"))->add_child(obuf);
    // With this pad, holder_b has something to count. A requirement missing from both holders
    // therefore shows that a failed record leaves the count step out, not that there were no pads.
    obuf->add_child(module.create_cell(module.m_io_pad_symbol, ch.tx_pad));
    EXPECT_FALSE(builder_if->create_cluster(module.device_data()->get_cluster_infos()[1]));
    for (FPP_CELL* holder : part.fpp_design.cells(tx_channel))
        EXPECT_EQ(holder->requirement(module.common_symbols().HSSI_BONDED_IO_PADS), nullptr);
}

// This looks at the requests the module records, not at finished clusters. An empty connection
// list still makes a request, while a disabled DCM output makes none, so the number of requests
// goes 1, 2, 2, 3.
TEST_F(FPP_DESIGN_BUILDER_IF, ClusteringConnectionsLeaveOutPeripheryAndDcmPorts) {
    const synth_xcvr::FAMILY_TABLE& t = part.part->table;
    auto builder_if = sink();
    const OPORT rx_out(t.rx_buf, static_cast<DB_OUTPUT_PORT_TYPE>(OPORT_RX_DATA_OUT), 0);
    const IPORT adapter_in(t.pld_adapt_rx, static_cast<DB_INPUT_PORT_TYPE>(IPORT_PLD_ADAPT_RX), 0);
    const IPORT io_in(synth::IO_OUTPUT_BUFFER, static_cast<DB_INPUT_PORT_TYPE>(IPORT_OBUF_DATA_IN), 0);

    builder_if->create_clustering_connection(rx_out, {adapter_in, io_in});
    ASSERT_EQ(pcc_module_cluster_requests(module).size(), 1u);
    const PCC_CLUSTER_INFO& request = pcc_module_cluster_requests(module).back();
    EXPECT_TRUE(request.m_type.is_null());
    ASSERT_EQ(request.m_connections.size(), 1u);  // the I/O buffer is periphery (section 4)
    const PCC_CLUSTERING_CONNECTION& c = request.m_connections[0];
    EXPECT_EQ(c.m_src_type, PCC_TRANSLATOR::get().element_to_symbol(t.rx_buf));
    EXPECT_EQ(c.m_src_port_type, rx_out.m_port_type);
    EXPECT_EQ(c.m_src_index, 0);
    EXPECT_EQ(c.m_dst_type, PCC_TRANSLATOR::get().element_to_symbol(t.pld_adapt_rx));
    EXPECT_EQ(c.m_dst_index, 0);
    EXPECT_EQ(c.m_flag, 1);

    // Only periphery inputs: still asked, with no connection.
    builder_if->create_clustering_connection(rx_out, {io_in});
    ASSERT_EQ(pcc_module_cluster_requests(module).size(), 2u);
    EXPECT_TRUE(pcc_module_cluster_requests(module).back().m_connections.empty());

    // The DCM path switch keeps the DCM output types out; others are unaffected.
    const OPORT dcm(t.pld_adapt_rx, static_cast<DB_OUTPUT_PORT_TYPE>(OPORT_PLD_ADAPT_DCM), 0);
    // The builder already exists when the switch is turned on, so the setting has to take effect
    // at the call and not be fixed at construction.
    cfg_set_on("hssi_disable_dcm_path");
    // adapter_in was accepted as a destination earlier, so only the DCM source can be the reason
    // that no request is added.
    builder_if->create_clustering_connection(dcm, {adapter_in});
    EXPECT_EQ(pcc_module_cluster_requests(module).size(), 2u);
    builder_if->create_clustering_connection(rx_out, {adapter_in});
    EXPECT_EQ(pcc_module_cluster_requests(module).size(), 3u);
}

// The cases close in on the one accepted link: no cell, no link, a link from the wrong cell type,
// and finally a link from the clock cell type.
TEST_F(FPP_DESIGN_BUILDER_IF, InputLinkedFromTheCoreClockIsReported) {
    const synth_xcvr::FAMILY_TABLE& t = part.part->table;
    CDB_ATOM_NODE* rx = design->channels[0].rx_buf;
    CDB_ATOM_ITERM* cdr_clock = rx->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(IPORT_RX_CDR_CLOCK));
    ASSERT_NE(cdr_clock, nullptr);
    auto builder_if = sink();
    // The key is an output that is written on success. It starts as an unrelated port, so that a
    // write during the failing calls would be noticed.
    OPORT key(t.tx_buf, static_cast<DB_OUTPUT_PORT_TYPE>(1), 1);
    EXPECT_FALSE(builder_if->iterm_has_link(cdr_clock, key));  // no cell yet
    builder_if->create_cell(rx);
    EXPECT_FALSE(builder_if->iterm_has_link(cdr_clock, key));  // no link
    EXPECT_EQ(key, OPORT(t.tx_buf, static_cast<DB_OUTPUT_PORT_TYPE>(1), 1));

    const auto rx_port = module.iport_symbol_of(t.rx_buf, cdr_clock->get_port_type(), 0);
    const auto clock = PCC_TRANSLATOR::get().oport_to_symbols(static_cast<DEV_ELEMENT_ENUM>(559),
                                                              static_cast<DB_OUTPUT_PORT_TYPE>(22), 0);
    FPP_CELL* other = module.create_cell(FPP_SYMBOL::use("OTHER"), std::string("other"));
    // This link uses the same source port symbol as the real clock, so matching the port alone is
    // not enough; the type of the source cell must match too.
    FPP_LINK::create(other, clock.second, cell_of(rx), rx_port.second, false);
    EXPECT_FALSE(builder_if->iterm_has_link(cdr_clock, key));  // from another cell type
    // The link from the other cell stays in place, so the search has to go past a link that does
    // not match and still find this one on the same input.
    FPP_CELL* clock_cell = module.create_cell(clock.first, std::string("clock"));
    FPP_LINK::create(clock_cell, clock.second, cell_of(rx), rx_port.second, false);
    EXPECT_TRUE(builder_if->iterm_has_link(cdr_clock, key));
    EXPECT_EQ(key, OPORT(static_cast<DEV_ELEMENT_ENUM>(559), static_cast<DB_OUTPUT_PORT_TYPE>(22), 0));
    // A null input term breaks a precondition and raises an internal error; it is not answered
    // with false like an input without a link.
    EXPECT_INTERNAL_ERROR(builder_if->iterm_has_link(nullptr, key), "iterm != NULL");
}

// For each connection, the cluster takes in the cell that is linked to one of its members,
// provided there is exactly one candidate.
TEST_F(FPP_DESIGN_BUILDER_IF, ChannelClusterAdoptsOneCellPerConnection) {
    const synth_xcvr::FAMILY_TABLE& t = part.part->table;
    auto builder_if = sink();
    const auto adapter_port =
        module.oport_symbol_of(t.pld_adapt_tx, static_cast<DB_OUTPUT_PORT_TYPE>(OPORT_PLD_ADAPT_MUX), 0);
    const auto tx_port = module.iport_symbol_of(t.tx_buf, static_cast<DB_INPUT_PORT_TYPE>(IPORT_TX_DATA_IN), 0);
    // A TX channel cluster holding a channel's TX buffer; the adapters drive the buffers.
    const auto channel_of = [&](const SYNTH_XCVR_DESIGN_CHANNEL& ch, const std::string& name) {
        builder_if->create_cell(ch.tx_buf);
        FPP_CELL* channel = module.create_cell(FPP_SYMBOL::use("HSSI_TX_CHANNEL_CLUSTER"), name);
        channel->add_child(cell_of(ch.tx_buf));
        return channel;
    };
    // The adapter gets a cell and a link but no parent, which leaves the adoption to
    // create_channel_cluster.
    const auto drive = [&](CDB_ATOM_NODE* adapter, CDB_ATOM_NODE* tx) {
        builder_if->create_cell(adapter);
        FPP_LINK::create(cell_of(adapter), adapter_port.second, cell_of(tx), tx_port.second, false);
    };
    const SYNTH_XCVR_DESIGN_CHANNEL& ch0 = design->channels[0];
    FPP_CELL* channel0 = channel_of(ch0, "tx_channel0");
    drive(ch0.pld_adapt_tx, ch0.tx_buf);

    const auto connections = module.device_data()->get_channel_cluster_connections();
    builder_if->create_channel_cluster(connections);
    EXPECT_EQ(cell_of(ch0.pld_adapt_tx)->parent(), channel0);
    builder_if->create_channel_cluster(connections);  // adopting again changes nothing
    // The two children are the TX buffer, added by hand, and the adapter, adopted in the first
    // pass.
    EXPECT_EQ(channel0->children().size(), 2u);

    // Two adapters driving one TX buffer: which one belongs to the channel is unknown.
    const SYNTH_XCVR_DESIGN_CHANNEL& ch1 = design->channels[1];
    channel_of(ch1, "tx_channel1");
    drive(ch1.pld_adapt_tx, ch1.tx_buf);
    drive(design->channels[2].pld_adapt_tx, ch1.tx_buf);
    // The call covers channel 0 again, where the single adapter is already settled. Only
    // tx_channel1, with two candidates for one connection, can trip the check.
    EXPECT_INTERNAL_ERROR(builder_if->create_channel_cluster(connections), "dst_cells.size() == 1");
}

// A registration needs a term that is not null, an atom whose element is in the set and a cell for
// that atom. The first three calls each lack one of these, so only the last two leave entries, in
// call order.
TEST_F(FPP_DESIGN_BUILDER_IF, CoreInterfaceRegistrationOfPortsOfTheListedElements) {
    const synth_xcvr::FAMILY_TABLE& t = part.part->table;
    const SYNTH_XCVR_DESIGN_CHANNEL& ch = design->channels[0];
    auto builder_if = sink();
    CDB_ATOM_OTERM* dcm = out(ch.pld_adapt_rx, OPORT_PLD_ADAPT_DCM);
    CDB_ATOM_ITERM* core = in(ch.pld_adapt_tx, IPORT_PLD_ADAPT_CORE);
    const HSSI_DESIGN_BUILDER_IF::ELEMENT_SET adapters = {t.pld_adapt_rx, t.pld_adapt_tx};

    builder_if->register_p2x_oterm(dcm, adapters);  // no cell yet: nothing
    builder_if->create_cell(ch.pld_adapt_rx);
    builder_if->create_cell(ch.pld_adapt_tx);
    builder_if->register_p2x_oterm(dcm, {t.tx_buf});  // not a listed element: nothing
    builder_if->register_p2x_oterm(nullptr, adapters);
    builder_if->register_p2x_oterm(dcm, adapters);
    builder_if->register_p2x_iterm(core, adapters);
    ASSERT_EQ(p2x_cell_ports().size(), 2u);
    EXPECT_EQ(p2x_cell_ports()[0].m_cell, cell_of(ch.pld_adapt_rx));
    EXPECT_EQ(p2x_cell_ports()[0].m_oterm, dcm);
    EXPECT_EQ(p2x_cell_ports()[0].m_link_type, P2X::CORE_REGULAR);
    EXPECT_EQ(p2x_cell_ports()[1].m_cell, cell_of(ch.pld_adapt_tx));
    EXPECT_EQ(p2x_cell_ports()[1].m_iterm, core);
}

}  // namespace
