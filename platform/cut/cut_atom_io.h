// I/O questions of the fitter utility library about pin atoms. The stand-in answers from a registry
// that netlist builders fill.
#pragma once

class CDB_ATOM_NODE;

// The transceiver role of a pin; 0 for a pin that is none.
enum CUT_HSSI_PIN_TYPE : int { CUT_HSSI_PIN_NONE = 0, CUT_HSSI_PIN_TRANSCEIVER = 1, CUT_HSSI_PIN_REFCLK = 2 };

class CUT_ATOM_IO {
public:
    // The transceiver pin type of the pin atom, found without compiling the pin's I/O (none for null).
    static CUT_HSSI_PIN_TYPE is_hssi_pin_no_comp(const CDB_ATOM_NODE* atom);
    // Builder.
    static void set_hssi_pin_type(const CDB_ATOM_NODE* atom, CUT_HSSI_PIN_TYPE pin_type);
};
