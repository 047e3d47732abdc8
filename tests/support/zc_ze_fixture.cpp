#include "tests/support/zc_ze_fixture.h"

#include "device_model/hssi_util.h"
#include "platform/dev/dsym.h"
#include "platform/fpp/pcc_module.h"
#include "platform/pflow/pflow_env.h"

XCVR_PART_FIXTURE::XCVR_PART_FIXTURE(SYNTH_XCVR_FAMILY family, DEV_ELEMENT_ENUM section5_element) {
    SYNTH_XCVR_PART_SHAPE shape;
    shape.family = family;
    shape.channels_per_strip = 3;
    part = synth_make_xcvr_device(shape);
    if (section5_element != DEV_ELEMENT_ENUM{}) part->device_data.m_sections.push_back({5, {section5_element}, {}});
    part->make_current();
    PFLOW_ENV::get()->set_netlist(&builder.netlist());
    PFLOW_ENV::get()->set_chip_db_entry(&chip_db_entry);
}

XCVR_PART_FIXTURE::~XCVR_PART_FIXTURE() {
    PFLOW_ENV::get()->set_netlist(nullptr);
    PFLOW_ENV::get()->set_chip_db_entry(nullptr);
    hssi_destroy_util();
}

void XCVR_PART_FIXTURE::attach(PCC_MODULE& module) {
    module.set_fpp_device(&fpp_device);
    module.set_fpp_design(&fpp_design);
    module.set_dev_device(&part->device.device());
    module.set_chip_db_entry(&chip_db_entry);
}

CDB_ATOM_NODE* XCVR_PART_FIXTURE::add_atom(const std::string& name, DEV_ELEMENT_ENUM element, int basic_type) {
    CDB_ATOM_BUILD atom = builder.atom(name, static_cast<uint16_t>(element));
    if (basic_type != 0) atom.basic_type(static_cast<uint16_t>(basic_type));
    return atom;
}

CDB_ATOM_NODE* XCVR_PART_FIXTURE::add_generic_atom(const std::string& name) {
    return add_atom(name, dsym_get_generic_dev_element_enum());
}
