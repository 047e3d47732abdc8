#include "host/host_block_assignments.h"

#include "host/host_pins.h"
#include "host/host_word_list.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dloc_translator.h"
#include "platform/dev/dsym.h"

#include <algorithm>

namespace {

std::string element_name(DEV_ELEMENT_ENUM element) { return dsym_enum_to_string(element, DSYM_STRING_NAME); }

std::string block_name(DEV_ELEMENT_ENUM element, DEV_GLOBAL_ID gid) {
    return "E" + std::to_string(static_cast<long>(element)) + "_" + std::to_string(static_cast<unsigned long>(gid));
}

// "its HSSI_LC_PLL blocks are E3540_323 (channels 0 to 2) and E3540_333 (channels 3 to 5)", in the die's
// order, three or more whose ids step evenly as one run ("E3495_589 (channels 0 to 2) to E3495_619 (channels 9
// to 11), their ids 10 apart"); "the device has no HSSI_LC_PLL block" when it has none.
std::string blocks_of(DEV_ELEMENT_ENUM element, const DEV_DEVICE& device, const HOST_PINS& pins) {
    const DEV_ELEMENT_DESC* desc =
        device.get_basic_info() != nullptr ? device.get_basic_info()->get_element_by_enum(element) : nullptr;
    const DEV_DIE_INFO* die = device.get_die_info();
    std::vector<DEV_GLOBAL_ID> gids;
    if (desc != nullptr && die != nullptr) gids = die->get_global_ids(desc);
    std::sort(gids.begin(), gids.end());
    const std::string type = element_name(element);
    if (gids.empty()) return "the device has no " + type + " block";
    const auto named = [&](DEV_GLOBAL_ID gid) {
        const std::string place = pins.place_of_block(gid);
        return block_name(element, gid) + (place.empty() ? "" : " (" + place + ")");
    };
    std::vector<std::string> runs;
    for (size_t i = 0; i < gids.size();) {
        size_t j = i + 1;
        while (j + 1 < gids.size() && gids[j + 1] - gids[j] == gids[i + 1] - gids[i]) ++j;
        if (j - i >= 2) {
            runs.push_back(named(gids[i]) + " to " + named(gids[j]) + ", their ids " +
                           std::to_string(gids[i + 1] - gids[i]) + " apart");
            i = j + 1;
        } else {
            runs.push_back(named(gids[i++]));
        }
    }
    // Runs are listed apart by semicolons, since each holds a comma.
    const bool any_run = runs.size() < gids.size();
    const char* between = any_run ? "; " : ", ";
    const char* last = any_run ? "; and " : " and ";
    return "its " + type + (gids.size() == 1 ? " block is " : " blocks are ") + host_word_list(runs, last, between);
}

// A PLL's block: the device library names every PLL element so ("HSSI_LC_PLL", "HSSI_CMU_FPLL", ...).
bool shared_by_merge(DEV_ELEMENT_ENUM element) { return element_name(element).find("PLL") != std::string::npos; }

}  // namespace

std::string HOST_BLOCK_ASSIGNMENTS::assign(const CDB_ATOM_NODE* atom, const std::string& location,
                                           const DEV_DEVICE* device, const HOST_PINS& pins) {
    DEV_LOCATION block;
    // The translator reads pin names too: only the block's own name, as the log prints it, is a block.
    const bool parsed = device != nullptr && DLOC_TRANSLATOR(device).parse(location, &block) == 0 &&
                        location == block_name(block.element(), block.gid());
    // A block's id follows from the shape of the generated part: an example's names hold for its own options.
    if (!parsed) {
        return "\"" + location +
               "\" is no block of the device (E<element>_<id>; block names depend on the device options) nor a pin "
               "(PIN_<name>)" +
               (device != nullptr ? ": " + blocks_of(atom->get_element_enum(), *device, pins) : std::string());
    }
    const std::string atom_text = "\"" + atom->get_instance_name() + "\"";
    if (block.element() != atom->get_element_enum()) {
        return atom_text + ", a " + element_name(atom->get_element_enum()) + ", cannot stand on " + location + ", a " +
               element_name(block.element()) + " block";
    }
    const auto holder = m_atom_of_block.find(block.gid());
    // Two PLLs the user puts on one block are a merge the fitter asks of the module, which refuses the
    // PLLs that cannot share the block (Error (11689)); any other block holds one atom.
    if (holder != m_atom_of_block.end() && holder->second != atom && !shared_by_merge(block.element())) {
        return location + " is already the block of \"" + holder->second->get_instance_name() + "\"";
    }
    const auto known = std::find_if(m_assignments.begin(), m_assignments.end(),
                                    [atom](const HOST_BLOCK_ASSIGNMENT& a) { return a.atom == atom; });
    if (known == m_assignments.end()) {
        m_assignments.push_back({atom, block.gid(), location, atom->get_id()});
    } else {
        if (const auto freed = m_atom_of_block.find(known->block);
            freed != m_atom_of_block.end() && freed->second == atom)
            m_atom_of_block.erase(freed);
        *known = {atom, block.gid(), location, atom->get_id()};
    }
    m_atom_of_block.emplace(block.gid(), atom);
    return std::string();
}
