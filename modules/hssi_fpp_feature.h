// A placement rule: a family module creates its features in a fixed order and calls their hooks in the
// placement phases. A feature overrides only the hooks of the phases it cares about; every other hook
// lets the phase go on. The context fields are borrowed pointers the module fills before the hooks of
// some phases; the other phases run on the context of the last fill.
#pragma once

#include <vector>

class CDB_ATOM_NODE;
class CDB_CHIP_DB_ENTRY;
class FPP_CELL;
class FPP_DESIGN;
class FPP_DEVICE;
class FPP_LOCATION;
class HINF_DEVICE_DATA;
class HSSI_DEVICE_INFO;
class HSSI_MODULE_BASE_ZA_ZB;
class HSSI_MODULE_SYMBOL_TABLE;
class MSG_POST;
class PFLOW_ENV;

// Maps a placer cell to the atom it stands for, for features that keep their own cells.
class HSSI_CELL_ATOM_MAPPER {
public:
    virtual ~HSSI_CELL_ATOM_MAPPER() = default;
    virtual CDB_ATOM_NODE* atom_of(FPP_CELL* cell) = 0;
};

class HSSI_FPP_FEATURE {
public:
    HSSI_FPP_FEATURE() = default;
    virtual ~HSSI_FPP_FEATURE();
    HSSI_FPP_FEATURE(const HSSI_FPP_FEATURE&) = delete;
    HSSI_FPP_FEATURE& operator=(const HSSI_FPP_FEATURE&) = delete;

    // Phase hooks: true lets the phase go on.
    virtual bool create_device();
    virtual bool create_design();
    virtual bool alter_design();
    virtual bool alter_device();
    virtual bool cleanup_device();
    virtual bool netlist_legalize_without_design();
    virtual bool pre_placement_legality_checks();
    virtual bool post_process_legal_placement();
    virtual bool post_placement_annotation_op();
    // Spare hooks kept for later rules; nothing calls them yet.
    virtual bool spare_operation_10();
    virtual bool spare_operation_11();
    // Asked only for the cells this feature registered with its module; `data` is the placer's,
    // passed on unchanged, and `msg` may receive a message explaining a refusal.
    virtual bool can_likely_place(FPP_CELL* cell, FPP_LOCATION* location, int* data, MSG_POST** msg);
    virtual bool spare_operation_13();

    // The atom of the cell: through the mapper when one is set, else the module's.
    CDB_ATOM_NODE* atom_of_cell(FPP_CELL* cell);
    // Whether every cell of the design has a location.
    bool all_design_cells_placed() const;

    // --- context, in the order the module fills it
    PFLOW_ENV* m_env = nullptr;
    FPP_DEVICE* m_fpp_device = nullptr;
    FPP_DESIGN* m_fpp_design = nullptr;
    HSSI_MODULE_BASE_ZA_ZB* m_module = nullptr;
    const HINF_DEVICE_DATA* m_device_data = nullptr;
    HSSI_DEVICE_INFO* m_device_info = nullptr;
    HSSI_MODULE_SYMBOL_TABLE* m_symbol_table = nullptr;
    CDB_CHIP_DB_ENTRY* m_chip_db_entry = nullptr;
    HSSI_CELL_ATOM_MAPPER* m_cell_atom_mapper = nullptr;
};

// A feature's context is a snapshot: when HSSI_UTIL::init (or the utility's end) has replaced the
// device information since the last fill, the snapshot would point at a deleted object. Points every
// feature at the utility's current device information (null when there is none).
void hssi_refresh_feature_device_info(const std::vector<HSSI_FPP_FEATURE*>& features);

