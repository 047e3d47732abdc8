#include "checker/hssi_atom_bit_vector.h"

#include "platform/cga/cga_interface.h"
#include "platform/vtl/vtl_bit_vector.h"

uint64_t hssi_get_atom_bit_vector_param(const CDB_ATOM_NODE* atom, uint32_t param) {
    VTL_BIT_VECTOR bits;
    if (atom == nullptr || !cga_current_interface()->get_bit_vector(atom, param, &bits)) return 0;
    return bits.to_u64();
}

bool hssi_set_atom_bit_vector_param(CDB_ATOM_NODE* atom, uint32_t param, uint64_t value, int width) {
    if (atom == nullptr || width < 0 || width > 64) return false;
    return cga_current_interface()->set_bit_vector(atom, param,
                                                   VTL_BIT_VECTOR::from_value(value, static_cast<size_t>(width)));
}
