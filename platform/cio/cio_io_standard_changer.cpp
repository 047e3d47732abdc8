/*
 * Tries to set a pad atom's I/O standard and records the attempt. The checks on atom, standard and
 * device pad come first, then the write through the current parameter interface. The outcome goes
 * into a process-wide log, refused calls included, which the tests read back.
 */
#include "platform/cio/cio_io_standard_changer.h"

#include "platform/cio/cio_io_standard_changer_testing.h"

#include "platform/cdb/cdb_atom_node.h"
#include "platform/cga/cga_interface.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/dev/dstr.h"

#include <algorithm>

namespace {

constexpr CGA_PARAM_ID IO_STANDARD_PARAM = 15;

std::vector<CIO_IO_STANDARD_CHANGER::CHANGE>& change_log() {
    static std::vector<CIO_IO_STANDARD_CHANGER::CHANGE> log;
    return log;
}

// The device pad the atom is placed on; null for an unplaced atom or a part without that pad.
const DEV_PAD* placed_pad(const CDB_ATOM_NODE* pad_atom) {
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    const DEV_PAD_INFO* pads = device != nullptr ? device->get_pad_info() : nullptr;
    // A negative location index means the atom is unplaced. The atom itself must not be null;
    // pad_can_take rules that out before calling here.
    if (pads == nullptr || pad_atom->get_location_index() < 0) return nullptr;
    return pads->get_pad_by_global_id(static_cast<DEV_GLOBAL_ID>(pad_atom->get_location_index()));
}

bool pad_can_take(const CDB_ATOM_NODE* pad_atom, DEV_IO_STANDARD_ENUM io_standard) {
    if (pad_atom == nullptr || !pad_atom->is_io_pad() || !pad_atom->is_modifiable()) return false;
    if (io_standard == DEV_IO_STANDARD_ENUM{} || dstr_get_user_string(io_standard).empty()) return false;
    const DEV_PAD* pad = placed_pad(pad_atom);
    // An unknown pad, or one that lists no standards, sets no limit, so any named standard passes.
    // Only a non-empty list can refuse one.
    if (pad == nullptr || pad->get_io_standard_descs().empty()) return true;
    const std::vector<DEV_IO_STANDARD_DESC>& allowed = pad->get_io_standard_descs();
    return std::any_of(allowed.begin(), allowed.end(), [io_standard](const DEV_IO_STANDARD_DESC& desc) {
        return desc.get_io_standard_enum() == io_standard;
    });
}

}  // namespace

bool CIO_IO_STANDARD_CHANGER::change_io_standard_and_legalize(CDB_ATOM_NODE* pad_atom, int reason, CUT_MSGR* msgr,
                                                              DEV_IO_STANDARD_ENUM io_standard) {
    // The order of the && matters: the parameter is written only once the checks pass.
    const bool changed = pad_can_take(pad_atom, io_standard) &&
                         cga_current_interface()->set_enum_data(pad_atom, IO_STANDARD_PARAM, io_standard);
    // The entry keeps the atom's pointer without owning it, and of `msgr` only whether one was
    // given.
    change_log().push_back({pad_atom, reason, msgr != nullptr, io_standard, changed});
    return changed;
}

const std::vector<CIO_IO_STANDARD_CHANGER::CHANGE>& cio_io_standard_changer_changes() { return change_log(); }
