#include "platform/fpp/fpp_resource.h"

#include "platform/fpp/fpp_requirement.h"

#include <algorithm>

namespace {

bool contains(const std::vector<FPP_VAL>& values, const FPP_VAL& value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace

FPP_RESOURCE* FPP_RESOURCE::create_simple(FPP_SYMBOL name, FPP_VAL value, int count, int datum) {
    return new FPP_RESOURCE(name, value, count, datum, false);
}

FPP_RESOURCE* FPP_RESOURCE::create_multivalue(FPP_SYMBOL name, const std::vector<FPP_SYMBOL>& values, int count) {
    auto* resource = new FPP_RESOURCE(name, FPP_VAL(), count, 0, true);
    for (FPP_SYMBOL value : values) resource->m_values.emplace_back(value);
    return resource;
}

int FPP_RESOURCE::value_count(const FPP_VAL& value) const {
    if (!contains(m_values, value)) return 0;
    int available = m_count;
    for (const auto& [holder, claim] : m_claims) {
        if (!claim.wanted.empty() && !contains(claim.wanted, value)) available -= claim.count;
    }
    return available;
}

bool FPP_RESOURCE::can_meet(const FPP_REQUIREMENT& requirement) const {
    if (requirement.name() != m_name) return false;
    if (!m_multivalue) {
        return (requirement.value().is_null() || requirement.value() == m_value) && m_count >= requirement.count();
    }
    const std::vector<FPP_VAL>& wanted = requirement.values();
    return std::any_of(m_values.begin(), m_values.end(), [&](const FPP_VAL& value) {
        return (wanted.empty() || contains(wanted, value)) && value_count(value) >= requirement.count();
    });
}

void FPP_RESOURCE::claim(const void* holder, const std::vector<FPP_VAL>& wanted, int count) {
    m_claims[holder] = CLAIM{wanted, count};
}

void FPP_RESOURCE::release(const void* holder) { m_claims.erase(holder); }
