// The placement module of the ZE family. Apart from one check whether the design uses transceivers at
// all, every piece of its work is done by its placement features, which it creates once and drives
// phase by phase; it uses neither the checker model nor the trial floorplan. A design without
// transceivers gets no features, and every phase then succeeds without doing anything.
#pragma once

#include "modules/hssi_module_base.h"

#include <string>
#include <vector>

class HSSI_FPP_FEATURE;

class ZIDE_DE_FPP_MODULE : public HSSI_MODULE_BASE_ZA_ZB {
public:
    ZIDE_DE_FPP_MODULE();
    // Deletes the features, the last created first, and ends the HSSI utility.
    ~ZIDE_DE_FPP_MODULE() override;

    const std::string& name() const override { return m_name; }
    bool create_device() override;
    bool alter_device() override;
    bool cleanup_device() override;
    bool create_design() override;
    bool alter_design() override;
    bool cleanup_design() override;
    bool netlist_read_assignments() override;
    bool netlist_legalize_without_design() override;
    bool pre_placement_legality_checks() override;
    bool post_process_legal_placement() override;
    bool post_placement_annotation_op() override;

    // Runs the usage check, then builds the feature list once when transceivers are used; always true.
    virtual bool create_features();

    // Decides whether the design uses transceivers (m_hssi_present); see the definition.
    void check_hssi_used();

    bool hssi_present() const { return m_hssi_present; }
    bool hssi_presence_known() const { return m_hssi_presence_known; }

protected:
    std::string m_name;
    bool m_hssi_present = true;
    bool m_hssi_presence_known = false;
};
