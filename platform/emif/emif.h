// The external-memory interface module's questions about the I/O columns beside the transceivers.
#pragma once

class FPP_DESIGN;
class FPP_DEVICE;

class EMIF {
public:
    // Whether the I/O column left and right of the transceiver strips needs the transceivers'
    // auxiliary block; false, answering nothing, while not every I/O cell is placed (the stand-in
    // answers what emif_testing.h set: both columns false, answerable).
    static bool do_io_columns_require_hssi_aux(FPP_DESIGN* design, FPP_DEVICE* device, bool* left, bool* right);
};
