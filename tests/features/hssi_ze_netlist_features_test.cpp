// The ZE netlist-phase features without a device model of their own: the analog settings of pins,
// the aggregate bandwidth limit and the connectivity-check wrapper's family gate.
#include "device_model/hssi_device_data_access.h"
#include "device_model/hssi_util.h"
#include "features/hssi_feature_connectivity_check.h"
#include "features/hssi_fpp_analog_parameter.h"
#include "features/hssi_fpp_bandwidth_limitation.h"
#include "modules/hssi_feature_context.h"
#include "platform/cdb/cdb_atom_dynamic.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/cut/cut_zb_hssi_pma_util_solver_testing.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dsym_testing.h"
#include "platform/gen/gen_profile_testing.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_env_testing.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"
#include "platform_fixtures/dev/dev_part_builder.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"
#include "tests/support/case_names.h"
#include "tests/support/zc_ze_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace synth_xcvr;

constexpr uint16_t WRAP = 3835;     // IPKORATOP_YXTOP_WRAP
constexpr uint16_t INGRESS = 3842;  // ZE_KORA_INGRESS
constexpr uint16_t PAD = 649;
constexpr uint16_t PIN_BASIC_TYPE = 205;
// Used for the end of a connection whose port the tests leave open, while the other end carries a
// specific port number.
constexpr uint32_t ANY_PORT = 500;

// The raw record text is taken here, so the expected strings below include the message name that
// follows the slash.
std::vector<std::string> posted_texts() {
    std::vector<std::string> texts;
    for (const MSG_RECORD& record : MSG_SINK::get().messages()) texts.push_back(record.text);
    return texts;
}

// The last two arguments finish the sentence. A bad value gives "parameter value MEDIUM does not
// exist", an unknown name gives "parameter Bogus does not exist". In the first case target is the
// path of the atom that would receive the setting, in the second it is the pin's name.
std::string bad_setting(const std::string& name, const std::string& value, const std::string& pin,
                        const std::string& target, const std::string& what, const std::string& missing) {
    return "Project contains the VSF instance assignment \"set_instance_assignment HSSI_PARAMETER \"" + name + "=" +
           value + "\" -to " + pin + "\". This assignment targeted for setting analog parameter on Transceiver pins (" +
           target + ") is invalid since " + what + " " + missing +
           " does not exist. Refer to the Tovira 5 transceiver User Guide for valid parameters and assignments./"
           "EHSSI_HSSI_INVALID_ANALOG_SETTING";
}

// --- analog parameters ----------------------------------------------------------------------

struct ANALOG : ::testing::Test {
    CDB_NETLIST_BUILDER netlist;
    // The description is only raw material: run() builds the device data from it, so entries must
    // be in place before run() is called.
    HINF_DEVICE_DATA_DESC desc;
    std::unique_ptr<HINF_DEVICE_DATA> data;
    HSSI_FEATURE_CONTEXT context;
    HSSI_FPP_ANALOG_PARAMETER feature;
    // Maps a wrap's name to the ingress atom that drives it, filled by wrap_with_driver().
    std::map<std::string, CDB_ATOM_NODE*> ingress_of;

    ANALOG() {
        dsym_register_element(WRAP, "IPKORATOP_YXTOP_WRAP");
        dsym_register_element(INGRESS, "ZE_KORA_INGRESS");
        dsym_register_input_port_type(IPORT_VORLANE_CONNECTION_TO_SERDES, "DB_IPORT_VORLANE_CONNECTION_TO_SERDES");
        // Each parameter belongs to one element type, which decides the atom that gets the value:
        // TX_SWING and TX_TAP go to the wrap, RX_GAIN to its ingress. The ENUM entry lists its
        // permitted values, while the UINT entries have no list.
        desc.m_analog_parameters = {{static_cast<DEV_ELEMENT_ENUM>(WRAP), "TX_SWING", "ENUM", {"LOW", "HIGH"}},
                                    {static_cast<DEV_ELEMENT_ENUM>(INGRESS), "RX_GAIN", "UINT", {}},
                                    {static_cast<DEV_ELEMENT_ENUM>(WRAP), "TX_TAP", "UINT", {}}};
        pflow_env_set_netlist(*PFLOW_ENV::get(), &netlist.netlist());
        MSG_SINK::get().clear();
    }
    // The environment would otherwise keep a pointer to a netlist that is destroyed with this
    // fixture.
    ~ANALOG() override { pflow_env_set_netlist(*PFLOW_ENV::get(), nullptr); }

    // The fixture owns the device data because the context keeps only a pointer to it, and the
    // feature reads it during legalization.
    bool run() {
        data = std::make_unique<HINF_DEVICE_DATA>(desc);
        context.m_device_data = data.get();
        feature.set_context(&context);
        return feature.netlist_legalize_without_design();
    }
    CDB_ATOM_NODE* atom(const std::string& name, uint16_t element) { return netlist.atom(name, element); }
    // An input pin whose buffer's channel feeds the wraps; returns the buffer (where settings are read).
    CDB_ATOM_NODE* input_pin(const std::string& name, const std::vector<CDB_ATOM_NODE*>& wraps) {
        // The chain runs from pin to buffer to channel to wraps. Settings are stored under the
        // buffer's name but reported under the pin's, so both names matter to the tests.
        CDB_ATOM_NODE* pin = netlist.atom(name, PAD).basic_type(PIN_BASIC_TYPE);
        CDB_ATOM_NODE* buffer = atom(name + "_buf", 646);
        CDB_ATOM_NODE* channel = atom(name + "_ch", 3832);
        CDB_NETLIST_BUILDER::connect(pin, 3, buffer, ANY_PORT);
        CDB_NETLIST_BUILDER::connect(buffer, 116, channel, ANY_PORT);
        // An empty list leaves the channel without a wrap, which gives a pin whose settings have
        // nowhere to go.
        for (CDB_ATOM_NODE* wrap : wraps) CDB_NETLIST_BUILDER::connect(channel, 114, wrap, ANY_PORT);
        return buffer;
    }
    CDB_ATOM_NODE* wrap_with_driver(const std::string& name) {
        CDB_ATOM_NODE* wrap = atom(name, WRAP);
        ingress_of[name] = atom(name + "_ingress", INGRESS);
        // The ingress drives this particular input of the wrap, and that connection is how a
        // setting for the ingress element finds its atom.
        CDB_NETLIST_BUILDER::connect(ingress_of[name], ANY_PORT, wrap, IPORT_VORLANE_CONNECTION_TO_SERDES);
        return wrap;
    }
    static std::string enum_of(CDB_ATOM_NODE* atom, const char* name) {
        return CDB_ATOM_DYNAMIC(atom).get_enum_parameter_value(VSYM::use(name, VSYM_NAMESPACE_GENERAL)).cname();
    }
    // The result tells whether the parameter is present on the atom, and the number itself comes
    // back through value.
    static bool uint_of(CDB_ATOM_NODE* atom, const char* name, uint64_t* value) {
        return CDB_ATOM_DYNAMIC(atom).get_uint_parameter_value(VSYM::use(name, VSYM_NAMESPACE_GENERAL), value);
    }
};

struct ANALOG_CASE {
    std::string name;
    std::string value;
    bool accepted;
    const char* target;  // "wrap" or "ingress": where the setting goes, or which the error names
};
// GoogleTest finds this overload by the argument's type and uses it to show the case when a test
// fails.
void PrintTo(const ANALOG_CASE& c, std::ostream* os) { *os << c.name << " = \"" << c.value << "\""; }

// Deriving from the fixture as well as the parameter interface gives TEST_P bodies access to the
// netlist helpers.
class ANALOG_VALUES : public ANALOG, public ::testing::WithParamInterface<ANALOG_CASE> {};

TEST_P(ANALOG_VALUES, AreCheckedInUpperCaseAndReportedAsWritten) {
    const ANALOG_CASE& c = GetParam();
    CDB_ATOM_NODE* wrap = wrap_with_driver("w0");
    CDB_ATOM_NODE* ingress = ingress_of["w0"];
    CDB_ATOM_NODE* buffer = input_pin("rx_pin", {wrap});
    cut_zb_hssi_pma_util_set_xcvr_param(buffer->get_instance_name(), c.name, c.value);
    // The setting is always stored on the buffer. This picks the atom where it should arrive, or
    // whose path the error should name.
    CDB_ATOM_NODE* target = std::string(c.target) == "wrap" ? wrap : ingress;

    EXPECT_EQ(run(), c.accepted);
    if (c.accepted) {
        EXPECT_TRUE(MSG_SINK::get().messages().empty());
    } else {
        // Matching ignores case, but the message repeats the text as the user wrote it: 12a must
        // not turn into 12A.
        EXPECT_EQ(posted_texts(),
                  std::vector<std::string>{
                      bad_setting(c.name, c.value, "rx_pin", target->get_string_hpath(), "parameter value", c.value)});
    }
    uint64_t number = 0;
    // Looking at all three parameters keeps the check independent of the case. An accepted setting
    // must show up on the target, and a rejected one must leave it untouched.
    const bool written = !enum_of(target, "TX_SWING").empty() || uint_of(target, "RX_GAIN", &number) ||
                         uint_of(target, "TX_TAP", &number);
    EXPECT_EQ(written, c.accepted);
}

// The UINT cases sit on the edge of the range: 2147483647, which is 2^31 - 1, is accepted and the
// next number is not. Leading zeros pass, while a sign or a letter makes the value invalid. MEDIUM
// is well formed but missing from the permitted list.
INSTANTIATE_TEST_SUITE_P(Cases, ANALOG_VALUES,
                         ::testing::Values(ANALOG_CASE{"tx_swing", "high", true, "wrap"},
                                           ANALOG_CASE{"TX_SWING", "MEDIUM", false, "wrap"},
                                           ANALOG_CASE{"rx_gain", "0012", true, "ingress"},
                                           ANALOG_CASE{"RX_GAIN", "2147483647", true, "ingress"},
                                           ANALOG_CASE{"RX_GAIN", "2147483648", false, "ingress"},
                                           ANALOG_CASE{"RX_GAIN", "12a", false, "ingress"},
                                           ANALOG_CASE{"RX_GAIN", "-1", false, "ingress"},
                                           ANALOG_CASE{"TX_TAP", "", false, "wrap"}),
                         CASE_NAME());

TEST_F(ANALOG, AcceptedValuesAreWrittenAsTheParameterAsks) {
    CDB_ATOM_NODE* wrap = wrap_with_driver("w0");
    CDB_ATOM_NODE* buffer = input_pin("rx_pin", {wrap});
    // Two settings on one buffer go to different atoms, the gain to the ingress and the swing to
    // the wrap.
    cut_zb_hssi_pma_util_set_xcvr_param(buffer->get_instance_name(), "rx_gain", "0012");
    cut_zb_hssi_pma_util_set_xcvr_param(buffer->get_instance_name(), "tx_swing", "high");
    EXPECT_TRUE(run());
    // The enum is stored in the upper-case spelling of the permitted list, not as it was written.
    EXPECT_EQ(enum_of(wrap, "TX_SWING"), "HIGH");
    uint64_t gain = 0;
    ASSERT_TRUE(uint_of(ingress_of["w0"], "RX_GAIN", &gain));
    // The text 0012 is read as decimal. Taken as octal it would give 10.
    EXPECT_EQ(gain, 12u);
}

TEST_F(ANALOG, AnUnknownNameIsReportedOncePerWrapAndTheOthersAreStillWritten) {
    CDB_ATOM_NODE* w0 = wrap_with_driver("w0");
    CDB_ATOM_NODE* w1 = wrap_with_driver("w1");
    // Both wraps hang on one channel, so each setting of the pin is applied, or rejected, once for
    // each wrap.
    CDB_ATOM_NODE* buffer = input_pin("rx_pin", {w0, w1});
    // Names are visited in ascending order: the rejected one comes first.
    cut_zb_hssi_pma_util_set_xcvr_param(buffer->get_instance_name(), "Bogus", "1");
    cut_zb_hssi_pma_util_set_xcvr_param(buffer->get_instance_name(), "TX_SWING", "LOW");
    // The rejected name makes the whole run fail, although TX_SWING is still written to both
    // wraps.
    EXPECT_FALSE(run());
    // An unknown name belongs to no element, so the message gives the pin in place of a target
    // atom. That is why the errors for the two wraps are identical.
    const std::string unknown = bad_setting("Bogus", "1", "rx_pin", "rx_pin", "parameter", "Bogus");
    EXPECT_EQ(posted_texts(), (std::vector<std::string>{unknown, unknown}));
    EXPECT_EQ(enum_of(w0, "TX_SWING"), "LOW");
    EXPECT_EQ(enum_of(w1, "TX_SWING"), "LOW");
}

TEST_F(ANALOG, SettingsWithoutATargetChangeNothing) {
    // An output pin reached from its wrap, whose ingress setting has no driver to go to.
    CDB_ATOM_NODE* wrap = atom("w_tx", WRAP);
    CDB_ATOM_NODE* channel = atom("tx_ch", 3831);
    CDB_ATOM_NODE* buffer = atom("tx_buf", 647);
    CDB_ATOM_NODE* pin = netlist.atom("tx_pin", PAD).basic_type(PIN_BASIC_TYPE);
    // The output direction runs the other way, from wrap to channel to buffer to pin, and here the
    // specific port numbers are on the receiving ends.
    CDB_NETLIST_BUILDER::connect(wrap, ANY_PORT, channel, 9);
    CDB_NETLIST_BUILDER::connect(channel, ANY_PORT, buffer, 25);
    CDB_NETLIST_BUILDER::connect(buffer, ANY_PORT, pin, 20);
    cut_zb_hssi_pma_util_set_xcvr_param("tx_buf", "RX_GAIN", "7");
    cut_zb_hssi_pma_util_set_xcvr_param("tx_buf", "TX_TAP", "3");
    // A pin whose chain reaches no wrap: its settings are neither applied nor reported.
    CDB_ATOM_NODE* lost = input_pin("lost_pin", {});
    // The name is unknown and would be reported if the chain reached a wrap, so the empty message
    // list proves that the pin was skipped.
    cut_zb_hssi_pma_util_set_xcvr_param(lost->get_instance_name(), "Bogus", "1");

    EXPECT_TRUE(run());
    EXPECT_TRUE(MSG_SINK::get().messages().empty());
    uint64_t value = 0;
    // Having no ingress to go to, the gain must not fall back to the wrap. TX_TAP belongs to the
    // wrap itself and is still written.
    EXPECT_FALSE(uint_of(wrap, "RX_GAIN", &value));
    ASSERT_TRUE(uint_of(wrap, "TX_TAP", &value));
    EXPECT_EQ(value, 3u);
}

// --- bandwidth ------------------------------------------------------------------------------

struct BANDWIDTH_CASE {
    std::string group;
    bool limited_part;
    // The number of WRAP atoms put into the netlist, each of which counts as one channel.
    int channels;
    std::string message;  // "" when the design passes
};
void PrintTo(const BANDWIDTH_CASE& c, std::ostream* os) {
    *os << (c.group.empty() ? "no group" : "group " + c.group) << ", " << c.channels << " channels";
    if (!c.limited_part) *os << ", part without the limit";
}

class BANDWIDTH : public ::testing::TestWithParam<BANDWIDTH_CASE> {};

TEST_P(BANDWIDTH, ChannelsCountAtThePartsRate) {
    const BANDWIDTH_CASE& c = GetParam();
    dsym_register_element(WRAP, "IPKORATOP_YXTOP_WRAP");
    // The limit depends on two properties of the part: the device group sets the rate per channel,
    // and the trait decides whether there is a limit at all.
    DEV_PART_BUILDER builder(7001, "ZE_TEST_PART");
    builder.family(67, 29).device_group(c.group);
    if (c.limited_part) builder.part_trait(53);
    std::unique_ptr<DEV_DEVICE> device = builder.build();
    // The feature gets no context in this test. It takes the device and the netlist from the
    // process-wide settings, so both must be in place before it runs.
    dmgr_utility_set_current_device(device.get());
    CDB_NETLIST_BUILDER netlist;
    for (int i = 0; i < c.channels; ++i) netlist.atom("ch" + std::to_string(i), WRAP);
    // An atom of another element must not count as a channel. If it did, 29 channels in group B
    // would become 30 and fail.
    netlist.atom("other", INGRESS);
    pflow_env_set_netlist(*PFLOW_ENV::get(), &netlist.netlist());
    MSG_SINK::get().clear();

    HSSI_FPP_BANDWIDTH_LIMITATION feature;
    EXPECT_EQ(feature.netlist_legalize_without_design(), c.message.empty());
    EXPECT_EQ(posted_texts(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    // Both globals point at locals of this test. The checks above are EXPECTs, which do not end
    // the body on failure, so the pointers are cleared before the objects go away.
    pflow_env_set_netlist(*PFLOW_ENV::get(), nullptr);
    dmgr_utility_set_current_device(nullptr);
}

// The total is passed as text with six decimals, as it appears in the message, so the test does
// not repeat the feature's arithmetic.
std::string over(int channels, const char* total, int max) {
    return "The design instantiates " + std::to_string(channels) +
           " Transceiver channels with a cumulative datarate of " + total +
           " Gbps, exceeding the device max datarate limit of 499.000000 Gbps. The max number of Transceiver "
           "channels you can use is " +
           std::to_string(max) + "./EHSSI_HSSI_FPP_BANDWIDTH_LIMITATION";
}

// Group B counts 17.1 Gbps per channel: 29 channels make 495.9 and pass, 30 make 513 and exceed
// 499. Other groups count 28.1: 17 channels make 477.7 and pass, 18 make 505.8. The group must be
// exactly B, so b, BB and no group get the higher rate. A part without the trait passes even with
// 100 channels.
INSTANTIATE_TEST_SUITE_P(Cases, BANDWIDTH,
                         ::testing::Values(BANDWIDTH_CASE{"B", true, 29, ""},
                                           BANDWIDTH_CASE{"B", true, 30, over(30, "513.000000", 29)},
                                           BANDWIDTH_CASE{"A", true, 17, ""},
                                           BANDWIDTH_CASE{"b", true, 18, over(18, "505.800000", 17)},
                                           BANDWIDTH_CASE{"BB", true, 18, over(18, "505.800000", 17)},
                                           BANDWIDTH_CASE{"", true, 18, over(18, "505.800000", 17)},
                                           BANDWIDTH_CASE{"", true, 0, ""}, BANDWIDTH_CASE{"B", false, 100, ""}),
                         CASE_NAME());

TEST(BANDWIDTH_SWITCH, ChecksAPartWithoutTheLimitWhenAsked) {
    // The setting makes the check run on a part that lacks the trait, which would otherwise pass
    // with any number of channels.
    cfg_set_value("hssi_fpp_bandwidth_limitation_disable_device_check", "on");
    dsym_register_element(WRAP, "IPKORATOP_YXTOP_WRAP");
    // No device group is given, so the 28.1 Gbps rate applies and 18 channels are just over the
    // limit.
    std::unique_ptr<DEV_DEVICE> device = DEV_PART_BUILDER(7002, "ZE_OTHER_PART").family(67, 29).build();
    dmgr_utility_set_current_device(device.get());
    CDB_NETLIST_BUILDER netlist;
    for (int i = 0; i < 18; ++i) netlist.atom("ch" + std::to_string(i), WRAP);
    pflow_env_set_netlist(*PFLOW_ENV::get(), &netlist.netlist());
    EXPECT_FALSE(HSSI_FPP_BANDWIDTH_LIMITATION().netlist_legalize_without_design());
    EXPECT_EQ(posted_texts(), std::vector<std::string>{over(18, "505.800000", 17)});
    pflow_env_set_netlist(*PFLOW_ENV::get(), nullptr);
    dmgr_utility_set_current_device(nullptr);
}

// --- connectivity-check wrapper -------------------------------------------------------------

class CONNECTIVITY_WRAPPER : public ::testing::TestWithParam<SYNTH_XCVR_FAMILY> {};

TEST_P(CONNECTIVITY_WRAPPER, ChecksOnlyZeFamilyDevices) {
    XCVR_PART_FIXTURE fx(GetParam());
    fx.add_atom("ksmm", static_cast<DEV_ELEMENT_ENUM>(3538));
    // The shared HSSI utility is set up with this part and netlist before the device data is
    // fetched for the context below.
    hssi_get_util()->init(&fx.part->device.device(), &fx.builder.netlist(), 1, true, false);
    HSSI_FEATURE_CONTEXT context;
    context.m_env = PFLOW_ENV::get();
    context.m_device_data = hssi_get_device_data();
    HSSI_FEATURE_CONNECTIVITY_CHECK feature;
    feature.set_context(&context);
    // The result is ignored, since the test asks only whether the check was entered and not what
    // it found.
    feature.netlist_legalize_without_design();
    // The profile counter of the inner check serves as evidence of the call: one entry for a ZE
    // part, none for a ZC part, where the wrapper returns without checking.
    EXPECT_EQ(gen_profile_bins_call_count("HSSI", "HSSI_CONNECTIVITY_CHECK::check_hssi_connectivity"),
              GetParam() == SYNTH_XCVR_FAMILY::ZE ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Families, CONNECTIVITY_WRAPPER,
                         ::testing::Values(SYNTH_XCVR_FAMILY::ZE, SYNTH_XCVR_FAMILY::ZC), CASE_NAME());

}  // namespace
