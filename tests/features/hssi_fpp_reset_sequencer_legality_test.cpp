// The reset-sequencer rule on a hand-built ZE die: shoreline numbering and resources, the grouping of
// KORA atoms by parent instance with the pin search, the assignment's five errors, its once-only run
// and the requirements that follow from it.
#include "device_model/hssi_util.h"
#include "family_modules/zide_de_fpp_module.h"
#include "features/hssi_fpp_reset_sequencer_legality.h"
#include "modules/hssi_feature_context.h"
#include "platform/dev/dsym_testing.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/pcc_module_testing.h"
#include "platform/hinf/hinf_device_data_testing.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_env_testing.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"
#include "platform_fixtures/synth/synth_device.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace synth_xcvr;

// The same element serves as block type of the die and as atom type of the netlist, so the quads a
// shoreline offers and the quads a sequencer needs are counted in the same unit.
constexpr DEV_ELEMENT_ENUM KORA = ZE_KORA_S;
constexpr uint32_t PAD_OUT = 10;     // a pad drives its input buffer's input of this type
constexpr uint32_t BUF_OUT = 114;    // an output buffer drives its pad from this output
constexpr uint32_t DATA_PORT = 500;  // any connection the search does not look at

// Exposes the tables to fill them directly.
class TEST_LEGALITY : public HSSI_FPP_RESET_SEQUENCER_LEGALITY {
public:
    using HSSI_FPP_RESET_SEQUENCER_LEGALITY::m_sequencers;
    using HSSI_FPP_RESET_SEQUENCER_LEGALITY::m_shorelines;
};

// Family 67 has to agree with the family the fixture registers device data for and sets in the
// environment; a change here needs the same change there.
SYNTH_PART ze_part() {
    SYNTH_PART part;
    part.family = 67;
    part.columns = 40;
    return part;
}

// A test first calls build_device, which makes the die current and sets up the HSSI utility, then
// adds atoms and cells, and then runs the feature's steps: create_device,
// netlist_legalize_without_design, create_design. Tests of a single step may skip the earlier
// ones, as the grouping test and the table-driven assignment do. The context holds plain pointers
// to the members declared before it.
struct RESET_SEQUENCER : ::testing::Test {
    SYNTH_DEVICE dev{ze_part()};
    CDB_NETLIST_BUILDER netlist;
    FPP_DEVICE device;
    FPP_DESIGN design;
    std::unique_ptr<ZIDE_DE_FPP_MODULE> module = std::make_unique<ZIDE_DE_FPP_MODULE>();
    HSSI_FEATURE_CONTEXT context;
    TEST_LEGALITY feature;
    // Holds the placer locations alone: a quad built with `placed` false leaves no entry, so a
    // loop over this map checks just the locations that can carry a resource.
    std::map<int, std::vector<FPP_LOCATION*>> quads_at;  // by x
    FPP_SYMBOL kora_type = FPP_SYMBOL::use("ZE_KORA_S");
    FPP_SYMBOL pin_type = FPP_SYMBOL::use("IO_PAD");

    RESET_SEQUENCER() {
        dsym_register_element(static_cast<uint16_t>(KORA), "ZE_KORA_S");
        dsym_register_input_port_type(IPORT_IKORA_XIA_RX_N_L0_YX, "DB_IPORT_IKORA_XIA_RX_N_L0_YX");
        dsym_register_input_port_type(IPORT_IKORA_XIA_RX_P_L0_YX, "DB_IPORT_IKORA_XIA_RX_P_L0_YX");
        dsym_register_input_port_type(IPORT_IOACK_REF_LEFT_P_YX_BIDIR_IN, "DB_IPORT_IOACK_REF_LEFT_P_YX_BIDIR_IN");
        dsym_register_input_port_type(IPORT_IOACK_HSREF_LEFT_P_YX_BIDIR_IN, "DB_IPORT_IOACK_HSREF_LEFT_P_YX_BIDIR_IN");
        dsym_register_output_port_type(OPORT_OKORA_XOA_TX_N_L0_YX, "DB_OPORT_OKORA_XOA_TX_N_L0_YX");
        dsym_register_output_port_type(OPORT_OKORA_XOA_TX_P_L0_YX, "DB_OPORT_OKORA_XOA_TX_P_L0_YX");
        dsym_register_output_port_type(OPORT_KORA_SCLK_MUX, "DB_OPORT_KORA_SCLK_MUX");
        dsym_register_output_port_type(OPORT_VORLANE_CONNECTION_TO_SERDES, "DB_OPORT_VORLANE_CONNECTION_TO_SERDES");
        // The device information needs a routing graph: each quad has one output on a routing element.
        dev.define_re_element(synth::HSSI_OPORT_RE, synth::RE_TYPE_PERIPH_A);
        // The block type must be defined before build_device adds quads of it, and its output uses
        // the routing element defined just above.
        dev.define_block_type(KORA).output(OPORT_KORA_SCLK_MUX, 1, synth::HSSI_OPORT_RE);
        HINF_DEVICE_DATA_DESC data;
        data.m_sections = {{2, {KORA}, {synth::RE_TYPE_PERIPH_A}}};
        // KORA is named both in the section and among the elements to model, with the routing
        // element type that the quad's output uses.
        data.m_elements_to_model = {KORA};
        hinf_device_data_register(static_cast<DEV_FAMILY_ENUM>(67), data);
        pflow_env_set_families(*PFLOW_ENV::get(), static_cast<DEV_FAMILY_ENUM>(29), static_cast<DEV_FAMILY_ENUM>(67));
        // The environment is shared by the whole process and gets a plain pointer to this
        // fixture's netlist, which is why the destructor has to take it back.
        pflow_env_set_netlist(*PFLOW_ENV::get(), &netlist.netlist());
        pcc_module_set_fpp_device(*module, &device);
        pcc_module_set_fpp_design(*module, &design);
        context.m_env = PFLOW_ENV::get();
        context.m_fpp_device = &device;
        context.m_fpp_design = &design;
        context.m_module = module.get();
        feature.set_context(&context);
        // The sink is a process-wide singleton. Tests compare exact message counts, so records
        // left by an earlier test would make them fail.
        MSG_SINK::get().clear();
    }
    // The body runs before the members are destroyed, so the shared environment and the utility
    // let go of the netlist and the device while both still exist.
    ~RESET_SEQUENCER() override {
        pflow_env_set_netlist(*PFLOW_ENV::get(), nullptr);
        hssi_destroy_util();
    }

    // Quad blocks in this order, each with a placer location unless `placed` is false.
    void build_device(const std::vector<std::pair<int, bool>>& quads) {
        // One running y over all quads gives each block its own place even when x repeats: {7, 3,
        // 9, 7} becomes (7,0), (3,1), (9,2), (7,3).
        int y = 0;
        for (const auto& [x, placed] : quads) {
            const DEV_GLOBAL_ID gid = dev.add_block(KORA, x, y++);
            // The block has been added to the die by now, so skipping here yields a quad that the
            // die knows and the placer does not.
            if (!placed) continue;
            FPP_LOCATION* location =
                device.create_location(kora_type, "KORA_X" + std::to_string(x) + "_Y" + std::to_string(y));
            // The payload ties the placer location to its die block; without it the x of the block
            // could not be found from the location.
            location->set_payload(gid);
            quads_at[x].push_back(location);
        }
        // Runs after the loop so that the device handed to the utility already holds every quad.
        // Blocks added later would come after its set-up.
        dev.make_current();
        hssi_get_util()->init(&dev.device(), &netlist.netlist(), 1, true, false);
    }

    // A KORA atom of sequencer `parent` ("" for the top level).
    CDB_ATOM_NODE* kora(const std::string& parent, const std::string& name) {
        // An atom made directly in the top netlist has no parent instance, and its sequencer
        // therefore gets the empty name.
        if (parent.empty()) return netlist.atom(name, static_cast<uint16_t>(KORA));
        auto found = blackboxes.find(parent);
        // The builder of an instance is kept and reused, so that kora("a", "q0") and kora("a",
        // "q1") land in the same instance and count as two quads of one sequencer.
        if (found == blackboxes.end()) found = blackboxes.emplace(parent, netlist.blackbox(parent)).first;
        return found->second.atom(name, static_cast<uint16_t>(KORA));
    }
    // The serdes the KORA atom reaches through a channel.
    CDB_ATOM_NODE* serdes_of(CDB_ATOM_NODE* quad) {
        // The chain is quad, channel, serdes. The two output ports are the ones the search
        // follows, while the receiving ports are arbitrary. Names derive from the quad's instance
        // name, so quads need distinct names and each should get its serdes once.
        const std::string name = quad->get_instance_name();
        CDB_ATOM_NODE* channel = netlist.atom(name + "_ch", 3831);
        CDB_ATOM_NODE* serdes = netlist.atom(name + "_serdes", 3832);
        CDB_NETLIST_BUILDER::connect(quad, OPORT_KORA_SCLK_MUX, channel, DATA_PORT);
        CDB_NETLIST_BUILDER::connect(channel, OPORT_VORLANE_CONNECTION_TO_SERDES, serdes, DATA_PORT);
        return serdes;
    }
    // A pin placed on a location at x (none when x is -1), behind an input buffer of the serdes' input.
    CDB_ATOM_NODE* rx_pin(CDB_ATOM_NODE* serdes, uint32_t iport, int x) {
        // The port number is part of the name, so one serdes can have pins on several inputs
        // without two atoms sharing a name.
        const std::string name = serdes->get_instance_name() + "_" + std::to_string(iport);
        CDB_ATOM_NODE* pin = netlist.atom(name + "_pin", 649);
        CDB_ATOM_NODE* ibuf = netlist.atom(name + "_ibuf", 646);
        // Built from the pin towards the serdes: the pin drives the buffer's pad input, and the
        // buffer drives the serdes input `iport`. The search has to walk this path backwards,
        // against the signal direction.
        CDB_NETLIST_BUILDER::connect(pin, DATA_PORT, ibuf, PAD_OUT);
        CDB_NETLIST_BUILDER::connect(ibuf, DATA_PORT, serdes, iport);
        place(pin, x);
        return pin;
    }
    // Mirror image of rx_pin: the serdes output `oport` drives an output buffer, which drives the
    // pin from BUF_OUT, so here the search follows the signal forwards.
    CDB_ATOM_NODE* tx_pin(CDB_ATOM_NODE* serdes, uint32_t oport, int x) {
        const std::string name = serdes->get_instance_name() + "_" + std::to_string(oport);
        CDB_ATOM_NODE* obuf = netlist.atom(name + "_obuf", 647);
        CDB_ATOM_NODE* pin = netlist.atom(name + "_pin", 649);
        CDB_NETLIST_BUILDER::connect(serdes, oport, obuf, DATA_PORT);
        CDB_NETLIST_BUILDER::connect(obuf, BUF_OUT, pin, DATA_PORT);
        place(pin, x);
        return pin;
    }
    // A negative x returns before a cell or location is made. The pin atom then exists and is
    // connected but has no placement, which the search must report as -1.
    void place(const CDB_ATOM_NODE* pin, int x) {
        if (x < 0) return;
        FPP_CELL* cell = module->create_cell(pin_type, pin->get_instance_name());
        // The cell is linked to the pin atom by id; the location's x is then reachable from the
        // atom through its placed cell.
        cell->set_payload(pin->get_id());
        FPP_LOCATION* location = device.create_location(pin_type, "PIN_" + pin->get_instance_name());
        location->set_exact_coordinate(x, 0, 0);
        cell->place(location);
    }

    std::vector<unsigned> message_ids() const {
        std::vector<unsigned> ids;
        for (const MSG_RECORD& record : MSG_SINK::get().messages()) ids.push_back(record.id);
        return ids;
    }

    // Filled by kora, one builder per parent instance name; the empty name has no entry because
    // top-level atoms bypass it.
    std::map<std::string, CDB_NETLIST_BUILDER> blackboxes;
};

TEST_F(RESET_SEQUENCER, ShorelinesAreNumberedByFirstAppearanceAndMarkEveryQuadLocation) {
    // x 7 comes first, x 3 second; x 9 has no placer location but still takes a number.
    build_device({{7, true}, {3, true}, {9, false}, {7, true}, {3, true}, {7, true}});
    ASSERT_TRUE(feature.create_device());

    // Numbers follow the order in which the blocks were added, not the size of x: 7 gets 0, 3 gets
    // 1 and 9 gets 2, and the later quads at 7 and 3 reuse their numbers.
    EXPECT_EQ(feature.shoreline_index(), (std::map<int, int>{{7, 0}, {3, 1}, {9, 2}}));
    ASSERT_EQ(feature.shorelines().size(), 2u);  // x 9 has no location
    // Of the six quads, the first, fourth and sixth are at x 7 and the second and fifth at x 3,
    // hence 3 and 2.
    EXPECT_EQ(feature.shorelines().at(7).m_num_quads, 3);
    EXPECT_EQ(feature.shorelines().at(3).m_num_quads, 2);
    EXPECT_EQ(feature.shorelines().at(3).m_x, 3);
    // The resource name carries the shoreline's number and not its x, so x 7 maps to
    // XCVR_SHORELINE_0.
    const std::map<int, std::string> symbol_of_x = {{7, "XCVR_SHORELINE_0"}, {3, "XCVR_SHORELINE_1"}};
    for (const auto& [x, locations] : quads_at) {
        for (FPP_LOCATION* location : locations) {
            EXPECT_TRUE(location->has_resource(FPP_SYMBOL::use(symbol_of_x.at(x).c_str()))) << location->name();
            // Exactly one resource, so a quad cannot also offer itself to a sequencer that belongs
            // on another shoreline.
            EXPECT_EQ(location->resources().size(), 1u) << location->name();
        }
    }
    // A second build keeps the numbers and frees every shoreline again.
    feature.m_shorelines[7].m_occupied = true;
    ASSERT_TRUE(feature.create_device());
    EXPECT_EQ(feature.shoreline_index(), (std::map<int, int>{{7, 0}, {3, 1}, {9, 2}}));
    EXPECT_FALSE(feature.shorelines().at(7).m_occupied);
}

// The search is checked atom by atom first and the grouping afterwards, because the grouping
// stores the x found by the search next to each atom.
TEST_F(RESET_SEQUENCER, SequencersGroupByParentInstanceAndFindTheirUsersPins) {
    build_device({{3, true}, {7, true}});
    // Sequencer "a": one quad reaches an RX pin at x 7 through its reference-clock input, the other
    // reaches no located pin. Sequencer "b": a TX pin at x 3. Top-level quads: the empty name.
    CDB_ATOM_NODE* a0 = kora("a", "q0");
    rx_pin(serdes_of(a0), IPORT_IOACK_HSREF_LEFT_P_YX_BIDIR_IN, 7);
    CDB_ATOM_NODE* a1 = kora("a", "q1");
    rx_pin(serdes_of(a1), IPORT_IKORA_XIA_RX_N_L0_YX, -1);
    CDB_ATOM_NODE* b0 = kora("b", "q2");
    tx_pin(serdes_of(b0), OPORT_OKORA_XOA_TX_P_L0_YX, 3);
    CDB_ATOM_NODE* top = kora("", "q3");
    // The receive side is searched before the transmit side.
    CDB_ATOM_NODE* both = serdes_of(top);
    // The transmit pin is connected first on purpose: the expected 7 then shows that the search
    // order decides, not the order in which connections were made.
    tx_pin(both, OPORT_OKORA_XOA_TX_N_L0_YX, 3);
    rx_pin(both, IPORT_IKORA_XIA_RX_P_L0_YX, 7);

    EXPECT_EQ(feature.get_user_assigned_x_coord(a0), 7);
    EXPECT_EQ(feature.get_user_assigned_x_coord(a1), -1);
    EXPECT_EQ(feature.get_user_assigned_x_coord(b0), 3);
    EXPECT_EQ(feature.get_user_assigned_x_coord(top), 7);

    // Needs the netlist but no shorelines, so create_device has not been called here.
    feature.group_kora_atoms_by_sequencer();
    ASSERT_EQ(feature.sequencers().size(), 3u);
    const HSSI_RESET_SEQUENCER& a = feature.sequencers().at("a");
    EXPECT_EQ(a.m_name, "a");
    EXPECT_EQ(a.m_num_quads, 2);
    // Each atom keeps its own x, including -1 for a1. Reducing them to one x per sequencer is left
    // to the assignment, which must be able to see conflicts.
    EXPECT_EQ(a.m_kora_atoms, (std::vector<std::pair<CDB_ATOM_NODE*, int>>{{a0, 7}, {a1, -1}}));
    EXPECT_EQ(feature.sequencers().at("").m_num_quads, 1);
}

TEST_F(RESET_SEQUENCER, AssignmentRunsOnceAndRequiresTheShorelineOfAssignedSequencersOnly) {
    // Two shorelines of one quad each, three sequencers: capacity error.
    build_device({{3, true}, {7, true}});
    // One quad each, so every sequencer would fit on either shoreline and only the count, 3
    // against 2, can break a rule.
    kora("a", "q0");
    kora("b", "q1");
    kora("c", "q2");
    ASSERT_TRUE(feature.create_device());
    EXPECT_FALSE(feature.netlist_legalize_without_design());
    // One message alone: after the capacity error no further rule is reported. The text is
    // compared together with the message id that follows the slash.
    ASSERT_EQ(MSG_SINK::get().messages().size(), 1u);
    EXPECT_EQ(MSG_SINK::get().messages()[0].text,
              "The design instantiated 3 reset sequencers, exceeding the device capacity 2./"
              "EHSSI_HSSI_RESET_SEQUENCER_NUM_EXCEEDS_CAPACITY");
    // Once per object: the second call neither regroups nor reports.
    MSG_SINK::get().clear();
    // The repeated call returns true although the first one failed, so a caller has to act on the
    // result of the first call.
    EXPECT_TRUE(feature.netlist_legalize_without_design());
    EXPECT_TRUE(MSG_SINK::get().messages().empty());
}

TEST_F(RESET_SEQUENCER, RequirementsFollowTheAssignment) {
    build_device({{3, true}, {7, true}, {7, true}});
    CDB_ATOM_NODE* a0 = kora("a", "q0");
    CDB_ATOM_NODE* b0 = kora("b", "q1");
    CDB_ATOM_NODE* b1 = kora("b", "q2");
    // A requirement is put on a cell, and the cell's payload names the atom, which in turn belongs
    // to a sequencer. Both cells need this link to be found.
    FPP_CELL* a0_cell = module->create_cell(kora_type, "a0");
    a0_cell->set_payload(a0->get_id());
    FPP_CELL* b0_cell = module->create_cell(kora_type, "b0");
    b0_cell->set_payload(b0->get_id());
    (void)b1;  // no cell: no requirement, no failure
    // Order matters: create_device fills the shorelines, the legalization assigns sequencers to
    // them, and create_design turns the assignment into requirements.
    ASSERT_TRUE(feature.create_device());
    ASSERT_TRUE(feature.netlist_legalize_without_design());
    // "b" needs two quads: x 7 (number 1); "a" takes x 3 (number 0).
    EXPECT_EQ(feature.sequencers().at("b").m_shoreline_x, 7);
    EXPECT_EQ(feature.sequencers().at("a").m_shoreline_x, 3);
    ASSERT_TRUE(feature.create_design());
    // The requirement names the shoreline's resource and carries the null symbol as its value, so
    // the lookup has to pass the same value.
    const FPP_VAL any(FPP_SYMBOL::NULL_VALUE);
    EXPECT_TRUE(b0_cell->has_requirement(FPP_SYMBOL::use("XCVR_SHORELINE_1"), any));
    EXPECT_TRUE(a0_cell->has_requirement(FPP_SYMBOL::use("XCVR_SHORELINE_0"), any));
    // A single requirement: the cell is bound to the shoreline of its own sequencer and to no
    // other.
    EXPECT_EQ(a0_cell->get_requirements().size(), 1u);

    // An unassigned sequencer gets none.
    feature.m_sequencers["a"].m_shoreline_x = -1;
    // The requirement from the first create_design is still on the cell. Unless it is removed, the
    // check below could not tell a leftover from a new one.
    a0_cell->remove_requirement(FPP_REQUIREMENT(FPP_SYMBOL::use("XCVR_SHORELINE_0"), any, 1, 0));
    ASSERT_TRUE(feature.create_design());
    EXPECT_TRUE(a0_cell->get_requirements().empty());
}

// --- the assignment on given tables ---------------------------------------------------------

struct ASSIGNMENT_CASE {
    const char* what;
    // Just x and quad count; the occupied flag is left at its default, so each case starts with
    // free shorelines.
    std::vector<std::pair<int, int>> shorelines;  // (x, quads)
    // (name, quads, user x or -1 per atom; "x1,x2" as a list)
    std::vector<std::pair<std::string, std::vector<int>>> sequencers;
    bool result;
    std::string message;                  // the text, "" for none
    std::map<std::string, int> assigned;  // name -> x, checked when the result is true
};
// GoogleTest finds this overload through the type's namespace and prints the description instead
// of the raw bytes of the case.
void PrintTo(const ASSIGNMENT_CASE& c, std::ostream* os) { *os << c.what; }

// Reuses the fixture for its feature object and cleared message sink; no die is built, because the
// tables are filled by the test itself.
class ASSIGNMENT : public RESET_SEQUENCER, public ::testing::WithParamInterface<ASSIGNMENT_CASE> {};

TEST_P(ASSIGNMENT, PostsTheFirstBrokenRule) {
    const ASSIGNMENT_CASE& c = GetParam();
    for (const auto& [x, quads] : c.shorelines) {
        HSSI_SHORELINE& shoreline = feature.m_shorelines[x];
        shoreline.m_x = x;
        shoreline.m_num_quads = quads;
    }
    for (const auto& [name, xs] : c.sequencers) {
        HSSI_RESET_SEQUENCER& sequencer = feature.m_sequencers[name];
        sequencer.m_name = name;
        // The need is the length of the list, whether or not an atom has a pin: {-1, 2, -1} means
        // three quads, one of them located at x 2.
        sequencer.m_num_quads = static_cast<int>(xs.size());
        // The atoms are null, so the assignment has to work from the x values and the quad counts
        // and must not look into an atom.
        for (int x : xs) sequencer.m_kora_atoms.emplace_back(nullptr, x);
    }
    EXPECT_EQ(feature.assign_sequencers_to_shorelines(), c.result);
    const std::vector<MSG_RECORD>& messages = MSG_SINK::get().messages();
    if (c.message.empty()) {
        EXPECT_TRUE(messages.empty());
    } else {
        // Exactly one message, even if a case would break several rules: the assignment stops at
        // the first.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, c.message);
    }
    // Failing cases list no assignment, so this loop does nothing for them; what the tables hold
    // after a failure is left open.
    for (const auto& [name, x] : c.assigned) EXPECT_EQ(feature.sequencers().at(name).m_shoreline_x, x) << name;
}

// Sequencers of one, two and four quads without any located pin, which leaves the choice of
// shoreline to the pairing.
const std::vector<int> Q1 = {-1}, Q2 = {-1, -1}, Q4 = {-1, -1, -1, -1};

// Sequencers with pins are settled first; the rest are paired one to one, largest need with most
// quads. With needs a 4, b 2, c 2 and shorelines of 4 (x 1), 4 (x 3) and 1 (x 2), a and b take the
// two large ones and c is left with 1 quad for its 2, which fails although b leaves quads over: a
// shoreline is not shared. In the last case u holds x 1 through its pin, so a and b, equal in
// need, take x 3 and x 5 in that order.
INSTANTIATE_TEST_SUITE_P(
    Cases, ASSIGNMENT,
    ::testing::Values(
        ASSIGNMENT_CASE{"as many sequencers as shorelines",
                        {{1, 1}, {2, 1}},
                        {{"a", Q1}, {"b", Q1}},
                        true,
                        "",
                        {{"a", 1}, {"b", 2}}},
        ASSIGNMENT_CASE{"one more sequencer than shorelines",
                        {{1, 1}},
                        {{"a", Q1}, {"b", Q1}},
                        false,
                        "The design instantiated 2 reset sequencers, exceeding the device capacity 1./"
                        "EHSSI_HSSI_RESET_SEQUENCER_NUM_EXCEEDS_CAPACITY",
                        {}},
        ASSIGNMENT_CASE{"pins on two shorelines conflict even when each would fit",
                        {{1, 4}, {2, 4}},
                        {{"top|seq", {1, -1, 2}}},
                        false,
                        "You have specified location assignments for data or refclk ports that are confliting when "
                        "propagated to reset sequencer top|seq./"
                        "EHSSI_HSSI_CONFLICTING_PIN_LOC_ASSIGNMENTS_FOR_RESET_SEQUENCER",
                        {}},
        ASSIGNMENT_CASE{"atoms without a pin follow the one located pin; the rest pair around it",
                        {{1, 4}, {2, 4}},
                        {{"a", {-1, 2, -1}}, {"b", Q4}},
                        true,
                        "",
                        {{"a", 2}, {"b", 1}}},
        ASSIGNMENT_CASE{"a shoreline claimed twice: the sequencer visited second (by name) is refused",
                        {{1, 4}, {2, 4}},
                        {{"a", {1}}, {"b", {1}}},
                        false,
                        "Location assignments for data/refclk ports are propagated to reset sequencer b and "
                        "constrain the sequencer to an already occupied shoreline./"
                        "EHSSI_HSSI_USER_ASSIGNED_SEQUENCER_LOCATION_ALREADY_OCCUPIED",
                        {}},
        ASSIGNMENT_CASE{"a user's shoreline with too few quads",
                        {{1, 1}, {2, 4}},
                        {{"a", {1, 1}}},
                        false,
                        "Location assignments for data/refclk ports are propagated to reset sequencer a and "
                        "constrain the sequencer to a shoreline with insuffient quads./"
                        "EHSSI_HSSI_USER_ASSIGNED_SEQUENCER_LOCATION_INSUFFICIENT_QUADS_NUM",
                        {}},
        ASSIGNMENT_CASE{"a pin where no shoreline is",
                        {{1, 4}},
                        {{"", {5}}},
                        false,
                        "Location assignments for data/refclk ports are propagated to reset sequencer  and "
                        "constrain the sequencer to a shoreline with insuffient quads./"
                        "EHSSI_HSSI_USER_ASSIGNED_SEQUENCER_LOCATION_INSUFFICIENT_QUADS_NUM",
                        {}},
        ASSIGNMENT_CASE{"needs 4, 2, 2 against free 4, 4, 1: the third pair fails",
                        {{1, 4}, {2, 1}, {3, 4}},
                        {{"c", Q2}, {"b", Q2}, {"a", Q4}},
                        false,
                        "The reset sequencer c wants 2 quads, while only 1 are usable./"
                        "EHSSI_HSSI_RESET_SEQUENCER_REQUIRES_TOO_MANY_QUADS",
                        {}},
        ASSIGNMENT_CASE{"equal needs pair by name with equal shorelines by x; a user's shoreline is taken first",
                        {{5, 2}, {1, 2}, {3, 2}},
                        {{"b", Q2}, {"a", Q2}, {"u", {1, -1}}},
                        true,
                        "",
                        {{"u", 1}, {"a", 3}, {"b", 5}}}),
    CASE_NAME());

}  // namespace
