// After placement, in every ZE quad where some channels use their forward-error-correction block and
// others do not, each channel with an unused FEC block and an empty PLD channel datapath (PLDIF)
// location gets a fitter-inserted PLDIF atom fixed there, modelled on a used channel's PLDIF and with
// its reset-clock input driven by the same source, so that the FEC blocks' reset is released. Runs
// once per feature object.
#pragma once

#include "modules/hssi_fpp_feature.h"

class CDB_ATOM_NODE;
class CDB_ATOM_OTERM;

class ZIDE_DE_INSERT_ATOM_OP : public HSSI_FPP_FEATURE {
public:
    ZIDE_DE_INSERT_ATOM_OP();
    ~ZIDE_DE_INSERT_ATOM_OP() override;

    // The first call runs the operation and returns its result; every later call returns true.
    bool post_process_legal_placement() override;

    bool done() const { return m_done; }

private:
    bool work();
    // A new PLDIF atom modelled on the sibling, fixed to the location, its reset clock driven by `driver`.
    bool create_dummy_pldif(FPP_LOCATION* location, CDB_ATOM_NODE* sibling, CDB_ATOM_OTERM* driver);

    bool m_done = false;
};
