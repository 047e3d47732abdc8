// The MK3 reference-clock multiplexer rotation on hand-made placer models: balanced-input attributes,
// skew-balancing restrictions, the dividers' logical order per design and the slot parameters written
// into the channels after placement.
#include "family_features/zide_dc_mk3xcvr_refclk_mux_irefclk_rotation.h"

#include "foundation/hssi_load_time.h"
#include "modules/hssi_feature_context.h"
#include "platform/cga/cga_interface.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/fpp/pcc_translator_testing.h"
#include "platform/hdb/hdb_assignment.h"
#include "platform/hdb/hdb_assignment_testing.h"
#include "platform/hdb/hdb_instance_name_testing.h"
#include "platform/hdb/hdb_option_testing.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"

#include "tests/support/payload_atom_mapper.h"
#include "tests/support/symbols.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zide_dc_mk3xcvr_refclk_mux_irefclk_rotation_test {

namespace {

// Links multiplexers, dividers and transceiver cells by hand and calls the feature's phases
// directly, without a placer run. create_design records a logical index for each divider in a map
// that is read through a free function and not through the design; post_process_legal_placement
// combines those indices with the inputs the dividers hold by then and writes the result into the
// channel atoms. Between the two calls a test may move dividers to play the placer's part.
// create_device and the skew-balance restrictions are checked on their own.
constexpr uint32_t MUX_SELECT = 17056, CHANNEL_SELECT = 17029;
// slots() reads the parameters in this order. In the cases below the first four are written, the
// used inputs before the free ones, and the fifth stays unset.
constexpr uint32_t SLOT_PARAMETERS[] = {17025, 17026, 17027, 17028, 17054};
constexpr auto SKEW_BALANCED = static_cast<ACF_VARIABLE_TYPE_ENUM>(1197);

// An empty result means that the atom has no value for the parameter, which keeps a parameter
// never written apart from one written as 0.
std::optional<int> enum_of(const CDB_ATOM_NODE* atom, uint32_t id) {
    int value = 0;
    if (!cga_current_interface()->get_enum_data(atom, id, &value)) return std::nullopt;
    return value;
}

// One placer design of the netlist, with the feature working on it.
struct MK3_DESIGN {
    // Each object has its own design, context and feature but shares the device and the mapper, so
    // one test can hold two designs over the same netlist.
    FPP_DESIGN design;
    HSSI_FEATURE_CONTEXT context;
    ZIDE_DC_MK3XCVR_REFCLK_MUX_IREFCLK_ROTATION feature;

    MK3_DESIGN(FPP_DEVICE* device, PAYLOAD_ATOM_MAPPER* mapper) {
        context.m_fpp_device = device;
        context.m_fpp_design = &design;
        feature.m_cell_atom_mapper = mapper;
        feature.set_context(&context);
    }
};

struct MK3_ROTATION : ::testing::Test {
    CDB_NETLIST_BUILDER b;
    FPP_DEVICE device;
    PAYLOAD_ATOM_MAPPER mapper;

    MK3_ROTATION() {
        // The cells below get their types from these same strings. Both mappings are needed for
        // the feature to recognise a cell type from an element number.
        pcc_translator_set_element_symbol(PCC_TRANSLATOR::get(), static_cast<DEV_ELEMENT_ENUM>(3506),
                                          sym("HSSI_MK3_REFCLK_MUX"));
        pcc_translator_set_element_symbol(PCC_TRANSLATOR::get(), static_cast<DEV_ELEMENT_ENUM>(3469),
                                          sym("HSSI_REFCLK"));
        // Cells carry just an atom's id as payload; the mapper finds the atom in this netlist, so
        // it has to be set before a phase runs.
        mapper.netlist = &b.netlist();
    }
    FPP_CELL* cell(FPP_DESIGN& design, const std::string& name, const char* type, CDB_ATOM_NODE* atom = nullptr) {
        FPP_CELL* cell = FPP_CELL::create(&design, nullptr);
        cell->set_name(name);
        cell->set_type(sym(type));
        // Cells made without an atom, such as the dividers, keep no payload and are known by name
        // and type alone.
        if (atom != nullptr) cell->set_payload(atom->get_id());
        return cell;
    }
    static FPP_LINK* link(FPP_CELL* src, const char* src_port, FPP_CELL* dst, const std::string& dst_port) {
        return FPP_LINK::create(src, sym(src_port), dst, sym(dst_port.c_str()), false);
    }
    // A multiplexer fed by dividers on the inputs named, driving channels with atoms; returns the mux
    // and its channels' atoms.
    struct MUX {
        FPP_CELL* cell;
        std::map<std::string, FPP_CELL*> dividers;
        std::vector<CDB_ATOM_NODE*> channels;
    };
    MUX mux(FPP_DESIGN& design, const std::string& name, const std::vector<std::pair<std::string, int>>& dividers,
            int channels = 2) {
        MUX m;
        // The select value 3 on the multiplexer's atom is the one that the channels are expected
        // to hold after placement.
        m.cell = cell(design, name, "HSSI_MK3_REFCLK_MUX", b.atom(name, 3506).enum_param(MUX_SELECT, 3));
        for (const auto& [divider, input] : dividers) {
            // A divider that the design already has is used again, so naming it for two
            // multiplexers makes one cell that feeds both.
            FPP_CELL* d = design.get_cell(divider);
            if (d == nullptr) d = cell(design, divider, "HSSI_MK3_REFCLK_DIVIDER");
            // The input number is part of the port name: input 5 becomes I_REFCLK5.
            link(d, "O_REFCLK", m.cell, "I_REFCLK" + std::to_string(input));
            m.dividers[divider] = d;
        }
        for (int c = 0; c < channels; ++c) {
            CDB_ATOM_NODE* atom = b.atom(name + "_ch" + std::to_string(c), 3507);
            link(m.cell, "O_REFCLK_OUT", cell(design, name + "_xcvr" + std::to_string(c), "HSSI_XCVR", atom),
                 "I_CLK_IN");
            m.channels.push_back(atom);
        }
        return m;
    }
    // Moves a divider to another input of the mux, as the placer's result shows it.
    static void move(MUX& m, const std::string& divider, int input) {
        FPP_CELL* d = m.dividers.at(divider);
        // Runs over a copy of the link list, because remove_link changes the list of the divider
        // while the loop goes on. Links to other multiplexers are kept.
        for (FPP_LINK* l : std::vector<FPP_LINK*>(d->links()))
            if (l->dst() == m.cell) d->remove_link(l);
        link(d, "O_REFCLK", m.cell, "I_REFCLK" + std::to_string(input));
    }
    static std::vector<std::optional<int>> slots(const CDB_ATOM_NODE* channel) {
        std::vector<std::optional<int>> values;
        for (uint32_t id : SLOT_PARAMETERS) values.push_back(enum_of(channel, id));
        return values;
    }
};

}  // namespace

TEST_F(MK3_ROTATION, ChannelsLearnTheInputOfEachSlotsDividerAfterPlacement) {
    MK3_DESIGN d(&device, &mapper);
    MUX m = mux(d.design, "mux", {{"div_a", 2}, {"div_b", 5}});
    // A channel whose atom may not be modified; it hangs on the same multiplexer to show that it
    // is passed over without failing the phase.
    CDB_ATOM_NODE* frozen = b.atom("frozen", 3507).modifiable(false);
    link(m.cell, "O_REFCLK_OUT", cell(d.design, "frozen_xcvr", "HSSI_XCVR", frozen), "I_CLK_IN");
    ASSERT_TRUE(d.feature.create_design());
    // The index follows the input number before placement: div_a on input 2 comes before div_b on
    // input 5.
    EXPECT_EQ(hssi_mk3_refclk_divider_order(), (std::unordered_map<std::string, int>{{"div_a", 0}, {"div_b", 1}}));

    // The moves reverse the order of the inputs, so indices worked out afresh after placement
    // would give div_b slot 0 and fail the check below.
    move(m, "div_a", 7);
    move(m, "div_b", 3);
    ASSERT_TRUE(d.feature.post_process_legal_placement());
    using SLOTS = std::vector<std::optional<int>>;
    for (const CDB_ATOM_NODE* channel : m.channels) {
        EXPECT_EQ(enum_of(channel, CHANNEL_SELECT), 3);
        // Slot 0 belongs to div_a, now on input 7, and slot 1 to div_b, now on input 3. The next
        // two slots take the lowest inputs left free, 0 and 1, and the fifth parameter is not
        // written.
        EXPECT_EQ(slots(channel), (SLOTS{7, 3, 0, 1, std::nullopt}));
    }
    EXPECT_EQ(slots(frozen), SLOTS(5, std::nullopt));
    EXPECT_EQ(enum_of(frozen, CHANNEL_SELECT), std::nullopt);
}

TEST_F(MK3_ROTATION, OrderKeepsTheFirstMuxsIndexAndTheDesignOrderForEqualKeys) {
    MK3_DESIGN d(&device, &mapper);
    // div_z and div_y feed the same input: they keep their design order. div_shared is 3rd in mux1 and
    // keeps that index, though it comes after div_w (0) in mux2.
    mux(d.design, "mux1", {{"div_z", 3}, {"div_y", 3}, {"div_shared", 10}, {"div_x", 1}});
    // In mux1 the inputs 1, 3, 3 and 10 give the indices 0 to 3; they compare as numbers, since as
    // text 10 would come before 3. Here div_w gets 0 although its input 2 lies above input 1 of
    // div_shared, which already has its index.
    mux(d.design, "mux2", {{"div_shared", 1}, {"div_w", 2}});
    ASSERT_TRUE(d.feature.create_design());
    EXPECT_EQ(hssi_mk3_refclk_divider_order(),
              (std::unordered_map<std::string, int>{
                  {"div_x", 0}, {"div_z", 1}, {"div_y", 2}, {"div_shared", 3}, {"div_w", 0}}));
}

TEST_F(MK3_ROTATION, ASecondDesignRecordsItsOwnOrder) {
    MK3_DESIGN first(&device, &mapper);
    mux(first.design, "mux", {{"div_a", 2}, {"div_b", 5}});
    ASSERT_TRUE(first.feature.create_design());

    // The first design stays alive while the second is built, so its dividers would still be in
    // the map if create_design merely added to it.
    MK3_DESIGN second(&device, &mapper);
    MUX m = mux(second.design, "mux_b", {{"div_c", 6}, {"div_d", 1}});
    ASSERT_TRUE(second.feature.create_design());
    // div_a and div_b of the first design are gone. div_d on input 1 gets 0 and div_c on input 6
    // gets 1, although div_c was linked first.
    EXPECT_EQ(hssi_mk3_refclk_divider_order(), (std::unordered_map<std::string, int>{{"div_d", 0}, {"div_c", 1}}));
    ASSERT_TRUE(second.feature.post_process_legal_placement());
    // No divider was moved: slot 0 reads input 1, slot 1 input 6, and the free inputs that follow
    // are 0 and 2.
    EXPECT_EQ(slots(m.channels[0]), (std::vector<std::optional<int>>{1, 6, 0, 2, std::nullopt}));
}

TEST_F(MK3_ROTATION, PinsAskingForSkewBalanceRestrictTheirReferenceClocksLoads) {
    MK3_DESIGN d(&device, &mapper);
    const FPP_SYMBOL balanced = sym("HSSI_USE_BALANCED_INPUT");
    const struct {
        const char* name;
        std::optional<bool> assignment;
        bool modifiable;
        bool restricted;
    } cases[] = {{"on", true, true, true},
                 {"off", false, true, false},
                 {"none", std::nullopt, true, false},
                 {"frozen", true, false, false}};
    std::vector<FPP_CELL*> loads;
    for (const auto& c : cases) {
        const std::string n = c.name;
        // The atom's modifiable flag matters as much as the assignment: the frozen pad asks for
        // balance and still gets no restriction.
        CDB_ATOM_NODE* pad = b.atom("pad_" + n, 649).basic_type(205).modifiable(c.modifiable);
        if (c.assignment)
            acf_manager_add_instance_assignment(ACF_MANAGER::get(), hdb_instance_name_add_path(pad->get_string_hpath()),
                                                SKEW_BALANCED,
                                                hdb_option_make_bool(*c.assignment, *c.assignment ? "ON" : "OFF"));
        FPP_CELL* io = cell(d.design, "io_" + n, "IO_CLUSTER");
        // The pad is a child of the I/O cluster and the link leaves from the cluster. The feature
        // has to go from the reference clock back to the cluster, and then down to the pad that
        // carries the assignment.
        io->add_child(cell(d.design, "pad_" + n, "IO_PAD", pad));
        FPP_CELL* refclk = cell(d.design, "refclk_" + n, "HSSI_REFCLK");
        link(io, "OPORT_BUFFEROUT", refclk, "I_PAD");
        FPP_CELL* load = cell(d.design, "load_" + n, "HSSI_MK3_REFCLK_DIVIDER");
        // The restriction is expected on this last cell, two links away from the pad, at the port
        // where the reference clock enters.
        link(refclk, "O_CLK", load, "I_CLK");
        loads.push_back(load);
    }
    // A reference clock without an I/O cluster.
    FPP_CELL* lonely = cell(d.design, "refclk_lonely", "HSSI_REFCLK");
    FPP_CELL* lonely_load = cell(d.design, "load_lonely", "HSSI_XCVR");
    link(lonely, "O_CLK", lonely_load, "I_CLK");

    ASSERT_TRUE(d.feature.create_design());
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(loads[i]->has_port_restriction(sym("I_CLK"), balanced, 0), cases[i].restricted) << cases[i].name;
        // The count also catches a restriction set on the wrong port or set twice.
        EXPECT_EQ(loads[i]->port_restrictions().size(), cases[i].restricted ? 1u : 0u) << cases[i].name;
    }
    // A reference clock that nothing drives must be skipped, neither failing create_design nor
    // restricting its load.
    EXPECT_TRUE(lonely_load->port_restrictions().empty());
}

TEST_F(MK3_ROTATION, ReferenceClockInputsDrivingCrossbarsAreMarkedBalanced) {
    const auto node = [&](const char* name) {
        FPP_RR_NODE* n = FPP_RR_NODE::create(&device, false);
        n->set_name(name);
        return n;
    };
    FPP_RR_NODE* crossbar = node("mux0_input_crossbar_0");
    FPP_RR_NODE* refclk3 = node("mux0.I_REFCLK3");
    FPP_RR_NODE* other = node("mux0.I_OTHER");
    FPP_RR_NODE* plain = node("mux0_wire");
    FPP_RR_NODE* refclk1 = node("mux0.I_REFCLK1");
    // The nodes differ in name and fanout alone. The attribute needs both an I_REFCLK input name
    // and a crossbar among the loads: refclk3 has both, other lacks the name and refclk1 lacks the
    // crossbar.
    refclk3->add_fanout(crossbar);
    other->add_fanout(crossbar);
    refclk1->add_fanout(plain);
    MK3_DESIGN d(&device, &mapper);
    ASSERT_TRUE(d.feature.create_device());
    const FPP_SYMBOL balanced = sym("HSSI_USE_BALANCED_INPUT");
    EXPECT_TRUE(refclk3->has_attribute(balanced));
    EXPECT_FALSE(other->has_attribute(balanced));
    EXPECT_FALSE(refclk1->has_attribute(balanced)) << "drives no crossbar";
    EXPECT_FALSE(crossbar->has_attribute(balanced));
}

}  // namespace zide_dc_mk3xcvr_refclk_mux_irefclk_rotation_test
