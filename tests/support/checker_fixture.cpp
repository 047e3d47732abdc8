/*
 * Sets up and tears down the surroundings a checker-model test runs in, and builds small location
 * and cell trees for it. The constructor points the flow environment, the current device and the
 * framework module at the fixture's own members, so one fixture should live at a time and it must
 * not be moved or copied while in use. Locations and device pads hang off the fixture's devices,
 * cells off its framework module and netlist. The free functions at the end read the message sink
 * and add groups to a model.
 */
#include "tests/support/checker_fixture.h"

#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_singleton.h"
#include "checker/hssi_fpp_symbol_of_element.h"
#include "checker/hssi_xcvr_group.h"
#include "floorplan/hssi_check_run_driver.h"
#include "platform/cdb/cdb_atom_netlist_testing.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/dev/dev_pad_info_testing.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_requirement.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/pcc_module_testing.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_env_testing.h"
#include "platform/pflow/pflow_location_constraints.h"
#include "tests/support/checker_test_access.h"

#include <memory>

namespace {
// Pad locations and pad cells both take their type from this one lookup, so their symbols agree.
FPP_SYMBOL io_pad_type() {
    FPP_SYMBOL symbol;
    return hssi_fpp_symbol_of_element(symbol, 649);
}
}  // namespace

CHECKER_FIXTURE::CHECKER_FIXTURE(int family) {
    const auto family_enum = static_cast<DEV_FAMILY_ENUM>(family);
    pflow_env_set_families(*PFLOW_ENV::get(), family_enum, family_enum);
    pflow_env_set_location_constraints(*PFLOW_ENV::get(), &location_constraints);
    dev_device_set_pad_info(dev_device, std::make_unique<DEV_PAD_INFO>());
    dmgr_utility_set_current_device(&dev_device);
    pcc_module_set_fpp_device(framework, &fpp_device);
    pcc_module_set_fpp_design(framework, &fpp_design);
    pcc_module_set_chip_db_entry(framework, &chip_db_entry);
    // As the placement module does when it is made.
    hssi_register_check_runs();
}

// Pays back each reference that acquire() counted: with two acquired the loop releases twice. This
// runs while the module, design and device handed to the holder still exist, since members are
// destroyed only after this body.
CHECKER_FIXTURE::~CHECKER_FIXTURE() {
    while (acquired-- > 0) HSSI_ERROR_MESSAGE_SINGLETON::release();
    // The environment was given the address of a member, which would dangle once the fixture is
    // gone; the same holds for the current device below.
    pflow_env_set_location_constraints(*PFLOW_ENV::get(), nullptr);
    dmgr_utility_set_current_device(nullptr);
}

// The count is what the destructor releases by, so a test that releases a reference itself must
// also lower `acquired`.
HSSI_ERROR_MESSAGE_SINGLETON* CHECKER_FIXTURE::acquire() {
    ++acquired;
    return HSSI_ERROR_MESSAGE_SINGLETON::acquire(&module, &fpp_design, &fpp_device);
}

FPP_LOCATION* CHECKER_FIXTURE::location(const std::string& type, const std::string& name, int x, int y) {
    FPP_LOCATION* made = fpp_device.create_location(FPP_SYMBOL::use(type.c_str()), name);
    made->set_exact_coordinate(x, y, 0);
    return made;
}

// The gid ties the two halves together: it is the payload of the pad location and the key of the
// device pad. Gids start at 100 and rise by one per pad, so a second pad gets 101.
DEV_PAD& CHECKER_FIXTURE::add_pad(FPP_LOCATION* parent, const std::string& pad_name, bool output_buffer) {
    FPP_LOCATION* cluster = location("IO_CLUSTER", pad_name + "_cluster");
    parent->add_child(cluster);
    FPP_LOCATION* pad = fpp_device.create_location(io_pad_type(), pad_name);
    const DEV_GLOBAL_ID gid = next_gid++;
    pad->set_payload(gid);
    cluster->add_child(pad);
    if (output_buffer) cluster->add_child(location("IO_OUTPUT_BUFFER", pad_name + "_obuf"));
    return dev_pad_info_add_pad(*dev_device.get_pad_info(), gid);
}

// Takes a gid from the same counter but registers no device pad for it; the NEGATIVE_PAD resource
// is what sets this location apart from one made by add_pad.
void CHECKER_FIXTURE::add_negative_pad(FPP_LOCATION* parent, const std::string& pad_name) {
    FPP_LOCATION* cluster = location("IO_CLUSTER", pad_name + "_cluster");
    parent->add_child(cluster);
    FPP_LOCATION* pad = fpp_device.create_location(io_pad_type(), pad_name);
    pad->set_payload(next_gid++);
    pad->add_resource(FPP_RESOURCE::create_simple(FPP_SYMBOL::use("NEGATIVE_PAD"), FPP_VAL(), 1, 0), false);
    cluster->add_child(pad);
}

FPP_CELL* CHECKER_FIXTURE::cell(const std::string& type, const std::string& name, bool with_atom) {
    const FPP_SYMBOL symbol = FPP_SYMBOL::use(type.c_str());
    if (!with_atom) return framework.create_cell(symbol, name);
    return framework.create_cell(symbol,
                                 cdb_atom_netlist_create_node(netlist, name, CDB_ATOM_TYPE{}, DEV_ELEMENT_ENUM{}));
}

// The pad cell has an atom whatever the arguments, while its cluster and buffer have none. The pad
// is returned, not the cluster.
FPP_CELL* CHECKER_FIXTURE::add_pad_cell(FPP_CELL* parent, const std::string& pad_name, bool output_buffer) {
    FPP_CELL* cluster = cell("IO_CLUSTER", pad_name + "_cluster");
    parent->add_child(cluster);
    FPP_CELL* pad = framework.create_cell(
        io_pad_type(), cdb_atom_netlist_create_node(netlist, pad_name, CDB_ATOM_TYPE{}, DEV_ELEMENT_ENUM{}));
    cluster->add_child(pad);
    if (output_buffer) cluster->add_child(cell("IO_OUTPUT_BUFFER", pad_name + "_obuf"));
    return pad;
}

std::vector<unsigned> posted_message_ids() {
    std::vector<unsigned> ids;
    for (const MSG_RECORD& record : MSG_SINK::get().messages()) ids.push_back(record.id);
    return ids;
}

// Index `i` matches position `i` in posted_message_ids() as long as nothing is posted or cleared
// in between.
std::string posted_message_text(size_t i) { return MSG_SINK::get().messages().at(i).text; }

// The mode comes from the last model built, so build the checker before calling this. The raw
// pointer passes to the model's list, so the caller must not delete it.
HSSI_XCVR_GROUP* new_model_group(HSSI_ERROR_MESSAGE_CHECKER* checker) {
    auto* made = new HSSI_XCVR_GROUP(GROUP_ACCESS::family_mode());
    CHECKER_ACCESS::groups(checker).push_back(made);
    return made;
}
