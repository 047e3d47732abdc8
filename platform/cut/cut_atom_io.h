// I/O questions of the fitter utility library about pin atoms. The stand-in answers from a registry
// that netlist builders fill (cut_atom_io_testing.h).
#pragma once

class CDB_ATOM_NODE;

// The transceiver role of a pin; 0 for a pin that is none.
enum CUT_HSSI_PIN_TYPE : int { CUT_HSSI_PIN_NONE = 0, CUT_HSSI_PIN_TRANSCEIVER = 1, CUT_HSSI_PIN_REFCLK = 2 };

class CUT_ATOM_IO {
public:
    // The transceiver pin type of the pin atom, found without compiling the pin's I/O (none for null).
    static CUT_HSSI_PIN_TYPE is_hssi_pin_no_comp(const CDB_ATOM_NODE* atom);

    // The pad atom of an I/O buffer: the pads that drive an input buffer's inputs or that an output
    // buffer's outputs drive, in terminal order; the first is the positive pad, the second the negative
    // pad of a differential pin. Null when the buffer is null or has no such pad.
    static CDB_ATOM_NODE* get_pad_from_buffer(const CDB_ATOM_NODE* buffer, bool positive);
    // The input buffer a pin's pad atom drives: the first load of its outputs that is an input buffer;
    // null when the atom is null or drives none.
    static CDB_ATOM_NODE* get_input_buffer(const CDB_ATOM_NODE* pin);
};
