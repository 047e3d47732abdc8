/*
 * Sets up a part with pads, supply information, a CLKUSR pin and two powered regions, then lets a
 * test put chosen design cells on it and find atoms by name. The constructor prepares the device
 * side; build() in the header then goes through build_models(), which places a pad cell on the
 * location the constructor made. Voltages and the atom search go through the shared PFLOW_ENV, so
 * they act on the chip-database entry and netlist it holds at that moment.
 */
#include "tests/support/zb_workaround_part.h"

#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_chip_db_entry.h"
#include "platform/constra/constra_cat_table_testing.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dev_part_manager.h"
#include "platform/dev/dev_part_manager_testing.h"
#include "platform/dev/dev_power_supply_info.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_location.h"
#include "platform/hdb/hdb_instance_name.h"
#include "platform/pflow/pflow_env.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "platform_fixtures/synth/synth_xcvr_pads.h"

#include <gtest/gtest.h>

ZB_WORKAROUND_PART::ZB_WORKAROUND_PART(bool listed)
    : f(6, {.channels = 3, .core_logic = false, .ksmm = false}), name_space(HDB_INSTANCE_NAME::root()) {
    f.xcvr_design().netlist().set_name_space(&name_space);
    synth_add_xcvr_pads(f.part());
    DEV_DEVICE& device = f.part().device.device();
    if (device.get_power_supply_info() == nullptr)
        dev_device_set_power_supply_info(device, std::make_unique<DEV_POWER_SUPPLY_INFO>());
    if (listed) {
        // A copy of the registered record is changed and added back, so the fields other than the
        // base device keep their values. The part must already be registered, because the lookup
        // result is dereferenced.
        DEV_DEVICE_RECORD record = *dev_part_manager_find_device(static_cast<DEV_DEVICE_ENUM>(f.part().shape.part));
        record.base_device = static_cast<DEV_DEVICE_ENUM>(930);
        dev_part_manager_add_device(record);
    }
    // The parameter solve of inserted atoms reads the device's categorization table.
    CONSTRA::set_categorization_table_for_device(&device, std::make_shared<CONSTRA::CAT_TABLE>());
    clkusr = std::make_unique<CLKUSR_DESIGN>(f.part(), f.xcvr_design().builder);
    clkusr_location = f.device().create_location(FEATURE_FIXTURE::type_of(synth::IO_PAD), "clkusr");
    clkusr_location->set_payload(clkusr->clkusr_gid);
    power(static_cast<DEV_POWER_REGION_ENUM>(17), 900);
    power(static_cast<DEV_POWER_REGION_ENUM>(18), 900);
}

// The table is registered under the device's address, so it is cleared here, before the members
// are destroyed.
ZB_WORKAROUND_PART::~ZB_WORKAROUND_PART() {
    CONSTRA::set_categorization_table_for_device(&f.part().device.device(), nullptr);
}

void ZB_WORKAROUND_PART::power(DEV_POWER_REGION_ENUM region, int mv) {
    PFLOW_ENV::get()->chip_db_entry()->set_power_region_voltage(static_cast<DEV_POWER_SUPPLY_ENUM>(34), region, mv, 0);
}

// A failed model build is recorded by EXPECT_TRUE but does not stop the pad cell from being
// created and placed.
void ZB_WORKAROUND_PART::build_models(CDB_ATOM_NODE* clkusr_pad) {
    EXPECT_TRUE(f.build_models());
    f.module()
        .create_cell(FEATURE_FIXTURE::type_of(synth::IO_PAD), clkusr_pad != nullptr ? clkusr_pad : clkusr->pad)
        ->place(clkusr_location);
}

// Any element other than the table's CDR PLL yields the TX buffer's location.
FPP_LOCATION* ZB_WORKAROUND_PART::location(int channel, DEV_ELEMENT_ENUM element) {
    const SYNTH_XCVR_CHANNEL& c = f.part().strips[0].channels[channel];
    return f.device().get_location_by_payload(element == f.part().table.cdr_pll ? c.cdr_pll : c.tx_buf);
}

// One index picks both the design cell and the device channel: place(2, ...) puts the third cell
// on channel 2 of strip 0.
void ZB_WORKAROUND_PART::place(int channel, DEV_ELEMENT_ENUM element) {
    f.cells_of(element)[channel]->place(location(channel, element));
}

// The text may stand anywhere in the name, so an empty one matches every atom listed.
std::vector<CDB_ATOM_NODE*> ZB_WORKAROUND_PART::inserted(const std::string& name_part) const {
    std::vector<CDB_ATOM_NODE*> atoms;
    for (CDB_ATOM_NODE* atom : PFLOW_ENV::get()->netlist()->nodes())
        if (atom->get_instance_name().find(name_part) != std::string::npos) atoms.push_back(atom);
    return atoms;
}

std::vector<CDB_ATOM_NODE*> ZB_WORKAROUND_PART::inserted_of(DEV_ELEMENT_ENUM element,
                                                            const std::string& name_part) const {
    std::vector<CDB_ATOM_NODE*> atoms;
    for (CDB_ATOM_NODE* atom : inserted(name_part))
        if (atom->get_element_enum() == element) atoms.push_back(atom);
    return atoms;
}
