// Clock-source kinds of atoms, told by basic type: the three fractional-PLL kinds, the clock atom that
// passes the clock of its input 3622 on unchanged, which the TX core-clock rule looks through, and the
// internal oscillator an IP brings for its TRS clock (output 388).
#pragma once

#include <cstdint>

class CDB_ATOM_NODE;

inline constexpr uint16_t CDB_BASIC_TYPE_HSSI_FPLL = 340;
inline constexpr uint16_t CDB_BASIC_TYPE_HSSI_CMU_FPLL = 341;
inline constexpr uint16_t CDB_BASIC_TYPE_HSSI_CORE_FPLL = 342;
inline constexpr uint16_t CDB_BASIC_TYPE_HSSI_CLOCK_PASSTHROUGH = 343;
inline constexpr uint16_t CDB_BASIC_TYPE_TRS_INTERNAL_OSCILLATOR = 30;

// False for a null atom.
bool cdb_atom_is_hssi_fpll(const CDB_ATOM_NODE* atom);
bool cdb_atom_is_hssi_cmu_fpll(const CDB_ATOM_NODE* atom);
bool cdb_atom_is_hssi_core_fpll(const CDB_ATOM_NODE* atom);
bool cdb_atom_is_hssi_clock_passthrough(const CDB_ATOM_NODE* atom);
