// The GT channel feature on a hand-made device and design: GT pin resources and the 'D' against
// 'C'/'E' bank rule of W tiles, channel-type options, triplets, the GT and GX requirements, and the
// can-likely-place refusal with its messages.
#include "family_features/zide_db_fpp_gt.h"

#include "device_model/hssi_util.h"
#include "family_modules/zide_db_fpp_module.h"
#include "foundation/hssi_module_symbol_table.h"
#include "modules/hssi_feature_context.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dev_pad_info_testing.h"
#include "platform/dev/dev_pad_testing.h"
#include "platform/dev/dev_pkg_info_testing.h"
#include "platform/dev/dsym_testing.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform/msg/msg.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"
#include "platform_fixtures/dev/dev_part_builder.h"
#include "tests/support/internal_error.h"
#include "tests/support/module_fixture.h"
#include "tests/support/payload_atom_mapper.h"
#include "tests/support/symbols.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zide_db_fpp_gt_test {

namespace {

constexpr uint16_t CDR_PLL = 3492, ALT_CDR_PLL = 3453, GT_CLOCK_SOURCE = 3600;
constexpr uint32_t GT_CLOCK_OUT = 20101;
// Attribute numbers of a package pin: the flag that marks a GT pin, and the string that holds its
// bank. The fixture looks up gt_pin with the same 46, so the two must change together.
constexpr int GT_PIN_ATTRIBUTE = 46, PIN_BANK = 11;

FPP_SYMBOL element(uint16_t value) {
    return PCC_TRANSLATOR::get().element_to_symbol(static_cast<DEV_ELEMENT_ENUM>(value));
}

// Holds just the data that these tests need: one GT clock output and two cluster types. It is a
// free function so that the fixture can use it in a member initializer.
HINF_DEVICE_DATA_DESC gt_data() {
    HINF_DEVICE_DATA_DESC desc;
    desc.m_gt_clock_oports = {
        {static_cast<DEV_ELEMENT_ENUM>(GT_CLOCK_SOURCE), static_cast<DB_OUTPUT_PORT_TYPE>(GT_CLOCK_OUT), 0}};
    // Clusters that a GT pin marks: the RX and TX channel clusters.
    desc.m_clusters = {{static_cast<HINF_CLUSTER_TYPE_ENUM>(7), {}}, {static_cast<HINF_CLUSTER_TYPE_ENUM>(8), {}}};
    return desc;
}

// The post must really be a MSG_BASE, since the result of the cast is dereferenced at once.
std::string text_of(const MSG_POST* msg) { return dynamic_cast<const MSG_BASE*>(msg)->text(); }

struct GT : ::testing::Test {
    // A generated part gives the module the device information it asks for port symbols.
    ZB_PART part;
    // Declared before the design, so the design and its cells are destroyed while the locations
    // they are placed on still exist.
    FPP_DEVICE device;
    FPP_DESIGN design;
    CDB_NETLIST_BUILDER netlist;
    HINF_DEVICE_DATA device_data{gt_data()};
    std::unique_ptr<ZIDE_DB_FPP_MODULE> module;
    HSSI_FEATURE_CONTEXT context;
    PAYLOAD_ATOM_MAPPER mapper;
    FPP_SYMBOL duplex = sym("HSSI_DUPLEX_CHANNEL_CLUSTER"), rx = sym("HSSI_RX_CHANNEL_CLUSTER"),
               tx = sym("HSSI_TX_CHANNEL_CLUSTER"), channel_type = sym("HSSI_CHANNEL_TYPE");
    // Filled in by the constructor, because the symbol comes from the symbol table by pin
    // attribute and not from a name.
    FPP_SYMBOL gt_pin;

    GT() {
        dsym_register_element(CDR_PLL, "HSSI_CDR_PLL");
        dsym_register_element(ALT_CDR_PLL, "HSSI_ALT_CDR_PLL");
        dsym_register_element(GT_CLOCK_SOURCE, "HSSI_GT_CLOCK_SOURCE");
        dsym_register_output_port_type(GT_CLOCK_OUT, "O_GT_CLOCK");
        hssi_get_util()->init(&part.part->device.device(), nullptr, 1, true, false);
        module = std::make_unique<ZIDE_DB_FPP_MODULE>();
        // The context holds plain pointers to the fixture's objects. Tests that build their own
        // device or design redirect these two pointers before they create a feature.
        context.m_fpp_device = &device;
        context.m_fpp_design = &design;
        context.m_module = module.get();
        context.m_device_data = &device_data;
        context.m_symbol_table = HSSI_MODULE_SYMBOL_TABLE::instance();
        mapper.netlist = &netlist.netlist();
        gt_pin = HSSI_MODULE_SYMBOL_TABLE::instance()->dev_pin_symbol(static_cast<DEV_PIN_BOOL_DATA_ENUM>(46));
    }

    // Makes a feature wired to the fixture but runs none of its steps, so each test chooses which
    // of them to call. The limit is the number of used channels allowed in a triplet that holds a
    // GT channel.
    std::unique_ptr<ZIDE_DB_FPP_GT> feature(int limit) {
        auto gt = std::make_unique<ZIDE_DB_FPP_GT>(limit);
        gt->set_context(&context);
        gt->m_cell_atom_mapper = &mapper;
        return gt;
    }

    // --- device: a duplex channel location holding an RX cluster (with the RX buffer) and a TX cluster
    struct SITE {
        FPP_LOCATION* duplex;
        FPP_LOCATION* rx;
        FPP_LOCATION* tx;
        FPP_LOCATION* rx_buf;
    };
    // A null parent leaves the location at the top level, as the duplex locations are.
    FPP_LOCATION* location(FPP_SYMBOL type, const std::string& name, FPP_LOCATION* parent) {
        FPP_LOCATION* l = device.create_location(type, name);
        if (parent != nullptr) parent->add_child(l);
        return l;
    }
    SITE site(int i, bool gt_capable) {
        const std::string n = "ch" + std::to_string(i);
        SITE s;
        s.duplex = location(duplex, n, nullptr);
        s.rx = location(rx, n + "_rx", s.duplex);
        s.tx = location(tx, n + "_tx", s.duplex);
        s.rx_buf = location(sym("RX_BUF"), n + "_rx_buf", s.rx);
        // This payload is the number by which check_channel_triplets finds the channel: site 4 is
        // found as 1004.
        s.rx_buf->set_payload(1000 + i);
        // GT capability is expressed solely by the pin resource on the RX cluster. The TX cluster
        // and the duplex location get none, so the feature has to find it from the RX side.
        if (gt_capable)
            s.rx->add_resource(FPP_RESOURCE::create_simple(gt_pin, FPP_VAL(FPP_SYMBOL::NULL_VALUE), 1, 0), true);
        return s;
    }

    // --- design: a duplex channel cell with RX and TX cluster cells; the RX side holds a CDR PLL
    // whose GT parameter is `gt`.
    struct CHANNEL {
        FPP_CELL* duplex;
        FPP_CELL* rx;
        FPP_CELL* tx;
    };
    // Passing an atom stores its id as the payload, through which the mapper leads the feature
    // from the cell to the atom's parameters.
    FPP_CELL* cell(FPP_SYMBOL type, const std::string& name, FPP_CELL* parent, const CDB_ATOM_NODE* atom = nullptr) {
        FPP_CELL* c = FPP_CELL::create(&design, module.get());
        c->set_type(type);
        c->set_name(name);
        if (parent != nullptr) parent->add_child(c);
        if (atom != nullptr) c->set_payload(atom->get_id());
        return c;
    }
    CHANNEL channel(const std::string& name, bool gt, uint16_t pll_element = CDR_PLL) {
        CHANNEL c;
        c.duplex = cell(duplex, name, nullptr);
        c.rx = cell(rx, name + "_rx", c.duplex);
        c.tx = cell(tx, name + "_tx", c.duplex);
        // The two PLL kinds keep the GT setting under different parameter ids, so the id has to
        // match the element or the setting would not be seen.
        const uint32_t parameter = pll_element == CDR_PLL ? 16051 : 4387;
        CDB_ATOM_NODE* pll = netlist.atom(name + "_pll", pll_element).enum_param(parameter, gt ? 1 : 0);
        // The PLL sits below the RX cluster, so `gt` speaks for the RX side. The TX side becomes
        // GT by another way, through its clock.
        cell(element(pll_element), name + "_pll", c.rx, pll);
        return c;
    }
    // Turns a requirement into text with three outcomes: "none" when the cell has no such
    // requirement, "any" when it has one with a null value, and otherwise the name of the required
    // symbol.
    static std::string requirement_value(const FPP_CELL* c, FPP_SYMBOL name) {
        const FPP_REQUIREMENT* r = c->requirement(name);
        return r == nullptr ? "none" : r->value().is_null() ? "any" : r->value().symbol().cname();
    }
};

TEST_F(GT, TripletsTakeThreeChannelsAndKeepOnlyGtCapableOnes) {
    std::vector<SITE> sites;
    // Sites 0 to 2 have no GT pin; of sites 3 to 5 just the middle one has it. One capable channel
    // is therefore enough to keep a triplet.
    for (int i = 0; i < 6; ++i) sites.push_back(site(i, i == 4));
    auto gt = feature(2);
    // The ids are grouped by position, three at a time, so the order of this list decides which
    // channels belong together: 1000 to 1002, then 1003 to 1005.
    gt->check_channel_triplets({1000, 1001, 1002, 1003, 1004, 1005});
    ASSERT_EQ(gt->triplets().size(), 1u) << "the first triplet has no GT pin";
    // A kept triplet holds whole channels, RX and TX locations in list order, including the two
    // channels without a GT pin.
    EXPECT_EQ(
        *gt->triplets()[0],
        (ZIDE_DB_FPP_GT::TRIPLET{{sites[3].rx, sites[3].tx}, {sites[4].rx, sites[4].tx}, {sites[5].rx, sites[5].tx}}));
    // The lookup works from a TX location as well as from an RX one, and gives null for a channel
    // whose triplet was dropped.
    EXPECT_EQ(gt->triplet_of(sites[5].tx), gt->triplets()[0].get());
    EXPECT_EQ(gt->triplet_of(sites[0].rx), nullptr);

    // Four channels leave a remainder of one after the first group of three, which is an internal
    // error and not a shorter triplet.
    EXPECT_INTERNAL_ERROR(gt->check_channel_triplets({1000, 1001, 1002, 1003}),
                          "Number of channels in the tile must be divisible by the number of channels in the triplet");
}

TEST_F(GT, EveryDuplexLocationSharesOneChannelTypeOptionWithItsSides) {
    // The site has no GT pin, which shows that the option does not depend on GT capability.
    SITE s = site(0, false);
    auto gt = feature(2);
    ASSERT_TRUE(gt->create_device());
    FPP_RESOURCE* option = s.duplex->resource(channel_type);
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->values(),
              (std::vector<FPP_VAL>{FPP_VAL(sym("HSSI_CHANNEL_TYPE_GX")), FPP_VAL(sym("HSSI_CHANNEL_TYPE_GT"))}));
    // Compares pointers, not values: the sides must hold the very resource of the duplex location,
    // so that a type chosen for one holds for all three. An equal copy would not tie them
    // together.
    EXPECT_EQ(s.rx->resource(channel_type), option);
    EXPECT_EQ(s.tx->resource(channel_type), option);
    // The shared resource carries its flag at the duplex location alone. The sides refer to it
    // without the flag.
    EXPECT_TRUE(s.duplex->resource_flag(option));
    EXPECT_FALSE(s.rx->resource_flag(option));
}

TEST_F(GT, GtChannelsRequireGtAndThePinAndTheOthersGx) {
    auto gt = feature(2);
    // The first two differ in the PLL setting. The third is GT through the alternative PLL, and
    // its presence also switches the design to the alternative layout that affects channel t
    // below.
    CHANNEL g = channel("g", true), x = channel("x", false), alt = channel("alt", true, ALT_CDR_PLL);
    // A channel whose TX side a GT clock source clocks; since one RX channel lacks the usual CDR PLL (the
    // alternative layout), every other child of its duplex cell but the memory-mapped interface follows.
    CHANNEL t = channel("t", false);
    FPP_CELL* ksmm = cell(sym("HSSI_KSMM_IF"), "t_ksmm", t.duplex);
    FPP_CELL* other = cell(sym("HSSI_OTHER"), "t_other", t.duplex);
    // The link below ends at this block and not at the cluster itself, so the feature must climb
    // from the clocked block to its TX cluster.
    FPP_CELL* tx_block = cell(sym("HSSI_TX_BUF"), "t_tx_buf", t.tx);
    FPP_CELL* source = cell(element(GT_CLOCK_SOURCE), "gt_clock", nullptr);
    // The module translates the port into the symbols used by cells and links. Taking them from
    // there keeps the link in the form the feature looks for.
    const auto [source_type, source_port] =
        module->oport_symbol_of(GT_CLOCK_SOURCE, static_cast<DB_OUTPUT_PORT_TYPE>(GT_CLOCK_OUT), 0);
    ASSERT_EQ(source_type, element(GT_CLOCK_SOURCE));
    // This link alone makes t a GT channel, since its PLL setting is 0.
    FPP_LINK::create(source, source_port, tx_block, sym("I_CLK[0]"), false);

    ASSERT_TRUE(gt->create_design());
    EXPECT_TRUE(gt->has_gt_channels());
    // A duplex cell is GT as soon as one of its sides is. t.rx and t_other are here just because
    // of the alternative layout; neither has a GT setting of its own. "any" means that a GT pin is
    // required without naming a particular value.
    for (FPP_CELL* c : {g.rx, g.duplex, alt.rx, alt.duplex, t.tx, t.duplex, t.rx, other}) {
        EXPECT_EQ(requirement_value(c, channel_type), "HSSI_CHANNEL_TYPE_GT") << c->name();
        EXPECT_EQ(requirement_value(c, gt_pin), "any") << c->name();
    }
    // The TX sides of g and alt stay GX although their duplex cells are GT, since no GT clock
    // drives them. Once a design has a GT channel, even the wholly ordinary channel x gets an
    // explicit GX type, but no pin requirement.
    for (FPP_CELL* c : {g.tx, x.rx, x.tx, x.duplex, alt.tx}) {
        EXPECT_EQ(requirement_value(c, channel_type), "HSSI_CHANNEL_TYPE_GX") << c->name();
        EXPECT_EQ(requirement_value(c, gt_pin), "none") << c->name();
    }
    EXPECT_EQ(requirement_value(ksmm, channel_type), "none") << "memory-mapped interfaces keep no type";
}

TEST_F(GT, ADesignWithoutGtChannelsIsLeftAlone) {
    auto gt = feature(2);
    CHANNEL x = channel("x", false);
    // With no GT channel the step succeeds without adding even the GX type, unlike the mixed
    // design above.
    ASSERT_TRUE(gt->create_design());
    EXPECT_FALSE(gt->has_gt_channels());
    for (FPP_CELL* c : {x.rx, x.tx, x.duplex}) EXPECT_TRUE(c->get_requirements().empty()) << c->name();
    // Nothing registered: the module does not ask the feature (which would refuse nothing anyway).
    SITE s = site(0, true);
    // The location is GT capable and the cell is not GT. Such a placement must be accepted here.
    MSG_POST* msg = nullptr;
    EXPECT_TRUE(module->can_likely_place(x.rx, s.rx, nullptr, nullptr, &msg));
}

TEST_F(GT, ATripletWithAGtChannelTakesNoMoreUsedChannelsThanTheLimit) {
    struct CASE {
        const char* name;
        // The count includes the candidate. With limit 2, the third channel makes 3 used channels
        // and is refused if one is GT. Without a GT channel the limit does not apply, and with
        // limit 3 the same placement passes since 3 does not exceed it.
        int limit;
        bool first_gt;
        bool third_channel;  // the candidate is a third channel (else the second)
        bool accepted;
    };
    const std::vector<CASE> cases = {
        {"limit 2, second channel", 2, true, false, true},
        {"limit 2, third channel", 2, true, true, false},
        {"limit 2, three GX channels", 2, false, true, true},
        {"limit 3, third channel", 3, true, true, true},
    };
    for (const CASE& test : cases) {
        SCOPED_TRACE(test.name);
        // The design goes before the device its cells are placed on.
        FPP_DEVICE fresh_device;
        // The feature reads the device and design through the context, so both pointers must be
        // moved to this case's objects before the feature is made.
        context.m_fpp_device = &fresh_device;
        FPP_DESIGN fresh;
        context.m_fpp_design = &fresh;
        // The module is shared by all cases, while the feature and cells of a case end with its
        // loop pass. Clearing the registrations keeps the module from turning to those of the
        // previous case.
        module->reset_cell_registrations();
        std::vector<SITE> sites;
        {
            FPP_DEVICE* keep = &fresh_device;
            for (int i = 0; i < 3; ++i) {
                const std::string n = std::string(test.name) + std::to_string(i);
                SITE s;
                s.duplex = keep->create_location(duplex, n);
                s.rx = keep->create_location(rx, n + "_rx");
                s.tx = keep->create_location(tx, n + "_tx");
                s.duplex->add_child(s.rx);
                s.duplex->add_child(s.tx);
                s.rx_buf = keep->create_location(sym("RX_BUF"), n + "_buf");
                s.rx->add_child(s.rx_buf);
                s.rx_buf->set_payload(2000 + i);
                // One capable site is enough to keep the triplet. With none, it would be dropped
                // and the limit could not be tested.
                if (i == 0)
                    s.rx->add_resource(FPP_RESOURCE::create_simple(gt_pin, FPP_VAL(FPP_SYMBOL::NULL_VALUE), 1, 0),
                                       true);
                sites.push_back(s);
            }
        }
        // Builds the same cell tree as channel(), but in this case's own design; the fixture's
        // helper would put the cells into the fixture's design.
        auto make_channel = [&](const std::string& name, bool gt) {
            CHANNEL c;
            auto make = [&](FPP_SYMBOL type, const std::string& cell_name, FPP_CELL* parent,
                            const CDB_ATOM_NODE* atom) {
                FPP_CELL* made = FPP_CELL::create(&fresh, module.get());
                made->set_type(type);
                made->set_name(cell_name);
                if (parent != nullptr) parent->add_child(made);
                if (atom != nullptr) made->set_payload(atom->get_id());
                return made;
            };
            c.duplex = make(duplex, name, nullptr, nullptr);
            c.rx = make(rx, name + "_rx", c.duplex, nullptr);
            c.tx = make(tx, name + "_tx", c.duplex, nullptr);
            make(element(CDR_PLL), name + "_pll", c.rx,
                 netlist.atom(name + "_pll", CDR_PLL).enum_param(16051, gt ? 1 : 0));
            return c;
        };
        // The atoms of all cases go into the one netlist of the fixture, so the case name is part
        // of each channel name to keep them distinct.
        const std::string n = test.name;
        CHANNEL c0 = make_channel(n + " c0", test.first_gt), c1 = make_channel(n + " c1", false),
                c2 = make_channel(n + " c2", false);
        auto gt = feature(test.limit);
        // Both steps must precede the placement question: the first records which locations form a
        // triplet, the second finds the GT channels and lets the module consult the feature.
        gt->check_channel_triplets({2000, 2001, 2002});
        ASSERT_TRUE(gt->create_design());
        c0.rx->place(sites[0].rx);
        // In the default case c0 is placed and c1 is asked about, which makes two used channels.
        FPP_CELL* candidate = c1.rx;
        FPP_LOCATION* target = sites[1].rx;
        if (test.third_channel) {
            // A channel placed on both sides counts once.
            c1.rx->place(sites[1].rx);
            // Placing the TX side as well adds no channel: c0, c1 and the candidate c2 make 3, not
            // 4. The refusal still lists both sides of c1.
            c1.tx->place(sites[1].tx);
            candidate = c2.rx;
            target = sites[2].rx;
        }
        MSG_POST* msg = nullptr;
        const bool accepted = module->can_likely_place(candidate, target, nullptr, nullptr, &msg);
        // Takes ownership of the returned message, so it is freed on each way out of the loop
        // pass, the early continue included.
        std::unique_ptr<MSG_POST> owned(msg);
        EXPECT_EQ(accepted, test.accepted);
        // A message must come with a refusal and with nothing else.
        EXPECT_EQ(msg != nullptr, !test.accepted);
        if (msg == nullptr) continue;
        const MSG_BASE* error = dynamic_cast<const MSG_BASE*>(msg);
        EXPECT_EQ(error->id(), 13054u);
        // The 3 is the number of used channels with the candidate counted in, and the 2 is the
        // limit given to the feature.
        EXPECT_EQ(error->text(), "Design requires 3 channels in a triplet, but only 2 channels are allowed when there "
                                 "are GT channels/EHSSI_HSSI_EXCEED_MAX_GX_GT_CHANNELS_IN_TRIPLET");
        std::vector<std::string> subs;
        for (const auto& sub : msg->sub_msgs()) subs.push_back(text_of(sub.get()));
        auto sub = [](const std::string& cell_name, const std::string& location, const std::string& kind) {
            return "Channel " + cell_name + " at location " + location + " (unknown) is a " + kind +
                   " channel/IHSSI_HSSI_EXCEED_MAX_GX_GT_CHANNELS_IN_TRIPLET_SUB";
        };
        // Submessages follow the channels of the triplet, RX before TX. The candidate appears with
        // the location it was to take, though it is not placed there. Its missing TX side, and
        // that of c0, gives no entry because neither is placed.
        EXPECT_EQ(subs, (std::vector<std::string>{sub(c0.rx->name(), sites[0].rx->name(), "GT RX"),
                                                  sub(c1.rx->name(), sites[1].rx->name(), "GX RX"),
                                                  sub(c1.tx->name(), sites[1].tx->name(), "GX TX"),
                                                  sub(c2.rx->name(), sites[2].rx->name(), "GX RX")}));
    }
}

TEST_F(GT, GtPinsMarkTheirClustersAndWTilesTakeOnlyEveryOtherBankFromD) {
    struct CASE {
        const char* name;
        int base_family;
        int sip_tile;
        std::vector<bool> marked;  // for the banks "1D", "1C", "1E", "1F", "1H" (too short: never)
    };
    // The bank rule applies to family 52 with tile 1 and to neither of the other two rows. Counted
    // from D, the letters give C -1, E +1 and F +2: the odd distances are refused, the even ones
    // taken.
    const std::vector<CASE> cases = {
        {"ZB part", 54, 1, {true, true, true, true, false}},
        {"ZC part, other tile", 52, 2, {true, true, true, true, false}},
        {"ZC W tile", 52, 1, {true, false, false, true, false}},
    };
    // The bank letter is the second of three characters. The last entry has two, so it stays
    // unmarked in all three cases, even where the letter does not matter.
    const std::vector<std::string> banks = {"1D0", "1C0", "1E0", "1F0", "1H"};
    // Counts up so that each case builds a part with its own number, 501 to 503; the test after
    // this one uses 504.
    int part_number = 500;
    for (const CASE& test : cases) {
        SCOPED_TRACE(test.name);
        auto dev = DEV_PART_BUILDER(++part_number, std::string("GT_PART_") + test.name)
                       .family(test.base_family)
                       .sip_tile(test.sip_tile)
                       .build();
        auto package = std::make_unique<DEV_PKG_INFO>();
        auto pads = std::make_unique<DEV_PAD_INFO>();
        FPP_DEVICE fresh_device;
        context.m_fpp_device = &fresh_device;
        std::vector<FPP_LOCATION*> rx_clusters;
        for (size_t i = 0; i < banks.size(); ++i) {
            const std::string n = test.name + std::to_string(i);
            FPP_LOCATION* rx_cluster = fresh_device.create_location(rx, n + "_rx");
            FPP_LOCATION* pad_location = fresh_device.create_location(sym("IO_PAD"), n + "_pad");
            // The resource belongs on the RX cluster although the pin leads to the pad, so the
            // feature has to go from the pad location up to its cluster.
            rx_cluster->add_child(pad_location);
            // The same number goes into the pad's data below. That match connects a package pin,
            // through its pad, to this location.
            pad_location->set_payload(3000 + static_cast<int>(i));
            rx_clusters.push_back(rx_cluster);
            const int pin = dev_pkg_info_add_pin(*package, n);
            dev_pkg_info_set_pin_bool_data(*package, pin, GT_PIN_ATTRIBUTE, true);
            dev_pkg_info_set_pin_string_data(*package, pin, PIN_BANK, banks[i]);
            DEV_PAD& pad = dev_pad_info_add_pad(*pads);
            dev_pad_set_int_data(pad, 0, 3000 + static_cast<int>(i));
            // Closes the chain from pin to pad. The bank and the GT flag are set on the pin, while
            // the location is known just through the pad.
            dev_pkg_info_add_pin_pad_id(*package, pin, pad.get_pad_id());
        }
        // The device takes over both objects here, so pins and pads have to be complete before
        // this point; the local pointers are empty afterwards.
        dev_device_set_pkg_info(*dev, std::move(package));
        dev_device_set_pad_info(*dev, std::move(pads));
        // The feature is handed no device with its pins, so the part under test has to be the
        // current one before the pins are read.
        dmgr_utility_set_current_device(dev.get());

        auto gt = feature(2);
        gt->add_gt_pin_resources(static_cast<DEV_PIN_BOOL_DATA_ENUM>(GT_PIN_ATTRIBUTE));
        for (size_t i = 0; i < banks.size(); ++i)
            EXPECT_EQ(rx_clusters[i]->has_resource(gt_pin), test.marked[i]) << banks[i];
        // Runs the step again on the same device. The first cluster, bank 1D0, is marked in all
        // three cases, so exactly one resource must remain on it.
        gt->add_gt_pin_resources(static_cast<DEV_PIN_BOOL_DATA_ENUM>(GT_PIN_ATTRIBUTE));
        EXPECT_EQ(rx_clusters[0]->resources().size(), 1u) << "a cluster gets the pin resource once";
        // The part is destroyed at the end of this loop pass, so it must stop being the current
        // device first.
        dmgr_utility_set_current_device(nullptr);
    }
}

TEST_F(GT, TheAllGtSwitchMarksEveryWTilePin) {
    // Set before the feature is created, so the switch is in force whether it is read at
    // construction or during the call.
    cfg_set_value("zide_dc_w_tile_all_gt", "on");
    // Family 52 with tile 1 is the combination for which the previous test found the bank rule in
    // force.
    auto dev = DEV_PART_BUILDER(504, "GT_PART_W_ALL").family(52).sip_tile(1).build();
    auto package = std::make_unique<DEV_PKG_INFO>();
    auto pads = std::make_unique<DEV_PAD_INFO>();
    // Uses the fixture's device, because the context still points to it in this test.
    FPP_LOCATION* rx_cluster = device.create_location(rx, "w_rx");
    FPP_LOCATION* pad_location = device.create_location(sym("IO_PAD"), "w_pad");
    rx_cluster->add_child(pad_location);
    pad_location->set_payload(3100);
    const int pin = dev_pkg_info_add_pin(*package, "W1");
    dev_pkg_info_set_pin_bool_data(*package, pin, GT_PIN_ATTRIBUTE, true);
    // Without the switch a pin in bank 1C0 is refused on this kind of part, as the previous test
    // shows, so the mark found below can come from the switch alone.
    dev_pkg_info_set_pin_string_data(*package, pin, PIN_BANK, "1C0");
    DEV_PAD& pad = dev_pad_info_add_pad(*pads);
    // Must equal the payload of the pad location above, or the pin would lead to no cluster.
    dev_pad_set_int_data(pad, 0, 3100);
    dev_pkg_info_add_pin_pad_id(*package, pin, pad.get_pad_id());
    dev_device_set_pkg_info(*dev, std::move(package));
    dev_device_set_pad_info(*dev, std::move(pads));
    dmgr_utility_set_current_device(dev.get());
    auto gt = feature(2);
    gt->add_gt_pin_resources(static_cast<DEV_PIN_BOOL_DATA_ENUM>(GT_PIN_ATTRIBUTE));
    EXPECT_TRUE(rx_cluster->has_resource(gt_pin));
    // Withdrawn before the local part is destroyed, so no pointer to it stays behind as the
    // current device.
    dmgr_utility_set_current_device(nullptr);
}

TEST_F(GT, TheAllChannelSwitchRaisesTheLimitToThree) {
    // The switch overrides the constructor argument: a feature asked for a limit of 2 reports 3,
    // the full size of a triplet, so the limit can no longer refuse a channel.
    cfg_set_value("zb_hssi_gt_can_use_all_channel", "on");
    EXPECT_EQ(feature(2)->channel_triplet_limit(), 3);
}

}  // namespace

}  // namespace zide_db_fpp_gt_test
