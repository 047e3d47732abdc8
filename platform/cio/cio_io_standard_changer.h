// The I/O periphery module's I/O standard changer: sets the I/O standard of a pad atom and brings the
// pad's other I/O settings in line with it.
//
//   CIO_IO_STANDARD_CHANGER changer;
//   const bool changed = changer.change_io_standard_and_legalize(pad_atom, reason, nullptr, io_standard);
#pragma once

#include "platform/dev/dev_enums.h"

class CDB_ATOM_NODE;
class CUT_MSGR;

class CIO_IO_STANDARD_CHANGER {
public:
    // One call of change_io_standard_and_legalize, as the stand-in records it
    // (cio_io_standard_changer_testing.h reads them back).
    struct CHANGE {
        const CDB_ATOM_NODE* m_pad_atom;
        int m_reason;
        bool m_with_msgr;
        DEV_IO_STANDARD_ENUM m_io_standard;
        bool m_changed;
    };

    // Writes the standard as the pad atom's I/O standard (its enum parameter 15). False, changing
    // nothing, when the pad cannot take it: a null atom or one that is not an I/O pad, a preserved atom,
    // standard 0 or one the device database has no name for, or a pad atom placed on a device pad whose
    // list of standards leaves it out. The reason says who asks; problems would go to `msgr` when one
    // is given (the stand-in has none to report).
    bool change_io_standard_and_legalize(CDB_ATOM_NODE* pad_atom, int reason, CUT_MSGR* msgr,
                                         DEV_IO_STANDARD_ENUM io_standard);
};
