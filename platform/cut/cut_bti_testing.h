// The project's requests to keep unused transceiver channels alive against bias-temperature
// instability (CUT_ATOM_UTIL::is_bti_mitigation_enabled, cut_atom_util.h). The suite reads them from
// the project's global assignments; the stand-in keeps them process-wide, set by the host or a test.
#pragma once

// Sets the request answered for `rx_only` (true: unused RX channels; false: unused RX and TX).
void cut_set_bti_mitigation(bool rx_only, bool enabled);
// Sets or clears the test's answer to the global question; without one the settings file decides.
void cut_set_global_bti_mitigation(bool enabled);
void cut_clear_global_bti_mitigation();
