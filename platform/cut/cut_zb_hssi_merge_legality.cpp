/*
 * Holds the defaulted destructor of a class that has no members of its own to release.
 */
#include "platform/cut/cut_zb_hssi_merge_legality.h"

CUT_ZB_HSSI_MERGE_LEGALITY::~CUT_ZB_HSSI_MERGE_LEGALITY() = default;
