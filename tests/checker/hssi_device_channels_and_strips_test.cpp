// The device side of the checker model's build: a record per channel location (the PMA-aux buffer check,
// partners, the bonded-IO restriction), the PMA-aux blocks and strips with their type codes, channel
// order and channel indexes, the strip overrides of the pads, the hard-IP sites, the ATT count, the LC
// PLL reach and the CGB channel index.
#include "checker/hssi_channel_set.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_singleton.h"
#include "checker/hssi_fpp_symbol_of_element.h"
#include "checker/hssi_xcvr_channel.h"
#include "platform/cdb/cdb_atom_netlist_testing.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dev_pad.h"
#include "platform/dev/dev_pad_testing.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform/hinf/hinf_device_data_testing.h"
#include "platform/msg/msg.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "tests/support/checker_fixture.h"
#include "tests/support/checker_test_access.h"
#include "tests/support/internal_error.h"
#include "tests/support/symbols.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hssi_device_channels_and_strips_test {

namespace {

// The result is a std::string, so the text is copied out before the local symbol that the lookup
// works with goes out of scope.
std::string element_type(int element) {
    FPP_SYMBOL symbol;
    return hssi_fpp_symbol_of_element(symbol, element).cname();
}

// Pairs the channel locations a test names, both ways.
struct PAIRING_MODULE : NO_PAIRING_MODULE {
    // A location that no test paired yields null, which is the answer for a channel without a
    // partner. Using find instead of operator[] keeps a mere question from adding null entries to
    // the map.
    FPP_LOCATION* paired_channel_location(FPP_LOCATION* location) override {
        auto it = pairs.find(location);
        return it != pairs.end() ? it->second : nullptr;
    }
    // Both directions are stored because the lookup goes by key only, and the checker may ask from
    // the RX or the TX side. Call it before build(), which is when the partners are resolved.
    void pair(FPP_LOCATION* a, FPP_LOCATION* b) {
        pairs[a] = b;
        pairs[b] = a;
    }
    std::map<FPP_LOCATION*, FPP_LOCATION*> pairs;
};

// Shared base of the tests. A test first lays out locations, pads and routing on the fixture's
// device, then calls build(), and then inspects the checker. Whatever the build is to see, design
// cells and debug level included, must be in place before that call; locations made later can only
// be passed to queries that read a location directly.
struct DEVICE_MODEL : ::testing::Test {
    explicit DEVICE_MODEL(int family = 54) : f(family) {
        MSG_SINK::get().set_echo(false);
        // The message sink is shared by the whole process, so lines left by an earlier test would
        // be counted by trace_lines_with(). Clearing in the constructor body also drops what the
        // construction of the fixture member f wrote.
        MSG_SINK::get().clear();
    }

    // A channel cluster at the point with a buffer leaf (none for an empty type) and one positive pad.
    FPP_LOCATION* channel(const std::string& cluster_type, const std::string& name, int x, int y,
                          const std::string& buffer_type, const std::string& pad_name = "", int z = 0) {
        FPP_LOCATION* cluster = f.location(cluster_type, name, x, y);
        cluster->set_exact_coordinate(x, y, z);
        // The leaf type decides the type code of the channel, so an empty type is a case of its
        // own: a TX cluster without a leaf has the code NO_CHANNEL and joins no strip.
        if (!buffer_type.empty()) cluster->add_child(f.location(buffer_type, name + "_buf", x, y));
        // The direction flag comes from the cluster type's text: any type containing "TX" gets
        // true, all others, such as the RX and Y4410C clusters, get false.
        if (!pad_name.empty()) f.add_pad(cluster, pad_name, cluster_type.find("TX") != std::string::npos);
        return cluster;
    }
    FPP_LOCATION* tx(const std::string& name, int x, int y, const std::string& pad_name = "", int z = 0) {
        return channel("HSSI_TX_CHANNEL_CLUSTER", name, x, y, "HSSI_PMA_TX_BUF", pad_name, z);
    }
    FPP_LOCATION* rx(const std::string& name, int x, int y, const std::string& pad_name = "", int z = 0) {
        return channel("HSSI_RX_CHANNEL_CLUSTER", name, x, y, "HSSI_PMA_RX_BUF", pad_name, z);
    }
    // Builds a chain of three routing nodes: the OUT node of the source, a wire that belongs to
    // the device and to no location, and an input node on the target. The port name matters to
    // callers whose target is recognised by its port, as with the TX_CGB inputs of the CGB tests.
    void route(FPP_LOCATION* from, FPP_LOCATION* to, const std::string& to_port = "IN") {
        FPP_RR_NODE* wire = FPP_RR_NODE::create(&f.fpp_device, true);
        FPP_RR_NODE::create(from, sym("OUT"), false, true)->add_fanout(wire);
        wire->add_fanout(FPP_RR_NODE::create(to, sym(to_port), false, true));
    }
    // The checker takes a cluster for one with bonded pads by this resource, not by its pads, so a
    // test can mark a location that has no pad at all.
    static void give_bonded_pads(FPP_LOCATION* location) {
        location->add_resource(FPP_RESOURCE::create_simple(sym("HSSI_BONDED_IO_PADS"), FPP_VAL(), 1, 0), false);
    }

    // Stores the checker for the helpers below. record_of() reads it, so it is of no use before
    // this call.
    HSSI_ERROR_MESSAGE_CHECKER* build() {
        checker = f.acquire()->checker();
        return checker;
    }
    // A Y4410C channel of the design with a reference clock; it holds the device side to bonded pads.
    void design_y4410c_channel() {
        // The channel is made of design cells, not device locations, so it adds no device record
        // itself. Its effect on the device side is the bonded_io_pads flag, which must be set
        // before the device records are made.
        FPP_CELL* cluster = f.cell("HSSI_Y4410C_CLUSTER", "design_y44");
        FPP_CELL* block = f.cell("HSSI_Y4410C", "design_y44_block");
        cluster->add_child(block);
        FPP_CELL* io = f.cell("IO_CLUSTER", "design_refclk");
        FPP_CELL* pad = f.framework.create_cell(
            FPP_SYMBOL::use(element_type(649).c_str()),
            cdb_atom_netlist_create_node(f.netlist, "refclk_pad", CDB_ATOM_TYPE{}, DEV_ELEMENT_ENUM{}));
        io->add_child(pad);
        // Links the IO cluster's output to the I_REFCLK0 port of the inner block, not of the
        // cluster, which makes the pad the reference clock of the channel.
        FPP_LINK::create(io, sym("O"), block, sym("I_REFCLK0"), false);
    }
    std::vector<std::string> names(const HSSI_CHANNEL_SET* set) const {
        std::vector<std::string> out;
        for (const HSSI_XCVR_CHANNEL* channel : set->channels()) out.push_back(channel->location()->name());
        return out;
    }
    // Searches the device records for the one that stands for the location. Null means the checker
    // made no record, which some tests expect, so a test that goes on to use the record should
    // assert it first.
    const HSSI_XCVR_CHANNEL* record_of(const FPP_LOCATION* location) const {
        for (const HSSI_XCVR_CHANNEL* channel : CHECKER_ACCESS::device_channels(checker))
            if (channel->location() == location) return channel;
        return nullptr;
    }
    // Counts matching lines, not matches within a line. The tests that use it raise the debug
    // level to 2 before build(), since the lines they look for are written during the build.
    static size_t trace_lines_with(const std::string& text) {
        const std::vector<std::string>& lines = MSG_SINK::get().debug_lines();
        return static_cast<size_t>(std::count_if(
            lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }

    CHECKER_FIXTURE f;
    // Only PAIRED_MODEL hands this module to the checker; pairs entered in a test of another
    // fixture have no effect.
    PAIRING_MODULE module;
    HSSI_ERROR_MESSAGE_CHECKER* checker = nullptr;
};

// The fixture's holder asks the pairing module.
struct PAIRED_MODEL : DEVICE_MODEL {
    // Hides the base build(), which is not virtual, so the tests must call it through PAIRED_MODEL
    // itself. It does not go through f.acquire(), hence the fixture's count of acquisitions is
    // raised by hand.
    HSSI_ERROR_MESSAGE_CHECKER* build() {
        checker = HSSI_ERROR_MESSAGE_SINGLETON::acquire(&module, &f.fpp_design, &f.fpp_device)->checker();
        ++f.acquired;
        return checker;
    }
};

// Family 52 puts the checker into the mode in which pad texts can override strips and strips go up
// to number 5. The default family 54 splits the device at x = 10 into at most two strips.
struct DEVICE_MODEL_MODE_2 : DEVICE_MODEL {
    DEVICE_MODEL_MODE_2() : DEVICE_MODEL(52) {}
};

// --- records -------------------------------------------------------------------------------------

TEST_F(PAIRED_MODEL, RecordsOfEveryChannelKindWithTheirPartners) {
    FPP_LOCATION* rx0 = rx("HSSI_RX_0", 0, 0, "RX_CH0p");
    FPP_LOCATION* tx0 = tx("HSSI_TX_0", 0, 0, "TX_CH0p");
    module.pair(rx0, tx0);
    FPP_LOCATION* m3 = channel("HSSI_M3_DUPLEX_CHANNEL_CLUSTER", "m3", 0, 5, "HSSI_PMA_TX_BUF");
    FPP_LOCATION* y44 = channel("HSSI_Y4410C_CLUSTER", "y44", 0, 6, "");
    // Its type is none of the channel kinds, so it must get no record: the count below stays at
    // four for rx0, tx0, m3 and y44.
    f.location("HSSI_OTHER", "other");
    build();

    ASSERT_EQ(CHECKER_ACCESS::device_channels(checker).size(), 4u);
    const HSSI_XCVR_CHANNEL* tx_record = record_of(tx0);
    const HSSI_XCVR_CHANNEL* rx_record = record_of(rx0);
    ASSERT_NE(tx_record, nullptr);
    ASSERT_NE(rx_record, nullptr);
    EXPECT_EQ(tx_record->kind(), HSSI_CHANNEL_KIND::TX);
    EXPECT_EQ(rx_record->kind(), HSSI_CHANNEL_KIND::RX);
    EXPECT_EQ(tx_record->partner(), rx_record);
    EXPECT_EQ(rx_record->partner(), tx_record);
    // The record is named after its pad, not after the cluster location HSSI_TX_0.
    EXPECT_EQ(tx_record->name(), "TX_CH0p");
    EXPECT_EQ(record_of(m3)->kind(), HSSI_CHANNEL_KIND::M3_DUPLEX);
    // A duplex channel carries both directions in one location, so its record is its own partner
    // and code that follows partner() does not meet a null.
    EXPECT_EQ(record_of(m3)->partner(), record_of(m3));
    EXPECT_EQ(record_of(y44)->kind(), HSSI_CHANNEL_KIND::Y4410C);
    EXPECT_EQ(CHECKER_ACCESS::first_tx_cluster_location(checker), tx0);
    EXPECT_EQ(CHECKER_ACCESS::first_rx_cluster_location(checker), rx0);
}

// The three clusters cover the restriction from each side: bonded pads, no bonded pads, and a
// Y4410C cluster, which is kept although it has no bonded pads either.
TEST_F(DEVICE_MODEL, WithTheBondedIoBitOnlyClustersWithBondedPadsAndY4410cChannelsGetRecords) {
    FPP_LOCATION* bonded = tx("bonded", 0, 0);
    give_bonded_pads(bonded);
    FPP_LOCATION* loose = tx("loose", 0, 1);
    FPP_LOCATION* y44 = channel("HSSI_Y4410C_CLUSTER", "y44", 0, 2, "");
    // A design channel that asks for bonded IO pads sets the bit before the device side is built.
    design_y4410c_channel();
    build();
    EXPECT_EQ(CHECKER_ACCESS::design_channels(checker).size(), 1u);
    // Asserted and not just expected, since without the flag every cluster would get a record and
    // the checks below would say nothing about the restriction.
    ASSERT_TRUE(CHECKER_ACCESS::flags(checker).bonded_io_pads);
    EXPECT_NE(record_of(bonded), nullptr);
    EXPECT_EQ(record_of(loose), nullptr);
    EXPECT_NE(record_of(y44), nullptr);
}

TEST_F(DEVICE_MODEL, AChannelLocationTypeOfTheDeviceDataMakesABlockRecordForItsParent) {
    // The device must report the same family under which the description below is registered;
    // otherwise the checker would not find element 3501 listed as a channel location type.
    dev_device_set_basic_info(f.dev_device, std::make_unique<DEV_BASIC_INFO>(
                                                DEV_PART_ENUM{}, static_cast<DEV_FAMILY_ENUM>(54), DEV_DEVICE_ENUM{}));
    HINF_DEVICE_DATA_DESC desc;
    desc.m_channel_location_element_types = {static_cast<DEV_ELEMENT_ENUM>(3501)};
    hinf_device_data_register(static_cast<DEV_FAMILY_ENUM>(54), desc);
    FPP_LOCATION* holder = f.location("HSSI_XCVR_HOLDER", "holder", 3, 3);
    FPP_LOCATION* block = f.location(element_type(3501), "block", 3, 3);
    holder->add_child(block);
    // Has the listed type but no parent. The record is made for the parent, so an orphan yields
    // none and the count stays at one.
    f.location(element_type(3501), "orphan", 3, 4);
    build();
    ASSERT_EQ(CHECKER_ACCESS::device_channels(checker).size(), 1u);
    const HSSI_XCVR_CHANNEL* record = *CHECKER_ACCESS::device_channels(checker).begin();
    // The record stands for the holder, whose own type is no channel type, and not for the block
    // that caused it.
    EXPECT_EQ(record->location(), holder);
    EXPECT_EQ(record->kind(), HSSI_CHANNEL_KIND::Y4410C);
    EXPECT_EQ(record->partner(), record);
}

// The buffer is reached from a PMA-aux location but has no parent cluster. The build stops with an
// internal error here, because without a cluster there is no channel to attach to the block.
TEST_F(DEVICE_MODEL, APmaBufferOutsideItsChannelClusterIsAnInternalError) {
    FPP_LOCATION* aux = f.location(element_type(3372), "aux");
    FPP_LOCATION* buffer = f.location(element_type(3376), "stray_tx_buf");
    route(aux, buffer);
    EXPECT_INTERNAL_ERROR(build(), "PMA_RX/TX_BUF not in a RX/TX channel cluster");
}

// Here the buffer does have a channel cluster as its parent, but a plain TX one. An ATT buffer
// needs an ATT cluster, so having some channel cluster is not enough.
TEST_F(DEVICE_MODEL, AnAttBufferOutsideItsAttClusterIsAnInternalError) {
    FPP_LOCATION* aux = f.location(element_type(3372), "aux");
    FPP_LOCATION* cluster = f.location("HSSI_TX_CHANNEL_CLUSTER", "not_att");
    FPP_LOCATION* buffer = f.location(element_type(3557), "tx_att_buf");
    cluster->add_child(buffer);
    route(aux, buffer);
    EXPECT_INTERNAL_ERROR(build(), "PMA_RX/TX_ATT not in a RX/TX ATT channel cluster");
}

// --- PMA-aux blocks ------------------------------------------------------------------------------

// Clusters whose buffers a PMA-aux location reaches, one block per PMA-aux location.
struct PMA_AUX_DEVICE : DEVICE_MODEL {
    // Unlike channel(), this names the buffer type by element number, adds no pad and routes the
    // PMA-aux location to the buffer. The routing is what puts the cluster into the block of that
    // PMA-aux location.
    FPP_LOCATION* fed_channel(FPP_LOCATION* aux, bool is_tx, const std::string& name, int x, int y) {
        FPP_LOCATION* cluster = f.location(is_tx ? "HSSI_TX_CHANNEL_CLUSTER" : "HSSI_RX_CHANNEL_CLUSTER", name, x, y);
        FPP_LOCATION* buffer = f.location(element_type(is_tx ? 3376 : 3374), name + "_buf", x, y);
        cluster->add_child(buffer);
        route(aux, buffer);
        return cluster;
    }
};

TEST_F(PMA_AUX_DEVICE, BlocksGoToTheStripOfTheirSideInLocationOrder) {
    // The upper block is created before the lower one on purpose: the order expected below, y = 10
    // before y = 20, can then only come from the positions of the channels and not from the order
    // of creation.
    FPP_LOCATION* upper = f.location(element_type(3372), "upper");
    FPP_LOCATION* lower = f.location(element_type(3372), "lower");
    FPP_LOCATION* right = f.location(element_type(3372), "right");
    FPP_LOCATION* u_tx = fed_channel(upper, true, "HSSI_TX_U", 0, 20);
    fed_channel(upper, false, "HSSI_RX_U", 0, 20);
    FPP_LOCATION* l_tx = fed_channel(lower, true, "HSSI_TX_L", 0, 10);
    fed_channel(lower, false, "HSSI_RX_L", 0, 10);
    FPP_LOCATION* r_tx = fed_channel(right, true, "HSSI_TX_R", 30, 0);
    build();

    ASSERT_EQ(CHECKER_ACCESS::pma_aux_blocks(checker).size(), 3u);
    ASSERT_EQ(checker->strips().size(), 2u);
    const HSSI_CHANNEL_SET* left = checker->strip(0);
    ASSERT_EQ(left->sub_sets().size(), 2u);
    EXPECT_EQ(left->sub_sets()[0]->get_channel(0)->location(), l_tx);
    EXPECT_EQ(left->sub_sets()[1]->get_channel(0)->location(), u_tx);
    // Two blocks with one TX and one RX cluster each give 2 + 2 = 4 channels on the left; the
    // block at x = 30 goes to strip 1.
    EXPECT_EQ(left->channel_count(), 4);
    EXPECT_EQ(left->type(), HSSI_STRIP_TYPE::PLAIN);
    EXPECT_EQ(checker->strip(1)->sub_sets().size(), 1u);
    // A block numbers its channels after the earlier blocks of its strip; a block without RX clusters
    // numbers them by "CH" (none: 0).
    EXPECT_EQ(checker->get_channel_index(l_tx), 0);
    // The lower block has one TX channel, index 0, so the numbering of the upper block starts at
    // 1.
    EXPECT_EQ(checker->get_channel_index(u_tx), 1);
    EXPECT_EQ(checker->get_channel_index(r_tx), 0);
    EXPECT_EQ(record_of(u_tx)->pma_aux_location(), upper);
    // Without PMA-aux blocks the strips would have asked for macrocell directives.
    EXPECT_FALSE(CHECKER_ACCESS::flags(checker).macrocell_directives);
}

// Strip 1 appears only when a channel stands to the right of the split, so the list must have one
// entry here and not an empty second strip.
TEST_F(PMA_AUX_DEVICE, ADeviceWhoseChannelsAllStandAtXZeroHasOneStrip) {
    FPP_LOCATION* aux = f.location(element_type(3372), "aux");
    fed_channel(aux, true, "HSSI_TX_A", 0, 0);
    fed_channel(aux, false, "HSSI_RX_A", 0, 0);
    build();
    ASSERT_EQ(checker->strips().size(), 1u);
    EXPECT_EQ(checker->strip(0)->channel_count(), 2);
}

// HSSI_TX_A has no bonded pads and so gets no record. Its block stays in the list of PMA-aux
// blocks, hence two there, but it has no channel to place it by and is left out of the strips with
// a trace line.
TEST_F(PMA_AUX_DEVICE, ABlockTheBondedIoRestrictionEmptiesJoinsNoStrip) {
    msg_set_debug_level(2);
    FPP_LOCATION* aux = f.location(element_type(3372), "aux");
    FPP_LOCATION* kept_aux = f.location(element_type(3372), "kept_aux");
    fed_channel(aux, true, "HSSI_TX_A", 0, 0);
    give_bonded_pads(fed_channel(kept_aux, true, "HSSI_TX_B", 0, 5));
    design_y4410c_channel();  // asks for bonded IO pads
    build();
    EXPECT_EQ(CHECKER_ACCESS::pma_aux_blocks(checker).size(), 2u);
    ASSERT_EQ(checker->strips().size(), 1u);
    ASSERT_EQ(checker->strip(0)->sub_sets().size(), 1u);
    EXPECT_EQ(checker->strip(0)->sub_sets()[0]->get_channel(0)->location()->name(), "HSSI_TX_B");
    EXPECT_EQ(trace_lines_with("PMA-aux block aux has no channel record"), 1u);
}

// --- strips, their order and indexes ---------------------------------------------------------------

TEST_F(DEVICE_MODEL, StripsSplitAtXTenInFamilyModeOne) {
    // The limit itself belongs to the left: x = 10 is still strip 0, and x = 11 in the next test
    // is strip 1.
    tx("HSSI_TX_A", 0, 0);
    tx("HSSI_TX_B", 10, 1);
    build();
    ASSERT_EQ(checker->strips().size(), 1u);
    EXPECT_EQ(checker->strip(0)->channel_count(), 2);
    // With no PMA-aux location on the device there are no blocks, which is the case in which the
    // strips set this flag.
    EXPECT_TRUE(CHECKER_ACCESS::flags(checker).macrocell_directives);
}

TEST_F(DEVICE_MODEL, AChannelRightOfXTenAddsStripOne) {
    tx("HSSI_TX_A", 0, 0);
    FPP_LOCATION* right = tx("HSSI_TX_B", 11, 0);
    build();
    ASSERT_EQ(checker->strips().size(), 2u);
    // record_of() returns a pointer to const while the set holds plain pointers; the cast only
    // makes the two comparable.
    EXPECT_EQ(checker->strip(1)->channels(),
              std::vector<HSSI_XCVR_CHANNEL*>{const_cast<HSSI_XCVR_CHANNEL*>(record_of(right))});
}

TEST_F(PAIRED_MODEL, FourTxAndFourRxAreInterleavedAndTheTxClustersNumbered) {
    std::vector<FPP_LOCATION*> txs;
    std::vector<FPP_LOCATION*> rxs;
    // RX clusters made first and at the same points: the TX cluster goes first at each point.
    for (int k = 3; k >= 0; --k) rxs.insert(rxs.begin(), rx("HSSI_RX_" + std::to_string(k), 0, k));
    // Creating from k = 3 down while inserting at the front leaves txs[k] at y = k, yet the device
    // sees the clusters in the reverse of the expected order. The sorted result therefore proves a
    // real sort.
    for (int k = 3; k >= 0; --k) txs.insert(txs.begin(), tx("HSSI_TX_" + std::to_string(k), 0, k));
    for (int k = 0; k < 4; ++k) module.pair(txs[k], rxs[k]);
    build();
    EXPECT_EQ(names(checker->strip(0)), (std::vector<std::string>{"HSSI_TX_0", "HSSI_RX_0", "HSSI_TX_1", "HSSI_RX_1",
                                                                  "HSSI_TX_2", "HSSI_RX_2", "HSSI_TX_3", "HSSI_RX_3"}));
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(checker->get_channel_index(txs[k]), k);
        EXPECT_EQ(checker->get_channel_index(rxs[k]), k);  // through its TX partner
        // RX clusters have no entry of their own in the index map. get_channel_index() goes to the
        // TX partner, so an RX cluster without a partner could not be answered this way.
        EXPECT_EQ(CHECKER_ACCESS::channel_location_index(checker).count(rxs[k]), 0u);
    }
}

// With no RX cluster on the device, the number after "CH" in the pad name replaces the position.
// The pads say 5, 1 and nothing at y = 0, 1 and 2, so the order is the reverse of the positions. A
// name without a number counts as 0.
TEST_F(DEVICE_MODEL, WithoutRxClustersTheChannelNumberOrdersAndNumbers) {
    FPP_LOCATION* ch5 = tx("HSSI_TX_A", 0, 0, "GXB_TX_CH5p");
    FPP_LOCATION* ch1 = tx("HSSI_TX_B", 0, 1, "GXB_TX_CH1p");
    FPP_LOCATION* none = tx("HSSI_TX_C", 0, 2, "GXB_TX_p");
    build();
    EXPECT_EQ(names(checker->strip(0)), (std::vector<std::string>{"HSSI_TX_C", "HSSI_TX_B", "HSSI_TX_A"}));
    EXPECT_EQ(checker->get_channel_index(none), 0);
    EXPECT_EQ(checker->get_channel_index(ch1), 1);
    // The index is the pad's number, not the place in the strip: the channel is third in order but
    // has index 5.
    EXPECT_EQ(checker->get_channel_index(ch5), 5);
}

// Two TX against three RX clusters cannot be matched one to one, so no index is given. The order
// is still by position, with TX before RX at equal y: both at 0, both at 1, then the lone RX at 2.
TEST_F(DEVICE_MODEL, UnequalTxAndRxKeepLocationOrderWithoutIndexes) {
    rx("HSSI_RX_C", 0, 2);
    tx("HSSI_TX_B", 0, 1);
    rx("HSSI_RX_A", 0, 0);
    rx("HSSI_RX_B", 0, 1);
    tx("HSSI_TX_A", 0, 0);
    build();
    EXPECT_EQ(names(checker->strip(0)),
              (std::vector<std::string>{"HSSI_TX_A", "HSSI_RX_A", "HSSI_TX_B", "HSSI_RX_B", "HSSI_RX_C"}));
    EXPECT_TRUE(CHECKER_ACCESS::channel_location_index(checker).empty());
}

// --- type codes ----------------------------------------------------------------------------------

TEST_F(DEVICE_MODEL, TypeCodesOfChannelLocations) {
    // The rows go from the leaf deciding to the cluster type deciding. A Y4420C block with an MK2
    // leaf is still Y44, so the cluster type wins over the leaf there, and a Y4410C cluster needs
    // no leaf at all.
    const struct {
        const char* cluster;
        const char* leaf;
        HSSI_STRIP_TYPE code;
    } cases[] = {
        {"HSSI_RX_CHANNEL_CLUSTER", "HSSI_PMA_RX_BUF", HSSI_STRIP_TYPE::PLAIN},
        {"HSSI_TX_CHANNEL_CLUSTER", "HSSI_MK_PMA_TX_BUF", HSSI_STRIP_TYPE::MK},
        {"HSSI_TX_CHANNEL_CLUSTER", "HSSI_MK2_PMA_TX_BUF", HSSI_STRIP_TYPE::MK2},
        {"HSSI_TX_CHANNEL_CLUSTER", "HSSI_XCVR", HSSI_STRIP_TYPE::XCVR},
        {"HSSI_Y4410C_CLUSTER", "", HSSI_STRIP_TYPE::Y44},
        {"HSSI_Y4420C_BLOCK", "HSSI_MK2_PMA_TX_BUF", HSSI_STRIP_TYPE::Y44},
        {"HSSI_TX_CHANNEL_CLUSTER", "", HSSI_STRIP_TYPE::NO_CHANNEL},
    };
    // Built on an empty device: channel_kind_code() works on the location passed in, so the cases
    // can be created afterwards and never become records.
    build();
    int n = 0;
    for (const auto& c : cases) {
        FPP_LOCATION* location = channel(c.cluster, "case" + std::to_string(n++), 0, 0, c.leaf);
        EXPECT_EQ(checker->channel_kind_code(location), c.code) << c.cluster << " " << c.leaf;
    }
    // The RX buffer decides when there are both.
    FPP_LOCATION* both = channel("HSSI_RX_CHANNEL_CLUSTER", "both", 0, 0, "HSSI_MK_PMA_RX_BUF");
    // The cluster now holds an MK receive buffer and an MK2 transmit buffer. The expected MK shows
    // that the transmit buffer does not override the receive buffer.
    both->add_child(f.location("HSSI_MK2_PMA_TX_BUF", "both_tx"));
    EXPECT_EQ(checker->channel_kind_code(both), HSSI_STRIP_TYPE::MK);
}

// The strip takes MK from the channel at y = 0. Both MK2 channels after it are compared with that
// kept code, giving two trace lines; if the strip took over the code of HSSI_TX_B, HSSI_TX_C would
// match it and only one line would appear.
TEST_F(DEVICE_MODEL, AStripKeepsItsFirstCodeAndTracesEachDifferingRecord) {
    msg_set_debug_level(2);
    channel("HSSI_TX_CHANNEL_CLUSTER", "HSSI_TX_A", 0, 0, "HSSI_MK_PMA_TX_BUF");
    channel("HSSI_TX_CHANNEL_CLUSTER", "HSSI_TX_B", 0, 1, "HSSI_MK2_PMA_TX_BUF");
    channel("HSSI_TX_CHANNEL_CLUSTER", "HSSI_TX_C", 0, 2, "HSSI_MK2_PMA_TX_BUF");
    // No buffer: not a channel of any strip.
    channel("HSSI_TX_CHANNEL_CLUSTER", "HSSI_TX_D", 0, 3, "");
    build();
    EXPECT_EQ(checker->strip(0)->type(), HSSI_STRIP_TYPE::MK);
    EXPECT_EQ(checker->strip(0)->channel_count(), 3);
    EXPECT_EQ(trace_lines_with("strip=0 current fam is 3  new tech is 4"), 2u);
}

// --- strip overrides (family mode 2) ---------------------------------------------------------------

TEST_F(DEVICE_MODEL_MODE_2, PadLocationTextsOverrideTheStripOfClustersAndWhatClocksThem) {
    msg_set_debug_level(2);
    // The expected strips fit first number + 3 * second number: hssi_2_1 gives 2 + 3 = 5, and
    // hssi_1_0_7 gives 1 + 0 = 1 with the third part ignored. A part that is no number counts as
    // 0, so hssi_x_1 gives 3; parts that are absent count as -1, so plain hssi gives -1 - 3 = -4.
    // A value too large ends at INT32_MAX instead of wrapping. The match is case-sensitive.
    const struct {
        const char* text;
        int32_t strip;
    } cases[] = {{"hssi_2_1", 5}, {"hssi_1_0_7", 1}, {"HSSI_2_1", 0},  // no "hssi": no override, the point's strip
                 {"hssi", -4},    {"hssi_x_1", 3},   {"hssi_1_99999999999", INT32_MAX}};
    std::vector<FPP_LOCATION*> tx_clusters;
    int n = 0;
    for (const auto& c : cases) {
        const std::string name = "case" + std::to_string(n++);
        // The duplex parent must not show up as a channel of its own: the strips below hold one
        // channel each, the TX cluster.
        FPP_LOCATION* duplex = f.location("HSSI_DUPLEX_CHANNEL_CLUSTER", name, 0, 0);
        FPP_LOCATION* tx_cluster = tx("HSSI_TX_" + name, 0, 0);
        duplex->add_child(tx_cluster);
        // The override is read from the text stored with the pad under number 26. The pad's name
        // plays no part, so it can be anything.
        dev_pad_set_string_data(f.add_pad(tx_cluster, name + "_pad", true), 26, c.text);
        tx_clusters.push_back(tx_cluster);
    }
    // The LC PLL that clocks the first cluster's TX_CGB takes its strip too, with its group.
    FPP_LOCATION* cgb = f.location("HSSI_PMA_TX_CGB", "cgb");
    tx_clusters[0]->add_child(cgb);
    FPP_LOCATION* pll_group = f.location("LC_PLL_GROUP_X", "pll_group");
    FPP_LOCATION* pll = f.location("HSSI_LC_PLL", "pll");
    FPP_LOCATION* pll_sibling = f.location("LC_REFCLK_MUX", "pll_sibling");
    pll_group->add_child(pll);
    // The sibling is routed to nothing. It can get strip 5 only through the group it shares with
    // the PLL.
    pll_group->add_child(pll_sibling);
    route(pll, cgb);
    build();

    for (size_t i = 0; i < tx_clusters.size(); ++i)
        EXPECT_EQ(checker->get_strip_index(tx_clusters[i]), cases[i].strip) << cases[i].text;
    EXPECT_EQ(checker->get_strip_index(pll), 5);
    EXPECT_EQ(checker->get_strip_index(pll_sibling), 5);
    EXPECT_EQ(checker->get_strip_index(pll_group), 5);
    // Only strips 0 to 5 exist; a channel on any other joins none, with a trace.
    ASSERT_EQ(checker->strips().size(), 6u);
    EXPECT_EQ(checker->strip(5)->channel_count(), 1);
    EXPECT_EQ(checker->strip(1)->channel_count(), 1);
    EXPECT_EQ(checker->strip(3)->channel_count(), 1);
    EXPECT_EQ(checker->strip(0)->channel_count(), 1);
    // The two are -4 and INT32_MAX. Both pass through get_strip_index() unchanged, so a caller
    // must check the range before using the answer as a position in the strip list.
    EXPECT_EQ(trace_lines_with("which the device has not"), 2u);
    EXPECT_EQ(trace_lines_with("is on strip -4"), 1u);
}

TEST_F(DEVICE_MODEL_MODE_2, WithoutPadTextsTheGeometryDecides) {
    FPP_LOCATION* duplex = f.location("HSSI_DUPLEX_CHANNEL_CLUSTER", "duplex", 60, 150);
    FPP_LOCATION* tx_cluster = tx("HSSI_TX_A", 60, 150);
    duplex->add_child(tx_cluster);
    // The text has the form of an override but lacks "hssi", so no entry is made and the point
    // (60, 150) decides, which gives strip 4.
    dev_pad_set_string_data(f.add_pad(tx_cluster, "pad", true), 26, "io_2_1");
    build();
    EXPECT_TRUE(CHECKER_ACCESS::strip_overrides(checker).empty());
    EXPECT_EQ(checker->get_strip_index(tx_cluster), 4);
    EXPECT_NE(checker->strip(4), nullptr);
}

// --- hard-IP sites, ATT count, dedicated reference clock -------------------------------------------

TEST_F(DEVICE_MODEL, HardIpSitesTakeTheirLowestTxClusterAndItsResetPad) {
    FPP_LOCATION* site = f.location("HSSI_PCIE_HIP_CLUSTER", "site");
    FPP_LOCATION* hip = f.location(element_type(3539), "hip");
    site->add_child(hip);
    // The upper cluster is added to the site first, so taking y = 2 shows a choice by position and
    // not by order of children.
    FPP_LOCATION* upper = tx("HSSI_TX_UP", 0, 4);
    FPP_LOCATION* lowest = tx("HSSI_TX_LOW", 0, 2);
    give_bonded_pads(lowest);
    site->add_child(upper);
    site->add_child(lowest);
    FPP_LOCATION* io = f.location("IO_CLUSTER", "perst_io");
    FPP_LOCATION* perst_pad = f.location(element_type(649), "perst_pad");
    io->add_child(perst_pad);
    // The reset path runs from a pin of the IO cluster to the PERST input of the hard-IP block.
    // The checker follows it back to the IO cluster and records the pad inside, not the cluster.
    FPP_RR_NODE* pin = FPP_RR_NODE::create(io, sym("PIN"), false, true);
    FPP_RR_NODE* perst = FPP_RR_NODE::create(hip, sym("DB_IPORT_PERST"), false, true);
    perst->set_name("hip_PIN_PERST_N");
    pin->add_fanout(perst);

    // A site whose lowest TX cluster has no bonded pads is no site.
    FPP_LOCATION* bare_site = f.location("HSSI_PCIE_HIP_X1_CLUSTER", "bare_site");
    bare_site->add_child(f.location(element_type(3539), "bare_hip"));
    bare_site->add_child(tx("HSSI_TX_BARE", 0, 6));
    build();

    // The strip lists a site by its lowest TX cluster, not by the site location. The bare site
    // adds nothing, although it lies on the same strip.
    EXPECT_EQ(checker->strip(0)->hip_sites(), std::vector<FPP_LOCATION*>{lowest});
    ASSERT_EQ(CHECKER_ACCESS::tx_cluster_refclk_pads(checker).size(), 1u);
    EXPECT_EQ(CHECKER_ACCESS::tx_cluster_refclk_pads(checker).at(lowest), perst_pad);
}

// The cluster is both a channel of a PMA-aux block and a child of the site, so the site must be
// listed on the strip and on the block. No reset pin is routed, so the pad map stays empty, yet
// the site is still accepted.
TEST_F(PMA_AUX_DEVICE, AHardIpSiteJoinsTheStripAndItsFirstBlock) {
    FPP_LOCATION* aux = f.location(element_type(3372), "aux");
    FPP_LOCATION* low = fed_channel(aux, true, "HSSI_TX_A", 0, 0);
    give_bonded_pads(low);
    FPP_LOCATION* site = f.location("HSSI_PCIE_HIP_CLUSTER", "site");
    site->add_child(f.location(element_type(3539), "hip"));
    site->add_child(low);
    build();
    EXPECT_EQ(checker->strip(0)->hip_sites(), std::vector<FPP_LOCATION*>{low});
    EXPECT_EQ(checker->strip(0)->sub_sets()[0]->hip_sites(), std::vector<FPP_LOCATION*>{low});
    EXPECT_TRUE(CHECKER_ACCESS::tx_cluster_refclk_pads(checker).empty());
}

TEST_F(DEVICE_MODEL, AttClustersAreCountedOnStripOne) {
    tx("HSSI_TX_A", 0, 0);
    // Needed to bring strip 1 into being; the ATT clusters are given no position and would have no
    // strip to be counted on.
    tx("HSSI_TX_B", 20, 0);
    for (int k = 0; k < 3; ++k) f.location("HSSI_TX_ATT_CHANNEL_CLUSTER", "att" + std::to_string(k));
    build();
    EXPECT_EQ(checker->strip(1)->att_channel_count(), 3);
    EXPECT_EQ(checker->strip(0)->att_channel_count(), 0);
}

TEST_F(DEVICE_MODEL, TheDedicatedReferenceClockIsTheFirstWhosePinsAreNoReceiverPins) {
    FPP_LOCATION* rx_cluster = rx("HSSI_RX_A", 0, 0);
    FPP_LOCATION* receiver = f.location("HSSI_REFCLK_CLUSTER", "receiver");
    FPP_LOCATION* rx_io = f.location("IO_CLUSTER", "rx_io");
    // The same IO cluster is a child of the RX cluster and of the reference clock cluster, which
    // marks its pins as receiver pins and rules the first candidate out.
    rx_cluster->add_child(rx_io);
    receiver->add_child(rx_io);
    // Has no IO cluster, hence no pins to judge. It must be passed over and not taken as free of
    // receiver pins, which leaves the third candidate.
    f.location("HSSI_REFCLK_CLUSTER", "pinless");
    FPP_LOCATION* dedicated = f.location("HSSI_REFCLK_CLUSTER", "dedicated");
    dedicated->add_child(f.location("IO_CLUSTER", "dedicated_io"));
    build();
    EXPECT_EQ(CHECKER_ACCESS::dedicated_refclk_location(checker), dedicated);
}

// An empty device is a valid input: the build finishes with no strips and one trace line, not an
// internal error.
TEST_F(DEVICE_MODEL, ADeviceWithoutChannelsSaysSo) {
    msg_set_debug_level(2);
    build();
    EXPECT_TRUE(checker->strips().empty());
    EXPECT_EQ(trace_lines_with("Device has no bonded HSSI channel"), 1u);
}

// --- CGB channel index and LC PLL reach --------------------------------------------------------------

struct CGB_INDEX : DEVICE_MODEL {
    // A TX channel cluster at y with a TX_CGB leaf reached at the TX_CGB port from `source`.
    // Its pad names channel y ("CH<y>"), which numbers it.
    FPP_LOCATION* clocked_channel(FPP_LOCATION* source, const std::string& name, int x, int y) {
        FPP_LOCATION* cluster = tx(name, x, y, "TX_CH" + std::to_string(y) + "p");
        FPP_LOCATION* cgb = f.location("HSSI_PMA_TX_CGB", name + "_cgb", x, y);
        cluster->add_child(cgb);
        // With a null source the TX_CGB exists but nothing feeds it. Otherwise the input port's
        // name is taken from the translator, because the default "IN" is not the port at which a
        // TX_CGB is looked for.
        if (source != nullptr)
            route(source, cgb,
                  PCC_TRANSLATOR::get().iport_to_symbol(static_cast<DB_INPUT_PORT_TYPE>(17187), 0).cname());
        return cluster;
    }
};

TEST_F(CGB_INDEX, ALocationAnswersTheLowestIndexItsRoutingReachesAndCountsTheClusters) {
    FPP_LOCATION* pll = f.location("HSSI_LC_PLL", "pll", 2, 1);
    FPP_LOCATION* far_pll = f.location("HSSI_LC_PLL", "far_pll", 30, 1);
    // Channel 0 is left unclocked, so the lowest index reached, 1, differs from the lowest index
    // on the strip, 0.
    for (int k = 0; k < 8; ++k) clocked_channel(k >= 1 && k <= 7 ? pll : nullptr, "HSSI_TX_" + std::to_string(k), 0, k);
    clocked_channel(far_pll, "HSSI_TX_R", 30, 0);
    build();

    // Seven clusters reached from one LC PLL on the left raise the reach; the right one does not count.
    EXPECT_EQ(CHECKER_ACCESS::max_lc_pll_channels(checker), 7);
    std::vector<FPP_LOCATION*> reached;
    EXPECT_EQ(checker->get_cgb_channel_index(pll, reached, 0), 1);
    EXPECT_EQ(reached.size(), 7u);
    reached.clear();
    // The last argument is the side. The PLL reaches channels, but all of them on side 0, so side
    // 1 gives -1 and adds nothing to the list; the far PLL is the mirror case. The nearest-channel
    // fallback is not used when routing reached something on the other side.
    EXPECT_EQ(checker->get_cgb_channel_index(pll, reached, 1), -1);
    EXPECT_EQ(checker->get_cgb_channel_index(far_pll, reached, 0), -1);
    EXPECT_TRUE(reached.empty());
    // Nothing reached: the TX channel nearest to the location.
    FPP_LOCATION* lonely = f.location("HSSI_LC_PLL", "lonely", 10, 5);
    // The location at (10, 5) is routed nowhere, so the nearest TX channel answers: the one at (0,
    // 5) is 10 away, the one at (30, 0) more than 20. Its index 5 is returned although side 1 was
    // asked for, and the list stays empty, as nothing was reached.
    EXPECT_EQ(checker->get_cgb_channel_index(lonely, reached, 1), 5);
    EXPECT_TRUE(reached.empty());
    // A null location gives -1 and does not fall back to the nearest channel. The cast picks the
    // overload that takes a location.
    EXPECT_EQ(checker->get_cgb_channel_index(static_cast<const FPP_LOCATION*>(nullptr), reached, 0), -1);
}

TEST_F(CGB_INDEX, APllNumberNamesTheFirstChannelOfItsBankPair) {
    for (int k = 0; k < 24; ++k) clocked_channel(nullptr, "HSSI_TX_" + std::to_string(k), 0, k);
    build();
    std::vector<FPP_LOCATION*> unused;
    // Strip 0 holds 24 channels: four six-packs per side.
    const struct {
        int32_t number;
        int32_t side;
        int32_t index;
    } cases[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 6}, {3, 0, 6}, {4, 0, -1}, {4, 1, 0}, {7, 1, 6}, {-1, 0, -1}};
    // The results fit (number - 4 * side) / 2 * 6, where 4 is the 24 / 6 six-packs of strip 0.
    // Number 7 on side 1 gives 7 - 4 = 3, then 3 / 2 = 1, then index 6. A number outside its
    // side's range, such as 4 on side 0 or -1, gives -1.
    for (const auto& c : cases)
        EXPECT_EQ(checker->get_cgb_channel_index(c.number, unused, c.side), c.index) << c.number << " " << c.side;
}

// Five channels make 5 / 6 = 0 full six-packs, so even number 0 is out of range and the answer is
// -1, not channel 0.
TEST_F(CGB_INDEX, APllNumberNeedsASixPackOnStripZero) {
    for (int k = 0; k < 5; ++k) clocked_channel(nullptr, "HSSI_TX_" + std::to_string(k), 0, k);
    build();
    std::vector<FPP_LOCATION*> unused;
    EXPECT_EQ(checker->get_cgb_channel_index(0, unused, 0), -1);
}

}  // namespace

}  // namespace hssi_device_channels_and_strips_test
