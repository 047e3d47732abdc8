// The ZB TX deskew: each channel's clock-path delay from the placed design's timing graph, rounded
// to picoseconds, and per channel the deskew setting whose built-in delay comes nearest to the
// channel's lag behind the slowest channel of its interface.
#pragma once

#include "host_ops/hssi_tx_deskew_op_impl.h"

#include <array>
#include <vector>

class CDB_ATOM_OTERM;
class TDB_NETLIST;
class TDB_UTILITY;

class ZIDE_DB_TX_DESKEW_OP_IMPL : public HSSI_TX_DESKEW_OP_IMPL {
public:
    // A channel delay that could not be measured.
    static constexpr int NO_DELAY = -2147483647;

    explicit ZIDE_DB_TX_DESKEW_OP_IMPL(CDB_ATOM_NETLIST* netlist) : HSSI_TX_DESKEW_OP_IMPL(netlist) {}

    // Deskews every bonded interface; nothing without a timing netlist.
    void work();

    // The built-in delay (ps) of settings 1 to 15 per power mode, from the corner table for the
    // current part's speed grade and default corners.
    void build_setting_delays();
    const std::vector<int>& setting_delays(int power_mode) const { return m_setting_delays.at(power_mode); }

    // In picoseconds; NO_DELAY when a part of the path has no value.
    int channel_delay(CUT_HSSI_CLUSTER* channel, bool same_source);
    // In seconds: the middle of the path's delay range; 0 without a path, TDB_NO_DELAY when the path
    // has no early or no late value.
    float net_delay(const CDB_ATOM_OTERM* source, const CDB_ATOM_ITERM* iterm) const;
    float cell_delay(const CDB_ATOM_ITERM* iterm, const CDB_ATOM_OTERM* oterm) const;
    // The delay of the reference-clock path into the PLL that drives `pll_output`.
    float find_refclk_and_pll_delay(const CDB_ATOM_OTERM* pll_output);
    void deskew_bonded_group(const HSSI_BONDED_INTERFACE& channels);

    // Only while `work` runs (tests set them up themselves).
    void set_timing(TDB_NETLIST* netlist, TDB_UTILITY* utility) {
        m_timing_netlist = netlist;
        m_timing_utility = utility;
    }

private:
    float path_delay(const CDB_ATOM_OTERM* from, const CDB_ATOM_ITERM* to, bool along_fanout) const;
    CDB_ATOM_OTERM* clock_source(const CUT_HSSI_CLUSTER* channel);

    TDB_NETLIST* m_timing_netlist = nullptr;
    TDB_UTILITY* m_timing_utility = nullptr;
    std::array<std::vector<int>, 3> m_setting_delays;
};
