// A resource that a location offers the placer, met by the requirements of the cells placed there.
//
// A simple resource has a name, one value (the null symbol for "no value"), a count and the
// placer's integer datum. A multi-valued resource has a list of values, each with an availability
// count that starts at the count it was created with: placing a cell whose requirement of the
// resource's name names some of the values lowers the counts of the other values by the
// requirement's count (FPP_CELL::place claims, unplacing releases), so the cells sharing the
// resource are left with the values they all accept.
//
// One resource may be added to several locations, which then share it (a block and the region that
// feeds it compete for one value); the last location that holds it deletes it.
#pragma once

#include "platform/fpp/fpp_val.h"

#include <map>
#include <vector>

class FPP_REQUIREMENT;

class FPP_RESOURCE {
public:
    // A new resource; the locations it is added to own it from then on.
    static FPP_RESOURCE* create_simple(FPP_SYMBOL name, FPP_VAL value, int count, int datum);
    static FPP_RESOURCE* create_multivalue(FPP_SYMBOL name, const std::vector<FPP_SYMBOL>& values, int count);
    FPP_RESOURCE(const FPP_RESOURCE&) = delete;
    FPP_RESOURCE& operator=(const FPP_RESOURCE&) = delete;

    FPP_SYMBOL name() const { return m_name; }
    // A simple resource's value; the null value for a multi-valued one.
    const FPP_VAL& value() const { return m_value; }
    int count() const { return m_count; }
    int datum() const { return m_datum; }

    bool is_multivalue() const { return m_multivalue; }
    // The values of a multi-valued resource, in creation order; empty for a simple one.
    const std::vector<FPP_VAL>& values() const { return m_values; }
    // The availability count of a value of a multi-valued resource (may drop below 0); 0 for a value
    // it does not have.
    int value_count(const FPP_VAL& value) const;

    // Whether a requirement (of this resource's name) finds room: a simple resource has the
    // required value (any, when the requirement has none) and at least the required count; a
    // multi-valued one has a value the requirement names (any, when it names none) whose
    // availability is at least the required count.
    bool can_meet(const FPP_REQUIREMENT& requirement) const;

private:
    friend class FPP_LOCATION;
    friend class FPP_CELL;  // placing and unplacing a cell claim and release
    // Placement bookkeeping of multi-valued resources: `holder` accepts only `wanted` (all values
    // when empty), lowering the others by `count`. A holder's second claim replaces its first.
    void claim(const void* holder, const std::vector<FPP_VAL>& wanted, int count);
    void release(const void* holder);

    struct CLAIM {
        std::vector<FPP_VAL> wanted;
        int count;
    };
    FPP_RESOURCE(FPP_SYMBOL name, FPP_VAL value, int count, int datum, bool multivalue)
        : m_name(name), m_value(value), m_count(count), m_datum(datum), m_multivalue(multivalue) {}
    // Lowers (sign 1) or raises again (sign -1) the values the claim does not accept.
    void lower(const CLAIM& claim, int sign);
    ~FPP_RESOURCE() = default;

    FPP_SYMBOL m_name;
    FPP_VAL m_value;
    int m_count;
    int m_datum;
    bool m_multivalue;
    std::vector<FPP_VAL> m_values;
    std::map<const void*, CLAIM> m_claims;
    // By value (in m_values' order): what the claims that do not accept it take from its count, so that a
    // value's availability is read without walking the claims of a rail that thousands of cells share.
    std::vector<int> m_lowered;
    int m_holders = 0;  // locations that hold the resource
};
