// Keeps the auxiliary PMA blocks of a transceiver strip together: the cells of the device data's
// auxiliary element types whose atoms name one location form one merge group, so the placer puts them
// on that location as one; a cell without a location stands alone. After placement it traces which
// cells sit at each location and whether each calibration engine (PM_UC) is powered down.
//
// Built by: ZIDE_DB_FPP_MODULE.
#pragma once

#include "modules/hssi_fpp_feature.h"

#include <map>
#include <vector>

class FPP_CELL;

class HSSI_FPP_MERGE_PMA_AUX : public HSSI_FPP_FEATURE {
public:
    HSSI_FPP_MERGE_PMA_AUX();
    ~HSSI_FPP_MERGE_PMA_AUX() override;

    // Both always let the phase go on.
    bool create_design() override;
    bool post_process_legal_placement() override;

private:
    // Filled and emptied within post_process_legal_placement, by location index (cells borrowed).
    std::map<int, FPP_CELL*> m_powered_up_cell_of_gid;
    std::map<int, std::vector<FPP_CELL*>> m_cells_of_gid;
};
