/*
 * Sets up a part, a design and the flow environment at construction, and leaves the module and its
 * phase driver until they are first needed. Added features wait in a pending list; the first call
 * that reaches module() moves them into a new module and closes the list. Running a phase goes
 * through module(), so it also triggers that step, and the look-ups by element then read the
 * models held in the part.
 */
#include "tests/support/feature_fixture.h"

#include "modules/hssi_fpp_basic_model.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_env_testing.h"

#include <gtest/gtest.h>

FEATURE_FIXTURE::FEATURE_FIXTURE(int channels_per_strip, SYNTH_XCVR_DESIGN_SHAPE shape)
    : m_part(channels_per_strip), m_design(synth_make_xcvr_design(*m_part.part, shape)),
      m_chip_db_entry(&m_design->netlist()), m_amm(&m_design->netlist()) {
    PFLOW_ENV& env = *PFLOW_ENV::get();
    pflow_env_set_netlist(env, &m_design->netlist());
    pflow_env_set_chip_db_entry(env, &m_chip_db_entry);
    pflow_env_set_atom_mod_utility(env, &m_amm);
}

// The driver was given a raw pointer to the module, so it goes first. Features are still pending
// here when module() was never called, and then nothing else owns them.
FEATURE_FIXTURE::~FEATURE_FIXTURE() {
    m_driver.reset();
    m_module.reset();
    for (HSSI_FPP_FEATURE* feature : m_pending) delete feature;
    PFLOW_ENV& env = *PFLOW_ENV::get();
    pflow_env_set_atom_mod_utility(env, nullptr);
    pflow_env_set_chip_db_entry(env, nullptr);
    pflow_env_set_netlist(env, nullptr);
}

// Takes ownership on both paths: a feature that comes after the module was built is deleted here
// and the test is marked as failed.
void FEATURE_FIXTURE::add_feature(HSSI_FPP_FEATURE* feature) {
    if (m_module) {
        ADD_FAILURE() << "features are added before the first phase";
        delete feature;
        return;
    }
    m_pending.push_back(feature);
}

ZIDE_DB_FPP_MODULE& FEATURE_FIXTURE::module() {
    if (!m_module) {
        // The basic model leads and the pending features keep their order: adding A then B gives
        // basic model, A, B.
        std::vector<HSSI_FPP_FEATURE*> features{new HSSI_FPP_BASIC_MODEL(nullptr)};
        features.insert(features.end(), m_pending.begin(), m_pending.end());
        // The module owns these features from here on, so leaving them in the list would make the
        // destructor delete them a second time.
        m_pending.clear();
        m_module = std::make_unique<TEST_ZB_MODULE>(std::move(features));
        m_driver = std::make_unique<PCC_PHASE_DRIVER>(m_module.get(), &m_part.fpp_device, &m_part.fpp_design,
                                                      &m_part.part->device.device(), &m_chip_db_entry);
    }
    return *m_module;
}

bool FEATURE_FIXTURE::run(const std::string& phase) {
    module();
    return m_driver->run(phase);
}

// Stops at the first failure: create_design is not run when create_device returns false.
bool FEATURE_FIXTURE::build_models() { return run("create_device") && run("create_design"); }

FPP_SYMBOL FEATURE_FIXTURE::type_of(DEV_ELEMENT_ENUM element) {
    return PCC_TRANSLATOR::get().element_to_symbol(element);
}

const std::vector<FPP_LOCATION*>& FEATURE_FIXTURE::locations_of(DEV_ELEMENT_ENUM element) {
    return device().get_locations(type_of(element));
}

const std::vector<FPP_CELL*>& FEATURE_FIXTURE::cells_of(DEV_ELEMENT_ENUM element) {
    return design().cells(type_of(element));
}
