// The part's timing information. (Grown with the timing model.)
#pragma once

class DEV_TIMING_INFO {
public:
    virtual ~DEV_TIMING_INFO() = default;
};
