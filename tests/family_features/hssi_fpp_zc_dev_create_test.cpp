// The ZC device creation on hand-made models. Device side: per port-pair row one fan-out edge from the
// source block's output-port node to the destination block's input-port node behind an interface, with
// the ports' global ids as payloads; nothing when a walk finds no block or two. Design side: the table
// links, the polarity of padless output buffers, the second-pass directive of PLD adapters and the
// three connection errors that never stop the phase.
#include "family_features/hssi_fpp_zc_dev_create.h"

#include "device_model/hssi_util.h"
#include "family_features/zide_dc_find_port_gid.h"
#include "family_modules/zide_dc_fpp_module.h"
#include "modules/hssi_feature_context.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/fpp/pcc_module_testing.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform_fixtures/synth/synth_device.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"
#include "tests/support/symbols.h"
#include "tests/support/zc_ze_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// One port pair of the feature's table, as plain numbers: the source element with its output port,
// the destination element with its input port, and which of the two interface types reaches both
// blocks.
struct ROW {
    uint16_t source;
    uint32_t oport;
    uint16_t destination;
    uint32_t iport;
    bool ksmm1;
};
// Some rows overlap on purpose of the table: rows 1 and 2 (counted from 0) share source 3496 and
// its port, and rows 0 and 3 share destination 3478, its port and the source port number. Only the
// last row uses the first interface type. Tests that pick single rows must keep these overlaps in
// mind.
const ROW ROWS[] = {
    {3477, 16829, 3478, 25134, false}, {3496, 30199, 3495, 17119, false}, {3496, 30199, 3454, 17119, false},
    {3465, 16829, 3478, 25134, false}, {3426, 25362, 3425, 14261, false}, {3494, 25362, 3373, 14584, true},
};

// These three helpers get their symbols from the translator instead of spelling names out; ports
// are taken with index 0, which is the index the expected nodes and links carry.
FPP_SYMBOL element(uint16_t e) { return PCC_TRANSLATOR::get().element_to_symbol(static_cast<DEV_ELEMENT_ENUM>(e)); }
FPP_SYMBOL oport(uint32_t p) { return PCC_TRANSLATOR::get().oport_to_symbol(static_cast<DB_OUTPUT_PORT_TYPE>(p), 0); }
FPP_SYMBOL iport(uint32_t p) { return PCC_TRANSLATOR::get().iport_to_symbol(static_cast<DB_INPUT_PORT_TYPE>(p), 0); }

std::vector<unsigned> posted_ids() {
    std::vector<unsigned> ids;
    for (const MSG_RECORD& m : MSG_SINK::get().messages()) ids.push_back(m.id);
    return ids;
}

// --- device side ---------------------------------------------------------------------------------

// A current device whose blocks of every table element carry their table ports, and a placer device
// in which interfaces reach locations standing for those blocks.
struct DEVICE_SIDE : ::testing::Test {
    SYNTH_DEVICE dev;
    FPP_DEVICE device;
    HSSI_FEATURE_CONTEXT context;
    HSSI_FPP_ZC_DEV_CREATE feature;
    std::map<uint16_t, bool> defined;
    // Grows with each block made, so that no two blocks of a test are put at the same x position.
    int next_x = 0;

    DEVICE_SIDE() {
        // An element that occurs in two rows, such as 3478, passes through here twice and has its
        // port added twice, so defining a type again must be harmless.
        for (const ROW& row : ROWS) {
            define(row.source).output(row.oport, 1, synth::HSSI_OPORT_RE);
            define(row.destination).input(row.iport, 1, synth::HSSI_IPORT_RE);
        }
        dev.make_current();
        context.m_fpp_device = &device;
        feature.set_context(&context);
    }
    SYNTH_BLOCK_TYPE define(uint16_t e) { return dev.define_block_type(static_cast<DEV_ELEMENT_ENUM>(e)); }

    // A location of the element standing for a new block of it.
    FPP_LOCATION* block(uint16_t e) {
        // The global id stored as payload is the tie between the placer's location and the
        // device's block; out_gid and in_gid read it back to find the ids of the ports.
        const DEV_GLOBAL_ID gid = dev.add_block(static_cast<DEV_ELEMENT_ENUM>(e), next_x++, 0);
        FPP_LOCATION* l = device.create_location(element(e), "block" + std::to_string(gid));
        l->set_payload(gid);
        return l;
    }
    DEV_GLOBAL_ID out_gid(const FPP_LOCATION* l, uint32_t port) {
        return dev.oport_re(static_cast<DEV_GLOBAL_ID>(l->payload()), port);
    }
    DEV_GLOBAL_ID in_gid(const FPP_LOCATION* l, uint32_t port) {
        return dev.iport_re(static_cast<DEV_GLOBAL_ID>(l->payload()), port);
    }
    // An interface whose reconfiguration output reaches the given locations.
    FPP_LOCATION* interface(bool ksmm1, std::vector<FPP_LOCATION*> reached) {
        // Builds what the feature's walk follows: one output node on the interface, with one
        // fan-out node on each location given. For {s, d} that is a single node with two fan-outs,
        // and a walk for either element finds one block.
        FPP_LOCATION* k = device.create_location(sym(ksmm1 ? "HSSI_KSMM1_IF" : "HSSI_KSMM2_IF"), "ksmm");
        FPP_RR_NODE* out = FPP_RR_NODE::create(k, oport(4653), false, true);
        for (FPP_LOCATION* l : reached) out->add_fanout(FPP_RR_NODE::create(l, iport(3369), false, true));
        return k;
    }
};

TEST_F(DEVICE_SIDE, EveryRowGetsOneEdgeFromItsSourcePortToItsDestinationPort) {
    // All rows run on the same device, so interfaces and blocks of earlier rows are still there
    // when create_device runs again. The checks look only at the two blocks made for the current
    // row.
    for (const ROW& row : ROWS) {
        SCOPED_TRACE(row.source);
        FPP_LOCATION* s = block(row.source);
        FPP_LOCATION* d = block(row.destination);
        interface(row.ksmm1, {s, d});
        ASSERT_TRUE(feature.create_device());

        const FPP_RR_NODE* from = s->rr_node(oport(row.oport));
        const FPP_RR_NODE* to = d->rr_node(iport(row.iport));
        ASSERT_NE(from, nullptr);
        ASSERT_NE(to, nullptr);
        // Comparing the whole list means that a second edge from the source fails too. The cast is
        // needed because the list holds pointers to non-const nodes.
        EXPECT_EQ(from->fanout(), std::vector<FPP_RR_NODE*>{const_cast<FPP_RR_NODE*>(to)});
        EXPECT_TRUE(from->option2());
        // The second-generation side ties new nodes to the ports' global ids; the first does not.
        EXPECT_EQ(from->payload(), row.ksmm1 ? FPP_NO_PAYLOAD : FPP_PAYLOAD{out_gid(s, row.oport)});
        EXPECT_EQ(to->payload(), row.ksmm1 ? FPP_NO_PAYLOAD : FPP_PAYLOAD{in_gid(d, row.iport)});
    }
}

TEST_F(DEVICE_SIDE, RowsWhoseBlocksAreNotFoundOncePerWalkAddNothing) {
    // Two sources of row 0; and for row 3 no source while the destination walk finds two blocks, which
    // counted together with the empty source walk would have made an edge between the two destinations.
    FPP_LOCATION* s1 = block(3477);
    FPP_LOCATION* s2 = block(3477);
    FPP_LOCATION* d1 = block(3478);
    FPP_LOCATION* d2 = block(3478);
    // For row 0 this interface reaches two sources and one destination, which is ambiguous, so no
    // edge may be made. The next one reaches no source of either row but two blocks of 3478.
    interface(false, {s1, s2, d1});
    interface(false, {d1, d2});
    // A row the interface does find uniquely still gets its edge.
    FPP_LOCATION* s4 = block(3426);
    FPP_LOCATION* d4 = block(3425);
    interface(false, {s4, d4});
    ASSERT_TRUE(feature.create_device());

    // Rows 0 and 3 use the same port numbers, 16829 and 25134, so these two lookups show for both
    // rows that not even a node was left behind.
    for (const FPP_LOCATION* l : {s1, s2, d1, d2}) {
        EXPECT_EQ(l->rr_node(oport(16829)), nullptr) << l->name();
        EXPECT_EQ(l->rr_node(iport(25134)), nullptr) << l->name();
    }
    ASSERT_NE(s4->rr_node(oport(25362)), nullptr);
    EXPECT_EQ(s4->rr_node(oport(25362))->fanout().size(), 1u);
}

TEST_F(DEVICE_SIDE, ExistingNodesAndThePayloadSwitch) {
    struct CASE {
        const char* what;
        bool switch_on;
        bool existing_source;      // a source node without payload exists already
        int existing_destination;  // 0: none, 1: without payload, 2: with payload 77
        bool device_node_for_gid;  // the device already has a node carrying the input port's gid
    };
    const CASE cases[] = {
        {"fresh nodes", true, false, 0, false},
        {"switch off", false, false, 0, false},
        {"existing source keeps no payload", true, true, 0, false},
        {"destination without payload set", true, false, 1, false},
        {"destination with payload unchanged", true, false, 2, false},
        {"device node for the gid replaces the destination", true, false, 1, true},
        {"device node for the gid, switch off", false, false, 0, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // Set in every round because the value would otherwise carry over from the case before.
        // The alternating expectations also require the feature to read this switch afresh instead
        // of keeping its first value.
        cfg_set_value("fpll_from_core_set_payload", c.switch_on ? "on" : "off");
        // A new device per case keeps nodes of earlier cases from being found. It lives only for
        // one round, so the context must be pointed at the new one before the feature runs again.
        FPP_DEVICE fresh;
        context.m_fpp_device = &fresh;
        FPP_LOCATION* s = fresh.create_location(element(3477), "s");
        s->set_payload(dev.add_block(static_cast<DEV_ELEMENT_ENUM>(3477), next_x++, 1));
        FPP_LOCATION* d = fresh.create_location(element(3478), "d");
        d->set_payload(dev.add_block(static_cast<DEV_ELEMENT_ENUM>(3478), next_x++, 1));
        // Built by hand because the fixture's interface() creates its locations in the fixture's
        // own device, not in this one.
        FPP_LOCATION* k = fresh.create_location(sym("HSSI_KSMM2_IF"), "k");
        FPP_RR_NODE* kout = FPP_RR_NODE::create(k, oport(4653), false, true);
        kout->add_fanout(FPP_RR_NODE::create(s, iport(3369), false, true));
        kout->add_fanout(FPP_RR_NODE::create(d, iport(3369), false, true));
        FPP_RR_NODE* source = c.existing_source ? FPP_RR_NODE::create(s, oport(16829), false, false) : nullptr;
        FPP_RR_NODE* destination =
            c.existing_destination != 0 ? FPP_RR_NODE::create(d, iport(25134), false, false) : nullptr;
        if (c.existing_destination == 2) destination->set_payload(77);
        FPP_RR_NODE* by_gid = nullptr;
        if (c.device_node_for_gid) {
            // This node belongs to the device and to no location, so the feature can find it only
            // through the payload.
            by_gid = FPP_RR_NODE::create(&fresh, false);
            by_gid->set_payload(in_gid(d, 25134));
        }

        ASSERT_TRUE(feature.create_device());
        const FPP_RR_NODE* from = s->rr_node(oport(16829));
        ASSERT_NE(from, nullptr);
        ASSERT_EQ(from->fanout().size(), 1u);
        if (c.existing_source) {
            EXPECT_EQ(from, source);
        }
        const FPP_PAYLOAD source_gid = out_gid(s, 16829);
        // The source gets its id only when the feature creates the node itself and the switch is
        // on. An existing source node is reused and keeps its missing payload, unlike an existing
        // destination without one, which is filled in below.
        EXPECT_EQ(from->payload(), c.switch_on && !c.existing_source ? source_gid : FPP_NO_PAYLOAD);

        const FPP_RR_NODE* to = from->fanout().front();
        // A node that already carries the port's id comes first, even when the location has an
        // input node of its own and even with the switch off.
        if (c.device_node_for_gid) {
            EXPECT_EQ(to, by_gid);
        } else if (c.existing_destination != 0) {
            EXPECT_EQ(to, destination);
        } else {
            EXPECT_EQ(to, d->rr_node(iport(25134)));
        }
        const FPP_PAYLOAD destination_gid = in_gid(d, 25134);
        // A payload of 77 must survive. In the last case the id is present although the switch is
        // off, because the test itself put it on the device node.
        if (c.existing_destination == 2)
            EXPECT_EQ(to->payload(), 77);
        else
            EXPECT_EQ(to->payload(), c.switch_on || c.device_node_for_gid ? destination_gid : FPP_NO_PAYLOAD);
    }
}

TEST_F(DEVICE_SIDE, PortGidMatchesAPartOfThePortSymbolName) {
    FPP_LOCATION* s = block(3477);
    // The lookup takes the id of the device block, not the placer's location, hence the payload.
    const auto id = static_cast<uint32_t>(s->payload());
    EXPECT_EQ(zide_dc_find_port_gid(id, oport(16829)), out_gid(s, 16829));
    EXPECT_EQ(zide_dc_find_port_gid(id, sym("16829")), out_gid(s, 16829)) << "a substring matches";
    EXPECT_EQ(zide_dc_find_port_gid(id, oport(30199)), 0xFFFFFFFFu) << "no such port";
    // An unknown block gives the same all-ones value as an unknown port, so a caller cannot tell
    // the two apart from the result.
    EXPECT_EQ(zide_dc_find_port_gid(0xFFFFFF00u, oport(16829)), 0xFFFFFFFFu) << "no such block";
}

TEST_F(DEVICE_SIDE, ADeviceWithoutInterfacesGetsNothing) {
    FPP_LOCATION* s = block(3477);
    FPP_LOCATION* d = block(3478);
    // The blocks exist, but without an interface there is nothing to start a walk from, so no
    // nodes may appear on them.
    ASSERT_TRUE(feature.create_device());
    EXPECT_TRUE(s->rr_nodes().empty());
    EXPECT_TRUE(d->rr_nodes().empty());
}

// --- design side ---------------------------------------------------------------------------------

// A generated ZC part with its device information, a ZC module over the placer's design and the feature
// in the module's context; cells are made for atoms of the netlist.
struct DESIGN_SIDE : ::testing::Test {
    // Members are destroyed in reverse order, so the module goes before the part and the second
    // design, whose objects it may still point at. Keep this order when adding members.
    XCVR_PART_FIXTURE part{SYNTH_XCVR_FAMILY::ZC};
    FPP_DESIGN later;  // a second design of the process, kept as long as the module that may point at it
    ZIDE_DC_FPP_MODULE module;
    HSSI_FEATURE_CONTEXT context;
    HSSI_FPP_ZC_DEV_CREATE feature;
    // An element the part's device data lists among its transceiver blocks, and one it does not.
    const uint16_t hssi_element = static_cast<uint16_t>(synth_xcvr_family_table(SYNTH_XCVR_FAMILY::ZC).ksmm);
    const uint16_t other_element = 649;

    DESIGN_SIDE() {
        // The utility is reached through a global accessor and not through the context, so each
        // test initialises it for its own part before the feature asks it anything.
        hssi_get_util()->init(&part.part->device.device(), &part.builder.netlist(), 1, true, false);
        part.attach(module);
        context.m_fpp_device = &part.fpp_device;
        context.m_fpp_design = &part.fpp_design;
        context.m_module = &module;
        feature.set_context(&context);
        // Only the echo is turned off; messages are still recorded, and the tests read them from
        // the sink.
        MSG_SINK::get().set_echo(false);
    }

    CDB_ATOM_NODE* atom(const std::string& name, uint16_t e) { return part.builder.atom(name, e); }
    // Without a type the cell takes the one of its atom's element. Giving one lets the two differ,
    // as for the adapter cells below, whose atoms are all of element 3490.
    FPP_CELL* cell(CDB_ATOM_NODE* a, FPP_SYMBOL type = FPP_SYMBOL::NULL_VALUE) {
        return module.create_cell(type.is_null() ? element(static_cast<uint16_t>(a->get_element_enum())) : type, a);
    }
    FPP_CELL* cell(FPP_SYMBOL type, const std::string& name) { return module.create_cell(type, name); }
    bool run() {
        // Clearing first means that the messages a test reads come from this run alone, also when
        // a test runs the phase several times.
        MSG_SINK::get().clear();
        return feature.create_design();
    }
};

TEST_F(DESIGN_SIDE, EachRowLinksASourceCellToTheCellOfTheLastDestinationAtom) {
    for (const ROW& row : ROWS) {
        SCOPED_TRACE(row.source);
        // Both elements go into the name because 3496 and 3478 occur in two rows each; one of them
        // alone would repeat atom names.
        const std::string n = std::to_string(row.source) + "_" + std::to_string(row.destination);
        CDB_ATOM_NODE* src = atom("src" + n, row.source);
        CDB_ATOM_NODE* first = atom("dst_a" + n, row.destination);
        CDB_ATOM_NODE* last = atom("dst_b" + n, row.destination);
        CDB_ATOM_NODE* other = atom("other" + n, other_element);
        // The order of connection matters: the link must go to the second atom of the destination
        // element, not to the first, and not to the atom of another element although that one is
        // connected last.
        for (CDB_ATOM_NODE* to : {first, last, other}) CDB_NETLIST_BUILDER::connect(src, row.oport, to, row.iport);
        FPP_CELL* s = cell(src);
        cell(first);
        FPP_CELL* l = cell(last);
        cell(other);
        ASSERT_TRUE(run());

        // Rows sharing a source element link it once per row whose destination it drives.
        std::vector<FPP_LINK*> out;
        // A cell's list can hold links in both directions, so only those that start at the source
        // are counted.
        for (FPP_LINK* link : s->links())
            if (link->src() == s) out.push_back(link);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0]->dst(), l);
        EXPECT_EQ(out[0]->src_port(), oport(row.oport));
        EXPECT_EQ(out[0]->dst_port(), iport(row.iport));
    }
}

TEST_F(DESIGN_SIDE, PadlessOutputBuffersGetThePolarityOfTheirSerialOutput) {
    const FPP_SYMBOL serial_type = element(3505);
    const FPP_SYMBOL positive = sym("POSITIVE_OBUF"), negative = sym("NEGATIVE_OBUF");
    FPP_CELL* serial = cell(serial_type, "serial");
    CDB_ATOM_NODE* p_atom = atom("obuf_p", 647);
    CDB_ATOM_NODE* n_atom = atom("obuf_n", 647);
    CDB_ATOM_NODE* padded_atom = atom("obuf_padded", 647);
    CDB_ATOM_NODE* both_atom = atom("obuf_both", 647);
    // A differential buffer drives its two pads; the second is the one asked for.
    for (const char* pad : {"pad_p", "pad_n"})
        CDB_NETLIST_BUILDER::connect(padded_atom, 9, part.builder.atom(pad, 649).basic_type(205), 9);
    FPP_CELL* p = cell(p_atom);
    FPP_CELL* n = cell(n_atom);
    FPP_CELL* padded = cell(padded_atom);
    FPP_CELL* both = cell(both_atom);
    const FPP_SYMBOL tx_p = sym("O_O_TX_P[0]"), tx_n = sym("O_O_TX_N[0]"), in = sym("I[0]");
    FPP_LINK::create(serial, tx_p, p, in, false);
    FPP_LINK::create(serial, tx_n, n, in, false);
    // Linked just like the first buffer, so the pad is the only reason why no polarity is expected
    // for it.
    FPP_LINK::create(serial, tx_p, padded, in, false);
    // Reached from both outputs and already negative: stays as it is.
    both->add_requirement(FPP_REQUIREMENT(negative, FPP_VAL(FPP_SYMBOL::NULL_VALUE), 1, 0));
    FPP_LINK::create(serial, tx_p, both, in, false);
    FPP_LINK::create(serial, tx_n, both, in, false);
    ASSERT_TRUE(run());

    const FPP_VAL any(FPP_SYMBOL::NULL_VALUE);
    EXPECT_TRUE(p->has_requirement(positive, any));
    EXPECT_FALSE(p->has_requirement(negative, any));
    EXPECT_TRUE(n->has_requirement(negative, any));
    EXPECT_FALSE(n->has_requirement(positive, any));
    EXPECT_TRUE(padded->get_requirements().empty());
    // One requirement means that the link from the positive output added nothing and the link from
    // the negative one did not add the same polarity a second time.
    EXPECT_EQ(both->get_requirements().size(), 1u);
    EXPECT_FALSE(both->has_requirement(positive, any));
}

TEST_F(DESIGN_SIDE, PldAdaptersArePlacedSecondAndReportedWhenNothingTransceiverIsLinked) {
    const FPP_SYMBOL adapter = sym("HSSI_PLD_ADAPT_TX"), both_lists = sym("HSSI_PLD_ADAPT_KSMM2_IF");
    FPP_CELL* linked = cell(atom("linked", 3490), adapter);
    FPP_CELL* partner = cell(atom("partner", hssi_element));
    // The partner's atom is of a transceiver element, and this one link is enough to keep the
    // adapter out of the errors.
    FPP_LINK::create(partner, sym("O[0]"), linked, sym("I[0]"), false);
    FPP_CELL* core_only = cell(atom("core_only", 3490), adapter);
    // This adapter does have a link, but its other end is an atom that is not a transceiver block,
    // so it is reported as if it had none.
    FPP_LINK::create(core_only, sym("O[0]"), cell(atom("pin", other_element)), sym("I[0]"), false);
    FPP_CELL* no_atom = cell(adapter, "no_atom");
    // Neither this cell nor the next has a link, yet no error is expected for them: the first
    // differs from the reported adapters in its atom's name, the second in its type. Both types
    // still get the directive.
    cell(atom("top|DUMMY_BTI_PMA_CDR_REFCLK_SELECT_MUX_PLD_ADAPT", 3490), adapter);
    cell(atom("hip", 3490), sym("HSSI_MHIP_CORE_PLD_ADAPT"));
    // A cell of both kinds is an adapter and an interface: two errors.
    FPP_CELL* dual = cell(both_lists, "dual");
    ASSERT_TRUE(run());

    for (FPP_SYMBOL type : {adapter, both_lists, sym("HSSI_MHIP_CORE_PLD_ADAPT")})
        EXPECT_TRUE(fpp_directive_type2bool_get(&part.fpp_design, FPP_DIRECTIVE::PLACE_SECOND, type)) << type.cname();
    std::vector<std::string> texts;
    for (const MSG_RECORD& m : MSG_SINK::get().messages()) texts.push_back(MSG_SINK::display_text(m.text));
    const auto missing = [](const std::string& name) {
        return "HSSI PLD ADAPT < " + name +
               " > will be placed to wrong location, because there is no connection between PLD_ADAPT and other "
               "HSSI elements";
    };
    // Three adapter errors, in the order the cells were created, and one interface error for the
    // cell of both kinds. The last is recognised by its id, the others by their text.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 3),
              (std::vector<std::string>{missing(core_only->name()), missing(no_atom->name()), missing(dual->name())}));
    EXPECT_EQ(posted_ids().back(), 20467u);
    (void)linked;
}

TEST_F(DESIGN_SIDE, AnUnlinkedMk3AdapterNamesEveryReferenceClockPinThatHasAnIoCluster) {
    const FPP_SYMBOL mk3 = sym("HSSI_MK3_PLD_ADAPT");
    cell(mk3, "mk3_a");
    cell(mk3, "mk3_b");
    // Two reference clocks fed by I/O clusters, one without: two errors per unlinked adapter.
    for (const char* name : {"refclk0", "refclk1", "refclk2"}) {
        FPP_CELL* refclk = cell(atom(name, 3469));
        // Without a cluster there is no pin to name, so this clock must not appear in the
        // messages.
        if (std::string(name) == "refclk2") continue;
        FPP_CELL* cluster = cell(sym("IO_CLUSTER"), std::string(name) + "_cluster");
        // The first child has no atom, so the pin's name has to come from the second one; taking
        // simply the first child would not give it.
        cluster->add_child(cell(sym("IO_PAD_HOLDER"), std::string(name) + "_holder"));
        cluster->add_child(cell(atom(std::string(name) + "_pin", 649)));
        FPP_LINK::create(cluster, sym("O[0]"), refclk, sym("I[0]"), false);
    }
    ASSERT_TRUE(run());
    std::vector<std::string> texts;
    for (const MSG_RECORD& m : MSG_SINK::get().messages()) texts.push_back(MSG_SINK::display_text(m.text));
    const std::string pin0 =
        "Reference clock pin < refclk0_pin > cannot be shared or connected to any other logic clock.";
    const std::string pin1 =
        "Reference clock pin < refclk1_pin > cannot be shared or connected to any other logic clock.";
    // For each of the two adapters both pins are named in turn, giving four messages. The general
    // text for unlinked adapters does not appear for this type.
    EXPECT_EQ(texts, (std::vector<std::string>{pin0, pin1, pin0, pin1}));
}

TEST_F(DESIGN_SIDE, InterfacesNeedALinkBeyondThePldInterfaceAndClockRegions) {
    const FPP_SYMBOL ksmm2 = sym("HSSI_KSMM2_IF");
    FPP_CELL* good = cell(ksmm2, "good");
    FPP_LINK::create(good, sym("O[0]"), cell(atom("tx", hssi_element)), sym("I[0]"), false);
    FPP_CELL* pld_only = cell(ksmm2, "pld_only");
    // This interface has one incoming and one outgoing link, but neither partner counts as a
    // transceiver component, so it is reported just like the one without links.
    FPP_LINK::create(cell(sym("HSSI_PLD_INTERFACE"), "pld"), sym("O[0]"), pld_only, sym("I[0]"), false);
    FPP_LINK::create(pld_only, sym("O[0]"), cell(sym("CORE_CLK_REGION"), "region"), sym("I[0]"), false);
    FPP_CELL* lonely = cell(ksmm2, "lonely");
    ASSERT_TRUE(run());
    std::vector<std::string> texts;
    for (const MSG_RECORD& m : MSG_SINK::get().messages()) texts.push_back(MSG_SINK::display_text(m.text));
    EXPECT_EQ(texts,
              (std::vector<std::string>{"Kestin Memory-Mapped Interface \"pld_only\" must connect to at least one "
                                        "valid input port of another Transceiver component.",
                                        "Kestin Memory-Mapped Interface \"lonely\" must connect to at least one "
                                        "valid input port of another Transceiver component."}));
    (void)lonely;
}

TEST_F(DESIGN_SIDE, AY4460cDesignTurnsTheInterfaceCheckOffForTheRestOfTheProcess) {
    cell(sym("HSSI_KSMM2_IF"), "lonely");
    FPP_CELL* y4460c = cell(sym("HSSI_Y4460C"), "y4460c");
    ASSERT_TRUE(run());
    // The interface has no links and would be reported on its own; the one cell of the other type
    // silences the error for the whole design.
    EXPECT_TRUE(posted_ids().empty());

    // A later design without such cells: still no check.
    pcc_module_set_fpp_design(module, &later);
    context.m_fpp_design = &later;
    module.create_cell(sym("HSSI_KSMM2_IF"), "lonely_later");
    ASSERT_TRUE(run());
    // The decision outlives the design that caused it, so tests that expect interface errors
    // depend on the check still being on when they start.
    EXPECT_TRUE(posted_ids().empty());
    (void)y4460c;
}

TEST_F(DESIGN_SIDE, ADesignWithoutTheElementsGetsNothing) {
    FPP_CELL* a = cell(atom("lab", other_element));
    ASSERT_TRUE(run());
    EXPECT_TRUE(a->links().empty());
    EXPECT_TRUE(a->get_requirements().empty());
    // The second-pass directive is also missing here, so it is set only for adapter types that
    // occur in the design.
    EXPECT_TRUE(part.fpp_design.directives().empty());
    EXPECT_TRUE(posted_ids().empty());
}

}  // namespace
