/*
 * Answers questions about the current part and about positions and gids in the placer. The
 * speed-grade predicates and the grade's name build on one function that reads the current device
 * on each call, so their answers follow a change of device. A missing device or gid gives a none
 * value, while a gid without a placement block is an internal error.
 */
#include "foundation/hssi_device_queries.h"

#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "foundation/hssi_foundation_vocabulary.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_part_manager.h"
#include "platform/dev/dstr.h"
#include "platform/dygr/dygr_place_info.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/fpp/pcc_module.h"

// --- device, part and placer helpers --------------------------------------------------------

bool hssi_gid_xyz_less::operator()(DEV_GLOBAL_ID a, DEV_GLOBAL_ID b) const {
    const DYGR_PLACE_BLOCK* block_a = m_place_info->get_place_block(a);
    if (block_a == nullptr) HSSI_INTERNAL_ERROR(hssi_format_to_string("No placement block for gid %u", a).c_str());
    const DYGR_PLACE_BLOCK* block_b = m_place_info->get_place_block(b);
    if (block_b == nullptr) HSSI_INTERNAL_ERROR(hssi_format_to_string("No placement block for gid %u", b).c_str());
    if (block_a->get_x() != block_b->get_x()) return block_a->get_x() < block_b->get_x();
    if (block_a->get_y() != block_b->get_y()) return block_a->get_y() < block_b->get_y();
    // Gids with equal x, y and z count as equivalent, so an ordered set using this comparator
    // would keep just one of them.
    return block_a->get_z() < block_b->get_z();
}

uint32_t hssi_get_gid_of_rr_node(const FPP_RR_NODE* node) {
    const uint32_t none = static_cast<uint32_t>(-1);
    uint32_t gid = PCC_MODULE::get_gid_from_fpp_rr_node(node);
    // A null node returns here, before its children are read.
    if (gid != none || node == nullptr) return gid;
    for (const FPP_RR_NODE* child : node->children()) {
        gid = PCC_MODULE::get_gid_from_fpp_rr_node(child);
        if (gid != none) return gid;
    }
    return none;
}

void hssi_normalize_big_time(BIG_TIME& time) {
    // The value is written as a number in one unit and read back as MHz. For example, 10 Gbps is
    // halved to 5 Gbps, written as 5000 in Mbps and read as 5000 MHz; 2 GHz is written as 2000 and
    // read as 2000 MHz.
    std::string text;
    switch (time.get_unit()) {
    case TIME_UNIT_KBPS:
    case TIME_UNIT_MBPS:
    case TIME_UNIT_GBPS:
        // A serial data rate is carried by a clock of half its rate (both edges).
        text = time.halved().to_string_without_unit(TIME_UNIT_MBPS, BIG_TIME::get_max_precision_for(TIME_UNIT_MBPS));
        break;
    case TIME_UNIT_HZ:
    case TIME_UNIT_KHZ:
    case TIME_UNIT_GHZ:
        // Expressed in MHz before it is read back as MHz, so that the value keeps its size.
        text = time.to_string_without_unit(TIME_UNIT_MHZ, BIG_TIME::get_max_precision_for(TIME_UNIT_MHZ));
        break;
    // A value already in MHz also ends here and is not converted.
    default:
        return;
    }
    BIG_TIME normalized;
    // If the text cannot be read back, the caller's value stays unchanged.
    if (BIG_TIME::from_string(text, TIME_UNIT_MHZ, normalized)) time = normalized;
}

DEV_SPEED_ENUM hssi_get_current_speed_grade() {
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    if (device == nullptr) return HSSI_SPEED_NONE;
    const DEV_BASIC_INFO* info = device->get_basic_info();
    // A generic part counts as no part, so it has no speed grade either.
    if (info == nullptr || info->get_part_enum() == DEV_PART_GENERIC) return HSSI_SPEED_NONE;
    return DEV_PART_MANAGER().get_speed_of(info->get_part_enum());
}

std::string hssi_get_current_speed_grade_name() { return dstr_get_user_string(hssi_get_current_speed_grade()); }

DTM_TIMING_INFO* hssi_get_current_timing_info() {
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    return device != nullptr ? device->get_timing_info() : nullptr;
}

// An unknown grade falls to the default and gives false, so without a current device the extended
// range is refused.
bool hssi_speed_grade_allows_extended_atx_pll_range() {
    switch (hssi_get_current_speed_grade()) {
    case HSSI_SPEED_2:
    case HSSI_SPEED_3:
    case HSSI_SPEED_7:
    case HSSI_SPEED_8:
    case HSSI_SPEED_13:
    case HSSI_SPEED_17:
        return true;
    default:
        return false;
    }
}

// A true flag forces false before the device is looked at. The two grades accepted here are also
// in the extended-range list above.
bool hssi_speed_grade_is_dash_one(bool flag) {
    if (flag) return false;
    const DEV_SPEED_ENUM speed = hssi_get_current_speed_grade();
    return speed == HSSI_SPEED_2 || speed == HSSI_SPEED_7;
}
