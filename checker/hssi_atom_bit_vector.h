// Bit-vector parameters of atoms read and written as numbers, through the configurable-atom parameter
// interface. The rule checks and the host operations share them.
#pragma once

#include <cstdint>

class CDB_ATOM_NODE;

// The parameter as an unsigned 64-bit number: bit i of the vector adds 2 to the power of (i modulo 64),
// wrapping around, so a vector of up to 64 bits reads as its plain value. An empty or unreadable vector,
// and no atom, give 0.
uint64_t hssi_get_atom_bit_vector_param(const CDB_ATOM_NODE* atom, uint32_t param);

// Writes the low `width` bits of the value (0 to 64; bit i at index i). False when the atom takes no
// value (none, or not modifiable) or the width is out of range.
bool hssi_set_atom_bit_vector_param(CDB_ATOM_NODE* atom, uint32_t param, uint64_t value, int width);
