// A placement rule: a family module creates its features in a fixed order and calls their hooks in the
// placement phases. A feature overrides only the hooks of the phases it cares about; every other hook
// lets the phase go on. What a feature works on it reads from its module's context (borrowed, filled by
// the module in the phases that fill it); a feature outside a module sees an empty context.
#pragma once

#include "modules/hssi_feature_context.h"

#include <cstdint>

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
class FPP_SYMBOL;
enum HINF_CLUSTER_TYPE_ENUM : int32_t;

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
    // Spare hooks of the framework; no phase calls them.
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

    // --- the module's context
    void set_context(const HSSI_FEATURE_CONTEXT* context) { m_context = context; }
    const HSSI_FEATURE_CONTEXT& context() const { return *m_context; }
    PFLOW_ENV* env() const { return m_context->m_env; }
    FPP_DEVICE* fpp_device() const { return m_context->m_fpp_device; }
    FPP_DESIGN* fpp_design() const { return m_context->m_fpp_design; }
    HSSI_MODULE_BASE_ZA_ZB* module() const { return m_context->m_module; }
    const HINF_DEVICE_DATA* device_data() const { return m_context->m_device_data; }
    HSSI_DEVICE_INFO* device_info() const { return m_context->device_info(); }
    HSSI_MODULE_SYMBOL_TABLE* symbol_table() const { return m_context->m_symbol_table; }
    // The placer symbol of a cluster type, from the module's symbol table or, for a feature outside a
    // module, from the process-wide one.
    FPP_SYMBOL cluster_type_symbol(HINF_CLUSTER_TYPE_ENUM type) const;
    CDB_CHIP_DB_ENTRY* chip_db_entry() const { return m_context->m_chip_db_entry; }

    // Set only by features that keep cells of their own.
    HSSI_CELL_ATOM_MAPPER* m_cell_atom_mapper = nullptr;

private:
    static const HSSI_FEATURE_CONTEXT s_no_context;
    const HSSI_FEATURE_CONTEXT* m_context = &s_no_context;
};
