// The port model built by the routing-graph build on small hand-built parts: port RE records,
// port-to-port maps, core-driven and core-driving ports, DCM sets, logical bundles, shared
// input ports, reachability tags and the test-element maps.
#include "device_model/hssi_device_info.h"

#include "device_model/hssi_port_names.h"
#include "foundation/hssi_element_name.h"
#include "platform/cfg/cfg.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dev_die_info_testing.h"
#include "platform/dev/dsym.h"
#include "platform/dev/dsym_testing.h"
#include "platform/dygr/dygr_blk_physical_implementation.h"
#include "platform/dygr/dygr_blk_type_info_testing.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform/msg/msg.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "platform_fixtures/synth/synth_device.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace hssi_device_info_port_maps_test {

namespace {

using namespace synth;
using IPORT = HINF_ELEMENT_IPORT_INFO;
using OPORT = HINF_ELEMENT_OPORT_INFO;

constexpr auto DATA_OUT = static_cast<DB_OUTPUT_PORT_TYPE>(OPORT_DATA_OUT);
constexpr auto DATA_IN = static_cast<DB_INPUT_PORT_TYPE>(IPORT_DATA_IN);
constexpr uint32_t IPORT_CLOCK_IN = 17197;
constexpr auto CLOCK_IN = static_cast<DB_INPUT_PORT_TYPE>(IPORT_CLOCK_IN);

// These keys name an element, a port type and a bit index, not a block. tx0 and tx1 therefore
// share TX_OUT, and a map entry under that key gathers what either block reaches.
const OPORT TX_OUT(TX_BUF_ZC, DATA_OUT, 0);
const OPORT CDR_OUT(CDR_PLL, DATA_OUT, 0);
const IPORT RX_IN0(RX_BUF_ZC, DATA_IN, 0);
const IPORT RX_IN1(RX_BUF_ZC, DATA_IN, 1);
const IPORT CGB_CLK(HSSI_PMA_CGB_MASTER, CLOCK_IN, 0);

// Builds the port model for the elements listed in model. The device data stays in the caller's
// device_data because HSSI_DEVICE_INFO is handed a raw pointer to it, so both device_data and dev
// must outlive the returned info. The tests get this by declaring the part before info, which
// destroys info first.
std::unique_ptr<HSSI_DEVICE_INFO> init_info(SYNTH_DEVICE& dev, const HINF_DEVICE_DATA_DESC& data,
                                            std::unique_ptr<HINF_DEVICE_DATA>& device_data,
                                            std::initializer_list<DEV_ELEMENT_ENUM> model, bool bundles = true) {
    dev.make_current();
    // The data object is made here, not in a part's constructor, so a test can still edit the
    // part's HINF_DEVICE_DATA_DESC before it calls init().
    device_data = std::make_unique<HINF_DEVICE_DATA>(data);
    auto info = std::make_unique<HSSI_DEVICE_INFO>(&dev.device(), device_data.get(), 1, bundles);
    HSSI_ELEMENT_ENUM_SET elements;
    for (DEV_ELEMENT_ENUM e : model) elements.insert(e);
    info->init(elements, false);
    return info;
}

// One transceiver tile with two TX blocks, two RX blocks (2-bit input), a CDR block wired
// straight to a master-CGB block, two core REs and a DCM RE:
//
//   tx0.out -> r0 -> r1 -> r2 -> rx0.in[0]        r0 -> core -> r1
//   tx1.out -> r3 -> rx1.in[0]                     r0 -> dcm -> r2
//   core2 -> r4 -> rx1.in[0], rx1.in[1]            cdr.out -> cgb.clk
struct PORTS_PART {
    // Order matters in here: the tile must exist before the blocks that take it as their last
    // argument, and a block must exist before oport_re() or iport_re() can look up its port REs
    // for the wiring.
    PORTS_PART() {
        dev.define_re_element(HSSI_ROUTE_RE, RE_TYPE_PERIPH_A);
        dev.define_re_element(HSSI_OPORT_RE, RE_TYPE_PERIPH_A);
        dev.define_re_element(HSSI_IPORT_RE, RE_TYPE_PERIPH_A);
        dev.define_re_element(CORE_ROUTE_RE, RE_TYPE_CORE_A);
        dev.define_re_element(DCM);
        dev.define_block_type(TX_BUF_ZC).output(OPORT_DATA_OUT, 1, HSSI_OPORT_RE).blc_re_type(HSSI_ROUTE_RE);
        // The width of 2 gives rx0 and rx1 two input REs apiece, so the tests can tell a mixed-up
        // bit index from a mixed-up block.
        dev.define_block_type(RX_BUF_ZC).input(IPORT_DATA_IN, 2, HSSI_IPORT_RE);
        dev.define_block_type(CDR_PLL).output(OPORT_DATA_OUT, 1, HSSI_OPORT_RE);
        dev.define_block_type(HSSI_PMA_CGB_MASTER).input(IPORT_CLOCK_IN, 1, HSSI_IPORT_RE);
        dev.define_block_type(HSSI_TILE, true);
        tile = dev.add_block(HSSI_TILE, 1, 1);
        tx0 = dev.add_block(TX_BUF_ZC, 1, 1, 0, tile);
        tx1 = dev.add_block(TX_BUF_ZC, 1, 2, 0, tile);
        rx0 = dev.add_block(RX_BUF_ZC, 1, 3, 0, tile);
        rx1 = dev.add_block(RX_BUF_ZC, 1, 4, 0, tile);
        cdr = dev.add_block(CDR_PLL, 1, 5, 0, tile);
        cgb = dev.add_block(HSSI_PMA_CGB_MASTER, 1, 6, 0, tile);
        for (DEV_GLOBAL_ID& r : route) r = dev.add_re(HSSI_ROUTE_RE, 1, 1);
        core = dev.add_re(CORE_ROUTE_RE, 3, 3);
        core2 = dev.add_re(CORE_ROUTE_RE, 3, 4);
        dcm = dev.add_re(DCM, 2, 2);
        // Without an index iport_re() means bit 0, so this chain ends at rx0.in[0]. Nothing is
        // ever wired to rx0.in[1]; bit 1 gets its driver on rx1.
        dev.chain({dev.oport_re(tx0, OPORT_DATA_OUT), route[0], route[1], route[2], dev.iport_re(rx0, IPORT_DATA_IN)});
        // The detour through core runs beside the direct r0 -> r1 link. It makes r0 an exit to the
        // core and r1 an entry from it, while tx0 still reaches rx0 without passing the core.
        dev.connect(route[0], core).connect(core, route[1]);
        dev.connect(route[0], dcm).connect(dcm, route[2]);
        dev.chain({dev.oport_re(tx1, OPORT_DATA_OUT), route[3], dev.iport_re(rx1, IPORT_DATA_IN)});
        dev.connect(core2, route[4]);
        // One routing RE feeding both bits of rx1 is what makes RX_IN0 and RX_IN1 a shared input
        // set. It also gives rx1.in[0] a second driver beside r3.
        dev.connect(route[4], {dev.iport_re(rx1, IPORT_DATA_IN, 0), dev.iport_re(rx1, IPORT_DATA_IN, 1)});
        // The link has no routing RE in between. That sets this pair apart from the TX and RX
        // ports and makes it the candidate for a logical bundle and a unique mapping.
        dev.connect(dev.oport_re(cdr, OPORT_DATA_OUT), dev.iport_re(cgb, IPORT_CLOCK_IN));
        // The sections pick what enters the routing graph, here the tile and the DCM by element
        // and the core REs by RE type. An RE type left out gets no node, which the IO routing test
        // further down relies on.
        data.m_sections = {{2, {HSSI_TILE, DCM}, {}}, {1, {}, {RE_TYPE_CORE_A}}};
    }

    std::unique_ptr<HSSI_DEVICE_INFO> init(bool bundles = true) {
        return init_info(dev, data, device_data, {TX_BUF_ZC, RX_BUF_ZC, CDR_PLL, HSSI_PMA_CGB_MASTER}, bundles);
    }

    SYNTH_DEVICE dev;
    HINF_DEVICE_DATA_DESC data;
    // A second init() on the same part replaces this object, and an info from the first call would
    // be left with a pointer to the destroyed one.
    std::unique_ptr<HINF_DEVICE_DATA> device_data;
    DEV_GLOBAL_ID tile, tx0, tx1, rx0, rx1, cdr, cgb, core, core2, dcm;
    DEV_GLOBAL_ID route[5];
};

// Returns 0 for a gid without a graph node as well as for a node without flags. A check that a
// flag is clear therefore passes for a missing node too, while a check that a flag is set also
// proves the node exists.
uint32_t flags_of(const HSSI_DEVICE_INFO& info, DEV_GLOBAL_ID gid) {
    const HSSI_NODE_ID node = info.get_routing_graph().get_node_id(gid);
    return node == HSSI_ROUTING_GRAPH_ILLEGAL_NODE_ID ? 0 : info.get_routing_graph().get_flags(node);
}

std::string placer_name(DEV_ELEMENT_ENUM element) { return PCC_TRANSLATOR::get().element_to_symbol(element).cname(); }

TEST(HssiDeviceInfoPortMaps, RecordsOnePerPortBitSortedByGidWithRouteInfoAndFlags) {
    PORTS_PART part;
    auto info = part.init();

    // rx0 and rx1 bring two input bits each and cgb brings one, which makes 5. The outputs of tx0,
    // tx1 and cdr make 3.
    ASSERT_EQ(info->iport_re_info_array().size(), 5u);
    ASSERT_EQ(info->oport_re_info_array().size(), 3u);
    // The strict comparison rules out duplicate gids as well as a wrong order.
    for (const auto* array : {&info->iport_re_info_array(), &info->oport_re_info_array()}) {
        for (size_t i = 1; i < array->size(); ++i) EXPECT_LT((*array)[i - 1].m_re_gid, (*array)[i].m_re_gid);
    }
    // Bit 1 of the second RX block is picked so that a lookup which confuses the blocks or drops
    // the bit index gives a different record.
    const DEV_GLOBAL_ID rx1_in1 = part.dev.iport_re(part.rx1, IPORT_DATA_IN, 1);
    const HSSI_PORT_RE_INFO* record = info->find_iport_re_info(rx1_in1);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_block_gid, part.rx1);
    EXPECT_EQ(record->m_port_index, 1);
    EXPECT_EQ(info->iport_key_of(*record), RX_IN1);
    const HSSI_PORT_RE_INFO* out = info->find_oport_re_info(part.dev.oport_re(part.cdr, OPORT_DATA_OUT));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(info->oport_key_of(*out), CDR_OUT);
    // An output record stores its port type as a symbol, so it has to be translated back before it
    // can be compared with a DB_OUTPUT_PORT_TYPE.
    EXPECT_EQ(hssi_oport_symbol_to_type(out->m_port_type), DATA_OUT);
    // A gid between records, and a gid of the other direction, find nothing.
    EXPECT_EQ(info->find_iport_re_info(part.route[0]), nullptr);
    EXPECT_EQ(info->find_oport_re_info(rx1_in1), nullptr);

    // Five input records fold into three keys here, because rx0 and rx1 share RX_IN0 and RX_IN1.
    // The three output records fold into two in the same way.
    EXPECT_EQ(info->iports_with_route_info(), (std::set<IPORT>{RX_IN0, RX_IN1, CGB_CLK}));
    EXPECT_EQ(info->oports_with_route_info(), (std::set<OPORT>{TX_OUT, CDR_OUT}));
    EXPECT_FALSE(info->iport_lacks_route_info(RX_IN1));
    // The RX type declares no output port, so this key has no record behind it.
    EXPECT_TRUE(info->oport_lacks_route_info(OPORT(RX_BUF_ZC, DATA_OUT, 0)));

    // The rx input is a 2-bit bus; the others are single bits.
    EXPECT_EQ(flags_of(*info, rx1_in1) & 0x70000u,
              HSSI_ROUTING_GRAPH::BLOCK_IPORT_RE | HSSI_ROUTING_GRAPH::BUS_PORT_RE);
    // The mask keeps three flag bits and drops others such as the reachability tags, which this
    // node carries too. Equality with BLOCK_OPORT_RE alone then also shows that the bus flag is
    // clear on a one-bit port.
    EXPECT_EQ(flags_of(*info, part.dev.oport_re(part.tx0, OPORT_DATA_OUT)) & 0x70000u,
              HSSI_ROUTING_GRAPH::BLOCK_OPORT_RE);
}

TEST(HssiDeviceInfoPortMaps, PortToPortMapsGroupEveryBlockOfAnElement) {
    PORTS_PART part;
    auto info = part.init();

    // Both TX blocks reach input bit 0 of an RX block; bit 1 is reached by no output port yet
    // keeps its (empty) entry.
    EXPECT_EQ(info->oport_dst_iport_set_map(),
              (std::map<OPORT, std::set<IPORT>>{{TX_OUT, {RX_IN0}}, {CDR_OUT, {CGB_CLK}}}));
    // RX_IN1 is reached from core2 through r4, but a core RE is not an output port, so its source
    // set stays empty.
    EXPECT_EQ(info->iport_src_oport_set_map(),
              (std::map<IPORT, std::set<OPORT>>{{RX_IN0, {TX_OUT}}, {RX_IN1, {}}, {CGB_CLK, {CDR_OUT}}}));
    // This is true although TX_OUT does not reach RX_IN1. The query tells whether both ports have
    // map entries, not whether they are connected; the next line fails because the RX output has
    // no entry.
    EXPECT_TRUE(info->are_ports_mapped(TX_OUT, RX_IN1));
    EXPECT_FALSE(info->are_ports_mapped(OPORT(RX_BUF_ZC, DATA_OUT, 0), RX_IN1));

    // Core fabric: tx.out reaches a core RE; rx.in[0] and rx.in[1] are reached from one.
    const uint32_t out_symbol = hssi_oport_type_to_symbol(DATA_OUT);
    using OPORT_PAIRS = std::set<std::pair<uint32_t, uint16_t>>;
    using IPORT_PAIRS = std::set<std::pair<int32_t, uint16_t>>;
    // tx0.out gets to the core by r0 -> core. CDR_OUT leads straight to the clock input, so
    // CDR_PLL gets no entry at all, not even an empty one.
    EXPECT_EQ(info->oports_driving_core(), (std::map<DEV_ELEMENT_ENUM, OPORT_PAIRS>{{TX_BUF_ZC, {{out_symbol, 0}}}}));
    EXPECT_EQ(info->iports_driven_by_core(),
              (std::map<DEV_ELEMENT_ENUM, IPORT_PAIRS>{
                  {RX_BUF_ZC, {{int32_t{IPORT_DATA_IN}, 0}, {int32_t{IPORT_DATA_IN}, 1}}}}));
    EXPECT_TRUE(info->does_oport_drive_core(TX_BUF_ZC, DATA_OUT, 0));
    EXPECT_FALSE(info->does_oport_drive_core(CDR_PLL, DATA_OUT, 0));
    // Bit 1 depends on the path core2 -> r4 -> rx1.in[1] alone, whereas bit 0 is also reached by
    // core -> r1 -> r2 -> rx0.in[0].
    EXPECT_TRUE(info->is_iport_driven_by_core(RX_BUF_ZC, DATA_IN, 1));
    EXPECT_FALSE(info->is_iport_driven_by_core(HSSI_PMA_CGB_MASTER, CLOCK_IN, 0));

    // DCM: r0 feeds it, it feeds r2.
    EXPECT_EQ(info->oports_to_dcm(), (std::set<OPORT>{TX_OUT}));
    // The path is dcm -> r2 -> rx0.in[0]. rx1 has no path from the DCM, but one RX block is enough
    // to put the shared key in the set.
    EXPECT_EQ(info->iports_from_dcm(), (std::set<IPORT>{RX_IN0}));
    // The part has no TE_TEST_ATOM block, so the DCM sets kept for test elements have nothing to
    // hold.
    EXPECT_TRUE(info->te_test_atom_oports_to_dcm().empty());
    EXPECT_TRUE(info->te_test_atom_iports_from_dcm().empty());
}

TEST(HssiDeviceInfoPortMaps, ExcludedConnectionsAndExemptInputsAreLeftOut) {
    PORTS_PART part;
    // An exclusion is written as three placer names: source element, destination element and
    // destination input type. It carries no bit index and no output type.
    part.data.m_excluded_connections = {
        {placer_name(TX_BUF_ZC), placer_name(RX_BUF_ZC), PCC_TRANSLATOR::get().iport_type_to_symbol(DATA_IN).cname()}};
    // RX_IN0 is driven by the core and gets removed by the exemption. CGB_CLK is not driven by the
    // core in the first place and is listed to show what an exemption leaves behind for such an
    // element.
    part.data.m_driven_by_core_exempt_iports = {RX_IN0, CGB_CLK};
    auto info = part.init();

    // The routing reaches rx.in[0], but the device data keeps that link out.
    EXPECT_EQ(info->oport_dst_iport_set_map().at(TX_OUT), std::set<IPORT>{});
    // The exclusion empties the destination set of TX_OUT but leaves TX_OUT among the sources of
    // RX_IN0. With exclusions in the device data the two maps are thus not exact inverses, and
    // code that reads one cannot assume the other agrees.
    EXPECT_EQ(info->iport_src_oport_set_map().at(RX_IN0), std::set<OPORT>{TX_OUT});
    // Exempt inputs are removed; an element without driven ports keeps an empty entry.
    EXPECT_FALSE(info->is_iport_driven_by_core(RX_BUF_ZC, DATA_IN, 0));
    // Exemptions work per bit: taking out bit 0 leaves bit 1 of the same port in place.
    EXPECT_TRUE(info->is_iport_driven_by_core(RX_BUF_ZC, DATA_IN, 1));
    // Without the exemption this element has no entry, as the full map in the previous test shows.
    // The count is asserted first because at() throws when the key is missing.
    ASSERT_EQ(info->iports_driven_by_core().count(HSSI_PMA_CGB_MASTER), 1u);
    EXPECT_TRUE(info->iports_driven_by_core().at(HSSI_PMA_CGB_MASTER).empty());
}

TEST(HssiDeviceInfoPortMaps, LogicalBundlesAreUniquePairsWithoutRotation) {
    struct CASE {
        const char* name;
        bool bundles;
        bool rotate_cgb_clock;
        bool bundled;
    };
    for (const CASE& c : {CASE{"unique pair", true, false, true}, CASE{"bundles off", false, false, false},
                          CASE{"rotated input", true, true, false}}) {
        SCOPED_TRACE(c.name);
        // Each case needs a part of its own, since the rotation has to be in the device data
        // before init() runs.
        PORTS_PART part;
        if (c.rotate_cgb_clock) {
            // The rotation group names clock bits 0 and 1 although the block has just bit 0. Being
            // a member of a rotation is enough to keep the input, and with it the output that
            // drives it, out of the bundle.
            part.data.m_iport_rotations = {{HSSI_PMA_CGB_MASTER, {{CLOCK_IN, 0}, {CLOCK_IN, 1}}, {CLOCK_IN, 0}}};
        }
        auto info = part.init(c.bundles);
        // Both ends are checked against the same expectation, because a bundle takes in the output
        // and the input together or neither of them.
        EXPECT_EQ(info->is_oport_in_logical_bundle(CDR_PLL, DATA_OUT, 0), c.bundled);
        EXPECT_EQ(info->is_iport_in_logical_bundle(HSSI_PMA_CGB_MASTER, CLOCK_IN, 0), c.bundled);
        // tx.out goes through routing: never a bundle.
        EXPECT_FALSE(info->is_oport_in_logical_bundle(TX_BUF_ZC, DATA_OUT, 0));
        EXPECT_EQ(info->logical_bundle_oports().size(), c.bundled ? 1u : 0u);
        // These two stay false in all three cases, even though the build_unique_* methods in the
        // next test do find this pair. The stored unique mappings and the maps built on request
        // are separate answers.
        EXPECT_FALSE(info->has_unique_oport_mapping(CDR_OUT));
        EXPECT_FALSE(info->has_unique_iport_mapping(CGB_CLK));
    }
}

TEST(HssiDeviceInfoPortMaps, UniqueMappingsNeedTheSameDriverOnEveryBlock) {
    PORTS_PART part;
    auto info = part.init();
    std::map<IPORT, OPORT> iport_to_src;
    std::map<OPORT, IPORT> oport_to_dst;
    info->build_unique_iport_to_src_oport_map(&iport_to_src);
    info->build_unique_oport_to_dst_iport_map(&oport_to_dst);
    // rx.in bits are driven by routing REs (and rx1.in[0] by two), so only the direct pair is unique.
    EXPECT_EQ(iport_to_src, (std::map<IPORT, OPORT>{{CGB_CLK, CDR_OUT}}));
    // TX_OUT is missing because what follows it is a routing RE, r0 or r3, and not an input port.
    EXPECT_EQ(oport_to_dst, (std::map<OPORT, IPORT>{{CDR_OUT, CGB_CLK}}));
    // A null output map is a caller error that stops with an internal error; the second argument
    // is the text of the failed condition.
    EXPECT_INTERNAL_ERROR(info->build_unique_iport_to_src_oport_map(nullptr), "iport_to_src_oport_map != nullptr");
    EXPECT_INTERNAL_ERROR(info->build_unique_oport_to_dst_iport_map(nullptr), "oport_to_dst_iport_map != nullptr");
}

TEST(HssiDeviceInfoPortMaps, BoundaryAndReachabilityTags) {
    PORTS_PART part;
    auto info = part.init();
    // r1 and r4 are fed by core REs, r0 feeds one.
    EXPECT_TRUE(flags_of(*info, part.route[1]) & HSSI_ROUTING_GRAPH::PLD_TO_PERIPH_IPORT);
    EXPECT_TRUE(flags_of(*info, part.route[4]) & HSSI_ROUTING_GRAPH::PLD_TO_PERIPH_IPORT);
    EXPECT_TRUE(flags_of(*info, part.route[0]) & HSSI_ROUTING_GRAPH::PERIPH_TO_PLD_OPORT);
    // The boundary flags sit on the transceiver-side neighbours r0, r1 and r4. The core RE between
    // r0 and r1 carries none of them.
    EXPECT_EQ(flags_of(*info, part.core) & HSSI_ROUTING_GRAPH::PLD_BOUNDARY, 0u);
    // r1 lies between a transceiver output and a transceiver input.
    const uint32_t r1 = flags_of(*info, part.route[1]);
    // The output tag comes forward along tx0.out -> r0 -> r1, and the input tag comes backward
    // along rx0.in[0] <- r2 <- r1.
    EXPECT_TRUE(r1 & HSSI_ROUTING_GRAPH::REACHABLE_BY_HSSI_OPORT);
    EXPECT_TRUE(r1 & HSSI_ROUTING_GRAPH::REACHABLE_BY_HSSI_IPORT);
    // core2 reaches inputs only; the bundled cdr/cgb pair seeds no transceiver tag.
    const uint32_t core2 = flags_of(*info, part.core2);
    // Going backward from rx1 leads through r4 to core2, which gives the input tag. Nothing drives
    // core2, so no forward walk from an output can arrive there.
    EXPECT_TRUE(core2 & HSSI_ROUTING_GRAPH::REACHABLE_BY_ANY_IPORT);
    EXPECT_FALSE(core2 & HSSI_ROUTING_GRAPH::REACHABLE_BY_ANY_OPORT);
    EXPECT_FALSE(flags_of(*info, part.dev.oport_re(part.cdr, OPORT_DATA_OUT)) &
                 HSSI_ROUTING_GRAPH::REACHABLE_BY_HSSI_OPORT);
    // This also proves that the CDR port RE has a node; without it the check before would pass on
    // a missing node, where flags_of() gives 0.
    EXPECT_TRUE(flags_of(*info, part.dev.oport_re(part.cdr, OPORT_DATA_OUT)) &
                HSSI_ROUTING_GRAPH::REACHABLE_BY_ANY_OPORT);
}

TEST(HssiDeviceInfoPortMaps, SharedInputPortsOfOneFabricNode) {
    PORTS_PART part;
    auto info = part.init();
    // r4, fed by core2, drives both input bits of rx1; r1 drives one input port only.
    ASSERT_EQ(info->shared_iport_sets().size(), 1u);
    // A group of one port is not stored, which is why the path from r1 through r2 to rx0.in[0]
    // adds no second set.
    EXPECT_EQ(info->shared_iport_sets().front(), (std::set<IPORT>{RX_IN0, RX_IN1}));
    EXPECT_EQ(info->get_shared_iport_representative(RX_IN1), RX_IN0);
    // A port outside the shared sets represents itself, so callers need no separate test for
    // membership.
    EXPECT_EQ(info->get_shared_iport_representative(CGB_CLK), CGB_CLK);
}

TEST(HssiDeviceInfoPortMaps, PortOfNeitherDirectionIsAnInternalError) {
    PORTS_PART part;
    // The port goes straight into the block's implementation because output() and input() would
    // give it a proper direction.
    dygr_blk_physical_implementation_add_port(part.dev.define_block_type(LC_PLL).implementation(), 3, OPORT_DATA_OUT, 1,
                                              HSSI_OPORT_RE, 4);
    part.dev.add_block(LC_PLL, 1, 7, 0, part.tile);
    // init_info() is called directly since PORTS_PART::init() has a fixed element list without
    // LC_PLL, and the error is raised while that element's ports are being recorded.
    EXPECT_INTERNAL_ERROR(init_info(part.dev, part.data, part.device_data, {LC_PLL}), "Unknown port type");
}

TEST(HssiDeviceInfoPortMaps, DumpsNameElementsPortTypesAndIndexes) {
    // The switches and the debug level must be set before init(), because the dumps are written
    // while the model is being built.
    cfg_set_on("hssi_device_info_show_oport_dst_iport_set");
    cfg_set_on("hssi_device_info_show_shared_iport_info_set_from_pld");
    msg_set_debug_level(2);
    PORTS_PART part;
    // Clearing after the part is constructed leaves just the lines that init() writes.
    MSG_SINK::get().clear();
    auto info = part.init();
    const std::string tx = hssi_element_name(TX_BUF_ZC), rx = hssi_element_name(RX_BUF_ZC);
    const std::string out = dsym_enum_to_string(DATA_OUT, DSYM_STRING_NAME);
    const std::string in = dsym_enum_to_string(DATA_IN, DSYM_STRING_NAME);
    const std::vector<std::string> expected = {
        "HSSI Show SRC OPORT -> DST IPORT Set",
        "     SRC OPORT (" + tx + ", " + out + ", 0) has following DST IPORTs:",
        "        |--> (" + rx + ", " + in + ", 0)",
        "Shared input port types that driven from the PLD:",
        "    (" + rx + ", " + in + ", 0) ->",
        "        (" + rx + ", " + in + ", 0)",
        "        (" + rx + ", " + in + ", 1)",
    };
    const std::vector<std::string>& lines = MSG_SINK::get().debug_lines();
    // Each line is looked up on its own, so the test fixes the wording and the indentation but not
    // the order of the lines or what stands between them.
    for (const std::string& line : expected) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
}

// --- test-element maps ---------------------------------------------------------------------

// Test blocks (element 3537) standing for a TX block and an RX block, beside real TX, RX and
// CDR blocks and an IO RE:
//
//   te_tx.out -> r0 -> rx.in[0]     r0 -> io           (te_tx stands for TX_BUF_ZC)
//   cdr.out -> r1 -> te_rx.in[0]                        (te_rx stands for RX_BUF_ZC)
//   tx.out -> r2 -> te_plain.in[0]                      (te_plain names no element)
struct TE_PART {
    TE_PART() {
        // The mapped-element strings set below refer to elements by these names, so the names have
        // to be registered for te_tx and te_rx to stand for TX_BUF_ZC and RX_BUF_ZC.
        dsym_register_element(TX_BUF_ZC, "TX_BUF_ZC");
        dsym_register_element(RX_BUF_ZC, "RX_BUF_ZC");
        dev.define_re_element(HSSI_ROUTE_RE, RE_TYPE_PERIPH_A);
        dev.define_re_element(HSSI_OPORT_RE, RE_TYPE_PERIPH_A);
        dev.define_re_element(HSSI_IPORT_RE, RE_TYPE_PERIPH_A);
        dev.define_re_element(IO_RE, RE_TYPE_IO);
        dev.define_block_type(TX_BUF_ZC).output(OPORT_DATA_OUT, 1, HSSI_OPORT_RE).blc_re_type(HSSI_ROUTE_RE);
        dev.define_block_type(RX_BUF_ZC).input(IPORT_DATA_IN, 1, HSSI_IPORT_RE);
        dev.define_block_type(CDR_PLL).output(OPORT_DATA_OUT, 1, HSSI_OPORT_RE);
        // The test block has an output and an input, so one block type can take the place of
        // either a TX or an RX block.
        dev.define_block_type(TE_TEST_ATOM)
            .output(OPORT_DATA_OUT, 1, HSSI_OPORT_RE)
            .input(IPORT_DATA_IN, 1, HSSI_IPORT_RE);
        dev.define_block_type(HSSI_TILE, true);
        tile = dev.add_block(HSSI_TILE, 1, 1);
        tx = dev.add_block(TX_BUF_ZC, 1, 1, 0, tile);
        rx = dev.add_block(RX_BUF_ZC, 1, 2, 0, tile);
        cdr = dev.add_block(CDR_PLL, 1, 3, 0, tile);
        te_tx = dev.add_block(TE_TEST_ATOM, 2, 1);
        te_rx = dev.add_block(TE_TEST_ATOM, 2, 2);
        te_plain = dev.add_block(TE_TEST_ATOM, 2, 3);
        // The u0_ prefix is part of the case: te_tx must still count as TX_BUF_ZC, while te_rx
        // carries the bare element name. te_plain gets no string on purpose.
        dev_die_info_set_string_data(dev.die_info(), te_tx, DIE_STRING_MAPPED_ELEMENT, "u0_TX_BUF_ZC");
        dev_die_info_set_string_data(dev.die_info(), te_rx, DIE_STRING_MAPPED_ELEMENT, "RX_BUF_ZC");
        for (DEV_GLOBAL_ID& r : route) r = dev.add_re(HSSI_ROUTE_RE, 1, 1);
        io = dev.add_re(IO_RE, 0, 0);
        dev.chain({dev.oport_re(te_tx, OPORT_DATA_OUT), route[0], dev.iport_re(rx, IPORT_DATA_IN)});
        dev.connect(route[0], io);
        dev.chain({dev.oport_re(cdr, OPORT_DATA_OUT), route[1], dev.iport_re(te_rx, IPORT_DATA_IN)});
        dev.chain({dev.oport_re(tx, OPORT_DATA_OUT), route[2], dev.iport_re(te_plain, IPORT_DATA_IN)});
        // RE_TYPE_IO must be listed, because r0 drives the IO RE and building the test-element
        // maps fails if that RE has no node.
        data.m_sections = {{2, {HSSI_TILE}, {RE_TYPE_IO}}};
    }

    std::unique_ptr<HSSI_DEVICE_INFO> init() {
        return init_info(dev, data, device_data, {TX_BUF_ZC, RX_BUF_ZC, CDR_PLL, TE_TEST_ATOM});
    }

    SYNTH_DEVICE dev;
    HINF_DEVICE_DATA_DESC data;
    std::unique_ptr<HINF_DEVICE_DATA> device_data;
    DEV_GLOBAL_ID tile, tx, rx, cdr, te_tx, te_rx, te_plain, io;
    DEV_GLOBAL_ID route[3];
};

TEST(HssiDeviceInfoTeTestAtom, MapsAreKeyedByMappedElementsAndMutualInverses) {
    TE_PART part;
    auto info = part.init();
    const IPORT te_plain_in(TE_TEST_ATOM, DATA_IN, 0);

    // te_tx.out (as TX_BUF_ZC) reaches rx.in through r0, and also the IO RE.
    EXPECT_TRUE(info->does_te_test_atom_oport_reach_io(TX_BUF_ZC, DATA_OUT, 0));
    EXPECT_FALSE(info->does_te_test_atom_oport_reach_io(CDR_PLL, DATA_OUT, 0));
    EXPECT_TRUE(flags_of(*info, part.io) & HSSI_ROUTING_GRAPH::IO_RE);
    // ... so it counts as driving the core, though no core RE exists.
    EXPECT_TRUE(info->does_oport_drive_core(TX_BUF_ZC, DATA_OUT, 0));

    // Pairs: te_tx -> rx (output pass), cdr -> te_rx (input pass), tx -> te_plain (input pass,
    // a test block without a name stays TE_TEST_ATOM).
    EXPECT_EQ(info->te_test_atom_oport_dst_iport_set_map(),
              (std::map<OPORT, std::set<IPORT>>{{TX_OUT, {RX_IN0, te_plain_in}}, {CDR_OUT, {RX_IN0}}}));
    // The two loops check the inverse property in both directions, since one loop alone would miss
    // extra pairs in the other map. at() throws if a key is missing altogether.
    for (const auto& [o, dsts] : info->te_test_atom_oport_dst_iport_set_map()) {
        for (const IPORT& i : dsts) EXPECT_TRUE(info->te_test_atom_iport_src_oport_set_map().at(i).count(o));
    }
    for (const auto& [i, srcs] : info->te_test_atom_iport_src_oport_set_map()) {
        for (const OPORT& o : srcs) EXPECT_TRUE(info->te_test_atom_oport_dst_iport_set_map().at(o).count(i));
    }
    // No wire joins cdr to the real rx. The pair comes from cdr.out -> r1 -> te_rx.in[0], with
    // te_rx recorded under the element it stands for.
    EXPECT_TRUE(info->is_te_test_atom_iport_driven_by_oport(CDR_OUT, RX_IN0));
    EXPECT_TRUE(info->does_te_test_atom_oport_drive_iport(CDR_OUT, RX_IN0));
    // Reaching an IO RE drives every input port.
    EXPECT_TRUE(info->does_te_test_atom_oport_drive_iport(TX_OUT, CGB_CLK));
    // cdr reaches no IO RE, so the answer rests on recorded pairs alone, and CGB_CLK is in none of
    // them.
    EXPECT_FALSE(info->does_te_test_atom_oport_drive_iport(CDR_OUT, CGB_CLK));

    // The ordinary maps never hold a test-element port.
    for (const auto& [o, dsts] : info->oport_dst_iport_set_map()) {
        EXPECT_NE(o.m_element, TE_TEST_ATOM);
        for (const IPORT& i : dsts) EXPECT_NE(i.m_element, TE_TEST_ATOM);
    }
    // The only input cdr reaches belongs to te_rx, so the ordinary map keeps the key with an empty
    // set.
    EXPECT_EQ(info->oport_dst_iport_set_map().at(CDR_OUT), std::set<IPORT>{});
    EXPECT_EQ(info->iport_src_oport_set_map().count(te_plain_in), 0u);
}

TEST(HssiDeviceInfoTeTestAtom, UnregisteredIoRoutingElementIsABrokenDevice) {
    TE_PART part;
    // Dropping RE_TYPE_IO leaves the io RE without a graph node although r0 still drives it.
    part.data.m_sections = {{2, {HSSI_TILE}, {}}};
    EXPECT_INTERNAL_ERROR(part.init(), "node_id != HSSI_ROUTING_GRAPH_ILLEGAL_NODE_ID");
}

TEST(HssiDeviceInfoTeTestAtom, NotModelledLeavesTheMapsEmpty) {
    TE_PART part;
    // The blocks and wiring are the same as before; leaving TE_TEST_ATOM out of the element list
    // is the one difference.
    auto info = init_info(part.dev, part.data, part.device_data, {TX_BUF_ZC, RX_BUF_ZC, CDR_PLL});
    EXPECT_TRUE(info->te_test_atom_oport_dst_iport_set_map().empty());
    EXPECT_TRUE(info->te_test_atom_iport_src_oport_set_map().empty());
    EXPECT_FALSE(info->does_te_test_atom_oport_reach_io(TX_BUF_ZC, DATA_OUT, 0));
    EXPECT_FALSE(flags_of(*info, part.io) & HSSI_ROUTING_GRAPH::IO_RE);
}

}  // namespace

}  // namespace hssi_device_info_port_maps_test
