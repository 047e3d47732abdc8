/*
 * Keeps one checker model alive behind a reference count and passes the placement phases on to it.
 * The first acquire builds the holder and its checker, and the release that brings the count back
 * to zero destroys both. The check phases go through hssi_check_runs(), while the two ordering
 * steps call the checker directly. All of them dereference the checker, so they belong between an
 * acquire and the last release.
 */
#include "checker/hssi_error_message_singleton.h"

#include "checker/hssi_check_runs_if.h"
#include "checker/hssi_checker_assert.h"
#include "checker/hssi_error_message_checker.h"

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
            // The constructor threw before m_checker was assigned, so the holder's destructor
            // deletes a null pointer here, which does nothing.
            delete holder;
            throw;
        }
        m_singleton = holder;
    }
    // A new holder starts at 0, so the building call also leaves with one reference: two acquires
    // need two releases.
    ++m_singleton->m_count;
    return m_singleton;
}

void HSSI_ERROR_MESSAGE_SINGLETON::release() {
    if (m_singleton == nullptr) return;
    HSSI_CHECKER_ASSERT(m_singleton->m_count > 0);
    if (--m_singleton->m_count > 0) return;
    // The static pointer is cleared only afterwards, so get() still returns the holder while its
    // checker is being destroyed.
    delete m_singleton;
    m_singleton = nullptr;
}

bool HSSI_ERROR_MESSAGE_SINGLETON::pre_placement_legality_checks() {
    return hssi_check_runs()->pre_placement_legality_checks(*m_checker);
}

bool HSSI_ERROR_MESSAGE_SINGLETON::add_optional_constraints() {
    return hssi_check_runs()->add_optional_constraints(*m_checker);
}

void HSSI_ERROR_MESSAGE_SINGLETON::prepare_sort_locations(FPP_DESIGN_ELEMENT* element) {
    m_checker->prepare_sort_locations(element);
}

void HSSI_ERROR_MESSAGE_SINGLETON::sort_locations(std::vector<FPP_LOCATION*>& locations) {
    m_checker->sort_locations(locations);
}

bool HSSI_ERROR_MESSAGE_SINGLETON::post_placement_checks() {
    return hssi_check_runs()->post_placement_checks(*m_checker);
}
