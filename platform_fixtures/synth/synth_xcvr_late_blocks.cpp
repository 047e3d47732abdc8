#include "platform_fixtures/synth/synth_xcvr_late_blocks.h"

#include "platform_fixtures/synth/synth_xcvr_pcs_pma_interfaces.h"
#include "platform_fixtures/synth/synth_xcvr_pkg_short.h"
#include "platform_fixtures/synth/synth_xcvr_te_test.h"
#include "platform_fixtures/synth/synth_xcvr_zc_3vio.h"
#include "platform_fixtures/synth/synth_xcvr_zc_adapters.h"
#include "platform_fixtures/synth/synth_xcvr_zc_core_clock_buffers.h"
#include "platform_fixtures/synth/synth_xcvr_zc_crypto.h"
#include "platform_fixtures/synth/synth_xcvr_zc_ksmm2_routes.h"
#include "platform_fixtures/synth/synth_xcvr_zc_mtile.h"
#include "platform_fixtures/synth/synth_xcvr_zc_pin_blocks.h"
#include "platform_fixtures/synth/synth_xcvr_zc_pld_adapter_clocks.h"
#include "platform_fixtures/synth/synth_xcvr_zc_refclk_core_paths.h"
#include "platform_fixtures/synth/synth_xcvr_zc_tx_datapath.h"
#include "platform_fixtures/synth/synth_ze_soc_hps.h"

void synth_place_xcvr_late_blocks(SYNTH_XCVR_DEVICE& part) {
    // The order is the global ids' order: a block placed earlier keeps its id whatever joins after it.
    synth_place_zc_adapter_blocks(part);
    synth_place_zc_crypto_block(part);
    synth_place_zc_pin_blocks(part);
    synth_place_zc_3vio_block(part);
    synth_place_zc_tx_datapath_blocks(part);
    synth_place_pkg_short_tiles(part);
    synth_place_zc_3vio_pins(part);
    synth_add_zc_mtile_strip(part);
    synth_place_zb_pcs_pma_interfaces(part);
    // Routes, not blocks, but of blocks placed above.
    synth_route_zc_tx_adapters(part);
    synth_route_zc_pld_adapter_clocks(part);
    // Blocks again, and their routes, after everything the lines above gave ids.
    synth_place_zc_ksmm2_interfaces(part);
    synth_place_xcvr_te_test_blocks(part);
    synth_place_zc_refclk_core_paths(part);
    synth_place_zc_core_clock_buffers(part);
    synth_add_ze_soc_hps_data(part);
}
