/*
 * Applies a table of parameter values to one atom, in table order, choosing the platform setter by
 * the kind of the entry. The choice of path for bit vectors holds for the whole call, not for a
 * single entry.
 */
#include "netlist_ops/hssi_param_writes.h"

#include "platform/amm/amm_atom_mod_utility.h"

namespace {

constexpr size_t VALUE_VECTOR_SIZE = 32;

VTL_BIT_VECTOR bits_of(const HSSI_PARAM_WRITE& write) {
    // The number is widened into a vector of fixed size, whereas the text form below supplies its
    // bits as characters.
    if (write.kind == HSSI_PARAM_KIND::BITS_VALUE)
        return VTL_BIT_VECTOR::from_value(static_cast<uint64_t>(write.value), VALUE_VECTOR_SIZE);
    return VTL_BIT_VECTOR::from_text(write.bits != nullptr ? write.bits : "");
}

}  // namespace

void hssi_write_params(AMM_ATOM_MOD_UTILITY* atom_mod, CDB_ATOM_NODE* atom,
                       std::initializer_list<HSSI_PARAM_WRITE> writes, HSSI_BITS_THROUGH bits_through) {
    for (const HSSI_PARAM_WRITE& write : writes) {
        switch (write.kind) {
        case HSSI_PARAM_KIND::ENUM:
            // The narrowing loses nothing for entries made with E(), which takes an int to begin
            // with.
            atom_mod->set_enum_parameter(atom, write.id, static_cast<int>(write.value));
            break;
        case HSSI_PARAM_KIND::INT:
            atom_mod->set_int_parameter(atom, write.id, write.value);
            break;
        case HSSI_PARAM_KIND::BOOL:
            atom_mod->set_bool_parameter(atom, write.id, write.value != 0);
            break;
        case HSSI_PARAM_KIND::BITS_TEXT:
        case HSSI_PARAM_KIND::BITS_VALUE:
            if (bits_through == HSSI_BITS_THROUGH::CGA) {
                cga_current_interface()->set_bit_vector(atom, write.id, bits_of(write));
            } else {
                atom_mod->set_bit_vector_parameter(atom, write.id, bits_of(write));
            }
            break;
        }
    }
}
