/*
 * Turns the project's requests and the device kind into one decision about the unused-channel
 * clock work-around, then carries it out after placement. The constructor settles the request
 * flags, with a global request displacing per-pin ones, and posts device-related messages.
 * post_process_legal_placement first runs the reference-clock check, whose result it hands on,
 * then filters by family and by process-wide state before run_workaround looks for empty channel
 * sub-locations. That step either warns that nothing was requested or hands the lists to the
 * routines that apply the work-around. The process state carries settled decisions and posted
 * warnings across instances of this class.
 */
#include "family_features/zide_db_fpp_bti_mitigation.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "family_features/hssi_family_features_process_state.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "messages/hssi_messages.h"
#include "netlist_ops/hssi_clock_sources.h"
#include "netlist_ops/hssi_dummy_bti_refclk_mux.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_chip_db_entry.h"
#include "platform/cfg/cfg.h"
#include "platform/cut/cut_atom_io.h"
#include "platform/cut/cut_atom_util.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_pad.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/gen/gen_profile.h"
#include "platform/hdb/acf_variable_family.h"
#include "platform/hdb/hdb_assignment.h"
#include "platform/hdb/hdb_instance_name.h"
#include "platform/hdb/hdb_section.h"
#include "platform/msg/msg.h"
#include "platform/pflow/pflow_env.h"

#include <cstdio>
#include <memory>

namespace {

// The power regions of the left and the right strip on the strip supply.
constexpr DEV_POWER_REGION_ENUM STRIP_REGIONS[2] = {HSSI_POWER_REGION_LEFT_STRIP, HSSI_POWER_REGION_RIGHT_STRIP};

using PROCESS_STATE = HSSI_FAMILY_FEATURES_PROCESS_STATE;

// Off unless configured. On a mykon1 device of the ZC or ZE base families this gates the feature
// twice: while it is off the constructor answers a request with an information message, and
// post_process_legal_placement stops before the work-around.
bool w_tile_es_preservation() { return cfg_is_on("enable_unused_channel_preservarion_for_W_tile_ES", false); }

// Gives -1 when there is no current device or it has no basic information, so callers can compare
// the result without testing for null themselves.
int current_family() {
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    return device != nullptr && device->get_basic_info() != nullptr
               ? static_cast<int>(device->get_basic_info()->get_family_enum())
               : -1;
}

bool is_zb_family(int family) { return family == HSSI_FAMILY_ZB_TWO_STRIPS || family == HSSI_FAMILY_ZB_15; }

bool variable_applies(ACF_VARIABLE_TYPE_ENUM variable) {
    return acf_variable_includes_family(variable, PFLOW_ENV::get()->user_family());
}

// The value is read only after the variable is known to apply to the user's family and an
// assignment was found; a missing assignment therefore counts as off.
bool instance_option_on(const HDB_INSTANCE_NAME* instance, ACF_VARIABLE_TYPE_ENUM variable) {
    bool on = false;
    return variable_applies(variable) && HDB_DERIVED_OPTION<bool>::get_single_option(instance, variable, &on) && on;
}

// Only a boolean assignment in the global section counts. A missing section, a missing assignment
// or a value of another type gives false, which leaves the voltage readings in run_workaround in
// force.
bool both_strips_powered_assignment() {
    if (!variable_applies(HSSI_VARIABLE_POWER_BOTH_STRIPS)) return false;
    const HDB_SECTION* root = PFLOW_ENV::get()->settings_section();
    const HDB_SECTION* global = root != nullptr ? root->find_section(HDB_SECTION::GLOBAL_SECTION_KIND, "") : nullptr;
    const HDB_ASSIGNMENT* assignment =
        global != nullptr ? global->find_assignment(HSSI_VARIABLE_POWER_BOTH_STRIPS) : nullptr;
    return assignment != nullptr && assignment->get_value().get_value_type() == HDB_VALUE_BOOL &&
           assignment->get_value().get_bool_value();
}

// Takes ownership: the message is deleted once posted, so a caller must add its sub-messages
// beforehand and not touch it afterwards.
void post(MSG_BASE* msg) { std::unique_ptr<MSG_BASE>(msg)->post(); }

}  // namespace

ZIDE_DB_FPP_BTI_MITIGATION::ZIDE_DB_FPP_BTI_MITIGATION() {
    m_debug = cfg_is_on("hssi_enable_BTI_mitigation_debug", false);
    m_enabled = PROCESS_STATE::bti_mitigation_enabled();
    if (!m_enabled) {
        clear_requests();
        m_listed_zb_device = false;
        return;
    }
    // Read once here because it decides two things: whether the CLKUSR pin is checked in
    // run_workaround, and whether a ZB family device gets the work-around at all.
    m_listed_zb_device = hssi_is_listed_zb_base_device();
    m_use_clkusr = m_listed_zb_device;
    m_mykon1_device = CUT_ATOM_UTIL::is_device_using_mykon1();
    m_global_rx = CUT_ATOM_UTIL::is_bti_mitigation_enabled(true);
    m_global_tx = CUT_ATOM_UTIL::is_bti_mitigation_enabled(false);

    // Pins are scanned only without a global request. The chip entry is marked here for per-pin
    // requests, separately for RX and TX.
    if (!m_global_rx && !m_global_tx) {
        collect_channel_specific_pins();
        if (m_channel_rx) mark_chip_unused_clock_mitigation(true);
        if (m_channel_tx) mark_chip_unused_clock_mitigation(false);
    } else {
        // The global request wins over the per-pin ones.
        m_channel_rx = false;
        m_channel_tx = false;
        m_channel_specific_pads.clear();
    }

    const int family = current_family();
    if (is_zb_family(family)) {
        // The request flags stay set on an unlisted device; the same test in
        // post_process_legal_placement is what keeps the work-around from running.
        if (!m_listed_zb_device) {
            if (any_request()) post(msg_WHSSI_HSSI_NO_RX_CLK_WA_NOT_PROD_DEVICE());
            return;
        }
        const CDB_ATOM_NETLIST* netlist = PFLOW_ENV::get()->netlist();
        HSSI_ASSERT(netlist);
        // With the requests cleared, a later run_workaround takes its no-request path: it counts
        // empty channels and warns, but inserts nothing.
        if (!CUT_ATOM_UTIL::design_has_hssi_or_IOs_that_require_calibration(netlist)) {
            if (any_request()) post(msg_WHSSI_HSSI_UNUSED_RXTX_CLOCK_WORKAROUND_NOT_APPLIED());
            hssi_debug_printf(2, "%s",
                              "design_has_hssi_or_IOs_that_require_clkusr_for_calibration is not found BTI disabled");
            clear_requests();
        }
    } else if (hssi_is_zc_or_ze_base_family()) {
        if (m_mykon1_device && !w_tile_es_preservation() && any_request())
            post(msg_IHSSI_HSSI_UNUSED_CH_PRESERVE_NOT_PROD_DEVICE());
    }
}

ZIDE_DB_FPP_BTI_MITIGATION::~ZIDE_DB_FPP_BTI_MITIGATION() = default;

// Resets the four request flags only. The collected pads and marks already written to the chip
// entry stay as they are.
void ZIDE_DB_FPP_BTI_MITIGATION::clear_requests() {
    m_global_rx = false;
    m_global_tx = false;
    m_channel_rx = false;
    m_channel_tx = false;
}

bool ZIDE_DB_FPP_BTI_MITIGATION::pre_placement_legality_checks() { return true; }

// Adds to the pad set and raises the channel flags but resets neither, so a repeated call is
// harmless to the set, and a caller wanting a fresh start must clear them first.
bool ZIDE_DB_FPP_BTI_MITIGATION::collect_channel_specific_pins() {
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    if (device == nullptr) return false;
    const DEV_PAD_INFO* pad_info = device->get_pad_info();
    // A device without pad information has no pin a request could name.
    if (pad_info == nullptr) return false;
    bool found = false;
    for (int pad_id = 0; pad_id < pad_info->get_number_of_pads(); ++pad_id) {
        const DEV_PAD* pad = pad_info->get_pad(pad_id);
        HSSI_ASSERT(pad != 0);
        if (!pad->is_valid_string_enum(HSSI_PAD_STRING_NAME)) continue;
        const HDB_INSTANCE_NAME* instance =
            HDB_INSTANCE_NAME::root()->find_in_descendants(pad->get_string_data(HSSI_PAD_STRING_NAME));
        if (instance == nullptr) continue;
        if (instance_option_on(instance, HSSI_VARIABLE_UNUSED_RX_CLOCK_WORKAROUND)) {
            m_channel_specific_pads.insert(pad);
            m_channel_rx = true;
            found = true;
            if (m_debug)
                std::printf("Iname = %s (channel specific unused rx clock workaround)\n",
                            instance->get_short_hpath(0).c_str());
        }
        // This option asks for RX and TX together, the one above for RX alone. The flags are
        // shared by all pins: if pin A has only the RX option and pin B has this one, both channel
        // flags end up true and the combined work-around is chosen. A pin with both options is
        // stored once.
        if (instance_option_on(instance, HSSI_VARIABLE_PRESERVE_UNUSED_XCVR_CHANNEL)) {
            m_channel_specific_pads.insert(pad);
            m_channel_rx = true;
            m_channel_tx = true;
            found = true;
            if (m_debug)
                std::printf("Iname = %s (channel specific unused rx/tx clock workaround)\n",
                            instance->get_short_hpath(0).c_str());
        }
    }
    if (m_debug && m_channel_rx) {
        std::printf("%s", m_channel_tx ? "Channel Specific Unused RX/TX Clock Workaround is enabled.\n"
                                       : "Channel Specific Unused RX Clock Workaround is enabled.\n");
    }
    return found;
}

// Sets a mark and has no way to take it back; RX and TX are separate marks, so a request for both
// needs two calls.
void ZIDE_DB_FPP_BTI_MITIGATION::mark_chip_unused_clock_mitigation(bool rx) {
    // The stand-in flow holds the compilation's chip entry itself (no database entries without it).
    CDB_CHIP_DB_ENTRY* chip_entry = hssi_chip_db_entry();
    HSSI_ASSERT(chip_entry != 0);
    if (rx) {
        chip_entry->set_unused_rxclk_bti_mitigation(true);
    } else {
        chip_entry->set_unused_txclk_bti_mitigation(true);
    }
}

bool ZIDE_DB_FPP_BTI_MITIGATION::post_process_legal_placement() {
    GEN_PROFILER profiler("HSSI", "ZIDE_DB_FPP_BTI_MITIGATION::post_process_legal_placement");
    // Runs before the enabled test, so the strip check also covers projects without the
    // mitigation. Every early exit below returns its result unchanged.
    const bool result = check_bti_errors();
    if (!m_enabled) return result;
    const int family = current_family();
    if (is_zb_family(family)) {
        if (!m_listed_zb_device) return result;
    } else if (hssi_is_zc_or_ze_base_family()) {
        if (!m_mykon1_device || !w_tile_es_preservation()) return result;
    }
    // One decision per compilation process, whichever module instance runs.
    if (PROCESS_STATE::bti_workaround_settled() || PROCESS_STATE::clkusr_misused()) return result;
    return run_workaround(result);
}

// The incoming result is the check's answer and is passed through on each path that applies
// nothing.
bool ZIDE_DB_FPP_BTI_MITIGATION::run_workaround(bool result) {
    STRIP_ON strip_on = {true, true};
    const CDB_CHIP_DB_ENTRY* chip_entry = chip_db_entry();
    for (int strip = 0; strip < 2; ++strip) {
        // A voltage of zero or less means the strip is off. Without a chip entry both strips count
        // as powered.
        if (chip_entry != nullptr &&
            chip_entry->get_power_region_voltage(HSSI_SUPPLY_VCCEHT, STRIP_REGIONS[strip], 0) <= 0) {
            strip_on[strip] = false;
            if (m_debug) std::printf("%s strip is powered down\n", strip == 0 ? "Left" : "Right");
        }
    }
    // The assignment overrides the readings: a measured left on, right off becomes on for both,
    // and the exit for two dead strips is not reached.
    if (both_strips_powered_assignment()) {
        strip_on = {true, true};
    } else if (!strip_on[0] && !strip_on[1]) {
        if (m_debug)
            std::printf(
                "Unused RX/TX Clock Workaround will not be performed since both HSSI strips are powered down\n");
        return result;
    }

    const bool global_request = m_global_rx || m_global_tx;
    const bool channel_request = m_channel_rx || m_channel_tx;
    // Skipped without a request, since that run only counts channels for the warnings further
    // down.
    if (global_request || channel_request) hssi_insert_dummy_bti_refclk_mux();
    UNUSED_CHANNELS lists;
    // The global search also serves the case without any request, to find out how many channels
    // would go unprotected.
    if (channel_request) {
        find_channel_specific_locations(strip_on, lists);
    } else {
        find_global_locations(strip_on, lists);
    }
    // Channels with both sub-locations empty count on both sides. With 3 both empty, 2 with only
    // TX empty and 1 with only the CDR empty, RX is 4 and TX is 5.
    const int rx_count = static_cast<int>(lists.rx_count());
    const int tx_count = static_cast<int>(lists.tx_count());
    if (rx_count == 0 && tx_count == 0) return result;

    if (!global_request && !channel_request) {
        // Settling here makes later calls in this process stop early, so the search is not
        // repeated.
        PROCESS_STATE::settle_bti_workaround();
        if (PROCESS_STATE::not_enabled_warnings_pending()) {
            auto with_hints = [](MSG_BASE* warning) {
                warning->add_msg(msg_IHSSI_HSSI_UNUSED_RX_CLOCK_WORKAROUND_NOT_ENABLED_SUB_MSG1());
                warning->add_msg(msg_IHSSI_HSSI_UNUSED_RX_CLOCK_WORKAROUND_NOT_ENABLED_SUB_MSG2());
                post(warning);
            };
            if (rx_count != 0) with_hints(msg_WHSSI_HSSI_UNUSED_RX_CLOCK_WORKAROUND_NOT_ENABLED(rx_count));
            if (tx_count != 0) with_hints(msg_WHSSI_HSSI_UNUSED_TX_CLOCK_WORKAROUND_NOT_ENABLED(tx_count));
            PROCESS_STATE::mark_not_enabled_warnings_posted();
        }
        return result;
    }

    if (m_use_clkusr) {
        CDB_ATOM_NODE* clkusr_atom = hssi_find_clkusr_pin_atom(device_info(), fpp_device(), m_debug);
        HSSI_ASSERT(clkusr_atom);
        // A CLKUSR pin driven at this input is used as an output.
        const bool drives_out = clkusr_atom->get_input_term_by_type(HSSI_IPORT_116) != nullptr;
        // Being driven is not enough for misuse: a pin that also has an input buffer can still
        // supply the clock. The misuse state set below ends later calls before they get here.
        if (drives_out && CUT_ATOM_IO::get_input_buffer(clkusr_atom) == nullptr) {
            post(msg_WHSSI_HSSI_UNUSED_XCVR_CHANNELS_NOT_PRESERVED_DUE_TO_INCORRECT_CLKUSR());
            PROCESS_STATE::set_clkusr_misused(true);
            return result;
        }
        PROCESS_STATE::set_clkusr_misused(false);
    }

    const bool rx_requested = m_global_rx || m_channel_rx;
    const bool tx_requested = m_global_tx || m_channel_tx;
    if (m_debug) std::printf("Global unused %s clock workaround ...\n", rx_requested && tx_requested ? "RX-TX" : "RX");
    // An RX-only request draws the deprecation warning, once per process.
    if (!tx_requested && PROCESS_STATE::deprecation_warning_pending()) {
        post(msg_WHSSI_HSSI_UNUSED_RX_DEPRECATED());
        PROCESS_STATE::mark_deprecation_warning_posted();
    }
    // RX and TX must both be requested in the same scope, global or per pin, for the combined
    // work-around; otherwise an RX request gets the RX one.
    if ((m_global_rx && m_global_tx) || (m_channel_rx && m_channel_tx))
        return apply_unused_rxtx_clock_workaround(lists);
    if (m_channel_rx || m_global_rx) return apply_unused_rx_clock_workaround(lists);
    return result;
}
