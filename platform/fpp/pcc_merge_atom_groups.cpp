#include "platform/fpp/pcc_merge_atom_groups.h"

#include "platform/fpp/fpp_resource.h"

FPP_RESOURCE* PCC_MERGE_ATOM_GROUPS::create_resource_for_merging(bool exclusive, FPP_SYMBOL name) {
    return FPP_RESOURCE::create_simple(name, FPP_VAL(), 1, exclusive ? 1 : 0);
}
