// What the trial floorplan asks of a group: its demand alone, its sort key and whether its power
// requirements agree with another group's.
#include "checker/hssi_resource_usage.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "device_model/hssi_device_vocabulary.h"
#include "platform/dev/dev_enum_translator.h"
#include "platform/fpp/fpp_cell.h"

// The record has to be fresh: compute_resource_usage adds to what it is given, and its hard-IP and
// GT steps also read the totals already there, so a used record could change the result.
HSSI_RESOURCE_USAGE HSSI_XCVR_GROUP::demand() const {
    HSSI_RESOURCE_USAGE usage;
    compute_resource_usage(usage);
    return usage;
}

const HSSI_XCVR_CHANNEL* HSSI_XCVR_GROUP::key_channel() const {
    if (m_xcvr_channels.empty()) return nullptr;
    const HSSI_XCVR_CHANNEL* last = m_xcvr_channels.back();
    return last->clkmux_cell() != nullptr ? last : m_xcvr_channels.front();
}

// Group id 2 with merge group 5 gives 0x20005. The sum is built unsigned, so an id from 0x8000 up
// shifts without signed overflow and gives a negative key.
int32_t HSSI_XCVR_GROUP::sort_key() const {
    const HSSI_XCVR_CHANNEL* key = key_channel();
    if (key == nullptr) return 0;
    const uint32_t high = static_cast<uint32_t>(static_cast<uint16_t>(key->ksmm_group_id())) << 16;
    return static_cast<int32_t>(high + static_cast<uint32_t>(key->ksmm_merge_group()));
}

// Whatever cannot be compared counts as agreement: a group without members, a last member without
// a cell, or a supply that one side has no requirement for.
bool HSSI_XCVR_GROUP::same_power_requirements(const HSSI_XCVR_GROUP& other) const {
    if (this == &other) return true;
    const FPP_CELL* a = m_xcvr_channels.empty() ? nullptr : m_xcvr_channels.back()->cell();
    const FPP_CELL* b = other.xcvr_channels().empty() ? nullptr : other.xcvr_channels().back()->cell();
    if (a == nullptr || b == nullptr) return true;
    // The transceiver supplies whose voltage two groups on one strip must share.
    for (DEV_POWER_SUPPLY_ENUM supply : {HSSI_SUPPLY_VCCR, HSSI_SUPPLY_VCCEH, HSSI_SUPPLY_VCCEHT}) {
        const std::string name = DEV_ENUM_TRANSLATOR<DEV_POWER_SUPPLY_ENUM>::to_string(supply);
        const FPP_SYMBOL type = FPP_SYMBOL::lookup(name.c_str());
        // A supply whose name gives no symbol is passed over, not taken as a difference.
        if (type.is_null()) continue;
        const FPP_REQUIREMENT* ra = a->requirement(type);
        const FPP_REQUIREMENT* rb = b->requirement(type);
        if (ra != nullptr && rb != nullptr && ra->value() != rb->value()) return false;
    }
    return true;
}
