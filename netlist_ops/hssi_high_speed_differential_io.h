// Which pins the transceiver treats as its own serial pins: the "HIGH SPEED DIFFERENTIAL I/O" standard
// and the transceiver RX pins of the device. The RX-pin step of the atom insertion and the
// reserved-pin feature ask.
#pragma once

class CDB_ATOM_NODE;

// True exactly when the atom's I/O standard assignment is the text "HIGH SPEED DIFFERENTIAL I/O";
// false for a null atom.
bool hssi_is_high_speed_differential_io(const CDB_ATOM_NODE* atom);
// A pad atom whose location assignment names a transceiver RX pad (an input-side transceiver pad that
// is no reference-clock pad), or that has the "HIGH SPEED DIFFERENTIAL I/O" standard.
bool hssi_is_rx_pin_or_hsdi_pad(const CDB_ATOM_NODE* pad_atom);
