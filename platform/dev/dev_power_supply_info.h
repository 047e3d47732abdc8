// The part's power supplies. (Grown with the power model.)
#pragma once

class DEV_POWER_SUPPLY_INFO {
public:
    virtual ~DEV_POWER_SUPPLY_INFO() = default;
};
