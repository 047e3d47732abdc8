// Fixed parameter values that the insertion steps give the atoms they create, written as tables in
// the order the values must be written:
//
//   hssi_write_params(atom_mod, pll, {E(16034, 1), I(534, 1), B(1161, true), V(4424, "00100")});
//
// Enumerated, integer and boolean values go through the atom-modification utility; bit vectors too,
// or through the configurable-atom interface where a caller asks for it. The results of the
// individual writes are not looked at: a value the platform refuses leaves the atom as it was.
#pragma once

#include "platform/cga/cga_interface.h"

#include <cstdint>
#include <initializer_list>

class AMM_ATOM_MOD_UTILITY;
class CDB_ATOM_NODE;

enum class HSSI_PARAM_KIND { ENUM, INT, BOOL, BITS_TEXT, BITS_VALUE };

struct HSSI_PARAM_WRITE {
    HSSI_PARAM_KIND kind;
    CGA_PARAM_ID id;
    long long value;             // enum, int, bool, or the value of a 32-bit vector
    const char* bits = nullptr;  // a bit vector as '0' and '1' characters, the last one bit 0
};

namespace hssi_param_writes {

constexpr HSSI_PARAM_WRITE E(CGA_PARAM_ID id, int value) { return {HSSI_PARAM_KIND::ENUM, id, value}; }
constexpr HSSI_PARAM_WRITE I(CGA_PARAM_ID id, long long value) { return {HSSI_PARAM_KIND::INT, id, value}; }
constexpr HSSI_PARAM_WRITE B(CGA_PARAM_ID id, bool value) { return {HSSI_PARAM_KIND::BOOL, id, value ? 1 : 0}; }
constexpr HSSI_PARAM_WRITE V(CGA_PARAM_ID id, const char* bits) { return {HSSI_PARAM_KIND::BITS_TEXT, id, 0, bits}; }
// A 32-bit vector holding the value.
constexpr HSSI_PARAM_WRITE V32(CGA_PARAM_ID id, uint32_t value) { return {HSSI_PARAM_KIND::BITS_VALUE, id, value}; }

}  // namespace hssi_param_writes

enum class HSSI_BITS_THROUGH { ATOM_MOD, CGA };

void hssi_write_params(AMM_ATOM_MOD_UTILITY* atom_mod, CDB_ATOM_NODE* atom,
                       std::initializer_list<HSSI_PARAM_WRITE> writes,
                       HSSI_BITS_THROUGH bits_through = HSSI_BITS_THROUGH::ATOM_MOD);
