#include "platform_fixtures/synth/synth_xcvr_cat_table.h"

#include "platform/constra/constra_cat_table_testing.h"

#include <memory>

namespace {

// The stage at which the fitter resolves the buffers it inserts (the inserted-buffer solve's own).
constexpr int INSERTED_BUFFER_STAGE = 2;

struct BUFFER_PARAM {
    const char* lwr_basic_type;
    const char* user_param_name;
};

// The PMA buffers' parameters the parameter library asks the instructor about.
constexpr BUFFER_PARAM BUFFER_PARAMS[] = {
    {"hssi_mk_pma_rx_buf", "pm_mk_rx_datarate"},         {"hssi_mk2_pma_rx_buf", "refclk_en"},
    {"hssi_mk2_pma_rx_buf", "pm_mk2_rx_path_prot_mode"}, {"hssi_mk2_pma_rx_buf", "pm_mk2_rx_datarate"},
    {"hssi_mk_pma_tx_buf", "pm_mk_tx_datarate"},         {"hssi_mk2_pma_tx_buf", "pm_mk2_tx_datarate"},
};

}  // namespace

void synth_register_xcvr_cat_table(const DEV_DEVICE& device) {
    auto table = std::make_shared<CONSTRA::CAT_TABLE>();
    for (const BUFFER_PARAM& param : BUFFER_PARAMS) {
        CONSTRA::cat_table_set_atom_param_rsltn_stage(*table, param.lwr_basic_type, param.user_param_name,
                                                      INSERTED_BUFFER_STAGE);
    }
    CONSTRA::set_categorization_table_for_device(&device, std::move(table));
}
