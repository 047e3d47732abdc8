// The bonding feature on a hand-made device and design: PCS location chains and bonding-pulse chains,
// the routing attributes and port restrictions of bonding clocks and rotatable reference clocks, PCS
// bond chains registered as cell groups, and the warning for PLL-fed channels of a chain.
#include "features/hssi_fpp_bonding.h"

#include "family_modules/zide_db_fpp_module.h"
#include "features/hssi_fpp_bonding_groups.h"
#include "foundation/hssi_module_symbol_table.h"
#include "modules/hssi_feature_context.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/cga/cga_interface.h"
#include "platform/dev/dsym_testing.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_env_testing.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"
#include "tests/support/hssi_fpp_bonding_group_test_access.h"
#include "tests/support/internal_error.h"
#include "tests/support/payload_atom_mapper.h"
#include "tests/support/symbols.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// These are raw numbers that are cast to the platform's enumerations where they are used. The same
// constants feed the device data, the atoms and, through element() and iport(), the symbols, which
// keeps the three in step.
constexpr uint16_t TX_PCS = 3368, RX_PCS = 3367, TX_CGB = 3377, MASTER_CGB = 3495, REFCLK_SELECT = 3497,
                   BONDING_PULSE = 3505, LC_PLL = 3540;
constexpr uint16_t PLD_TX_CLOCK = 3383, PLD_RX_CLOCK = 3381;
constexpr uint32_t MCGB_PLL_IN = 20003, FB_IN = 20004, FB_OUT = 20005, PLD_TX_CLK_IN = 2586, PLD_RX_CLK_IN = 1464,
                   RX_FIFO_IN = 16921;
constexpr uint32_t SYNC_UP = 20001, SYNC_DOWN = 20002, ROTATABLE = 14583, ALTERNATIVE = 14584, OTHER_INPUT = 14585,
                   BOND_A = 17197, BOND_B = 17198, BOND_C = 17199, MCGB_BOND_OUT = 16753, MCGB_PLL_OUT = 16756;

// Locations and cells carry their element type as a symbol, and atoms carry it as a number. Going
// through the translator gives the tests the symbol that belongs to the number in the device data.
FPP_SYMBOL element(uint16_t value) {
    return PCC_TRANSLATOR::get().element_to_symbol(static_cast<DEV_ELEMENT_ENUM>(value));
}
// Port symbols also carry an index, which is 0 for the input ports built here, matching the 0
// beside the port types in the rotation and feedback lists below.
FPP_SYMBOL iport(uint32_t type) {
    return PCC_TRANSLATOR::get().iport_to_symbol(static_cast<DB_INPUT_PORT_TYPE>(type), 0);
}

// Cells stand for the atoms whose id is their payload.
HINF_DEVICE_DATA_DESC bonding_data() {
    HINF_DEVICE_DATA_DESC desc;
    // This list is read by position, so both its order and its length matter. One test removes the
    // last entry and gets an index error from create_device().
    desc.m_bonding_elements = {static_cast<DEV_ELEMENT_ENUM>(MASTER_CGB), static_cast<DEV_ELEMENT_ENUM>(TX_CGB),
                               static_cast<DEV_ELEMENT_ENUM>(TX_PCS), static_cast<DEV_ELEMENT_ENUM>(RX_PCS)};
    desc.m_pll_elements = {static_cast<DEV_ELEMENT_ENUM>(LC_PLL)};
    desc.m_master_cgb_pll_elements = {static_cast<DEV_ELEMENT_ENUM>(LC_PLL)};
    desc.m_pcs_bonding_up_iport = static_cast<DB_INPUT_PORT_TYPE>(SYNC_UP);
    desc.m_pcs_bonding_down_iport = static_cast<DB_INPUT_PORT_TYPE>(SYNC_DOWN);
    // BOND_C is listed although it gets no routing attribute: the routing test uses it to show
    // that being in this list is not enough.
    desc.m_bonding_clock_iports = {static_cast<DB_INPUT_PORT_TYPE>(BOND_A), static_cast<DB_INPUT_PORT_TYPE>(BOND_B),
                                   static_cast<DB_INPUT_PORT_TYPE>(BOND_C)};
    HINF_IPORT_ROTATION_DESC rotation;
    rotation.m_element = static_cast<DEV_ELEMENT_ENUM>(REFCLK_SELECT);
    // The order counts: the symbol of the first port, ROTATABLE, is the attribute that the
    // restrictions name for both ports.
    rotation.m_iports = {{static_cast<DB_INPUT_PORT_TYPE>(ROTATABLE), 0},
                         {static_cast<DB_INPUT_PORT_TYPE>(ALTERNATIVE), 0}};
    desc.m_iport_rotations = {rotation};
    // This is the input at which PLLs feed a master CGB; master() links its PLL cells to the same
    // port.
    desc.m_element_iports = {
        {static_cast<DEV_ELEMENT_ENUM>(MASTER_CGB), {static_cast<DB_INPUT_PORT_TYPE>(MCGB_PLL_IN)}}};
    // It describes the feedback path of the PLL: FB_OUT on the master CGB drives FB_IN on the PLL.
    // A PMA group whose PLL is wired this way gets span 0.
    desc.m_pll_feedbacks[static_cast<DEV_ELEMENT_ENUM>(LC_PLL)] = {static_cast<DB_OUTPUT_PORT_TYPE>(FB_OUT),
                                                                   {{static_cast<DB_INPUT_PORT_TYPE>(FB_IN), 0}}};
    return desc;
}

// The context, the mapper and the bonding feature work with plain pointers to members of this
// fixture. Members are destroyed in reverse order, so `bonding` goes first, then the mapper and
// the context, and the module, the design and the device after them.
struct BONDING : ::testing::Test {
    FPP_DEVICE device;
    std::unique_ptr<FPP_DESIGN> design_holder = std::make_unique<FPP_DESIGN>();
    // A plain alias of the pointer that design_holder owns. Both must change together, which
    // new_design() takes care of.
    FPP_DESIGN* design = design_holder.get();
    CDB_NETLIST_BUILDER netlist;
    HINF_DEVICE_DATA device_data{bonding_data()};
    std::unique_ptr<ZIDE_DB_FPP_MODULE> module;
    HSSI_FEATURE_CONTEXT context;
    PAYLOAD_ATOM_MAPPER mapper;
    std::unique_ptr<HSSI_FPP_BONDING> bonding;
    FPP_SYMBOL duplex = sym("HSSI_DUPLEX_CHANNEL_CLUSTER"), tx_cluster = sym("HSSI_TX_CHANNEL_CLUSTER"),
               rx_cluster = sym("HSSI_RX_CHANNEL_CLUSTER");

    BONDING() {
        // The names are registered before the module and the bonding feature are built, so
        // whatever either of them looks up during construction already finds them.
        dsym_register_element(RX_PCS, "HSSI_8G_RX_PCS");
        dsym_register_element(REFCLK_SELECT, "HSSI_REFCLK_SELECT");
        dsym_register_element(BONDING_PULSE, "HSSI_TX_BONDING_PULSE");
        dsym_register_element(LC_PLL, "HSSI_LC_PLL");
        dsym_register_input_port_type(SYNC_UP, "I_SYNC_IN_CHNL_UP");
        dsym_register_input_port_type(SYNC_DOWN, "I_SYNC_IN_CHNL_DOWN");
        dsym_register_input_port_type(MCGB_PLL_IN, "I_MCGB_PLL_IN");
        dsym_register_element(PLD_TX_CLOCK, "HSSI_PLD_TX_CLOCK");
        dsym_register_element(PLD_RX_CLOCK, "HSSI_PLD_RX_CLOCK");
        dsym_register_input_port_type(PLD_TX_CLK_IN, "I_PLD_TX_CLK");
        dsym_register_input_port_type(PLD_RX_CLK_IN, "I_PLD_RX_CLK");
        dsym_register_input_port_type(RX_FIFO_IN, "I_RX_FIFO_CLK");
        module = std::make_unique<ZIDE_DB_FPP_MODULE>();
        context.m_fpp_device = &device;
        context.m_fpp_design = design;
        context.m_module = module.get();
        context.m_device_data = &device_data;
        context.m_symbol_table = HSSI_MODULE_SYMBOL_TABLE::instance();
        mapper.netlist = &netlist.netlist();
        bonding = std::make_unique<HSSI_FPP_BONDING>();
        bonding->set_context(&context);
        bonding->m_cell_atom_mapper = &mapper;
        // The sink is shared by the process, so messages left by an earlier test would otherwise
        // be counted by warnings().
        MSG_SINK::get().clear();
    }

    // --- device
    FPP_LOCATION* location(FPP_SYMBOL type, const std::string& name, FPP_LOCATION* parent = nullptr) {
        FPP_LOCATION* l = device.create_location(type, name);
        if (parent != nullptr) parent->add_child(l);
        return l;
    }
    // A payload is set only when one is given. The chain tests do without it, while the
    // routing-attribute test sets ids on the locations and nodes it wants marked.
    FPP_RR_NODE* node(FPP_LOCATION* at, FPP_SYMBOL port, FPP_PAYLOAD payload = FPP_NO_PAYLOAD) {
        FPP_RR_NODE* n = FPP_RR_NODE::create(at, port, false, false);
        if (payload != FPP_NO_PAYLOAD) n->set_payload(payload);
        return n;
    }
    // A TX PCS in a duplex cluster of its own; returns the PCS location.
    FPP_LOCATION* pcs_location(const std::string& name) {
        // The PCS needs a parent of its own because chains are recorded on the clusters: the tests
        // read next_chain() from the parent and not from the PCS location.
        FPP_LOCATION* cluster = location(duplex, name + "_duplex");
        FPP_LOCATION* pcs = location(element(TX_PCS), name, cluster);
        node(pcs, iport(SYNC_UP));
        node(pcs, iport(SYNC_DOWN));
        node(pcs, sym("O_SYNC_OUT[0]"));
        return pcs;
    }
    // `above` passes its synchronisation down to `below`, and `below` up to `above`.
    void stack(FPP_LOCATION* below, FPP_LOCATION* above, bool down_link = true) {
        // The input named "up" on the lower block is driven by the block above it. After stack(p0,
        // p1), p1 drives SYNC_UP of p0, and p0 drives SYNC_DOWN of p1. A block whose SYNC_DOWN
        // nobody drives is the bottom, from which a chain starts.
        above->rr_node(sym("O_SYNC_OUT[0]"))->add_fanout(below->rr_node(iport(SYNC_UP)));
        if (down_link) below->rr_node(sym("O_SYNC_OUT[0]"))->add_fanout(above->rr_node(iport(SYNC_DOWN)));
    }

    // --- design
    // Starts over on an empty design (the module forgets the cell groups of the old one).
    void new_design() {
        // The module has to forget its cell groups while the old design still exists, since they
        // hold pointers to that design's cells.
        module->cleanup_design();
        design_holder = std::make_unique<FPP_DESIGN>();
        design = design_holder.get();
        // The bonding feature holds the address of the context, so changing this pointer is enough
        // to make it work on the new design. The netlist is not replaced, and atoms from earlier
        // rounds stay in it.
        context.m_fpp_design = design;
    }
    FPP_CELL* cell(FPP_SYMBOL type, const std::string& name, FPP_CELL* parent = nullptr,
                   const CDB_ATOM_NODE* atom = nullptr) {
        FPP_CELL* c = FPP_CELL::create(design, module.get());
        c->set_type(type);
        c->set_name(name);
        if (parent != nullptr) parent->add_child(c);
        if (atom != nullptr) c->set_payload(atom->get_id());
        return c;
    }
    // A channel: duplex cluster (or none) > TX cluster > TX PCS and TX CGB. Returns the PCS cell.
    struct CHANNEL {
        // Null for a channel outside a duplex cluster; the group's list of top cells then has null
        // in this channel's place.
        FPP_CELL* top;
        FPP_CELL* tx_cluster;
        FPP_CELL* pcs;
        FPP_CELL* cgb;
    };
    CHANNEL channel(const std::string& name, bool in_duplex = true) {
        FPP_CELL* top = in_duplex ? cell(duplex, name + "_duplex") : nullptr;
        FPP_CELL* tx = cell(tx_cluster, name + "_tx", top);
        return {top, tx, cell(element(TX_PCS), name + "_pcs", tx), cell(element(TX_CGB), name + "_cgb", tx)};
    }
    // `above`'s PCS is `below`'s up neighbour.
    static void bond(const CHANNEL& below, const CHANNEL& above) {
        // The design-side mirror of stack(), with links between cells in place of fan-outs between
        // routing nodes. Both directions are made, so `below` keeps an undriven SYNC_DOWN and is
        // the bottom of the chain.
        FPP_LINK::create(above.pcs, sym("O_SYNC_OUT[0]"), below.pcs, iport(SYNC_UP), false);
        FPP_LINK::create(below.pcs, sym("O_SYNC_OUT[0]"), above.pcs, iport(SYNC_DOWN), false);
    }
    static void clock(FPP_CELL* driver, const CHANNEL& channel) {
        // The clock goes to the channel's CGB and not to its PCS. Whether a channel counts as
        // clocked, and by a PLL or a master CGB, follows from the driver of this link.
        FPP_LINK::create(driver, sym("O_CLK[0]"), channel.cgb, sym("I_CLK[0]"), false);
    }
    // Keeps the texts of message 19254 in the order they were posted, so a comparison with a list
    // also checks that order and that nothing was posted twice.
    std::vector<std::string> warnings() const {
        std::vector<std::string> out;
        for (const MSG_RECORD& m : MSG_SINK::get().messages())
            if (m.id == 19254) out.push_back(m.text);
        return out;
    }
};

TEST_F(BONDING, PcsLocationChainsLinkTheirDuplexClustersBottomToTop) {
    FPP_LOCATION* p0 = pcs_location("p0");
    FPP_LOCATION* p1 = pcs_location("p1");
    FPP_LOCATION* p2 = pcs_location("p2");
    FPP_LOCATION* loner = pcs_location("loner");
    // p0 has nobody driving its SYNC_DOWN and is the bottom. From there the walk follows the
    // drivers of SYNC_UP: p0 to p1, then p1 to p2, where no driver is left.
    stack(p0, p1);
    stack(p1, p2);
    ASSERT_TRUE(bonding->create_device());
    EXPECT_EQ(p0->parent()->next_chain(), p1->parent());
    EXPECT_EQ(p1->parent()->next_chain(), p2->parent());
    EXPECT_EQ(p2->parent()->next_chain(), nullptr) << "the top of the chain";
    EXPECT_EQ(loner->parent()->next_chain(), nullptr);
}

TEST_F(BONDING, ACyclicPcsChainEnds) {
    FPP_LOCATION* a = pcs_location("a");
    FPP_LOCATION* b = pcs_location("b");
    // a's up is b and b's up is a, but nothing passes a anything from below: a starts a chain that
    // would come round for ever.
    stack(a, b, false);
    // Leaving out the down links on both sides makes a and b both look like the bottom of a chain;
    // with them, neither would start one and the cycle would not be walked.
    stack(b, a, false);
    ASSERT_TRUE(bonding->create_device());
    EXPECT_EQ(a->parent()->next_chain(), b->parent());
    // The link that closes the cycle is still recorded before the walk stops, so next_chain()
    // forms a ring here. Code that follows it needs an end condition of its own.
    EXPECT_EQ(b->parent()->next_chain(), a->parent());
}

// For each block the copy output and the plain output are searched, and the hits are added up; a
// link is made when the sum is 1. Block 0 has 1 + 0 and is linked, block 1 has 1 + 1 = 2 and is
// not, block 2 has 0 + 1 and is linked, and block 3 has none.
TEST_F(BONDING, BondingPulseChainsNeedExactlyOneBlockBelow) {
    const FPP_SYMBOL pulse = element(BONDING_PULSE), cpy = sym("O_O_TX_BONDING_PULSE_CPY[0]"),
                     out = sym("O_O_TX_BONDING_PULSE_OUT[0]"), below = sym("I_I_TX_BONDING_PULSE_BELOW[0]");
    std::vector<FPP_LOCATION*> blocks;
    for (int i = 0; i < 4; ++i) {
        // Each block needs a parent of its own, since the chain is recorded on the parents.
        FPP_LOCATION* parent = location(sym("CHANNEL"), "ch" + std::to_string(i));
        blocks.push_back(location(pulse, "pulse" + std::to_string(i), parent));
        node(blocks.back(), cpy);
        node(blocks.back(), out);
        node(blocks.back(), below);
    }
    blocks[0]->rr_node(cpy)->add_fanout(blocks[1]->rr_node(below));
    // The same block found by both searches counts twice: no chain.
    blocks[1]->rr_node(cpy)->add_fanout(blocks[2]->rr_node(below));
    blocks[1]->rr_node(out)->add_fanout(blocks[2]->rr_node(below));
    blocks[2]->rr_node(out)->add_fanout(blocks[3]->rr_node(below));
    ASSERT_TRUE(bonding->create_device());
    EXPECT_EQ(blocks[0]->parent()->next_chain(), blocks[1]->parent());
    EXPECT_EQ(blocks[1]->parent()->next_chain(), nullptr);
    EXPECT_EQ(blocks[2]->parent()->next_chain(), blocks[3]->parent());
    EXPECT_EQ(blocks[3]->parent()->next_chain(), nullptr);
}

TEST_F(BONDING, RoutingAttributesMarkBondingClockAndRotatableInputs) {
    FPP_LOCATION* cgb = location(element(TX_CGB), "cgb0");
    // The location needs this id before create_device() runs; the end of the test shows that a TX
    // CGB location without one is an internal error.
    cgb->set_payload(500);
    FPP_RR_NODE* a = node(cgb, iport(BOND_A), 501);
    FPP_RR_NODE* b = node(cgb, iport(BOND_B), 502);
    FPP_RR_NODE* c = node(cgb, iport(BOND_C), 503);
    FPP_LOCATION* select = location(element(REFCLK_SELECT), "sel0");
    FPP_RR_NODE* rotatable = node(select, iport(ROTATABLE), 601);
    FPP_RR_NODE* other = node(select, iport(OTHER_INPUT), 602);
    location(element(REFCLK_SELECT), "sel1");  // without the port: passed over

    ASSERT_TRUE(bonding->create_device());
    // The bonding attribute is the null symbol, so its presence cannot be told from its value. The
    // test counts how often it was added, and for the unmarked node it checks that the list is
    // empty.
    EXPECT_EQ(a->attribute_count(bonding->bonding_attribute()), 1);
    EXPECT_EQ(b->attribute_count(bonding->bonding_attribute()), 1);
    EXPECT_TRUE(c->attributes().empty()) << "only ports 17197 and 17198 carry bonding clocks";
    EXPECT_EQ(rotatable->attributes(), (std::vector<FPP_SYMBOL>{iport(ROTATABLE)}));
    EXPECT_TRUE(other->attributes().empty());
    EXPECT_TRUE(bonding->bonding_attribute().is_null()) << "never assigned: the default symbol";

    // This comes last because the location stays in the device, and from here on each
    // create_device() call on it would fail.
    location(element(TX_CGB), "cgb_without_gid");
    EXPECT_INTERNAL_ERROR(bonding->create_device(), "location_gid != DEV_ILLEGAL_GLOBAL_ID");
}

TEST_F(BONDING, AShortBondingElementListIsAnInternalError) {
    HINF_DEVICE_DATA_DESC desc = bonding_data();
    // This removes the RX PCS entry, the fourth of the list, so reading it by position goes past
    // the end and trips the bounds check.
    desc.m_bonding_elements.pop_back();
    HINF_DEVICE_DATA short_data(desc);
    context.m_device_data = &short_data;
    EXPECT_INTERNAL_ERROR(bonding->create_device(), "i >= 0 && i < m_size");
}

struct PCS_CHAINS : BONDING {
    // The device step runs before the tests build their cells, so that create_design() always
    // follows it. EXPECT_TRUE is used because the ASSERT macros return from the function, which a
    // constructor does not allow.
    PCS_CHAINS() { EXPECT_TRUE(bonding->create_device()); }
};

TEST_F(PCS_CHAINS, ATxChainOfTwoIsOneCellGroupWithFlagZero) {
    CHANNEL c0 = channel("c0"), c1 = channel("c1"), loner = channel("loner");
    // Makes c0 the bottom, so each list in the group starts with c0. The channel cells are the TX
    // clusters, and the top cells are the duplex clusters around them.
    bond(c0, c1);
    ASSERT_TRUE(bonding->create_design());

    ASSERT_NE(bonding->groups(), nullptr);
    ASSERT_EQ(bonding->groups()->groups().size(), 1u);
    const HSSI_FPP_BONDING_GROUP& group = *bonding->groups()->groups()[0];
    EXPECT_EQ(group.channel_cells(), (std::vector<FPP_CELL*>{c0.tx_cluster, c1.tx_cluster}));
    EXPECT_EQ(group.ordered_top_cells(), (std::vector<FPP_CELL*>{c0.top, c1.top}));
    EXPECT_EQ(group.num_of_channels(), 2);
    EXPECT_EQ(HSSI_FPP_BONDING_GROUP_TEST_ACCESS::next_channel(group).at(c0.tx_cluster), c1.tx_cluster);
    EXPECT_EQ(HSSI_FPP_BONDING_GROUP_TEST_ACCESS::previous_channel(group).at(c1.tx_cluster), c0.tx_cluster);
    EXPECT_EQ(bonding->groups()->group_of(c1.top), &group);
    EXPECT_EQ(bonding->groups()->group_of(loner.top), nullptr);

    // The flag starts at 9 so that reading 0 later proves it was written. Chains of PCS channels
    // are registered with 0 and bonding-pulse chains with 1.
    uint8_t flag = 9;
    ASSERT_NE(module->cell_group_of(c0.top, flag), nullptr);
    EXPECT_EQ(*module->cell_group_of(c0.top, flag), (HSSI_CELL_GROUP{c0.top, c1.top}));
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(module->cell_group_of(loner.top, flag), nullptr);
}

TEST_F(PCS_CHAINS, AChainEndsWhereItComesRound) {
    CHANNEL c0 = channel("c0"), c1 = channel("c1"), c2 = channel("c2");
    bond(c0, c1);
    bond(c1, c2);
    // The walk goes c0, c1, c2 and then meets c1 again, where it stops: three channels, with none
    // counted twice.
    FPP_LINK::create(c1.pcs, sym("O_SYNC_OUT[0]"), c2.pcs, iport(SYNC_UP), false);  // c2's up is c1 again
    ASSERT_TRUE(bonding->create_design());
    ASSERT_EQ(bonding->groups()->groups().size(), 1u);
    EXPECT_EQ(bonding->groups()->groups()[0]->num_of_channels(), 3);
}

TEST_F(PCS_CHAINS, TxOnlyChainsFormGroupsWithoutTopCells) {
    // Channels outside duplex clusters have no top cells; both chains still form their groups.
    CHANNEL a0 = channel("a0", false), a1 = channel("a1", false), b0 = channel("b0", false), b1 = channel("b1", false);
    bond(a0, a1);
    bond(b0, b1);
    ASSERT_TRUE(bonding->create_design());
    EXPECT_EQ(bonding->groups()->groups().size(), 2u);
    // The nulls are kept as place holders, one for each channel. Both chains have the same list of
    // nulls, and the second must not be taken for a chain that was already grouped.
    EXPECT_EQ(bonding->groups()->groups()[1]->ordered_top_cells(), (std::vector<FPP_CELL*>{nullptr, nullptr}));
}

TEST_F(PCS_CHAINS, MixingDuplexAndTxOnlyChannelsIsAnInternalError) {
    CHANNEL c0 = channel("c0"), c1 = channel("c1", false);
    // The bottom channel settles that the chain is duplex; the check then fails at c1, which has
    // no duplex cluster around its TX cluster.
    bond(c0, c1);
    EXPECT_INTERNAL_ERROR(bonding->create_design(), "is_duplex == is_in_duplex_channel(current_tx_8g_pcs_cell)");
}

TEST_F(PCS_CHAINS, RxOnlyChainsAreGroupedAndDuplexRxPcsIsLeftToTheTxChain) {
    FPP_SYMBOL rx_pcs = element(RX_PCS);
    auto rx_channel = [&](const std::string& name) {
        FPP_CELL* top = cell(duplex, name + "_duplex");
        // Both cells are made within one expression, so the PCS cell cannot be given the RX
        // cluster as its parent yet; it is attached afterwards with add_child().
        return std::make_pair(cell(rx_cluster, name + "_rx", top), cell(rx_pcs, name + "_pcs", nullptr));
    };
    auto [r0, p0] = rx_channel("r0");
    auto [r1, p1] = rx_channel("r1");
    r0->add_child(p0);
    r1->add_child(p1);
    // With only this link, p0 is a bottom whose up neighbour is p1. SYNC_DOWN of p1 is not driven
    // either, but p1 has no up neighbour and so forms no chain of its own.
    FPP_LINK::create(p1, sym("O_SYNC_OUT[0]"), p0, iport(SYNC_UP), false);
    // A duplex channel's RX PCS with an up neighbour of its own: skipped.
    CHANNEL d = channel("d");
    FPP_CELL* d_rx = cell(rx_cluster, "d_rx", d.top);
    FPP_CELL* d_pcs = cell(rx_pcs, "d_rx_pcs", d_rx);
    // Left to itself, this PCS would start a second chain running d, r0, r1. It is skipped because
    // its duplex cluster also holds a TX cluster, so that `r0` and `r1` stay the only members of
    // the one group.
    FPP_LINK::create(p0, sym("O_SYNC_OUT[0]"), d_pcs, iport(SYNC_UP), false);

    ASSERT_TRUE(bonding->create_design());
    ASSERT_EQ(bonding->groups()->groups().size(), 1u);
    EXPECT_EQ(bonding->groups()->groups()[0]->channel_cells(), (std::vector<FPP_CELL*>{r0, r1}));
    uint8_t flag = 1;
    // Even for channels that only receive, the group is registered under the duplex cluster, the
    // parent of the RX cluster.
    EXPECT_NE(module->cell_group_of(r0->parent(), flag), nullptr);
    EXPECT_EQ(module->cell_group_of(d.top, flag), nullptr);
}

TEST_F(PCS_CHAINS, PllFedChannelsAreWarnedOnlyWhenMoreThanOneChannelIsClocked) {
    struct CASE {
        const char* name;
        bool second_clocked;
        bool first_by_master_cgb;
        std::vector<std::string> warned;
    };
    const std::vector<CASE> cases = {
        {"one clocked channel", false, false, {}},
        {"two PLL-fed channels", true, false, {"c0_pcs", "c1_pcs"}},
        {"one by a master CGB, one by a PLL", true, true, {"c1_pcs"}},
    };
    for (const CASE& test : cases) {
        // Each case gets a new design and an empty sink; otherwise the warnings and chains of the
        // previous case would be counted again.
        new_design();
        MSG_SINK::get().clear();
        CHANNEL c0 = channel("c0"), c1 = channel("c1");
        bond(c0, c1);
        FPP_CELL* pll = cell(element(LC_PLL), "pll");
        FPP_CELL* master = cell(element(MASTER_CGB), "mcgb");
        // The number of clocked channels is what opens the check: one PLL-fed channel alone gives
        // no warning. With two clocked channels, those driven by a PLL are named and those driven
        // by the master CGB are not.
        clock(test.first_by_master_cgb ? master : pll, c0);
        if (test.second_clocked) clock(pll, c1);
        ASSERT_TRUE(bonding->create_design()) << test.name;
        std::vector<std::string> expected;
        for (const std::string& pcs : test.warned)
            expected.push_back("Find 0 master CGB(s) for PMA or PMA/PCS bonding channel: " + pcs +
                               "/WHSSI_HSSI_NO_MASTER_CGB_FOR_PCS_BONDING_CHANNELS");
        EXPECT_EQ(warnings(), expected) << test.name;
    }
}

// The design-side restrictions, on cells of atoms.
struct RESTRICTIONS : BONDING {
    // As in the chain fixture, the device step comes first and the tests call create_design() on
    // cells they add afterwards.
    RESTRICTIONS() { EXPECT_TRUE(bonding->create_device()); }

    // A top cell holding an LC PLL whose feedback select is `feedback` and `selects` reference-clock
    // selects, each fed at the rotatable port, its alternative and another input.
    std::vector<FPP_CELL*> pll_with_selects(int feedback, int selects) {
        // The running number keeps atom names unique: new_design() replaces the cells but not the
        // netlist, so an earlier round's atoms are still there.
        const std::string n = std::to_string(++m_plls);
        CDB_ATOM_NODE* pll_atom = netlist.atom("pll" + n, LC_PLL).out(114);
        // The setting lives on the atom and not on the cell, so the feature has to reach it
        // through the mapper and the payload of the PLL cell.
        cga_current_interface()->set_enum_data(pll_atom, 57102, feedback);
        FPP_CELL* top = cell(sym("HSSI_PLL_CLUSTER"), "pll_top" + n);
        FPP_CELL* pll = cell(element(LC_PLL), "pll" + n, top, pll_atom);
        std::vector<FPP_CELL*> out;
        for (int i = 0; i < selects; ++i) {
            FPP_CELL* select = cell(element(REFCLK_SELECT), "sel" + std::to_string(i), top);
            // OTHER_INPUT is linked in the same way as the two ports of the rotation, to show that
            // a link alone does not bring a restriction.
            for (uint32_t port : {ROTATABLE, ALTERNATIVE, OTHER_INPUT})
                FPP_LINK::create(pll, sym("O_REF[0]"), select, iport(port), false);
            out.push_back(select);
        }
        return out;
    }
    int m_plls = 0;
};

TEST_F(RESTRICTIONS, TheLvpeclRestrictionOnlyForFeedbackZeroAndExactlyOneSelect) {
    std::vector<FPP_CELL*> selects = pll_with_selects(0, 1);
    ASSERT_TRUE(bonding->create_design());
    const FPP_SYMBOL rotatable = iport(ROTATABLE);
    // Both ports are restricted to the symbol of ROTATABLE, including the alternative one. This is
    // the attribute that create_device() puts on the rotatable routing node, so the two steps must
    // use the same symbol.
    EXPECT_EQ(selects[0]->port_restrictions(), (std::vector<FPP_PORT_RESTRICTION>{{iport(ROTATABLE), rotatable, 0},
                                                                                  {iport(ALTERNATIVE), rotatable, 0}}));

    // Each pair breaks one of the two conditions: {1, 1} has another feedback setting with a
    // single select, and {0, 2} has the right setting with one select too many.
    for (auto [feedback, count] : {std::pair{1, 1}, std::pair{0, 2}}) {
        new_design();
        std::vector<FPP_CELL*> unrestricted = pll_with_selects(feedback, count);
        ASSERT_TRUE(bonding->create_design());
        for (const FPP_CELL* select : unrestricted)
            EXPECT_TRUE(select->port_restrictions().empty()) << feedback << " " << count;
    }

    // The switch takes effect although create_design() has already run several times in this test,
    // so it is not kept from a first reading.
    cfg_set_value("zide_db_enable_lvpecl_restriction", "off");
    new_design();
    std::vector<FPP_CELL*> off = pll_with_selects(0, 1);
    ASSERT_TRUE(bonding->create_design());
    EXPECT_TRUE(off[0]->port_restrictions().empty());
}

TEST_F(RESTRICTIONS, MasterCgbClocksAreRestrictedUnlessItFeedsAnLcPllEvenWithoutDesignCreation) {
    // The two outputs have separate parts: what MCGB_PLL_OUT feeds decides whether restrictions
    // are made, and the load on MCGB_BOND_OUT is the cell that receives them. The first is wired
    // between atoms alone; the second also needs a link between the cells.
    auto master_cgb = [&](const std::string& name, uint16_t fed_element) {
        CDB_ATOM_NODE* mcgb = netlist.atom(name, MASTER_CGB).out(MCGB_BOND_OUT).out(MCGB_PLL_OUT);
        CDB_ATOM_NODE* fed = netlist.atom(name + "_fed", fed_element).in(12);
        CDB_NETLIST_BUILDER::connect(mcgb, MCGB_PLL_OUT, fed, 12);
        CDB_ATOM_NODE* load = netlist.atom(name + "_load", TX_CGB).in(BOND_A).in(BOND_C);
        CDB_NETLIST_BUILDER::connect(mcgb, MCGB_BOND_OUT, load, BOND_A);
        CDB_NETLIST_BUILDER::connect(mcgb, MCGB_BOND_OUT, load, BOND_C);
        FPP_CELL* mcgb_cell = cell(element(MASTER_CGB), name, nullptr, mcgb);
        FPP_CELL* load_cell = cell(element(TX_CGB), name + "_load", nullptr, load);
        FPP_LINK::create(mcgb_cell, sym("O_BOND[0]"), load_cell, iport(BOND_A), false);
        return load_cell;
    };
    // The two calls differ only in the fed element: m0 drives a TX CGB and its load is restricted,
    // m1 drives an LC PLL and its load is left free.
    FPP_CELL* restricted = master_cgb("m0", TX_CGB);
    FPP_CELL* feeds_pll = master_cgb("m1", LC_PLL);
    FPP_CELL* select = pll_with_selects(0, 1).front();
    cfg_set_value("HSSI_FPP_BONDING_CREATE_DESIGN", "off");  // both kinds of restriction come all the same
    ASSERT_TRUE(bonding->create_design());
    EXPECT_EQ(select->port_restrictions().size(), 2u);
    // BOND_C has no link at the cell, so only BOND_A is restricted.
    EXPECT_EQ(restricted->port_restrictions(),
              (std::vector<FPP_PORT_RESTRICTION>{{iport(BOND_A), bonding->bonding_attribute(), 0}}));
    EXPECT_TRUE(feeds_pll->port_restrictions().empty());
    EXPECT_EQ(bonding->groups(), nullptr) << "no groups without design creation";
}

// PMA groups: TX channels outside PCS chains whose TX CGBs one master CGB drives.
struct PMA_GROUPS : PCS_CHAINS {
    struct MASTER {
        // Its parent is a cluster made for it alone, which enters the group's top cells after
        // those of the channels.
        FPP_CELL* mcgb;
        std::vector<FPP_CELL*> plls;
    };
    // A master CGB in a top cell of its own, fed by `plls` LC PLLs (each in its own top cell unless
    // `pll_beside_mcgb`); with `feedback` the first PLL takes its feedback from the master CGB's atom.
    MASTER master(const std::string& name, int plls, bool feedback, bool pll_beside_mcgb = false) {
        // The feedback is wired between atoms, while the PLL that feeds the master CGB is linked
        // between cells. A change to one of the two leaves the other as it is.
        CDB_ATOM_NODE* mcgb_atom = netlist.atom(name, MASTER_CGB).out(FB_OUT);
        FPP_CELL* top = cell(sym("HSSI_MCGB_CLUSTER"), name + "_top");
        MASTER m{cell(element(MASTER_CGB), name, top, mcgb_atom), {}};
        for (int i = 0; i < plls; ++i) {
            const std::string pll_name = name + "_pll" + std::to_string(i);
            CDB_ATOM_NODE* pll_atom = netlist.atom(pll_name, LC_PLL).in(FB_IN);
            // At most the first PLL gets the feedback, so a master with several PLLs never has
            // more than one feedback PLL.
            if (feedback && i == 0) CDB_NETLIST_BUILDER::connect(mcgb_atom, FB_OUT, pll_atom, FB_IN);
            // A PLL beside the master CGB shares its top cell and so adds no top cell of its own
            // to the group.
            FPP_CELL* pll_top = pll_beside_mcgb ? top : cell(sym("HSSI_PLL_CLUSTER"), pll_name + "_top");
            FPP_CELL* pll = cell(element(LC_PLL), pll_name, pll_top, pll_atom);
            FPP_LINK::create(pll, sym("O_CLK[0]"), m.mcgb, iport(MCGB_PLL_IN), false);
            m.plls.push_back(pll);
        }
        return m;
    }
    // PMA groups are told from PCS groups by their records. Call it after a create_design() that
    // makes groups: groups() is null when design creation is switched off.
    std::vector<const HSSI_FPP_BONDING_GROUP*> pma_groups() const {
        std::vector<const HSSI_FPP_BONDING_GROUP*> out;
        for (const auto& group : bonding->groups()->groups())
            if (!group->pma_bonding_records().empty()) out.push_back(group.get());
        return out;
    }
};

TEST_F(PMA_GROUPS, TwoChannelsOfOneMasterCgbFormOneUnregisteredGroupWithItsPlls) {
    CHANNEL c0 = channel("c0"), c1 = channel("c1"), alone = channel("alone");
    MASTER m = master("m", 1, false);
    MASTER lone_master = master("lone", 1, false);
    // c1 is clocked before c0 on purpose: the expected order c0, c1 then shows that the channels
    // are sorted by id and not taken in link order.
    clock(m.mcgb, c1);
    clock(m.mcgb, c0);
    clock(lone_master.mcgb, alone);
    ASSERT_TRUE(bonding->create_design());

    ASSERT_EQ(pma_groups().size(), 1u) << "a single channel forms no group";
    const HSSI_FPP_BONDING_GROUP& group = *pma_groups()[0];
    EXPECT_FALSE(group.pcs_bonded());
    EXPECT_EQ(group.channel_cells(), (std::vector<FPP_CELL*>{c0.tx_cluster, c1.tx_cluster})) << "in id order";
    // The order is fixed: first the top cells of the channels, then that of the master CGB, then
    // that of its PLL.
    EXPECT_EQ(group.ordered_top_cells(),
              (std::vector<FPP_CELL*>{c0.top, c1.top, m.mcgb->parent(), m.plls[0]->parent()}));
    ASSERT_EQ(group.pma_bonding_records().size(), 1u);
    const HSSI_FPP_PMA_BONDING_RECORD& record = *group.pma_bonding_records()[0];
    EXPECT_EQ(record.m_master_cgb_cell, m.mcgb);
    EXPECT_EQ(record.m_pll_cell, m.plls[0]);
    EXPECT_EQ(record.m_size, 2);
    EXPECT_EQ(group.num_of_span(), 209) << "no feedback PLL";
    EXPECT_TRUE(group.duplex());
    // A group is found by the master CGB cell itself as well as by top cells, here the one around
    // the PLL.
    EXPECT_EQ(bonding->groups()->group_of(m.mcgb), &group);
    EXPECT_EQ(bonding->groups()->group_of(m.plls[0]->parent()), &group);
    uint8_t flag = 0;
    EXPECT_EQ(module->cell_group_of(c0.top, flag), nullptr) << "PMA groups are records only";
}

TEST_F(PMA_GROUPS, TheSpanAndThePllRecordFollowThePllsOfTheMasterCgb) {
    struct CASE {
        const char* name;
        int plls;
        bool feedback;
        bool pll_beside_mcgb;
        int span;
        bool pll_recorded;
        size_t top_cells;  // two channels, the master's top cell and the PLLs' own
    };
    const std::vector<CASE> cases = {
        {"feedback PLL", 1, true, false, 0, true, 4},
        {"two PLLs", 2, false, false, 209, false, 5},
        {"PLL in the master's top cell", 1, false, true, 209, true, 3},
    };
    for (const CASE& test : cases) {
        new_design();
        CHANNEL c0 = channel("c0"), c1 = channel("c1");
        MASTER m = master("m", test.plls, test.feedback, test.pll_beside_mcgb);
        clock(m.mcgb, c0);
        clock(m.mcgb, c1);
        ASSERT_TRUE(bonding->create_design()) << test.name;
        ASSERT_EQ(pma_groups().size(), 1u) << test.name;
        // Span 0 needs a feedback PLL; the two cases without one both give 209, whatever the
        // number and place of their PLLs.
        EXPECT_EQ(pma_groups()[0]->num_of_span(), test.span) << test.name;
        // The record has room for one PLL, so it stays null when two PLLs feed the master CGB,
        // even though the top cells of both are in the group.
        EXPECT_EQ(pma_groups()[0]->pma_bonding_records()[0]->m_pll_cell != nullptr, test.pll_recorded) << test.name;
        // Two channels and the master give 3 top cells. One PLL of its own makes 4, two make 5,
        // and a PLL beside the master leaves it at 3.
        EXPECT_EQ(pma_groups()[0]->ordered_top_cells().size(), test.top_cells) << test.name;
    }
}

TEST_F(PMA_GROUPS, BondIdsCountOnAcrossDesigns) {
    std::vector<int> ids;
    for (int design_run = 0; design_run < 2; ++design_run) {
        new_design();
        CHANNEL c0 = channel("c0"), c1 = channel("c1");
        MASTER m = master("m", 1, false);
        clock(m.mcgb, c0);
        clock(m.mcgb, c1);
        ASSERT_TRUE(bonding->create_design());
        ASSERT_EQ(pma_groups().size(), 1u);
        // Each round makes one record, so the ids grow by one although the design was replaced.
        // The exact values need a process in which no record was made before this test.
        ids.push_back(pma_groups()[0]->pma_bonding_records()[0]->m_bond_id);
    }
    EXPECT_EQ(ids, (std::vector<int>{0, 1})) << "the first record of the process gets 0";
}

TEST_F(PMA_GROUPS, PcsChainedChannelsAndTheSwitchKeepChannelsOut) {
    CHANNEL c0 = channel("c0"), c1 = channel("c1"), c2 = channel("c2");
    bond(c0, c1);
    MASTER m = master("m", 1, false);
    // The master CGB clocks all three channels, but c0 and c1 are already taken by the PCS chain.
    // That leaves 3 - 2 = 1 channel, which is too few for a PMA group.
    for (const CHANNEL* c : {&c0, &c1, &c2}) clock(m.mcgb, *c);
    ASSERT_TRUE(bonding->create_design());
    EXPECT_TRUE(pma_groups().empty()) << "c0 and c1 belong to their PCS chain; c2 is left alone";

    new_design();
    CHANNEL d0 = channel("d0"), d1 = channel("d1");
    MASTER n = master("n", 1, false);
    clock(n.mcgb, d0);
    clock(n.mcgb, d1);
    // Setting the switch after the cells are built is early enough, since the groups are formed
    // inside create_design().
    cfg_set_value("hssi_pma_bonding_contiguous_placement", "off");
    ASSERT_TRUE(bonding->create_design());
    EXPECT_TRUE(pma_groups().empty());
}

TEST_F(PMA_GROUPS, TheZeroSpanAssertionStopsAGroupWithoutFeedback) {
    cfg_set_value("hssi_advanced_bonding_assert_zero_span", "on");
    CHANNEL c0 = channel("c0"), c1 = channel("c1");
    // Only the feedback argument differs between the two halves: this one gives span 0 and passes,
    // while the later master has no feedback, gets another span and trips the assertion.
    MASTER m = master("m", 1, true);
    clock(m.mcgb, c0);
    clock(m.mcgb, c1);
    ASSERT_TRUE(bonding->create_design()) << "a feedback PLL gives span 0";

    new_design();
    CHANNEL d0 = channel("d0"), d1 = channel("d1");
    MASTER n = master("n", 1, false);
    clock(n.mcgb, d0);
    clock(n.mcgb, d1);
    EXPECT_INTERNAL_ERROR(bonding->create_design(), "m_num_of_span == 0");
}

TEST_F(PMA_GROUPS, AGroupMixingDuplexAndTxOnlyChannelsIsAnInternalError) {
    CHANNEL c0 = channel("c0"), c1 = channel("c1", false);
    MASTER m = master("m", 1, false);
    clock(m.mcgb, c0);
    clock(m.mcgb, c1);
    // The check is the same one that guards the PCS chains, here reached through the grouping by
    // master CGB.
    EXPECT_INTERNAL_ERROR(bonding->create_design(), "is_duplex == is_in_duplex_channel(current_tx_8g_pcs_cell)");
}

TEST_F(PCS_CHAINS, BondingPulseChainsAreCellGroupsWithFlagOneAndEndWhereTheyComeRound) {
    const FPP_SYMBOL pulse = element(BONDING_PULSE), below = sym("I_I_TX_BONDING_PULSE_BELOW[0]");
    std::vector<FPP_CELL*> tops, pulses;
    // Each block sits in a duplex cluster of its own, because a pulse chain is a list of top
    // cells.
    for (int i = 0; i < 6; ++i) {
        tops.push_back(cell(duplex, "top" + std::to_string(i)));
        pulses.push_back(cell(pulse, "pulse" + std::to_string(i), tops.back()));
    }
    auto pass = [&](int from, int to, const char* out_port, FPP_SYMBOL in_port) {
        FPP_LINK::create(pulses[from], sym(out_port), pulses[to], in_port, false);
    };
    // 0 -> 1 -> 2 through the copy and the plain output; 2's copy goes back to 1 (visited): the chain ends.
    pass(0, 1, "O_O_TX_BONDING_PULSE_CPY[0]", below);
    pass(1, 2, "O_O_TX_BONDING_PULSE_OUT[0]", below);
    // Block 2 has no other output linked, so meeting the visited block 1 ends the chain at 0, 1,
    // 2. Block 1 starts no chain itself, as block 0 feeds its "below" input.
    pass(2, 1, "O_O_TX_BONDING_PULSE_CPY[0]", below);
    // 3 -> 4; 4's copy leads back to 3 (at another input, so 3 still starts a chain), its plain output on to 5.
    pass(3, 4, "O_O_TX_BONDING_PULSE_OUT[0]", below);
    pass(4, 3, "O_O_TX_BONDING_PULSE_CPY[0]", sym("I_OTHER[0]"));
    // The copy output of block 4 leads to block 3, already visited, and the walk must then try the
    // plain output as well; stopping at the first hit would lose block 5.
    pass(4, 5, "O_O_TX_BONDING_PULSE_OUT[0]", below);
    FPP_CELL* lone = cell(pulse, "lone", cell(duplex, "lone_top"));

    ASSERT_TRUE(bonding->create_design());
    std::vector<std::vector<FPP_CELL*>> chains;
    for (const auto& group : bonding->groups()->groups()) {
        // These groups have top cells only and no channels, so the count stays 0 and code that
        // reads the channel cells finds none.
        EXPECT_EQ(group->num_of_channels(), 0);
        chains.push_back(group->ordered_top_cells());
    }
    EXPECT_EQ(chains, (std::vector<std::vector<FPP_CELL*>>{{tops[0], tops[1], tops[2]}, {tops[3], tops[4], tops[5]}}));
    uint8_t flag = 0;
    ASSERT_NE(module->cell_group_of(tops[4], flag), nullptr);
    EXPECT_EQ(*module->cell_group_of(tops[4], flag), (HSSI_CELL_GROUP{tops[3], tops[4], tops[5]}));
    // The value 1 sets pulse chains apart from PCS chains, which are registered with 0.
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(module->cell_group_of(lone->parent(), flag), nullptr) << "a lone block forms no chain";
}

// After placement: the LPCLK check of bonded channels on family 54.
struct LPCLK : PCS_CHAINS {
    FPP_SYMBOL clkmux = sym("CLKMUX_GROUP");
    // The family is set in the process-wide flow environment and not in the fixture's context, so
    // a test can change it between two calls of the hook.
    LPCLK() { pflow_env_set_cmp_family(*PFLOW_ENV::get(), static_cast<DEV_FAMILY_ENUM>(54)); }

    // A clock source placed on a location of the type, with or without the "NOT_LARGE_PCLK" resource.
    FPP_CELL* source(const std::string& name, FPP_SYMBOL location_type, bool not_large, bool placed = true) {
        FPP_CELL* c = cell(sym("CLKMUX"), name);
        FPP_LOCATION* l = location(location_type, name + "_loc");
        if (not_large)
            l->add_resource(FPP_RESOURCE::create_simple(sym("NOT_LARGE_PCLK"), FPP_VAL(FPP_SYMBOL::NULL_VALUE), 1, 0),
                            true);
        // An unplaced source has no location to look at and must be passed over, although its
        // location is created all the same.
        if (placed) c->place(l);
        return c;
    }
    // A PCS chain of two channels whose TX clock blocks `first` and `second` clock (none when null);
    // without `tx_clock_block` the first channel has no TX clock block.
    void chain(FPP_CELL* first, FPP_CELL* second, bool tx_clock_block = true) {
        // The counter keeps names apart between chains: the first one has channels c00 and c01,
        // the second c10 and c11.
        CHANNEL c0 = channel("c" + std::to_string(m_chains) + "0"), c1 = channel("c" + std::to_string(m_chains) + "1");
        ++m_chains;
        bond(c0, c1);
        const std::vector<std::pair<CHANNEL, FPP_CELL*>> channels = {{c0, first}, {c1, second}};
        for (const auto& [c, src] : channels) {
            // Drops the block of the first channel only; the second keeps its own and its clock,
            // to show that the whole group is then left out.
            if (!tx_clock_block && c.pcs == c0.pcs) continue;
            FPP_CELL* clock_block = cell(element(PLD_TX_CLOCK), c.tx_cluster->name() + "_clk", c.tx_cluster);
            if (src != nullptr) FPP_LINK::create(src, sym("O_CLK[0]"), clock_block, iport(PLD_TX_CLK_IN), false);
        }
    }
    std::vector<std::string> lpclk_warnings() const {
        std::vector<std::string> out;
        for (const MSG_RECORD& m : MSG_SINK::get().messages())
            if (m.id == 16393) out.push_back(m.text);
        return out;
    }
    // Builds the complete text, with the message key at its end, so the tests compare whole
    // messages and the name of the clock source is the only part that varies.
    static std::string warning(const std::string& name) {
        return "Due to large clock skew, the bonding channel FIFO PLD_TX_CLK or PLD_RX_CLK signal cannot use the "
               "LPCLK clock network. Assign a different global clock network to signal < " +
               name + " >./WHSSI_HSSI_PCS_BOND_NO_LPCLK";
    }
    int m_chains = 0;
};

TEST_F(LPCLK, EachLargeSkewSourceOfABondedChannelIsWarnedOnce) {
    FPP_CELL* shared = source("shared", clkmux, false);
    // One source clocks both channels of the chain, yet a single warning is expected: sources are
    // reported once and not per channel.
    chain(shared, shared);
    // Each source fails one condition: the first has the resource, and the second lies on a
    // location of another type.
    chain(source("fine", clkmux, true), source("elsewhere", sym("OTHER_GROUP"), false));
    chain(source("unplaced", clkmux, false, false), nullptr);
    chain(source("behind_missing_block", clkmux, false), source("after_missing_block", clkmux, false), false);
    ASSERT_TRUE(bonding->create_design());
    // The hook works on the groups that create_design() has built, so it must be called after it
    // and on the same design.
    ASSERT_TRUE(bonding->post_process_legal_placement());
    EXPECT_EQ(lpclk_warnings(), (std::vector<std::string>{warning("shared")}))
        << "a group whose first channel lacks the TX clock block is not looked at";
}

TEST_F(LPCLK, OnlyFamily54IsChecked) {
    chain(source("shared", clkmux, false), nullptr);
    ASSERT_TRUE(bonding->create_design());
    pflow_env_set_cmp_family(*PFLOW_ENV::get(), static_cast<DEV_FAMILY_ENUM>(15));
    ASSERT_TRUE(bonding->post_process_legal_placement());
    EXPECT_TRUE(lpclk_warnings().empty());
    cfg_set_value("zide_db_check_lpclk_for_pcs_bonding", "off");
    // The family goes back to 54 so that the switch alone explains why no warning comes.
    pflow_env_set_cmp_family(*PFLOW_ENV::get(), static_cast<DEV_FAMILY_ENUM>(54));
    ASSERT_TRUE(bonding->post_process_legal_placement());
    EXPECT_TRUE(lpclk_warnings().empty()) << "switched off";
}

TEST_F(LPCLK, TheRxFifoClockIsCheckedThroughTheChannelsParent) {
    CHANNEL c0 = channel("c0"), c1 = channel("c1");
    bond(c0, c1);
    // Both channels need a TX clock block, since a group whose first channel lacks one is skipped.
    // The blocks have no clock here, so a warning can come only from the receive side.
    for (const CHANNEL* c : {&c0, &c1}) cell(element(PLD_TX_CLOCK), c->tx_cluster->name() + "_clk", c->tx_cluster);
    // The receive cells hang directly below the duplex cluster, beside the TX cluster that the
    // group stores, so the check has to go up to the parent to find them.
    FPP_CELL* rx_pcs = cell(element(RX_PCS), "c0_rx_pcs", c0.top);
    FPP_CELL* rx_clock = cell(element(PLD_RX_CLOCK), "c0_rx_clk", c0.top);
    FPP_LINK::create(source("fifo", clkmux, false), sym("O_CLK[0]"), rx_pcs, iport(RX_FIFO_IN), false);
    FPP_LINK::create(source("rx_clk", clkmux, false), sym("O_CLK[0]"), rx_clock, iport(PLD_RX_CLK_IN), false);
    ASSERT_TRUE(bonding->create_design());
    ASSERT_TRUE(bonding->post_process_legal_placement());
    // Both sources would count as having large skew, yet the one reported is the driver of the RX
    // clock block; the source at the FIFO input of the RX PCS is not named.
    EXPECT_EQ(lpclk_warnings(), (std::vector<std::string>{warning("rx_clk")}));

    // A second RX clock block under the same duplex cluster makes the choice ambiguous, and the
    // hook raises an error instead of taking one of them.
    cell(element(PLD_RX_CLOCK), "c0_rx_clk2", c0.top);
    EXPECT_INTERNAL_ERROR(bonding->post_process_legal_placement(), "child_cells.size() == 1");
}

TEST_F(LPCLK, WithoutADesignTheHookOnlyReturnsTrue) {
    // No create_design() has run, so there are no groups yet; the hook must accept this and return
    // true.
    EXPECT_TRUE(bonding->post_process_legal_placement());
    EXPECT_TRUE(lpclk_warnings().empty());
}
}  // namespace

TEST(HssiFppBondingGroups, ChannelsAreChainedAndGroupNumbersNeverRestart) {
    HSSI_FPP_BONDING_GROUPS first;
    HSSI_FPP_BONDING_GROUP* a = first.get_new_hssi_fpp_bonding_group();
    HSSI_FPP_BONDING_GROUPS second;
    HSSI_FPP_BONDING_GROUP* b = second.get_new_hssi_fpp_bonding_group();
    // The numbers are compared with each other and not with fixed values, because other tests in
    // the same process may have taken numbers already.
    EXPECT_EQ(b->group_number(), a->group_number() + 1);
    // A new group starts with span 100 and marked as PCS-bonded; the PMA grouping replaces both,
    // with 0 or 209 and with false.
    EXPECT_EQ(a->num_of_span(), 100);
    EXPECT_TRUE(a->pcs_bonded());

    FPP_DESIGN design;
    std::vector<FPP_CELL*> cells;
    for (int i = 0; i < 2; ++i) cells.push_back(FPP_CELL::create(&design, nullptr));
    // A group needs at least two channels, so a list of one is refused.
    EXPECT_INTERNAL_ERROR(b->set_channels({cells[0]}), "m_num_of_channels > 1");
    a->set_channels(cells);
    EXPECT_EQ(HSSI_FPP_BONDING_GROUP_TEST_ACCESS::tx_channel_cell_index_map(*a).at(cells[1]), 1);
    // The index map must be empty when channels are set, so a group takes its channels once; a
    // second call fails even with the same list.
    EXPECT_INTERNAL_ERROR(a->set_channels(cells), "m_tx_channel_cell_index_map.size() == 0");
}
