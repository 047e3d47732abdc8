#include "host/host_block_assignments.h"

#include "platform/cdb/cdb_atom_node.h"
#include "platform/dev/dloc_translator.h"
#include "platform/dev/dsym.h"

#include <algorithm>

namespace {

std::string element_name(DEV_ELEMENT_ENUM element) { return dsym_enum_to_string(element, DSYM_STRING_NAME); }

}  // namespace

std::string HOST_BLOCK_ASSIGNMENTS::assign(const CDB_ATOM_NODE* atom, const std::string& location,
                                           const DEV_DEVICE* device) {
    DEV_LOCATION block;
    // The translator reads pin names too: only the block's own name, as the log prints it, is a block.
    const bool parsed = device != nullptr && DLOC_TRANSLATOR(device).parse(location, &block) == 0 &&
                        location == "E" + std::to_string(static_cast<long>(block.element())) + "_" +
                                        std::to_string(static_cast<unsigned long>(block.gid()));
    // A block's id follows from the shape of the generated part: an example's names hold for its own options.
    if (!parsed) {
        return "\"" + location +
               "\" is no block of the device (E<element>_<id>; block names depend on the device options) nor a pin "
               "(PIN_<name>)";
    }
    const std::string atom_text = "\"" + atom->get_instance_name() + "\"";
    if (block.element() != atom->get_element_enum()) {
        return atom_text + ", a " + element_name(atom->get_element_enum()) + ", cannot stand on " + location + ", a " +
               element_name(block.element()) + " block";
    }
    const auto holder = m_atom_of_block.find(block.gid());
    if (holder != m_atom_of_block.end() && holder->second != atom) {
        return location + " is already the block of \"" + holder->second->get_instance_name() + "\"";
    }
    const auto known = std::find_if(m_assignments.begin(), m_assignments.end(),
                                    [atom](const HOST_BLOCK_ASSIGNMENT& a) { return a.atom == atom; });
    if (known == m_assignments.end()) {
        m_assignments.push_back({atom, block.gid(), location});
    } else {
        m_atom_of_block.erase(known->block);
        *known = {atom, block.gid(), location};
    }
    m_atom_of_block[block.gid()] = atom;
    return std::string();
}
