// The configurable-atom interface: reads and writes atom parameters by numeric id. Every read
// answers false when the atom has no value of that kind for the id; every write answers false
// for a missing atom or an atom that is not modifiable.
#pragma once

#include "platform/gen/big_time.h"
#include "platform/vtl/vtl_bit_vector.h"

#include <cstdint>
#include <string>

class CDB_ATOM_NODE;

using CGA_PARAM_ID = uint32_t;

// Enumerated parameters, as the device data names them.
enum CGA_ENUM_DATA_ENUM : uint32_t {};

// String parameters by name.
enum CGA_STRING_DATA_ENUM : uint32_t {
    CGA_STRING_TE_TEST_ATOM_IP_TYPE = 60,  // the element a test-engine atom stands for
};

class CGA_INTERFACE {
public:
    virtual ~CGA_INTERFACE() = default;

    bool get_string_data(const CDB_ATOM_NODE* atom, CGA_PARAM_ID id, std::string* value) const;
    bool set_string_data(CDB_ATOM_NODE* atom, CGA_PARAM_ID id, const std::string& value);
    bool get_enum_data(const CDB_ATOM_NODE* atom, CGA_PARAM_ID id, int* value) const;
    bool set_enum_data(CDB_ATOM_NODE* atom, CGA_PARAM_ID id, int value);
    bool get_int_data(const CDB_ATOM_NODE* atom, CGA_PARAM_ID id, long long* value) const;
    bool set_int_data(CDB_ATOM_NODE* atom, CGA_PARAM_ID id, long long value);
    bool get_bool_data(const CDB_ATOM_NODE* atom, CGA_PARAM_ID id, bool* value) const;
    bool set_bool_data(CDB_ATOM_NODE* atom, CGA_PARAM_ID id, bool value);
    bool get_time_value(const CDB_ATOM_NODE* atom, CGA_PARAM_ID id, BIG_TIME* value) const;
    bool set_time_value(CDB_ATOM_NODE* atom, CGA_PARAM_ID id, const BIG_TIME& value);
    bool get_bit_vector(const CDB_ATOM_NODE* atom, CGA_PARAM_ID id, VTL_BIT_VECTOR* value) const;
    bool set_bit_vector(CDB_ATOM_NODE* atom, CGA_PARAM_ID id, const VTL_BIT_VECTOR& value);
};

// The interface of the running flow.
CGA_INTERFACE* cga_current_interface();
