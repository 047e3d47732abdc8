// The ZB module builds the placer's device and design models of a generated part through the basic
// model: create_device, then create_design of the example design (bonded duplex channels, reference
// clock, core logic on the adapters).
#include "modules/hssi_fpp_basic_model.h"

#include "device_model/hssi_device_info.h"
#include "foundation/hssi_util.h"
#include "modules/hssi_module_factory.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_chip_db_entry.h"
#include "platform/cdb/cdb_pcc_atom_info.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/pflow/pflow_env.h"
#include "platform/synth/synth_design.h"
#include "tests/modules/module_fixture.h"
#include "tests/modules/pcc_phase_driver.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

struct BASIC_MODEL_END_TO_END : ::testing::Test {
    ZB_PART part{6};
    std::unique_ptr<SYNTH_XCVR_DESIGN> design = synth_make_xcvr_design(*part.part, {.channels = 3});
    CDB_PCC_ATOM_INFO atoms{&design->netlist()};
    CDB_CHIP_DB_ENTRY chip_db_entry{&design->netlist()};
    std::unique_ptr<PCC_MODULE> module;

    BASIC_MODEL_END_TO_END() {
        PFLOW_ENV::get()->set_netlist(&design->netlist());
        PFLOW_ENV::get()->set_chip_db_entry(&chip_db_entry);
        module.reset(hssi_fpp_create_module(static_cast<DEV_FAMILY_ENUM>(part.part->table.family)));
        module->set_atom_info(&atoms);
    }
    ~BASIC_MODEL_END_TO_END() override {
        module.reset();
        PFLOW_ENV::get()->set_netlist(nullptr);
    }
    // Cells per type name.
    std::map<std::string, int> cell_types() const {
        std::map<std::string, int> out;
        for (const FPP_CELL* cell : part.fpp_design.cells()) ++out[cell->type().cname()];
        return out;
    }
};

TEST_F(BASIC_MODEL_END_TO_END, DeviceThenDesign) {
    PCC_PHASE_DRIVER run(module.get(), &part.fpp_device, &part.fpp_design, &part.part->device.device(),
                         &chip_db_entry);
    ASSERT_TRUE(run.run("create_device"));
    EXPECT_EQ(part.fpp_device.get_locations().size(), 0u);
    EXPECT_EQ(part.fpp_device.get_rr_nodes().size(), 0u);

    ASSERT_TRUE(run.run("create_design"));
    for (const auto& [type, count] : cell_types()) ADD_FAILURE() << type << " " << count;
    for (const FPP_LINK* link : part.fpp_design.links())
        ADD_FAILURE() << link->src()->name() << "." << link->src_port().cname() << " -> " << link->dst()->name()
                      << "." << link->dst_port().cname();
}

}  // namespace
