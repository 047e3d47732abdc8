// What the checker model asks of the placement module that owns its holder. The checker sits below the
// modules, so it declares the questions and the module base answers them.
#pragma once

#include <cstdint>
#include <vector>

class FPP_CELL;
class FPP_LOCATION;

// A list of cells a feature registered together; every member shares the one list.
using HSSI_CELL_GROUP = std::vector<FPP_CELL*>;

class HSSI_CHECKER_MODULE_IF {
public:
    // The channel on the other side of the cell's duplex channel cluster (see the module base).
    virtual FPP_CELL* paired_channel_cell(FPP_CELL* cell) = 0;
    // The same pairing on device locations.
    virtual FPP_LOCATION* paired_channel_location(FPP_LOCATION* location) = 0;
    // The registered group holding the cell, or null; `flag` is the byte given at registration.
    virtual HSSI_CELL_GROUP* cell_group_of(FPP_CELL* cell, uint8_t& flag) = 0;

protected:
    ~HSSI_CHECKER_MODULE_IF() = default;
};
