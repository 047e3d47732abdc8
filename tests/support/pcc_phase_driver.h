// A small stand-in of the framework's driver: hands a placement module its framework state and calls
// its phases by name, in whatever order a test gives.
#pragma once

#include <string>
#include <vector>

class CDB_CHIP_DB_ENTRY;
class DEV_DEVICE;
class FPP_DESIGN;
class FPP_DEVICE;
class PCC_MODULE;

class PCC_PHASE_DRIVER {
public:
    PCC_PHASE_DRIVER(PCC_MODULE* module, FPP_DEVICE* fpp_device, FPP_DESIGN* fpp_design, DEV_DEVICE* dev_device,
                     CDB_CHIP_DB_ENTRY* chip_db_entry);

    // The phase's result; an unknown phase name fails the test.
    bool run(const std::string& phase);
    // Runs the phases in order and returns their results.
    std::vector<bool> run(const std::vector<std::string>& phases);

    // Every phase of the periphery flow, in the framework's usual order.
    static const std::vector<std::string>& all_phases();

private:
    void place_every_cell();

    PCC_MODULE* m_module;
};
