// The device timing model of a part, as far as the plug-in asks it: the integer delay of a model
// node named by its key (a node kind followed by up to eleven enumeration values of the model:
// corner, speed, location options and so on). The stand-in answers from a table that builders fill
// (dtm_timing_info_testing.h).
#pragma once

#include <array>
#include <map>

class DTM_TIMING_INFO {
public:
    using NODE_KEY = std::array<int, 12>;

    DTM_TIMING_INFO();
    virtual ~DTM_TIMING_INFO();
    DTM_TIMING_INFO(const DTM_TIMING_INFO&) = delete;
    DTM_TIMING_INFO& operator=(const DTM_TIMING_INFO&) = delete;

    // The delay of the node; -1 when the model has no such node.
    long long get_integer_node_delay(int a0, int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8, int a9,
                                     int a10, int a11) const;

private:
    friend struct DTM_TIMING_INFO_TESTING;  // its builder (dtm_timing_info_testing.h)
    std::map<NODE_KEY, long long> m_node_delays;
};
