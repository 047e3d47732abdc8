/*
 * Creates, finds and dumps the locations and rr-nodes of a device. Locations are separate heap
 * objects, while rr-nodes are built in place inside large blocks and destroyed by hand. The type
 * and payload tables follow changes at once; the name tables are filled by the first look-up that
 * needs them and kept current from then on. One mutex guards that filling, but creating and
 * renaming update the tables outside it, so they must not run alongside look-ups.
 */
#include "platform/fpp/fpp_device.h"

#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/gen/gen_db_dir_testing.h"
#include "platform/mem/mem_huge_pages.h"

#include <algorithm>
#include <fstream>
#include <new>

namespace {
// A block is one huge page, offered to the kernel as such: a die-sized device fills dozens of them
// once, and faulting in their small pages one by one costs more than building the nodes.
constexpr size_t RR_NODE_BLOCK_BYTES = MEM_HUGE_PAGE_BYTES;
// The division rounds down, so a node does not straddle two blocks and any bytes left over at the
// end of a block stay unused.
constexpr size_t RR_NODES_PER_BLOCK = RR_NODE_BLOCK_BYTES / sizeof(FPP_RR_NODE);
}  // namespace

FPP_DEVICE::FPP_DEVICE() = default;

FPP_DEVICE::~FPP_DEVICE() {
    // The blocks are released as raw memory, so the nodes' destructors have to run here, before
    // the members holding the blocks are destroyed.
    for (FPP_RR_NODE* node : m_rr_node_list) node->~FPP_RR_NODE();
}

// Releases the memory with the alignment add_rr_node() requested, since aligned new and aligned
// delete must match. It runs no node destructors.
void FPP_DEVICE::RR_NODE_BLOCK_DELETER::operator()(FPP_RR_NODE* block) const {
    ::operator delete(static_cast<void*>(block), std::align_val_t(RR_NODE_BLOCK_BYTES));
}

FPP_LOCATION* FPP_DEVICE::create_location(FPP_SYMBOL type, const std::string& name) {
    int id = static_cast<int>(m_locations.size());
    m_locations.emplace_back(new FPP_LOCATION(this, id, type, name));
    FPP_LOCATION* location = m_locations.back().get();
    m_location_list.push_back(location);
    // Before the first look-up by name there is nothing to update: index_location_names() will
    // pick this location up from the list. Either way the first location with a name keeps it.
    if (m_location_names_indexed) m_location_by_name.emplace(name, location);
    // A location without a type is left out of the type table and can still be found by name.
    if (!type.is_null()) index_location_type(location, type);
    return location;
}

const std::vector<FPP_LOCATION*>& FPP_DEVICE::get_locations(FPP_SYMBOL type) const {
    static const std::vector<FPP_LOCATION*> none;
    auto it = m_locations_by_type.find(type);
    return it == m_locations_by_type.end() ? none : it->second;
}

FPP_LOCATION* FPP_DEVICE::get_location(const std::string& name) const {
    index_location_names();
    auto it = m_location_by_name.find(name);
    return it == m_location_by_name.end() ? nullptr : it->second;
}

FPP_LOCATION* FPP_DEVICE::get_location_by_payload(FPP_PAYLOAD payload) const {
    return m_location_by_payload.find(payload);
}

FPP_RR_NODE* FPP_DEVICE::get_rr_node(const std::string& name) const {
    index_rr_node_names();
    auto it = m_rr_node_by_name.find(name);
    return it == m_rr_node_by_name.end() ? nullptr : it->second;
}

FPP_RR_NODE* FPP_DEVICE::get_rr_node(int id) const {
    // Ids are positions in the list; a negative or too large id gives null instead of reading
    // outside it.
    return id >= 0 && static_cast<size_t>(id) < m_rr_node_list.size() ? m_rr_node_list[static_cast<size_t>(id)]
                                                                      : nullptr;
}

FPP_RR_NODE* FPP_DEVICE::get_rr_node_by_payload(FPP_PAYLOAD payload) const {
    return m_rr_node_by_payload.find(payload);
}

void FPP_DEVICE::index_location_names() const {
    // Look-ups are const and may come from several threads. The first one fills the table under
    // the lock, and the others wait and then find the flag set.
    std::lock_guard<std::mutex> lock(m_name_index_mutex);
    if (m_location_names_indexed) return;
    m_location_by_name.reserve(m_location_list.size());
    for (FPP_LOCATION* location : m_location_list) m_location_by_name.emplace(location->name(), location);
    m_location_names_indexed = true;
}

void FPP_DEVICE::index_rr_node_names() const {
    std::lock_guard<std::mutex> lock(m_name_index_mutex);
    if (m_rr_node_names_indexed) return;
    m_rr_node_by_name.reserve(m_rr_nodes_in_naming_order.size());
    // The walk follows the order of naming, not of creation, to match rename_rr_node(): if node 5
    // was named N before node 3 was, N finds node 5.
    for (FPP_RR_NODE* node : m_rr_nodes_in_naming_order) m_rr_node_by_name.emplace(node->m_name, node);
    m_rr_node_names_indexed = true;
}

FPP_RR_NODE* FPP_DEVICE::add_rr_node(FPP_LOCATION* location, FPP_SYMBOL type, bool option1, bool option2) {
    int id = static_cast<int>(m_rr_node_list.size());
    // The counter covers the last block alone; the earlier ones are full.
    if (m_rr_node_blocks.empty() || m_rr_nodes_in_last_block == RR_NODES_PER_BLOCK) {
        // Aligning the block to its own size makes it coincide with one huge page instead of
        // overlapping two.
        void* block = ::operator new(RR_NODE_BLOCK_BYTES, std::align_val_t(RR_NODE_BLOCK_BYTES));
        mem_offer_huge_pages(block, RR_NODE_BLOCK_BYTES);
        m_rr_node_blocks.emplace_back(static_cast<FPP_RR_NODE*>(block));
        m_rr_nodes_in_last_block = 0;
    }
    // Constructed in place, so the node keeps its address for the life of the device; later nodes
    // go into free slots or new blocks and move nothing.
    FPP_RR_NODE* node = new (m_rr_node_blocks.back().get() + m_rr_nodes_in_last_block)
        FPP_RR_NODE(this, location, type, id, option1, option2);
    ++m_rr_nodes_in_last_block;
    m_rr_node_list.push_back(node);
    // A node may have no location; the dump then shows "-" for it.
    if (location != nullptr) {
        location->m_rr_nodes.push_back(node);
        location->m_rr_node_by_type.emplace(type, node);
    }
    return node;
}

void FPP_DEVICE::rename_rr_node(FPP_RR_NODE* node, const std::string& name) {
    // Until someone looks a node up by name, a first naming is just recorded, which spares the
    // hash insertion.
    if (!m_rr_node_names_indexed) {
        if (!node->m_named) {
            node->m_named = true;
            node->m_name = name;
            m_rr_nodes_in_naming_order.push_back(node);
            return;
        }
        // A named node renamed may hand its old name back: from here on the index follows every change.
        index_rr_node_names();
    }
    node->m_named = true;
    auto it = m_rr_node_by_name.find(node->m_name);
    // The entry may belong to another node with the same name, which must stay findable.
    if (it != m_rr_node_by_name.end() && it->second == node) m_rr_node_by_name.erase(it);
    node->m_name = name;
    m_rr_node_by_name.emplace(name, node);  // the first node of a name keeps it
}

// Payload indexes: the latest object given a payload is the one found by it.
template <typename T>
static void repayload(FPP_PAYLOAD_INDEX<T>& index, T* object, FPP_PAYLOAD& field, FPP_PAYLOAD payload) {
    // The field is the object's own payload and still holds the old value here, which is the key
    // to erase; assigning first would lose it.
    if (field != FPP_NO_PAYLOAD) index.erase(field, object);
    field = payload;
    if (payload != FPP_NO_PAYLOAD) index.assign(payload, object);
}

void FPP_DEVICE::repayload_rr_node(FPP_RR_NODE* node, FPP_PAYLOAD payload) {
    repayload(m_rr_node_by_payload, node, node->m_payload, payload);
}

void FPP_DEVICE::repayload_location(FPP_LOCATION* location, FPP_PAYLOAD payload) {
    repayload(m_location_by_payload, location, location->m_payload, payload);
}

void FPP_DEVICE::index_location_type(FPP_LOCATION* location, FPP_SYMBOL type) {
    // Kept in creation order even when a type is added to an older location.
    std::vector<FPP_LOCATION*>& list = m_locations_by_type[type];
    // With locations 1 and 4 in the list, location 3 goes between them; a new location has the
    // highest id and goes to the end.
    auto pos = std::upper_bound(list.begin(), list.end(), location,
                                [](const FPP_LOCATION* a, const FPP_LOCATION* b) { return a->id() < b->id(); });
    list.insert(pos, location);
}

bool FPP_DEVICE::write(const std::string& path, bool with_rr_nodes) const {
    std::ofstream out;
    if (!gen_open_dump(out, path)) return false;
    for (const FPP_LOCATION* location : m_location_list) {
        out << "location " << location->id() << " " << location->name() << " type";
        for (FPP_SYMBOL type : location->types()) out << " " << type.cname();
        out << " payload " << location->payload() << " at (" << location->x() << ", " << location->y() << ", "
            << location->z() << ")";
        for (const FPP_LOCATION* parent : location->parents()) out << " parent " << parent->name();
        for (const FPP_RESOURCE* resource : location->resources()) {
            out << " resource " << resource->name().cname() << "=";
            // A single-valued resource has one count, as in "R=Ax2", while a multi-valued one has
            // a count per value, as in "R={Ax2,Bx1}".
            if (!resource->is_multivalue()) {
                out << resource->value().cname() << "x" << resource->count();
                continue;
            }
            const char* separator = "{";
            for (const FPP_VAL& value : resource->values()) {
                out << separator << value.cname() << "x" << resource->value_count(value);
                separator = ",";
            }
            // The opening brace is written along with the first value, so an empty list needs both
            // braces here.
            out << (resource->values().empty() ? "{}" : "}");
        }
        out << "\n";
    }
    if (!with_rr_nodes) return gen_close_dump(out, path);
    for (const FPP_RR_NODE* node : m_rr_node_list) {
        out << "rr_node " << node->id() << " " << node->name() << " type " << node->type().cname() << " location "
            << (node->location() != nullptr ? node->location()->name() : std::string("-")) << " capacity "
            << node->capacity() << " payload " << node->payload();
        // Targets are written by id, which is unique within the device, whereas several nodes may
        // share a name.
        for (const FPP_RR_NODE* to : node->fanout()) out << " -> " << to->id();
        out << "\n";
    }
    return gen_close_dump(out, path);
}
