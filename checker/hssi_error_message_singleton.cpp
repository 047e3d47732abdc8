#include "checker/hssi_error_message_singleton.h"

#include "checker/hssi_channel_rules.h"
#include "checker/hssi_checker_assert.h"
#include "checker/hssi_checker_process_state.h"
#include "checker/hssi_datarate_rules.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_family_mode.h"
#include "checker/hssi_post_placement_rules.h"
#include "checker/hssi_xn_bonding_rules.h"
#include "platform/cfg/cfg.h"

HSSI_ERROR_MESSAGE_SINGLETON* HSSI_ERROR_MESSAGE_SINGLETON::m_singleton = nullptr;

HSSI_ERROR_MESSAGE_SINGLETON::~HSSI_ERROR_MESSAGE_SINGLETON() { delete m_checker; }

HSSI_ERROR_MESSAGE_SINGLETON* HSSI_ERROR_MESSAGE_SINGLETON::acquire(HSSI_CHECKER_MODULE_IF* module, FPP_DESIGN* design,
                                                                    FPP_DEVICE* device) {
    if (m_singleton == nullptr) {
        // The model is built before the holder is published: checks that look for the holder during the
        // build see none.
        // A build that stops on an internal error leaves no holder behind.
        auto* holder = new HSSI_ERROR_MESSAGE_SINGLETON(module, design, device);
        try {
            holder->m_checker = new HSSI_ERROR_MESSAGE_CHECKER(holder);
        } catch (...) {
            delete holder;
            throw;
        }
        m_singleton = holder;
    }
    ++m_singleton->m_count;
    return m_singleton;
}

void HSSI_ERROR_MESSAGE_SINGLETON::release() {
    if (m_singleton == nullptr) return;
    HSSI_CHECKER_ASSERT(m_singleton->m_count > 0);
    if (--m_singleton->m_count > 0) return;
    delete m_singleton;
    m_singleton = nullptr;
}

bool HSSI_ERROR_MESSAGE_SINGLETON::pre_placement_legality_checks() {
    m_checker->reset_check_state();
    HSSI_CHANNEL_RULES(*m_checker, m_checker->report(), m_checker->run()).check_channel_rules();
    m_checker->run_error_message_check(false);
    HSSI_CHECKER_PROCESS_STATE::count_error_message_run();
    return m_checker->report().status() != HSSI_CHECKER_STATUS::ERROR;
}

bool HSSI_ERROR_MESSAGE_SINGLETON::add_optional_constraints() {
    if (cfg_is_on("hssi_disable_floorplan", false)) return true;
    m_checker->reset_check_state();
    HSSI_CHANNEL_RULES(*m_checker, m_checker->report(), m_checker->run()).check_channel_rules();
    m_checker->run_error_message_check(true);
    HSSI_CHECKER_PROCESS_STATE::count_error_message_run();
    return HSSI_CHECKER_PROCESS_STATE::hssi_detail_floorplan_attempted() ||
           HSSI_CHECKER_PROCESS_STATE::hssi_floorplan_constraints_added();
}

void HSSI_ERROR_MESSAGE_SINGLETON::prepare_sort_locations(FPP_DESIGN_ELEMENT* element) {
    m_checker->prepare_sort_locations(element);
}

void HSSI_ERROR_MESSAGE_SINGLETON::sort_locations(std::vector<FPP_LOCATION*>& locations) {
    m_checker->sort_locations(locations);
}

bool HSSI_ERROR_MESSAGE_SINGLETON::post_placement_checks() {
    if (cfg_is_on("hssi_disable_post_place_check", false)) return true;
    // The family mode is 1 or 2 once a model has been built; a checker without one has no strips to judge.
    bool result = true;
    const int32_t family_mode = HSSI_CHECKER_PROCESS_STATE::hssi_error_message_family_mode();
    if (family_mode == HSSI_FAMILY_MODE_TWO_STRIPS || family_mode == HSSI_FAMILY_MODE_SIX_STRIPS) {
        result =
            HSSI_POST_PLACEMENT_RULES(*m_checker, m_checker->report(), m_checker->run()).check_strips_after_placement();
        HSSI_XN_BONDING_RULES(*m_checker, m_checker->report()).print_cgb_clock_sources();
    }
    // The whole-design checks reach the caller only through their messages and the checker's status.
    HSSI_DATARATE_RULES datarate(*m_checker, m_checker->report());
    datarate.check_cumulative_datarate();
    datarate.check_crypto_cipher_support();
    return result;
}
