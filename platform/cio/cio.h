// The I/O periphery module's chip-wide entry points that the transceiver plug-in calls after placement.
#pragma once

class CDB_CHIP_DB_ENTRY;
class FPP_DESIGN;
class FPP_DEVICE;

class CIO {
public:
    // Brings the chip's I/O voltages in line with the region voltages in the chip database; false when
    // it cannot (the stand-in answers what cio_testing.h set, true by default).
    static bool update_chip_voltage(CDB_CHIP_DB_ENTRY* chip_db_entry, FPP_DESIGN* design, FPP_DEVICE* device);
};
