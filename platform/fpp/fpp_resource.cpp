/*
 * Answers whether a resource has room for a requirement and keeps the claims that narrow a
 * multi-valued one. A value's availability is the created count less what the claims not accepting
 * it have taken. Simple resources have no value list, so claims leave their count alone.
 */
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
    // Must stay parallel to m_values, as both are indexed by the same position.
    resource->m_lowered.assign(values.size(), 0);
    return resource;
}

int FPP_RESOURCE::value_count(const FPP_VAL& value) const {
    const auto found = std::find(m_values.begin(), m_values.end(), value);
    if (found == m_values.end()) return 0;
    return m_count - m_lowered[static_cast<size_t>(found - m_values.begin())];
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

void FPP_RESOURCE::lower(const CLAIM& claim, int sign) {
    // An empty list accepts every value; without this return the loop would lower them all.
    if (claim.wanted.empty()) return;
    // With values A and B at count 1, a claim of 1 for A leaves A at 1 and B at 0.
    for (size_t i = 0; i < m_values.size(); ++i)
        if (!contains(claim.wanted, m_values[i])) m_lowered[i] += sign * claim.count;
}

void FPP_RESOURCE::claim(const void* holder, const std::vector<FPP_VAL>& wanted, int count) {
    // Undoes the holder's earlier claim before its entry is overwritten; otherwise the old amounts
    // would stay in m_lowered with no record to reverse them.
    release(holder);
    const CLAIM& made = m_claims[holder] = CLAIM{wanted, count};
    lower(made, 1);
}

void FPP_RESOURCE::release(const void* holder) {
    const auto found = m_claims.find(holder);
    if (found == m_claims.end()) return;
    // Must come before the erase, which destroys the claim read here.
    lower(found->second, -1);
    m_claims.erase(found);
}
