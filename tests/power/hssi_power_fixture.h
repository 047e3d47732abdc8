// What the power-supply tests share: a generated ZB part made current, its placer device and design,
// and a ZB module whose features are the basic model (the block locations) and the power supply.
#pragma once

#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "power/hssi_fpp_power_supply.h"
#include "tests/support/module_fixture.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

struct ZB_POWER_PART {
    // A package net: its name (also its base name unless one is given), pins and rows.
    struct PIN {
        std::string name;
        int supply;
        int region;
    };
    struct NET {
        NET(std::string name_in, std::vector<PIN> pins_in, std::vector<std::vector<std::string>> rows_in,
            std::string base_name_in = "")
            : name(std::move(name_in)), pins(std::move(pins_in)), rows(std::move(rows_in)),
              base_name(std::move(base_name_in)) {}
        std::string name;
        std::vector<PIN> pins;
        std::vector<std::vector<std::string>> rows;
        std::string base_name;
    };

    explicit ZB_POWER_PART(int channels_per_strip = 6, int strips = 1);
    ~ZB_POWER_PART();

    // Replaces the part's package by these nets.
    void set_package(const std::vector<NET>& nets);
    // The module's create_device: the basic model, then the power supply.
    bool create_device();

    // The n-th tile of a strip: its gid and its design-intent name.
    int tile_gid(size_t strip, size_t n) const;
    std::string tile_name(size_t strip, size_t n) const;
    // The placer location of a block.
    FPP_LOCATION* location_of(int gid) const;
    // The debug lines printed since the last call (debug level 2 is on).
    std::vector<std::string> take_debug_lines();

    std::unique_ptr<SYNTH_XCVR_DEVICE> part;
    FPP_DEVICE fpp_device;
    FPP_DESIGN fpp_design;
    std::unique_ptr<TEST_ZB_MODULE> module;
    HSSI_FPP_POWER_SUPPLY* power = nullptr;
};
