// The step chain of the atom insertion: twelve steps in a fixed order, each run only while every step
// before it succeeded; the first failure ends the chain and is its result. Written over any object
// that has the steps (HSSI_INSERT_ATOMS_OP, or a test's stand-in), with the switches and the family
// test that gate steps passed in.
#pragma once

class CDB_ATOM_NODE;
class CUT_MSGR;

// What gates the optional steps (read once per process by HSSI_INSERT_ATOMS_OP::work).
struct HSSI_INSERT_ATOMS_GATES {
    bool rx_pin_as_refclk = true;  // "zide_db_rx_pin_as_refclk_supported": step 1
    bool dcm_to_rowclk = false;    // "hssi_enable_dcm_to_rowclk": step 6
    bool pld_to_rsfec = false;     // "hssi_enable_pld_to_rsfec": step 9
    bool zdica_family = false;     // the base family is HSSI_FAMILY_ZC_OR_ZE_29: step 10
};

template <typename STEPS>
bool hssi_run_insert_atoms_steps(STEPS& steps, CUT_MSGR* collector, const HSSI_INSERT_ATOMS_GATES& gates) {
    if (gates.rx_pin_as_refclk && !steps.insert_rx_pin_refclk_buffers()) return false;
    if (!steps.replace_refclk_dividers(collector)) return false;
    if (!steps.insert_core_to_hssi_atoms()) return false;
    if (!steps.insert_reserved_tx_bufs()) return false;
    // The CLKUSR pin replaces an IP's TRS oscillator only when the design has both.
    CDB_ATOM_NODE* clkusr_ibuf = nullptr;
    CDB_ATOM_NODE* trs_oscillator = nullptr;
    steps.find_clkusr_ibuf_and_trs_oscillator(clkusr_ibuf, trs_oscillator);
    if (clkusr_ibuf != nullptr && trs_oscillator != nullptr &&
        !steps.replace_trs_oscillator_with_clkusr(trs_oscillator, clkusr_ibuf)) {
        return false;
    }
    if (gates.dcm_to_rowclk && !steps.connect_dcm_to_row_clock()) return false;
    if (!steps.report_dcm_clocks_to_top_ports()) return false;
    if (!steps.remove_unused_ksmm2_atoms()) return false;
    if (gates.pld_to_rsfec && !steps.connect_pld_to_rsfec()) return false;
    if (gates.zdica_family && !steps.check_zdica_core_support()) return false;
    if (!steps.check_hps_cpu_core_support()) return false;
    // This check reports whether it found a violation.
    return !steps.check_gdr_refclk_core_fanout();
}
