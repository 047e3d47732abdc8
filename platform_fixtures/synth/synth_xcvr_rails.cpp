#include "platform_fixtures/synth/synth_xcvr_rails.h"

#include "platform/cut/cut_hssi_pma_util_testing.h"
#include "platform/dbcm/dbcm_device_testing.h"
#include "platform/dev/dev_basic_info_testing.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dev_element_desc_testing.h"
#include "platform/dev/dev_enum_translator_testing.h"
#include "platform/dev/dev_pkg_info_testing.h"
#include "platform/dev/dev_power_supply_info_testing.h"
#include "platform/dev/dev_voltage_info.h"
#include "platform/dev/dsym_testing.h"
#include "platform/dygr/dygr_place_info.h"
#include "platform/dygr/dygr_place_info_testing.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "platform_fixtures/synth/synth_xcvr_zc_mtile.h"
#include "platform_fixtures/synth/synth_ze_banks.h"

#include <memory>
#include <vector>

namespace {

constexpr DEV_ELEMENT_ENUM TILE_BLOCK = static_cast<DEV_ELEMENT_ENUM>(2233);
constexpr DEV_ELEMENT_ENUM AUX_SUB_BLOCK = static_cast<DEV_ELEMENT_ENUM>(2115);
constexpr int TILE_BLOCK_Z = 10;
constexpr int AUX_Z = 11;
constexpr int PIN_NAME_DATUM = 0;
constexpr int PIN_SUPPLY_DATUM = 12;
constexpr int VCCT_GXB = 30;
constexpr int VCCR_GXB = 32;

struct SUPPLY {
    int supply;
    const char* name;
    std::vector<int> voltages_mv;
};

void name_supplies(SYNTH_XCVR_DEVICE& part, const std::vector<SUPPLY>& supplies) {
    auto info = std::make_unique<DEV_POWER_SUPPLY_INFO>();
    for (const SUPPLY& s : supplies) {
        const auto supply = static_cast<DEV_POWER_SUPPLY_ENUM>(s.supply);
        dev_enum_translator_set_name(supply, s.name);
        dev_power_supply_info_set_valid_voltages_mv(*info, supply, s.voltages_mv);
    }
    dev_device_set_power_supply_info(part.device.device(), std::move(info));
}

// What the transceiver parameter helpers allow an atom of each data rate on the ZC tile rails: either
// voltage up to 12.5 Gbps, the higher one above it, up to 28.3 Gbps (as on ZB parts).
void set_zc_voltage_bands() {
    cut_hssi_pma_util_clear_voltage_bands();
    const DEV_VOLTAGE_ENUM low = DEV_VOLTAGE_INFO::voltage_mv_to_enum(1030);
    const DEV_VOLTAGE_ENUM high = DEV_VOLTAGE_INFO::voltage_mv_to_enum(1120);
    for (int supply : {VCCT_GXB, VCCR_GXB})
        cut_hssi_pma_util_set_voltage_bands(static_cast<DEV_POWER_SUPPLY_ENUM>(supply),
                                            {{12500, {low, high}}, {28300, {high}}});
}

// The supply rows (element table 32: supply, region 0) of the ZC channel and PLL blocks: the
// transmitter side draws VCCT, the receiver side and the PLLs VCCR.
void add_zc_supply_rows(SYNTH_XCVR_DEVICE& part) {
    const synth_xcvr::FAMILY_TABLE& t = part.table;
    const struct {
        DEV_ELEMENT_ENUM element;
        int supply;
    } rows[] = {{t.tx_buf, VCCT_GXB}, {t.rx_buf, VCCR_GXB}, {t.cdr_pll, VCCR_GXB},   {t.tx_cgb, VCCT_GXB},
                {t.lc_pll, VCCR_GXB}, {t.fpll, VCCR_GXB},   {t.master_cgb, VCCT_GXB}};
    for (const auto& r : rows) {
        if (r.element == 0) continue;
        dev_element_desc_set_2d_int_data(dev_basic_info_add_element(part.device.basic_info(), r.element),
                                         synth::INT2D_DATUM_SUPPLY_ROWS, {{r.supply, 0}});
    }
}

class PACKAGE {
public:
    // A net named like its rail: its pins (name, supply) and rows.
    void net(const std::string& rail, const std::vector<std::pair<std::string, int>>& pins,
             DEV_PKG_INFO::STRING_TABLE rows) {
        std::vector<std::string> names;
        for (const auto& [name, supply] : pins) {
            const int pin = dev_pkg_info_add_pin(*m_pkg, name);
            dev_pkg_info_set_pin_string_data(*m_pkg, pin, PIN_NAME_DATUM, name);
            dev_pkg_info_set_pin_int_data(*m_pkg, pin, PIN_SUPPLY_DATUM, supply);
            names.push_back(name);
        }
        dev_pkg_info_set_net_string_data(*m_pkg, rail, 0, rail);
        dev_pkg_info_set_net_vec_string_data(*m_pkg, rail, 0, names);
        dev_pkg_info_set_net_2d_string_data(*m_pkg, rail, 0, std::move(rows));
    }
    void install(SYNTH_XCVR_DEVICE& part) { dev_device_set_pkg_info(part.device.device(), std::move(m_pkg)); }

private:
    std::unique_ptr<DEV_PKG_INFO> m_pkg = std::make_unique<DEV_PKG_INFO>();
};

// A ZC strip's tile blocks: their design-intent names and the number of tiles in each.
struct TILE_BLOCKS {
    std::vector<std::string> names;
    std::vector<size_t> tiles;
};

// Pairs the strip's tiles under tile blocks with an auxiliary sub-block each.
TILE_BLOCKS add_tile_blocks(SYNTH_XCVR_DEVICE& part, SYNTH_XCVR_STRIP& strip) {
    TILE_BLOCKS blocks;
    DYGR_PLACE_INFO& place = part.device.place_info();
    for (size_t first = 0; first < strip.tiles.size(); first += 2) {
        const DYGR_PLACE_BLOCK* tile = place.get_place_block(strip.tiles[first]);
        const int x = tile->get_x();
        const int y = tile->get_y();
        const DEV_GLOBAL_ID block = part.device.add_block(TILE_BLOCK, x, y, TILE_BLOCK_Z);
        std::vector<std::string> children;
        for (size_t t = first; t < std::min(first + 2, strip.tiles.size()); ++t) {
            dygr_place_info_set_parent(place, strip.tiles[t], block);
            children.push_back("xhssi_tile_" + std::to_string(t - first));
        }
        strip.aux_blocks.push_back(part.device.add_block(AUX_SUB_BLOCK, x, y, AUX_Z, block));
        children.push_back("xhssi_aux");
        strip.tile_blocks.push_back(block);
        const std::string name = synth_xcvr_zc_tile_block_name(strip.index, first / 2);
        dbcm_device_add_instance(*part.design_intent, x, y, TILE_BLOCK_Z, name, children);
        blocks.names.push_back(name);
        blocks.tiles.push_back(children.size() - 1);
    }
    // The strip's auxiliary blocks (PMA_AUX, PM_UC) lie in the auxiliary sub-block of its last tile
    // block, not in one of its tiles: a tile holds the channels that its rails feed.
    if (!strip.aux_blocks.empty()) {
        for (DEV_GLOBAL_ID aux : {strip.pma_aux, strip.pm_uc}) {
            if (aux != DEV_ILLEGAL_GLOBAL_ID) dygr_place_info_set_parent(place, aux, strip.aux_blocks.back());
        }
    }
    return blocks;
}

void add_zc_rails(SYNTH_XCVR_DEVICE& part) {
    dsym_register_element(static_cast<uint16_t>(TILE_BLOCK), "HSSI_MK1_TILE_BLOCK");
    dsym_register_element(static_cast<uint16_t>(AUX_SUB_BLOCK), "HSSI_AUX");
    part.device.define_block_element(TILE_BLOCK, true);
    part.design_intent = std::make_unique<DBCM_DEVICE>();
    part.device_data.m_tile_element_types = {TILE_BLOCK};
    name_supplies(part, {{30, "VCCT_GXB", {1030, 1120}},
                         {32, "VCCR_GXB", {1030, 1120}},
                         {33, "VCCH_GXB", {1800}},
                         {34, "VCCEHT", {1200, 1800}},
                         {127, "VCCPLLDIG_HPS", {900}},
                         {480, "VCCEHT_MK2", {1200, 1800}}});
    set_zc_voltage_bands();
    add_zc_supply_rows(part);
    PACKAGE pkg;
    DEV_PKG_INFO::STRING_TABLE mk2_rows;
    DEV_PKG_INFO::STRING_TABLE zd_vcceht_rows;
    for (SYNTH_XCVR_STRIP& strip : part.strips) {
        const TILE_BLOCKS blocks = add_tile_blocks(part, strip);
        if (blocks.names.empty()) continue;
        const std::string s = std::to_string(strip.index);
        const bool left = strip.index % 2 == 0;
        const std::string suffix = std::string(left ? "L" : "R") + (left ? "_1" : "_4");
        const std::string bank = synth_xcvr_io_bank_name(strip.index);
        mk2_rows.push_back({blocks.names.front(), "VCCEHT_MK2", "B1600", bank});
        zd_vcceht_rows.push_back({"-", "VCCEHT_" + s, "y4440c", bank});
        if (part.shape.zd) continue;
        // Each six-pack (tile) has rails of its own, so that a board may power the six-packs of one
        // tile block at different voltages (six-pack-level power). A tile block's first six-pack keeps
        // the block's pin name, and the strip's first one the strip rail's net name.
        for (const auto& [rail, supply] : {std::pair<std::string, int>{"VCCR_GXB", 32}, {"VCCT_GXB", 30}}) {
            for (size_t j = 0; j < blocks.names.size(); ++j) {
                for (size_t t = 0; t < blocks.tiles[j]; ++t) {
                    const std::string pin =
                        rail + "_" + s + "_" + std::to_string(j) + (t == 0 ? "" : "_" + std::to_string(t));
                    const std::string net = j == 0 && t == 0 ? rail + "_" + s : pin;
                    pkg.net(net, {{pin, supply}},
                            {{blocks.names[j], rail + suffix + static_cast<char>('C' + t), "B1000", ""}});
                }
            }
        }
        DEV_PKG_INFO::STRING_TABLE strip_rows;
        for (const std::string& name : blocks.names) strip_rows.push_back({name, "VCCEHT" + suffix + "C", "B1000", ""});
        pkg.net("VCCEHT_" + s, {{"VCCEHT_" + s, 34}}, std::move(strip_rows));
    }
    if (part.shape.zd) {
        pkg.net("VCCEHT", {{"VCCEHT", 34}}, std::move(zd_vcceht_rows));
        pkg.net("VCCPLLDIG_HPS", {{"VCCPLLDIG_HPS", 127}}, {{"-", "VCCPLLDIG_HPS", "y4440c", "HPS"}});
        pkg.net("VCCR_GXB", {{"VCCR_GXB", 32}}, {{"-", "VCCR_GXB_0", "y4440c", synth_xcvr_io_bank_name(0)}});
        pkg.net("VCCN3V", {{"VCCN3V", 34}}, {{"-", "VCCN3V", "y4440c", synth_xcvr_io_bank_name(0)}});
    } else {
        pkg.net("VCCEHT_MK2", {{"VCCEHT_MK2", 480}}, std::move(mk2_rows));
    }
    pkg.install(part);
}

void add_ze_rails(SYNTH_XCVR_DEVICE& part) {
    name_supplies(part, {{421, "VCC_HSSI", {800, 900}},
                         {422, "VCCERT_YX", {0, 900, 1000}},
                         {423, "VCCEHT_YX", {1200, 1800}},
                         {480, "VCCL_HPS", {900}}});
    // The supplies' names are the database's, whatever the part: a ZE part has none of these rails, but the
    // voltage assignments that set them (XCVR_VCCR_VOLTAGE, XCVR_VCCT_VOLTAGE) still name them.
    for (const auto& [supply, name] : {std::pair<int, const char*>{30, "VCCT_GXB"}, {32, "VCCR_GXB"}, {33, "VCCH_GXB"}})
        dev_enum_translator_set_name(static_cast<DEV_POWER_SUPPLY_ENUM>(supply), name);
    PACKAGE pkg;
    pkg.net("VCC_HSSI", {{"VCC_HSSI", 421}}, {{"-", "VCC_HSSI_0", "y4470c", "U0"}});
    pkg.net("VCCEHT_YX", {{"VCCEHT_YX", 423}}, {{"-", "VCCEHT_YX_0", "y4470c", "U0"}});
    pkg.net("VCCERT_YX", {{"VCCERT_YX", 422}}, {{"-", "VCCERT_YX_0", "y4470c", "U1"}});
    // Each bank's receiver rail on the transceiver die, named after the bank (a name of the supply it carries):
    // off while the bank is powered down.
    for (const std::string& bank : synth_ze_banks(part)) {
        const std::string rail = "VCCERT_YX_" + bank;
        dev_enum_translator_add_name(static_cast<DEV_POWER_SUPPLY_ENUM>(422), rail);
        pkg.net(rail, {{rail, 422}}, {{"-", rail, "y4470c", "U0"}});
    }
    pkg.net("VCCL_HPS", {{"VCCL_HPS", 480}}, {{"-", "VCCL_HPS", "y4470c", "U2"}});
    pkg.net("VCCIO_SDM", {{"VCCIO_SDM", 480}}, {{"-", "VCCIO_SDM", "y4470c", "U2"}});
    pkg.install(part);
}

}  // namespace

std::string synth_xcvr_io_bank_name(int strip) { return "U" + std::to_string(20 + 2 * strip) + "_VQT"; }

std::string synth_xcvr_zc_tile_block_name(int strip, size_t block) {
    return "hssi_" + std::to_string(strip) + "_" + std::to_string(block);
}

void synth_add_xcvr_rails(SYNTH_XCVR_DEVICE& part) {
    switch (part.shape.family) {
    case SYNTH_XCVR_FAMILY::ZC:
        add_zc_rails(part);
        break;
    case SYNTH_XCVR_FAMILY::ZE:
        add_ze_rails(part);
        break;
    case SYNTH_XCVR_FAMILY::ZB:
        break;
    }
}

void synth_add_xcvr_rail_locations(const SYNTH_XCVR_DEVICE& part, FPP_DEVICE& device) {
    switch (part.shape.family) {
    case SYNTH_XCVR_FAMILY::ZC:
        for (const SYNTH_XCVR_STRIP& strip : part.strips) {
            FPP_LOCATION* bank =
                device.create_location(FPP_SYMBOL::use("IO_BANK"), synth_xcvr_io_bank_name(strip.index));
            if (&strip == &part.strips.front()) synth_add_zc_mtile_bank_locations(part, device, bank);
        }
        if (part.shape.zd) device.create_location(FPP_SYMBOL::use("HPS_HPS"), "HPS");
        break;
    case SYNTH_XCVR_FAMILY::ZE:
        device.create_location(FPP_SYMBOL::use("SOC_HPS"), "SOC_HPS");
        break;
    case SYNTH_XCVR_FAMILY::ZB:
        break;
    }
}
