#include "device_model/hssi_device_data_access.h"

#include "platform/hinf/hinf_device_data.h"
#include "platform/pflow/pflow_env.h"

#include <map>
#include <memory>
#include <utility>

namespace {

struct DEVICE_DATA_RELEASE {
    void operator()(HINF_DEVICE_DATA* data) const { hinf_device_data_destroy(data); }
};

using DEVICE_DATA_BY_FAMILY =
    std::map<std::pair<DEV_FAMILY_ENUM, DEV_FAMILY_ENUM>, std::unique_ptr<HINF_DEVICE_DATA, DEVICE_DATA_RELEASE>>;

// Released with the library's other globals when it is unloaded (or the process ends); modules,
// features and the utility singleton borrow from it until then.
DEVICE_DATA_BY_FAMILY& device_data_by_family() {
    static DEVICE_DATA_BY_FAMILY data;
    return data;
}

}  // namespace

const HINF_DEVICE_DATA* hssi_get_device_data(DEV_FAMILY_ENUM base_family, DEV_FAMILY_ENUM family) {
    auto& data = device_data_by_family()[{base_family, family}];
    if (!data) data.reset(hinf_device_data_create(base_family, family, true));
    return data.get();
}

const HINF_DEVICE_DATA* hssi_get_device_data() {
    PFLOW_ENV* env = PFLOW_ENV::get();
    return hssi_get_device_data(env->base_family(), env->user_family());
}
