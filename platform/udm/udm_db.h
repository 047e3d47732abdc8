// The unfolded design model of the part. (Grown with the core-interface validity.)
#pragma once

class UDM_DB {
public:
    virtual ~UDM_DB() = default;
};
