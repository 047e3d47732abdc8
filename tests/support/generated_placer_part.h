// A generated transceiver part as a module's create_device leaves it: the part current, its device
// information, and the placer's device model that the device builder made from them through the
// framework. Tests that query the model (navigation, groups, the builder's counts) start from here.
//
//   GENERATED_PLACER_PART g;
//   g.make({.family = SYNTH_XCVR_FAMILY::ZB, .strips = 2}, true);
//   ASSERT_TRUE(g.build_device());
#pragma once

#include "device_model/hssi_device_info.h"
#include "foundation/hssi_fpp_common_symbols.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/pcc_die_gid_info.h"
#include "platform/fpp/pcc_module.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"

#include <memory>
#include <string>

class CDB_ATOM_NETLIST;
class FPP_CELL;

struct GENERATED_PLACER_PART {
    // Makes the part current with its device information over every element; `with_pins` adds the
    // pads and the I/O locations of the pins to the part and to the device model.
    void make(const SYNTH_XCVR_PART_SHAPE& shape, bool with_pins);
    // The device builder fills the device model through the framework.
    bool build_device();
    // Design cells made through the framework: a cell of the type, under the parent when one is given;
    // and an I/O cluster under the parent holding a pin (an atom of the name in the netlist) and, when
    // asked, an output buffer.
    FPP_CELL* cell(const std::string& type, const std::string& name, FPP_CELL* parent = nullptr);
    FPP_CELL* pin(CDB_ATOM_NETLIST& netlist, const std::string& name, FPP_CELL* parent, bool output_buffer);

    std::unique_ptr<SYNTH_XCVR_DEVICE> part;
    std::unique_ptr<HINF_DEVICE_DATA> data;
    std::unique_ptr<HSSI_DEVICE_INFO> info;
    std::unique_ptr<PCC_DIE_GID_INFO> gid_info;
    FPP_DEVICE device;
    PCC_MODULE framework;
    HSSI_FPP_COMMON_SYMBOLS symbols;
};
