/*
 * Builds a small synthetic ZB transceiver device and wires a module with the basic model and the
 * power supply feature to it, so a test can run create_device on a package of its own making. The
 * constructor makes the part current before it creates the features and the module, then hands the
 * module the fixture's placer device and design. Tests usually call set_package, then
 * create_device, then compare locations and debug lines. The tile helpers turn a strip and
 * position into the gid or name that those results use.
 */
#include "tests/power/hssi_power_fixture.h"

#include "device_model/hssi_util.h"
#include "modules/hssi_fpp_basic_model.h"
#include "platform/dbcm/dbcm_device.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dev_pkg_info_testing.h"
#include "platform/dygr/dygr_place_info.h"
#include "platform/fpp/pcc_module_testing.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"

ZB_POWER_PART::ZB_POWER_PART(int channels_per_strip, int strips) {
    SYNTH_XCVR_PART_SHAPE shape;
    shape.family = SYNTH_XCVR_FAMILY::ZB;
    shape.strips = strips;
    shape.channels_per_strip = channels_per_strip;
    part = synth_make_xcvr_device(shape);
    part->make_current();
    power = new HSSI_FPP_POWER_SUPPLY();
    module = std::make_unique<TEST_ZB_MODULE>(std::vector<HSSI_FPP_FEATURE*>{new HSSI_FPP_BASIC_MODEL(nullptr), power});
    pcc_module_set_fpp_device(*module, &fpp_device);
    pcc_module_set_fpp_design(*module, &fpp_design);
    pcc_module_set_dev_device(*module, &part->device.device());
    msg_set_debug_level(2);
    // Drops whatever the set-up printed, so the first take_debug_lines returns only what the test
    // caused.
    MSG_SINK::get().clear();
}

ZB_POWER_PART::~ZB_POWER_PART() {
    // The module goes first, while the shared utility, the placer objects and the part it was
    // given still exist.
    module.reset();
    hssi_destroy_util();
}

void ZB_POWER_PART::set_package(const std::vector<NET>& nets) {
    auto pkg = std::make_unique<DEV_PKG_INFO>();
    for (const NET& net : nets) {
        std::vector<std::string> pins;
        for (const PIN& pin : net.pins) {
            const int id = dev_pkg_info_add_pin(*pkg, pin.name);
            dev_pkg_info_set_pin_int_data(*pkg, id, 12, pin.supply);
            dev_pkg_info_set_pin_int_data(*pkg, id, 13, pin.region);
            pins.push_back(pin.name);
        }
        // A net given without a base name is its own base name.
        dev_pkg_info_set_net_string_data(*pkg, net.name, 0, net.base_name.empty() ? net.name : net.base_name);
        dev_pkg_info_set_net_vec_string_data(*pkg, net.name, 0, pins);
        dev_pkg_info_set_net_2d_string_data(*pkg, net.name, 0, net.rows);
    }
    dev_device_set_pkg_info(part->device.device(), std::move(pkg));
}

bool ZB_POWER_PART::create_device() { return module->create_device(); }

int ZB_POWER_PART::tile_gid(size_t strip, size_t n) const {
    return static_cast<int>(part->strips.at(strip).tiles.at(n));
}

std::string ZB_POWER_PART::tile_name(size_t strip, size_t n) const {
    // The name takes two steps: the gid gives the block's x, y and z, and these find the instance
    // in the design intent.
    const DYGR_PLACE_BLOCK* block = part->device.place_info().get_place_block(part->strips.at(strip).tiles.at(n));
    return part->design_intent->get_instance(block->get_x(), block->get_y(), block->get_z())->get_name().cname();
}

FPP_LOCATION* ZB_POWER_PART::location_of(int gid) const { return fpp_device.get_location_by_payload(gid); }

std::vector<std::string> ZB_POWER_PART::take_debug_lines() {
    // The lines are copied before the sink is cleared; clearing also drops recorded messages, so
    // read those first.
    std::vector<std::string> lines = MSG_SINK::get().debug_lines();
    MSG_SINK::get().clear();
    return lines;
}
