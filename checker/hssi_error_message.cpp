/*
 * Keeps one checker model alive for the process while callers hold references to it. Each acquire
 * needs a matching release, and the last release deletes the holder together with the model it
 * owns. The check runs reset that shared model, so results of an earlier run do not survive a
 * later one.
 */
#include "checker/hssi_error_message.h"

#include "checker/hssi_error_message_checker.h"
#include "foundation/hssi_assert.h"
#include "platform/cfg/cfg.h"

HSSI_ERROR_MESSAGE_SINGLETON* HSSI_ERROR_MESSAGE_SINGLETON::m_singleton = nullptr;
// Static, so the count goes on when the holder is freed and created again.
int HSSI_ERROR_MESSAGE_SINGLETON::s_run_count = 0;

HSSI_ERROR_MESSAGE_SINGLETON::HSSI_ERROR_MESSAGE_SINGLETON(HSSI_CHECKER_MODULE_IF* module, FPP_DESIGN* design,
                                                           FPP_DEVICE* device)
    : m_module(module), m_fpp_design(design), m_fpp_device(device),
      m_checker(new HSSI_ERROR_MESSAGE_CHECKER(design, device)), m_enabled(1), m_count(0) {}

HSSI_ERROR_MESSAGE_SINGLETON::~HSSI_ERROR_MESSAGE_SINGLETON() { delete m_checker; }

HSSI_ERROR_MESSAGE_SINGLETON* HSSI_ERROR_MESSAGE_SINGLETON::acquire(HSSI_CHECKER_MODULE_IF* module, FPP_DESIGN* design,
                                                                    FPP_DEVICE* device) {
    // While a holder exists, the arguments of further calls are ignored and only the count grows.
    if (m_singleton == nullptr) m_singleton = new HSSI_ERROR_MESSAGE_SINGLETON(module, design, device);
    ++m_singleton->m_count;
    return m_singleton;
}

void HSSI_ERROR_MESSAGE_SINGLETON::release() {
    if (m_singleton == nullptr) return;
    HSSI_ASSERT(m_singleton->m_count > 0);
    if (--m_singleton->m_count > 0) return;
    delete m_singleton;
    m_singleton = nullptr;
}

bool HSSI_ERROR_MESSAGE_SINGLETON::add_optional_constraints() {
    // Returns before the reset, so a skipped run keeps the model's state and is not counted.
    if (cfg_is_on("hssi_disable_floorplan", false)) return true;
    m_checker->reset();
    ++s_run_count;
    // No floorplan is attempted yet, so neither floorplanner flag can be set.
    return false;
}

void HSSI_ERROR_MESSAGE_SINGLETON::prepare_sort_locations(FPP_DESIGN_ELEMENT* element) {
    m_checker->set_prepared_element(element);
}

void HSSI_ERROR_MESSAGE_SINGLETON::sort_locations(std::vector<FPP_LOCATION*>& locations) {
    if (!m_checker->has_floorplan_result() || m_checker->prepared_element() == nullptr) return;
    (void)locations;
}

bool HSSI_ERROR_MESSAGE_SINGLETON::pre_placement_legality_checks() {
    m_checker->reset();
    ++s_run_count;
    return m_checker->status() != 2;
}

bool HSSI_ERROR_MESSAGE_SINGLETON::post_placement_checks() {
    if (cfg_is_on("hssi_disable_post_place_check", false)) return true;
    return true;
}
