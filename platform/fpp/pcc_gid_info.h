// Where the framework learns the die's name and coordinates of a global id when it creates a location
// or an rr-node for it. The module borrows one provider; the die model supplies the real one.
#pragma once

#include "platform/dev/dev_enums.h"

#include <string>

struct PCC_GID_COORDINATES {
    int x = 0;
    int y = 0;
    int z = 0;  // the sub-location index of a placement block
};

class PCC_GID_INFO {
public:
    virtual ~PCC_GID_INFO() = default;
    virtual std::string name_of(DEV_GLOBAL_ID gid) const = 0;
    // A block's exact coordinates, a routing element's 2-D ones (z then unused).
    virtual PCC_GID_COORDINATES coordinates_of(DEV_GLOBAL_ID gid) const = 0;
};
