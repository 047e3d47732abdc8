// The BTI reference-clock check of M3 strips, on one hand-built strip: M3 duplex channel locations
// whose transceiver reaches the reference-clock pins through a multiplexer and a divider, PAM4 slave
// channels fed from those pins through multiplexer cells, and pins that carry the BTI clock assignments.
// Each error text comes from the smallest strip that shows it.
#include "family_features/zide_db_fpp_bti_mitigation.h"

#include "checker/hssi_atom_bit_vector.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/cga/cga_interface.h"
#include "platform/cut/cut_bti_testing.h"
#include "platform/cut/cut_zb_hssi_pma_util_solver_testing.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "platform_fixtures/synth/synth_xcvr_pads.h"
#include "tests/support/case_names.h"
#include "tests/support/symbols.h"
#include "tests/support/zc_ze_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr CGA_PARAM_ID PAM4_SLAVE = 16875;
constexpr CGA_PARAM_ID MUX_SELECT = 17056;
constexpr uint32_t CHANNEL_FREQ = 7209;
constexpr uint32_t MUX_INPUT_0 = 27028;
constexpr uint32_t DIVIDER_OUT = 28627;

// Finds a cell's atom through the payload, where M3_STRIP::cell() stores the atom id. It keeps a
// reference to the netlist, so the netlist must outlive it.
class NETLIST_MAPPER : public HSSI_CELL_ATOM_MAPPER {
public:
    explicit NETLIST_MAPPER(const CDB_ATOM_NETLIST& netlist) : m_netlist(netlist) {}
    CDB_ATOM_NODE* atom_of(FPP_CELL* cell) override { return m_netlist.find_node(cell->payload()); }

private:
    const CDB_ATOM_NETLIST& m_netlist;
};

// One strip of M3 channels and reference-clock pins, built by the test, on the current ZB part.
struct M3_STRIP {
    // The order counts: the pads come before the feature, whose constructor reads the per-pin
    // requests, and the context is filled before it is handed over. The feature gets pointers to
    // members of this object, so the strip has to stay in place while the feature is used.
    // Construction may post messages, which tests clear before they build the strip.
    M3_STRIP() : fx(SYNTH_XCVR_FAMILY::ZB), mapper(fx.builder.netlist()) {
        synth_add_xcvr_pads(*fx.part);
        feature = std::make_unique<ZIDE_DB_FPP_BTI_MITIGATION>();
        context.m_fpp_device = &fx.fpp_device;
        context.m_fpp_design = &fx.fpp_design;
        feature->set_context(&context);
        feature->m_cell_atom_mapper = &mapper;
    }

    // Creates a cell without a module or parent; callers add the hierarchy. Only a cell given an
    // atom gets a payload, and through it the mapper can lead back to that atom.
    FPP_CELL* cell(const std::string& type, const std::string& name, CDB_ATOM_NODE* atom = nullptr) {
        FPP_CELL* c = FPP_CELL::create(&fx.fpp_design, nullptr);
        c->set_type(sym(type.c_str()));
        c->set_name(name);
        if (atom != nullptr) c->set_payload(atom->get_id());
        return c;
    }

    // A reference-clock pin: a block holding a divider and the pin's IO cluster, the cluster's cell with
    // its pad atom (and the BTI clock assignments when given), and the divider's atom and cell.
    struct PIN {
        // The pin's entry into the device graph: channel() fans it out to the multiplexers. The
        // divider atom below is its counterpart in the netlist.
        FPP_RR_NODE* divider_out;
        CDB_ATOM_NODE* divider;
        FPP_CELL* cluster;
    };
    // Builds the same pin twice, as device locations with a routing node and as atoms with linked
    // cells, because channel() connects both sides. Left empty, use_as_bti and freq write no
    // parameter, so the result is a plain reference-clock pin.
    PIN pin(const std::string& name, const std::string& use_as_bti = "", const std::string& freq = "") {
        FPP_LOCATION* block = fx.fpp_device.create_location(sym("REFCLK_BLOCK"), name + "_block");
        FPP_LOCATION* divider = fx.fpp_device.create_location(sym("HSSI_REFCLK_DIVIDER"), name + "_divider");
        FPP_LOCATION* io_cluster = fx.fpp_device.create_location(sym("IO_CLUSTER"), name + "~CLUSTER");
        // Divider and IO cluster become siblings under one block, which is the only device-side
        // relation between the routing node and the pin's cluster.
        block->add_child(divider);
        block->add_child(io_cluster);
        PIN p;
        p.divider_out = FPP_RR_NODE::create(divider, sym("DIVIDER_OUT"), false, false);
        CDB_ATOM_NODE* pad = fx.add_atom(name + "_pad", synth::IO_PAD);
        if (!use_as_bti.empty())
            cut_zb_hssi_pma_util_set_xcvr_param(pad->get_instance_name(), "refclk_divider_use_as_bti_clock",
                                                use_as_bti);
        if (!freq.empty())
            cut_zb_hssi_pma_util_set_xcvr_param(pad->get_instance_name(), "refclk_divider_input_freq", freq);
        p.cluster = cell("IO_CLUSTER", name + "~CLUSTER");
        p.cluster->add_child(cell("IO_PAD", name + "~DIFF_pad", pad));
        // Ties the cluster cell to its location of the same name. The messages show the pin as
        // "ra", without the "~CLUSTER" part.
        p.cluster->place(io_cluster);
        p.divider = fx.add_atom(name + "_divider", synth::element(3820));
        FPP_CELL* divider_cell = cell("HSSI_REFCLK_DIVIDER", name + "_divider", p.divider);
        // The link runs from the pin's cluster to the divider cell; with the multiplexer links
        // made in channel() it gives the cells a route from pin to transceiver.
        FPP_LINK::create(p.cluster, sym("O"), divider_cell, sym("I"), false);
        return p;
    }

    // An M3 channel whose transceiver block the device reaches from the pins through one multiplexer.
    // With `pam4`, its placed transceiver cell is a PAM4 slave at `freq`, fed by one multiplexer cell per
    // source pin (each selecting input 0).
    void channel(const std::string& name, const std::vector<const PIN*>& device_pins, bool pam4 = false,
                 const std::vector<const PIN*>& sources = {}, uint64_t freq = 156250000) {
        // The device side is built for every channel, used or not, so a strip can have a channel
        // location that no cell occupies.
        FPP_LOCATION* location = fx.fpp_device.create_location(sym("HSSI_M3_DUPLEX_CHANNEL_CLUSTER"), name);
        FPP_LOCATION* xcvr = fx.fpp_device.create_location(sym("M3_HSSI_XCVR"), name + "_xcvr");
        FPP_LOCATION* mux = fx.fpp_device.create_location(sym("HSSI_REFCLK_MUX"), name + "_mux");
        location->add_child(xcvr);
        FPP_RR_NODE* xcvr_in = FPP_RR_NODE::create(xcvr, sym("REFCLK_IN"), false, false);
        FPP_RR_NODE* mux_in = FPP_RR_NODE::create(mux, sym("MUX_IN"), false, false);
        // The path is DIVIDER_OUT to MUX_IN, then MUX_OUT to REFCLK_IN. No edge joins MUX_IN to
        // MUX_OUT here; the two nodes have only the multiplexer location in common.
        FPP_RR_NODE::create(mux, sym("MUX_OUT"), false, false)->add_fanout(xcvr_in);
        for (const PIN* p : device_pins) p->divider_out->add_fanout(mux_in);
        // A plain channel ends here with locations and routing but no cells or atoms, so it only
        // matters to a global request.
        if (!pam4) return;
        CDB_ATOM_NODE* xcvr_atom = fx.add_atom(name + "_xcvr", synth::element(3390));
        cga_current_interface()->set_enum_data(xcvr_atom, PAM4_SLAVE, 1);
        // The frequency is a 64-bit vector parameter in hertz; the default 156250000 equals the
        // value most cases give the BTI clock, so the two agree unless a case changes one.
        hssi_set_atom_bit_vector_param(xcvr_atom, CHANNEL_FREQ, freq, 64);
        FPP_CELL* channel_cell = cell("HSSI_M3_DUPLEX_CHANNEL_CLUSTER", name);
        FPP_CELL* xcvr_cell = cell("M3_HSSI_XCVR", name + "_xcvr", xcvr_atom);
        channel_cell->add_child(xcvr_cell);
        // Both the channel cell and the transceiver cell are placed, each on the matching
        // location, so the cell hierarchy mirrors that of the locations.
        channel_cell->place(location);
        xcvr_cell->place(xcvr);
        int n = 0;
        // One multiplexer per source, numbered to keep the names apart, such as ch0_mux0 and
        // ch0_mux1. With no sources the loop does nothing and the transceiver has no clock input,
        // as case C needs.
        for (const PIN* p : sources) {
            CDB_ATOM_NODE* mux_atom = fx.add_atom(name + "_mux" + std::to_string(n++), synth::element(3391));
            // The selection must agree with the port used in the connection below: input 0 is
            // selected and the divider drives MUX_INPUT_0, so the chosen input has a source.
            cga_current_interface()->set_enum_data(mux_atom, MUX_SELECT, 0);
            CDB_NETLIST_BUILDER::connect(p->divider, DIVIDER_OUT, mux_atom, MUX_INPUT_0);
            FPP_LINK::create(cell("HSSI_REFCLK_MUX", mux_atom->get_instance_name(), mux_atom), sym("O"), xcvr_cell,
                             sym("REFCLK"), false);
        }
    }

    // Puts the id in front of the text, as in "21650 REFCLK ra ...", so that one prefix comparison
    // covers both. Sub-messages are not included.
    std::vector<std::string> errors_and_infos() const {
        std::vector<std::string> texts;
        for (const MSG_RECORD& m : MSG_SINK::get().messages()) texts.push_back(std::to_string(m.id) + " " + m.text);
        return texts;
    }

    // Declared before the mapper because members are initialised in this order and the mapper's
    // initialiser takes the fixture's netlist.
    XCVR_PART_FIXTURE fx;
    NETLIST_MAPPER mapper;
    HSSI_FEATURE_CONTEXT context;
    // Made once the part has its pads: the set-up reads the per-pin requests.
    std::unique_ptr<ZIDE_DB_FPP_BTI_MITIGATION> feature;
};

bool starts_with(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

TEST(ZideDbFppBtiStripRefclkCheck, NameSuffixes) {
    // The first name loses two suffixes at once, the second also loses the text after CLUSTER, and
    // the third has no "~" and comes back whole.
    EXPECT_EQ(strip_location_name_suffix("refclk0~DIFF~CLUSTER"), "refclk0");
    EXPECT_EQ(strip_location_name_suffix("refclk0~CLUSTER_x"), "refclk0");
    EXPECT_EQ(strip_location_name_suffix("refclk0"), "refclk0");
}

// Each strip gives one error (or the information G) and no other message; the check runs once per
// process, so each strip is a test of its own.
struct STRIP_CASE {
    const char* key;
    // A plain function pointer, so the lambdas in the table cannot capture anything. The strip is
    // passed in, and pins are locals whose addresses are needed only during the channel() call.
    void (*build)(M3_STRIP&);
    // Sets the RX-side global request. Rows with PAM4 channels mostly leave it false, since a
    // placed PAM4 slave is itself a channel to preserve.
    bool global_request;
    std::vector<std::string> starts;  // "id text-start", in posting order
};
const STRIP_CASE STRIP_CASES[] = {
    {"A: one channel, two pins",
     [](M3_STRIP& s) {
         // One transceiver with two multiplexers, fed by ra and rb. The information about ra still
         // follows the error, as ra is a valid BTI clock.
         const auto a = s.pin("ra", "true", "156250000");
         const auto b = s.pin("rb");
         s.channel("ch0", {&a, &b}, true, {&a, &b});
     },
     false,
     {"21636 PAM4 unused channel ch0_xcvr are preserved, there are two refclk inputs ra rb.",
      "21650 REFCLK ra at location ra is used"}},
    {"B: two channels, different pins",
     [](M3_STRIP& s) {
         // Each channel has a single source, so neither fails alone; the conflict appears only
         // when ch0 (ra) is compared with ch1 (rb).
         const auto a = s.pin("ra", "true", "156250000");
         const auto b = s.pin("rb");
         s.channel("ch0", {&a, &b}, true, {&a});
         s.channel("ch1", {&a, &b}, true, {&b});
     },
     false,
     {"21636 PAM4 unused channel ch0_xcvr and ch1_xcvr are preserved, refclk inputs are not same ra rb.",
      "21650 REFCLK ra"}},
    {"C: no pin connected",
     [](M3_STRIP& s) {
         const auto a = s.pin("ra", "true", "156250000");
         s.channel("ch0", {&a}, true, {});
     },
     true,
     {"21636 PAM4 unused channel ch0_xcvr are preserved, no refclk input is connected.", "21650 REFCLK ra"}},
    {"D: two frequencies",
     [](M3_STRIP& s) {
         // Both channels use ra, so the pins agree and the frequencies 156250000 and 322265625 are
         // the only difference.
         const auto a = s.pin("ra", "true", "156250000");
         s.channel("ch0", {&a}, true, {&a}, 156250000);
         s.channel("ch1", {&a}, true, {&a}, 322265625);
     },
     false,
     {"21636 PAM4 unused channel ch0_xcvr is preserved, refclk frequency is 156250000. PAM4 unused channel "
      "ch1_xcvr is preserved, refclk frequency is 322265625.",
      "21650 REFCLK ra"}},
    {"E: too slow, still the strip's clock",
     [](M3_STRIP& s) {
         // An illegal frequency does not disqualify the pin: after the error ra is still reported
         // as the clock, and no complaint about a missing clock follows.
         const auto a = s.pin("ra", "true", "100000000");
         s.channel("ch0", {&a});
     },
     true,
     {"21636 VSF assignment refclk_divider_input_freq=100000000 is not a legal frequency.", "21650 REFCLK ra"}},
    {"F: two BTI clocks",
     [](M3_STRIP& s) {
         // The information names only ra, and it comes before the error that lists both pins.
         const auto a = s.pin("ra", "true", "156250000");
         const auto b = s.pin("rb", "true", "156250000");
         s.channel("ch0", {&a, &b});
     },
     true,
     {"21650 REFCLK ra", "21636 Two reference clocks (ra, rb) have been specified"}},
    {"G: one good clock for a request",
     [](M3_STRIP& s) {
         // The only row without a 21636 text, and therefore the only one for which the check must
         // return true.
         const auto a = s.pin("ra", "TRUE", "156250000");  // stored lower case
         s.channel("ch0", {&a});
     },
     true,
     {"21650 REFCLK ra at location ra is used to preserve unused channels\n"}},
    {"H: a clock nobody asked for",
     [](M3_STRIP& s) {
         // The same strip as in G apart from letter case, but with neither a global request nor a
         // PAM4 channel, so the clock has nothing to preserve.
         const auto a = s.pin("ra", "true", "156250000");
         s.channel("ch0", {&a});
     },
     false,
     {"21650 REFCLK ra", "21636 Reference clock (ra) has been specified to preserve"}},
    {"I: a request without a clock",
     [](M3_STRIP& s) {
         // The frequency alone does not make ra a BTI clock, so the global request is left without
         // one and no 21650 is posted.
         const auto a = s.pin("ra", "on", "156250000");  // only "true" marks a BTI clock
         s.channel("ch0", {&a});
     },
     true,
     {"21636 VSF assignment PRESERVE_UNUSED_XCVR_CHANNEL has been specified"}},
    {"J: PAM4 channels without a clock",
     [](M3_STRIP& s) {
         // ra feeds the slave but has no BTI assignment. The PAM4 channel needs a clock even
         // though no global request is made.
         const auto a = s.pin("ra");
         s.channel("ch0", {&a}, true, {&a});
     },
     false,
     {"21636 PAM4 slave transceiver channel(s) have been asked to be preserved"}},
    {"K: the clock's frequency differs from the channels'",
     [](M3_STRIP& s) {
         // The source pin matches the BTI clock, so only the frequencies clash: 322265625 on the
         // channel against 156250000 in the assignment.
         const auto a = s.pin("ra", "true", "156250000");
         s.channel("ch0", {&a}, true, {&a}, 322265625);
     },
     false,
     {"21650 REFCLK ra",
      "21636 ): Reference clock frequency for preserving PAM4 slave channel is different than the one specified "
      "using HSSI_PARAMETER VSF assignment. PAM4 preserved channel refclk frequency is 322265625 MHz and VSF "
      "assignment refclk frequency is 156250000 MHz."}},
    {"L: the clock is another pin than the channels'",
     [](M3_STRIP& s) {
         // The mirror of K: the frequencies are equal, but the channel is fed by rb while the
         // assignment names ra.
         const auto a = s.pin("ra", "true", "156250000");
         const auto b = s.pin("rb");
         s.channel("ch0", {&a, &b}, true, {&b});
     },
     false,
     {"21650 REFCLK ra",
      "21636 Reference clock for preserving PAM4 slave channel is different than the one specified using the "
      "HSSI_PARAMETER VSF assignment. PAM4 preserved channel refclk is rb and VSF assignment refclk is ra."}},
};

// googletest finds this overload by argument type and prints the key instead of the bytes of the
// struct.
void PrintTo(const STRIP_CASE& strip, std::ostream* out) { *out << strip.key; }

class ZideDbFppBtiStripRefclkCheckRule : public testing::TestWithParam<STRIP_CASE> {};

TEST_P(ZideDbFppBtiStripRefclkCheckRule, PostsItsTextAndFailsOnlyOnAnError) {
    const STRIP_CASE& row = GetParam();
    // Comes before the strip because M3_STRIP constructs the feature, which reads the global
    // request at that point.
    cut_set_bti_mitigation(true, row.global_request);
    M3_STRIP strip;
    MSG_SINK::get().clear();  // the set-up's own warning on this unlisted part
    row.build(strip);
    const bool ok = strip.feature->check_bti_errors();
    const std::vector<std::string> texts = strip.errors_and_infos();
    // Stops on a count mismatch, which keeps the index into row.starts in range and also rejects
    // any additional message.
    ASSERT_EQ(texts.size(), row.starts.size()) << testing::PrintToString(texts);
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_TRUE(starts_with(texts[i], row.starts[i])) << texts[i];
    // The expected result follows from the texts: a 21636 anywhere means failure, while 21650
    // alone, as in G, means success.
    const bool has_error =
        std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return starts_with(t, "21636"); });
    EXPECT_EQ(ok, !has_error);
}

INSTANTIATE_TEST_SUITE_P(Strips, ZideDbFppBtiStripRefclkCheckRule, testing::ValuesIn(STRIP_CASES), CASE_NAME());

TEST(ZideDbFppBtiStripRefclkCheck, AFailedFirstCheckIsTheAnswerOfEveryLaterFeature) {
    cut_set_bti_mitigation(true, true);
    {
        // Fails in the same way as case I: a global request, one channel and a pin that is not
        // marked as a BTI clock.
        M3_STRIP strip;
        MSG_SINK::get().clear();
        const auto a = strip.pin("ra");
        strip.channel("ch0", {&a});
        EXPECT_FALSE(strip.feature->check_bti_errors());
    }
    MSG_SINK::get().clear();
    // This strip has no channels, so it gives the check nothing to object to; the failure expected
    // below can only be the remembered one.
    M3_STRIP fresh;
    MSG_SINK::get().clear();
    EXPECT_TRUE(fresh.feature->bti_check_result()) << "a new feature starts true";
    EXPECT_FALSE(fresh.feature->check_bti_errors());
    // The stored answer is also copied into the new feature's own result, which was still true one
    // line earlier.
    EXPECT_FALSE(fresh.feature->bti_check_result());
    EXPECT_TRUE(MSG_SINK::get().messages().empty()) << "the check does not run again";
}

TEST(ZideDbFppBtiStripRefclkCheck, SwitchedOffOrWithoutM3ChannelsTheStripsPass) {
    // The strip below has a request but no BTI clock, which fails when the check is on, so passing
    // shows the effect of the switch.
    cfg_set_value("hssi_mk3_bti_err_check", "off");
    cut_set_bti_mitigation(true, true);
    M3_STRIP strip;
    const auto a = strip.pin("ra");
    strip.channel("ch0", {&a});
    EXPECT_TRUE(strip.feature->check_bti_errors());
    cfg_set_value("hssi_mk3_bti_err_check", "on");
    // Here the check is on and the request still stands, but without an M3 channel location there
    // is nothing to preserve, so no clock is demanded.
    M3_STRIP empty;
    MSG_SINK::get().clear();
    EXPECT_TRUE(empty.feature->check_bti_errors());
    EXPECT_TRUE(MSG_SINK::get().messages().empty());
}
