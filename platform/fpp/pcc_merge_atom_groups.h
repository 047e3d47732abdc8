// The framework's groups of atoms that may merge into one location. Only the resource that marks a
// location as a merge target is used so far; the groups themselves come with the modules that keep
// them.
#pragma once

#include "platform/fpp/fpp_symbol.h"
#include "platform/fpp/fpp_types.h"

class PCC_MERGE_ATOM_GROUPS {
public:
    // A new resource named `name` that lets cells of one merge group share a location; `exclusive`
    // becomes its datum (1 or 0). The location it is added to owns it.
    static FPP_RESOURCE* create_resource_for_merging(bool exclusive, FPP_SYMBOL name);
};
