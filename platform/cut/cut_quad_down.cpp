#include "platform/cut/cut_quad_down.h"
#include "platform/cut/cut_quad_down_testing.h"

#include "platform/cut/cut_atom_util.h"

#include <optional>

namespace {

std::optional<CUT_QUAD_DOWN_BOND_INFO_MAP>& stored_quads() {
    static std::optional<CUT_QUAD_DOWN_BOND_INFO_MAP> quads;
    return quads;
}

}  // namespace

bool CUT_ATOM_UTIL::ze_get_info_for_hssi_powered_down_quads(CUT_QUAD_DOWN_BOND_INFO_MAP& quads) {
    quads.clear();
    if (!stored_quads().has_value()) return false;
    quads = *stored_quads();
    return true;
}

// The builders (cut_quad_down_testing.h) stay beside the records.
void cut_ze_set_info_for_hssi_powered_down_quads(const CUT_QUAD_DOWN_BOND_INFO_MAP& quads) { stored_quads() = quads; }

void cut_ze_clear_info_for_hssi_powered_down_quads() { stored_quads().reset(); }
