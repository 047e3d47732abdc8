// The checker's cell and routing queries: the PLL, clock-select and reference-clock walks over the
// design's links, the blocks that serve a channel cell, the TX_CGB feeding locations, and the strip
// queries with the GT-side error.
#include "checker/hssi_cell_queries.h"
#include "checker/hssi_channel_set.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_singleton.h"
#include "checker/hssi_face.h"
#include "checker/hssi_refclk_set_rules.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "platform/cdb/cdb_atom_netlist_testing.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_cell_testing.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_requirement.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/msg/msg.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "tests/support/checker_fixture.h"
#include "tests/support/checker_test_access.h"
#include "tests/support/symbols.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds small designs out of cells and links, runs the checker's lookup functions over them, and
// compares the returned cells, names or indices with hand-worked answers. The fixture supplies the
// builders: cells are nested by parent, ports are joined by links from driver to receiver, and
// pads are wrapped in I/O clusters. Tests that look at channels wrap a cell or a location in a
// channel record and reach private state through the access helpers. Out-parameters are often
// reused from one call to the next, so whether a call resets or appends to them is part of what is
// checked.
struct QUERIES : ::testing::Test {
    // The family number goes straight to CHECKER_FIXTURE, 54 unless a derived fixture passes
    // another. The checker pointer is set in the body, once f is complete, and is borrowed through
    // f.
    explicit QUERIES(int family = 54) : f(family) { checker = f.acquire()->checker(); }

    // Without a parent the cell is a root. The nesting matters because the queries look at
    // parents, siblings and descendants as well as at links.
    FPP_CELL* cell(const std::string& type, const std::string& name, FPP_CELL* parent = nullptr) {
        FPP_CELL* made = f.cell(type, name);
        if (parent != nullptr) parent->add_child(made);
        return made;
    }
    // The first cell drives and the second receives, so a query that looks for sources starts at
    // dst and arrives at src. Swapping the pairs turns a feeding block into a fed one.
    static void link(FPP_CELL* src, const std::string& src_port, FPP_CELL* dst, const std::string& dst_port) {
        FPP_LINK::create(src, sym(src_port), dst, sym(dst_port), false);
    }
    // An I/O cluster cell under `parent` with a pad (with an atom); a negative pad when asked.
    FPP_CELL* pad(FPP_CELL* parent, const std::string& name, bool negative = false) {
        // The cluster gets a derived name, so the plain name belongs to the pad's atom, which is
        // what the expected sets list.
        FPP_CELL* cluster = cell("IO_CLUSTER", name + "_cluster", parent);
        // The pad is made with a netlist atom because the pad queries return atoms, not cells.
        FPP_CELL* made =
            f.framework.create_cell(CHECKER_ACCESS::types(checker).IO_PAD,
                                    cdb_atom_netlist_create_node(f.netlist, name, CDB_ATOM_TYPE{}, DEV_ELEMENT_ENUM{}));
        cluster->add_child(made);
        // The requirement is the one difference between a negative pad and a positive one. The
        // pad-atom queries are expected to leave such pads out.
        if (negative)
            made->add_requirement(FPP_REQUIREMENT(CHECKER_ACCESS::types(checker).NEGATIVE_PAD, FPP_VAL(), 1, 0));
        // The cluster is returned rather than the pad, so a test can link straight from it, as the
        // drivers of the reference-clock ports do.
        return cluster;
    }
    // Atoms are compared by instance name since pad() does not hand them out. Two atoms of the
    // same name would collapse into one entry, so each pad in a test needs its own name.
    static std::set<std::string> names(const std::set<CDB_ATOM_NODE*>& atoms) {
        std::set<std::string> result;
        for (const CDB_ATOM_NODE* atom : atoms) result.insert(atom->get_instance_name());
        return result;
    }
    // A record the test owns.
    HSSI_XCVR_CHANNEL* design_record(FPP_CELL* cell_of_record) {
        // The vector owns the record and the caller gets a borrowed pointer. That pointer stays
        // good when the vector grows, because the growth moves the smart pointers and not the
        // records.
        records.emplace_back(HSSI_XCVR_CHANNEL::construct_from_cell(HSSI_CHECKER_CHANNEL_MODEL(*checker),
                                                                    cell_of_record, HSSI_CLUSTER_CLASS::CHANNEL,
                                                                    HSSI_CHANNEL_KIND::TX, {}));
        return records.back().get();
    }
    // Same ownership as design_record(), but the record is built from a device location, which the
    // strip queries need.
    HSSI_XCVR_CHANNEL* device_record(FPP_LOCATION* location) {
        records.emplace_back(HSSI_XCVR_CHANNEL::construct_from_location(HSSI_CHECKER_CHANNEL_MODEL(*checker), location,
                                                                        HSSI_CLUSTER_CLASS::CHANNEL,
                                                                        HSSI_CHANNEL_KIND::TX, nullptr, nullptr));
        return records.back().get();
    }

    // Declared before the records, so it is destroyed after them. The records were built against
    // the checker that comes from f.
    CHECKER_FIXTURE f;
    HSSI_ERROR_MESSAGE_CHECKER* checker = nullptr;
    std::vector<std::unique_ptr<HSSI_XCVR_CHANNEL>> records;
    std::vector<std::unique_ptr<HSSI_XCVR_GROUP>> groups;
};

// Same builders with family 52, used for the lookup of the nearest channel by coordinates.
struct QUERIES_MODE_2 : QUERIES {
    QUERIES_MODE_2() : QUERIES(52) {}
};

// --- PLLs and clock selects

TEST_F(QUERIES, PllCellsAndClockSelects) {
    // Four cells for three outcomes: an LC PLL stands for itself, a core is represented by its
    // FFPLL_GROUP parent, and a core whose parent is some other group has no PLL cell.
    FPP_CELL* lc = cell("HSSI_LC_PLL", "lc");
    FPP_CELL* group = cell("FFPLL_GROUP", "group");
    FPP_CELL* core = cell("FPLL_CORE", "core", group);
    FPP_CELL* loose = cell("FPLL_CORE", "loose", cell("OTHER_GROUP", "other_group"));
    EXPECT_EQ(checker->pll_cell_of(lc), lc);
    EXPECT_EQ(checker->pll_cell_of(core), group);
    FPP_CELL* f_group = cell("F_PLL_GROUP", "f_group");
    // The cell's own type is no PLL type here, so the F_PLL_GROUP parent alone decides the answer.
    EXPECT_EQ(checker->pll_cell_of(cell("X", "x", f_group)), f_group);
    EXPECT_EQ(checker->pll_cell_of(loose), nullptr);

    // REFCLK_SELECT before MASTER before HSSI_XCVR_REFCLK_MUX, whatever their order below the cell.
    FPP_CELL* channel = cell("HSSI_TX_CHANNEL_CLUSTER", "channel");
    // The least preferred type is added first and the most preferred last. A search that took the
    // first match in child order would return the mux and fail both expectations.
    FPP_CELL* mux = cell("HSSI_XCVR_REFCLK_MUX", "mux", channel);
    FPP_CELL* master = cell("CGB_MASTER", "master", channel);
    EXPECT_EQ(checker->find_clock_select_descendant(channel), master);
    FPP_CELL* select = cell("CMU_REFCLK_SELECT", "select", channel);
    EXPECT_EQ(checker->find_clock_select_descendant(channel), select);
    // The mux has a matching type but no children. The search looks below the cell it is given and
    // never answers with that cell itself.
    EXPECT_EQ(checker->find_clock_select_descendant(mux), nullptr);

    // Beside the cell first (a type containing REFCLK_SELECT), else the cell's own HSSI_XCVR.
    FPP_CELL* pll = cell("HSSI_LC_PLL", "pll", channel);
    // The PLL has no children, so the select can come only from its siblings under the channel.
    EXPECT_EQ(checker->find_refclk_select_cell(pll), select);
    FPP_CELL* top = cell("HSSI_RX_CHANNEL_CLUSTER", "top");
    FPP_CELL* xcvr = cell("HSSI_XCVR", "xcvr", top);
    EXPECT_EQ(checker->find_refclk_select_cell(top), xcvr);
    // This cell has no parent to look beside and no HSSI_XCVR below, so both steps come up empty
    // and the result is null.
    EXPECT_EQ(checker->find_refclk_select_cell(lc), nullptr);
}

// Walks upstream from the channel. Muxes and the reference-clock cluster are passed through, a PLL
// ends its branch, and a block of another type ends it without a result.
TEST_F(QUERIES, FeedingPllsAreFoundThroughMuxesAndReferenceClockClustersOnceEach) {
    FPP_CELL* channel = cell("HSSI_TX_CHANNEL_CLUSTER", "channel");
    FPP_CELL* mux1 = cell("CLKMUX_GROUP", "mux1");
    FPP_CELL* mux2 = cell("CLKMUX_GROUP", "mux2");
    FPP_CELL* refclk = cell("HSSI_REFCLK_CLUSTER", "refclk");
    FPP_CELL* other = cell("HSSI_OTHER", "other");
    FPP_CELL* pll_a = cell("HSSI_LC_PLL", "pll_a");
    FPP_CELL* pll_b = cell("HSSI_LC_PLL", "pll_b");
    FPP_CELL* pll_c = cell("HSSI_CDR_PLL", "pll_c");
    FPP_CELL* pll_d = cell("HSSI_CDR_PLL", "pll_d");
    link(mux1, "O", channel, "I");
    link(pll_a, "O", channel, "I");
    link(refclk, "O", channel, "I");
    link(other, "O", channel, "I");
    link(mux2, "O", mux1, "I");
    link(pll_a, "O", mux2, "I");   // reached again behind two muxes
    link(pll_b, "O", pll_a, "I");  // behind a PLL: never looked for
    link(pll_c, "O", refclk, "I");
    link(pll_d, "O", other, "I");  // behind a block that is no mux
    std::vector<FPP_CELL*> out;
    checker->collect_feeding_plls({channel}, out);
    // Comparing vectors fixes order and count. The PLL that is linked directly and also sits
    // behind mux1 and mux2 must show up once, and pll_b and pll_d must be absent.
    EXPECT_EQ(out, (std::vector<FPP_CELL*>{pll_a, pll_c}));
}

TEST_F(QUERIES, CgbClockSourcesSplitPllsFromOtherInputs) {
    FPP_CELL* tx_cgb = cell("HSSI_PMA_TX_CGB", "tx_cgb");
    FPP_CELL* lc = cell("HSSI_LC_PLL", "lc");
    FPP_CELL* cdr = cell("HSSI_CDR_PLL", "cdr");
    FPP_CELL* loopback = cell("HSSI_LC_PLL", "loopback");
    FPP_CELL* fpll_group = cell("FFPLL_GROUP", "fpll_group");
    FPP_CELL* fpll = cell("FPLL_CORE", "fpll", fpll_group);
    FPP_CELL* master = cell("HSSI_PMA_CGB_MASTER", "master");
    cell("CGB_CLOCK_MASTER", "master_select", master);
    FPP_CELL* master_pll = cell("HSSI_LC_PLL", "master_pll");
    link(lc, "CLK", tx_cgb, "CLK_IN[0]");
    link(cdr, "CLK", tx_cgb, "CDR_DIRECT_CLK");
    // This source has the same type as the one on CLK_IN[0], so only the TX_RLPBK_IN port can send
    // it to the other inputs instead of the PLLs.
    link(loopback, "CLK", tx_cgb, "TX_RLPBK_IN");
    // The link starts at the core, but the expected entry is its group, the same substitution
    // pll_cell_of() makes.
    link(fpll, "CLK", tx_cgb, "CLK_IN[1]");
    link(master, "CLK", tx_cgb, "BOND_IN");
    link(master_pll, "CLK", master, "CLK_IN");
    link(lc, "CLK", master, "CLK_IN[1]");  // a PLL met twice

    std::vector<FPP_CELL*> plls;
    std::vector<FPP_CELL*> others;
    // The master that drives the cell is the return value, and the PLLs at the master's own inputs
    // join the same list. One call therefore yields lc and fpll_group from the cell itself and
    // master_pll from behind the master.
    EXPECT_EQ(checker->trace_cgb_clock_sources(plls, others, tx_cgb), master);
    EXPECT_EQ(plls, (std::vector<FPP_CELL*>{lc, fpll_group, master_pll}));
    EXPECT_EQ(others, (std::vector<FPP_CELL*>{cdr, loopback}));
}

TEST_F(QUERIES, APllIsATransmitPllOnlyWhenItClocksACgb) {
    FPP_CELL* channel = cell("HSSI_TX_CHANNEL_CLUSTER", "channel");
    FPP_CELL* lc = cell("HSSI_LC_PLL", "lc");
    // The start cell is a channel cluster and not a TX_CGB. The same kind of PLL that counted as a
    // transmit PLL in the test above now lands among the others.
    link(lc, "CLK", channel, "CLK_IN");
    std::vector<FPP_CELL*> plls;
    std::vector<FPP_CELL*> others;
    EXPECT_EQ(checker->trace_cgb_clock_sources(plls, others, channel), nullptr);
    EXPECT_TRUE(plls.empty());
    EXPECT_EQ(others, std::vector<FPP_CELL*>{lc});
}

// --- reference-clock pads

TEST_F(QUERIES, ReferenceClockPadsComeFromIoClustersMuxesAndReferenceClockClusters) {
    // The PLL's select sits beside it in its group.
    FPP_CELL* group = cell("LC_PLL_GROUP", "group");
    FPP_CELL* pll = cell("HSSI_LC_PLL", "pll", group);
    FPP_CELL* select = cell("LC_REFCLK_SELECT", "select", group);
    // A cluster with no parent counts as a reference-clock source. It hangs on the select and not
    // on the PLL, so it is found only if the walk also covers the select beside the PLL.
    link(pad(nullptr, "refclk_a"), "O", select, "IN[0]");
    FPP_CELL* rx_cluster = cell("HSSI_RX_CHANNEL_CLUSTER", "rx_cluster");
    link(pad(rx_cluster, "rx_data"), "O", select, "IN[1]");  // a receive channel's I/O, no reference clock
    link(pad(nullptr, "refclk_n", true), "O", select, "IN[2]");
    FPP_CELL* mux = cell("CLKMUX_GROUP", "mux");
    // This pad sits inside the mux with no link of its own, so the walk has to look below the mux
    // as well as at its drivers.
    pad(mux, "refclk_m");
    link(mux, "O", pll, "IN");
    FPP_CELL* refclk_cluster = cell("HSSI_REFCLK_CLUSTER", "refclk_cluster");
    // The link leaves from the divider while the pad is its neighbour in the cluster. The walk has
    // to climb from the divider to its HSSI_REFCLK_CLUSTER parent to reach the pad.
    FPP_CELL* divider = cell("HSSI_REFCLK_DIVIDER", "divider", refclk_cluster);
    pad(refclk_cluster, "refclk_r");
    link(divider, "O", select, "IN[3]");

    std::vector<FPP_CELL*> cascade;
    // Both flags start out true to tell a reset from a leftover: the pad walk resets this one at
    // the start of each call, and leaves the mk3 flag as it found it.
    bool saw_refclk = true;
    bool mk3 = true;
    // Five pads go in and three come out: the receive channel's pad and the negative pad are
    // dropped.
    EXPECT_EQ(names(checker->collect_refclk_pad_atoms({pll}, true, cascade, saw_refclk, mk3)),
              (std::set<std::string>{"refclk_a", "refclk_m", "refclk_r"}));
    EXPECT_TRUE(saw_refclk);  // the mux
    EXPECT_TRUE(mk3) << "never cleared";
    EXPECT_TRUE(cascade.empty());

    // Without the mux, nothing says reference clock: the flag starts over.
    FPP_CELL* lone = cell("HSSI_LC_PLL", "lone");
    // A bare pad on a port named IN gives neither of the two hints, mux or REFCLK port. The flag
    // that is still true from the call above must come back false.
    link(pad(nullptr, "refclk_b"), "O", lone, "IN");
    EXPECT_EQ(names(checker->collect_refclk_pad_atoms({lone}, false, cascade, saw_refclk, mk3)),
              std::set<std::string>{"refclk_b"});
    EXPECT_FALSE(saw_refclk);
}

TEST_F(QUERIES, ReferenceClockWalkPassesClockSelectsAndCascadedPlls) {
    FPP_CELL* channel = cell("HSSI_TX_CHANNEL_CLUSTER", "channel");
    FPP_CELL* xcvr = cell("HSSI_XCVR", "xcvr", channel);
    // An MK3 divider in a reference-clock cluster feeds the HSSI_XCVR.
    FPP_CELL* refclk_cluster = cell("HSSI_REFCLK_CLUSTER", "refclk_cluster");
    // The divider type raises the mk3 flag, and its cluster supplies the pad. The start cell is
    // the channel, so the walk first has to go down to the HSSI_XCVR to find this link.
    link(cell("HSSI_MK3_REFCLK_DIVIDER", "mk3", refclk_cluster), "O", xcvr, "REFCLK_IN");
    pad(refclk_cluster, "mk3_pad");
    bool saw_refclk = false;
    bool mk3 = false;
    std::vector<FPP_CELL*> cascade;
    EXPECT_EQ(names(checker->collect_refclk_pad_atoms({channel}, false, cascade, saw_refclk, mk3)),
              std::set<std::string>{"mk3_pad"});
    EXPECT_TRUE(mk3);

    // A PLL fed by an upstream PLL, whose clock select is fed by a pad; the upstream PLL's own pad
    // comes through its select beside it.
    FPP_CELL* pll = cell("HSSI_LC_PLL", "pll");
    FPP_CELL* upstream_group = cell("FPLL_GROUP", "upstream_group");
    FPP_CELL* upstream = cell("HSSI_CMU_FPLL", "upstream", upstream_group);
    FPP_CELL* upstream_select = cell("FPLL_REFCLK_SELECT", "upstream_select", upstream_group);
    link(pad(nullptr, "upstream_pad"), "O", upstream_select, "IN");
    // A PLL that drives another PLL. Whether the walk goes on through it depends on the second
    // argument of the query, which the two calls below switch.
    link(upstream, "CLK", pll, "REF_IN");
    FPP_CELL* selecting = cell("HSSI_CLOCK_BLOCK", "selecting");
    // The select lies below the driving block here, whereas for the upstream PLL it lies beside
    // it. Both arrangements must lead to the pad behind the select.
    FPP_CELL* selecting_select = cell("X_REFCLK_SELECT", "selecting_select", selecting);
    link(pad(nullptr, "selected_pad"), "O", selecting_select, "IN");
    link(selecting, "O", pll, "REFCLK_IN");

    // With the second argument false the upstream PLL ends its branch: its pad is missing and the
    // cascade list stays empty.
    EXPECT_EQ(names(checker->collect_refclk_pad_atoms({pll}, false, cascade, saw_refclk, mk3)),
              std::set<std::string>{"selected_pad"});
    EXPECT_TRUE(cascade.empty());
    EXPECT_TRUE(saw_refclk) << "the REFCLK port";
    // With it true the walk continues through the upstream PLL, adds its pad and records the PLL
    // in the cascade list.
    EXPECT_EQ(names(checker->collect_refclk_pad_atoms({pll}, true, cascade, saw_refclk, mk3)),
              (std::set<std::string>{"selected_pad", "upstream_pad"}));
    EXPECT_EQ(cascade, std::vector<FPP_CELL*>{upstream});
}

TEST_F(QUERIES, AY4410cTakesOnlyIoClustersAtItsReferenceClockPorts) {
    FPP_CELL* y = cell("HSSI_Y4410C", "y");
    // The two clusters are built alike and differ only in the port they drive, so REFCLK_IN
    // against DATA_IN is what decides.
    link(pad(nullptr, "ref"), "O", y, "REFCLK_IN");
    link(pad(nullptr, "data"), "O", y, "DATA_IN");
    std::vector<FPP_CELL*> cascade;
    bool saw_refclk = false;
    bool mk3 = false;
    EXPECT_EQ(names(checker->collect_refclk_pad_atoms({y}, false, cascade, saw_refclk, mk3)),
              std::set<std::string>{"ref"});
}

TEST_F(QUERIES, PadAtomsOfIoClustersGivenOrHeld) {
    FPP_CELL* holder = cell("CLKMUX_GROUP", "holder");
    pad(holder, "held");
    pad(holder, "held_n", true);
    FPP_CELL* given = pad(nullptr, "given");
    std::set<CDB_ATOM_NODE*> atoms;
    // Three kinds of input: a cell that holds clusters, a cell that is itself a cluster, and a
    // null entry, which is skipped.
    checker->collect_pad_atoms(atoms, {holder, given, nullptr});
    EXPECT_EQ(names(atoms), (std::set<std::string>{"held", "given"}));

    // The type path walks one level per type and ends at a null symbol.
    std::vector<FPP_CELL*> out;
    // From holder the path finds two clusters and then one pad in each, the negative one included,
    // which makes 2. The other start cell is itself a cluster with no cluster child, so it fails
    // at the first type and adds nothing.
    const FPP_SYMBOL path[] = {CHECKER_ACCESS::types(checker).IO_CLUSTER, CHECKER_ACCESS::types(checker).IO_PAD};
    hssi_collect_descendants_by_type_path(out, {holder, given}, path);
    EXPECT_EQ(out.size(), 2u);
    // The null symbol cuts the path short, so the IO_PAD after it has no effect and the clusters
    // themselves are the result.
    const FPP_SYMBOL clusters_only[] = {CHECKER_ACCESS::types(checker).IO_CLUSTER, FPP_NULL,
                                        CHECKER_ACCESS::types(checker).IO_PAD};
    out.clear();
    hssi_collect_descendants_by_type_path(out, {holder}, clusters_only);
    EXPECT_EQ(out, holder->get_children(CHECKER_ACCESS::types(checker).IO_CLUSTER));
}

TEST_F(QUERIES, FractionalPllsAndAClockMuxThatDrivesAnOutputBuffer) {
    FPP_CELL* channel = cell("HSSI_TX_CHANNEL_CLUSTER", "channel");
    FPP_CELL* block = cell("HSSI_PMA_TX_BUF", "block", channel);
    FPP_CELL* fpll = cell("HSSI_F_PLL", "fpll");
    FPP_CELL* mux = cell("CLKMUX_GROUP", "mux");
    link(block, "O", fpll, "I");
    // A second link between the same two cells. The PLL must still be listed once.
    link(block, "O2", fpll, "I2");
    link(block, "O", mux, "I");
    link(fpll, "O", block, "I");
    std::vector<FPP_CELL*> out;
    // The mux is already driven by the channel but drives nothing yet, so the result is false.
    EXPECT_FALSE(hssi_collect_fanout_fplls(channel, out));
    EXPECT_EQ(out, std::vector<FPP_CELL*>{fpll});

    // Now the mux drives an output buffer, which is the condition for a true result.
    link(mux, "O", cell("IO_OUTPUT_BUFFER", "obuf"), "I");
    out.clear();
    FPP_CELL* no_fpll = cell("HSSI_RX_CHANNEL_CLUSTER", "no_fpll");
    link(cell("HSSI_PMA_RX_BUF", "rx_block", no_fpll), "O", mux, "I");
    // The return value and the list are independent: this channel reaches the buffer through the
    // mux but drives no fractional PLL, so the result is true with an empty list.
    EXPECT_TRUE(hssi_collect_fanout_fplls(no_fpll, out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(hssi_collect_fanout_fplls(nullptr, out));
}

TEST_F(QUERIES, LinkedPllsOfTheMasterCgbsByKind) {
    // The group is a local object and its master list is filled by hand, so the query depends on
    // nothing but the links into m1 and m2.
    HSSI_XCVR_GROUP group(GROUP_ACCESS::family_mode());
    FPP_CELL* m1 = cell("HSSI_PMA_CGB_MASTER", "m1");
    FPP_CELL* m2 = cell("HSSI_PMA_CGB_MASTER", "m2");
    GROUP_ACCESS::master_cgbs(group) = {m1, m2};
    FPP_CELL* lc = cell("HSSI_LC_PLL", "lc");
    FPP_CELL* fpll = cell("HSSI_CMU_FPLL", "fpll");
    FPP_CELL* cdr = cell("HSSI_CDR_PLL", "cdr");
    link(lc, "O", m1, "I");
    link(fpll, "O", m1, "I");
    link(cdr, "O", m1, "I");
    link(cell("HSSI_OTHER", "other"), "O", m1, "I");
    link(lc, "O", m2, "I");
    std::vector<FPP_CELL*> out;
    group.collect_linked_plls(out);
    // The order is by kind, CDR then fractional then LC, although the links were made the other
    // way round. A PLL that feeds both masters appears twice, so callers must not take the size as
    // a number of distinct PLLs. The source of another type is left out.
    EXPECT_EQ(out, (std::vector<FPP_CELL*>{cdr, fpll, lc, lc}));
}

// --- the blocks that serve a channel cell

TEST_F(QUERIES, HardIpOfACell) {
    FPP_CELL* hip_cluster = cell("HSSI_PCIE_HIP_X4_CLUSTER", "hip_cluster");
    FPP_CELL* tx = cell("HSSI_TX_CHANNEL_CLUSTER", "tx", hip_cluster);
    FPP_CELL* core = cell("HSSI_HIP_CORE", "core", hip_cluster);
    FPP_CELL* hip = nullptr;
    // The channel is the first child of the cluster, so the search has to step over it to reach
    // the core.
    EXPECT_TRUE(checker->find_hip_cell(tx, hip));
    EXPECT_EQ(hip, core);

    FPP_CELL* channels_only = cell("HSSI_PCIE_HIP_CLUSTER", "channels_only");
    FPP_CELL* rx = cell("HSSI_RX_CHANNEL_CLUSTER", "rx", channels_only);
    // True with a null cell: the channel sits in a hard-IP cluster that holds only channels.
    // Callers must test the pointer separately from the result. The core left over from the call
    // above is overwritten.
    EXPECT_TRUE(checker->find_hip_cell(rx, hip));
    EXPECT_EQ(hip, nullptr);

    FPP_CELL* linked = cell("HSSI_TX_CHANNEL_CLUSTER", "linked");
    FPP_CELL* hard_ip = cell(CHECKER_ACCESS::types(checker).HARD_IP.cname(), "hard_ip");
    // No hard-IP cluster here. The hard IP is found through a link that leaves a descendant of the
    // channel.
    link(cell("HSSI_PLD_ADAPT", "adapter", linked), "O", hard_ip, "I");
    EXPECT_TRUE(checker->find_hip_cell(linked, hip));
    EXPECT_EQ(hip, hard_ip);
    // The out-parameter still holds the cell of the call before and must be null after a miss.
    EXPECT_FALSE(checker->find_hip_cell(cell("HSSI_TX_CHANNEL_CLUSTER", "plain"), hip));
    EXPECT_EQ(hip, nullptr);
}

TEST_F(QUERIES, KsmmInterfaceOfACell) {
    // The port symbol comes from a numeric port type through the translator. The link to it is
    // therefore made with FPP_LINK::create below, because link() takes names.
    const FPP_SYMBOL ksmm_port = PCC_TRANSLATOR::get().iport_to_symbol(static_cast<DB_INPUT_PORT_TYPE>(3369), 0);
    FPP_CELL* channel = cell("HSSI_TX_CHANNEL_CLUSTER", "channel");
    // A first child with no interface on it, so the search cannot stop after one descendant.
    cell("HSSI_PMA_TX_BUF", "first_block", channel);
    FPP_CELL* served = cell("HSSI_PLD_ADAPT", "served", channel);
    FPP_CELL* ksmm = cell(CHECKER_ACCESS::types(checker).KSMM_INTERFACE_1.cname(), "ksmm");
    // The merge group is what comes back as the index, 5 in the first check below.
    fpp_cell_set_merge_group(*ksmm, 5);
    link(ksmm, "O", served, "I");
    FPP_CELL* mux = cell("CLKMUX_GROUP", "mux");
    FPP_CELL* driver = cell("HSSI_CORE_CLOCK", "driver");
    link(driver, "O", mux, "I");
    // Made before the link to the real port. A query that took the first driver of the interface
    // would answer OTHER_OUT.
    link(cell("HSSI_OTHER", "other"), "OTHER_OUT", ksmm, "OTHER_IN");
    FPP_LINK::create(mux, sym("MUX_OUT[2]"), ksmm, ksmm_port, false);

    // All three outputs start with values that would be wrong answers, so the checks show that
    // they are written.
    int32_t index = 0;
    FPP_SYMBOL port = sym("stale");
    FPP_CELL* linked = channel;
    EXPECT_EQ(checker->find_ksmm_interface_cell(channel, index, port, linked), ksmm);
    EXPECT_EQ(index, 5);
    // The port is the mux's output, the one that touches the interface, while the cell reported is
    // the one behind the mux.
    EXPECT_EQ(port, sym("MUX_OUT[2]"));
    EXPECT_EQ(linked, driver) << "through the mux to what drives it";

    // Under a parent that holds an interface of the second type; nothing drives its KSMM input.
    FPP_CELL* parent = cell("HSSI_STRIP", "parent");
    FPP_CELL* child = cell("HSSI_TX_CHANNEL_CLUSTER", "child", parent);
    FPP_CELL* second = cell(CHECKER_ACCESS::types(checker).KSMM_INTERFACE_2.cname(), "second", parent);
    // The interface is returned even though nothing drives it. The details then fall back to -1, a
    // null port and a null cell, replacing the values of the first call.
    EXPECT_EQ(checker->find_ksmm_interface_cell(child, index, port, linked), second);
    EXPECT_EQ(index, -1);
    EXPECT_TRUE(port.is_null());
    EXPECT_EQ(linked, nullptr);
    EXPECT_EQ(checker->find_ksmm_interface_cell(cell("HSSI_TX_CHANNEL_CLUSTER", "none"), index, port, linked), nullptr);
}

TEST_F(QUERIES, RsFecIndexIsTheNumberOfTheOutputThatDrivesTheXcvr) {
    FPP_CELL* channel = cell("HSSI_TX_CHANNEL_CLUSTER", "channel");
    FPP_CELL* xcvr = cell("HSSI_XCVR", "xcvr", channel);
    FPP_CELL* rsfec = cell("HSSI_RSFEC", "rsfec");
    // The port name is well formed and would give index 1. The driver's type has to be checked
    // before its port name is read.
    link(cell("HSSI_OTHER", "other"), "O_FEC_TX_CLK[1]", xcvr, "I");  // not an RS-FEC
    link(xcvr, "O", rsfec, "I");                                      // driven by the XCVR
    // No closing bracket, no digits, a letter, and a number beyond the 32-bit range. Each must be
    // passed over without ending the search, since the good link comes last.
    for (const char* malformed : {"O_FEC_TX_CLK[", "O_FEC_TX_CLK[]", "O_FEC_TX_CLK[x]", "O_FEC_TX_CLK[99999999999]"})
        link(rsfec, malformed, xcvr, "I");
    link(rsfec, "O_FEC_TX_CLK[3]", xcvr, "FEC_CLK");
    FPP_CELL* found = nullptr;
    // The index is the number between the brackets of O_FEC_TX_CLK[3].
    EXPECT_EQ(checker->get_rsfec_index(channel, found), 3);
    EXPECT_EQ(found, rsfec);

    FPP_CELL* without_xcvr = cell("HSSI_TX_CHANNEL_CLUSTER", "without_xcvr");
    // A good port name from a real RS-FEC, but into a child that is no HSSI_XCVR. The result is
    // -1, and the cell found before is cleared.
    link(rsfec, "O_FEC_TX_CLK[4]", cell("HSSI_PMA", "pma", without_xcvr), "I");
    EXPECT_EQ(checker->get_rsfec_index(without_xcvr, found), -1);
    EXPECT_EQ(found, nullptr);
}

TEST_F(QUERIES, MhipCoreOfACell) {
    FPP_CELL* core = nullptr;
    // Inside an MHIP cluster: its first non-channel child.
    FPP_CELL* mhip_cluster = cell("HSSI_MHIP_CLUSTER", "mhip_cluster");
    // The channel is added ahead of the core, so taking the first child without looking at its
    // type would return the channel.
    FPP_CELL* tx = cell("HSSI_TX_CHANNEL_CLUSTER", "tx", mhip_cluster);
    FPP_CELL* mhip_core = cell("HSSI_MHIP_CORE", "mhip_core", mhip_cluster);
    EXPECT_TRUE(checker->find_mhip_core_cell(tx, core));
    EXPECT_EQ(core, mhip_core);

    // Linked to an MHIP cluster from a descendant.
    FPP_CELL* linked = cell("HSSI_TX_CHANNEL_CLUSTER", "linked");
    link(mhip_cluster, "O", cell("HSSI_PLD_ADAPT", "adapter", linked), "I");
    EXPECT_TRUE(checker->find_mhip_core_cell(linked, core));
    // In the linked case the cluster itself is the answer, not the core inside it, unlike the case
    // above.
    EXPECT_EQ(core, mhip_cluster);

    // An MHIP core that clocks the HSSI_XCVR, or the M3 adapter, at the named port.
    FPP_CELL* by_xcvr = cell("HSSI_TX_CHANNEL_CLUSTER", "by_xcvr");
    FPP_CELL* xcvr = cell("HSSI_XCVR", "xcvr", by_xcvr);
    FPP_CELL* wrong_port_core = cell("HSSI_MHIP_CORE", "wrong_port_core");
    // The driver has the right type, but CLK_IN is not the port that counts, so this is a miss and
    // the pointer is cleared.
    link(wrong_port_core, "O", xcvr, "CLK_IN");
    EXPECT_FALSE(checker->find_mhip_core_cell(by_xcvr, core));
    EXPECT_EQ(core, nullptr);
    FPP_CELL* clocking_core = cell("HSSI_MHIP_CORE", "clocking_core");
    // The wrong link stays in place. The query has to look past it to the driver at
    // MHIP_CLK_DIV2_IN.
    link(clocking_core, "O", xcvr, "MHIP_CLK_DIV2_IN");
    EXPECT_TRUE(checker->find_mhip_core_cell(by_xcvr, core));
    EXPECT_EQ(core, clocking_core);

    FPP_CELL* by_adapter = cell("HSSI_RX_CHANNEL_CLUSTER", "by_adapter");
    // An HSSI_XCVR with no links, so a miss there must not keep the adapter from being examined.
    cell("HSSI_XCVR", "rx_xcvr", by_adapter);
    FPP_CELL* adapter = cell("HSSI_M3AIBADAPT_RXCHNL", "m3_adapter", by_adapter);
    link(clocking_core, "O", adapter, "I_RX_MHIP_CLK");
    EXPECT_TRUE(checker->find_mhip_core_cell(by_adapter, core));
    EXPECT_EQ(core, clocking_core);
}

TEST_F(QUERIES, PadOrCellName) {
    FPP_CELL* channel = cell("HSSI_TX_CHANNEL_CLUSTER", "channel");
    // The receive pad is added first and must lose to the transmit pad. Without any pad the cell's
    // own name is used.
    f.add_pad_cell(channel, "rx_pin", false);
    f.add_pad_cell(channel, "tx_pin", true);
    EXPECT_STREQ(hssi_pad_or_cell_name(channel), "tx_pin");
    EXPECT_STREQ(hssi_pad_or_cell_name(cell("HSSI_TX_CHANNEL_CLUSTER", "bare")), "bare");
}

TEST_F(QUERIES, BondingCellsOnlyWhenTheGroupsEndsAreBonded) {
    HSSI_CELL_GROUP bonded{cell("A", "a"), cell("B", "b")};
    HSSI_CELL_GROUP other{cell("C", "c")};
    HSSI_XCVR_GROUP group(GROUP_ACCESS::family_mode());
    for (int i = 0; i < 3; ++i) {
        HSSI_XCVR_CHANNEL* member = design_record(cell("HSSI_TX_CHANNEL_CLUSTER", "m" + std::to_string(i)));
        // Both directions are needed: the record finds its group through this pointer, and the
        // group's member list tells which members are first and last.
        CHANNEL_ACCESS::group(member) = &group;
        GROUP_ACCESS::xcvr_channels(group).push_back(member);
    }
    // The first and the middle member get a list and the last does not, which is enough to make
    // the middle member answer null.
    CHANNEL_ACCESS::bonding_cells(group.xcvr_channels()[0]) = &bonded;
    CHANNEL_ACCESS::bonding_cells(group.xcvr_channels()[1]) = &other;
    EXPECT_EQ(group.xcvr_channels()[1]->bonding_cells(), nullptr) << "the last member has no list";
    CHANNEL_ACCESS::bonding_cells(group.xcvr_channels()[2]) = &bonded;
    // Once both ends have a list, the middle member answers with its own list and not with that of
    // the ends.
    EXPECT_EQ(group.xcvr_channels()[1]->bonding_cells(), &other);
    // A record that belongs to no group has no ends to look at and answers null.
    EXPECT_EQ(design_record(cell("HSSI_TX_CHANNEL_CLUSTER", "alone"))->bonding_cells(), nullptr);
}

// --- device locations

TEST_F(QUERIES, CgbFeedingLocationsReachTheTxCgbPortOfTheLeaf) {
    // A null port symbol would make the rest of the test meaningless, so it stops here.
    ASSERT_FALSE(CHECKER_ACCESS::types(checker).TX_CGB_PORT.is_null());
    FPP_LOCATION* channel = f.location("HSSI_TX_CHANNEL_CLUSTER", "channel");
    FPP_LOCATION* tx_cgb = f.location("HSSI_PMA_TX_CGB", "tx_cgb");
    channel->add_child(tx_cgb);
    // Two inputs on the same leaf, one at the port of interest and one beside it. Reaching the
    // leaf is not enough; the route has to end at this port.
    FPP_RR_NODE* cgb_in = FPP_RR_NODE::create(tx_cgb, CHECKER_ACCESS::types(checker).TX_CGB_PORT, false, true);
    FPP_RR_NODE* other_in = FPP_RR_NODE::create(tx_cgb, sym("OTHER_IN"), false, true);
    auto pll_to = [&](const char* name, FPP_RR_NODE* input) {
        FPP_LOCATION* pll = f.location("HSSI_LC_PLL", name);
        // The route is output, wire, input. The wire node belongs to the device and to no
        // location, so the search cannot jump from one location straight to the next.
        FPP_RR_NODE* wire = FPP_RR_NODE::create(&f.fpp_device, true);
        FPP_RR_NODE::create(pll, sym("CLK"), false, true)->add_fanout(wire);
        wire->add_fanout(input);
        return pll;
    };
    FPP_LOCATION* feeding = pll_to("feeding", cgb_in);
    pll_to("elsewhere", other_in);
    std::vector<FPP_LOCATION*> out;
    checker->find_cgb_feeding_locations(channel, sym("LC_PLL"), out);
    EXPECT_EQ(out, std::vector<FPP_LOCATION*>{feeding});
    // The result is appended to and not cleared: a channel without a TX_CGB adds nothing, and the
    // one entry from before is still there.
    checker->find_cgb_feeding_locations(f.location("HSSI_RX_CHANNEL_CLUSTER", "no_cgb"), sym("LC_PLL"), out);
    EXPECT_EQ(out.size(), 1u);
}

TEST_F(QUERIES, AncestorPreferringDiff) {
    const FPP_SYMBOL bank = sym("IO_BANK");
    FPP_LOCATION* pad = f.location("IO_PAD", "pad");
    FPP_LOCATION* near = f.location("IO_BANK", "BANK_3A");
    FPP_LOCATION* far = f.location("IO_BANK", "BANK_3");
    near->add_child(pad);
    far->add_child(near);
    EXPECT_EQ(hssi_find_ancestor_location_of_type_prefer_diff(far, bank), far) << "the location is its own ancestor";
    // Starting from the pad, both banks match the type, and without a DIFF name to break the tie
    // the answer is null rather than a guess.
    EXPECT_EQ(hssi_find_ancestor_location_of_type_prefer_diff(pad, bank), nullptr) << "two, neither DIFF";
    FPP_LOCATION* diff_a = f.location("IO_BANK", "DIFF_A");
    FPP_LOCATION* diff_b = f.location("IO_BANK", "DIFF_B");
    // The chain grows outwards to pad, BANK_3A, BANK_3, DIFF_A, DIFF_B. Two names now have the
    // prefix, and the outermost of them wins.
    diff_a->add_child(far);
    diff_b->add_child(diff_a);
    EXPECT_EQ(hssi_find_ancestor_location_of_type_prefer_diff(pad, bank), diff_b) << "the last DIFF";
    EXPECT_EQ(hssi_find_ancestor_location_of_type_prefer_diff(pad, sym("IO_SECTOR")), nullptr);
}

// --- strips

TEST_F(QUERIES_MODE_2, NearestTxChannelOfThePointsStrip) {
    auto tx_at = [&](int32_t strip, const std::string& name, int x, int y,
                     const char* type = "HSSI_TX_CHANNEL_CLUSTER") {
        // Files a device record for a new location in the strip, which is created when it does not
        // exist yet.
        FPP_LOCATION* location = f.location(type, name, x, y);
        SET_ACCESS::channels(checker->strip_or_create(strip)).push_back(device_record(location));
        return location;
    };
    FPP_LOCATION* left_a = tx_at(1, "left_a", 2, 150);
    tx_at(1, "left_b", 2, 154);  // as near as left_a: the first wins
    // Closest of all to the query point in y, with a distance of 0 there, but a receive channel
    // must not be considered.
    tx_at(1, "left_rx", 2, 152, "HSSI_RX_CHANNEL_CLUSTER");
    FPP_LOCATION* right = tx_at(4, "right", 60, 170);
    // At y 152 the two transmit channels on the left are both 2 rows away. The strip is chosen
    // from the point first: x 50 selects strip 1 and x 51 selects strip 4.
    EXPECT_EQ(checker->find_nearest_tx_channel_location(50, 152), left_a);
    EXPECT_EQ(checker->find_nearest_tx_channel_location(51, 152), right);
    EXPECT_EQ(checker->find_nearest_tx_channel_location(51, 20), nullptr) << "strip 3 does not exist";

    // Same x as the query points, so only y counts: 1300 - 300 is 1000 and is refused, 1300 - 301
    // is 999 and is accepted.
    FPP_LOCATION* far = tx_at(5, "far", 60, 1300);
    EXPECT_EQ(checker->find_nearest_tx_channel_location(60, 300), nullptr) << "1000 away is too far";
    EXPECT_EQ(checker->find_nearest_tx_channel_location(60, 301), far);
}

TEST_F(QUERIES, GtChannelsOfTheStrips) {
    EXPECT_FALSE(HSSI_ERROR_MESSAGE_CHECKER::construct_standalone().has_gt_channel());
    // No strip has been filled yet, so there is nothing to search and the answer is false.
    EXPECT_FALSE(checker->has_gt_channel());
    HSSI_CHANNEL_SET* first = new HSSI_CHANNEL_SET();
    HSSI_CHANNEL_SET* second = new HSSI_CHANNEL_SET();
    CHECKER_ACCESS::pma_aux_blocks(checker) = {first, second};
    SET_ACCESS::channels(first).push_back(device_record(f.location("HSSI_TX_CHANNEL_CLUSTER", "plain")));
    HSSI_XCVR_CHANNEL* gt = device_record(f.location("HSSI_TX_CHANNEL_CLUSTER", "gt"));
    SET_ACCESS::channels(second).push_back(gt);
    // The strip reaches its channels through sub-sets here. The flagged record will be in the
    // second one, so the search must go on after a first sub-set without any.
    SET_ACCESS::sub_sets(checker->strip_or_create(1)) = {first, second};
    EXPECT_FALSE(checker->has_gt_channel());
    // The flag is set on a record already in place and the next call sees it, so the answer is
    // worked out anew and not remembered.
    CHANNEL_ACCESS::flags(gt).gt_channel = true;
    EXPECT_TRUE(checker->has_gt_channel());
}

TEST_F(QUERIES, IllegalGtSideNamesTheFirstGtChannelAndFailsEvenWithout) {
    // The sink is a process-wide object, so messages left by an earlier test have to be removed
    // before the counts below mean anything.
    MSG_SINK::get().set_echo(false);
    MSG_SINK::get().clear();
    // The case without a GT channel leaves only a debug line, which the checks below expect at
    // this level.
    msg_set_debug_level(2);
    HSSI_XCVR_GROUP plain(GROUP_ACCESS::family_mode());
    HSSI_XCVR_GROUP gt_group(GROUP_ACCESS::family_mode());
    HSSI_XCVR_GROUP empty(GROUP_ACCESS::family_mode());
    GROUP_ACCESS::xcvr_channels(plain).push_back(design_record(cell("HSSI_TX_CHANNEL_CLUSTER", "plain_ch")));
    HSSI_XCVR_CHANNEL* gt_first = design_record(cell("HSSI_TX_CHANNEL_CLUSTER", "gt_ch"));
    HSSI_XCVR_CHANNEL* gt_second = design_record(cell("HSSI_TX_CHANNEL_CLUSTER", "gt_ch2"));
    CHANNEL_ACCESS::flags(gt_first).gt_channel = true;
    CHANNEL_ACCESS::flags(gt_second).gt_channel = true;
    GROUP_ACCESS::xcvr_channels(gt_group) = {gt_first, gt_second};
    GROUP_ACCESS::xcvr_channels(plain).push_back(gt_second);  // GT, but not the group's first member

    HSSI_FACE without_gt;
    // The group without members comes first. It has no first member to read and must be skipped.
    FACE_ACCESS::groups(without_gt) = {&empty, &plain};
    HSSI_REFCLK_SET_RULES(*checker, checker->report()).post_illegal_gt_side(without_gt, "top|refclk");
    EXPECT_TRUE(MSG_SINK::get().messages().empty());
    // Nothing is posted to the user, yet the status becomes an error. The debug line with the
    // clock's name is the only trace.
    EXPECT_EQ(checker->report().status(), HSSI_CHECKER_STATUS::ERROR);
    const std::vector<std::string>& lines = MSG_SINK::get().debug_lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines.front().find("top|refclk"), std::string::npos);

    HSSI_FACE with_gt;
    // The same GT group is listed twice and must still give one message, naming gt_ch, the first
    // member, and not gt_ch2.
    FACE_ACCESS::groups(with_gt) = {&plain, &gt_group, &gt_group};
    HSSI_REFCLK_SET_RULES(*checker, checker->report()).post_illegal_gt_side(with_gt, "top|refclk");
    ASSERT_EQ(MSG_SINK::get().messages().size(), 1u);
    const MSG_RECORD& posted = MSG_SINK::get().messages().front();
    EXPECT_EQ(posted.post_type, MSG_POST_ERROR);
    EXPECT_NE(posted.text.find("Reference clock top|refclk is constrained"), std::string::npos);
    EXPECT_NE(posted.text.find("As a result, gt_ch has to be placed"), std::string::npos);
}

}  // namespace
