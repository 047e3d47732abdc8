/*
 * Supplies a part's base-device record and makes its CLKUSR pin visible to the placer. The pin
 * half rests on one search for the pad: the location function stores the found pad's id as
 * payload, and the cell function finds the location again by that id. The location must therefore
 * be added before the cell, or no cell is made.
 */
#include "platform_fixtures/synth/synth_xcvr_bti.h"

#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cut/cut_atom_io.h"
#include "platform/dev/dev_pad.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/dev/dev_part_manager_testing.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_die_gid_info.h"
#include "platform/fpp/pcc_module.h"
#include "platform/fpp/pcc_translator.h"
#include "platform_fixtures/synth/synth_clkusr_pin.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"

void synth_set_xcvr_base_device(const SYNTH_XCVR_DEVICE& part, int base_device) {
    const auto device = static_cast<DEV_DEVICE_ENUM>(part.shape.part);
    DEV_DEVICE_RECORD record;
    // Starting from the known record keeps its other fields; only the two set below change.
    if (const DEV_DEVICE_RECORD* known = dev_part_manager_find_device(device)) record = *known;
    record.device = device;
    record.base_device = static_cast<DEV_DEVICE_ENUM>(base_device);
    dev_part_manager_add_device(record);
}

DEV_GLOBAL_ID synth_clkusr_pad_gid(SYNTH_XCVR_DEVICE& part) {
    const DEV_PAD_INFO* pads = part.device.device().get_pad_info();
    for (int id = 0; pads != nullptr && id < pads->get_number_of_pads(); ++id) {
        const DEV_PAD* pad = pads->get_pad(id);
        // The validity test comes first, so the value is read only where the pad has this boolean;
        // the first pad with it set wins.
        if (pad->is_valid_bool_enum(SYNTH_PAD_BOOL_CLKUSR) && pad->get_bool_data(SYNTH_PAD_BOOL_CLKUSR))
            return pad->get_global_id();
    }
    return DEV_ILLEGAL_GLOBAL_ID;
}

FPP_LOCATION* synth_add_clkusr_location(SYNTH_XCVR_DEVICE& part, FPP_DEVICE& device) {
    // As the other I/O locations: none on ZE parts, where no rule reads the pins yet.
    const DEV_GLOBAL_ID gid = synth_clkusr_pad_gid(part);
    if (gid == DEV_ILLEGAL_GLOBAL_ID || part.shape.family == SYNTH_XCVR_FAMILY::ZE) return nullptr;
    const PCC_DIE_GID_INFO gids(&part.device.die_info());
    FPP_LOCATION* location =
        device.create_location(PCC_TRANSLATOR::get().element_to_symbol(synth::IO_PAD), gids.name_of(gid));
    // This payload is the key by which synth_place_clkusr_cell looks the location up.
    location->set_payload(gid);
    const PCC_GID_COORDINATES at = gids.coordinates_of(gid);
    location->set_exact_coordinate(at.x, at.y, at.z);
    return location;
}

bool synth_is_input_pin_pad(const CDB_ATOM_NODE* pad) {
    return pad != nullptr && pad->is_io_pad() && CUT_ATOM_IO::get_input_buffer(pad) != nullptr;
}

bool synth_is_output_pin_pad(const CDB_ATOM_NODE* pad) {
    // A pad with an input buffer counts as an input even if it is also driven, so no pad passes
    // both tests.
    if (pad == nullptr || !pad->is_io_pad() || CUT_ATOM_IO::get_input_buffer(pad) != nullptr) return false;
    const CDB_ATOM_ITERM* input =
        pad->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(synth_xcvr::IPORT_OUTPUT_PIN_IN));
    // An unconnected input has no source and fails here before the source's atom is read.
    return input != nullptr && input->get_source() != nullptr && input->get_source()->get_atom()->is_io_obuf();
}

FPP_CELL* synth_place_clkusr_cell(SYNTH_XCVR_DEVICE& part, PCC_MODULE& io_module, const FPP_DEVICE& device,
                                  const CDB_ATOM_NODE* pad) {
    const DEV_GLOBAL_ID gid = synth_clkusr_pad_gid(part);
    FPP_LOCATION* location = gid == DEV_ILLEGAL_GLOBAL_ID ? nullptr : device.get_location_by_payload(gid);
    FPP_DESIGN* design = io_module.get_fpp_design();
    // The order matters: both pin tests return false for a null pad, so pad->get_id() is reached
    // only with a real pad, and the design is checked before it is asked for a cell.
    if (location == nullptr || (!synth_is_input_pin_pad(pad) && !synth_is_output_pin_pad(pad)) || design == nullptr ||
        design->cell_with_payload(static_cast<FPP_PAYLOAD>(pad->get_id())) != nullptr)
        return nullptr;
    FPP_CELL* cell = io_module.create_cell(PCC_TRANSLATOR::get().element_to_symbol(synth::IO_PAD), pad);
    cell->place(location);
    return cell;
}
