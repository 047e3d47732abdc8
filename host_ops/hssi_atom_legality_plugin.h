// The plug-in the fitter's atom legality framework asks about the ZE family's SoC memory front end
// ("VUZUR_ZE_SOC_MPFE"): a core-to-SDRAM or core-to-processor interface whose clock input is used must
// have fan-out on its read-data output, else the interface is reported as not connected.
#pragma once

#include "foundation/hssi_export.h"
#include "platform/cut/cut_atom_legality.h"

class HSSI_ATOM_LEGALITY_PLUGIN final : public CUT_ATOM_LEGALITY_PLUGIN {
public:
    HSSI_ATOM_LEGALITY_PLUGIN();
    ~HSSI_ATOM_LEGALITY_PLUGIN() override;

    // The framework's `is_legal` after the interfaces' rules ran; true for atoms of other types and
    // while "hssi_check_ze_soc_mpfe_connection" (default on, read at every call) is off. A null atom
    // is an internal error.
    bool check(CUT_ATOM_LEGALITY* legality, const CDB_ATOM_NODE* atom) override;
};

namespace HSSI {

// Installs one more plug-in for the rest of the process.
GXLINK_EXPORT void load_cut_atom_legality_plugin();

}  // namespace HSSI
