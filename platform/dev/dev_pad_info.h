// The part's pads. (Grown with the pad model.)
#pragma once

class DEV_PAD_INFO {
public:
    virtual ~DEV_PAD_INFO() = default;
};
