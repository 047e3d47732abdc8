// What the module tests share: a small generated ZB part made current, the placer's device and
// design, and features that record the hooks the module calls.
#pragma once

#include "family_modules/zide_db_fpp_module.h"
#include "modules/hssi_fpp_feature.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

// One hook call: the feature, the hook, and whether the context was filled since the feature's last hook.
struct HOOK_CALL {
    std::string feature;
    std::string hook;
    bool filled;
    bool operator==(const HOOK_CALL&) const = default;
};

// A feature whose hooks record their calls and answer false for the hooks named as failing. Before
// recording, a hook reads the device information it was given, as real rules do.
class RECORDING_FEATURE : public HSSI_FPP_FEATURE {
public:
    RECORDING_FEATURE(std::string name, std::vector<HOOK_CALL>* log, std::set<std::string> failing = {})
        : m_name(std::move(name)), m_log(log), m_failing(std::move(failing)) {}

    bool create_device() override { return record("create_device"); }
    bool create_design() override { return record("create_design"); }
    bool alter_design() override { return record("alter_design"); }
    bool alter_device() override { return record("alter_device"); }
    bool cleanup_device() override { return record("cleanup_device"); }
    bool netlist_legalize_without_design() override { return record("netlist_legalize_without_design"); }
    bool pre_placement_legality_checks() override { return record("pre_placement_legality_checks"); }
    bool post_process_legal_placement() override { return record("post_process_legal_placement"); }
    bool post_placement_annotation_op() override { return record("post_placement_annotation_op"); }
    bool can_likely_place(FPP_CELL*, FPP_LOCATION*, int*, MSG_POST**) override { return record("can_likely_place"); }

    // The device information the last hook read, and the HSSI utility's at that moment.
    HSSI_DEVICE_INFO* seen_device_info = nullptr;
    HSSI_DEVICE_INFO* current_device_info = nullptr;

private:
    bool record(const char* hook);

    std::string m_name;
    std::vector<HOOK_CALL>* m_log;
    std::set<std::string> m_failing;
    unsigned m_fills_seen = 0;
};

// A ZB module whose feature list is the given features instead of the production list.
class TEST_ZB_MODULE : public ZIDE_DB_FPP_MODULE {
public:
    explicit TEST_ZB_MODULE(std::vector<HSSI_FPP_FEATURE*> features = {}) : m_pending(std::move(features)) {}
    bool create_features() override;

private:
    std::vector<HSSI_FPP_FEATURE*> m_pending;
};

// A generated ZB part made current, with the placer's device and design.
struct ZB_PART {
    explicit ZB_PART(int channels_per_strip = 3, int strips = 1);
    ~ZB_PART();

    // Gives the module the framework state the driver would give it.
    void attach(PCC_MODULE& module);

    std::unique_ptr<SYNTH_XCVR_DEVICE> part;
    FPP_DEVICE fpp_device;
    FPP_DESIGN fpp_design;
};
