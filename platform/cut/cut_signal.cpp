/*
 * Compares two input terminals by polarity first, then by driver, and by constant only when
 * neither has a driver.
 */
#include "platform/cut/cut_signal.h"

#include "platform/cdb/cdb_atom_term.h"

bool CUT_SIGNAL::is_equal_to(const CUT_SIGNAL& other) const {
    const CDB_ATOM_ITERM* a = m_iterm;
    const CDB_ATOM_ITERM* b = other.m_iterm;
    if (a == nullptr || b == nullptr || a->is_inverted() != b->is_inverted()) return false;
    // If just one terminal has a driver, its source is compared with null and the signals differ.
    if (a->get_source() != nullptr || b->get_source() != nullptr) return a->get_source() == b->get_source();
    return (a->is_gnd() && b->is_gnd()) || (a->is_vcc() && b->is_vcc());
}
