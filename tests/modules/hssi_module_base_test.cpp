// The module base's helpers: the placement check that reports unplaced transceiver cells, the
// depth-limited walk to reachable locations, positive pads, port symbols, clustering requests for an
// output term's fan-out and the atom-netlist dump.
#include "device_model/hssi_device_info.h"
#include "device_model/hssi_util.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_netlist_testing.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_node_testing.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cdb/cdb_chip_db_entry.h"
#include "platform/cfg/cfg.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/fpp/pcc_module_testing.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/gen/gen_db_dir.h"
#include "platform/gen/gen_db_dir_testing.h"
#include "platform/msg/msg_sink_testing.h"
#include "tests/support/hssi_device_info_test_access.h"
#include "tests/support/internal_error.h"
#include "tests/support/module_fixture.h"
#include "tests/support/symbols.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using ACCESS = HSSI_DEVICE_INFO_TEST_ACCESS;

namespace {

// Gives each test a new module attached to a generated part. The tests put cells, locations and
// routing nodes into the part's placer objects, call one helper of the module and check its return
// value, the messages it sent, the requests it recorded or the file it wrote. The routing tests
// extend the fixture with a source location and small functions that grow a graph from it.
struct MODULE_BASE : ::testing::Test {
    ZB_PART part;
    // Declared after part, so the module is destroyed first, while the part it is attached to
    // still exists.
    std::unique_ptr<ZIDE_DB_FPP_MODULE> module;

    MODULE_BASE() {
        module = std::make_unique<ZIDE_DB_FPP_MODULE>();
        part.attach(*module);
        // No netlist is given here. The tests that need atoms build a netlist of their own.
        hssi_get_util()->init(&part.part->device.device(), nullptr, 1, true, false);
    }
    FPP_CELL* cell(FPP_SYMBOL type, const std::string& name) {
        FPP_CELL* c = module->create_cell(type, name);
        return c;
    }
    FPP_SYMBOL element_symbol(DEV_ELEMENT_ENUM element) { return PCC_TRANSLATOR::get().element_to_symbol(element); }
};

// Two transceiver cells are unplaced, but one message is expected, and it names tx0, which was
// created first. The number of messages must not grow with the number of unplaced cells.
TEST_F(MODULE_BASE, AnUnplacedTransceiverCellIsReportedOnce) {
    FPP_LOCATION* somewhere = part.fpp_device.create_location(sym("ANY"), "somewhere");
    cell(element_symbol(synth::IO_PAD), "placed_pad")->place(somewhere);
    cell(element_symbol(part.part->table.tx_buf), "tx0");
    cell(element_symbol(part.part->table.rx_buf), "rx0");
    // The sink is shared, so anything reported during set-up has to be dropped before messages are
    // counted.
    MSG_SINK::get().clear();
    EXPECT_FALSE(module->all_cells_placed());
    ASSERT_EQ(MSG_SINK::get().messages().size(), 1u);
    EXPECT_EQ(MSG_SINK::get().messages()[0].id, 24539u);
    EXPECT_NE(MSG_SINK::get().messages()[0].text.find("tx0"), std::string::npos);
}

// By default only transceiver cells decide the result, so an unplaced pad and a cell whose type is
// no element both pass. With the switch on they make the check fail, but silently: the caller gets
// false and no message.
TEST_F(MODULE_BASE, OtherUnplacedCellsCountOnlyWithTheSwitch) {
    cell(element_symbol(synth::IO_PAD), "pad0");
    cell(sym("NO_ELEMENT_AT_ALL"), "thing");
    MSG_SINK::get().clear();
    EXPECT_TRUE(module->all_cells_placed());
    cfg_set_on("check_all_fpp_cells_are_placed");
    EXPECT_FALSE(module->all_cells_placed());
    EXPECT_TRUE(MSG_SINK::get().messages().empty());
}

// A routing graph: the source location's port P drives wires that lead to destination locations.
struct ROUTING : MODULE_BASE {
    FPP_SYMBOL loc_type = sym("DST_LOC");
    FPP_SYMBOL port = sym("P");
    FPP_SYMBOL in_port = sym("IN");
    // The base fixture is built before these initialisers run, so part is ready for use. src must
    // stay ahead of src_node, which is created on it.
    FPP_LOCATION* src = part.fpp_device.create_location(sym("SRC_LOC"), "src");
    FPP_RR_NODE* src_node = FPP_RR_NODE::create(src, port, false, true);

    // A wire belongs to the device and not to a location, so the walk passes through it, whereas a
    // node on a location ends the path.
    FPP_RR_NODE* wire() { return FPP_RR_NODE::create(&part.fpp_device, true); }
    FPP_LOCATION* destination(const char* name, FPP_RR_NODE* driver, FPP_SYMBOL type, FPP_SYMBOL node_port) {
        FPP_LOCATION* location = part.fpp_device.create_location(type, name);
        // The new node hangs directly on the driver, so the location lies one step deeper than the
        // driver does.
        driver->add_fanout(FPP_RR_NODE::create(location, node_port, false, true));
        return location;
    }
    std::vector<FPP_LOCATION*> reachable(int depth, FPP_SYMBOL dst_port) {
        // The helper appends to the vector it is given, so each call starts with an empty one.
        std::vector<FPP_LOCATION*> out;
        module->reachable_locations(src, port, loc_type, dst_port, out, depth);
        return out;
    }
};

TEST_F(ROUTING, FindsEachMatchingLocationOnceWithinTheDepth) {
    FPP_LOCATION* direct = destination("direct", src_node, loc_type, in_port);
    // These two decoys each match in only one respect, location type or port, and must both be
    // left out.
    destination("wrong_type", src_node, sym("OTHER"), in_port);
    destination("wrong_port", src_node, loc_type, sym("OTHER_PORT"));
    FPP_RR_NODE* w1 = wire();
    FPP_RR_NODE* w2 = wire();
    src_node->add_fanout(w1);
    src_node->add_fanout(w2);
    FPP_LOCATION* behind = destination("behind", w1, loc_type, in_port);
    // A second path to the same location at the same depth; the location must still be reported
    // once.
    w2->add_fanout(behind->rr_node(in_port));
    // A loop back to the source location's own node: the source is never reported.
    w2->add_fanout(src_node);

    // Depth counts fan-out steps from the source node. direct is one step away, behind is two
    // steps away through w1 or w2, so a depth of 1 finds only the first.
    EXPECT_EQ(reachable(1, in_port), (std::vector<FPP_LOCATION*>{direct}));
    EXPECT_EQ(reachable(2, in_port), (std::vector<FPP_LOCATION*>{direct, behind}));
    EXPECT_TRUE(reachable(1, sym("NO_SUCH_PORT")).empty());

    // The walk ends at a location: nothing beyond `direct` is reached through it.
    direct->rr_node(in_port)->add_fanout(behind->rr_node(in_port));
    // Starting with direct already in the vector shows that the call neither clears it nor
    // compares its finds with earlier entries. Duplicates are removed only within one call.
    std::vector<FPP_LOCATION*> out{direct};
    module->reachable_locations(src, port, loc_type, in_port, out, 1);
    EXPECT_EQ(out, (std::vector<FPP_LOCATION*>{direct, direct}));  // appended, not cleared
}

// Following each path separately would take about 10^12 walks, so the test can finish only if
// nodes already visited are not expanded again for each path.
TEST_F(ROUTING, ManyPathsToOneLocationAreWalkedOnce) {
    // 40 diamonds in a row: 2^40 paths to the destination.
    FPP_RR_NODE* tip = src_node;
    // Each diamond adds two steps, from tip to left or right and from there to join. After 40
    // rounds tip is at depth 80, and the destination hung on it is at depth 81.
    for (int i = 0; i < 40; ++i) {
        FPP_RR_NODE* left = wire();
        FPP_RR_NODE* right = wire();
        FPP_RR_NODE* join = wire();
        tip->add_fanout(left);
        tip->add_fanout(right);
        left->add_fanout(join);
        right->add_fanout(join);
        tip = join;
    }
    FPP_LOCATION* far = destination("far", tip, loc_type, in_port);
    EXPECT_EQ(reachable(100, in_port), (std::vector<FPP_LOCATION*>{far}));
    // A depth of 80 ends at the last join, one step short of the destination.
    EXPECT_TRUE(reachable(80, in_port).empty());
}

// Null pointers, null symbols and a depth of 0 are mistakes of the caller and raise internal
// errors. A port that the source location merely does not have is an ordinary case with an empty
// result.
TEST_F(ROUTING, BrokenArgumentsAreInternalErrors) {
    std::vector<FPP_LOCATION*> out;
    EXPECT_INTERNAL_ERROR(module->reachable_locations(nullptr, port, loc_type, in_port, out, 1), "src_loc != NULL");
    EXPECT_INTERNAL_ERROR(module->reachable_locations(src, FPP_NULL, loc_type, in_port, out, 1),
                          "src_port_type != FPP_NULL");
    EXPECT_INTERNAL_ERROR(module->reachable_locations(src, port, loc_type, FPP_NULL, out, 1),
                          "dst_loc_type != FPP_NULL && dst_port_type != FPP_NULL");
    EXPECT_INTERNAL_ERROR(module->reachable_locations(src, port, loc_type, in_port, out, 0), "max_rr_depth > 0");
    // A source without a node of the port finds nothing.
    module->reachable_locations(src, sym("UNUSED"), loc_type, in_port, out, 3);
    EXPECT_TRUE(out.empty());
}

// A pad cell is negative when it carries the NEGATIVE_PAD requirement, a pad location when it
// carries the NEGATIVE_PAD resource. The same rule is checked on both trees.
TEST_F(MODULE_BASE, ThePositivePadIsTheFirstPadThatIsNotNegative) {
    const FPP_SYMBOL pad_type = module->m_io_pad_symbol;
    const FPP_SYMBOL negative = sym("NEGATIVE_PAD");
    FPP_CELL* cluster = cell(sym("IO_CLUSTER"), "cluster");
    FPP_CELL* negative_pad = cell(pad_type, "pad_n");
    FPP_CELL* positive_pad = cell(pad_type, "pad_p");
    negative_pad->add_requirement(FPP_REQUIREMENT(negative, FPP_VAL(FPP_NULL), 1, 0));
    // The negative pad goes in first, so simply taking the first pad would give the wrong answer.
    cluster->add_child(negative_pad);
    cluster->add_child(positive_pad);
    EXPECT_EQ(module->positive_pad_cell(cluster), positive_pad);
    EXPECT_EQ(module->positive_pad_cell(positive_pad), nullptr);  // no pad below it

    FPP_LOCATION* site = part.fpp_device.create_location(sym("IO_CLUSTER"), "site");
    FPP_LOCATION* n_loc = part.fpp_device.create_location(pad_type, "n_loc");
    FPP_LOCATION* p_loc = part.fpp_device.create_location(pad_type, "p_loc");
    n_loc->add_resource(FPP_RESOURCE::create_simple(negative, FPP_VAL(FPP_NULL), 1, 0), false);
    site->add_child(n_loc);
    site->add_child(p_loc);
    EXPECT_EQ(hssi_positive_pad_location(module.get(), site), p_loc);
    EXPECT_EQ(hssi_positive_pad_location(module.get(), n_loc), nullptr);
}

// A bundle entry counts for one exact element, port type and index. It replaces the port symbol
// with the common bundle symbol and leaves the element symbol as it was.
TEST_F(MODULE_BASE, PortSymbolsComeFromTheTranslatorOrTheLogicalBundle) {
    const DEV_ELEMENT_ENUM tx = part.part->table.tx_buf;
    const auto port_type = static_cast<DB_INPUT_PORT_TYPE>(2905);
    // The same port is asked for before and after the entry is inserted, so an answer remembered
    // from the first call would fail the second check.
    EXPECT_EQ(module->iport_symbol_of(tx, port_type, 1), PCC_TRANSLATOR::get().iport_to_symbols(tx, port_type, 1));
    ACCESS::logical_bundle_iports(*hssi_get_util()->get_device_info())
        .insert(HINF_ELEMENT_IPORT_INFO(tx, port_type, 1));
    EXPECT_EQ(module->iport_symbol_of(tx, port_type, 1),
              std::make_pair(element_symbol(tx), module->common_symbols().HSSI_IPORT_LOGICAL_BUNDLE));
    const auto oport_type = static_cast<DB_OUTPUT_PORT_TYPE>(16803);
    ACCESS::logical_bundle_oports(*hssi_get_util()->get_device_info())
        .insert(HINF_ELEMENT_OPORT_INFO(tx, oport_type, 0));
    EXPECT_EQ(module->oport_symbol_of(tx, oport_type, 0),
              std::make_pair(element_symbol(tx), module->common_symbols().HSSI_OPORT_LOGICAL_BUNDLE));
    // Outside the transceiver section a bundle entry does not count.
    ACCESS::logical_bundle_iports(*hssi_get_util()->get_device_info())
        .insert(HINF_ELEMENT_IPORT_INFO(synth::IO_PAD, port_type, 0));
    EXPECT_EQ(module->iport_symbol_of(synth::IO_PAD, port_type, 0),
              PCC_TRANSLATOR::get().iport_to_symbols(synth::IO_PAD, port_type, 0));
}

// Terms lead to cells through the atom ids set as payloads, and each pair of cells found this way
// becomes one request.
TEST_F(MODULE_BASE, AnOutputTermsFanoutIsAskedForAsClusterPairs) {
    CDB_ATOM_NETLIST netlist;
    CDB_ATOM_NODE* src_atom =
        cdb_atom_netlist_create_node(netlist, "src", static_cast<CDB_ATOM_TYPE>(1), part.part->table.tx_buf);
    CDB_ATOM_NODE* dst_atom =
        cdb_atom_netlist_create_node(netlist, "dst", static_cast<CDB_ATOM_TYPE>(1), part.part->table.rx_buf);
    // This atom never gets a cell, so its input term has no partner to cluster with.
    CDB_ATOM_NODE* cell_less =
        cdb_atom_netlist_create_node(netlist, "other", static_cast<CDB_ATOM_TYPE>(1), part.part->table.rx_buf);
    CDB_ATOM_OTERM* oterm = cdb_atom_node_add_output_term(*src_atom, static_cast<DB_OUTPUT_PORT_TYPE>(16803), 2);
    CDB_ATOM_ITERM* iterm = cdb_atom_node_add_input_term(*dst_atom, static_cast<DB_INPUT_PORT_TYPE>(2905), 3);
    CDB_ATOM_ITERM* unmatched = cdb_atom_node_add_input_term(*cell_less, static_cast<DB_INPUT_PORT_TYPE>(2905), 0);
    FPP_CELL* src_cell = cell(sym("SRC_T"), "src");
    src_cell->set_payload(src_atom->get_id());
    FPP_CELL* dst_cell = cell(sym("DST_T"), "dst");
    dst_cell->set_payload(dst_atom->get_id());

    // The term without a cell comes first, so the loop has to skip it and go on instead of
    // stopping there.
    module->cluster_oterm_fanout(oterm, {unmatched, iterm});
    ASSERT_EQ(pcc_module_cluster_pair_requests(*module).size(), 1u);
    const PCC_CLUSTER_PAIR_REQUEST& request = pcc_module_cluster_pair_requests(*module)[0];
    EXPECT_EQ(request.m_src, src_cell);
    EXPECT_EQ(request.m_dst, dst_cell);
    // The output index 2 and the input index 3 differ on purpose, so swapping them would be
    // noticed.
    EXPECT_EQ(request.m_oindex, 2);
    EXPECT_EQ(request.m_iindex, 3);
    EXPECT_TRUE(request.m_cluster_type.is_null());
    // The connection takes its types from the cells, SRC_T and DST_T, and not from the elements of
    // the atoms.
    EXPECT_EQ(request.m_connection.m_src_type, sym("SRC_T"));
    EXPECT_EQ(request.m_connection.m_dst_type, sym("DST_T"));
    EXPECT_EQ(request.m_connection.m_flag, 1);

    EXPECT_INTERNAL_ERROR(module->cluster_oterm_fanout(nullptr, {}), "oterm != NULL");
    // A null entry in the list is an error, unlike a term whose atom has no cell, which is
    // skipped.
    EXPECT_INTERNAL_ERROR(module->cluster_oterm_fanout(oterm, {nullptr}), "iterm != NULL");
}

// The dump goes to the database directory, under a name joined from the owner's prefix, the given
// text and the id, with no separator added.
TEST_F(MODULE_BASE, TheAtomNetlistDumpIsNamedByPrefixTextAndId) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "gxlink_module_dump";
    std::filesystem::create_directories(dir);
    gen_set_db_dir_path(dir.string());
    CDB_ATOM_NETLIST netlist;
    cdb_atom_netlist_create_node(netlist, "atom_a", static_cast<CDB_ATOM_TYPE>(1), part.part->table.tx_buf);
    CDB_CHIP_DB_ENTRY entry(&netlist);
    pcc_module_set_chip_db_entry(*module, &entry);
    PCC_MODULE_OWNER owner("run_");
    pcc_module_set_owner(*module, &owner);
    module->dump_atom_netlist("after_rotation", 12);
    // Here "run_", "after_rotation" and 12 give run_after_rotation12.abo.
    std::ifstream dump(dir / "run_after_rotation12.abo");
    ASSERT_TRUE(dump.good());
    std::string text((std::istreambuf_iterator<char>(dump)), std::istreambuf_iterator<char>());
    // Only the presence of the atom's name is checked, so the layout of the dump can change
    // without breaking this test.
    EXPECT_NE(text.find("atom_a"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
