#include "platform_fixtures/synth/synth_xcvr_pkg_short.h"

#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dev_pad_testing.h"
#include "platform/dev/dev_part_manager_testing.h"
#include "platform/dev/dev_pkg_info_testing.h"
#include "platform_fixtures/synth/synth_pads.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"

#include <memory>
#include <string>

namespace {

constexpr int PIN_BOOL_SHORTED_REFCLK = 0;
constexpr int PIN_STRING_NAME = 2;
constexpr int PAD_INT_X = 26;
constexpr int PAD_INT_Y = 27;
constexpr int PART_TRAIT_PKG_SHORT = 49;
constexpr int SIP_TILE_PKG_SHORT = 7;

}  // namespace

SYNTH_PKG_SHORT synth_add_pkg_short(SYNTH_XCVR_DEVICE& part, std::pair<int, int> u20_xy, std::pair<int, int> u22_xy) {
    using namespace synth;
    DEV_DEVICE& device = part.device.device();
    if (device.get_pkg_info() == nullptr) dev_device_set_pkg_info(device, std::make_unique<DEV_PKG_INFO>());
    DEV_PKG_INFO& pkg = *device.get_pkg_info();
    if (device.get_pad_info() == nullptr) dev_device_set_pad_info(device, std::make_unique<DEV_PAD_INFO>());
    DEV_PAD_INFO& pads = *device.get_pad_info();

    const auto add_pad = [&](const char* function, std::pair<int, int> xy) {
        DEV_PAD& pad = add_hssi_pad(pads, PAD_KIND::REFCLK, "y4470c", function, {IO_STD_HCSL, IO_STD_LVPECL});
        // Defined, not set: the pad is no bidirectional CDR reference clock.
        dev_pad_set_bool_data(pad, PAD_BOOL_CDR_REFCLK_BIDIR, false);
        dev_pad_set_int_data(pad, PAD_INT_X, xy.first);
        dev_pad_set_int_data(pad, PAD_INT_Y, xy.second);
        return pad.get_pad_id();
    };
    const auto add_pin = [&](const std::string& name, int pad_u20, int pad_u22) {
        const int pin = dev_pkg_info_add_pin(pkg, name);
        dev_pkg_info_set_pin_string_data(pkg, pin, PIN_STRING_NAME, name);
        dev_pkg_info_set_pin_bool_data(pkg, pin, PIN_BOOL_SHORTED_REFCLK, true);
        dev_pkg_info_add_pin_pad_id(pkg, pin, pad_u20);
        dev_pkg_info_add_pin_pad_id(pkg, pin, pad_u22);
        return pin;
    };

    SYNTH_PKG_SHORT result;
    result.u20_p = add_pad("refclk_inp_4", u20_xy);
    result.u20_n = add_pad("refclk_inn_4", u20_xy);
    result.u22_p = add_pad("refclk_inp_4", u22_xy);
    result.u22_n = add_pad("refclk_inn_4", u22_xy);
    result.pin_p = add_pin("U22_VQT_REFCLK_4_P", result.u20_p, result.u22_p);
    result.pin_n = add_pin("U22_VQT_REFCLK_4_N", result.u20_n, result.u22_n);

    const DEV_PART_RECORD* found = dev_part_manager_find_part(device.get_basic_info()->get_part_enum());
    if (found != nullptr) {
        DEV_PART_RECORD record = *found;
        record.traits.insert(PART_TRAIT_PKG_SHORT);
        record.sip_tile = SIP_TILE_PKG_SHORT;
        dev_part_manager_add_part(record);
    }
    return result;
}
