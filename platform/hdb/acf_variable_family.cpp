/*
 * Decides by the assignment variable table alone; the family plays no part.
 */
#include "platform/hdb/acf_variable_family.h"

bool acf_variable_includes_family(ACF_VARIABLE_TYPE_ENUM variable, DEV_FAMILY_ENUM /*family*/) {
    return acf_find_variable(variable) != nullptr;
}
