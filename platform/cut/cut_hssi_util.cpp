/*
 * Answers the family question from the current device or a given family, and the I/O question from
 * a process-wide set of atom addresses. An atom counts as transceiver I/O only while
 * cut_hssi_util_set_hssi_io has it marked.
 */
#include "platform/cut/cut_hssi_util.h"
#include "platform/cut/cut_hssi_util_testing.h"

#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_family_manager.h"

#include <set>

namespace {

// Entries are bare addresses and are not owned, so a mark must be removed before its atom is
// deleted, or a later atom at that address would inherit it.
std::set<const CDB_ATOM_NODE*>& hssi_io_atoms() {
    static std::set<const CDB_ATOM_NODE*> atoms;
    return atoms;
}

}  // namespace

bool CUT_HSSI_UTIL::is_new_generation_family() {
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    if (device == nullptr || device->get_basic_info() == nullptr) return false;
    return is_new_generation_family(device->get_basic_info()->get_family_enum());
}

bool CUT_HSSI_UTIL::is_new_generation_family(DEV_FAMILY_ENUM family) {
    // The family is reduced to its base first, so a derived family answers as its base does.
    const DEV_FAMILY_ENUM base = DEV_FAMILY_MANAGER().get_base_family_enum(family);
    return base == static_cast<DEV_FAMILY_ENUM>(29) || base == static_cast<DEV_FAMILY_ENUM>(52);
}

bool CUT_HSSI_UTIL::is_hssi_io(const CDB_ATOM_NODE* atom) {
    return atom != nullptr && hssi_io_atoms().count(atom) != 0;
}

// The builder (cut_hssi_util_testing.h) stays beside the registry.
void cut_hssi_util_set_hssi_io(const CDB_ATOM_NODE* atom, bool hssi_io) {
    if (hssi_io) {
        hssi_io_atoms().insert(atom);
    } else {
        hssi_io_atoms().erase(atom);
    }
}
