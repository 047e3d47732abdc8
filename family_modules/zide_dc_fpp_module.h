// The placement module of the ZC base families. It keeps the ZB module's phases except where this
// family differs: it first decides whether the design uses transceivers at all and skips its
// transceiver work when it does not; it has its own feature list; after placement it merges atoms
// through the framework's merge pass with its own comparer; and it runs the parameter solver in the
// convergence phase, after checking that every fractional-PLL reference clock is routed.
#pragma once

#include "family_modules/zide_db_fpp_module.h"
#include "platform/cut/cut_zc_hssi_merge_legality.h"

#include <set>
#include <string>
#include <vector>

class CDB_ATOM_NODE;
class DEV_PAD_INFO;
class PCC_MERGE_ATOM_GROUPS;

class ZIDE_DC_FPP_MODULE : public ZIDE_DB_FPP_MODULE {
public:
    ZIDE_DC_FPP_MODULE();
    ~ZIDE_DC_FPP_MODULE() override;

    bool create_design() override;
    bool netlist_legalize_without_design() override;
    bool post_process_legal_placement() override;
    // True without any feature hook or solver run: the solver runs in the convergence phase.
    bool post_placement_annotation_op() override;
    bool post_placement_convergence_operations() override;
    bool create_features() override;

    // Decides whether the design uses transceivers (m_hssi_present); see the definition.
    void check_hssi_present();
    // Whether a pin of the atoms has a transceiver I/O standard, or a location on a transceiver pad.
    bool check_hssi_io_standards(const std::vector<CDB_ATOM_NODE*>& atoms, const DEV_PAD_INFO* pad_info);
    // False, with one error per link, when a clock region feeding a fractional PLL's reference-clock
    // select is unplaced.
    bool check_fpll_refclk_routes(FPP_DESIGN* design);

    bool hssi_present() const { return m_hssi_present; }
    bool hssi_presence_known() const { return m_hssi_presence_known; }
    PCC_MERGE_ATOM_GROUPS* merge_groups() const { return m_merge_groups; }
    CUT_ZC_HSSI_MERGE_LEGALITY& merge_legality() { return m_merge_legality; }

private:
    // Appends the family's power-supply feature unless the list already has one.
    void add_power_supply_feature();
    // The presence walk of the netlist and of the I/O buffers' pads (steps after the quick answers).
    void scan_netlist_for_hssi();
    // Writes the atom netlist, the placement and the placer design to the database directory.
    void write_debug_files();

    CUT_ZC_HSSI_MERGE_LEGALITY m_merge_legality;
    PCC_MERGE_ATOM_GROUPS* m_merge_groups = nullptr;
};
