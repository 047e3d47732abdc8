#include "platform/fpp/fpp_rr_node.h"

#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"

#include <algorithm>

FPP_RR_NODE* FPP_RR_NODE::create(FPP_LOCATION* location, FPP_SYMBOL type, bool option1, bool option2) {
    FPP_CHECK(location != NULL);
    return location->device()->add_rr_node(location, type, option1, option2);
}

FPP_RR_NODE* FPP_RR_NODE::create(FPP_DEVICE* device, bool option) {
    FPP_CHECK(device != NULL);
    return device->add_rr_node(nullptr, FPP_SYMBOL::NULL_VALUE, option, false);
}

void FPP_RR_NODE::set_name(const std::string& name) { m_device->rename_rr_node(this, name); }

void FPP_RR_NODE::add_fanout(FPP_RR_NODE* to) {
    FPP_CHECK(to != NULL);
    // Most nodes have a handful of edges each way: one allocation holds them, not three growing ones.
    constexpr size_t FIRST_CAPACITY = 4;
    if (m_fanouts.capacity() == 0) m_fanouts.reserve(FIRST_CAPACITY);
    if (to->m_fanins.capacity() == 0) to->m_fanins.reserve(FIRST_CAPACITY);
    m_fanouts.push_back(to);
    to->m_fanins.push_back(this);
}

bool FPP_RR_NODE::has_fanout(const FPP_RR_NODE* to) const {
    return std::find(m_fanouts.begin(), m_fanouts.end(), to) != m_fanouts.end();
}

bool FPP_RR_NODE::has_attribute(FPP_SYMBOL attribute) const {
    return std::find(m_attributes.begin(), m_attributes.end(), attribute) != m_attributes.end();
}

int FPP_RR_NODE::attribute_count(FPP_SYMBOL attribute) const {
    return static_cast<int>(std::count(m_attributes.begin(), m_attributes.end(), attribute));
}

void FPP_RR_NODE::add_attribute(FPP_SYMBOL attribute) { m_attributes.push_back(attribute); }

void FPP_RR_NODE::wipe() {
    for (FPP_RR_NODE* to : m_fanouts) {
        if (to == this) continue;
        to->m_fanins.erase(std::remove(to->m_fanins.begin(), to->m_fanins.end(), this), to->m_fanins.end());
    }
    for (FPP_RR_NODE* from : m_fanins) {
        if (from == this) continue;
        from->m_fanouts.erase(std::remove(from->m_fanouts.begin(), from->m_fanouts.end(), this), from->m_fanouts.end());
    }
    m_fanouts.clear();
    m_fanins.clear();
    m_wiped = true;
}

void FPP_RR_NODE::set_payload(FPP_PAYLOAD payload) { m_device->repayload_rr_node(this, payload); }

void FPP_RR_NODE::add_child(FPP_RR_NODE* child) {
    FPP_CHECK(child != NULL);
    if (std::find(m_children.begin(), m_children.end(), child) == m_children.end()) m_children.push_back(child);
}
