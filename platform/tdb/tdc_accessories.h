// The timing analysis's accessories of the current compilation: what a plug-in reaches the timing
// database through after placement.
#pragma once

class TDB_NETLIST;

class TDC_ACCESSORIES {
public:
    // The timing netlist of the placed design; null when timing analysis has none.
    TDB_NETLIST* get_timing_netlist() const { return m_timing_netlist; }

private:
    friend struct TDC_ACCESSORIES_TESTING;  // its setters (tdc_accessories_testing.h)
    TDB_NETLIST* m_timing_netlist = nullptr;
};

// The accessories of the process; null when timing analysis has not set them up.
TDC_ACCESSORIES* tdc_get_accessories();
