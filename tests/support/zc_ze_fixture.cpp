/*
 * Generates a transceiver part, makes it current and lends the global PFLOW_ENV a netlist and
 * chip-database entry for as long as the fixture lives. Code under test then gets the same objects
 * in one of two ways: attach() hands them to a module, while init_feature_context() fills a
 * feature's context directly and initializes the global HSSI utility.
 */
#include "tests/support/zc_ze_fixture.h"

#include "device_model/hssi_device_data_access.h"
#include "device_model/hssi_util.h"
#include "modules/hssi_feature_context.h"
#include "platform/dev/dsym.h"
#include "platform/fpp/pcc_module.h"
#include "platform/fpp/pcc_module_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_env_testing.h"
#include "platform_fixtures/synth/synth_xcvr_io_locations.h"

XCVR_PART_FIXTURE::XCVR_PART_FIXTURE(SYNTH_XCVR_FAMILY family, DEV_ELEMENT_ENUM section5_element,
                                     int channels_per_strip) {
    SYNTH_XCVR_PART_SHAPE shape;
    shape.family = family;
    shape.channels_per_strip = channels_per_strip;
    part = synth_make_xcvr_device(shape);
    // The extra section is added before make_current(), so the device data is complete when the
    // part becomes current.
    if (section5_element != DEV_ELEMENT_ENUM{}) part->device_data.m_sections.push_back({5, {section5_element}, {}});
    part->make_current();
    synth_add_xcvr_io_locations(*part, fpp_device);
    pflow_env_set_netlist(*PFLOW_ENV::get(), &builder.netlist());
    pflow_env_set_chip_db_entry(*PFLOW_ENV::get(), &chip_db_entry);
}

// The environment holds plain pointers to this fixture's members, so they are cleared before those
// members are destroyed. The HSSI utility goes too, since it may have been initialized with this
// part's device.
XCVR_PART_FIXTURE::~XCVR_PART_FIXTURE() {
    pflow_env_set_netlist(*PFLOW_ENV::get(), nullptr);
    pflow_env_set_chip_db_entry(*PFLOW_ENV::get(), nullptr);
    hssi_destroy_util();
}

void XCVR_PART_FIXTURE::attach(PCC_MODULE& module) {
    pcc_module_set_fpp_device(module, &fpp_device);
    pcc_module_set_fpp_design(module, &fpp_design);
    pcc_module_set_dev_device(module, &part->device.device());
    pcc_module_set_chip_db_entry(module, &chip_db_entry);
}

// A basic type of 0 means that none is set on the builder, so 0 cannot be requested explicitly.
CDB_ATOM_NODE* XCVR_PART_FIXTURE::add_atom(const std::string& name, DEV_ELEMENT_ENUM element, int basic_type) {
    CDB_ATOM_BUILD atom = builder.atom(name, static_cast<uint16_t>(element));
    if (basic_type != 0) atom.basic_type(static_cast<uint16_t>(basic_type));
    return atom;
}

CDB_ATOM_NODE* XCVR_PART_FIXTURE::add_generic_atom(const std::string& name) {
    return add_atom(name, dsym_get_generic_dev_element_enum());
}

// The context and the utility receive addresses, so the part, netlist and placer objects must
// outlive their use.
void init_feature_context(HSSI_FEATURE_CONTEXT& context, SYNTH_XCVR_DEVICE& part, CDB_ATOM_NETLIST& netlist,
                          FPP_DEVICE& fpp_device, FPP_DESIGN& fpp_design) {
    hssi_get_util()->init(&part.device.device(), &netlist, 1, true, false);
    context.m_env = PFLOW_ENV::get();
    context.m_fpp_device = &fpp_device;
    context.m_fpp_design = &fpp_design;
    context.m_device_data = hssi_get_device_data(static_cast<DEV_FAMILY_ENUM>(part.table.base_family),
                                                 static_cast<DEV_FAMILY_ENUM>(part.table.family));
}
