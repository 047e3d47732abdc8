/*
 * Carries atom parameters between numbers and bit vectors through the current configurable-atom
 * interface, where a failed read gives 0 and a failed write gives false.
 */
#include "checker/hssi_atom_bit_vector.h"

#include "foundation/hssi_format.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cga/cga_interface.h"
#include "platform/vtl/vtl_bit_vector.h"

uint64_t hssi_get_atom_bit_vector_param(const CDB_ATOM_NODE* atom, uint32_t param) {
    VTL_BIT_VECTOR bits;
    if (atom == nullptr || !cga_current_interface()->get_bit_vector(atom, param, &bits)) return 0;
    // Callers take the parameter as a number: a wider vector folds its upper bits onto the lower 64.
    if (bits.size() > 64)
        hssi_debug_trace("bit vector parameter %u of %s has %zu bits; read as 64", param,
                         atom->get_string_hpath().c_str(), bits.size());
    return bits.to_u64();
}

bool hssi_set_atom_bit_vector_param(CDB_ATOM_NODE* atom, uint32_t param, uint64_t value, int width) {
    // The range test has to come before the cast to size_t, which would turn a negative width into
    // a huge vector size.
    if (atom == nullptr || width < 0 || width > 64) return false;
    return cga_current_interface()->set_bit_vector(atom, param,
                                                   VTL_BIT_VECTOR::from_value(value, static_cast<size_t>(width)));
}
