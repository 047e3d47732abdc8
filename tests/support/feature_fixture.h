// What the feature tests share: a generated ZB part with a design on it, and a ZB module whose feature
// list is the basic model followed by the features under test, so that every hook runs in the
// module's order with the context the module fills. A test adds its features, runs the phases by
// name and reads the placer's models, the netlist and the stand-in's records.
#pragma once

#include "platform/amm/amm_atom_mod_utility.h"
#include "platform/cdb/cdb_chip_db_entry.h"
#include "platform_fixtures/synth/synth_design.h"
#include "tests/support/module_fixture.h"
#include "tests/support/pcc_phase_driver.h"

#include <memory>
#include <string>
#include <vector>

class FEATURE_FIXTURE {
public:
    // A strip of `channels_per_strip` channels and a design of `shape` on it, made current, with the flow
    // environment's netlist, chip-database entry and atom-modification utility set.
    explicit FEATURE_FIXTURE(int channels_per_strip = 6, SYNTH_XCVR_DESIGN_SHAPE shape = {});
    ~FEATURE_FIXTURE();
    FEATURE_FIXTURE(const FEATURE_FIXTURE&) = delete;
    FEATURE_FIXTURE& operator=(const FEATURE_FIXTURE&) = delete;

    // Appends a feature to the list (before the first phase only); the module owns it.
    template <typename FEATURE> FEATURE* add(FEATURE* feature) {
        add_feature(feature);
        return feature;
    }

    // Runs a module phase by name (PCC_PHASE_DRIVER); the first one builds the feature list.
    bool run(const std::string& phase);
    // create_device then create_design: the placer's device and design models with the features' parts.
    bool build_models();

    FPP_DEVICE& device() { return m_part.fpp_device; }
    FPP_DESIGN& design() { return m_part.fpp_design; }
    ZIDE_DB_FPP_MODULE& module();
    SYNTH_XCVR_DEVICE& part() { return *m_part.part; }
    SYNTH_XCVR_DESIGN& xcvr_design() { return *m_design; }
    AMM_ATOM_MOD_UTILITY& atom_mod_utility() { return m_amm; }

    // The placer symbol of a device element, and the device's locations and design's cells of it.
    static FPP_SYMBOL type_of(DEV_ELEMENT_ENUM element);
    const std::vector<FPP_LOCATION*>& locations_of(DEV_ELEMENT_ENUM element);
    const std::vector<FPP_CELL*>& cells_of(DEV_ELEMENT_ENUM element);

private:
    void add_feature(HSSI_FPP_FEATURE* feature);

    ZB_PART m_part;
    std::unique_ptr<SYNTH_XCVR_DESIGN> m_design;
    CDB_CHIP_DB_ENTRY m_chip_db_entry;
    AMM_ATOM_MOD_UTILITY m_amm;
    std::vector<HSSI_FPP_FEATURE*> m_pending;
    std::unique_ptr<TEST_ZB_MODULE> m_module;
    std::unique_ptr<PCC_PHASE_DRIVER> m_driver;
};
