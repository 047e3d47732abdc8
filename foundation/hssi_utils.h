// Free helpers shared by several subsystems: the parameter-resolution instructor for atoms
// the fitter inserts, the element type of a name or an atom, atom look-ups and fan-out
// collections, the order of device gids by position, the normalisation of a clock frequency
// and the speed grade of the current part. None keeps state between calls.
#pragma once

#include "platform/branel/branel_atom_param.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/constra/constra_cat_table.h"
#include "platform/dev/dev_enums.h"
#include "platform/gen/big_time.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class DEV_TIMING_INFO;
class DYGR_PLACE_INFO;
class FPP_RR_NODE;

// --- parameter resolution -------------------------------------------------------------------
// The instructor the parameter solver runs on fitter-inserted atoms at `cur_stage` (any stage
// but the user-assigned one). Holds the current device's categorization table.
BRANEL::ATOM_PARAM_INSTRUCTOR get_instructor_for_fitter_inserted_hssi_atoms(
    CONSTRA::CAT_TABLE::PRM_RSLTN_STAGE cur_stage);
// The instructor's answer for one parameter.
BRANEL::ATOM_PARAM_PROCESS_CMD hssi_fitter_inserted_atom_param_instruction(
    const std::shared_ptr<const CONSTRA::CAT_TABLE>& p_cat_table, CONSTRA::CAT_TABLE::PRM_RSLTN_STAGE cur_stage,
    const BRANEL::ATOM_PARAM_VIEW& apv);

// --- element types --------------------------------------------------------------------------
// The element named exactly (any case); the generic element when none.
DEV_ELEMENT_ENUM hssi_element_enum_from_exact_name(const char* name);
// The element named by the whole name or, failing that, by the longest suffix after an
// underscore ("U0_io_pad" -> IO_PAD); the generic element when none.
DEV_ELEMENT_ENUM hssi_element_enum_from_name(const std::string& name);
// The atom's element; a test-engine atom (DEV_ELEMENT_TE_TEST_ATOM) stands for the element its
// IP-type string names.
DEV_ELEMENT_ENUM hssi_get_atom_element_enum(const CDB_ATOM_NODE* atom);

// --- atom look-ups (no filter, hierarchy traversal) -----------------------------------------
CDB_ATOM_NODE* hssi_get_atom_via_iterm(const CDB_ATOM_NODE* atom, DB_INPUT_PORT_TYPE iport, bool flag,
                                       uint16_t index);
CDB_ATOM_NODE* hssi_get_atom_via_iterm_oterm(const CDB_ATOM_NODE* atom, DB_INPUT_PORT_TYPE iport,
                                             DB_OUTPUT_PORT_TYPE oport, bool flag, uint16_t index);
CDB_ATOM_NODE* hssi_get_atom_via_oterm(const CDB_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE oport);
CDB_ATOM_NODE* hssi_get_atom_via_driver_iterm(const CDB_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE oport,
                                              DEV_ELEMENT_ENUM element, DB_INPUT_PORT_TYPE iport);

// --- fan-out collections --------------------------------------------------------------------
using HSSI_ATOM_SET = std::set<CDB_ATOM_NODE*, CDB_ATOM_NODE_ID_LESS>;
using HSSI_ATOM_PREDICATE = std::function<bool(const CDB_ATOM_NODE*)>;

// Appends the atom of every input terminal fed by output bit (oport, index), in fan-out order
// (duplicates kept).
void hssi_collect_fanout_atoms(std::vector<CDB_ATOM_NODE*>& atoms, const CDB_ATOM_NODE* atom,
                               DB_OUTPUT_PORT_TYPE oport, uint16_t index);
// Fills the empty set with the atoms that `current_atom` drives from outputs used as
// `oport_type` into inputs used as `iport_type` (the maximum value of either means any) and
// that pass `pred` (when given).
void hssi_collect_destination_atoms(const CDB_ATOM_NODE* current_atom, HSSI_ATOM_SET& atom_dsts,
                                    DB_OUTPUT_PORT_TYPE oport_type, DB_INPUT_PORT_TYPE iport_type,
                                    const HSSI_ATOM_PREDICATE& pred = HSSI_ATOM_PREDICATE());

// --- device, part and placer helpers --------------------------------------------------------
// Where the placement block of a gid lies. The device graph answers this; the comparator only
// needs the position, so it takes any source of positions.
// Orders gids by the x, then y, then z of their placement blocks in the device graph.
class hssi_gid_xyz_less {
public:
    explicit hssi_gid_xyz_less(const DYGR_PLACE_INFO& place_info) : m_place_info(&place_info) {}
    bool operator()(DEV_GLOBAL_ID a, DEV_GLOBAL_ID b) const;

private:
    const DYGR_PLACE_INFO* m_place_info;
};

// Turns a data rate into the clock frequency that carries it (half the rate, in MHz) and a
// frequency into MHz; other values stay as they are.
void hssi_normalize_big_time(BIG_TIME& time);

// The routing gid of a placer routing node: its own, else the first of its children's (one level);
// -1 (as an unsigned gid) when none has one.
uint32_t hssi_get_gid_of_rr_node(const FPP_RR_NODE* node);

// The speed grade of the current part; 0 without a current device, basic information or part.
DEV_SPEED_ENUM hssi_get_current_speed_grade();
std::string hssi_get_current_speed_grade_name();
DEV_TIMING_INFO* hssi_get_current_timing_info();
bool hssi_speed_grade_allows_extended_atx_pll_range();
bool hssi_speed_grade_is_dash_one(bool flag);
