/*
 * Supplies the default behaviour of a placer feature, so that a derived feature overrides only the
 * steps it takes part in. The step defaults do nothing and report a fixed result, while the
 * helpers look up cluster symbols, atoms and placement state through the feature's context.
 */
#include "modules/hssi_fpp_feature.h"

#include "foundation/hssi_assert.h"
#include "foundation/hssi_module_symbol_table.h"
#include "modules/hssi_module_base.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"

const HSSI_FEATURE_CONTEXT HSSI_FPP_FEATURE::s_no_context;

HSSI_FPP_FEATURE::~HSSI_FPP_FEATURE() = default;

FPP_SYMBOL HSSI_FPP_FEATURE::cluster_type_symbol(HINF_CLUSTER_TYPE_ENUM type) const {
    // The feature's own table comes first, then the shared instance; one of them must exist.
    const HSSI_MODULE_SYMBOL_TABLE* table =
        symbol_table() != nullptr ? symbol_table() : HSSI_MODULE_SYMBOL_TABLE::instance();
    HSSI_ASSERT(table != NULL);
    return table->cluster_type_symbol(type);
}

bool HSSI_FPP_FEATURE::create_device() { return true; }
bool HSSI_FPP_FEATURE::create_design() { return true; }
bool HSSI_FPP_FEATURE::alter_design() { return true; }
bool HSSI_FPP_FEATURE::alter_device() { return true; }
bool HSSI_FPP_FEATURE::cleanup_device() { return true; }
bool HSSI_FPP_FEATURE::netlist_legalize_without_design() { return true; }
bool HSSI_FPP_FEATURE::pre_placement_legality_checks() { return true; }
bool HSSI_FPP_FEATURE::post_process_legal_placement() { return true; }
bool HSSI_FPP_FEATURE::post_placement_annotation_op() { return true; }
// The only default here that returns false.
bool HSSI_FPP_FEATURE::spare_operation_10() { return false; }
bool HSSI_FPP_FEATURE::spare_operation_11() { return true; }
bool HSSI_FPP_FEATURE::can_likely_place(FPP_CELL*, FPP_LOCATION*, int*, MSG_POST**) { return true; }
bool HSSI_FPP_FEATURE::spare_operation_13() { return true; }

CDB_ATOM_NODE* HSSI_FPP_FEATURE::atom_of_cell(FPP_CELL* cell) {
    // A mapper, when set, replaces the module's lookup entirely; its answer is not checked against
    // the module.
    if (m_cell_atom_mapper != nullptr) return m_cell_atom_mapper->atom_of(cell);
    return module()->get_atom_from_fpp_cell(cell);
}

// Stops at the first cell without a location. A design without cells counts as placed.
bool HSSI_FPP_FEATURE::all_design_cells_placed() const {
    for (const FPP_CELL* cell : fpp_design()->cells())
        if (cell->location() == nullptr) return false;
    return true;
}
