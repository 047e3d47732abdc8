/*
 * Derives small facts from a group or a channel record, and answers null or empty input with a
 * neutral value such as -1, false or 0. The strip order builds on the lone RX test but, unlike the
 * other helpers, needs two non-null groups.
 */
#include "floorplan/hssi_detail_floorplan_groups.h"

#include "checker/hssi_name_number.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "platform/fpp/fpp_cell.h"

#include <cstring>

int32_t hssi_group_pma_aux_key(const HSSI_XCVR_GROUP* group) {
    const HSSI_XCVR_CHANNEL* key = group != nullptr ? group->key_channel() : nullptr;
    return key != nullptr ? key->pma_aux_merge_group() : -1;
}

bool hssi_is_lone_rx_group(const HSSI_XCVR_GROUP* group) {
    if (group == nullptr || group->xcvr_channels().empty()) return false;
    // The second channel represents a group of two or more; a single channel represents itself.
    const HSSI_XCVR_CHANNEL* representative = group->xcvr_channels()[group->xcvr_channels().size() >= 2 ? 1 : 0];
    return representative->paired_cell() == nullptr && representative->cell() != nullptr &&
           representative->cell()->parent() == nullptr && representative->kind() == HSSI_CHANNEL_KIND::RX;
}

int32_t hssi_group_pll_slots(const HSSI_XCVR_GROUP* group) {
    return group != nullptr && !group->xcvr_channels().empty() ? group->count_plls_of_kind(HSSI_PLL_KIND::CDR_PLL) : 0;
}

int32_t hssi_channel_number(const HSSI_XCVR_CHANNEL* record) {
    // 0 is also a real channel number, so callers cannot tell a record without a number from
    // channel 0.
    return record != nullptr ? hssi_number_after(record->name(), "CH").value_or(0) : 0;
}

bool hssi_strip_group_less(const HSSI_XCVR_GROUP* a, const HSSI_XCVR_GROUP* b) {
    const bool a_hip = a->flags().hard_ip;
    const bool b_hip = b->flags().hard_ip;
    if (a_hip || b_hip) return a_hip && !b_hip;
    const bool a_bonded = a->is_bonded();
    const bool b_bonded = b->is_bonded();
    if (a_bonded || b_bonded) return a_bonded && !b_bonded;
    const bool a_lone = hssi_is_lone_rx_group(a);
    const bool b_lone = hssi_is_lone_rx_group(b);
    // Lone groups go last, so the test is inverted: two lone groups give false both ways, as a
    // strict order requires.
    if (a_lone || b_lone) return !a_lone;
    if (a->xcvr_channels().size() != b->xcvr_channels().size())
        return a->xcvr_channels().size() > b->xcvr_channels().size();
    // The sizes are equal here, so an empty a means an empty b too, and front() below would be
    // undefined.
    if (a->xcvr_channels().empty()) return false;
    const std::string& an = a->xcvr_channels().front()->name();
    const std::string& bn = b->xcvr_channels().front()->name();
    // Byte-wise as unsigned characters, as C strings: a name ends at its first NUL.
    return std::strcmp(an.c_str(), bn.c_str()) < 0;
}
