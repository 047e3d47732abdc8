// The design side of the checker model's build: a record per transceiver channel cell with its kind,
// PLLs and reference-clock pads, the warnings about TX PLLs without a reference clock and about KSMM
// interfaces that cannot merge, the partners, and the model-wide bits the design decides (no trial
// floorplan with a CPRI channel, the device held to bonded IO pads).
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_singleton.h"
#include "checker/hssi_fpp_symbol_of_element.h"
#include "checker/hssi_legality_checker_if.h"
#include "checker/hssi_xcvr_channel.h"
#include "platform/cdb/cdb_atom_netlist_testing.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_cell_testing.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_requirement.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform/hinf/hinf_device_data_testing.h"
#include "platform/msg/msg.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "tests/support/checker_fixture.h"
#include "tests/support/checker_test_access.h"
#include "tests/support/hssi_checker_process_state_test_access.h"
#include "tests/support/symbols.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The symbol is a local that the lookup fills, so its text is copied into a std::string before the
// symbol goes out of scope.
std::string element_type(int element) {
    FPP_SYMBOL symbol;
    return hssi_fpp_symbol_of_element(symbol, element).cname();
}

// Pairs the cells a test names, both ways, and answers the bonding lists it registers.
struct DESIGN_MODULE : NO_PAIRING_MODULE {
    // A cell with no entry answers null. The lookup goes from key to value only, so a test that
    // wants a two-way pair enters both directions.
    FPP_CELL* paired_channel_cell(FPP_CELL* cell) override {
        auto it = pairs.find(cell);
        return it != pairs.end() ? it->second : nullptr;
    }
    // The flag is cleared before the search, so a cell in no list answers null with flag 0. The
    // first list holding the cell wins and sets flag 1, the value a record later shows as its
    // bonding_flag(). The answer points into groups, so that vector must not grow while a caller
    // still holds the pointer.
    HSSI_CELL_GROUP* cell_group_of(FPP_CELL* cell, uint8_t& flag) override {
        flag = 0;
        for (HSSI_CELL_GROUP& group : groups) {
            if (std::find(group.begin(), group.end(), cell) == group.end()) continue;
            flag = 1;
            return &group;
        }
        return nullptr;
    }
    std::map<FPP_CELL*, FPP_CELL*> pairs;
    std::vector<HSSI_CELL_GROUP> groups;
};

// Tests put cells, links, pairs and bonding lists in place first, then call build(), because the
// checker model reads the design as it is acquired. Whatever changes afterwards needs a rebuild()
// before it can show up in the records.
struct DESIGN_MODEL : ::testing::Test {
    explicit DESIGN_MODEL(int family = 54) : f(family) {
        // The message sink is shared by the whole process, so what an earlier test posted is
        // cleared here; otherwise the exact message counts below would depend on test order.
        MSG_SINK::get().set_echo(false);
        MSG_SINK::get().clear();
        msg_set_debug_level(2);
    }
    // Gives back each acquire still outstanding while f and module are alive, since the model was
    // handed their addresses and members are destroyed after this body. The run counter and the
    // location-constraint bit belong to the process, so they are reset to let the next test start
    // as a first run.
    ~DESIGN_MODEL() override {
        while (acquired-- > 0) HSSI_ERROR_MESSAGE_SINGLETON::release();
        CHECKER_STATE_ACCESS::run_count() = 0;
        CHECKER_STATE_ACCESS::location_constraint_found() = false;
    }

    // Counts the acquire so that the destructor can balance it, and keeps the checker for the
    // lookups below.
    HSSI_ERROR_MESSAGE_CHECKER* build() {
        ++acquired;
        checker = HSSI_ERROR_MESSAGE_SINGLETON::acquire(&module, &f.fpp_design, &f.fpp_device)->checker();
        return checker;
    }
    // Releases before acquiring, so that the model is made anew from the changed design. The count
    // goes from 1 to 0 and back to 1, leaving one release for the destructor. Records fetched
    // earlier belong to the released model and must be looked up again with record_of().
    void rebuild() {
        HSSI_ERROR_MESSAGE_SINGLETON::release();
        --acquired;
        build();
    }

    FPP_CELL* cell(const std::string& type, const std::string& name, FPP_CELL* parent = nullptr) {
        FPP_CELL* made = f.cell(type, name);
        if (parent != nullptr) parent->add_child(made);
        return made;
    }
    static void link(FPP_CELL* src, const std::string& src_port, FPP_CELL* dst, const std::string& dst_port) {
        FPP_LINK::create(src, sym(src_port), dst, sym(dst_port), false);
    }
    // An I/O cluster with a pad atom of the name, driving nothing yet.
    FPP_CELL* refclk_pin(const std::string& name) {
        // The cluster is named with a "_cluster" suffix while the pad atom keeps the bare name, so
        // "refclk0" gives the cluster "refclk0_cluster" and the atom "refclk0".
        FPP_CELL* cluster = cell("IO_CLUSTER", name + "_cluster");
        cluster->add_child(f.framework.create_cell(
            sym(element_type(649)),
            cdb_atom_netlist_create_node(f.netlist, name, CDB_ATOM_TYPE{}, DEV_ELEMENT_ENUM{})));
        return cluster;
    }
    // An LC PLL in its group, whose select beside it takes the named reference-clock pin (none: no pin).
    FPP_CELL* lc_pll(const std::string& name, const std::string& refclk = "") {
        FPP_CELL* group = cell("LC_PLL_GROUP", name + "_group");
        FPP_CELL* pll = cell("HSSI_LC_PLL", name, group);
        FPP_CELL* select = cell("LC_REFCLK_SELECT", name + "_select", group);
        // The clock goes to the select, not to the PLL, so the checker has to go through the
        // shared group to find it. An empty name creates neither pin nor link, which is how a test
        // gets a PLL without a reference clock.
        if (!refclk.empty()) link(refclk_pin(refclk), "O", select, "IN");
        return pll;
    }
    // A TX channel cluster with its pin and TX_CGB, clocked by the PLLs.
    FPP_CELL* tx_channel(const std::string& name, const std::vector<FPP_CELL*>& plls) {
        FPP_CELL* channel = cell("HSSI_TX_CHANNEL_CLUSTER", name);
        f.add_pad_cell(channel, name + "_pin", true);
        FPP_CELL* cgb = cell("HSSI_PMA_TX_CGB", name + "_cgb", channel);
        // The position in the list becomes the port index: {fed, bare} puts fed on CLK_IN[0] and
        // bare on CLK_IN[1]. An empty list leaves the CGB in place with no clock.
        for (size_t i = 0; i < plls.size(); ++i) link(plls[i], "CLK", cgb, "CLK_IN[" + std::to_string(i) + "]");
        return channel;
    }
    // An RX channel cluster with its pin whose CDR reference-clock mux takes the named pin (none: no pin).
    FPP_CELL* rx_channel(const std::string& name, const std::string& refclk) {
        FPP_CELL* channel = cell("HSSI_RX_CHANNEL_CLUSTER", name);
        f.add_pad_cell(channel, name + "_pin", false);
        cell("HSSI_PMA_RX_DESER", name + "_deser", channel);
        FPP_CELL* mux = cell("HSSI_CDR_REFCLK_SELECT_MUX", name + "_mux", channel);
        if (!refclk.empty()) link(refclk_pin(refclk), "O", mux, "IN");
        return channel;
    }
    // An empty value means a requirement that carries a default FPP_VAL, for those whose presence
    // alone matters.
    static void require(FPP_CELL* cell, FPP_SYMBOL name, const std::string& value = "") {
        cell->add_requirement(FPP_REQUIREMENT(name, value.empty() ? FPP_VAL() : FPP_VAL(sym(value)), 1, 0));
    }

    // Null means that the current model holds no record for the cell. The pointer is good until
    // the next rebuild().
    const HSSI_XCVR_CHANNEL* record_of(const FPP_CELL* cell) const {
        for (const HSSI_XCVR_CHANNEL* channel : CHECKER_ACCESS::design_channels(checker))
            if (channel->cell() == cell) return channel;
        return nullptr;
    }
    // Keeps the order of the cells, so comparing the result also checks the order in which a
    // record lists its PLLs.
    static std::vector<std::string> names(const std::vector<FPP_CELL*>& cells) {
        std::vector<std::string> out;
        for (const FPP_CELL* cell : cells) out.push_back(cell->name());
        return out;
    }
    // Counts messages rather than occurrences: one message that names the text twice counts once.
    // The match is a plain substring.
    static size_t posted_with(const std::string& text) {
        const std::vector<MSG_RECORD>& messages = MSG_SINK::get().messages();
        return static_cast<size_t>(std::count_if(messages.begin(), messages.end(), [&](const MSG_RECORD& message) {
            return message.text.find(text) != std::string::npos;
        }));
    }
    static size_t trace_lines_with(const std::string& text) {
        const std::vector<std::string>& lines = MSG_SINK::get().debug_lines();
        return static_cast<size_t>(std::count_if(
            lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }

    // Declared ahead of the checker pointer and owned by the fixture, the design and the pairing
    // module outlive each model built on them.
    CHECKER_FIXTURE f;
    DESIGN_MODULE module;
    HSSI_ERROR_MESSAGE_CHECKER* checker = nullptr;
    int acquired = 0;
};

TEST_F(DESIGN_MODEL, ATxPllWithoutReferenceClockIsReportedOnceAndOnlyOnTheProcessesFirstRun) {
    FPP_CELL* fed = lc_pll("fed_pll", "refclk0");
    FPP_CELL* bare = lc_pll("bare_pll");
    FPP_CELL* channel = tx_channel("tx0", {fed, bare});
    build();

    const HSSI_XCVR_CHANNEL* record = record_of(channel);
    ASSERT_NE(record, nullptr) << "one PLL reaches a reference clock";
    EXPECT_EQ(record->kind(), HSSI_CHANNEL_KIND::TX);
    EXPECT_EQ(record->refclk_pad_atoms().size(), 1u);
    // The PLLs were linked as fed, then bare, but the record lists them by name. The PLL without a
    // clock stays in the list; it just adds no pad, hence the single pad atom above.
    EXPECT_EQ(names(record->pll_cells()), (std::vector<std::string>{"bare_pll", "fed_pll"}));
    EXPECT_EQ(posted_with("bare_pll"), 1u);
    EXPECT_EQ(MSG_SINK::get().messages().size(), 1u);
    EXPECT_EQ(checker->report().status(), HSSI_CHECKER_STATUS::CLEAR) << "a warning";

    // A later model of the same process stays quiet.
    MSG_SINK::get().clear();
    // The counter is set by hand so that the rebuild counts as a later run.
    CHECKER_STATE_ACCESS::run_count() = 1;
    rebuild();
    // The record is still made on a later run; the warning alone is held back.
    EXPECT_NE(record_of(channel), nullptr);
    EXPECT_TRUE(MSG_SINK::get().messages().empty());
}

TEST_F(DESIGN_MODEL, ChannelsWithoutReferenceClockOrPinGetNoRecord) {
    FPP_CELL* rx_fed = rx_channel("rx_fed", "refclk_rx");
    FPP_CELL* rx_bare = rx_channel("rx_bare", "");
    // A TX channel whose only PLL has no reference clock; on the first run it says the PLL has none.
    FPP_CELL* tx_bare = tx_channel("tx_bare", {lc_pll("lonely_pll")});
    // A TX channel without a pin and without a bonding list, and one without any PLL.
    FPP_CELL* pinless = cell("HSSI_TX_CHANNEL_CLUSTER", "pinless");
    // This PLL has a reference clock, so the missing pin is what keeps the channel from getting a
    // record.
    link(lc_pll("pinless_pll", "refclk_p"), "CLK", cell("HSSI_PMA_TX_CGB", "pinless_cgb", pinless), "CLK_IN[0]");
    FPP_CELL* unclocked = tx_channel("unclocked", {});
    // A cell of a type that is no channel cluster, to show that it adds nothing to the single
    // record expected below.
    cell("HSSI_OTHER_CLUSTER", "other");
    build();

    EXPECT_NE(record_of(rx_fed), nullptr);
    EXPECT_EQ(record_of(rx_fed)->kind(), HSSI_CHANNEL_KIND::RX);
    EXPECT_EQ(record_of(rx_bare), nullptr);
    EXPECT_EQ(record_of(tx_bare), nullptr);
    EXPECT_EQ(record_of(pinless), nullptr);
    EXPECT_EQ(record_of(unclocked), nullptr);
    EXPECT_EQ(CHECKER_ACCESS::design_channels(checker).size(), 1u);
    // The warning comes even though the PLL's channel ends up without a record.
    EXPECT_EQ(posted_with("lonely_pll"), 1u);
    // The trace names the channel by its pin, "unclocked_pin", not by its cluster.
    EXPECT_EQ(trace_lines_with("Channel has no driving pll unclocked_pin"), 1u);
}

TEST_F(DESIGN_MODEL, PartnersComeFromThePairedCellsAndAPairedCellWithoutRecordMapsToNone) {
    FPP_CELL* tx = tx_channel("tx", {lc_pll("pll", "refclk")});
    FPP_CELL* rx = rx_channel("rx", "refclk_rx");
    FPP_CELL* lone = tx_channel("lone", {lc_pll("lone_pll", "refclk_l")});
    FPP_CELL* unrecorded = rx_channel("unrecorded", "");
    // tx and rx point at each other, while lone points at a channel that gets no record for want
    // of a reference clock.
    module.pairs = {{tx, rx}, {rx, tx}, {lone, unrecorded}};
    build();

    ASSERT_NE(record_of(tx), nullptr);
    ASSERT_NE(record_of(rx), nullptr);
    EXPECT_EQ(record_of(tx)->partner(), record_of(rx));
    EXPECT_EQ(record_of(rx)->partner(), record_of(tx));
    EXPECT_EQ(record_of(lone)->partner(), nullptr);
    // The cell must be present as a key with a null value, which differs from a cell that is
    // absent. The count is asserted first because at() throws on a missing key.
    ASSERT_EQ(CHECKER_ACCESS::cell_channels(checker).count(unrecorded), 1u);
    EXPECT_EQ(CHECKER_ACCESS::cell_channels(checker).at(unrecorded), nullptr);
}

TEST_F(DESIGN_MODEL, AChannelLocationCellMakesABlockRecordForItsParentFoundFromBoth) {
    // The device's family and the family the table is registered under must agree, here both 54,
    // and both must be in place before build() for element 3501 to count as a channel location.
    dev_device_set_basic_info(f.dev_device, std::make_unique<DEV_BASIC_INFO>(
                                                DEV_PART_ENUM{}, static_cast<DEV_FAMILY_ENUM>(54), DEV_DEVICE_ENUM{}));
    HINF_DEVICE_DATA_DESC desc;
    desc.m_channel_location_element_types = {static_cast<DEV_ELEMENT_ENUM>(3501)};
    hinf_device_data_register(static_cast<DEV_FAMILY_ENUM>(54), desc);
    FPP_CELL* holder = cell("HSSI_XCVR_HOLDER", "holder");
    FPP_CELL* block = cell(element_type(3501), "block", holder);
    FPP_CELL* y44 = cell("HSSI_Y4410C", "holder_y44", holder);
    link(refclk_pin("holder_ref"), "O", y44, "REFCLK_IN");
    cell(element_type(3501), "orphan");  // no parent: no record
    build();

    // The block and its parent share one record, and the orphan adds none, so the count is 1
    // rather than 2 or 3.
    ASSERT_EQ(CHECKER_ACCESS::design_channels(checker).size(), 1u);
    const HSSI_XCVR_CHANNEL* record = *CHECKER_ACCESS::design_channels(checker).begin();
    EXPECT_EQ(record->cell(), holder);
    // The holder's own type is HSSI_XCVR_HOLDER, so the kind has to come from what it holds.
    EXPECT_EQ(record->kind(), HSSI_CHANNEL_KIND::Y4410C);
    EXPECT_EQ(CHECKER_ACCESS::cell_channels(checker).at(block), record);
    EXPECT_EQ(CHECKER_ACCESS::cell_channels(checker).at(holder), record);
    // No requirement is set in this test, so the record's kind is what turns the bit on.
    EXPECT_TRUE(CHECKER_ACCESS::flags(checker).bonded_io_pads) << "a block kind";
}

TEST_F(DESIGN_MODEL, FractionalPllGroupsAreListedByTheirCoreAndAllPllsByName) {
    // The CGB walk lists a fractional PLL by its group, which the record replaces by the group's core
    // when it has one.
    FPP_CELL* group = cell("FFPLL_GROUP", "b_group");
    cell("HSSI_CMU_FPLL", "c_core", group);
    FPP_CELL* group_out = cell("FPLL_CLOCK_OUT", "b_out", group);
    // This group has no core, so the record keeps the group itself, "a_coreless".
    FPP_CELL* coreless_out = cell("FPLL_CLOCK_OUT", "a_out", cell("FFPLL_GROUP", "a_coreless"));
    tx_channel("tx", {lc_pll("d_lc", "refclk"), group_out, coreless_out});
    build();
    ASSERT_EQ(CHECKER_ACCESS::design_channels(checker).size(), 1u);
    // The output cells that drive the CGB do not appear: b_out leads to b_group, which is replaced
    // by c_core, and a_out leads to a_coreless. The links were made as d_lc, b_out, a_out, so the
    // order shown is by name.
    EXPECT_EQ(names((*CHECKER_ACCESS::design_channels(checker).begin())->pll_cells()),
              (std::vector<std::string>{"a_coreless", "c_core", "d_lc"}));
}

TEST_F(DESIGN_MODEL, RequirementsDecideTheModelBits) {
    FPP_CELL* cpri = tx_channel("cpri", {lc_pll("cpri_pll", "refclk_c")});
    // Set on one of the two channels, which is enough to clear the trial floorplan bit for the
    // whole model while the detail floorplan bit stays set.
    require(cpri, sym("CPRI_CHANNEL_RESTRICTION"), "1");
    FPP_CELL* gt = tx_channel("gt", {lc_pll("gt_pll", "refclk_g")});
    build();
    EXPECT_TRUE(CHECKER_ACCESS::flags(checker).detail_floorplan);
    EXPECT_FALSE(CHECKER_ACCESS::flags(checker).trial_floorplan) << "one CPRI channel forbids it";
    EXPECT_FALSE(CHECKER_ACCESS::flags(checker).bonded_io_pads);
    EXPECT_FALSE(record_of(gt)->flags().gt_channel);

    // The requirement symbols are read from the checker, so a model must already be built. Both
    // are added without a value, and the rebuild below is what makes them count.
    require(gt, CHECKER_ACCESS::types(checker).GT_PIN);
    require(gt, CHECKER_ACCESS::types(checker).HSSI_BONDED_IO_PADS);
    rebuild();
    EXPECT_TRUE(record_of(gt)->flags().gt_channel);
    EXPECT_TRUE(CHECKER_ACCESS::flags(checker).bonded_io_pads);
}

TEST_F(DESIGN_MODEL, ABondedChannelOnTwoPllsFindsALocationConstraintOnTheFirstRun) {
    FPP_CELL* a = lc_pll("pll_a", "refclk_a");
    FPP_CELL* b = lc_pll("pll_b", "refclk_b");
    FPP_CELL* single = tx_channel("single", {a, b});
    // A bonding list with a single member is enough, given that the channel is clocked by two
    // PLLs.
    module.groups.push_back({single});
    // Starts as a later run, where the record still gets its bonding flag but no location
    // constraint is looked for. Setting the counter back to 0 and rebuilding the same design then
    // finds it.
    CHECKER_STATE_ACCESS::run_count() = 1;
    build();
    EXPECT_EQ(record_of(single)->bonding_flag(), 1);
    EXPECT_EQ(CHECKER_STATE::hssi_location_constraint_found(), 0);
    CHECKER_STATE_ACCESS::run_count() = 0;
    rebuild();
    EXPECT_EQ(CHECKER_STATE::hssi_location_constraint_found(), 1);
}

TEST_F(DESIGN_MODEL, KsmmInterfacesThatCannotMergeAreReportedAndOneDrivingATxBufferMarksTheChannel) {
    const FPP_SYMBOL ksmm_in = PCC_TRANSLATOR::get().iport_to_symbol(static_cast<DB_INPUT_PORT_TYPE>(3369), 0);
    const FPP_SYMBOL ksmm_to_tx_buf = PCC_TRANSLATOR::get().oport_to_symbol(static_cast<DB_OUTPUT_PORT_TYPE>(21596), 0);
    FPP_CELL* pll = lc_pll("pll", "refclk");
    FPP_CELL* channel = tx_channel("tx", {pll});
    // This first build serves to obtain the type symbols needed to create the KSMM cells. They are
    // copied by value, so they remain usable after rebuild() releases this checker.
    build();
    const HSSI_ERROR_MESSAGE_CHECKER::TYPE_SYMBOLS types = CHECKER_ACCESS::types(checker);

    // The channel's interface (merge group 1) serves one of its blocks; the PLL's (merge group 2) sits
    // beside it in its group. Each takes a clock at its KSMM input.
    FPP_CELL* channel_ksmm = cell(types.KSMM_INTERFACE_1.cname(), "channel_ksmm");
    // Groups 1 and 2 differ on purpose: that is what keeps the two interfaces from merging.
    fpp_cell_set_merge_group(*channel_ksmm, 1);
    link(channel_ksmm, "O", cell("HSSI_PLD_ADAPT", "adapt", channel), "I");
    FPP_LINK::create(cell("CORE_CLOCK_A", "clock_a"), sym("O"), channel_ksmm, ksmm_in, false);
    FPP_CELL* pll_ksmm = cell(types.KSMM_INTERFACE_2.cname(), "pll_ksmm", pll->parent());
    fpp_cell_set_merge_group(*pll_ksmm, 2);
    FPP_LINK::create(cell("CORE_CLOCK_B", "clock_b"), sym("O"), pll_ksmm, ksmm_in, false);
    // The value 200001 is one the checker does not accept as a group id, and it says so in a trace
    // line rather than in a posted message.
    require(pll_ksmm, types.HSSI_KSMM_INTERFACE_GROUP, "200001");
    // Drops what the first build may have posted, so the single message counted below comes from
    // the rebuild.
    MSG_SINK::get().clear();
    rebuild();
    EXPECT_EQ(posted_with("tx"), 1u);
    ASSERT_EQ(MSG_SINK::get().messages().size(), 1u);
    // The message names the clock source that feeds the PLL's interface, not just the channel.
    EXPECT_NE(MSG_SINK::get().messages()[0].text.find("clock_b"), std::string::npos);
    EXPECT_EQ(trace_lines_with("Ksmm group id is not correct for ksmm cell pll_ksmm: 200001"), 1u);
    EXPECT_FALSE(record_of(channel)->flags().ksmm_drives_tx_buf);

    // The flag was false while the interface merely sat beside the PLL; this link from its output
    // to a TX buffer inside the channel is what sets it.
    FPP_LINK::create(pll_ksmm, ksmm_to_tx_buf, cell("HSSI_PMA_TX_BUF", "tx_buf", channel), sym("KSMM_IN"), false);
    rebuild();
    EXPECT_TRUE(record_of(channel)->flags().ksmm_drives_tx_buf);
}

TEST_F(DESIGN_MODEL, ATxAttChannelNeedsExactlyOneCgbClockSource) {
    // The clock source takes the PLL through a CGB with a clock select.
    const auto att_channel = [&](const std::string& name, const std::string& refclk) {
        FPP_CELL* channel = cell("HSSI_TX_ATT_CHANNEL_CLUSTER", name);
        f.add_pad_cell(channel, name + "_pin", true);
        // The CGB stands outside the channel, so the walk goes from the clock source in the
        // channel to this CGB and on to the PLL, which is how att_one ends up listing
        // "att_one_pll".
        FPP_CELL* cgb = cell("HSSI_ATT_CGB", name + "_cgb");
        cell("CGB_CLOCK_MASTER", name + "_cgb_select", cgb);
        link(lc_pll(name + "_pll", refclk), "CLK", cgb, "CLK_IN");
        link(cgb, "O", cell(element_type(3556), name + "_source", channel), "CLK_IN");
        return channel;
    };
    FPP_CELL* one = att_channel("att_one", "refclk");
    FPP_CELL* two = att_channel("att_two", "refclk2");
    // The second source has no clock link at all, yet it counts: the check goes by how many
    // sources the channel holds, hence "has 2" in the trace.
    cell(element_type(3556), "att_two_source_b", two);
    build();
    ASSERT_NE(record_of(one), nullptr);
    EXPECT_EQ(record_of(one)->cluster_class(), HSSI_CLUSTER_CLASS::ATT);
    EXPECT_EQ(names(record_of(one)->pll_cells()), std::vector<std::string>{"att_one_pll"});
    // The design decides what the cluster holds: no record, with a trace, rather than a stop.
    EXPECT_EQ(record_of(two), nullptr);
    EXPECT_EQ(trace_lines_with("TX ATT channel att_two has 2 CGB clock sources"), 1u);
}

// Family 66 asks the legality checker whether each LC PLL runs too fast for its location.
struct FAST_LC_PLLS : DESIGN_MODEL, QUIET_LEGALITY_CHECKER {
    FAST_LC_PLLS() : DESIGN_MODEL(66) {
        // The provider lambda captures nothing, so it reaches this fixture through the static
        // pointer, which is set before the provider is installed.
        s_self = this;
        previous = hssi_set_legality_checker_provider([]() -> HSSI_LEGALITY_CHECKER_IF* { return s_self; });
    }
    // Puts the earlier provider back so that later tests do not reach this fixture after it is
    // gone. This runs before the base destructor releases the models.
    ~FAST_LC_PLLS() override { hssi_set_legality_checker_provider(previous); }

    bool hssi_lc_pll_exceeds_max_frequency_at_location(CDB_ATOM_NODE*, const FPP_DESIGN_ELEMENT* pll,
                                                       CUT_MSGR* messenger, int32_t bottom, int32_t left,
                                                       int32_t gt) override {
        // Logs each question as the name, then bottom, left and gt run together: "fast 100" means
        // bottom 1, left 0, gt 0. A messenger would add a suffix, so the exact match in the test
        // also proves that none was passed.
        asked.push_back(pll->name() + " " + std::to_string(bottom) + std::to_string(left) + std::to_string(gt) +
                        (messenger != nullptr ? " messenger" : ""));
        return pll->name() == "fast";
    }

    static inline FAST_LC_PLLS* s_self = nullptr;
    HSSI_LEGALITY_CHECKER_PROVIDER previous = nullptr;
    std::vector<std::string> asked;
};

TEST_F(FAST_LC_PLLS, TooFastLcPllsAreKeptByName) {
    FPP_CELL* fast = lc_pll("fast", "refclk_f");
    FPP_CELL* slow = lc_pll("slow", "refclk_s");
    // A fractional PLL on the same channel, to show that the legality checker is asked about the
    // LC PLLs alone.
    FPP_CELL* fpll = cell("HSSI_CMU_FPLL", "fpll", cell("FFPLL_GROUP", "fpll_group"));
    tx_channel("tx", {fast, slow, fpll});
    build();
    EXPECT_EQ(asked, (std::vector<std::string>{"fast 100", "slow 100"}));
    // Both LC PLLs were asked about, but slow was answered with false and is not kept.
    ASSERT_EQ(CHECKER_ACCESS::fast_lc_plls(checker).size(), 1u);
    EXPECT_EQ(CHECKER_ACCESS::fast_lc_plls(checker).at("fast"), fast);
}

}  // namespace
