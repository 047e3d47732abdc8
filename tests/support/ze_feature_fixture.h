// What the ZE feature tests share: a small hand-made ZE part whose blocks stand on the dense grid the
// ZE rules read (x the shoreline, y the quad, z the channel; the PLD channel datapath of channel c at
// z = c + 1), made current with the HSSI utility over it, a netlist, the placer's device and design, a
// ZE module attached to them and a feature context filled from it. A test adds blocks, routing
// elements, placer locations, nodes and cells, then calls start() and the hooks of its feature.
#pragma once

#include "family_modules/zide_de_fpp_module.h"
#include "modules/hssi_feature_context.h"
#include "platform/amm/amm_atom_mod_utility.h"
#include "platform/cdb/cdb_chip_db_entry.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"
#include "platform_fixtures/synth/synth_device.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace ze_test {

using synth::element;
inline constexpr DEV_ELEMENT_ENUM XCVRIF = synth_xcvr::ZE_XCVRIF_1CH;
inline constexpr DEV_ELEMENT_ENUM FEC = synth_xcvr::ZE_HSSI_FEC_INGRESS;
inline constexpr DEV_ELEMENT_ENUM PLDIF = synth_xcvr::ZE_HSSI_PLD_CHNL_DP;
inline constexpr DEV_ELEMENT_ENUM PLL = synth_xcvr::ZE_HSSI_PLL_WRAP;
inline constexpr DEV_ELEMENT_ENUM YXTOP = synth_xcvr::IPKORATOP_YXTOP_WRAP;
inline constexpr DEV_ELEMENT_ENUM PCIE_CTL = synth_xcvr::ZE_HSSI_PCIE_CTL;
inline constexpr DEV_ELEMENT_ENUM PTP_INGRESS = synth_xcvr::ZE_PTP_INGRESS;
// Named by the generated parts too (synth_xcvr_table.h); the rest chosen for these tests.
inline constexpr DEV_ELEMENT_ENUM DESKEW = synth_xcvr::ZE_DESKEW_1CH;
inline constexpr DEV_ELEMENT_ENUM RX_FIFO_CLK_MUX_RE = synth_xcvr::ZE_RX_FIFO_WR_CLK_MUX_RE;
inline constexpr DEV_ELEMENT_ENUM TX_FIFO_CLK_MUX_RE = synth_xcvr::ZE_TX_FIFO_RD_CLK_MUX_RE;
inline constexpr DEV_ELEMENT_ENUM CLKRX_DN_MUX_RE = synth_xcvr::ZE_CLKRX_DN_MUX_RE;
inline constexpr DEV_ELEMENT_ENUM CLKRX_MUX_RE = element(3865);  // governed by a distance record
inline constexpr DEV_ELEMENT_ENUM PLL_PATH_RE = element(3866);
inline constexpr DEV_ELEMENT_ENUM PORT_RE = element(3867);
// A block in a quad tile, so that the device information has a routing graph at all.
inline constexpr DEV_ELEMENT_ENUM ANCHOR = element(3868);

inline constexpr uint32_t IPORT_REFCLK = 3164;  // "DB_IPORT_REFCLK"
inline constexpr uint32_t IPORT_RX_FIFO_DATA = synth_xcvr::IPORT_SS_RX_FIFO_DATA;
inline constexpr uint32_t IPORT_RX_FIFO_CLK = synth_xcvr::IPORT_SS_RX_FIFO_CLK;
inline constexpr uint32_t IPORT_TX_FIFO_CLK = synth_xcvr::IPORT_SS_TX_FIFO_CLK;
inline constexpr uint32_t IPORT_ETH_TX_CH_CLK = synth_xcvr::IPORT_ETH_TX_CH_CLK;
inline constexpr uint32_t IPORT_RESET_CLK_ROW = synth_xcvr::IPORT_HIO_PLD_RESET_CLK_ROW;
inline constexpr uint32_t IPORT_PLL_PATH = 32906;  // a listed PLL-path input of XCVRIF and PLDIF
inline constexpr uint32_t OPORT_TX_FIFO_DATA = synth_xcvr::OPORT_SS_TX_FIFO_DATA;
inline constexpr uint32_t OPORT_DET_LAT = synth_xcvr::OPORT_HIO_DET_LAT_RX_ASYNC_DL_SYNC;
inline constexpr uint32_t OPORT_PLL_CLOCK = 32903;
inline constexpr uint32_t OPORT_DATA = 32904;

}  // namespace ze_test

class ZE_FEATURE_FIXTURE {
public:
    ZE_FEATURE_FIXTURE();
    ~ZE_FEATURE_FIXTURE();
    ZE_FEATURE_FIXTURE(const ZE_FEATURE_FIXTURE&) = delete;
    ZE_FEATURE_FIXTURE& operator=(const ZE_FEATURE_FIXTURE&) = delete;

    // `quads` quads on each of `shorelines` shorelines: per quad a PLL (z 0), four XCVRIF, FEC and
    // top-wrap blocks (z 0..3) and five PLDIF blocks (z 0..4), each with a placer location.
    void add_quads(int shorelines, int quads);
    DEV_GLOBAL_ID block(DEV_ELEMENT_ENUM element, int x, int y, int z) const;
    FPP_LOCATION* location(DEV_ELEMENT_ENUM element, int x, int y, int z) const;

    // Makes the part current with the device data description, builds the HSSI utility's device
    // information, the module and the context. Call once the device side is described.
    void start();

    // A placer location of the element's type standing for the gid.
    FPP_LOCATION* add_location(DEV_ELEMENT_ENUM element, DEV_GLOBAL_ID gid, const std::string& name);
    // An atom, and its cell (after start(); placed when a location is given).
    CDB_ATOM_NODE* add_atom(const std::string& name, DEV_ELEMENT_ENUM element);
    FPP_CELL* add_cell(CDB_ATOM_NODE* atom, FPP_LOCATION* placed_at = nullptr);
    FPP_CELL* cell_of(const CDB_ATOM_NODE* atom) const { return fpp_design.cell_with_payload(atom->get_id()); }

    SYNTH_DEVICE dev{{.part = 1, .family = 52, .device = 1, .columns = 16, .rows = 16}};
    HINF_DEVICE_DATA_DESC data;
    CDB_NETLIST_BUILDER builder;
    CDB_CHIP_DB_ENTRY chip_db_entry{&builder.netlist()};
    AMM_ATOM_MOD_UTILITY amm{&builder.netlist()};
    FPP_DEVICE fpp_device;
    FPP_DESIGN fpp_design;
    std::unique_ptr<ZIDE_DE_FPP_MODULE> module;
    HSSI_FEATURE_CONTEXT context;

private:
    std::map<std::tuple<int, int, int, int>, DEV_GLOBAL_ID> m_blocks;
};
