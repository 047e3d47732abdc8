// The framework module's creation operations: locations and nodes named and placed by the gid
// provider, clustered locations, cells for atoms, clustering and the restrict bracket.
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/fpp/pcc_atom_info.h"
#include "platform/fpp/pcc_module.h"
#include "platform/fpp/pcc_module_testing.h"
#include "platform_fixtures/fpp/pcc_gid_info_table.h"
#include "tests/support/internal_error.h"
#include "tests/support/symbols.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <tuple>

namespace {

// Atoms are opaque to the framework: stand-in handles that are never dereferenced.
CDB_ATOM_NODE* atom(FPP_PAYLOAD id) {
    // Spaces the handles 16 bytes apart from a nonzero base, so id 7 becomes 0x10070 and even id 0
    // differs from nullptr. ATOM_TABLE::id_of reverses this arithmetic, so base and step must
    // change in both places together.
    return reinterpret_cast<CDB_ATOM_NODE*>(static_cast<uintptr_t>(0x10000 + id * 16));
}

// Answers the module's netlist questions without a netlist: ids and names are computed from the
// handle itself, and only the fanout needs data, which a test assigns to connections.
class ATOM_TABLE : public PCC_ATOM_INFO {
public:
    FPP_PAYLOAD id_of(const CDB_ATOM_NODE* a) const override {
        // Undoes atom(): 0x10070 less the base is 0x70, and 0x70 / 16 gives 7. The result means
        // something only for handles made by atom(), so a null pointer must not be passed in.
        return static_cast<FPP_PAYLOAD>((reinterpret_cast<uintptr_t>(a) - 0x10000) / 16);
    }
    std::string name_of(const CDB_ATOM_NODE* a) const override { return "atom_" + std::to_string(id_of(a)); }
    // Ids from 100 up count as unknown and yield nullptr, so a test that needs the way back from
    // id to atom has to stay below 100.
    CDB_ATOM_NODE* atom_of(FPP_PAYLOAD id) const override { return id < 100 ? atom(id) : nullptr; }
    // Matches a connection on the source atom and the two port types. Both port indexes are
    // ignored, so a request for index 0 and one for PCC_ANY_PORT_INDEX find the same atoms here.
    std::vector<CDB_ATOM_NODE*> fanout_atoms(const CDB_ATOM_NODE* a, DB_OUTPUT_PORT_TYPE oport, uint16_t,
                                             DB_INPUT_PORT_TYPE iport, uint16_t) const override {
        std::vector<CDB_ATOM_NODE*> result;
        // A linear scan that keeps the order of the table and does not drop duplicates; no match
        // gives an empty vector.
        for (const auto& [from, to] : connections)
            if (std::get<0>(from) == id_of(a) && std::get<1>(from) == oport && std::get<1>(to) == iport)
                result.push_back(atom(std::get<0>(to)));
        return result;
    }
    // (atom, output port) -> (atom, input port)
    std::vector<std::pair<std::tuple<FPP_PAYLOAD, uint32_t>, std::tuple<FPP_PAYLOAD, uint32_t>>> connections;
};

// Declares the module last, so it is destroyed first, while the device, design and tables whose
// addresses it was given still exist. Keep that order when adding members.
struct MODULE_FIXTURE {
    FPP_DEVICE device;
    FPP_DESIGN design;
    PCC_GID_INFO_TABLE gids;
    ATOM_TABLE atoms;
    PCC_MODULE module;
    // Connects all four collaborators. Tests of a missing one build a bare PCC_MODULE instead and
    // set only what the case needs.
    MODULE_FIXTURE() {
        pcc_module_set_fpp_device(module, &device);
        pcc_module_set_fpp_design(module, &design);
        pcc_module_set_gid_info(module, &gids);
        pcc_module_set_atom_info(module, &atoms);
    }
};

}  // namespace

TEST(PccModule, LocationsAndNodesComeFromTheGidProvider) {
    MODULE_FIXTURE f;
    // A row is gid, name, x, y and an optional z. The second row leaves z out, and its name and
    // position are checked on a node rather than a location.
    f.gids.add(40, "HSSI_PMA_TX_X12_Y3_N0", 12, 3, 1).add(900, "RE_TX_CLK", 12, 4);
    FPP_LOCATION* block = f.module.create_location_with_gid(sym("HSSI_PMA_TX"), 40);
    EXPECT_EQ(block->name(), "HSSI_PMA_TX_X12_Y3_N0");
    EXPECT_EQ(block->payload(), 40);
    EXPECT_EQ(std::make_tuple(block->x(), block->y(), block->z()), std::make_tuple(12, 3, 1));
    // The gid is kept as the payload, which is why it can be read back from the location and also
    // used to find it on the device.
    EXPECT_EQ(PCC_MODULE::get_gid_from_fpp_location(block), 40u);
    EXPECT_EQ(f.device.get_location_by_payload(40), block);

    // A location made from a name alone has no gid, and asking for one yields the illegal id
    // instead of an error. A null location gets the same answer.
    FPP_LOCATION* plain = f.module.create_location(sym("HSSI_PLD_INTERFACE"), "HSSI_PLD_INTERFACE");
    EXPECT_EQ(PCC_MODULE::get_gid_from_fpp_location(plain), DEV_ILLEGAL_GLOBAL_ID);
    EXPECT_EQ(PCC_MODULE::get_gid_from_fpp_location(nullptr), DEV_ILLEGAL_GLOBAL_ID);

    // A device node, then the same gid again: the existing node whatever location or type is asked.
    FPP_RR_NODE* re = f.module.create_or_get_node(900, nullptr, FPP_NULL);
    // With no location and a null type the node stands alone on the device; its name and
    // coordinates are taken from the table row for gid 900.
    EXPECT_EQ(re->location(), nullptr);
    EXPECT_EQ(re->name(), "RE_TX_CLK");
    EXPECT_EQ(std::make_pair(re->x(), re->y()), std::make_pair(12, 4));
    EXPECT_EQ(re->capacity(), 1);
    // Lookup by gid comes before creation, so a caller cannot use a second call to move a node to
    // another location or give it another type.
    EXPECT_EQ(f.module.create_or_get_node(900, block, sym("PORT")), re);
    EXPECT_EQ(f.device.get_rr_node_by_payload(900), re);
    EXPECT_EQ(PCC_MODULE::get_gid_from_fpp_rr_node(re), 900u);

    // Gid 901 has no row in the table, yet creation succeeds. Given a location and a type, the
    // node can also be found from the location by that type.
    FPP_RR_NODE* port = f.module.create_or_get_node(901, block, sym("PORT"));
    EXPECT_EQ(port->location(), block);
    EXPECT_EQ(block->rr_node(sym("PORT")), port);
    EXPECT_EQ(port->name(), "901") << "a gid unknown to the table is named by its number";
    // This node is made directly on the device and never receives a gid, so the query must report
    // the illegal id.
    EXPECT_EQ(PCC_MODULE::get_gid_from_fpp_rr_node(FPP_RR_NODE::create(&f.device, true)), DEV_ILLEGAL_GLOBAL_ID);
    EXPECT_INTERNAL_ERROR(f.module.create_or_get_node(DEV_ILLEGAL_GLOBAL_ID, nullptr, FPP_NULL),
                          "gid != DEV_ILLEGAL_GLOBAL_ID");

    // Only the device is set here, which leaves the gid table as the missing collaborator that the
    // assertion names.
    PCC_MODULE unwired;
    pcc_module_set_fpp_device(unwired, &f.device);
    EXPECT_INTERNAL_ERROR(unwired.create_location_with_gid(sym("HSSI_PMA_TX"), 41), "m_gid_info != NULL");
    // Creation by name needs no gid table, but it still needs a device to hold the location.
    PCC_MODULE no_device;
    EXPECT_INTERNAL_ERROR(no_device.create_location(sym("X"), "x"), "m_fpp_device != NULL");
}

TEST(PccModule, CreateClusteredLocation) {
    MODULE_FIXTURE f;
    FPP_SYMBOL cluster = sym("IO_CLUSTER"), buffer = sym("IO_INPUT_BUFFER"), pad = sym("IO_PAD");
    auto loc = [&](FPP_SYMBOL type, const char* name) { return f.module.create_location(type, name); };
    FPP_LOCATION* a = loc(buffer, "a");
    FPP_LOCATION* b = loc(pad, "b");
    FPP_LOCATION* c = loc(pad, "c");
    FPP_LOCATION* d = loc(pad, "d");

    // Neither has a cluster: a new one named "<type>_<index>" holds both.
    bool created = false;
    // The two null parent types mean that a and b themselves are clustered, not some ancestor of
    // theirs. Index 4 ends up in the name, and the children keep the argument order.
    FPP_LOCATION* first = f.module.create_clustered_location(cluster, a, b, 4, FPP_NULL, FPP_NULL, &created);
    EXPECT_TRUE(created);
    EXPECT_EQ(first->name(), "IO_CLUSTER_4");
    EXPECT_EQ(first->get_children(), (std::vector<FPP_LOCATION*>{a, b}));
    EXPECT_EQ(f.device.get_locations(cluster), std::vector<FPP_LOCATION*>{first});

    // Only one has: the other joins its cluster.
    EXPECT_EQ(f.module.create_clustered_location(cluster, c, a, 5, FPP_NULL, FPP_NULL, &created), first);
    // The flag was still true from the first call, so false here proves that the call writes it in
    // both outcomes. Index 5 goes unused because no location was made.
    EXPECT_FALSE(created);
    EXPECT_EQ(c->parent(), first);

    // Both in the same cluster: nothing changes.
    EXPECT_EQ(f.module.create_clustered_location(cluster, b, c, 6, FPP_NULL, FPP_NULL, &created), first);
    EXPECT_FALSE(created);
    // The children are a, b and c, so repeating the request for b and c did not add either of them
    // twice.
    EXPECT_EQ(first->get_children().size(), 3u);

    // Both clustered, but apart: internal error, and no flag needed.
    FPP_LOCATION* second =
        f.module.create_clustered_location(cluster, d, loc(pad, "e"), 7, FPP_NULL, FPP_NULL, nullptr);
    // Neither d nor e had a cluster, so they get one of their own. The null flag pointer shows
    // that the caller may decline to be told whether a location was created.
    EXPECT_NE(second, first);
    // a sits in the first cluster and d in the second. Joining them would mean merging two
    // clusters, which the call refuses to do.
    EXPECT_INTERNAL_ERROR(f.module.create_clustered_location(cluster, a, d, 8, FPP_NULL, FPP_NULL, &created),
                          "Non-matching Parents for blocks to be clustered");

    // a and b already share a cluster, yet the null type still fails: the arguments are checked
    // even where no new cluster would be needed.
    EXPECT_INTERNAL_ERROR(f.module.create_clustered_location(FPP_NULL, a, b, 0, FPP_NULL, FPP_NULL, nullptr),
                          "cluster_type != FPP_NULL");
    EXPECT_INTERNAL_ERROR(f.module.create_clustered_location(cluster, a, nullptr, 0, FPP_NULL, FPP_NULL, nullptr),
                          "second != NULL");
}

TEST(PccModule, ClusteredLocationTakesTheParentOfTheGivenType) {
    MODULE_FIXTURE f;
    FPP_SYMBOL channel_cluster = sym("HSSI_TX_CHANNEL_CLUSTER"), bank = sym("HSSI_SIX_PACK_CLUSTER");
    FPP_LOCATION* ch0 = f.module.create_location(channel_cluster, "ch0");
    FPP_LOCATION* ch1 = f.module.create_location(channel_cluster, "ch1");
    FPP_LOCATION* tx0 = f.module.create_location(sym("HSSI_PMA_TX"), "tx0");
    FPP_LOCATION* tx1 = f.module.create_location(sym("HSSI_PMA_TX"), "tx1");
    // Gives each block a channel cluster as its parent, so that the call below has an ancestor of
    // the requested type to climb to.
    ch0->add_child(tx0);
    ch1->add_child(tx1);
    bool created = false;
    // Each block is first replaced by its ancestor of the parent type: tx0 becomes ch0 and tx1
    // becomes ch1. Neither of these has a bank yet, so a new one is created to hold them.
    FPP_LOCATION* six =
        f.module.create_clustered_location(bank, tx0, tx1, 0, channel_cluster, channel_cluster, &created);
    EXPECT_TRUE(created);
    EXPECT_EQ(six->get_children(), (std::vector<FPP_LOCATION*>{ch0, ch1})) << "the channel clusters, not the blocks";
    // The bank is reached only through the channel cluster; it must not become a second direct
    // parent of the block.
    EXPECT_EQ(tx0->parents(), std::vector<FPP_LOCATION*>{ch0});
    // No ancestor of the parent type: the location itself is clustered.
    FPP_LOCATION* lone = f.module.create_location(sym("HSSI_PMA_TX"), "lone");
    // lone has no channel cluster and stands for itself, while tx1 climbs to ch1, which is already
    // in the bank. Only one side is clustered, so lone joins that bank directly, beside the
    // channel clusters.
    EXPECT_EQ(f.module.create_clustered_location(bank, lone, tx1, 1, channel_cluster, channel_cluster, &created), six);
    EXPECT_EQ(lone->parent(), six);
}

TEST(PccModule, CellsForAtomsAndNames) {
    MODULE_FIXTURE f;
    // Name and payload both come from the atom table: handle 0x10070 has id 7, which gives
    // "atom_7" and payload 7.
    FPP_CELL* cell = f.module.create_cell(sym("HSSI_PMA_TX"), atom(7));
    EXPECT_EQ(cell->type(), sym("HSSI_PMA_TX"));
    EXPECT_EQ(cell->name(), "atom_7");
    EXPECT_EQ(cell->payload(), 7);
    EXPECT_EQ(cell->module(), &f.module);
    EXPECT_EQ(f.design.cell_with_payload(7), cell);
    // The way back goes through the payload: 7 is handed to the atom table, which rebuilds the
    // same handle.
    EXPECT_EQ(f.module.get_atom_from_fpp_cell(cell), atom(7));

    // A cell made from a name has no atom behind it. It carries FPP_NO_PAYLOAD, which the atom
    // query answers with nullptr, as it does for a null cell.
    FPP_CELL* pld = f.module.create_cell(sym("HSSI_PLD_INTERFACE"), "HSSI_PLD_INTERFACE");
    EXPECT_EQ(pld->name(), "HSSI_PLD_INTERFACE");
    EXPECT_EQ(pld->payload(), FPP_NO_PAYLOAD);
    EXPECT_EQ(f.module.get_atom_from_fpp_cell(pld), nullptr);
    EXPECT_EQ(f.module.get_atom_from_fpp_cell(nullptr), nullptr);

    PCC_MODULE no_netlist;
    pcc_module_set_fpp_design(no_netlist, &f.design);
    // The cell does carry payload 7, but this module has no atom table to resolve it. Asking is
    // tolerated and gives nullptr, whereas creating a cell for an atom without the table is an
    // internal error.
    EXPECT_EQ(no_netlist.get_atom_from_fpp_cell(cell), nullptr);
    EXPECT_INTERNAL_ERROR(no_netlist.create_cell(sym("X"), atom(8)), "m_atom_info != NULL");
}

TEST(PccModule, ClusterCellsFollowsTheNetlistAllOrNothing) {
    MODULE_FIXTURE f;
    FPP_SYMBOL tx = sym("TX_PCS"), pma = sym("TX_PMA"), type = sym("HSSI_TX_CHANNEL_CLUSTER");
    FPP_CELL* pcs0 = f.module.create_cell(tx, atom(1));
    FPP_CELL* pma0 = f.module.create_cell(pma, atom(2));
    FPP_CELL* pcs1 = f.module.create_cell(tx, atom(3));
    FPP_CELL* pma1 = f.module.create_cell(pma, atom(4));
    // Atom 1 drives atom 2 and atom 3 drives atom 4 over ports 10 to 20. The third row joins 3 and
    // 4 again over ports 11 to 21, for the later requests that name those ports.
    f.atoms.connections = {{{1, 10}, {2, 20}}, {{3, 10}, {4, 20}}, {{3, 11}, {4, 21}}};
    // Selects the first two rows of the netlist, so it asks for two groups: atoms 1 and 2, and
    // atoms 3 and 4.
    PCC_CLUSTER_INFO info(type);
    info.add_connection(PCC_CLUSTERING_CONNECTION{tx, DB_OUTPUT_PORT_TYPE(10), PCC_ANY_PORT_INDEX, pma,
                                                  DB_INPUT_PORT_TYPE(20), PCC_ANY_PORT_INDEX, 0});

    // A group spread over two clusters of the type: the request fails and nothing changes.
    FPP_CELL* held_a = f.module.create_cell(type, std::string("held_a"));
    FPP_CELL* held_b = f.module.create_cell(type, std::string("held_b"));
    // pcs1 and pma1 are connected and so belong in one group, but each is already held by a
    // different cluster of the requested type.
    held_a->add_child(pcs1);
    held_b->add_child(pma1);
    // Taken after the two holders are made, so any cluster cell left behind by the failed request
    // would show up as a difference.
    size_t cells_before = f.design.cells().size();
    EXPECT_FALSE(f.module.cluster_cells(info));
    EXPECT_EQ(f.design.cells().size(), cells_before);
    // The pair pcs0 and pma0 could have been clustered without conflict. It stays unclustered
    // because the other group failed, so conflicts must be found before anything is changed.
    EXPECT_EQ(pcs0->parent(), nullptr);

    // Otherwise each connected pair gets its cluster cell; a cell held by a cluster of another type brings
    // its outermost holder along (an I/O buffer its I/O cluster).
    FPP_DESIGN clean;
    // Moves the module to an empty design, free of the two conflicting holders. The cell variables
    // are reassigned to new cells for the same atoms.
    pcc_module_set_fpp_design(f.module, &clean);
    pcs0 = f.module.create_cell(tx, atom(1));
    pma0 = f.module.create_cell(pma, atom(2));
    pcs1 = f.module.create_cell(tx, atom(3));
    pma1 = f.module.create_cell(pma, atom(4));
    FPP_CELL* foreign = f.module.create_cell(sym("OTHER"), std::string("foreign"));
    FPP_CELL* outer = f.module.create_cell(sym("OUTER"), std::string("outer"));
    // Builds a chain of two holders above pma1, neither of the requested type, so the outermost
    // holder can be told apart from the direct one.
    outer->add_child(foreign);
    foreign->add_child(pma1);
    EXPECT_TRUE(f.module.cluster_cells(info));
    const std::vector<FPP_CELL*>& clusters = clean.cells(type);
    ASSERT_EQ(clusters.size(), 2u);
    EXPECT_EQ(clusters[0]->children(), (std::vector<FPP_CELL*>{pcs0, pma0}));
    // pma1 is represented by outer, the top of its chain, so the cluster holds pcs1 and outer.
    // Adding pma1 itself would have taken it away from foreign.
    EXPECT_EQ(clusters[1]->children(), (std::vector<FPP_CELL*>{pcs1, outer}));
    EXPECT_EQ(pma1->parent(), foreign);
    // A second request of the same type joins the existing clusters.
    PCC_CLUSTER_INFO again(type);
    // Ports 11 to 21 match only the third row, atoms 3 and 4. These already share a cluster, so
    // the count stays at two.
    again.add_connection(PCC_CLUSTERING_CONNECTION{tx, DB_OUTPUT_PORT_TYPE(11), 0, pma, DB_INPUT_PORT_TYPE(21), 0, 0});
    EXPECT_TRUE(f.module.cluster_cells(again));
    EXPECT_EQ(clean.cells(type).size(), 2u);
    // The null type clusters nothing: its flagged connections link the connected cells, once.
    PCC_CLUSTER_INFO links(FPP_NULL);
    // Flag 1 asks for a link on ports 10 to 20, which match both pairs. The connection on 11 to 21
    // has flag 0; if it linked too, pma1 would end up with two links.
    links.add_connection(PCC_CLUSTERING_CONNECTION{tx, DB_OUTPUT_PORT_TYPE(10), 0, pma, DB_INPUT_PORT_TYPE(20), 0, 1});
    links.add_connection(PCC_CLUSTERING_CONNECTION{tx, DB_OUTPUT_PORT_TYPE(11), 0, pma, DB_INPUT_PORT_TYPE(21), 0, 0});
    const size_t cells_now = clean.cells().size();
    EXPECT_TRUE(f.module.cluster_cells(links));
    // Repeating the request must find the existing links, or the counts below would be two instead
    // of one.
    EXPECT_TRUE(f.module.cluster_cells(links));
    EXPECT_EQ(clean.cells().size(), cells_now);
    // The links join the connected cells themselves: the link into pma1 comes from pcs1, although
    // outer represented pma1 when clustering.
    for (auto [src, dst] : {std::pair{pcs0, pma0}, std::pair{pcs1, pma1}}) {
        ASSERT_EQ(dst->links().size(), 1u) << "the unflagged connection links nothing";
        EXPECT_EQ(dst->links()[0]->src(), src);
        EXPECT_EQ(dst->links()[0]->dst(), dst);
    }
    // One link is listed at both of its ends, so the source cells see it as well.
    EXPECT_TRUE(pcs0->links().size() == 1 && pma1->links().size() == 1);
    // Every request is recorded, even one that fails: the refused one, the successful one, again,
    // and links twice make five. Index 0 is therefore the refused request and index 3 the first
    // with the null type.
    ASSERT_EQ(pcc_module_cluster_requests(f.module).size(), 5u);
    EXPECT_EQ(pcc_module_cluster_requests(f.module)[0].m_connections[0].m_src_port_type, DB_OUTPUT_PORT_TYPE(10));
    EXPECT_TRUE(pcc_module_cluster_requests(f.module)[3].m_type.is_null());
}

TEST(PccModule, ClusterPair) {
    MODULE_FIXTURE f;
    FPP_CELL* src = f.module.create_cell(sym("A"), atom(1));
    FPP_CELL* dst = f.module.create_cell(sym("B"), atom(2));
    PCC_CLUSTERING_CONNECTION connection{sym("A"), DB_OUTPUT_PORT_TYPE(5), 0, sym("B"), DB_INPUT_PORT_TYPE(6), 1, 1};
    // With the null type the pair is accepted but not clustered, so the output list and map may be
    // null. The call is still recorded, together with its connection.
    EXPECT_TRUE(f.module.cluster_pair(src, DB_OUTPUT_PORT_TYPE(5), 0, dst, DB_INPUT_PORT_TYPE(6), 1, FPP_NULL,
                                      connection, nullptr, nullptr));
    EXPECT_EQ(src->parent(), nullptr);
    ASSERT_EQ(pcc_module_cluster_pair_requests(f.module).size(), 1u);
    EXPECT_EQ(pcc_module_cluster_pair_requests(f.module)[0].m_dst, dst);
    EXPECT_EQ(pcc_module_cluster_pair_requests(f.module)[0].m_connection.m_flag, 1);

    std::vector<FPP_CELL*> clusters;
    std::map<FPP_CELL*, FPP_CELL*> cluster_of;
    // The same pair with a real type gets a cluster cell holding both ends. The new cell is
    // appended to the list, and the map leads from a member to its cluster.
    EXPECT_TRUE(f.module.cluster_pair(src, DB_OUTPUT_PORT_TYPE(5), 0, dst, DB_INPUT_PORT_TYPE(6), 1, sym("PAIR"),
                                      connection, &clusters, &cluster_of));
    ASSERT_EQ(clusters.size(), 1u);
    EXPECT_EQ(src->parent(), clusters[0]);
    EXPECT_EQ(dst->parent(), clusters[0]);
    EXPECT_EQ(cluster_of[dst], clusters[0]);
}

TEST(PccModule, RestrictBracket) {
    PCC_MODULE module;
    EXPECT_EQ(pcc_module_restrict_depth(module), 0);
    module.init_restrict();
    // The bracket nests: two calls bring the depth to 2, and each removal takes off one level.
    module.init_restrict();
    module.remove_restrict();
    EXPECT_EQ(pcc_module_restrict_depth(module), 1);
    module.remove_restrict();
    EXPECT_EQ(pcc_module_restrict_depth(module), 0);
    // A removal without a matching init is an internal error, so the depth cannot go below zero.
    EXPECT_INTERNAL_ERROR(module.remove_restrict(), "m_restrict_depth > 0");
}
