// What the strip layout and the detail placement derive from a group or a channel record: the PMA-aux
// key, the lone RX test, the PLL slots, the channel number of a device record and the strip's own group
// order.
#pragma once

#include <cstdint>
#include <vector>

class HSSI_XCVR_CHANNEL;
class HSSI_XCVR_GROUP;

// The key channel's PMA-aux merge group; -1 for a group without channels.
int32_t hssi_group_pma_aux_key(const HSSI_XCVR_GROUP* group);
// The representative channel is a plain RX channel: no paired cell, a cell without a parent, kind RX.
bool hssi_is_lone_rx_group(const HSSI_XCVR_GROUP* group);
// The PLL positions a group needs: its CDR PLL count.
int32_t hssi_group_pll_slots(const HSSI_XCVR_GROUP* group);
// The number after the first "CH" of a device record's name; 0 without one or for no record.
int32_t hssi_channel_number(const HSSI_XCVR_CHANNEL* record);
// The strip layout's group order: hard-IP groups, then bonded groups, then the others but lone RX groups
// (more channels first, then by the first channel's name), lone RX groups last. Two hard-IP groups, two
// bonded groups and two lone RX groups are equivalent, so a stable sort keeps their order.
bool hssi_strip_group_less(const HSSI_XCVR_GROUP* a, const HSSI_XCVR_GROUP* b);
// Puts the groups without master CGBs and unbonded before the others, one of each in turn, then the
// rest of the longer list; each list keeps its order.
void hssi_interleave_clocked_groups(std::vector<HSSI_XCVR_GROUP*>& groups);
