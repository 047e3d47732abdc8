// The placement module of the ZB base families (and the base of the ZC module). The framework drives it
// phase by phase; in each phase it runs the netlist operations, checks and rule checks the phase needs
// and walks its features in creation order. It owns the features, one reference to the process-wide
// checker model while a design model exists, the can-likely-place registrations of features and the
// cell groups features register.
#pragma once

#include "modules/hssi_module_base.h"
#include "modules/hssi_post_placement_pass.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CDB_ATOM_NETLIST;
class HSSI_ERROR_MESSAGE_SINGLETON;
class HSSI_FPP_FEATURE;

class ZIDE_DB_FPP_MODULE : public HSSI_MODULE_BASE_ZA_ZB {
public:
    ZIDE_DB_FPP_MODULE();
    ~ZIDE_DB_FPP_MODULE() override;

    // --- framework phases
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
    bool modify_placement() override;
    bool post_process_legal_placement() override;
    bool post_placement_annotation_op() override;
    bool add_optional_constraints() override;
    void sort_locations(FPP_DESIGN_ELEMENT* element, std::vector<FPP_LOCATION*>& locations) override;
    bool can_likely_place(FPP_CELL* cell, FPP_LOCATION* location, const FPP_BOUNDING_BOX* box, int* data,
                          MSG_POST** msg) override;
    void adjust_flexibility(FPP_CELL* cell, int& flexibility) override;

    // --- module-base operations
    FPP_CELL* paired_channel_cell(FPP_CELL* cell) override;
    FPP_LOCATION* paired_channel_location(FPP_LOCATION* location) override;
    HSSI_CELL_GROUP* cell_group_of(FPP_CELL* cell, uint8_t& flag) override;
    bool register_can_likely_place(FPP_CELL* cell, HSSI_FPP_FEATURE* feature) override;
    void register_cell_group(std::span<FPP_CELL* const> cells, uint8_t flag) override;

    // Builds the feature list once (while it is empty); always true.
    virtual bool create_features();

    // Forgets every can-likely-place registration and cell group.
    void reset_cell_registrations();

    HSSI_ERROR_MESSAGE_SINGLETON* checker_holder() const { return m_checker_holder; }
    bool placement_processed() const { return m_placement_processed; }

protected:
    // Cells ordered by their design id, a null cell first.
    struct CELL_ID_LESS {
        bool operator()(const FPP_CELL* a, const FPP_CELL* b) const;
    };

    // The netlist operations both families run before placement, every one of them whatever the
    // others return; `core_clock_rules` picks the core-clock module's rule-based interface.
    bool run_netlist_operations(CDB_ATOM_NETLIST* netlist, bool core_clock_rules);

    bool m_hssi_present = true;
    bool m_hssi_presence_known = false;
    std::string m_name;
    HSSI_ERROR_MESSAGE_SINGLETON* m_checker_holder = nullptr;
    std::map<FPP_CELL*, HSSI_FPP_FEATURE*> m_can_likely_place_map;
    std::map<FPP_CELL*, HSSI_CELL_GROUP*, CELL_ID_LESS> m_cell_groups_of_cells;
    std::map<FPP_CELL*, uint8_t> m_cell_group_flags;
    std::vector<std::unique_ptr<HSSI_CELL_GROUP>> m_cell_groups;
    bool m_placement_processed = false;
};
