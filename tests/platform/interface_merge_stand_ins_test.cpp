// Stand-ins the merge of reconfiguration interfaces works through: the atom merge of the
// modification utility, the atom comparison by check type, clusters and their relations, the route
// walk, the location translator and the primitive port maps.
#include "platform/amm/amm_atom_mod_utility.h"
#include "platform/amm/amm_atom_mod_utility_testing.h"
#include "platform/cal/cal_util.h"
#include "platform/cut/cut_compare_atoms.h"
#include "platform/cut/cut_hssi_cluster.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dloc_translator.h"
#include "platform/dev/dsym.h"
#include "platform/wys/wys_info.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "platform_fixtures/synth/synth_xcvr_pads.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(AmmAtomMerge, TheOtherAtomsLoadsMoveToTheTargetAndTheyGo) {
    CDB_NETLIST_BUILDER b;
    AMM_ATOM_MOD_UTILITY utility(&b.netlist());
    CDB_ATOM_NODE* kept = b.atom("kept", 1111).out(4653);
    CDB_ATOM_NODE* merged = b.atom("merged", 1111);
    CDB_ATOM_NODE* load = b.atom("load", 3376);
    CDB_NETLIST_BUILDER::connect(merged, 4653, load, 3369);
    CDB_ATOM_NODE* preserved = b.atom("preserved", 1111).modifiable(false);

    // Refused whole: a target outside the list, or an atom that may not change.
    EXPECT_FALSE(utility.merge_atoms({merged}, kept));
    // One atom that may not change refuses the whole call, although kept and merged alone would
    // pass, as the later call shows.
    EXPECT_FALSE(utility.merge_atoms({kept, merged, preserved}, kept));
    // An empty change list shows that the refused calls did not do part of the work before giving
    // up.
    EXPECT_TRUE(amm_atom_mod_utility_changes(utility).empty());

    EXPECT_TRUE(utility.merge_atoms({kept, merged}, kept));
    // The load was fed by port 4653 of merged; after the merge its input 3369 has kept as its
    // source.
    EXPECT_EQ(load->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(3369))->get_source()->get_atom(), kept);
    EXPECT_EQ(b.netlist().find_node(load->get_id()), load);
    ASSERT_EQ(amm_atom_mod_utility_changes(utility).size(), 2u);
    EXPECT_EQ(amm_atom_mod_utility_changes(utility)[1].kind, AMM_CHANGE_KIND::DELETED);
    // The record holds names, so it can be read after the merged atom is gone from the netlist.
    EXPECT_EQ(amm_atom_mod_utility_changes(utility)[1].atom, "merged");
    EXPECT_EQ(amm_atom_mod_utility_changes(utility)[1].replaced_by, "kept");
}

TEST(CutCompareAtoms, TheFullCheckAlsoComparesTheInputs) {
    CDB_NETLIST_BUILDER b;
    CDB_ATOM_NODE* clock = b.atom("clock", 3810);
    CDB_ATOM_NODE* first = b.atom("first", 1111).basic_type(101);
    CDB_ATOM_NODE* second = b.atom("second", 1111).basic_type(101);
    // Only the first atom gets the clock, so the two atoms differ in nothing but this input.
    CDB_NETLIST_BUILDER::connect(clock, 9, first, 3360);
    const CUT_COMPARE_ATOMS compare;
    // Check type 1 accepts the pair despite the missing clock, while type 0 also looks at inputs
    // and refuses it. Once both take port 3360 from the same source, type 0 accepts them too.
    EXPECT_TRUE(compare.are_two_atoms_equivalent(first, second, 1, nullptr));
    EXPECT_FALSE(compare.are_two_atoms_equivalent(first, second, 0, nullptr));
    CDB_NETLIST_BUILDER::connect(clock, 9, second, 3360);
    EXPECT_TRUE(compare.are_two_atoms_equivalent(first, second, 0, nullptr));
}

TEST(CutHssiCluster, AdoptionHandsOverAtomsAndRelations) {
    CDB_NETLIST_BUILDER b;
    CDB_ATOM_NODE* a = b.atom("a", 100);
    CDB_ATOM_NODE* c = b.atom("c", 100);
    const auto type = [](int value) { return static_cast<HINF_CLUSTER_TYPE_ENUM>(value); };
    // The chain is top, absorbed, child; kept stands outside it until the adoption. Kept and
    // absorbed have the same type and share atom a.
    CUT_HSSI_CLUSTER top(type(11)), kept(type(7)), absorbed(type(7)), child(type(8));
    kept.add_child(a);
    absorbed.add_child(a);
    absorbed.add_child(c);
    // Each relation is entered from both ends, parent and child, because the checks below read
    // both directions.
    absorbed.add_parent(&top);
    top.add_child(&absorbed);
    absorbed.add_child(&child);
    child.add_parent(&absorbed);
    // A cluster without parents has no top; it does not count as its own.
    EXPECT_EQ(kept.find_top(), nullptr);
    EXPECT_EQ(child.find_top(), &top);

    // Adoption joins {a} and {a, c} into {a, c} without a second a. It also rewires both
    // neighbours: top now lists kept as its child, and child lists kept as its parent, with no
    // trace of absorbed in either.
    kept.adopt(&absorbed);
    EXPECT_EQ(kept.get_atoms(), (std::vector<CDB_ATOM_NODE*>{a, c}));
    EXPECT_EQ(kept.get_parents(), std::vector<CUT_HSSI_CLUSTER*>{&top});
    EXPECT_EQ(top.get_children(), std::vector<CUT_HSSI_CLUSTER*>{&kept});
    EXPECT_EQ(child.get_parents(), std::vector<CUT_HSSI_CLUSTER*>{&kept});
    EXPECT_TRUE(absorbed.get_atoms().empty());
    // The search climbs from child through kept to top, so it also proves that the rewired
    // relations join up.
    EXPECT_EQ(child.find_ancestor(type(11)), &top);
    // The search starts at the cluster itself, so its own type finds it; a type found nowhere on
    // the way up gives null.
    EXPECT_EQ(child.find_ancestor(type(8)), &child);
    EXPECT_EQ(child.find_ancestor(type(9)), nullptr);
}

TEST(CalUtil, AStepMustNameExactlyOnePort) {
    CDB_NETLIST_BUILDER b;
    CDB_ATOM_NODE* start = b.atom("start", 1111).out(4653);
    // The largest enum value stands for a port that is not given, so a step sets one side to it
    // and names a real port on the other.
    const DB_INPUT_PORT_TYPE no_input = dsym_get_max_enum<DB_INPUT_PORT_TYPE>();
    const DB_OUTPUT_PORT_TYPE no_output = dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>();
    std::vector<CDB_ATOM_NODE*> atoms;
    std::deque<CAL_ATOM_ROUTE_STEP> both = {{DB_INPUT_PORT_TYPE{10}, DB_OUTPUT_PORT_TYPE{4653}, 0, CDB_ATOM_TYPE{0}}};
    EXPECT_FALSE(cal_util_get_atom_nodes(start, both, both.begin(), atoms));
    std::deque<CAL_ATOM_ROUTE_STEP> neither = {{no_input, no_output, 0, CDB_ATOM_TYPE{0}}};
    EXPECT_FALSE(cal_util_get_atom_nodes(start, neither, neither.begin(), atoms));
    std::deque<CAL_ATOM_ROUTE_STEP> empty;
    // A route without steps succeeds and collects nothing; the start atom is not added to the
    // list. A null start fails even when there is no step to take.
    EXPECT_TRUE(cal_util_get_atom_nodes(start, empty, empty.begin(), atoms));
    EXPECT_FALSE(cal_util_get_atom_nodes(nullptr, empty, empty.begin(), atoms));
    EXPECT_TRUE(atoms.empty());
}

TEST(DlocTranslator, PinsAndBlockNamesOfTheCurrentPartParse) {
    auto part = synth_make_xcvr_device({.family = SYNTH_XCVR_FAMILY::ZB, .channels_per_strip = 3});
    synth_add_xcvr_pads(*part);
    // The translator is asked for by part number alone, so the device made here has to be the
    // current one before names are parsed.
    part->make_current();
    const DEV_DEVICE& device = part->device.device();
    const DEV_PART_ENUM part_enum = device.get_basic_info()->get_part_enum();
    const DLOC_TRANSLATOR* translator = dloc_get_translator(part_enum);
    const DEV_GLOBAL_ID rx_pad = part->strips[0].channels[2].rx_pad;
    for (const char* text : {"PIN_rx_serial_ch2", "rx_serial_ch2"}) {
        DEV_LOCATION location;
        // Zero means success. The pin name is accepted with or without its prefix, and both forms
        // lead to the same pad.
        ASSERT_EQ(translator->parse(text, &location), 0) << text;
        EXPECT_EQ(location.gid(), rx_pad);
        EXPECT_EQ(location.element(), synth::IO_PAD);
    }
    const DEV_GLOBAL_ID cdr = part->strips[0].channels[1].cdr_pll;
    DEV_LOCATION location;
    // A block name is E, the element number, an underscore and the global id, here that of the CDR
    // of channel 1.
    ASSERT_EQ(translator->parse("E3492_" + std::to_string(cdr), &location), 0);
    const DEV_ELEMENT_DESC* cdr_desc = device.get_basic_info()->get_element_by_enum(location.element());
    // The location index counts within the element type: the CDR of channel 1 has index 1. Without
    // an element description the result is -1.
    EXPECT_EQ(dloc_get_location_index(device.get_die_info(), location, cdr_desc), 1);
    EXPECT_EQ(dloc_get_location_index(device.get_die_info(), location, nullptr), -1);

    // One location serves all the failing calls, so the check for an illegal id after them shows
    // that none of them wrote to it.
    DEV_LOCATION untouched;
    for (const char* text : {"PIN_nowhere", "E3374_" /* no gid */, "E9_1", ""})
        EXPECT_NE(translator->parse(text, &untouched), 0) << text;
    EXPECT_NE(translator->parse("E3374_" + std::to_string(cdr), &untouched), 0);  // the gid is no RX buffer
    EXPECT_EQ(untouched.gid(), DEV_ILLEGAL_GLOBAL_ID);
    // Another part number still yields a translator that can be called, but it does not know the
    // pins of the current part.
    EXPECT_NE(dloc_get_translator(static_cast<DEV_PART_ENUM>(part_enum + 1))->parse("PIN_rx_serial_ch2", &untouched),
              0);
}

TEST(WysInfo, TheInterfacePrimitivesHaveTheirPortMap) {
    const WYS_PORT_MAP* ports = WYS_INFO::get_port_map(static_cast<CDB_ATOM_TYPE>(102), 1);
    ASSERT_NE(ports, nullptr);
    // The port number alone is not enough to pick the entry, so the search also asks for the input
    // direction.
    const auto read = std::find_if(ports->begin(), ports->end(),
                                   [](const WYS_PORT& port) { return port.m_is_input && port.m_port_type == 3362; });
    EXPECT_NE(read, ports->end());
    EXPECT_EQ(WYS_INFO::get_port_map(static_cast<CDB_ATOM_TYPE>(170), 1), nullptr);
}

}  // namespace
