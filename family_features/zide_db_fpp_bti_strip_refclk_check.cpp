// The BTI reference-clock check of the M3 strips: every strip that preserves PAM4 slave or unused
// channels needs exactly one stable reference clock of a legal frequency, named by the pin's
// HSSI_PARAMETER assignments "refclk_divider_use_as_bti_clock" and "refclk_divider_input_freq", and it
// must be the one the PAM4 slave channels use. It runs on the first post-placement pass of the process;
// its first result is the process's answer from then on.
#include "family_features/hssi_family_features_process_state.h"
#include "family_features/zide_db_fpp_bti_mitigation.h"

#include "checker/hssi_atom_bit_vector.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_singleton.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_navigation.h"
#include "foundation/hssi_format.h"
#include "messages/hssi_messages.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cfg/cfg.h"
#include "platform/cga/cga_interface.h"
#include "platform/cut/cut_atom_util.h"
#include "platform/cut/cut_hssi_netlist_util.h"
#include "platform/cut/cut_zb_hssi_pma_util.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_pad.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/msg/msg.h"
#include "platform/pflow/pflow_env.h"

#include <cerrno>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

// The reference-clock multiplexer's inputs, by select value.
constexpr DB_INPUT_PORT_TYPE REFCLK_MUX_INPUTS[] = {
    HSSI_IPORT_REFCLK_MUX_0, HSSI_IPORT_REFCLK_MUX_1, HSSI_IPORT_REFCLK_MUX_2,
    HSSI_IPORT_REFCLK_MUX_3, HSSI_IPORT_REFCLK_MUX_4, HSSI_IPORT_REFCLK_MUX_5,
    HSSI_IPORT_REFCLK_MUX_6, HSSI_IPORT_REFCLK_MUX_7, HSSI_IPORT_REFCLK_MUX_8};
// In hertz, like the assignment it is compared with. The comparison is strict, so exactly
// 125000000 is accepted.
constexpr long MIN_BTI_REFCLK_FREQ = 125000000;
// Used only for a trace message; a channel with fewer pads is still scanned.
constexpr size_t PADS_PER_CHANNEL = 4;

bool debug_on() { return HSSI_FAMILY_FEATURES_PROCESS_STATE::bti_check_debug(); }

// The arguments are evaluated by the caller even when tracing is off, so costly text should be
// built behind debug_on().
template <typename... ARGS> void debug(const char* format, const ARGS&... args) {
    if (debug_on()) hssi_debug_trace(format, args...);
}

void post_error(const std::string& text) { std::unique_ptr<MSG_BASE>(msg_EHSSI_HSSI_BTI_INFO_EEE(text))->post(); }
void post_info(const std::string& text) { std::unique_ptr<MSG_BASE>(msg_IHSSI_HSSI_BTI_REF_INFO(text))->post(); }

std::string short_name(const FPP_CELL* cell) { return strip_location_name_suffix(cell->name()); }

// What one strip has shown so far; a fresh one is made for each strip. The pam4 members come from
// the design's PAM4 slave channels, the bti members from the pins' assignments, and the decision
// at the end compares the two groups. A null cell or a zero frequency means none seen yet.
struct STRIP_STATE {
    FPP_CELL* pam4_refclk = nullptr;
    std::string first_pam4_channel;
    uint64_t pam4_freq = 0;
    FPP_CELL* bti_refclk = nullptr;
    long bti_freq = 0;
    std::string bank_name;
    // True once a pad of the strip matches a per-pin request; it limits such a request to the
    // strips that hold the requested pins.
    bool pin_flag = false;
    bool mykon_channel = false;
};

// The index is the key that joins a strip's channels with its reference-clock pins, so both have
// to be filed under the value given here.
int strip_of(const FPP_LOCATION* location) {
    HSSI_ERROR_MESSAGE_SINGLETON* holder = HSSI_ERROR_MESSAGE_SINGLETON::get();
    // Without a checker model there is no strip geometry: the device is one strip.
    return holder != nullptr && holder->checker() != nullptr ? holder->checker()->get_strip_index(location) : 0;
}

}  // namespace

std::string strip_location_name_suffix(const std::string& name) {
    // The order of the two marks matters, not their position in the name: "~DIFF" is looked for
    // first. For example "clk~CLUSTER~DIFF" becomes "clk~CLUSTER", while "clk~CLUSTER" becomes
    // "clk".
    for (const char* cut : {"~DIFF", "~CLUSTER"}) {
        const size_t at = name.find(cut);
        if (at != std::string::npos) return name.substr(0, at);
    }
    return name;
}

// Works in three stages: it groups channel and reference-clock locations by strip, gathers what
// the placed cells and assignments of a strip say, then decides per strip. An error does not end
// the loop, so one run reports the problems of all strips.
bool ZIDE_DB_FPP_BTI_MITIGATION::check_bti_errors() {
    // Tested before the once-per-process claim, so a switched-off check does not use it up.
    if (!cfg_is_on("hssi_mk3_bti_err_check", true)) return true;
    // The check runs once per process: its first answer stands for every later call.
    if (!HSSI_FAMILY_FEATURES_PROCESS_STATE::take_bti_check()) {
        // Copied into this instance so that bti_check_result() gives the process's answer here
        // too.
        m_bti_check_result = HSSI_FAMILY_FEATURES_PROCESS_STATE::bti_check_result();
        debug("End of BTI check %d", static_cast<int>(m_bti_check_result));
        return m_bti_check_result;
    }
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    if (device == nullptr || fpp_device() == nullptr) return true;
    const DEV_PAD_INFO* pad_info = device->get_pad_info();
    PFLOW_ENV* env = PFLOW_ENV::get();
    // Has to be handed back through destroy at the end. There is no return between the two calls,
    // and an early exit added there would have to release it as well.
    CUT_HSSI_NETLIST_UTIL* netlist_util =
        CUT_HSSI_NETLIST_UTIL::create(env->netlist(), env->base_family(), env->user_family());
    const CUT_ZB_HSSI_PMA_UTIL pma_util(netlist_util);
    const FPP_SYMBOL m3_channel_type = FPP_SYMBOL::use("HSSI_M3_DUPLEX_CHANNEL_CLUSTER");
    const FPP_SYMBOL io_pad_type = FPP_SYMBOL::use("IO_PAD");
    const FPP_SYMBOL io_cluster_type = FPP_SYMBOL::use("IO_CLUSTER");
    const FPP_SYMBOL io_bank_type = FPP_SYMBOL::use("IO_BANK");
    debug("Start of BTI check");

    // Device scan: the M3 channels and the reference-clock pins behind their multiplexers, by strip.
    std::map<int, std::vector<FPP_LOCATION*>> channels;
    std::map<int, std::vector<FPP_LOCATION*>> refclks;
    std::set<const FPP_LOCATION*> visited_dividers;
    for (FPP_LOCATION* channel : fpp_device()->get_locations(m3_channel_type)) {
        const int strip = strip_of(channel);
        // Filed before the transceiver lookup below, so a channel without an HSSI_XCVR location
        // still takes part in the pad scan.
        channels[strip].push_back(channel);
        const FPP_LOCATION* xcvr = hssi_find_leaf_location_of_type(channel, "HSSI_XCVR");
        if (xcvr == nullptr) continue;
        std::vector<FPP_LOCATION*> muxes;
        hssi_find_fanin_locations_of_type(xcvr, FPP_SYMBOL::NULL_VALUE, "REFCLK_MUX", FPP_SYMBOL::NULL_VALUE, muxes);
        if (muxes.empty()) continue;
        std::vector<FPP_LOCATION*> dividers;
        // Only the first multiplexer found is traced back to its dividers.
        hssi_find_fanin_locations_of_type(muxes.front(), FPP_SYMBOL::NULL_VALUE, "REFCLK_DIVIDER",
                                          FPP_SYMBOL::NULL_VALUE, dividers);
        for (const FPP_LOCATION* divider : dividers) {
            // Channels can share a divider. It is counted once, under the strip of the first
            // channel that reaches it; a second entry would make one pin look like two reference
            // clocks.
            if (!visited_dividers.insert(divider).second) continue;
            const FPP_LOCATION* parent = divider->parent();
            if (parent == nullptr) continue;
            // The pin is not below the divider itself, so the search goes up to the parent and
            // takes the first IO cluster under it.
            const std::vector<FPP_LOCATION*> io_clusters = parent->get_descendants(io_cluster_type);
            if (!io_clusters.empty()) refclks[strip].push_back(io_clusters.front());
        }
    }

    // Requests.
    const bool global_request =
        CUT_ATOM_UTIL::is_bti_mitigation_enabled(true) || CUT_ATOM_UTIL::is_bti_mitigation_enabled(false);
    // Needed here as well because the constructor collects pins only when the mitigation is
    // enabled and no global request is set.
    collect_channel_specific_pins();
    std::set<std::string> bti_pin_names;
    std::string pins_text = "BTI Data pins: ";
    for (const DEV_PAD* pad : m_channel_specific_pads) {
        const std::string& name = pad->get_string_data(HSSI_PAD_STRING_NAME);
        bti_pin_names.insert(name);
        // Pad locations are matched by name further down, with or without the prefix: a pin AB12
        // is stored as "AB12" and "PIN_AB12".
        bti_pin_names.insert("PIN_" + name);
        pins_text += name + ",";
    }

    // Only ever changes from true to false; one failing strip fails the whole check.
    bool result = true;
    for (const auto& [strip, strip_channels] : channels) {
        debug("------HSSI Strip %d--------", strip);
        debug("%s", pins_text);
        // Used in trace output only. Strip 7 gives 7 % 3 = 1 and 7 / 3 = 2, hence "hssi_1_2".
        const std::string bank_tag = hssi_format_to_string("hssi_%d_%d", strip % 3, strip / 3);
        STRIP_STATE s;
        for (FPP_LOCATION* channel : strip_channels) {
            // An empty channel skips the netlist part but still has its pads scanned, since a
            // preserved unused channel may hold no cell at all.
            if (!channel->get_cells().empty()) {
                const FPP_CELL* first = channel->get_cells().front();
                const FPP_CELL* xcvr = hssi_find_descendant_cell_of_type(first, "HSSI_XCVR", true);
                // An occupied channel whose transceiver is absent or unplaced is left out
                // altogether, pad scan included.
                if (xcvr == nullptr || xcvr->location() == nullptr) {
                    debug("Channel %s no location", first->name());
                    continue;
                }
                if (xcvr->location()->y() < 1000) s.mykon_channel = true;
                const CDB_ATOM_NODE* xcvr_atom = atom_of_cell(const_cast<FPP_CELL*>(xcvr));
                // Stays 0 when the parameter cannot be read, which treats the channel as not being
                // a PAM4 slave.
                int pam4_slave = 0;
                if (xcvr_atom != nullptr &&
                    cga_current_interface()->get_enum_data(xcvr_atom, HSSI_PARAM_PAM4_SLAVE, &pam4_slave) &&
                    pam4_slave == 1) {
                    const std::string path = xcvr_atom->get_string_hpath();
                    std::vector<FPP_CELL*> muxes;
                    hssi_collect_fanin_cells_of_type(muxes, xcvr, "REFCLK_MUX", "");
                    // Covers all multiplexers of the channel: one whose selected input leads back
                    // to an IO cluster is enough to avoid the error below.
                    bool connected = false;
                    for (FPP_CELL* mux : muxes) {
                        const CDB_ATOM_NODE* mux_atom = atom_of_cell(mux);
                        int select = -1;
                        if (mux_atom == nullptr ||
                            !cga_current_interface()->get_enum_data(mux_atom, HSSI_PARAM_REFCLK_MUX_SELECT, &select)) {
                            debug("Reference-clock multiplexer %s has no select value; passed over", mux->name());
                            continue;
                        }
                        // Keeps the index inside the nine-entry input table: select 3 reads
                        // HSSI_IPORT_REFCLK_MUX_3, and 9 is passed over. Changing the table means
                        // changing this bound.
                        if (select < 0 || select > 8) continue;
                        // Only the selected input is followed, so clocks wired to the other inputs
                        // do not count as this channel's reference clock.
                        const CDB_ATOM_ITERM* input = mux_atom->get_input_term_by_type(REFCLK_MUX_INPUTS[select]);
                        const CDB_ATOM_OTERM* source = input != nullptr ? input->get_source() : nullptr;
                        FPP_CELL* source_cell =
                            source != nullptr ? fpp_design()->cell_with_payload(source->get_atom()->get_id()) : nullptr;
                        std::vector<FPP_CELL*> io_clusters;
                        hssi_collect_fanin_cells_of_type(io_clusters, source_cell, "IO_CLUSTER", "");
                        if (io_clusters.empty()) continue;
                        connected = true;
                        FPP_CELL* refclk = io_clusters.front();
                        // The first clock found becomes the strip's reference and is not replaced
                        // on a mismatch. With clocks A, B, B the second and the third are each
                        // reported against A.
                        if (s.pam4_refclk == nullptr) {
                            s.pam4_refclk = refclk;
                            s.first_pam4_channel = path;
                        } else if (s.pam4_refclk != refclk) {
                            // The same path means one channel whose multiplexers select different
                            // clocks; otherwise two channels disagree. Only the wording differs,
                            // both fail the check.
                            if (s.first_pam4_channel == path) {
                                post_error(hssi_format_to_string("PAM4 unused channel %s are preserved, there are two "
                                                                 "refclk inputs %s %s. All preserved channels need to "
                                                                 "have one refclk",
                                                                 path, short_name(s.pam4_refclk), short_name(refclk)));
                            } else {
                                post_error(hssi_format_to_string(
                                    "PAM4 unused channel %s and %s are preserved, refclk inputs are not same %s %s. "
                                    "All preserved channels need to have the same refclk input.",
                                    s.first_pam4_channel, path, short_name(s.pam4_refclk), short_name(refclk)));
                            }
                            result = false;
                        }
                    }
                    if (!connected) {
                        post_error(hssi_format_to_string(
                            "PAM4 unused channel %s are preserved, no refclk input is connected.", path));
                        result = false;
                    }
                    const uint64_t freq =
                        hssi_get_atom_bit_vector_param(xcvr_atom, HSSI_PARAM_CHANNEL_REFCLK_FREQUENCY);
                    // Zero doubles as not set, so the first nonzero frequency becomes the
                    // reference. For 0, 156250000, 312500000 the second value is stored and the
                    // third is reported. A zero read after that is a mismatch too.
                    if (s.pam4_freq == 0) {
                        s.pam4_freq = freq;
                    } else if (freq != s.pam4_freq) {
                        post_error(hssi_format_to_string(
                            "PAM4 unused channel %s is preserved, refclk frequency is %lu. PAM4 unused channel %s is "
                            "preserved, refclk frequency is %lu. All preserved channels need to have the same refclk "
                            "frequency.",
                            s.first_pam4_channel, s.pam4_freq, path, freq));
                        result = false;
                    }
                }
            }
            // Pad scan: does a preserved pin lie in this strip, and which bank is it.
            const std::vector<FPP_LOCATION*> pads = channel->get_descendants(io_pad_type);
            if (pads.size() < PADS_PER_CHANNEL) debug("HSSI channel %s has less then 4 pad", channel->name());
            for (const FPP_LOCATION* pad : pads) {
                if (bti_pin_names.count(pad->name()) != 0) {
                    s.pin_flag = true;
                    debug("Channel Pin %s is BTI enabled", pad->name());
                }
                // The first pad with an IO_BANK ancestor names the strip's bank. The name serves
                // the messages only and stays empty when no pad has such an ancestor.
                if (s.bank_name.empty()) {
                    const FPP_LOCATION* bank = pad->ancestor(io_bank_type);
                    if (bank != nullptr) s.bank_name = bank->name();
                }
                // A second way to recognise a requested pin, by the identity of the device pad
                // rather than by name. It works even if the location name matches neither stored
                // spelling; either match raises the same flag.
                const DEV_PAD* device_pad =
                    pad_info != nullptr ? pad_info->get_pad_by_global_id(static_cast<DEV_GLOBAL_ID>(pad->payload()))
                                        : nullptr;
                if (device_pad != nullptr && m_channel_specific_pads.count(device_pad) != 0) {
                    s.pin_flag = true;
                    debug("Channel Pin %s is BTI enabled", pad->name());
                }
            }
        }
        if (s.mykon_channel) debug("Mykon has HSSI channel");

        // The strip's reference-clock pins and their BTI assignments.
        std::string refclk_text = "HSSI refclk: ";
        int position = 0;
        for (const FPP_LOCATION* location : refclks[strip]) {
            // Counted before the empty pins are skipped, so the traced index refers to the strip's
            // full pin list: a clock on the third pin is reported as index 2, even if the first
            // two are unused.
            ++position;
            if (debug_on()) refclk_text += location->name() + " ";
            if (location->get_cells().empty()) continue;
            FPP_CELL* cell = location->get_cells().front();
            const FPP_CELL* pad_cell = hssi_find_descendant_cell_of_type(cell, "IO_PAD", true);
            const CDB_ATOM_NODE* pad_atom =
                pad_cell != nullptr ? atom_of_cell(const_cast<FPP_CELL*>(pad_cell)) : nullptr;
            if (pad_atom == nullptr) continue;
            BRANEL::XCVR_PARAM_MAP params;
            pma_util.get_xcvr_param_assignment(pad_atom, params);
            bool bti_clock = false;
            long freq = 0;
            for (const auto& [name, value] : params[pad_atom]) {
                if (name == "refclk_divider_use_as_bti_clock" && value == "true") bti_clock = true;
                if (name == "refclk_divider_input_freq") {
                    // strtol sets errno on overflow but does not clear it, so an old error would
                    // otherwise reject a good value. Text without leading digits, zero, negative
                    // and overflowing values all leave freq at 0.
                    errno = 0;
                    char* end = nullptr;
                    const long parsed = std::strtol(value.c_str(), &end, 10);
                    if (errno == 0 && end != value.c_str() && parsed > 0) freq = parsed;
                }
            }
            // A pin counts as the BTI clock only with both assignments. One marked for use but
            // lacking a usable frequency is passed over, and a strip that needs a clock then ends
            // in the missing-clock error below.
            if (!bti_clock || freq == 0) continue;
            // A frequency that is too low fails the check, yet the pin is still recorded as the
            // strip's clock. That way 100000000 gives this error without a misleading one about a
            // missing clock.
            if (freq < MIN_BTI_REFCLK_FREQ) {
                post_error(hssi_format_to_string(
                    "VSF assignment refclk_divider_input_freq=%d is not a legal frequency.", freq));
                result = false;
            }
            // The first clock is kept and later ones are only reported, so the comparison with the
            // PAM4 clock further down uses the first.
            if (s.bti_refclk != nullptr) {
                post_error(hssi_format_to_string(
                    "Two reference clocks (%s, %s) have been specified for preserving unused transceiver channels in "
                    "HSSI IO BANK %s.\n       Only one reference clock is allowed to be specified using the VSF "
                    "assignment set_instance_assignment -name HSSI_PARAMETER \"refclk_divider_use_as_BTI_clock=TRUE\" "
                    "-to inst_name. See M-tile User Guide for more information. ",
                    short_name(s.bti_refclk), short_name(cell), s.bank_name));
                result = false;
                continue;
            }
            s.bti_refclk = cell;
            s.bti_freq = freq;
            post_info(hssi_format_to_string(
                "REFCLK %s at location %s is used to preserve unused channels\n               Please ensure that "
                "this is a stable running clock and not dynamically changing.\n               See M-Tile "
                "Transceiver PHY User Guide for more information.",
                short_name(cell), strip_location_name_suffix(location->name())));
            debug("%s_bti_refclk_index:%d ", bank_tag, position - 1);
            if (s.pam4_refclk != nullptr) debug("PAM4 bti_refclk %s ", s.pam4_refclk->name());
        }
        debug("%s %d", refclk_text, position);

        // Decision.
        const bool requested = global_request || (!m_channel_specific_pads.empty() && s.pin_flag);
        // Nothing is to be preserved in this strip. That is fine without a BTI clock, but a clock
        // named here points to a forgotten request and fails the check.
        if (!requested && s.pam4_refclk == nullptr) {
            if (s.bti_refclk != nullptr) {
                post_error(hssi_format_to_string(
                    "Reference clock (%s) has been specified to preserve unused transceiver channels in HSSI IO BANK "
                    "%s.\n        However, VSF assignment PRESERVE_UNUSED_XCVR_CHANNEL has been not been specified "
                    "for this IO bank. See M-tile User Guide for more information.",
                    short_name(s.bti_refclk), s.bank_name));
                result = false;
            }
            continue;
        }
        debug("BTI is on global:%d  ch:%d", static_cast<int>(global_request), static_cast<int>(s.pin_flag));
        if (s.bti_refclk == nullptr) {
            const char* no_clock_tail =
                "\n      However, no reference clock has been specified using the VSF assignments "
                "set_instance_assignment -name HSSI_PARAMETER \"refclk_divider_use_as_BTI_clock=TRUE\" and "
                "set_instance_assignment -name HSSI_PARAMETER \"refclk_divider_input_freq=<frequency in Hz>\". See "
                "M-tile User Guide for more information. ";
            // When a strip has both a request and PAM4 slave channels, the request decides the
            // wording.
            if (requested) {
                post_error("VSF assignment PRESERVE_UNUSED_XCVR_CHANNEL has been specified to preserve unused "
                           "transceiver channels in HSSI IO BANK " +
                           s.bank_name + "." + no_clock_tail);
            } else {
                post_error("PAM4 slave transceiver channel(s) have been asked to be preserved in HSSI IO BANK " +
                           s.bank_name + "." + no_clock_tail);
            }
            result = false;
        } else if (s.pam4_refclk != nullptr) {
            // The cast loses nothing because only positive values are stored in bti_freq. The
            // match must be exact, as no tolerance is applied.
            if (s.pam4_freq != static_cast<uint64_t>(s.bti_freq)) {
                post_error(hssi_format_to_string(
                    "): Reference clock frequency for preserving PAM4 slave channel is different than the one "
                    "specified using HSSI_PARAMETER VSF assignment. PAM4 preserved channel refclk frequency is %ld "
                    "MHz and VSF assignment refclk frequency is %ld MHz. Please change PAM4 IP to make refclk "
                    "frequency same as VSF assignment. See M-tile User Guide for more information. ",
                    static_cast<long>(s.pam4_freq), s.bti_freq));
                result = false;
            }
            // Compares the cells themselves, independently of the frequency test above, so a strip
            // can report both differences.
            if (s.pam4_refclk != s.bti_refclk) {
                post_error(hssi_format_to_string(
                    "Reference clock for preserving PAM4 slave channel is different than the one specified using "
                    "the HSSI_PARAMETER VSF assignment. PAM4 preserved channel refclk is %s and VSF assignment "
                    "refclk is %s. Please change the design to connect PAM4 slave channel's refclk input to "
                    "pll_refclk0. See M-tile User Guide for more information.",
                    short_name(s.pam4_refclk), short_name(s.bti_refclk)));
                result = false;
            }
        }
    }
    CUT_HSSI_NETLIST_UTIL::destroy(netlist_util);
    debug("End of BTI check %d", static_cast<int>(result));
    // Recorded for the process as well as in the member below: later calls, from this or another
    // instance, return this value without checking again.
    HSSI_FAMILY_FEATURES_PROCESS_STATE::record_bti_check_result(result);
    m_bti_check_result = result;
    return result;
}
