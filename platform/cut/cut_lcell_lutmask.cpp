// The look-up tables of logic cells, kept as an integer parameter of the atom so that a mask moves
// and goes with its atom. Its read-back (cut_lcell_util_testing.h) stays beside the store.
#include "platform/cdb/cdb_lutmask.h"
#include "platform/cga/cga_interface.h"
#include "platform/cut/cut_lcell_util.h"
#include "platform/cut/cut_lcell_util_testing.h"

namespace {

constexpr CGA_PARAM_ID LUTMASK_PARAM = 0x7fff0001;  // out of the suite's parameter ids

}  // namespace

bool CUT_LCELL_UTIL::set_lutmask(CDB_ATOM_NODE* atom, const CDB_LUTMASK& mask, bool) {
    return cga_current_interface()->set_int_data(atom, LUTMASK_PARAM, static_cast<long long>(mask.value()));
}

bool cut_lcell_util_get_lutmask(const CDB_ATOM_NODE* atom, CDB_LUTMASK* mask) {
    long long value = 0;
    if (mask == nullptr || !cga_current_interface()->get_int_data(atom, LUTMASK_PARAM, &value)) return false;
    mask->set_value(static_cast<uint64_t>(value));
    return true;
}
