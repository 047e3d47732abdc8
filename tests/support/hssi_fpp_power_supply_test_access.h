// The power-supply feature's model as the tests see it: every field, writable, so that a test can
// set up the state a hook starts from and read what the hook left. Plug-in code never includes this.
#pragma once

#include "power/hssi_fpp_power_supply.h"
#include "power/hssi_fpp_power_supply_zc.h"

#include <utility>

struct HSSI_FPP_POWER_SUPPLY_TEST_ACCESS {
    // The feature's model fields (POWER is HSSI_FPP_POWER_SUPPLY or a family subclass, const or not).
    template <typename POWER> static auto& model(POWER&& p) { return p.model(); }
    template <typename POWER> static auto& power_region_symbol(POWER&& p) { return p.model().m_power_region_symbol; }
    template <typename POWER> static auto& element_supplies(POWER&& p) { return p.model().m_element_supplies; }
    template <typename POWER> static auto& used_supplies(POWER&& p) { return p.model().m_used_supplies; }
    template <typename POWER> static auto& strip_tiles(POWER&& p) { return p.model().m_strip_tiles; }
    template <typename POWER> static auto& strip_supply_atoms(POWER&& p) { return p.model().m_strip_supply_atoms; }
    template <typename POWER> static auto& strip_aux_atoms(POWER&& p) { return p.model().m_strip_aux_atoms; }
    template <typename POWER> static auto& tile_power_up(POWER&& p) { return p.model().m_tile_power_up; }
    template <typename POWER> static auto& strip_power_up(POWER&& p) { return p.model().m_strip_power_up; }
    template <typename POWER> static auto& enabled_region_supplies(POWER&& p) {
        return p.model().m_enabled_region_supplies;
    }
    template <typename POWER> static auto& tile_names(POWER&& p) { return p.model().m_tile_names; }
    template <typename POWER> static auto& tile_gids(POWER&& p) { return p.model().m_tile_gids; }
    template <typename POWER> static auto& region_strips(POWER&& p) { return p.model().m_region_strips; }
    template <typename POWER> static auto& tile_region_locations(POWER&& p) {
        return p.model().m_tile_region_locations;
    }
    template <typename POWER> static auto& region_location_blocks(POWER&& p) {
        return p.model().m_region_location_blocks;
    }
    template <typename POWER> static auto& power_net_map(POWER&& p) { return p.model().m_power_net_map; }
    template <typename POWER> static auto& region_names(POWER&& p) { return p.model().m_region_names; }
    template <typename POWER> static auto& modelled_supplies(POWER&& p) { return p.model().m_modelled_supplies; }
    template <typename POWER> static auto& tile_supply_atoms(POWER&& p) { return p.model().m_tile_supply_atoms; }
    template <typename POWER> static auto& resource_locations(POWER&& p) { return p.model().m_resource_locations; }

    // What the device model empties before it rebuilds the model.
    template <typename POWER> static void reset_model(POWER&& p) { p.model().reset(HSSI_POWER_MODEL::DEVICE_KEY{}); }

    // The ZC fields.
    template <typename POWER> static auto& six_pack_level_power(POWER&& p) { return p.m_six_pack_level_power; }
    template <typename POWER> static auto& xcvr_type_symbols(POWER&& p) { return p.m_xcvr_type_symbols; }
    template <typename POWER> static auto& pin_voltage_supplies(POWER&& p) { return p.m_pin_voltage_supplies; }
};
