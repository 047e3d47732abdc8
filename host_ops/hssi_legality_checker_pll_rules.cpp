// The PLL rules of the legality checker that the checker model's rule checks ask: the data rate a PLL
// gives a channel, and the spacing, OTN pairing and fractional-PLL sharing of ATX PLLs. They read the
// atoms' parameters; a parameter an atom does not carry reads as 0.
#include "host_ops/hssi_legality_checker.h"

#include "checker/hssi_atom_bit_vector.h"
#include "checker/hssi_atx_vco_bands.h"
#include "device_model/hssi_device_vocabulary.h"
#include "messages/hssi_messages.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cga/cga_interface.h"
#include "platform/gen/big_time.h"

#include <cstdlib>

namespace {

// An atom without the parameter reads as 0, so a missing setting never compares equal to this.
constexpr int CDB_TRUE = 1;

// Two VCOs this close (in Hz) run at one frequency for the spacing rules.
constexpr int64_t SAME_VCO_HZ = 100000000;
// This limit is inclusive: a difference of exactly 50 MHz still counts as close, whereas a
// difference of exactly SAME_VCO_HZ already counts as apart.
constexpr int64_t FPLL_SHARING_HZ = 50000000;

// A null atom, a failed read and a real zero all give 0. Two atoms that both lack a VCO frequency
// therefore differ by 0 Hz and pass for running at one frequency.
int64_t time_hz(const CDB_ATOM_NODE* atom, CGA_PARAM_ID id) {
    BIG_TIME value;
    if (atom == nullptr || !cga_current_interface()->get_time_value(atom, id, &value)) return 0;
    return value.get_base_value();
}

// Since 0 also stands for "not there", a test against 0 in the rules below holds for a null atom
// or a missing parameter too.
int enum_value(const CDB_ATOM_NODE* atom, CGA_PARAM_ID id) {
    int value = 0;
    if (atom == nullptr || !cga_current_interface()->get_enum_data(atom, id, &value)) return 0;
    return value;
}

CDB_ATOM_TYPE atom_type(const CDB_ATOM_NODE* atom) { return atom != nullptr ? atom->get_atom_type() : CDB_ATOM_TYPE{}; }

std::string hpath(const CDB_ATOM_NODE* atom) { return atom != nullptr ? atom->get_string_hpath() : std::string(); }

// The serial clock of a CGB is divided by its width factor.
int64_t width_factor(const CDB_ATOM_NODE* cgb) {
    // Codes 1, 2 and 3 stand for 2, 4 and 8. Anything else, a missing parameter included, gives 1,
    // which leaves the products and the division in the rate check unchanged.
    switch (enum_value(cgb, HSSI_PARAM_CGB_WIDTH_FACTOR)) {
    case 1:
        return 2;
    case 2:
        return 4;
    case 3:
        return 8;
    default:
        return 1;
    }
}

// Takes ownership of the message: it is deleted once posted, so the caller must not use the
// pointer again.
void post(MSG_POST* msg) {
    msg->post();
    delete msg;
}

}  // namespace

// Compares the PLL's output with the clock the channel needs, within 1 percent, then the widths of
// a bonded pair. At a data rate of 10,000,000,000 with both factors 1, expected_khz is 5,000,000
// and the allowed deviation 50,000: 5.04 GHz passes and 5.06 GHz fails. A width factor of 2 would
// double the expected clock. Without a PLL or a transmit CGB the answer is false and no message is
// posted.
bool HSSI_LEGALITY_CHECKER::hssi_check_pll_data_rate_matches_channel(const CDB_ATOM_NODE* pll_atom,
                                                                     const std::string& channel_name,
                                                                     const CDB_ATOM_NODE* tx_cgb_atom,
                                                                     const CDB_ATOM_NODE* master_cgb_atom,
                                                                     bool bonded) {
    if (pll_atom == nullptr || tx_cgb_atom == nullptr) return false;
    const int64_t cgb_factor = width_factor(tx_cgb_atom);
    const int64_t master_factor = master_cgb_atom != nullptr ? width_factor(master_cgb_atom) : 1;
    const int64_t data_rate = time_hz(tx_cgb_atom, HSSI_PARAM_CGB_DATA_RATE);
    int64_t pll_hz = time_hz(pll_atom, HSSI_PARAM_OUTPUT_CLOCK_FREQUENCY);
    // Not every PLL atom answers to the first parameter, so a zero there sends the question to the
    // alternative one.
    if (pll_hz == 0) pll_hz = time_hz(pll_atom, HSSI_PARAM_PLL_OUTPUT_FREQUENCY_ALT);
    // An unknown data rate skips only the rate comparison; the width check below still runs.
    if (data_rate >= 1) {
        // The PLL clocks both edges: half the data rate, times the dividers behind it (in kHz).
        const int64_t expected_khz = master_factor * cgb_factor * (data_rate / 2000);
        if (std::llabs(pll_hz / 1000 - expected_khz) > expected_khz / 100) {
            post(msg_WHSSI_HSSI_DATA_RATE_MISMATCH(
                hpath(pll_atom), channel_name, static_cast<int>(expected_khz / 1000),
                static_cast<int>(2 * pll_hz / (master_factor * cgb_factor * 1000000))));
            return false;
        }
    }
    // The two widths are compared as raw enum values of two different parameters. The check
    // applies only when the channel is bonded and has a master CGB.
    if (master_cgb_atom != nullptr && bonded &&
        enum_value(master_cgb_atom, HSSI_PARAM_MASTER_CGB_PMA_WIDTH) !=
            enum_value(tx_cgb_atom, HSSI_PARAM_CGB_SER_MODE)) {
        post(msg_WHSSI_HSSI_BOND_MASTER_SLAVE_PMA_WIDTH_MISMATCH(master_cgb_atom->get_instance_name(),
                                                                 tx_cgb_atom->get_instance_name(), channel_name));
        return false;
    }
    return true;
}

// Tells whether the spacing `between` falls short of the rule for this pair. `required` is set
// only when a rule applies: if the VCO frequencies are 100 MHz or more apart, the caller's value
// is left as it was.
bool HSSI_LEGALITY_CHECKER::hssi_are_atx_plls_too_close(const CDB_ATOM_NODE* a, const CDB_ATOM_NODE* b, int32_t between,
                                                        int32_t& required, bool cascade, bool gt) {
    // The GT rule comes first and ignores frequency, cascade and tank selection.
    if (gt) {
        required = 2;
        return between < 2;
    }
    if (std::llabs(time_hz(a, HSSI_PARAM_ATX_VCO_FREQUENCY) - time_hz(b, HSSI_PARAM_ATX_VCO_FREQUENCY)) >= SAME_VCO_HZ)
        return false;
    // Cascade outranks the tank selection. With a spacing of 4, a cascaded pair needs 5 and is too
    // close, a pair with tank 2 on both sides needs 3 and passes, and other pairs need 6 and fail.
    if (cascade)
        required = 5;
    else if (enum_value(a, HSSI_PARAM_ATX_TANK_SELECT) == 2 && enum_value(b, HSSI_PARAM_ATX_TANK_SELECT) == 2)
        required = 3;
    else
        required = 6;
    return between < required;
}

// Posts at most one warning and returns true exactly when it did so. Unlike
// hssi_are_atx_plls_too_close, the required spacing depends here on the VCO band.
bool HSSI_LEGALITY_CHECKER::hssi_warn_atx_plls_too_close(const CDB_ATOM_NODE* a, const CDB_ATOM_NODE* b,
                                                         int32_t between, bool both_gt, bool both_plain) {
    const int64_t fa = time_hz(a, HSSI_PARAM_ATX_VCO_FREQUENCY);
    const int64_t fb = time_hz(b, HSSI_PARAM_ATX_VCO_FREQUENCY);
    if (std::llabs(fa - fb) >= SAME_VCO_HZ) return false;
    // Returning true lets the band rules below post and answer in one expression.
    const auto warn = [&](int32_t required, HSSI_ATX_VCO_BAND band) {
        post(msg_WHSSI_HSSI_ATX_PLLS_DIST_TOO_CLOSE(
            hpath(a), hpath(b), between, required, hssi_atx_vco_band_from_text(band), hssi_atx_vco_band_to_text(band)));
        return true;
    };
    // Either VCO in the low band decides; otherwise one of them must be in the high band.
    const HSSI_ATX_VCO_BAND band_a = hssi_atx_vco_band(fa);
    const HSSI_ATX_VCO_BAND band_b = hssi_atx_vco_band(fb);
    // The low band ignores both_gt and both_plain: a spacing of 5 warns with 6 required, a spacing
    // of 6 is accepted.
    if (band_a == HSSI_ATX_VCO_BAND::LOW || band_b == HSSI_ATX_VCO_BAND::LOW)
        return between <= 5 && warn(6, HSSI_ATX_VCO_BAND::LOW);
    if (band_a != HSSI_ATX_VCO_BAND::HIGH && band_b != HSSI_ATX_VCO_BAND::HIGH) return false;
    // The plain rule is tried first, so a spacing of 1 with both flags set is reported as needing
    // 3, not 2.
    if (both_plain && between < 3) return warn(3, HSSI_ATX_VCO_BAND::HIGH);
    if (both_gt && between <= 1) return warn(2, HSSI_ATX_VCO_BAND::HIGH);
    return false;
}

// Both output flags are set on every call, whatever the return value. The result itself needs OTN
// mode on both fractional PLLs and ATX VCOs less than 100 MHz apart.
bool HSSI_LEGALITY_CHECKER::hssi_check_atx_pll_pair_modes(const CDB_ATOM_NODE* atx_a, const CDB_ATOM_NODE* atx_b,
                                                          const CDB_ATOM_NODE* fpll_a, const CDB_ATOM_NODE* fpll_b,
                                                          bool& is_otu, bool& is_ban01) {
    is_otu = enum_value(fpll_a, HSSI_PARAM_FPLL_OTU_MODE) == 0 && enum_value(fpll_b, HSSI_PARAM_FPLL_OTU_MODE) == 0;
    const auto band01 = [](const CDB_ATOM_NODE* atx) {
        const int band = enum_value(atx, HSSI_PARAM_ATX_TANK_BAND);
        return band == 0 || band == 1;
    };
    is_ban01 = band01(atx_a) && band01(atx_b);
    return enum_value(fpll_a, HSSI_PARAM_FPLL_OTN_MODE) == CDB_TRUE &&
           enum_value(fpll_b, HSSI_PARAM_FPLL_OTN_MODE) == CDB_TRUE &&
           std::llabs(time_hz(atx_a, HSSI_PARAM_ATX_VCO_FREQUENCY) - time_hz(atx_b, HSSI_PARAM_ATX_VCO_FREQUENCY)) <
               SAME_VCO_HZ;
}

// Needs VCOs at most 50 MHz apart and then a small output counter. Which counter counts depends on
// the ATX kind: D below 2 for 119, C below 2 for 134, C below 4 for 167. Other kinds give false.
bool HSSI_LEGALITY_CHECKER::hssi_pll_feeds_channel_within_50mhz(const CDB_ATOM_NODE* atx, const CDB_ATOM_NODE* fpll) {
    const CDB_ATOM_TYPE type = atom_type(atx);
    // Two ATX PLL kinds carry their VCO frequency as a bit vector of hertz.
    int64_t atx_hz = time_hz(atx, HSSI_PARAM_ATX_VCO_FREQUENCY);
    // The kind-specific parameter replaces the value read above, so this has to happen before the
    // comparison.
    if (type == HSSI_ATOM_TYPE_ATX_119)
        atx_hz = static_cast<int64_t>(hssi_get_atom_bit_vector_param(atx, HSSI_PARAM_ATX_119_VCO));
    if (type == HSSI_ATOM_TYPE_ATX_134)
        atx_hz = static_cast<int64_t>(hssi_get_atom_bit_vector_param(atx, HSSI_PARAM_ATX_134_VCO));
    const int64_t fpll_hz = time_hz(fpll, HSSI_PARAM_FPLL_VCO_FREQUENCY);
    if (std::llabs(atx_hz - fpll_hz) > FPLL_SHARING_HZ) return false;
    const uint64_t counter_c = hssi_get_atom_bit_vector_param(fpll, HSSI_PARAM_FPLL_COUNTER_C);
    const uint64_t counter_d = hssi_get_atom_bit_vector_param(fpll, HSSI_PARAM_FPLL_COUNTER_D);
    if ((type == HSSI_ATOM_TYPE_ATX_119 && counter_d < 2) || (type == HSSI_ATOM_TYPE_ATX_134 && counter_c < 2))
        return true;
    return type == HSSI_ATOM_TYPE_ATX_167 && counter_c < 4;
}
