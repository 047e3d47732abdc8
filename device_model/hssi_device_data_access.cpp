#include "device_model/hssi_device_data_access.h"

#include "platform/hinf/hinf_device_data.h"
#include "platform/pflow/pflow_env.h"

namespace {
// Never released: modules, features and the utility singleton borrow it until exit.
const HINF_DEVICE_DATA* g_hssi_device_data = nullptr;
}  // namespace

const HINF_DEVICE_DATA* hssi_get_device_data() {
    if (g_hssi_device_data == nullptr) {
        PFLOW_ENV* env = PFLOW_ENV::get();
        g_hssi_device_data = hinf_device_data_create(env->base_family(), env->user_family(), true);
    }
    return g_hssi_device_data;
}
