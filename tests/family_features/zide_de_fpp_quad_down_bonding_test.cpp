// Powered-down ZE banks: global BTI mitigation, conflicting requests, the legal groups of one
// shoreline on parts with a table, and the warning for every bank powered down.
#include "device_model/hssi_device_data_access.h"
#include "device_model/hssi_util.h"
#include "family_features/zide_de_fpp_quad_down_bonding.h"
#include "modules/hssi_feature_context.h"
#include "platform/cut/cut_bti_testing.h"
#include "platform/cut/cut_quad_down_testing.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_part_manager_testing.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/pflow/pflow_env.h"
#include "tests/support/case_names.h"
#include "tests/support/zc_ze_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Feeds made-up power-down requests to ZIDE_DE_FPP_QUAD_DOWN_BONDING on a generated ZE part and
// checks both the returned bool and the exact messages. A case lists banks with their OFF and ON
// pins, plus switches for the device, the variant and the inputs that can be unavailable. The test
// body puts all of this into the shared part, quad and utility state first and only then runs
// netlist_legalize_without_design(). Helpers build the long expected texts, so a case names just
// banks, pins and legal groups.
struct BANK {
    std::string name;
    std::vector<std::string> off;
    std::vector<std::string> on;
};

// Cases fill the fields by position, so one that changes a late field must spell out the defaults
// before it: 620, 63, true, false repeats three defaults to reach quads_known. A new field belongs
// at the end, or the existing cases shift.
struct QUAD_DOWN_CASE {
    const char* what;
    std::vector<BANK> banks;
    bool result;
    // Complete texts in the expected order; an empty list means that nothing at all may be
    // reported.
    std::vector<std::string> messages;
    // The cases expect the group table to apply to 620 with variant 63, and not to 627 or to 620
    // with variant 62.
    int base_device = 620;
    int variant = 63;
    bool global_bti = true;
    bool quads_known = true;
    bool bonded_out_known = true;
};
// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// QUAD_DOWN_CASE; without it a failure would print the raw bytes of the case.
void PrintTo(const QUAD_DOWN_CASE& c, std::ostream* os) { *os << c.what; }

// The banks follow the package code in name order, although the test hands them over as 4C, 1A,
// 1B, 1C, 4A: the key must not depend on the order in which they arrive.
const char* const SIGNATURE = "ZE7_F1_1A_1B_1C_4A_4C";

// The legal list holds the groups of one shoreline only, sorted: the table order 1B, 4A and 4C, 1A
// and 1C, 4A becomes "1A and 1C, 1B" on the left and "4A, 4A and 4C" on the right. Pins are joined
// by commas here, but by " | " in the other messages.
std::string illegal(const std::string& banks, const std::string& pins, const std::string& legal) {
    return "VSF assignment(s) 'set_instance_assignment -name PRESERVE_UNUSED_XCVR_CHANNEL OFF -to <pin_name>' "
           "illegally powers down HSSI bank " +
           banks + " together. " + pins +
           ". Remove some of the VSF assignments to ensure the bank groups being powered down together are among "
           "the legal combinations: " +
           legal + "./EHSSI_HSSI_ILLEGAL_POWERED_DOWN_QUAD_GROUP";
}

std::string warned(const std::string& bank, const std::string& pins) {
    return "Preservation of VXT Transceiver channels in bank '" + bank +
           "' has been disabled using the VSF assignment(s) 'set_instance_assignment -name "
           "PRESERVE_UNUSED_XCVR_CHANNEL OFF -to " +
           pins +
           "'. The performance of these transceivers will degrade with time and you might not be able to use them "
           "in the future. If this is intended, the critical warning can be eliminated using the VSF assignment "
           "'set_global_assignment -name MESSAGE_DISABLE "
           "24432'./WHSSI_HSSI_DISABLE_PRESERVATION_OF_UNUSED_XCVR_CHANNEL";
}

class QUAD_DOWN : public ::testing::TestWithParam<QUAD_DOWN_CASE> {};

TEST_P(QUAD_DOWN, ChecksThePowerDownRequest) {
    const QUAD_DOWN_CASE& c = GetParam();
    XCVR_PART_FIXTURE fx(SYNTH_XCVR_FAMILY::ZE);
    const DEV_BASIC_INFO* basic = fx.part->device.device().get_basic_info();
    // The record is copied, edited and handed back to the manager; package code F1 has to match
    // the one inside SIGNATURE for the table entry to be found.
    DEV_PART_RECORD part = *dev_part_manager_find_part(basic->get_part_enum());
    part.family_variant = c.variant;
    part.package_code = "F1";
    dev_part_manager_add_part(part);
    DEV_DEVICE_RECORD device = *dev_part_manager_find_device(basic->get_device_enum());
    device.base_device = static_cast<DEV_DEVICE_ENUM>(c.base_device);
    dev_part_manager_add_device(device);

    // With mitigation off, the case powers down 1A alone, which is no legal group either, yet it
    // expects only NO_BTI: this check has to end the legalization before the groups are looked at.
    cut_set_global_bti_mitigation(c.global_bti);
    CUT_QUAD_DOWN_BOND_INFO_MAP quads;
    for (const BANK& bank : c.banks) {
        _QUAD_DOWN_BOND_INFO_& info = quads["key_" + bank.name];
        info.m_quad_key = "key_" + bank.name;
        info.m_quad_name = bank.name;
        // Each bank gets the same tile, so the left and right shorelines the cases expect cannot
        // come from this field.
        info.m_top_blc_gid = fx.part->strips[0].tiles[0];
        info.m_powered_down_pins = bank.off;
        info.m_powered_on_pins = bank.on;
        // Both flags follow from the pin lists, and both are true when a bank has OFF and ON pins,
        // which is the conflict the feature must refuse.
        info.m_is_powered_down = !bank.off.empty();
        info.m_is_powered_on = !bank.on.empty();
    }
    cut_ze_set_info_for_hssi_powered_down_quads(quads);
    if (c.bonded_out_known) cut_ze_set_bonded_out_quads({"4C", "1A", "1B", "1C", "4A"});
    // The first entry is a decoy whose signature is only the start of a longer one. A lookup that
    // accepted it would allow 1A alone and reject 1A with 1C, so the group cases would fail.
    fx.part->device_data.m_powered_down_quad_groups = {{"ZE7_F1_1A_1B", {"1A"}},
                                                       {SIGNATURE, {"1B", "4A and 4C", "1A and 1C", "4A"}}};
    fx.part->make_current();
    hssi_get_util()->init(&fx.part->device.device(), &fx.builder.netlist(), 1, true, false);
    if (!c.quads_known) cut_ze_fail_info_for_hssi_powered_down_quads();

    HSSI_FEATURE_CONTEXT context;
    context.m_env = PFLOW_ENV::get();
    context.m_device_data = hssi_get_device_data();
    ZIDE_DE_FPP_QUAD_DOWN_BONDING feature;
    feature.set_context(&context);
    // Cleared right before the call, so that messages from the setup above are not compared.
    MSG_SINK::get().clear();

    EXPECT_EQ(feature.netlist_legalize_without_design(), c.result);
    std::vector<std::string> texts;
    for (const MSG_RECORD& record : MSG_SINK::get().messages()) texts.push_back(record.text);
    // Comparing whole vectors also catches extra, missing or reordered messages, such as a warning
    // issued next to an error.
    EXPECT_EQ(texts, c.messages);
}

const std::string NO_BTI =
    "Kelto Tovira 5 VXT Transceivers does not support \"set_global_assignment -name PRESERVE_UNUSED_XCVR_CHANNEL "
    "OFF\". If you do not want to preserve unused VXT XCVR Quads to save power, use the instance-based VSF "
    "assignment \"set_instance_assignment -name PRESERVE_UNUSED_XCVR_CHANNEL OFF -to <pin_name>\".Refer to the "
    "Transceiver PHY User Guide for more information./EHSSI_HSSI_TRY_TO_DISABLE_GLOBAL_BTI_MITIGATION";

// Banks are listed out of name order on purpose: 4A, 1C, 1A, 2A must give warnings for 1A, 1C, 2A,
// 4A. There, 1A with 1C and 4A alone are legal groups, while 2A is in no group and is still warned
// about. In the right-shoreline case 1B is legal alone but 4C is not, so one error appears and no
// warnings.
INSTANTIATE_TEST_SUITE_P(
    Cases, QUAD_DOWN,
    ::testing::Values(
        QUAD_DOWN_CASE{"global mitigation off", {{"1A", {"p0"}, {}}}, false, {NO_BTI}, 620, 63, false},
        QUAD_DOWN_CASE{"a bank both off and on; the first in bank order is reported",
                       {{"4A", {"p9"}, {"p8"}}, {"1B", {"p1", "p2"}, {"p3"}}},
                       false,
                       {"Customer has powered down bank '1B' via VSF assignment(s) 'set_instance_assignment -name "
                        "PRESERVE_UNUSED_XCVR_CHANNEL OFF -to p1 | p2', but meanwhile also powered on the same bank "
                        "via VSF assignment(s) 'set_instance_assignment -name PRESERVE_UNUSED_XCVR_CHANNEL ON -to "
                        "p3'. Please either power on or power down the bank to solve the conflicts./"
                        "EHSSI_HSSI_CONFLICTING_POWER_DOWN_QUAD_SETTING"}},
        QUAD_DOWN_CASE{"no quad information: false without a message", {}, false, {}, 620, 63, true, false},
        QUAD_DOWN_CASE{"bonded-out banks unknown: false without a message",
                       {{"1A", {"p0"}, {}}},
                       false,
                       {},
                       620,
                       64,
                       true,
                       true,
                       false},
        QUAD_DOWN_CASE{"a part without a table: no group check, no warning",
                       {{"1A", {"p0"}, {}}, {"1B", {"p1"}, {}}},
                       true,
                       {},
                       627},
        QUAD_DOWN_CASE{
            "another variant of the table's device", {{"1A", {"p0"}, {}}, {"1B", {"p1"}, {}}}, true, {}, 620, 62},
        QUAD_DOWN_CASE{"legal groups on both shorelines; every bank is warned about",
                       {{"4A", {"p4"}, {}}, {"1C", {"p2", "p3"}, {}}, {"1A", {"p0"}, {}}, {"2A", {"p9"}, {}}},
                       true,
                       {warned("1A", "p0"), warned("1C", "p2 | p3"), warned("2A", "p9"), warned("4A", "p4")}},
        QUAD_DOWN_CASE{"both shorelines illegal: only the left one is reported",
                       {{"1A", {"p0"}, {}}, {"1B", {"p1", "p2"}, {}}, {"4C", {"p4"}, {}}},
                       false,
                       {illegal("1A and 1B", "Pin(s) p0 refer(s) to bank 1A and pin(s) p1, p2 refer(s) to bank 1B",
                                "1A and 1C, 1B")}},
        QUAD_DOWN_CASE{"the right shoreline illegal",
                       {{"1B", {"p1"}, {}}, {"4C", {"p4"}, {}}},
                       false,
                       {illegal("4C", "Pin(s) p4 refer(s) to bank 4C", "4A, 4A and 4C")}},
        QUAD_DOWN_CASE{"nothing powered down", {}, true, {}}),
    CASE_NAME());

}  // namespace
