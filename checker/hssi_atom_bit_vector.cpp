#include "checker/hssi_atom_bit_vector.h"

#include "platform/cga/cga_interface.h"

#include <vector>

uint64_t hssi_get_atom_bit_vector_param(const CDB_ATOM_NODE* atom, uint32_t param) {
    std::vector<bool> bits;
    if (atom == nullptr || !cga_current_interface()->get_bit_vector_data(atom, param, &bits)) return 0;
    uint64_t value = 0;
    for (size_t i = 0; i < bits.size(); ++i)
        if (bits[i]) value += uint64_t{1} << (i % 64);
    return value;
}

bool hssi_set_atom_bit_vector_param(CDB_ATOM_NODE* atom, uint32_t param, uint64_t value, int width) {
    if (atom == nullptr || width < 0 || width > 64) return false;
    std::vector<bool> bits(static_cast<size_t>(width));
    for (int i = 0; i < width; ++i) bits[static_cast<size_t>(i)] = ((value >> i) & 1U) != 0;
    return cga_current_interface()->set_bit_vector_data(atom, param, bits);
}
