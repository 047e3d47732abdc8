// The modes the power-supply feature's steps are called in, as types, so that a step cannot be
// called with a mode it does not know.
#pragma once

// How region_of_tile finds the region of a block's tile: the region named like the tile, or the
// first pin region of the net of the tile's first region location that carries the supply.
enum class HSSI_TILE_REGION { BY_TILE_NAME, BY_SUPPLY_NET };

// The two calls of a family's pin-voltage step: before the voltages are chosen, the nets' voltages
// are cleared; after, they are written to the package pins.
enum class HSSI_PIN_VOLTAGE_STEP { CLEAR_NET_VOLTAGES, WRITE_PINS };

// Which supply of a power-region location the users are collected for: the strip supply (whose
// users and auxiliary atoms also count per strip) or another.
enum class HSSI_SUPPLY_KIND { STRIP_SUPPLY, TILE_SUPPLY };

// The power-down parameter of a strip's calibration engine: 1 on a strip without transceivers.
enum class HSSI_PM_UC_POWER_DOWN_MODE : int { STRIP_USED = 0, STRIP_UNUSED = 1 };
// The power-down parameter of an auxiliary block: 1 keeps it powered up.
enum class HSSI_PMA_AUX_POWER_DOWN_MODE : int { POWERED_DOWN = 0, POWERED_UP = 1 };
