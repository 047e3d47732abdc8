/*
 * Finds the device pad a pin atom is assigned to and judges it by its boolean data. The two
 * classifiers go through the same lookup, which takes the atom's location text and compares it
 * with the pad names of the current device. Nothing is cached, so a call scans the pads afresh and
 * its answer depends on which device is current.
 */
#include "netlist_ops/hssi_pad_lookup.h"

#include "device_model/hssi_device_vocabulary.h"
#include "platform/cut/cut_acf_assignment_util.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_pad_info.h"

#include <string>

namespace {

constexpr const char* PIN_PREFIX = "PIN_";

// Validity is tested before the read, and a datum that is not valid for the pad counts as false.
bool bool_datum_set(const DEV_PAD* pad, DEV_PAD_BOOL_DATA_ENUM datum) {
    return pad->is_valid_bool_enum(datum) && pad->get_bool_data(datum);
}

}  // namespace

bool hssi_pad_bool_data_or_default(const DEV_PAD* pad, DEV_PAD_BOOL_DATA_ENUM datum, bool default_value) {
    if (pad == nullptr || !pad->is_valid_bool_enum(datum)) return default_value;
    return pad->get_bool_data(datum);
}

DEV_PAD* hssi_pad_of_location_assignment(const CDB_ATOM_NODE* atom) {
    const HDB_OPTION* location = HDB_LOCATION_OPTION::get_option(CUT_ACF_ASSIGNMENT_UTIL::get_instance_of_atom(atom));
    if (location == nullptr) return nullptr;
    const std::string& value = location->get_string_value();
    // The 4 is the length of PIN_PREFIX and must change with it. "PIN_A7" becomes "A7"; "A7" stays
    // as it is.
    const std::string bare = value.rfind(PIN_PREFIX, 0) == 0 ? value.substr(4) : value;
    DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    const DEV_PAD_INFO* pads = device != nullptr ? device->get_pad_info() : nullptr;
    if (pads == nullptr || bare.empty()) return nullptr;
    for (int id = 0; id < pads->get_number_of_pads(); ++id) {
        DEV_PAD* pad = pads->get_pad(id);
        if (pad == nullptr || !pad->is_valid_string_enum(HSSI_PAD_STRING_NAME)) continue;
        const std::string& name = pad->get_string_data(HSSI_PAD_STRING_NAME);
        // The full text is compared too, which finds a pad whose own name begins with the prefix.
        if (name == bare || name == value) return pad;
    }
    return nullptr;
}

int hssi_refclk_pad_kind(const CDB_ATOM_NODE* pad_atom, std::string* pad_name) {
    const DEV_PAD* pad = pad_atom != nullptr ? hssi_pad_of_location_assignment(pad_atom) : nullptr;
    if (pad == nullptr) return 0;
    // When the result is 0, `pad_name` is left untouched.
    if (pad_name != nullptr) *pad_name = pad->get_string_data(HSSI_PAD_STRING_TILE);
    return bool_datum_set(pad, HSSI_PAD_BOOL_HSSI_INPUT) && bool_datum_set(pad, HSSI_PAD_BOOL_REFCLK) ? 1 : 2;
}

bool hssi_is_core_clock_pin_pad(const CDB_ATOM_NODE* pad_atom) {
    const DEV_PAD* pad = pad_atom != nullptr ? hssi_pad_of_location_assignment(pad_atom) : nullptr;
    return pad != nullptr && !bool_datum_set(pad, HSSI_PAD_BOOL_HSSI_INPUT) &&
           bool_datum_set(pad, HSSI_PAD_BOOL_REFCLK);
}
