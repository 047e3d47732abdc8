/*
 * Builds a package short: two package pins, each bonded to a reference-clock pad in one tile and
 * to its twin in a second tile. synth_place_pkg_short_tiles places the second tile, the buffers
 * and the pad blocks, then passes those blocks to synth_add_pkg_short, which creates the pads and
 * pins and marks the part's record. The part trait links the two: placement reads it as its
 * condition, so it must be on the record before the tiles are placed.
 */
#include "platform_fixtures/synth/synth_xcvr_pkg_short.h"

#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dev_pad_testing.h"
#include "platform/dev/dev_part_manager_testing.h"
#include "platform/dev/dev_pkg_info_testing.h"
#include "platform/fpp/pcc_die_gid_info.h"
#include "platform_fixtures/synth/synth_pads.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int PIN_BOOL_SHORTED_REFCLK = 0;
constexpr int PIN_STRING_NAME = 2;
constexpr int PAD_INT_X = 26;
constexpr int PAD_INT_Y = 27;
constexpr int PART_TRAIT_PKG_SHORT = 49;
constexpr int SIP_TILE_PKG_SHORT = 7;
// The U22 tile's slot, beside the U20 tile's (synth_xcvr_zc_pin_blocks.h).
constexpr int U22_TILE_SLOT = 14;
// The shorted pads' and their buffers' slots at their tiles, after the tiles'.
constexpr int SHORTED_PAD_FIRST_SLOT = 16;

}  // namespace

SYNTH_PKG_SHORT synth_add_pkg_short(SYNTH_XCVR_DEVICE& part, std::pair<int, int> u20_xy, std::pair<int, int> u22_xy,
                                    const std::vector<DEV_GLOBAL_ID>& pad_blocks) {
    using namespace synth;
    DEV_DEVICE& device = part.device.device();
    // Package and pad information already on the device is kept and extended; an empty one is made
    // only where there is none.
    if (device.get_pkg_info() == nullptr) dev_device_set_pkg_info(device, std::make_unique<DEV_PKG_INFO>());
    DEV_PKG_INFO& pkg = *device.get_pkg_info();
    if (device.get_pad_info() == nullptr) dev_device_set_pad_info(device, std::make_unique<DEV_PAD_INFO>());
    DEV_PAD_INFO& pads = *device.get_pad_info();

    size_t next_block = 0;
    // Blocks are handed out in call order, one per pad. When the list runs out, the remaining pads
    // get the illegal id, so an empty list gives four pads without blocks.
    const auto add_pad = [&](const char* function, std::pair<int, int> xy) {
        const DEV_GLOBAL_ID block = next_block < pad_blocks.size() ? pad_blocks[next_block++] : DEV_ILLEGAL_GLOBAL_ID;
        DEV_PAD& pad = add_hssi_pad(pads, PAD_KIND::REFCLK, "y4470c", function, {IO_STD_HCSL, IO_STD_LVPECL}, block);
        // Defined, not set: the pad is no bidirectional CDR reference clock.
        dev_pad_set_bool_data(pad, PAD_BOOL_CDR_REFCLK_BIDIR, false);
        dev_pad_set_int_data(pad, PAD_INT_X, xy.first);
        dev_pad_set_int_data(pad, PAD_INT_Y, xy.second);
        return pad.get_pad_id();
    };
    // The two pad ids on one pin are what makes the short.
    const auto add_pin = [&](const std::string& name, int pad_u20, int pad_u22) {
        const int pin = dev_pkg_info_add_pin(pkg, name);
        dev_pkg_info_set_pin_string_data(pkg, pin, PIN_STRING_NAME, name);
        dev_pkg_info_set_pin_bool_data(pkg, pin, PIN_BOOL_SHORTED_REFCLK, true);
        dev_pkg_info_add_pin_pad_id(pkg, pin, pad_u20);
        dev_pkg_info_add_pin_pad_id(pkg, pin, pad_u22);
        return pin;
    };

    SYNTH_PKG_SHORT result;
    // This order must match the order in which the caller lists its pad blocks: P then N of the
    // first tile, then P and N of the second.
    result.u20_p = add_pad("refclk_inp_4", u20_xy);
    result.u20_n = add_pad("refclk_inn_4", u20_xy);
    result.u22_p = add_pad("refclk_inp_4", u22_xy);
    result.u22_n = add_pad("refclk_inn_4", u22_xy);
    result.pin_p = add_pin("U22_VQT_REFCLK_4_P", result.u20_p, result.u22_p);
    result.pin_n = add_pin("U22_VQT_REFCLK_4_N", result.u20_n, result.u22_n);

    const DEV_PART_RECORD* found = dev_part_manager_find_part(device.get_basic_info()->get_part_enum());
    if (found != nullptr) {
        // The record found is const, so a changed copy goes back to the part manager. A part
        // without a record still gets its pads and pins, but no trait.
        DEV_PART_RECORD record = *found;
        record.traits.insert(PART_TRAIT_PKG_SHORT);
        record.sip_tile = SIP_TILE_PKG_SHORT;
        dev_part_manager_add_part(record);
    }
    return result;
}

void synth_place_pkg_short_tiles(SYNTH_XCVR_DEVICE& part) {
    if (part.y4420c_tiles.empty()) return;
    SYNTH_DEVICE& device = part.device;
    const DEV_GLOBAL_ID u20 = part.y4420c_tiles.front();
    // Done ahead of the trait check, so a part without the short also gets these inputs on its
    // first tile.
    device.add_late_port_res(u20);
    const DEV_PART_RECORD* record = dev_part_manager_find_part(static_cast<DEV_PART_ENUM>(part.shape.part));
    if (record == nullptr || record->traits.count(PART_TRAIT_PKG_SHORT) == 0) return;
    const PCC_DIE_GID_INFO gids(&device.die_info());
    const PCC_GID_COORDINATES at = gids.coordinates_of(u20);
    // The U22 tile stands a row from the U20 tile: the short check tells the tiles apart by their banks' (x, y).
    const DEV_GLOBAL_ID u22 = device.add_block(synth_xcvr::Y4420C, at.x, at.y + 1, U22_TILE_SLOT);
    device.add_late_port_res(u22);
    part.y4420c_tiles.push_back(u22);
    // Each shorted pad, with its input buffer, at its tile; the buffer drives the tile's input of its side.
    std::vector<DEV_GLOBAL_ID> pads;
    // The slot runs on across both tiles and is not reset. The first tile's buffers take 16 and 18
    // and its pads 17 and 19; the second tile's take 20 to 23, one row up.
    int slot = SHORTED_PAD_FIRST_SLOT;
    for (const DEV_GLOBAL_ID tile : {u20, u22}) {
        const PCC_GID_COORDINATES xy = gids.coordinates_of(tile);
        // P before N within each tile gives the pad order synth_add_pkg_short expects.
        for (const uint32_t port : {synth_xcvr::IPORT_Y4420C_REFCLK_INP_4, synth_xcvr::IPORT_Y4420C_REFCLK_INN_4}) {
            const DEV_GLOBAL_ID buffer = device.add_block(synth::IO_INPUT_BUFFER, xy.x, xy.y, slot++);
            pads.push_back(device.add_block(synth::IO_PAD, xy.x, xy.y, slot++));
            device.connect(device.oport_re(buffer, synth_xcvr::OPORT_IBUF_DATA_OUT), device.iport_re(tile, port));
        }
    }
    // These coordinates must stay equal to those the second tile was placed at, one row above the
    // first.
    synth_add_pkg_short(part, {at.x, at.y}, {at.x, at.y + 1}, pads);
}
