/*
 * Makes a generated ZB part current, wires modules to it and swaps in features that log their
 * hooks. The part must outlive the modules attached to it, since they are handed pointers to its
 * members.
 */
#include "tests/support/module_fixture.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_util.h"
#include "platform/fpp/pcc_module_testing.h"
#include "platform_fixtures/synth/synth_xcvr_io_locations.h"

bool RECORDING_FEATURE::record(const char* hook) {
    seen_device_info = device_info();
    current_device_info = hssi_current_device_info_or_null();
    if (seen_device_info != nullptr) (void)seen_device_info->get_pld_to_hssi_path_cnt();  // a use-after-free shows here
    // A changed count means a fill since this feature's last hook; it starts at 0, so one fill
    // before the first hook logs true.
    const bool filled = context().m_fill_count != m_fills_seen;
    m_fills_seen = context().m_fill_count;
    m_log->push_back(HOOK_CALL{m_name, hook, filled});
    return m_failing.count(hook) == 0;
}

bool TEST_ZB_MODULE::create_features() {
    // A second call leaves the list alone, so no feature is added twice.
    if (m_features.empty()) {
        for (HSSI_FPP_FEATURE* feature : m_pending) m_features.add(feature);
        m_pending.clear();
    }
    return true;
}

ZB_PART::ZB_PART(int channels_per_strip, int strips) {
    SYNTH_XCVR_PART_SHAPE shape;
    shape.family = SYNTH_XCVR_FAMILY::ZB;
    shape.strips = strips;
    shape.channels_per_strip = channels_per_strip;
    part = synth_make_xcvr_device(shape);
    part->make_current();
    synth_add_xcvr_io_locations(*part, fpp_device);
}

// The body runs before the members are destroyed, so the utility goes while the part still exists.
ZB_PART::~ZB_PART() { hssi_destroy_util(); }

void ZB_PART::attach(PCC_MODULE& module) {
    pcc_module_set_fpp_device(module, &fpp_device);
    pcc_module_set_fpp_design(module, &fpp_design);
    pcc_module_set_dev_device(module, &part->device.device());
}
