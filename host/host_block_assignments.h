// The location assignments of a settings file that put an atom other than a pad on a block of the
// device ("set_location_assignment E<element>_<id> -to master_cgb"), checked as they are made so that
// the placer can honour every one: the block exists, it is of the atom's element, and it holds one
// atom, or PLLs the fitter would merge (the module refuses those that cannot merge, before placement).
// A later assignment of the same atom replaces the earlier one and frees its block.
#pragma once

#include "platform/dev/dev_enums.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CDB_ATOM_NODE;
class DEV_DEVICE;
class HOST_PINS;

struct HOST_BLOCK_ASSIGNMENT {
    const CDB_ATOM_NODE* atom = nullptr;
    DEV_GLOBAL_ID block = DEV_ILLEGAL_GLOBAL_ID;
    std::string location;  // as the settings file wrote it
    // The atom's id, readable after the plug-in deleted the atom (the pointer is then left dangling).
    uint32_t atom_id = 0;
};

class HOST_BLOCK_ASSIGNMENTS {
public:
    // Assigns the atom to the block `location` names on the device; what is wrong when it cannot be
    // honoured ("" when it can). A name that is no block lists the device's blocks of the atom's element,
    // each with where `pins` place it.
    std::string assign(const CDB_ATOM_NODE* atom, const std::string& location, const DEV_DEVICE* device,
                       const HOST_PINS& pins);
    // In the order the atoms were first assigned.
    const std::vector<HOST_BLOCK_ASSIGNMENT>& assignments() const { return m_assignments; }

private:
    std::vector<HOST_BLOCK_ASSIGNMENT> m_assignments;
    std::map<DEV_GLOBAL_ID, const CDB_ATOM_NODE*> m_atom_of_block;
};
