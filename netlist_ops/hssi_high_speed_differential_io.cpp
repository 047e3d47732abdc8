/*
 * Classifies pins from their assignments: the I/O standard option as text, and the device pad that
 * a location assignment names.
 */
#include "netlist_ops/hssi_high_speed_differential_io.h"

#include "device_model/hssi_device_vocabulary.h"
#include "netlist_ops/hssi_pad_lookup.h"
#include "platform/cut/cut_acf_assignment_util.h"

#include <string>

namespace {

constexpr const char* HIGH_SPEED_DIFFERENTIAL_IO = "HIGH SPEED DIFFERENTIAL I/O";

// A datum that the pad does not define counts as false and is not read.
bool pad_datum_set(const DEV_PAD* pad, DEV_PAD_BOOL_DATA_ENUM datum) {
    return pad->is_valid_bool_enum(datum) && pad->get_bool_data(datum);
}

}  // namespace

bool hssi_is_high_speed_differential_io(const CDB_ATOM_NODE* atom) {
    if (atom == nullptr) return false;
    // The option must hold a string equal to the constant, case and spacing included; a missing
    // option or another value type gives false.
    const HDB_OPTION* io_standard = CUT_ACF_ASSIGNMENT_UTIL::get_option_from_acf(atom, HSSI_VARIABLE_IO_STANDARD);
    return io_standard != nullptr && io_standard->get_value_type() == HDB_VALUE_STRING &&
           io_standard->get_string_value() == HIGH_SPEED_DIFFERENTIAL_IO;
}

bool hssi_is_rx_pin_or_hsdi_pad(const CDB_ATOM_NODE* pad_atom) {
    const DEV_PAD* pad = pad_atom != nullptr ? hssi_pad_of_location_assignment(pad_atom) : nullptr;
    // A reference-clock pad, or a pin without a location, can still qualify through its standard
    // below.
    if (pad != nullptr && pad_datum_set(pad, HSSI_PAD_BOOL_HSSI_INPUT) && !pad_datum_set(pad, HSSI_PAD_BOOL_REFCLK))
        return true;
    return hssi_is_high_speed_differential_io(pad_atom);
}
