/*
 * Supplies do-nothing defaults for the periphery flow, each answering true, so a derived module
 * overrides just the phases it cares about and the others do not stop the flow.
 */
#include "platform/fpp/pcc_periph_module.h"

PCC_PERIPH_MODULE::~PCC_PERIPH_MODULE() = default;

// An override need not call its default, which changes no state; it must return true itself to let
// the flow go on.
bool PCC_PERIPH_MODULE::create_device() { return true; }
bool PCC_PERIPH_MODULE::alter_device() { return true; }
bool PCC_PERIPH_MODULE::cleanup_device() { return true; }
bool PCC_PERIPH_MODULE::netlist_read_assignments() { return true; }
bool PCC_PERIPH_MODULE::netlist_legalize_without_design() { return true; }
bool PCC_PERIPH_MODULE::create_design() { return true; }
bool PCC_PERIPH_MODULE::alter_design() { return true; }
bool PCC_PERIPH_MODULE::cleanup_design() { return true; }
bool PCC_PERIPH_MODULE::pre_placement_legality_checks() { return true; }
bool PCC_PERIPH_MODULE::add_optional_constraints() { return true; }
bool PCC_PERIPH_MODULE::modify_placement() { return true; }
bool PCC_PERIPH_MODULE::post_process_legal_placement() { return true; }
bool PCC_PERIPH_MODULE::post_placement_annotation_op() { return true; }
bool PCC_PERIPH_MODULE::post_placement_convergence_operations() { return true; }
