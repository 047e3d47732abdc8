// The periphery placer framework's environment: how the framework runs this placement.
#pragma once

class PCC_ENV {
public:
    // The environment of the process, created on first use.
    static PCC_ENV* get();

    // True when the framework places for the whole device rather than for the design
    // alone (every device element is then modelled).
    bool whole_device() const { return m_whole_device; }
    // True when the framework takes no fixed core-periphery routing paths from the plug-in this run.
    bool skip_simple_re_paths() const { return m_skip_simple_re_paths; }

    // Asks the framework for another placement pass once this one ends (a rule could not see where
    // every cell went before placement).
    void request_replacement() { ++m_replacement_requests; }

private:
    friend struct PCC_ENV_TESTING;  // its setter (pcc_env_testing.h)
    bool m_whole_device = false;
    bool m_skip_simple_re_paths = false;
    int m_replacement_requests = 0;
};
