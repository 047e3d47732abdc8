#include "platform_fixtures/synth/synth_xcvr_zc_crypto.h"

#include "platform/dev/dev_part_manager_testing.h"
#include "platform/dev/dsym_testing.h"
#include "platform_fixtures/synth/synth_device.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"

using namespace synth_xcvr;

namespace {

// The device resource by which a part tells that it has the inline cryptographic accelerator.
constexpr int32_t CRYPTO_CORE_RESOURCE = 41;
// The core's place beside the first strip's adapters (synth_xcvr_zc_adapters.h), on the next slot.
constexpr int CRYPTO_CORE_SLOT = 10;

}  // namespace

void synth_describe_zc_crypto_type(SYNTH_DEVICE& device) {
    dsym_register_element(static_cast<uint16_t>(ZDICA_CORE), "ZDICA_CORE");
    device.define_block_type(ZDICA_CORE);
}

void synth_add_zc_crypto_data(HINF_DEVICE_DATA_DESC& data) {
    for (HINF_SECTION_DESC& section : data.m_sections)
        if (section.m_section == TRANSCEIVER_SECTION) section.m_elements.push_back(ZDICA_CORE);
}

void synth_place_zc_crypto_block(SYNTH_XCVR_DEVICE& part) {
    if (part.shape.family != SYNTH_XCVR_FAMILY::ZC || part.strips.empty()) return;
    const auto part_enum = static_cast<DEV_PART_ENUM>(part.shape.part);
    const DEV_PART_RECORD* found = dev_part_manager_find_part(part_enum);
    // A part whose record counts no core (the variant's) is one of the parts built without it.
    const bool counted = found != nullptr && found->resource_counts.count(CRYPTO_CORE_RESOURCE) != 0;
    if (counted && found->resource_counts.at(CRYPTO_CORE_RESOURCE) < 1) return;
    const SYNTH_XCVR_STRIP& strip = part.strips.front();
    const int column = strip.index % 2 == 1 ? strip.x - 3 : strip.x + 3;
    part.device.add_block(ZDICA_CORE, column, strip.y0, CRYPTO_CORE_SLOT);
    if (found != nullptr && !counted) {
        DEV_PART_RECORD record = *found;
        record.resource_counts[CRYPTO_CORE_RESOURCE] = 1;
        dev_part_manager_add_part(record);
    }
}
