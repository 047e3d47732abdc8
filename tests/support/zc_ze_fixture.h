// What the ZC and ZE module tests share: a generated part of the family made current with a netlist,
// a chip-database entry and the placer's device and design.
#pragma once

#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_chip_db_entry.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"

#include <memory>
#include <string>

class PCC_MODULE;
struct HSSI_FEATURE_CONTEXT;

struct XCVR_PART_FIXTURE {
    // `section5_element`: an element the part's device data lists in section 5 (0: none).
    explicit XCVR_PART_FIXTURE(SYNTH_XCVR_FAMILY family, DEV_ELEMENT_ENUM section5_element = DEV_ELEMENT_ENUM{},
                               int channels_per_strip = 3);
    ~XCVR_PART_FIXTURE();

    // Gives the module the framework state the driver would give it.
    void attach(PCC_MODULE& module);
    // An atom of the element in the netlist.
    CDB_ATOM_NODE* add_atom(const std::string& name, DEV_ELEMENT_ENUM element, int basic_type = 0);
    // An atom of the generic element, as a pin the fitter has not yet given a device element.
    CDB_ATOM_NODE* add_generic_atom(const std::string& name);

    std::unique_ptr<SYNTH_XCVR_DEVICE> part;
    CDB_NETLIST_BUILDER builder;
    CDB_CHIP_DB_ENTRY chip_db_entry{&builder.netlist()};
    FPP_DEVICE fpp_device;
    FPP_DESIGN fpp_design;
};

// Makes `part` the HSSI utility's device over `netlist` and lends a feature the placer's device and
// design with the part's device data, as a module's context would.
void init_feature_context(HSSI_FEATURE_CONTEXT& context, SYNTH_XCVR_DEVICE& part, CDB_ATOM_NETLIST& netlist,
                          FPP_DEVICE& fpp_device, FPP_DESIGN& fpp_design);
