/*
 * Creates routing nodes through their device and keeps the edge lists of both ends in step. Adding
 * an edge writes the source's fan-outs and the target's fan-ins, and wiping a node clears both
 * sides again. Name and payload changes go through the device rather than being written here.
 * Attributes and children share a block that is allocated on the first write, so their readers
 * fall back to an empty list.
 */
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
    m_fanouts.push_back(to);
    to->m_fanins.push_back(this);
}

bool FPP_RR_NODE::has_fanout(const FPP_RR_NODE* to) const {
    return std::find(m_fanouts.begin(), m_fanouts.end(), to) != m_fanouts.end();
}

FPP_RR_NODE::EXTRAS& FPP_RR_NODE::extras() {
    if (m_extras == nullptr) m_extras = std::make_unique<EXTRAS>();
    return *m_extras;
}

const std::vector<FPP_SYMBOL>& FPP_RR_NODE::attributes() const {
    // Static because the caller gets a reference, which has to outlive this call.
    static const std::vector<FPP_SYMBOL> none;
    return m_extras != nullptr ? m_extras->attributes : none;
}

bool FPP_RR_NODE::has_attribute(FPP_SYMBOL attribute) const {
    const std::vector<FPP_SYMBOL>& all = attributes();
    return std::find(all.begin(), all.end(), attribute) != all.end();
}

int FPP_RR_NODE::attribute_count(FPP_SYMBOL attribute) const {
    const std::vector<FPP_SYMBOL>& all = attributes();
    return static_cast<int>(std::count(all.begin(), all.end(), attribute));
}

void FPP_RR_NODE::add_attribute(FPP_SYMBOL attribute) { extras().attributes.push_back(attribute); }

void FPP_RR_NODE::wipe() {
    for (FPP_RR_NODE* to : m_fanouts) {
        // A self-loop needs no removal here, since both of this node's own lists are cleared
        // below.
        if (to == this) continue;
        // Removes parallel entries all at once: with three edges to one neighbour, the second and
        // third visits find nothing left.
        to->m_fanins.remove(this);
    }
    for (FPP_RR_NODE* from : m_fanins) {
        if (from == this) continue;
        from->m_fanouts.remove(this);
    }
    m_fanouts.clear();
    m_fanins.clear();
    m_wiped = true;
}

void FPP_RR_NODE::set_payload(FPP_PAYLOAD payload) { m_device->repayload_rr_node(this, payload); }

const std::vector<FPP_RR_NODE*>& FPP_RR_NODE::children() const {
    static const std::vector<FPP_RR_NODE*> none;
    return m_extras != nullptr ? m_extras->children : none;
}

void FPP_RR_NODE::add_child(FPP_RR_NODE* child) {
    FPP_CHECK(child != NULL);
    std::vector<FPP_RR_NODE*>& children = extras().children;
    // A repeated child is ignored, unlike a repeated attribute, which is appended again.
    if (std::find(children.begin(), children.end(), child) == children.end()) children.push_back(child);
}
