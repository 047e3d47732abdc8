// The die of the part: its element descriptions by global id and its device graph.
// (Grown with the device graph.)
#pragma once

class DEV_DIE_INFO {
public:
    virtual ~DEV_DIE_INFO() = default;
};
