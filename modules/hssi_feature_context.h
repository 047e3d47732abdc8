// What a placement module lends its features: the flow environment, the placer's device and design,
// the module, the device data, the symbol table and the chip-database entry, as the module last filled
// them, and the device information, which is read from the HSSI utility whenever a feature asks, so a
// device information that the utility replaced is never seen. The owner (a module's feature list, or a
// test) writes it; features only read it.
#pragma once

class CDB_CHIP_DB_ENTRY;
class FPP_DESIGN;
class FPP_DEVICE;
class HINF_DEVICE_DATA;
class HSSI_DEVICE_INFO;
class HSSI_MODULE_BASE_ZA_ZB;
class HSSI_MODULE_SYMBOL_TABLE;
class PFLOW_ENV;

struct HSSI_FEATURE_CONTEXT {
    // Takes the module's current environment, placer models, device data, symbol table and chip entry.
    void fill(HSSI_MODULE_BASE_ZA_ZB* module);
    // The HSSI utility's device information now; null when there is none.
    HSSI_DEVICE_INFO* device_info() const;

    PFLOW_ENV* m_env = nullptr;
    FPP_DEVICE* m_fpp_device = nullptr;
    FPP_DESIGN* m_fpp_design = nullptr;
    HSSI_MODULE_BASE_ZA_ZB* m_module = nullptr;
    const HINF_DEVICE_DATA* m_device_data = nullptr;
    HSSI_MODULE_SYMBOL_TABLE* m_symbol_table = nullptr;
    CDB_CHIP_DB_ENTRY* m_chip_db_entry = nullptr;
    // How many fills there were; lets a test see which phases fill.
    unsigned m_fill_count = 0;
};
