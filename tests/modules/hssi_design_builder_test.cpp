// The design builder's decisions, seen through a sink that records every call, on the hand fixture's
// TX and RX atoms with a device information whose maps the tests set.
#include "modules/hssi_design_builder.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_port_names.h"
#include "foundation/hssi_atom_queries.h"
#include "foundation/hssi_element_name.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_node_testing.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cdb/cdb_atom_term_testing.h"
#include "platform/cfg/cfg.h"
#include "platform/cga/cga_interface.h"
#include "platform/fpp/pcc_module.h"
#include "platform/fpp/pcc_module_testing.h"
#include "platform_fixtures/synth/synth_design.h"
#include "platform_fixtures/synth/synth_fixtures.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "tests/support/hssi_device_info_test_access.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using ACCESS = HSSI_DEVICE_INFO_TEST_ACCESS;

namespace {

using IPORT = HINF_ELEMENT_IPORT_INFO;
using OPORT = HINF_ELEMENT_OPORT_INFO;

// The numbers behind these constants appear in the expected lines: TX prints as 3475, RX as 3472,
// TX_OUT as 16803 and RX_IN as 2905.
constexpr DEV_ELEMENT_ENUM TX = synth::TX_BUF_ZC;
constexpr DEV_ELEMENT_ENUM RX = synth::RX_BUF_ZC;
constexpr DEV_ELEMENT_ENUM TE = synth::TE_TEST_ATOM;
constexpr uint32_t TX_OUT = synth::OPORT_DATA_OUT;
constexpr uint32_t RX_IN = synth::IPORT_DATA_IN;
constexpr uint32_t RX_CORE_IN = 26939;

OPORT oport(DEV_ELEMENT_ENUM e, uint32_t type, uint16_t index = 0) {
    return OPORT(e, static_cast<DB_OUTPUT_PORT_TYPE>(type), index);
}
IPORT iport(DEV_ELEMENT_ENUM e, uint32_t type, uint16_t index = 0) {
    return IPORT(e, static_cast<DB_INPUT_PORT_TYPE>(type), index);
}

// Prints element/type/index, so oport(TX, TX_OUT) becomes 3475/16803/0. The expected strings
// depend on this exact form.
std::string text(const OPORT& p) {
    return std::to_string(p.m_element) + "/" + std::to_string(p.m_port_type) + "/" + std::to_string(p.m_port_index);
}
std::string text(const IPORT& p) {
    return std::to_string(p.m_element) + "/" + std::to_string(p.m_port_type) + "/" + std::to_string(p.m_port_index);
}
// Prints the atom's instance name and the port type, such as tx0.16803, without the port index. A
// null term becomes "null", which is how the source of a constant-driven input shows up in the
// recorded lines.
std::string text(const CDB_ATOM_OTERM* t) {
    return t == nullptr ? "null" : t->get_atom()->get_instance_name() + "." + std::to_string(t->get_port_type());
}
std::string text(const CDB_ATOM_ITERM* t) {
    return t == nullptr ? "null" : t->get_atom()->get_instance_name() + "." + std::to_string(t->get_port_type());
}

// Records every call as a line; remembers the module's restriction depth of the calls made inside the
// bracket, and answers create_cluster from a list.
class RECORDING_SINK : public HSSI_DESIGN_BUILDER_IF {
public:
    explicit RECORDING_SINK(const PCC_MODULE* module) : m_module(module) {}

    void create_cell(CDB_ATOM_NODE* atom) override { add("create_cell " + atom->get_instance_name(), false); }
    void link_pld_to_hssi_iport(CDB_ATOM_OTERM* src, CDB_ATOM_ITERM* iterm, const IPORT& rep) override {
        add("link_pld_to_hssi_iport " + text(src) + " " + text(iterm) + " " + text(rep), true);
    }
    void link_oterm_to_pld_input(CDB_ATOM_OTERM* oterm, const OPORT& op) override {
        add("link_oterm_to_pld_input " + text(oterm) + " " + text(op), true);
    }
    void link_oterm_to_common_pld_input(CDB_ATOM_OTERM* oterm) override {
        add("link_oterm_to_common_pld_input " + text(oterm), true);
    }
    void register_p2x_oterm(CDB_ATOM_OTERM* oterm, const ELEMENT_SET& elements) override {
        add("register_p2x_oterm " + text(oterm) + " " + std::to_string(elements.size()), true);
    }
    void register_p2x_iterm(CDB_ATOM_ITERM* iterm, const ELEMENT_SET& elements) override {
        add("register_p2x_iterm " + text(iterm) + " " + std::to_string(elements.size()), true);
    }
    // Answers by call number: the first call gets cluster_results[0], and calls past the end of
    // the list succeed, so with an empty list no record fails. The counter is not reset when a
    // test clears calls.
    bool create_cluster(const HINF_CLUSTER_RECORD& record) override {
        add("create_cluster " + std::to_string(record.m_cluster_type), false);
        const size_t n = m_cluster_calls++;
        return n < cluster_results.size() ? cluster_results[n] : true;
    }
    void create_channel_cluster(const HINF_CONST_ARRAY<HINF_CLUSTER_INFO>& connections) override {
        add("create_channel_cluster " + std::to_string(connections.size()), true);
    }
    void link_oterm_to_iterm(CDB_ATOM_OTERM* oterm, const std::vector<CDB_ATOM_ITERM*>& iterms) override {
        std::string line = "link_oterm_to_iterm " + text(oterm) + " [";
        for (const CDB_ATOM_ITERM* iterm : iterms) line += " " + text(iterm);
        add(line + " ]", true);
    }
    void create_clustering_connection(const OPORT& op, const IPORT_SET& iports) override {
        std::string line = "create_clustering_connection " + text(op) + " ->";
        for (const IPORT& i : iports) line += " " + text(i);
        add(line, true);
    }
    void finish_io_clusters() override { add("finish_io_clusters", true); }

    std::vector<std::string> calls;
    std::vector<bool> cluster_results;
    // The bracket depth of every call that must be made inside it.
    std::vector<int> bracket_depths;

private:
    // Reads the depth at the moment of the call, since the bracket is closed again by the time
    // build() returns. Unflagged calls leave no depth, so bracket_depths and calls do not line up
    // by index.
    void add(std::string line, bool inside_bracket) {
        calls.push_back(std::move(line));
        if (inside_bracket) bracket_depths.push_back(pcc_module_restrict_depth(*m_module));
    }
    const PCC_MODULE* m_module;
    size_t m_cluster_calls = 0;
};

// The hand fixture's part and design, with a device information that models TX -> RX and the core
// crossings the tests declare.
struct DESIGN_BUILDER : ::testing::Test {
    // Members are destroyed in reverse order, so the device information goes before the device
    // data and the device it was given pointers to, and the sink goes before the module it reads.
    std::unique_ptr<SYNTH_TX_RX_DEVICE> device = synth_make_tx_rx_device();
    std::unique_ptr<SYNTH_TX_RX_DESIGN> design = synth_make_tx_rx_design();
    HINF_DEVICE_DATA_DESC desc;
    std::unique_ptr<HINF_DEVICE_DATA> data;
    std::unique_ptr<HSSI_DEVICE_INFO> info;
    PCC_MODULE module;
    RECORDING_SINK sink{&module};

    // Builds the device data and a device information (without the part's own maps).
    HSSI_DEVICE_INFO& model(int with_pld_routing = 1) {
        // Rebuilds both objects from the current desc. Changes to desc must therefore come before
        // model(), and changes made through ACCESS or the two core helpers after it, because they
        // are written into the new info.
        data = std::make_unique<HINF_DEVICE_DATA>(desc);
        info = std::make_unique<HSSI_DEVICE_INFO>(&device->device.device(), data.get(), with_pld_routing, true);
        // Section 2 holds the transceiver blocks and section 3 the core-interface blocks, whose
        // set is what the register_p2x calls receive. One element in section 3 gives the count 1
        // in the expected lines.
        ACCESS::section_block_types(*info)[2] = {TX, RX};
        ACCESS::section_block_types(*info)[3] = {TX};
        ACCESS::oport_dst_iport_set_map(*info)[oport(TX, TX_OUT)] = {iport(RX, RX_IN)};
        return *info;
    }
    // Marks an output as able to reach the core. Outputs are stored under their symbol, while
    // driven_by_core stores inputs under the plain type number, so the two keys are not
    // interchangeable.
    void drives_core(const OPORT& p) {
        ACCESS::oports_driving_core(*info)[p.m_element].insert(
            {hssi_oport_type_to_symbol(p.m_port_type), p.m_port_index});
    }
    void driven_by_core(const IPORT& p) {
        ACCESS::iports_driven_by_core(*info)[p.m_element].insert({static_cast<int32_t>(p.m_port_type), p.m_port_index});
    }
    bool build(bool common = false) {
        HSSI_DESIGN_BUILDER builder(&design->netlist(), data.get(), info.get(), &sink, &module, common);
        return builder.build();
    }
    // Keeps the recorded order and matches only at the start of a line. A short prefix covers
    // several calls: "link_oterm" takes in the links to a PLD input, to the common PLD input and
    // to input terms.
    std::vector<std::string> calls_from(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& line : sink.calls)
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }
};

const std::vector<std::string> TWO_ATOM_CALLS = {
    "create_cell tx0",          "create_cell rx0",    "create_clustering_connection 3475/16803/0 -> 3472/2905/0",
    "create_channel_cluster 0", "finish_io_clusters",
};

// An input that a transceiver output already reaches through oport_dst_iport_set_map counts as
// internal, so the core marks on both ends add nothing to the baseline calls, the path counts or
// the source atom ids.
TEST_F(DESIGN_BUILDER, TxDrivingRxGivesCellsOneClusteringConnectionAndNoCoreLink) {
    model();
    // Both ports cross to the core, but the RX input is reached from the TX output inside the blocks.
    drives_core(oport(TX, TX_OUT));
    driven_by_core(iport(RX, RX_IN));
    EXPECT_TRUE(build());
    EXPECT_EQ(sink.calls, TWO_ATOM_CALLS);
    // One depth each for the clustering connection, the channel cluster and finish_io_clusters:
    // the restriction was held exactly once during them and is released by the time build()
    // returns.
    EXPECT_EQ(sink.bracket_depths, std::vector<int>(3, 1));
    EXPECT_EQ(pcc_module_restrict_depth(module), 0);
    EXPECT_EQ(info->get_pld_to_hssi_path_cnt(), 0);
    EXPECT_EQ(info->get_hssi_to_pld_path_cnt(), 0);
    EXPECT_TRUE(info->unique_iport_source_atom_ids().empty());
}

TEST_F(DESIGN_BUILDER, CoreLoadOnATransceiverOutputLinksItToThePldInput) {
    for (bool common : {false, true}) {
        SCOPED_TRACE(common);
        sink.calls.clear();
        model();
        drives_core(oport(TX, TX_OUT));
        // The design is kept across both passes. The first finds only rx0 in the fan-out and adds
        // core0; the second finds two loads and leaves it alone, so core0 is not added twice.
        if (design->tx_out->fanout(1).size() == 1) design->add_core_load("core0");
        EXPECT_TRUE(build(common));
        std::vector<std::string> expected = TWO_ATOM_CALLS;
        expected.push_back(common ? "link_oterm_to_common_pld_input tx0.16803"
                                  : "link_oterm_to_pld_input tx0.16803 3475/16803/0");
        // Every load is offered for core-interface registration, in fan-out order.
        expected.push_back("register_p2x_iterm rx0.2905 1");
        expected.push_back("register_p2x_iterm core0.12 1");
        EXPECT_EQ(sink.calls, expected);
    }
}

TEST_F(DESIGN_BUILDER, LoadsTheNodeListPassesOverDoNotTakeAnOutputToTheCore) {
    model();
    drives_core(oport(TX, TX_OUT));
    cdb_atom_node_set_hidden(*design->add_core_load("core0"), true);
    EXPECT_TRUE(build());
    EXPECT_TRUE(calls_from("link_oterm").empty());
    // A hidden atom gets no cell either.
    cdb_atom_node_set_hidden(*design->tx, true);
    sink.calls.clear();
    EXPECT_TRUE(build());
    EXPECT_EQ(calls_from("create_cell"), std::vector<std::string>{"create_cell rx0"});
}

TEST_F(DESIGN_BUILDER, WithoutPldRoutingNoCoreLinkIsDecided) {
    model(/*with_pld_routing=*/0);
    drives_core(oport(TX, TX_OUT));
    design->add_core_load("core0");
    // A preset other than zero shows that the build leaves the count alone; a count reset to 0
    // would otherwise look the same as an untouched one.
    ACCESS::pld_to_hssi_path_cnt(*info) = 5;
    EXPECT_TRUE(build());
    EXPECT_EQ(sink.calls, TWO_ATOM_CALLS);
    EXPECT_EQ(info->get_pld_to_hssi_path_cnt(), 5);
}

TEST_F(DESIGN_BUILDER, CoreSourceOfATransceiverInputIsLinkedAndRegistered) {
    model();
    // The source drives index 1 of the input type, and the same index is marked below so that the
    // port matches. The index shows only in the port form 3472/26939/1, because the term prints as
    // rx0.26939.
    CDB_ATOM_NODE* core = design->add_core_source("core0", design->rx, RX_CORE_IN, 1);
    driven_by_core(iport(RX, RX_CORE_IN, 1));
    // The core atom itself is a core-interface block here, so its output is registered.
    ACCESS::section_block_types(*info)[3].insert(core->get_element_enum());
    // Section 3 now holds TX and the core atom's element, hence the count of 2 in the registration
    // line.
    EXPECT_TRUE(build());
    EXPECT_EQ(calls_from("link_pld"),
              std::vector<std::string>{"link_pld_to_hssi_iport core0.9 rx0.26939 3472/26939/1"});
    EXPECT_EQ(calls_from("register"), std::vector<std::string>{"register_p2x_oterm core0.9 2"});
}

// A constant-driven input is linked with a null source unless the device data tells the builder to
// ignore it. Being ignored when grounded looks at the value after inversion, and an input with no
// connection at all is not linked.
TEST_F(DESIGN_BUILDER, ConstantDrivenInputs) {
    struct CASE {
        const char* name;
        void (*tie)(CDB_ATOM_ITERM*);
        bool ignored_if_gnd;
        bool type_ignored_if_constant;
        bool linked;
    };
    const CASE cases[] = {
        {"ground", [](CDB_ATOM_ITERM* t) { cdb_atom_iterm_tie_to_gnd(*t); }, false, false, true},
        {"ground, ignored when grounded", [](CDB_ATOM_ITERM* t) { cdb_atom_iterm_tie_to_gnd(*t); }, true, false, false},
        {"inverted vcc is ground",
         [](CDB_ATOM_ITERM* t) {
             // Tied high and then inverted, the input sees 0, so the ignored-when-grounded entry
             // applies although the tie is to VCC.
             cdb_atom_iterm_tie_to_vcc(*t);
             cdb_atom_iterm_set_inverted(*t, true);
         },
         true, false, false},
        {"vcc", [](CDB_ATOM_ITERM* t) { cdb_atom_iterm_tie_to_vcc(*t); }, true, false, true},
        {"vcc, type ignored when constant", [](CDB_ATOM_ITERM* t) { cdb_atom_iterm_tie_to_vcc(*t); }, false, true,
         false},
        {"unconnected", [](CDB_ATOM_ITERM*) {}, false, false, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        sink.calls.clear();
        // Each case adds its own input term to rx0, so it needs a fresh design; otherwise terms of
        // earlier cases would still be there.
        design = synth_make_tx_rx_design();
        CDB_ATOM_ITERM* in = cdb_atom_node_add_input_term(*design->rx, static_cast<DB_INPUT_PORT_TYPE>(RX_CORE_IN));
        c.tie(in);
        // Clears the ignore lists of the previous case. They are filled again before model(),
        // which builds the device data from desc.
        desc = {};
        if (c.ignored_if_gnd) desc.m_ignored_if_gnd_iports = {iport(RX, RX_CORE_IN)};
        if (c.type_ignored_if_constant) desc.m_ignored_if_constant_iport_types = {in->get_port_type()};
        model();
        driven_by_core(iport(RX, RX_CORE_IN));
        EXPECT_TRUE(build());
        using LINES = std::vector<std::string>;
        EXPECT_EQ(calls_from("link_pld"),
                  c.linked ? LINES{"link_pld_to_hssi_iport null rx0.26939 3472/26939/0"} : LINES{});
        // The constant's (null) source is offered for registration like any other.
        EXPECT_EQ(calls_from("register"), c.linked ? LINES{"register_p2x_oterm null 1"} : LINES{});
    }
}

TEST_F(DESIGN_BUILDER, SharedInputPortsLinkTheirRepresentative) {
    model();
    // The source sits on index 1, but the link must name index 0, which stands for the whole
    // shared set.
    design->add_core_source("core0", design->rx, RX_CORE_IN, 1);
    driven_by_core(iport(RX, RX_CORE_IN, 1));
    ACCESS::shared_iport_sets(*info).push_back({iport(RX, RX_CORE_IN, 0), iport(RX, RX_CORE_IN, 1)});
    // The map points at the set stored inside shared_iport_sets, so the set has to be added before
    // its address is taken.
    ACCESS::shared_iport_info_map(*info)[iport(RX, RX_CORE_IN, 1)] = &ACCESS::shared_iport_sets(*info).back();
    EXPECT_TRUE(build());
    EXPECT_EQ(calls_from("link_pld"),
              std::vector<std::string>{"link_pld_to_hssi_iport core0.9 rx0.26939 3472/26939/0"});
}

// A failed record does not cut the cluster loop short: record 11 is still tried after 8 fails. The
// failure then ends the build before any clustering connection, core link or finish_io_clusters
// call, although a core load is present.
TEST_F(DESIGN_BUILDER, AFailingClusterRecordStopsTheBuildInsideABalancedBracket) {
    desc.m_clusters = {{static_cast<HINF_CLUSTER_TYPE_ENUM>(7), {}},
                       {static_cast<HINF_CLUSTER_TYPE_ENUM>(8), {}},
                       {static_cast<HINF_CLUSTER_TYPE_ENUM>(11), {}}};
    model();
    drives_core(oport(TX, TX_OUT));
    design->add_core_load("core0");
    sink.cluster_results = {true, false, true};
    EXPECT_FALSE(build());
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"create_cell tx0", "create_cell rx0", "create_cluster 7",
                                                    "create_cluster 8", "create_cluster 11"}));
    EXPECT_EQ(pcc_module_restrict_depth(module), 0);
    // The bracket was opened: closing it once more is the module's error.
    EXPECT_INTERNAL_ERROR(module.remove_restrict(), "m_restrict_depth > 0");
}

TEST_F(DESIGN_BUILDER, ClusteringConnectionsSkipExcludedAndOutsidePortsAndFollowRotations) {
    const DEV_ELEMENT_ENUM core = synth::CORE_LAB;
    const DEV_ELEMENT_ENUM lc_pll = synth::LC_PLL;
    const DEV_ELEMENT_ENUM fpll = static_cast<DEV_ELEMENT_ENUM>(1385);
    // Only the lc_pll output gets a destination below. The rotation makes the fpll output an
    // alternative to it, which yields a second connection starting at 1385.
    desc.m_oport_rotations = {{HINF_CLUSTER_TYPE_NONE, {oport(lc_pll, 15237), oport(fpll, 15237)}}};
    // Indexes 0 and 1 of TX input type 4845 can stand in for each other, so a destination given as
    // index 0 is expanded to both.
    desc.m_iport_rotations = {{TX,
                               {{static_cast<DB_INPUT_PORT_TYPE>(4845), 0}, {static_cast<DB_INPUT_PORT_TYPE>(4845), 1}},
                               {static_cast<DB_INPUT_PORT_TYPE>(4845), 0}}};
    model();
    ACCESS::section_block_types(*info)[2].insert(lc_pll);
    // Both ends outside the transceiver blocks: nothing.
    ACCESS::oport_dst_iport_set_map(*info)[oport(core, 1)] = {iport(core, 2)};
    // Only an excluded pair: nothing.
    ACCESS::oport_dst_iport_set_map(*info)[oport(TX, 28249)] = {iport(RX, 24801)};
    // A rotated output reaching a rotated input: one connection per output alternative, each with the
    // input's alternatives.
    ACCESS::oport_dst_iport_set_map(*info)[oport(lc_pll, 15237)] = {iport(TX, 4845, 0)};
    EXPECT_TRUE(build());
    EXPECT_EQ(calls_from("create_clustering"),
              (std::vector<std::string>{"create_clustering_connection 3475/16803/0 -> 3472/2905/0",
                                        "create_clustering_connection 3540/15237/0 -> 3475/4845/0 3475/4845/1",
                                        "create_clustering_connection 1385/15237/0 -> 3475/4845/0 3475/4845/1"}));
}

TEST_F(DESIGN_BUILDER, TestElementOutputsAreLinkedToWhatTheyReach) {
    model();
    // A test atom standing for the RX buffer; its output map entry matches none of its loads.
    CDB_ATOM_NODE* te =
        design->builder.atom("te0", TE).string_param(CGA_STRING_TE_TEST_ATOM_IP_TYPE, hssi_element_name(RX)).out(77);
    // The net goes to tx0 input 5 while the map below names TX input 99, so output 77 is reported
    // with an empty list. Output 6 of tx0 and input 78 agree with the map and yield te0.78.
    CDB_NETLIST_BUILDER::connect(te, 77, design->tx, 5);
    CDB_NETLIST_BUILDER::connect(design->tx, 6, te, 78);
    // The map keys use the element looked up from the atom rather than TE, because the atom names
    // the element it stands for in a string parameter.
    const DEV_ELEMENT_ENUM model_element = hssi_get_atom_element_enum(te);
    ACCESS::te_test_atom_oport_dst_iport_set_map(*info)[oport(model_element, 77)] = {iport(TX, 99)};
    ACCESS::te_test_atom_oport_dst_iport_set_map(*info)[oport(TX, 6)] = {iport(model_element, 78)};
    EXPECT_TRUE(build());
    EXPECT_EQ(calls_from("link_oterm_to_iterm"),
              (std::vector<std::string>{"link_oterm_to_iterm te0.77 [ ]", "link_oterm_to_iterm tx0.6 [ te0.78 ]"}));
}

TEST_F(DESIGN_BUILDER, AtomOfAnElementLeftOutOfTheModel) {
    model();
    ACCESS::unmodelled_hssi_elements(*info).insert(RX);
    // Inserted after the model was built: the atom keeps its cell.
    EXPECT_TRUE(build());
    EXPECT_EQ(calls_from("create_cell"), (std::vector<std::string>{"create_cell tx0", "create_cell rx0"}));

    // An element the device data says is always modelled: the model contradicts itself.
    desc.m_elements_to_model = {RX};
    // Builds a new info from the changed desc, which discards the earlier mark, so RX has to be
    // marked again.
    model();
    ACCESS::unmodelled_hssi_elements(*info).insert(RX);
    const std::string expected = "HSSI_DEVICE_INFO eliminated element " + hssi_element_name(RX) + " but atom id " +
                                 std::to_string(design->rx->get_id()) +
                                 " (rx0) still uses this element - if this is an auto-inserted atom, then the element "
                                 "needs to be added to HSSI device data (ZIDE_DB_AUTO_INSERTED_ELEMENT_ARRAY)";
    EXPECT_INTERNAL_ERROR(build(), expected);
}

}  // namespace
