/*
 * Prepares a synthetic transceiver part and the device model a placer works on, in two steps that
 * must run in order. make() creates the part, its device data and its device information and hooks
 * them to the framework; build_device() then reads these and fills the model. The cell helpers add
 * design cells through the same framework.
 */
#include "tests/support/generated_placer_part.h"

#include "checker/hssi_fpp_symbol_of_element.h"
#include "device_model/hssi_device_builder.h"
#include "device_model/hssi_fpp_device_builder_if.h"
#include "floorplan/hssi_check_run_driver.h"
#include "foundation/hssi_element_enum_set.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_netlist_testing.h"
#include "platform/dev/dsym.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/pcc_module_testing.h"
#include "platform_fixtures/synth/synth_xcvr_io_locations.h"
#include "platform_fixtures/synth/synth_xcvr_pads.h"

void GENERATED_PLACER_PART::make(const SYNTH_XCVR_PART_SHAPE& shape, bool with_pins) {
    // As the placement module does when it is made: the holder's phase entries run the check runs.
    hssi_register_check_runs();
    part = synth_make_xcvr_device(shape);
    if (with_pins) synth_add_xcvr_pads(*part);
    part->make_current();
    // Pads go onto the part before it is made current, while the I/O locations follow after and
    // are also written into the device model.
    if (with_pins) synth_add_xcvr_io_locations(*part, device);
    data = std::make_unique<HINF_DEVICE_DATA>(part->device_data);
    HSSI_ELEMENT_ENUM_SET elements;
    for (DEV_ELEMENT_ENUM element : dsym_get_dev_element_enums()) elements.insert(element);
    info = std::make_unique<HSSI_DEVICE_INFO>(&part->device.device(), data.get(), 1, true);
    info->init(elements, false);
    // Built from the die information inside info, so it has to follow init().
    gid_info = std::make_unique<PCC_DIE_GID_INFO>(info->get_die_info());
    // The framework receives plain pointers to members of this object, which must stay alive while
    // the framework is in use.
    pcc_module_set_fpp_device(framework, &device);
    pcc_module_set_gid_info(framework, gid_info.get());
}

bool GENERATED_PLACER_PART::build_device() {
    // The builder reads data and info and delivers its results to this sink, which writes to the
    // device model. Both pointers are null until make() has run.
    HSSI_FPP_DEVICE_BUILDER_IF sink(data.get(), info.get(), &framework, &symbols, &device, true, true, true);
    return HSSI_DEVICE_BUILDER(data.get(), info.get(), &sink, true).build();
}

FPP_CELL* GENERATED_PLACER_PART::cell(const std::string& type, const std::string& name, FPP_CELL* parent) {
    FPP_CELL* made = framework.create_cell(FPP_SYMBOL::use(type.c_str()), name);
    if (parent != nullptr) parent->add_child(made);
    return made;
}

// Returns the enclosing cluster, not the pin cell. For the name "a" it makes a cluster a_cluster,
// a pin cell on a new atom "a" and, if asked, a buffer a_obuf beside the pin.
FPP_CELL* GENERATED_PLACER_PART::pin(CDB_ATOM_NETLIST& netlist, const std::string& name, FPP_CELL* parent,
                                     bool output_buffer) {
    FPP_CELL* cluster = cell("IO_CLUSTER", name + "_cluster", parent);
    FPP_SYMBOL pin_type;
    cluster->add_child(
        framework.create_cell(hssi_fpp_symbol_of_element(pin_type, 649),
                              cdb_atom_netlist_create_node(netlist, name, CDB_ATOM_TYPE{}, DEV_ELEMENT_ENUM{})));
    if (output_buffer) cell("IO_OUTPUT_BUFFER", name + "_obuf", cluster);
    return cluster;
}
