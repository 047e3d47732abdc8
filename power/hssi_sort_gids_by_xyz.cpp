/*
 * Sorts a range of gids in place, comparing two at a time through the current device's place info;
 * a current device must exist before the call, or the assertion fires.
 */
#include "power/hssi_sort_gids_by_xyz.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_util.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_device_queries.h"

#include <algorithm>

void hssi_sort_gids_by_xyz(std::vector<int>::iterator first, std::vector<int>::iterator last) {
    const HSSI_DEVICE_INFO* device_info = hssi_current_device_info_or_null();
    HSSI_ASSERT(device_info != NULL);
    const hssi_gid_xyz_less less(*device_info->get_place_info());
    std::sort(first, last,
              [&](int a, int b) { return less(static_cast<DEV_GLOBAL_ID>(a), static_cast<DEV_GLOBAL_ID>(b)); });
}
