/*
 * Builds and searches a process-wide tree of instances, addressed by paths whose parts are joined
 * with '|'. Adding and finding a path split it the same way and walk down from the root through
 * child, which creates a node only when asked. Each parent owns its children through a map, and a
 * second list keeps their order of creation.
 */
#include "platform/hdb/hdb_instance_name.h"
#include "platform/hdb/hdb_instance_name_testing.h"

namespace {

std::vector<std::string> split_path(const std::string& hpath) {
    std::vector<std::string> parts;
    size_t start = 0;
    // The test includes the end position, so a trailing bar gives a last empty part: "a|" becomes
    // "a" and "".
    while (start <= hpath.size()) {
        const size_t bar = hpath.find('|', start);
        const size_t end = bar == std::string::npos ? hpath.size() : bar;
        parts.push_back(hpath.substr(start, end - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return parts;
}

}  // namespace

HDB_INSTANCE_NAME* HDB_INSTANCE_NAME::root() {
    // The root is not deleted, so the tree stays usable while other static objects are destroyed
    // at exit.
    static HDB_INSTANCE_NAME* const the_root = new HDB_INSTANCE_NAME("", nullptr);
    return the_root;
}

HDB_INSTANCE_NAME* HDB_INSTANCE_NAME::child(const std::string& name, bool create) {
    auto it = m_children.find(name);
    // An existing node is returned again, so a path keeps one address and other tables can use the
    // pointer as a key.
    if (it != m_children.end()) return it->second.get();
    if (!create) return nullptr;
    auto* instance = new HDB_INSTANCE_NAME(name, this);
    m_children.emplace(name, std::unique_ptr<HDB_INSTANCE_NAME>(instance));
    m_child_list.push_back(instance);
    return instance;
}

// The fitter's builder (hdb_instance_name_testing.h) shares the path splitting with find_path, so it
// stays here.
struct HDB_INSTANCE_NAME_TESTING {
    static HDB_INSTANCE_NAME* add_child(HDB_INSTANCE_NAME* parent, const std::string& name) {
        return parent->child(name, true);
    }
};

HDB_INSTANCE_NAME* hdb_instance_name_add_path(const std::string& hpath) {
    HDB_INSTANCE_NAME* node = HDB_INSTANCE_NAME::root();
    // Splitting an empty path would give one empty part and so create a child with an empty name.
    if (hpath.empty()) return node;
    for (const std::string& part : split_path(hpath)) node = HDB_INSTANCE_NAME_TESTING::add_child(node, part);
    return node;
}

HDB_INSTANCE_NAME* HDB_INSTANCE_NAME::find_path(const std::string& hpath) {
    HDB_INSTANCE_NAME* node = root();
    if (hpath.empty()) return node;
    for (const std::string& part : split_path(hpath)) {
        // Passing false keeps a lookup from adding nodes; the walk ends at the first missing part.
        node = node->child(part, false);
        if (node == nullptr) return nullptr;
    }
    return node;
}

std::string HDB_INSTANCE_NAME::get_hpath() const {
    if (m_parent == nullptr) return "";
    const std::string above = m_parent->get_hpath();
    // The root contributes no text, so a top-level node gets its bare name without a leading bar.
    return above.empty() ? m_name : above + "|" + m_name;
}

HDB_INSTANCE_NAME* HDB_INSTANCE_NAME::find_in_descendants(const std::string& name) const {
    // Depth first in order of creation: a match deep under the first child wins over the second
    // child itself. The starting node is not tested.
    for (HDB_INSTANCE_NAME* child : m_child_list) {
        if (child->m_name == name || child->get_hpath() == name) return child;
        if (HDB_INSTANCE_NAME* found = child->find_in_descendants(name)) {
            return found;
        }
    }
    return nullptr;
}

HDB_INSTANCE_NAME* HDB_INSTANCE_NAME::create_child(const std::string& name, uint32_t flags, bool,
                                                   const std::vector<std::string>& source_components) {
    // A child that already exists is reused, and its flags and source components are overwritten.
    HDB_INSTANCE_NAME* instance = child(name, true);
    instance->m_flags = flags;
    instance->m_source_components = source_components;
    return instance;
}
