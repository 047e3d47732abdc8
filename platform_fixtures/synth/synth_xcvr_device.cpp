#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "platform_fixtures/synth/synth_xcvr_core_reach.h"

#include "platform/cdb/cdb_pm_mk2_tx_path_link.h"
#include "platform/dbcm/dbcm_bundle.h"
#include "platform/dbcm/dbcm_bundle_testing.h"
#include "platform/dbcm/dbcm_device.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dev_die_info_testing.h"
#include "platform/dev/dev_family_manager.h"
#include "platform/dev/dev_family_manager_testing.h"
#include "platform/dev/dev_part_manager.h"
#include "platform/dev/dev_part_manager_testing.h"
#include "platform/dev/dsym.h"
#include "platform/dev/dsym_testing.h"
#include "platform/dygr/dygr_place_info.h"
#include "platform/dygr/dygr_place_info_testing.h"
#include "platform/hinf/hinf_device_data_testing.h"
#include "platform/hinf/hinf_port_info_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_env_testing.h"
#include "platform/vtl/vtl_enum_translator_testing.h"
#include "platform/wys/wys_info_testing.h"
#include "platform_fixtures/synth/synth_xcvr_bank_master_clocks.h"
#include "platform_fixtures/synth/synth_xcvr_bonding.h"
#include "platform_fixtures/synth/synth_xcvr_cascade_lines.h"
#include "platform_fixtures/synth/synth_xcvr_cat_table.h"
#include "platform_fixtures/synth/synth_xcvr_cdr_tx_clocks.h"
#include "platform_fixtures/synth/synth_xcvr_channel_muxes.h"
#include "platform_fixtures/synth/synth_xcvr_feedback_lines.h"
#include "platform_fixtures/synth/synth_xcvr_hip_pll_lines.h"
#include "platform_fixtures/synth/synth_xcvr_hip_sites.h"
#include "platform_fixtures/synth/synth_xcvr_lc_pll_cascades.h"
#include "platform_fixtures/synth/synth_xcvr_pll_clusters.h"
#include "platform_fixtures/synth/synth_xcvr_port_names.h"
#include "platform_fixtures/synth/synth_xcvr_power.h"
#include "platform_fixtures/synth/synth_xcvr_silicon_revisions.h"
#include "platform_fixtures/synth/synth_xcvr_six_packs.h"
#include "platform_fixtures/synth/synth_xcvr_te_test.h"
#include "platform_fixtures/synth/synth_xcvr_xn_lines.h"
#include "platform_fixtures/synth/synth_xcvr_zc_3vio.h"
#include "platform_fixtures/synth/synth_xcvr_zc_adapters.h"
#include "platform_fixtures/synth/synth_xcvr_zc_core_clock_buffers.h"
#include "platform_fixtures/synth/synth_xcvr_zc_crypto.h"
#include "platform_fixtures/synth/synth_xcvr_zc_deskew.h"
#include "platform_fixtures/synth/synth_xcvr_zc_pin_blocks.h"
#include "platform_fixtures/synth/synth_xcvr_zc_pld_adapter_clocks.h"
#include "platform_fixtures/synth/synth_xcvr_zc_refclk_core_paths.h"
#include "platform_fixtures/synth/synth_xcvr_zc_tx_datapath.h"
#include "platform_fixtures/synth/synth_ze_clkrx.h"
#include "platform_fixtures/synth/synth_ze_fifo_clocks.h"
#include "platform_fixtures/synth/synth_ze_pll_paths.h"
#include "platform_fixtures/synth/synth_ze_quad_grid.h"
#include "platform_fixtures/synth/synth_ze_serdes.h"
#include "platform_fixtures/synth/synth_ze_soc_hps.h"

#include <algorithm>
#include <stdexcept>
#include <string>

using namespace synth_xcvr;

namespace {

// The values of a second-generation TX path's link parameter.
constexpr auto MK2_TX_PATH_LINK_SHORT_REACH = static_cast<CDB_PM_MK2_TX_PATH_LINK_ENUM>(0);
constexpr auto MK2_TX_PATH_LINK_LONG_REACH = static_cast<CDB_PM_MK2_TX_PATH_LINK_ENUM>(1);

// The basic atom type of a ZC reference-clock divider atom.
constexpr uint16_t ZC_REFCLK_DIVIDER_BASIC_TYPE = 133;

int right_side_column(const SYNTH_XCVR_PART_SHAPE& shape) {
    return std::max(RIGHT_SIDE_COLUMN, FABRIC_FIRST_COLUMN + shape.fabric_columns + 4);
}

SYNTH_PART part_of(const SYNTH_XCVR_PART_SHAPE& shape, const FAMILY_TABLE& table) {
    SYNTH_PART part;
    part.part = shape.part;
    part.family = table.family;
    part.device = shape.part;
    part.columns = right_side_column(shape) + 4;
    part.rows = synth_xcvr_rows(shape);
    return part;
}

}  // namespace

int synth_xcvr_pin_column(const SYNTH_XCVR_PART_SHAPE& shape, const FAMILY_TABLE& table, bool right) {
    const int x = right ? right_side_column(shape) : LEFT_CHANNEL_COLUMN;
    // A ZE channel's pins stand in its quad's column, the shoreline, where the reset-sequencer rule looks.
    if (std::string(table.tag) == "ZE") return x;
    return right ? x + 1 : x - 1;
}

int synth_xcvr_rows(const SYNTH_XCVR_PART_SHAPE& shape) {
    return std::max((shape.strips + 1) / 2 * STRIP_BAND_ROWS, shape.fabric_rows);
}

namespace {

const SYNTH_XCVR_PART_SHAPE& checked(const SYNTH_XCVR_PART_SHAPE& shape) {
    if (shape.strips < 1 || shape.strips > SYNTH_XCVR_MAX_STRIPS || shape.channels_per_strip < 1 ||
        shape.channels_per_strip > SYNTH_XCVR_MAX_CHANNELS_PER_STRIP) {
        throw std::invalid_argument("transceiver part needs 1 to " + std::to_string(SYNTH_XCVR_MAX_STRIPS) +
                                    " strips of 1 to " + std::to_string(SYNTH_XCVR_MAX_CHANNELS_PER_STRIP) +
                                    " channels");
    }
    if (shape.fabric_columns < 1 || shape.fabric_rows < 1 || shape.fabric_tracks < 1) {
        throw std::invalid_argument("transceiver part needs a core fabric");
    }
    return shape;
}

// The names of the element types generated parts use (one name per number, whatever the family), and
// of their port types.
void register_element_names() {
    static const std::pair<unsigned, const char*> names[] = {
        {1111, "HSSI_KSMM_IF"},
        {1332, "HSSI_TILE"},
        {1385, "HSSI_CMU_FPLL"},
        {2290, "HSSI_MK1_TILE"},
        {2509, "WIRE"},
        {3374, "HSSI_PMA_RX_BUF"},
        {3368, "HSSI_8G_TX_PCS"},
        {3376, "HSSI_PMA_TX_BUF"},
        {3378, "HSSI_PMA_TX_DESKEW"},
        {3381, "HSSI_RX_PLD_PCS_INTERFACE"},
        {3441, "HSSI_KSMM1_IF"},
        // ZC's second interface shares its name with element 3538, that of the other families; the name
        // stays 3538's (registered later) wherever one element of the name is asked for.
        {3442, "HSSI_KSMM2_IF"},
        {3465, "HSSI_PM_LVPECL"},
        {3469, "HSSI_MK3_REFCLK_DIVIDER"},
        {3470, "HSSI_ATX_LC_PLL"},
        {3472, "HSSI_MK2_PMA_RX_BUF"},
        {3475, "HSSI_MK2_PMA_TX_BUF"},
        {3478, "HSSI_REFCLK_CORE_PATH"},
        {3492, "HSSI_PMA_CDR_PLL"},
        {3504, "HSSI_PCIE_HIP_CORE"},
        {3538, "HSSI_KSMM2_IF"},
        {3539, "HSSI_PCIE_HIP"},
        {3540, "HSSI_LC_PLL"},
        {3700, "HSSI_OPORT_RE"},
        {3701, "HSSI_IPORT_RE"},
        {3702, "HSSI_ROUTE_RE"},
        {3703, "HSSI_CLOCK_RE"},
        {3707, "HSSI_CORE_INTERFACE_RE"},
        {3710, "CORE_ROUTE_RE"},
        {3718, "IO_RE"},
        {3810, "CORE_LAB"},
        {3820, "HSSI_MK_REFCLK_DIVIDER"},
        {3830, "ZE_KORA_S"},
        {3831, "ZE_XCVRIF_1CH"},
        {3832, "ZE_HSSI_FEC_INGRESS"},
        {3833, "ZE_HSSI_PLD_CHNL_DP"},
        {3834, "ZE_HSSI_PLL_WRAP"},
        {3835, "IPKORATOP_YXTOP_WRAP"},
        {3836, "ZE_HSSI_PCIE_CTL"},
        {3837, "ZE_PTP_INGRESS"},
        {3838, "ZE_DESKEW_1CH"},
        {3839, "ZE_HSSI_PLD_CHNL_RX_FIFO_WR_CLK_MUX_RE"},
        {3840, "ZE_HSSI_PLD_CHNL_TX_FIFO_RD_CLK_MUX_RE"},
        {3841, "ZE_VORLANE_YX_CLKRX_DN_MUX_RE"},
        {3842, "ZE_KORA_INGRESS"},
        {3843, "SOC_MPFE"},
        {3844, "ZE_HSSI_PLL_PATH_RE"},
    };
    for (const auto& [element, name] : names) {
        dsym_register_element(static_cast<uint16_t>(element), name);
    }
    synth_register_xcvr_port_names();
    // The links of a second-generation TX path, by the names the bank rules compare with.
    vtl_enum_translator_set_string(MK2_TX_PATH_LINK_SHORT_REACH, "sr");
    vtl_enum_translator_set_string(MK2_TX_PATH_LINK_LONG_REACH, "lr");
    synth_name_xcvr_silicon_revisions();
}

HINF_ELEMENT_IPORT_INFO input_bit(DEV_ELEMENT_ENUM element, uint32_t port, uint16_t bit = 0) {
    return HINF_ELEMENT_IPORT_INFO(element, static_cast<DB_INPUT_PORT_TYPE>(port), bit);
}

HINF_ELEMENT_OPORT_INFO output_bit(DEV_ELEMENT_ENUM element, uint32_t port, uint16_t bit = 0) {
    return HINF_ELEMENT_OPORT_INFO(element, static_cast<DB_OUTPUT_PORT_TYPE>(port), bit);
}

class GENERATOR {
public:
    explicit GENERATOR(SYNTH_XCVR_DEVICE& part) : m_part(part), m_dev(part.device), m_table(part.table) {}

    void run() {
        register_part();
        define_types();
        m_part.fabric = synth_add_routing_fabric(m_dev, {m_part.shape.fabric_columns, m_part.shape.fabric_rows,
                                                         m_part.shape.fabric_tracks, FABRIC_FIRST_COLUMN, 0});
        DYGR_BLK_INTERFACES_INFO& interfaces = dygr_place_info_make_blk_interfaces_info(m_dev.place_info());
        for (int column = 0; column < m_part.shape.fabric_columns; ++column) {
            for (int row = 0; row < m_part.shape.fabric_rows; ++row) {
                dygr_blk_interfaces_info_set_interface_name(interfaces, 1, FABRIC_FIRST_COLUMN + column, row,
                                                            CORE_LOGIC_NAME);
            }
        }
        for (int s = 0; s < m_part.shape.strips; ++s) {
            m_part.strips.push_back(place_strip(s));
            route_strip(m_part.strips.back());
        }
        // The reference-clock pads come last, so that the blocks and routing above keep their ids.
        if (for_checker()) {
            for (SYNTH_XCVR_STRIP& strip : m_part.strips) {
                const int io_x = strip.index % 2 == 1 ? strip.x + 1 : strip.x - 1;
                strip.refclk_pad = place(synth::IO_PAD, io_x, strip.y0 + static_cast<int>(strip.channels.size()), 2);
            }
            // The blocks of the further PLL groups come after everything, for the same reason.
            for (SYNTH_XCVR_STRIP& strip : m_part.strips) place_group_blocks(strip);
        }
        fill_device_data();
        if (for_checker()) synth_add_xcvr_channel_muxes(m_part);
        if (for_checker()) synth_add_xcvr_pll_clusters(m_part);
        if (for_checker()) synth_add_xcvr_six_packs(m_part);
        if (for_checker()) synth_add_xcvr_cdr_tx_clocks(m_part);
        if (for_checker()) synth_add_xcvr_bonding(m_part);
        if (for_checker()) synth_add_xcvr_xn_lines(m_part);
        if (for_checker()) synth_add_xcvr_hip_pll_lines(m_part);
        if (for_checker()) synth_add_xcvr_cascade_lines(m_part);
        if (for_checker()) synth_add_xcvr_bank_master_clocks(m_part);
        if (quad_is_placed()) synth_add_ze_pll_paths(m_part);
        // The ZE reference-clock pins and the quads' grid blocks come after everything, so that the blocks and
        // routing above keep their ids.
        if (quad_is_placed()) {
            for (SYNTH_XCVR_STRIP& strip : m_part.strips) place_ze_refclk_pins(strip);
            synth_add_ze_quad_grid(m_part);
            synth_add_ze_fifo_clocks(m_part);
            synth_add_ze_clkrx_muxes(m_part);
        }
    }

private:
    bool has(DEV_ELEMENT_ENUM element) const { return element != 0; }
    // The families the checker model serves get the blocks and routing it reads.
    bool for_checker() const { return std::string(m_table.tag) != "ZE"; }
    bool tx_deskew() const { return m_part.shape.tx_deskew && for_checker(); }
    bool zb() const { return std::string(m_table.tag) == "ZB"; }
    bool gt_clocked() const { return for_checker() && m_part.shape.gt_pins; }
    // ZE quads are locations of the placer, not only parents of their channels.
    bool quad_is_placed() const { return std::string(m_table.tag) == "ZE"; }

    // --- part, family and element types ---

    void register_part() {
        const auto family = static_cast<DEV_FAMILY_ENUM>(m_table.family);
        dev_family_manager_add_family(family, static_cast<DEV_FAMILY_ENUM>(m_table.base_family),
                                      std::string("SYNTH_") + m_table.tag);
        DEV_DEVICE_RECORD device;
        device.device = static_cast<DEV_DEVICE_ENUM>(m_part.shape.part);
        device.family = family;
        dev_part_manager_add_device(device);
        DEV_PART_RECORD part;
        part.part = static_cast<DEV_PART_ENUM>(m_part.shape.part);
        part.name = std::string("SYNTH_") + m_table.tag + "_" + std::to_string(m_part.shape.part);
        part.device = device.device;
        // The ZB deskew's corner table knows this speed grade; the ZC deskew reads none.
        if (tx_deskew() && zb()) part.speed = static_cast<DEV_SPEED_ENUM>(TX_DESKEW_SPEED_GRADE);
        dev_part_manager_add_part(part);
        register_element_names();
    }

    // The element types in the order the die numbers them: routing elements, I/O blocks, channels, clocking,
    // the strip's own blocks, core blocks and the tile last.
    void define_types() {
        define_routing_and_io_types();
        define_channel_types();
        define_clocking_types();
        define_strip_block_types();
        define_core_types();
        define_tile_type();
        if (quad_is_placed()) synth_describe_ze_serdes_ports(m_dev);
        if (quad_is_placed()) synth_describe_ze_fifo_clock_ports(m_dev);
        if (std::string(m_table.tag) == "ZC") synth_describe_zc_adapter_types(m_dev);
        if (std::string(m_table.tag) == "ZC") synth_describe_zc_crypto_type(m_dev);
        if (std::string(m_table.tag) == "ZC") synth_describe_zc_pin_block_types(m_dev);
        if (std::string(m_table.tag) == "ZC") synth_describe_zc_3vio_type(m_dev);
        if (std::string(m_table.tag) == "ZC") synth_describe_zc_tx_datapath_types(m_dev);
        if (for_checker()) synth_describe_te_test_type(m_dev);
        if (std::string(m_table.tag) == "ZC") synth_describe_zc_refclk_core_path_types(m_dev);
        if (std::string(m_table.tag) == "ZC")
            synth_describe_zc_pld_adapter_clock_ports(m_dev, m_table.pld_adapt_tx, m_table.pld_adapt_rx);
        if (std::string(m_table.tag) == "ZC") synth_describe_zc_core_clock_buffer_types(m_dev, m_table.pld_adapt_rx);
        if (std::string(m_table.tag) == "ZE") synth_describe_ze_soc_hps_type(m_dev);
    }

    static void routed_input(SYNTH_BLOCK_TYPE& type, uint32_t port, int width = 1) {
        type.input(port, width, synth::HSSI_IPORT_RE);
    }
    static void routed_output(SYNTH_BLOCK_TYPE& type, uint32_t port) { type.output(port, 1, synth::HSSI_OPORT_RE); }

    void define_routing_and_io_types() {
        using namespace synth;
        m_dev.define_re_element(HSSI_OPORT_RE, RE_TYPE_PERIPH_A);
        m_dev.define_re_element(HSSI_IPORT_RE, RE_TYPE_PERIPH_A);
        m_dev.define_re_element(HSSI_ROUTE_RE, RE_TYPE_PERIPH_A);
        m_dev.define_re_element(HSSI_CLOCK_RE, RE_TYPE_PERIPH_B);
        m_dev.define_re_element(HSSI_BOUNDARY_RE, RE_TYPE_PERIPH_C);
        m_dev.define_re_element(IO_RE, RE_TYPE_IO);
        m_dev.define_block_type(IO_INPUT_BUFFER)
            .input(IPORT_IBUF_PAD_IN, 1, IO_RE)
            .output(OPORT_IBUF_DATA_OUT, 1, IO_RE);
        m_dev.define_block_type(IO_OUTPUT_BUFFER)
            .input(IPORT_OBUF_DATA_IN, 1, IO_RE)
            .output(OPORT_OBUF_PAD_OUT, 1, UNROUTED)
            .output(OPORT_OBUF_KSMM_ROUTE, 1, UNROUTED);
        m_dev.define_block_type(IO_PAD)
            .input(IPORT_OBUF_DATA_IN, 1, UNROUTED)
            .input(IPORT_OUTPUT_PIN_IN, 1, UNROUTED)
            .output(OPORT_PAD_OUT, 1, UNROUTED);
    }

    // The TX and RX buffers (and, for the deskew, the TX PCS and deskew-setting atoms).
    void define_channel_types() {
        SYNTH_BLOCK_TYPE tx = m_dev.define_block_type(m_table.tx_buf);
        routed_input(tx, IPORT_TX_DATA_IN);
        routed_input(tx, IPORT_TX_CGB_CLOCK_IN);
        routed_input(tx, IPORT_KSMM);
        // The ZE channel's transmit clock as the ZE bond-group rule reads it in the netlist
        // (synth_ze_pll_paths.h); the placer follows the same PLL's clock into TX_CGB_CLOCK_IN.
        if (quad_is_placed()) tx.input(IPORT_ETH_TX_CH_CLK, 1, UNROUTED);
        if (has(m_table.pma_aux)) routed_input(tx, IPORT_PMA_AUX);
        if (for_checker()) {
            routed_input(tx, IPORT_TX_REVERSE_LOOPBACK);
            routed_input(tx, IPORT_TX_HIP);
        }
        if (tx_deskew()) routed_input(tx, IPORT_TX_PCS_DATA);
        routed_output(tx, OPORT_TX_DATA_OUT);
        tx.output(OPORT_TX_BUF_KSMM_ROUTE, 1, UNROUTED);
        if (tx_deskew()) {
            // Described, never placed: the deskew reads them in the netlist only.
            SYNTH_BLOCK_TYPE pcs = m_dev.define_block_type(TX_PCS_8G);
            routed_input(pcs, IPORT_TX_PCS_BOND, 2);
            // The ports a placed TX PCS has (synth_xcvr_bonding.h), so that the type is one in either part.
            for (uint32_t port : {IPORT_PCS_CLOCK, IPORT_SYNC_IN_CHNL_UP, IPORT_SYNC_IN_CHNL_DOWN})
                routed_input(pcs, port);
            routed_output(pcs, OPORT_SYNC_OUT);
            for (uint32_t port : {OPORT_TX_PCS_DATA, OPORT_TX_PCS_BOND_A, OPORT_TX_PCS_BOND_MID, OPORT_TX_PCS_BOND_B})
                routed_output(pcs, port);
            SYNTH_BLOCK_TYPE deskew = m_dev.define_block_type(TX_DESKEW);
            routed_input(deskew, IPORT_TX_DESKEW_CLOCK);
        }

        SYNTH_BLOCK_TYPE rx = m_dev.define_block_type(m_table.rx_buf);
        routed_input(rx, IPORT_RX_DATA_IN);
        routed_input(rx, IPORT_RX_CDR_CLOCK);
        routed_input(rx, IPORT_KSMM);
        if (has(m_table.pma_aux)) routed_input(rx, IPORT_PMA_AUX);
        routed_output(rx, OPORT_RX_LOOPBACK);
        routed_output(rx, OPORT_RX_DATA_OUT);
        if (for_checker()) routed_output(rx, OPORT_RX_REVERSE_LOOPBACK);
    }

    // The CDR PLL, TX CGB, LC PLL, fPLL and master CGB, those the family has. A KSMM interface reconfigures
    // the PLLs and master CGBs too, through inputs described without a route (but for ZC's LC PLL and
    // master CGB, below): the placer does not check those links, and routing them would renumber every
    // element of the generated parts.
    void define_clocking_types() {
        if (has(m_table.cdr_pll)) {
            SYNTH_BLOCK_TYPE cdr = m_dev.define_block_type(m_table.cdr_pll);
            routed_input(cdr, IPORT_PLL_REFCLK);
            routed_input(cdr, IPORT_CDR_LOOPBACK);
            cdr.input(IPORT_KSMM, 1, UNROUTED);
            routed_output(cdr, OPORT_CDR_CLOCK);
        }
        if (has(m_table.tx_cgb)) {
            SYNTH_BLOCK_TYPE cgb = m_dev.define_block_type(m_table.tx_cgb);
            routed_input(cgb, IPORT_TX_CGB_CLOCK, 2);
            routed_input(cgb, IPORT_TX_CGB_BONDING);
            routed_input(cgb, IPORT_TX_CGB_X1);
            routed_output(cgb, OPORT_CGB_CLOCK);
        }
        for (DEV_ELEMENT_ENUM pll : {m_table.lc_pll, m_table.fpll}) {
            if (has(pll)) {
                SYNTH_BLOCK_TYPE type = m_dev.define_block_type(pll);
                routed_input(type, IPORT_PLL_REFCLK);
                ksmm_input(type, pll == m_table.lc_pll);
                // The fPLL has two interchangeable clock outputs (an output-port rotation group).
                type.output(OPORT_PLL_CLOCK, pll == m_table.fpll ? 2 : 1, synth::HSSI_OPORT_RE);
                if (pll == m_table.lc_pll && gt_clocked()) {
                    type.output(OPORT_PLL_GT_CLOCK, 1, synth::HSSI_OPORT_RE);
                    // The cascade to the bank's other LC PLL (synth_xcvr_lc_pll_cascades.h).
                    type.late_output(OPORT_PLL_CASCADE_1, synth::HSSI_OPORT_RE);
                    type.late_output(OPORT_PLL_CASCADE_2, synth::HSSI_OPORT_RE);
                    type.late_input(IPORT_PLL_CASCADE_A, synth::HSSI_IPORT_RE);
                    type.late_input(IPORT_PLL_CASCADE_B, synth::HSSI_IPORT_RE);
                }
                if (pll == m_table.lc_pll && for_checker()) type.late_output(OPORT_PLL_HIP_CLOCK, synth::HSSI_OPORT_RE);
                if (for_checker()) type.late_input(IPORT_PLL_FEEDBACK, synth::HSSI_IPORT_RE);
            }
        }
        if (has(m_table.master_cgb)) {
            SYNTH_BLOCK_TYPE master = m_dev.define_block_type(m_table.master_cgb);
            routed_input(master, IPORT_MASTER_CGB_CLOCK);
            ksmm_input(master, true);
            routed_output(master, OPORT_CGB_CLOCK);
            if (for_checker()) master.late_output(OPORT_MASTER_CGB_PLL, synth::HSSI_OPORT_RE);
        }
    }

    // A ZC LC PLL and master CGB take their KSMM input from their group's second-generation interface
    // (synth_xcvr_zc_ksmm2_routes.h), over an RE made late so that nothing before it is renumbered.
    void ksmm_input(SYNTH_BLOCK_TYPE& type, bool from_zc_second_interface) const {
        if (from_zc_second_interface && std::string(m_table.tag) == "ZC")
            type.late_input(IPORT_KSMM, synth::HSSI_IPORT_RE);
        else
            type.input(IPORT_KSMM, 1, UNROUTED);
    }

    // The core-interface adapters, the reference-clock divider, the hard IP, the KSMM interface (whose
    // control inputs come from core logic, unrouted) and the auxiliary blocks.
    void define_strip_block_types() {
        SYNTH_BLOCK_TYPE pld_tx = m_dev.define_block_type(m_table.pld_adapt_tx);
        routed_input(pld_tx, IPORT_PLD_ADAPT_CORE);
        routed_output(pld_tx, OPORT_PLD_ADAPT_MUX);
        SYNTH_BLOCK_TYPE pld_rx = m_dev.define_block_type(m_table.pld_adapt_rx);
        routed_input(pld_rx, IPORT_PLD_ADAPT_RX);
        routed_output(pld_rx, OPORT_PLD_ADAPT_DCM);
        SYNTH_BLOCK_TYPE divider = m_dev.define_block_type(m_table.refclk_divider);
        routed_input(divider, IPORT_IBUF_PAD_IN);
        routed_output(divider, OPORT_REFCLK_CORE);
        SYNTH_BLOCK_TYPE hip = m_dev.define_block_type(m_table.hard_ip);
        routed_input(hip, IPORT_HIP_IN);
        routed_output(hip, OPORT_HIP_CORE);
        if (for_checker()) {
            routed_input(hip, IPORT_HIP_PERST);
            routed_output(hip, OPORT_HIP_TX);
            hip.late_input(IPORT_HIP_PLL_CLOCK, synth::HSSI_IPORT_RE);
        }
        SYNTH_BLOCK_TYPE ksmm = m_dev.define_block_type(m_table.ksmm);
        routed_output(ksmm, OPORT_KSMM);
        synth_describe_xcvr_ksmm_controls(ksmm);
        if (has(m_table.pma_aux)) {
            SYNTH_BLOCK_TYPE aux = m_dev.define_block_type(m_table.pma_aux);
            routed_output(aux, OPORT_PMA_AUX);
        }
        if (has(m_table.pm_uc)) m_dev.define_block_type(m_table.pm_uc);
    }

    // The core fabric's logic block is a placement-block type of the die. It stands for every core atom
    // of a design, so it has the ports of all their kinds. A ZE design may also hold the processor
    // system's memory front end, which the fitter's atom legality check judges; no block of it is
    // generated.
    void define_core_types() {
        SYNTH_BLOCK_TYPE lab = m_dev.define_block_type(synth::CORE_LAB);
        for (uint32_t port : {IPORT_CORE_IN, IPORT_CORE_CLOCK_IN, IPORT_CORE_PASSTHROUGH_CLOCK})
            lab.input(port, 1, UNROUTED);
        for (uint32_t port : {OPORT_CORE_OUT, OPORT_CLOCK_DIVIDER_OUT, OPORT_CLOCK_BUFFER_OUT,
                              OPORT_TRS_OSCILLATOR_CLOCK, OPORT_SDM_OSCILLATOR_CLOCK})
            lab.output(port, 1, UNROUTED);
        if (std::string(m_table.tag) == "ZE") {
            m_dev.define_block_type(ZE_SOC_MPFE)
                .input(IPORT_F2SDRAM_CLK, 1, UNROUTED)
                .input(IPORT_F2SOC_CLK, 1, UNROUTED)
                .output(OPORT_F2SDRAM_RDATA, 1, UNROUTED)
                .output(OPORT_F2SOC_RDATA, 1, UNROUTED);
        }
    }

    // The tile: a block whose BLC carries the transceiver routing and whose implementation describes a
    // channel's two buffers as sub-blocks. ZB and ZC tiles are hierarchical: the device model reaches their
    // channels through them. A ZE quad is a placement block of its own (the reset sequencers' quads stand
    // on it), so it is no hierarchical element; its channels are listed in the transceiver section instead
    // (fill_sections).
    void define_tile_type() {
        m_dev.define_block_type(m_table.tile, !quad_is_placed())
            .blc_re_type(synth::HSSI_ROUTE_RE)
            .subblock(m_table.tx_buf)
            .subblock(m_table.rx_buf);
    }

    // --- placement ---

    DEV_GLOBAL_ID place(DEV_ELEMENT_ENUM element, int x, int y, int z, DEV_GLOBAL_ID parent = DEV_ILLEGAL_GLOBAL_ID) {
        return has(element) ? m_dev.add_block(element, x, y, z, parent) : DEV_ILLEGAL_GLOBAL_ID;
    }

    DEV_GLOBAL_ID boundary(int x, int y, const char* interface_name) {
        dygr_blk_interfaces_info_set_interface_name(dygr_place_info_make_blk_interfaces_info(m_dev.place_info()), 1, x,
                                                    y, interface_name);
        return m_dev.add_re(synth::HSSI_BOUNDARY_RE, x, y);
    }

    SYNTH_XCVR_STRIP place_strip(int index) {
        const int channels = m_part.shape.channels_per_strip;
        const int per_tile = m_table.channels_per_tile;
        const bool right = index % 2 == 1;
        const bool quads = std::string(m_table.tag) == "ZE";  // grid: shoreline x, quad y, channel z
        SYNTH_XCVR_STRIP strip;
        strip.index = index;
        strip.x = right ? right_side_column(m_part.shape) : LEFT_CHANNEL_COLUMN;
        strip.y0 = index / 2 * STRIP_BAND_ROWS;
        const int x = strip.x;
        const int io_x = synth_xcvr_pin_column(m_part.shape, m_table, right);
        const int pll_x = right ? x - 1 : x + 1;
        const int boundary_x = right ? x - 2 : x + 2;
        const char* interface_name = right ? "HSSI_IF_R" : "HSSI_IF_L";

        for (int c = 0; c < channels; ++c) {
            if (c % per_tile == 0) {
                strip.tiles.push_back(place(m_table.tile, x, strip.y0 + c / per_tile, 9));
            }
            const DEV_GLOBAL_ID tile = strip.tiles.back();
            const int y = strip.y0 + c;
            const int block_y = quads ? strip.y0 + c / per_tile : y;
            const int z = quads ? c % per_tile : 0;
            SYNTH_XCVR_CHANNEL ch;
            ch.tx_buf = place(m_table.tx_buf, x, block_y, z, tile);
            ch.rx_buf = place(m_table.rx_buf, x, block_y, quads ? z : 1, tile);
            ch.cdr_pll = place(m_table.cdr_pll, x, block_y, 2, tile);
            ch.tx_cgb = place(m_table.tx_cgb, x, block_y, 3, tile);
            ch.pld_adapt_tx = place(m_table.pld_adapt_tx, x, block_y, quads ? z + 1 : 4, tile);
            ch.pld_adapt_rx = place(m_table.pld_adapt_rx, x, block_y, quads ? z : 5, tile);
            ch.io_in = place(synth::IO_INPUT_BUFFER, io_x, y, 0);
            ch.io_out = place(synth::IO_OUTPUT_BUFFER, io_x, y, 1);
            ch.rx_pad = place(synth::IO_PAD, io_x, y, 2);
            ch.tx_pad = place(synth::IO_PAD, io_x, y, 3);
            ch.boundary_tx = boundary(boundary_x, y, interface_name);
            ch.boundary_rx = boundary(boundary_x, y, interface_name);
            ch.core_tx = m_dev.add_re(synth::CORE_ROUTE_RE, boundary_x, y);
            ch.core_rx = m_dev.add_re(synth::CORE_ROUTE_RE, boundary_x, y);
            strip.channels.push_back(ch);
        }
        // PLLs and master CGBs at positions 3n + 1: one group per three channels. On either side they
        // stand one column left of the channels: a group whose PLL or master CGB the user assigns is
        // confined to the ten columns right of that block's, which must hold the group's channels.
        const int clock_x = x - 1;
        const int groups = (channels + 2) / 3;
        const int quad_count = static_cast<int>(strip.tiles.size());
        int previous_quad = -1;
        int in_quad = 0;
        for (int c = 0; c < channels; c += 3) {
            // A ZE PLL stands in a quad's row, as the ZE rules count a PLL's distance to its channels in
            // quads; spread over the quads, so that every quad row holds one and the PLLs' rows rank as the
            // channels' do.
            const int quad = quads ? c / 3 * quad_count / groups : c / per_tile;
            in_quad = quad == previous_quad ? in_quad + 1 : 0;
            previous_quad = quad;
            const DEV_GLOBAL_ID tile = strip.tiles[static_cast<size_t>(quad)];
            const int y = quads ? strip.y0 + quad : strip.y0 + c + 1;
            strip.lc_plls.push_back(place(m_table.lc_pll, clock_x, y, quads ? in_quad : 0, tile));
            strip.fplls.push_back(place(m_table.fpll, clock_x, y, 1, tile));
            strip.master_cgbs.push_back(place(m_table.master_cgb, clock_x, y, 2, tile));
        }
        const int extra_y = strip.y0 + channels;
        strip.refclk_io_in = place(synth::IO_INPUT_BUFFER, io_x, extra_y, 0);
        // A ZE divider is of the channels' serdes type: at z 0 it adds no channel to the quads' grid.
        strip.refclk_divider = place(m_table.refclk_divider, pll_x, extra_y, quads ? 0 : 3);
        strip.hard_ip = place(m_table.hard_ip, pll_x, extra_y + 1, 0);
        if (for_checker()) {
            strip.perst_io_in = place(synth::IO_INPUT_BUFFER, io_x, extra_y + 1, 0);
            strip.perst_pad = place(synth::IO_PAD, io_x, extra_y + 1, 2);
        }
        strip.ksmm = place(m_table.ksmm, pll_x, extra_y + 2, 0);
        // The strip's auxiliary blocks lie in its last tile, whose strip rail feeds them; a ZC strip's
        // lie in the auxiliary sub-block of its last tile block, which its rails add (synth_xcvr_rails.h).
        const bool aux_sub_block = std::string(m_table.tag) == "ZC";
        const DEV_GLOBAL_ID aux_tile =
            strip.tiles.empty() || aux_sub_block ? DEV_ILLEGAL_GLOBAL_ID : strip.tiles.back();
        strip.pma_aux = place(m_table.pma_aux, pll_x, extra_y + 3, 0, aux_tile);
        strip.pm_uc = place(m_table.pm_uc, pll_x, extra_y + 3, 1, aux_tile);
        strip.misplaced_boundary = boundary(boundary_x, extra_y + 4, CORE_LOGIC_NAME);
        return strip;
    }

    // A ZE strip's reference-clock pin has its pad; a pin of an HVIO bank beside it reaches the same divider,
    // which the PLLs' reference-clock precedence tells from the transceivers' own pin by its input buffer.
    void place_ze_refclk_pins(SYNTH_XCVR_STRIP& strip) {
        const int extra_y = strip.y0 + static_cast<int>(strip.channels.size());
        strip.refclk_pad = place(synth::IO_PAD, strip.x, extra_y, 2);
        strip.hvio_io_in = place(synth::IO_INPUT_BUFFER, strip.x, extra_y + 1, 0);
        strip.hvio_pad = place(synth::IO_PAD, strip.x, extra_y + 1, 2);
        link(out(strip.hvio_io_in, OPORT_IBUF_DATA_OUT), in(strip.refclk_divider, IPORT_IBUF_PAD_IN));
    }

    // Every PLL group of a strip can take a reference clock and a KSMM interface of its own: the strip's
    // first ones reach the whole strip, and each further group has its own beside it, which reach the
    // group's bank. These stand three columns out from the channels, so that the strip's first stay the
    // nearest to any channel.
    void place_group_blocks(SYNTH_XCVR_STRIP& strip) {
        using synth::HSSI_CLOCK_RE;
        using synth::HSSI_ROUTE_RE;
        const int column = strip.index % 2 == 1 ? strip.x - 3 : strip.x + 3;
        const size_t channels = strip.channels.size();
        for (size_t g = 1; g < strip.lc_plls.size(); ++g) {
            const int y = strip.y0 + static_cast<int>(3 * g + 1);
            SYNTH_XCVR_GROUP_BLOCKS blocks;
            blocks.refclk_io_in = place(synth::IO_INPUT_BUFFER, column, y, 0);
            blocks.ksmm = place(m_table.ksmm, column, y, 1);
            blocks.refclk_pad = place(synth::IO_PAD, column, y, 2);
            blocks.refclk_divider = place(m_table.refclk_divider, column, y, 3);
            const size_t first = 3 * g / BANK_CHANNELS * BANK_CHANNELS;
            const size_t end = std::min(channels, first + BANK_CHANNELS);
            if (blocks.refclk_divider != DEV_ILLEGAL_GLOBAL_ID) {
                const DEV_GLOBAL_ID line = m_dev.add_re(HSSI_CLOCK_RE, column, y);
                link(out(blocks.refclk_io_in, OPORT_IBUF_DATA_OUT), in(blocks.refclk_divider, IPORT_IBUF_PAD_IN));
                link(out(blocks.refclk_divider, OPORT_REFCLK_CORE), line);
                for (size_t c = first; c < end; ++c) link(line, in(strip.channels[c].cdr_pll, IPORT_PLL_REFCLK));
                for (size_t group = first / PLL_GROUP_CHANNELS;
                     group < strip.lc_plls.size() && PLL_GROUP_CHANNELS * group < end; ++group) {
                    link(line, in(strip.lc_plls[group], IPORT_PLL_REFCLK));
                    link(line, in(strip.fplls[group], IPORT_PLL_REFCLK));
                }
            }
            if (blocks.ksmm != DEV_ILLEGAL_GLOBAL_ID) {
                const DEV_GLOBAL_ID route = m_dev.add_re(HSSI_ROUTE_RE, column, y, blocks.ksmm);
                link(out(blocks.ksmm, OPORT_KSMM), route);
                for (size_t c = first; c < end; ++c) {
                    link(route, in(strip.channels[c].tx_buf, IPORT_KSMM));
                    link(route, in(strip.channels[c].rx_buf, IPORT_KSMM));
                }
            }
            strip.group_blocks.push_back(blocks);
        }
    }

    // --- routing ---

    // The strip whose PMA-aux block feeds the strip's channels. A real part's side has two PMA-aux blocks
    // at most, one a half (the checker model's quadrants): the strips of a side share them, the first half
    // of its strips (in order) that of the half's first strip, the other half the other half's first.
    int pma_aux_strip(int index) const {
        const int side = index % 2;
        const int side_strips = side == 0 ? (m_part.shape.strips + 1) / 2 : m_part.shape.strips / 2;
        const int first_half = (side_strips + 1) / 2;
        const int position = index / 2;
        return side_strips <= 2 ? index : (position < first_half ? side : 2 * first_half + side);
    }

    DEV_GLOBAL_ID out(DEV_GLOBAL_ID block, uint32_t port, int bit = 0) const {
        return m_dev.oport_re(block, port, bit);
    }
    DEV_GLOBAL_ID in(DEV_GLOBAL_ID block, uint32_t port, int bit = 0) const { return m_dev.iport_re(block, port, bit); }

    void link(DEV_GLOBAL_ID from, DEV_GLOBAL_ID to) { m_dev.connect_if_present(from, to); }

    // A track RE of the core fabric, spread over its tiles.
    DEV_GLOBAL_ID fabric_re(size_t n) const { return synth_xcvr_fabric_re(m_part, n); }

    // A strip's routing, in the order its REs are numbered: the channels', the PLL groups' clock lines, the
    // strip's reference clock and reconfiguration interface, then the hard IP and the auxiliary block.
    void route_strip(const SYNTH_XCVR_STRIP& strip) {
        route_channels(strip);
        route_pll_groups(strip);
        route_refclk_and_ksmm(strip);
        route_hard_ip_and_aux(strip);
    }

    void route_channels(const SYNTH_XCVR_STRIP& strip) {
        using synth::HSSI_ROUTE_RE;
        const int x = strip.x;
        const size_t channels = strip.channels.size();
        for (size_t c = 0; c < channels; ++c) {
            const SYNTH_XCVR_CHANNEL& ch = strip.channels[c];
            const int y = strip.y0 + static_cast<int>(c);
            // The channel's routing belongs to its tile's BLC (the top-BLC ports of ZE).
            const DEV_GLOBAL_ID tile = strip.tiles[c / static_cast<size_t>(m_table.channels_per_tile)];
            const DEV_GLOBAL_ID rx_route = m_dev.add_re(HSSI_ROUTE_RE, x, y, tile);
            link(out(ch.io_in, OPORT_IBUF_DATA_OUT), rx_route);
            link(rx_route, in(ch.rx_buf, IPORT_RX_DATA_IN));
            link(out(ch.rx_buf, OPORT_RX_LOOPBACK), in(ch.cdr_pll, IPORT_CDR_LOOPBACK));
            link(out(ch.cdr_pll, OPORT_CDR_CLOCK), in(ch.rx_buf, IPORT_RX_CDR_CLOCK));
            link(out(ch.rx_buf, OPORT_RX_DATA_OUT), in(ch.pld_adapt_rx, IPORT_PLD_ADAPT_RX));
            link(out(ch.pld_adapt_rx, OPORT_PLD_ADAPT_DCM), ch.boundary_rx);
            link(ch.boundary_rx, ch.core_rx);
            const size_t n = static_cast<size_t>(strip.index) * 1000 + 2 * c;
            link(ch.core_rx, fabric_re(n));
            link(fabric_re(n + 1), ch.core_tx);
            link(ch.core_tx, ch.boundary_tx);
            link(ch.boundary_tx, in(ch.pld_adapt_tx, IPORT_PLD_ADAPT_CORE));
            link(out(ch.pld_adapt_tx, OPORT_PLD_ADAPT_MUX), in(ch.tx_buf, IPORT_TX_DATA_IN));
            const DEV_GLOBAL_ID tx_route = m_dev.add_re(HSSI_ROUTE_RE, x, y, tile);
            link(out(ch.tx_buf, OPORT_TX_DATA_OUT), tx_route);
            link(tx_route, in(ch.io_out, IPORT_OBUF_DATA_IN));
            link(out(ch.tx_cgb, OPORT_CGB_CLOCK), in(ch.tx_buf, IPORT_TX_CGB_CLOCK_IN));
            if (for_checker()) {
                const DEV_GLOBAL_ID loopback = m_dev.add_re(HSSI_ROUTE_RE, x, y, tile);
                link(out(ch.rx_buf, OPORT_RX_REVERSE_LOOPBACK), loopback);
                link(loopback, in(ch.tx_buf, IPORT_TX_REVERSE_LOOPBACK));
            }
        }
    }

    void route_pll_groups(const SYNTH_XCVR_STRIP& strip) {
        using synth::HSSI_CLOCK_RE;
        const int x = strip.x;
        const size_t channels = strip.channels.size();
        for (size_t g = 0; g < strip.lc_plls.size(); ++g) {
            const int y = strip.y0 + static_cast<int>(3 * g + 1);
            const DEV_GLOBAL_ID lc_clock = m_dev.add_re(HSSI_CLOCK_RE, x, y);
            const DEV_GLOBAL_ID fpll_clock =
                has(m_table.fpll) ? m_dev.add_re(HSSI_CLOCK_RE, x, y) : DEV_ILLEGAL_GLOBAL_ID;
            link(out(strip.lc_plls[g], OPORT_PLL_CLOCK), lc_clock);
            link(out(strip.fplls[g], OPORT_PLL_CLOCK, 0), fpll_clock);
            link(out(strip.fplls[g], OPORT_PLL_CLOCK, 1), fpll_clock);
            link(lc_clock, in(strip.master_cgbs[g], IPORT_MASTER_CGB_CLOCK));
            // ZB and ZC: an fPLL may take its reference clock from its group's LC PLL, a PLL cascade, and
            // may clock its group's master CGB in place of the LC PLL.
            if (for_checker()) link(lc_clock, in(strip.fplls[g], IPORT_PLL_REFCLK));
            if (for_checker()) link(fpll_clock, in(strip.master_cgbs[g], IPORT_MASTER_CGB_CLOCK));
            // The GT clock reaches only the three channels of the PLL's own triplet.
            if (gt_clocked() && has(m_table.tx_cgb)) {
                const DEV_GLOBAL_ID gt_clock = m_dev.add_re(HSSI_CLOCK_RE, x, y);
                link(out(strip.lc_plls[g], OPORT_PLL_GT_CLOCK), gt_clock);
                for (size_t c = 3 * g; c < std::min(channels, 3 * g + 3); ++c)
                    link(gt_clock, in(strip.channels[c].tx_cgb, IPORT_TX_CGB_CLOCK, 0));
            }
            // ZB and ZC: both PLL groups of a bank (six channels) reach every channel of the bank, as the x1
            // and xN clock lines of a six-pack do. A ZE PLL reaches its channels over the quad clock lines
            // added last (synth_ze_pll_paths.h).
            if (!for_checker()) continue;
            const size_t first = 3 * g / BANK_CHANNELS * BANK_CHANNELS;
            const size_t end = first + BANK_CHANNELS;
            for (size_t c = first; c < std::min(channels, end); ++c) {
                const SYNTH_XCVR_CHANNEL& ch = strip.channels[c];
                link(lc_clock, in(ch.tx_cgb, IPORT_TX_CGB_CLOCK, 0));
                link(lc_clock, in(ch.tx_cgb, IPORT_TX_CGB_X1));
                link(fpll_clock, in(ch.tx_cgb, IPORT_TX_CGB_CLOCK, 1));
                link(out(strip.master_cgbs[g], OPORT_CGB_CLOCK), in(ch.tx_cgb, IPORT_TX_CGB_BONDING));
            }
        }
    }

    void route_refclk_and_ksmm(const SYNTH_XCVR_STRIP& strip) {
        using synth::HSSI_CLOCK_RE;
        using synth::HSSI_ROUTE_RE;
        const int x = strip.x;
        const int extra_y = strip.y0 + static_cast<int>(strip.channels.size());
        const DEV_GLOBAL_ID refclk = m_dev.add_re(HSSI_CLOCK_RE, x, extra_y);
        link(out(strip.refclk_io_in, OPORT_IBUF_DATA_OUT), in(strip.refclk_divider, IPORT_IBUF_PAD_IN));
        link(out(strip.refclk_divider, OPORT_REFCLK_CORE), refclk);
        for (const SYNTH_XCVR_CHANNEL& ch : strip.channels) link(refclk, in(ch.cdr_pll, IPORT_PLL_REFCLK));
        // A ZE PLL takes the reference clock through the strip's receive-clock multiplexers (synth_ze_clkrx.h).
        for (size_t g = 0; g < strip.lc_plls.size() && !quad_is_placed(); ++g) {
            link(refclk, in(strip.lc_plls[g], IPORT_PLL_REFCLK));
            link(refclk, in(strip.fplls[g], IPORT_PLL_REFCLK));
        }

        const DEV_GLOBAL_ID ksmm_route = m_dev.add_re(HSSI_ROUTE_RE, x, extra_y + 2, strip.ksmm);
        link(out(strip.ksmm, OPORT_KSMM), ksmm_route);
        for (const SYNTH_XCVR_CHANNEL& ch : strip.channels) {
            link(ksmm_route, in(ch.tx_buf, IPORT_KSMM));
            link(ksmm_route, in(ch.rx_buf, IPORT_KSMM));
        }
    }

    void route_hard_ip_and_aux(const SYNTH_XCVR_STRIP& strip) {
        using synth::HSSI_ROUTE_RE;
        const int x = strip.x;
        const int boundary_x = strip.index % 2 == 1 ? x - 2 : x + 2;
        const char* interface_name = strip.index % 2 == 1 ? "HSSI_IF_R" : "HSSI_IF_L";
        const size_t channels = strip.channels.size();
        const int extra_y = strip.y0 + static_cast<int>(channels);
        // The hard IP meets the core through a core-interface RE each way.
        const DEV_GLOBAL_ID hip_in = boundary(boundary_x, extra_y + 1, interface_name);
        const DEV_GLOBAL_ID hip_out = boundary(boundary_x, extra_y + 1, interface_name);
        const DEV_GLOBAL_ID hip_core_in = m_dev.add_re(synth::CORE_ROUTE_RE, boundary_x, extra_y + 1);
        const DEV_GLOBAL_ID hip_core_out = m_dev.add_re(synth::CORE_ROUTE_RE, boundary_x, extra_y + 1);
        const size_t n = static_cast<size_t>(strip.index) * 1000 + 999;
        link(fabric_re(n), hip_core_in);
        link(hip_core_in, hip_in);
        link(hip_in, in(strip.hard_ip, IPORT_HIP_IN));
        link(out(strip.hard_ip, OPORT_HIP_CORE), hip_out);
        link(hip_out, hip_core_out);
        link(hip_core_out, fabric_re(n + 1));
        link(strip.misplaced_boundary, fabric_re(n + 2));

        if (for_checker()) {
            // The hard IP drives the TX buffers of the strip's first channels; its reset comes from a pin,
            // through a port whose routing node the placer names after it.
            const DEV_GLOBAL_ID hip_tx = m_dev.add_re(HSSI_ROUTE_RE, x, extra_y + 1, strip.hard_ip);
            link(out(strip.hard_ip, OPORT_HIP_TX), hip_tx);
            for (size_t c = 0; c < std::min(channels, static_cast<size_t>(HIP_CHANNELS)); ++c)
                link(hip_tx, in(strip.channels[c].tx_buf, IPORT_TX_HIP));
            const DEV_GLOBAL_ID perst = m_dev.add_re(HSSI_ROUTE_RE, x, extra_y + 1, strip.hard_ip);
            link(out(strip.perst_io_in, OPORT_IBUF_DATA_OUT), perst);
            link(perst, in(strip.hard_ip, IPORT_HIP_PERST));
            dev_die_info_set_name(m_dev.die_info(), in(strip.hard_ip, IPORT_HIP_PERST),
                                  "HIP_PIN_PERST_N_" + std::to_string(strip.index));
        }

        if (strip.pma_aux != DEV_ILLEGAL_GLOBAL_ID) {
            SYNTH_XCVR_STRIP& mine = m_part.strips[static_cast<size_t>(strip.index)];
            mine.pma_aux_route = m_dev.add_re(HSSI_ROUTE_RE, x, extra_y + 3, strip.pma_aux);
            link(out(strip.pma_aux, OPORT_PMA_AUX), mine.pma_aux_route);
            const DEV_GLOBAL_ID feeding = m_part.strips[static_cast<size_t>(pma_aux_strip(strip.index))].pma_aux_route;
            for (const SYNTH_XCVR_CHANNEL& ch : strip.channels) {
                link(feeding, in(ch.tx_buf, IPORT_PMA_AUX));
                link(feeding, in(ch.rx_buf, IPORT_PMA_AUX));
            }
        }
    }

    // --- device data ---

    void fill_device_data() {
        fill_sections();
        fill_clusters();
        fill_rotations_and_pairs();
        fill_bonding();
        fill_channel_elements();
        fill_reconfiguration_clocks();
        fill_inserted_buffers_and_power();
        fill_refclk_dividers();
        if (quad_is_placed()) synth_add_ze_serdes_data(m_part.device_data);
        if (std::string(m_table.tag) == "ZC") synth_add_zc_adapter_data(m_part.device_data);
        if (std::string(m_table.tag) == "ZC") synth_add_zc_crypto_data(m_part.device_data);
        if (std::string(m_table.tag) == "ZC") synth_add_zc_pin_block_data(m_part.device_data);
        if (std::string(m_table.tag) == "ZC") synth_add_zc_3vio_data(m_part.device_data);
        if (std::string(m_table.tag) == "ZC") synth_add_zc_tx_datapath_data(m_part.device_data);
    }

    // The transceiver, I/O and core sections, and the element lists beside them.
    void fill_sections() {
        using namespace synth;
        HINF_DEVICE_DATA_DESC& data = m_part.device_data;
        const FAMILY_TABLE& t = m_table;
        std::vector<DEV_ELEMENT_ENUM> hssi_blocks = {t.tile, t.refclk_divider, t.hard_ip, t.ksmm};
        for (DEV_ELEMENT_ENUM e : {t.pma_aux, t.pm_uc}) {
            if (has(e)) hssi_blocks.push_back(e);
        }
        // The blocks a ZE quad holds: the device model does not walk into a quad that is no hierarchical
        // element.
        if (quad_is_placed()) {
            for (DEV_ELEMENT_ENUM e : {t.tx_buf, t.rx_buf, t.pld_adapt_tx, t.pld_adapt_rx, t.lc_pll})
                if (has(e)) hssi_blocks.push_back(e);
        }
        data.m_sections = {
            {2, hssi_blocks, {RE_TYPE_PERIPH_A, RE_TYPE_PERIPH_B, RE_TYPE_PERIPH_C}},
            {4, {IO_INPUT_BUFFER, IO_OUTPUT_BUFFER, IO_PAD}, {}},
            {1, {WIRE}, {RE_TYPE_CORE_A}},
        };
        data.m_core_fabric_elements = {CORE_LAB};
        if (std::string(t.tag) == "ZE") data.m_top_blc_port_re_types = {HSSI_ROUTE_RE};
        data.m_subblock_elements = {t.tile};
        data.m_core_interface.m_re_types = {RE_TYPE_PERIPH_C};
        data.m_core_interface.m_interface_names = {CORE_INTERFACE_NAME};
        for (DEV_ELEMENT_ENUM e : {t.pma_aux, t.pm_uc}) {
            if (has(e)) data.m_elements_to_model.push_back(e);
        }
        // A channel's two PMA buffers stand in the model whatever the design uses, so that every channel
        // has its TX and its RX cluster: the checker's strips hold a pair of records a channel.
        if (for_checker()) {
            for (DEV_ELEMENT_ENUM e : {t.tx_buf, t.rx_buf})
                if (has(e)) data.m_elements_to_model.push_back(e);
        }
        data.m_quad_down_exempt_elements = {t.hard_ip};
        data.m_pcie_hip_element = t.hard_ip;
    }

    // The channel clusters, and on ZB and ZC what the checker model reads of them: pins, duplex channels,
    // hard IPs and reference clocks.
    void fill_clusters() {
        HINF_DEVICE_DATA_DESC& data = m_part.device_data;
        const FAMILY_TABLE& t = m_table;
        // A pin joins its channel cluster with its I/O cluster, pad and all, where the checker reads it.
        const int io = for_checker() ? CLUSTER_IO : 0;
        data.m_clusters = {
            {static_cast<HINF_CLUSTER_TYPE_ENUM>(CLUSTER_RX_CHANNEL),
             {synth_cluster_link(synth::IO_INPUT_BUFFER, OPORT_IBUF_DATA_OUT, io, t.rx_buf, IPORT_RX_DATA_IN, 0)}},
            {static_cast<HINF_CLUSTER_TYPE_ENUM>(CLUSTER_TX_CHANNEL),
             {synth_cluster_link(t.tx_buf, OPORT_TX_DATA_OUT, 0, synth::IO_OUTPUT_BUFFER, IPORT_OBUF_DATA_IN, io)}},
        };
        data.m_channel_cluster_connections = {
            synth_cluster_link(t.pld_adapt_tx, OPORT_PLD_ADAPT_MUX, 0, t.tx_buf, IPORT_TX_DATA_IN, 0),
            synth_cluster_link(t.rx_buf, OPORT_RX_DATA_OUT, 0, t.pld_adapt_rx, IPORT_PLD_ADAPT_RX, 0),
        };
        if (for_checker()) {
            hinf_set_debug_string(static_cast<HINF_CLUSTER_TYPE_ENUM>(CLUSTER_IO), "IO_CLUSTER");
            hinf_set_debug_string(static_cast<HINF_CLUSTER_TYPE_ENUM>(CLUSTER_PCIE_HIP), "HSSI_PCIE_HIP_CLUSTER");
            hinf_set_debug_string(static_cast<HINF_CLUSTER_TYPE_ENUM>(CLUSTER_REFCLK), "HSSI_REFCLK_CLUSTER");
            data.m_clusters.push_back({static_cast<HINF_CLUSTER_TYPE_ENUM>(CLUSTER_DUPLEX_CHANNEL),
                                       {synth_cluster_link(t.rx_buf, OPORT_RX_REVERSE_LOOPBACK, CLUSTER_RX_CHANNEL,
                                                           t.tx_buf, IPORT_TX_REVERSE_LOOPBACK, CLUSTER_TX_CHANNEL)}});
            // A hard IP's cluster holds its channel's duplex cluster, in which the TX channel cluster stands: the
            // rules that judge a hard IP's strip look for it two levels above that TX cluster.
            data.m_clusters.push_back(
                {static_cast<HINF_CLUSTER_TYPE_ENUM>(CLUSTER_PCIE_HIP),
                 {synth_cluster_link(t.hard_ip, OPORT_HIP_TX, 0, t.tx_buf, IPORT_TX_HIP, CLUSTER_DUPLEX_CHANNEL)}});
            // The hard IP's reset pin stands in its cluster too, named by the element ("HSSI_PCIE_HIP" +
            // "_CLUSTER"): the hard IP is the element whose I/O clusters join its own.
            if (has(t.hard_ip)) data.m_io_cluster_elements = {t.hard_ip};
            // The channel's own clocking joins the buffer's channel cluster: the TX CGB the TX one, the CDR
            // PLL the RX one.
            data.m_clusters[0].m_connections.push_back(
                synth_cluster_link(t.cdr_pll, OPORT_CDR_CLOCK, 0, t.rx_buf, IPORT_RX_CDR_CLOCK, CLUSTER_RX_CHANNEL));
            data.m_clusters[1].m_connections.push_back(
                synth_cluster_link(t.tx_cgb, OPORT_CGB_CLOCK, 0, t.tx_buf, IPORT_TX_CGB_CLOCK_IN, CLUSTER_TX_CHANNEL));
            // The TX adapter joins its channel cluster here too: the device side's channel-cluster pass
            // walks back from the buffer and does not reach it.
            data.m_clusters[1].m_connections.push_back(synth_cluster_link(
                t.pld_adapt_tx, OPORT_PLD_ADAPT_MUX, 0, t.tx_buf, IPORT_TX_DATA_IN, CLUSTER_TX_CHANNEL));
            // The RX adapter joins the RX one, where the checker's clock rules look for a channel's adapters.
            data.m_clusters[0].m_connections.push_back(synth_cluster_link(
                t.rx_buf, OPORT_RX_DATA_OUT, CLUSTER_RX_CHANNEL, t.pld_adapt_rx, IPORT_PLD_ADAPT_RX, 0));
        }
        if (tx_deskew()) add_tx_deskew_data();
        // The reference-clock pin's I/O cluster: in the divider's reference-clock cluster, where the checker
        // finds the pad behind a PLL's reference clock, and the ZE reference-clock precedence the pad of the
        // pin that drives a PLL.
        hinf_set_debug_string(static_cast<HINF_CLUSTER_TYPE_ENUM>(CLUSTER_IO), "IO_CLUSTER");
        hinf_set_debug_string(static_cast<HINF_CLUSTER_TYPE_ENUM>(CLUSTER_REFCLK), "HSSI_REFCLK_CLUSTER");
        data.m_clusters.push_back({static_cast<HINF_CLUSTER_TYPE_ENUM>(CLUSTER_REFCLK),
                                   {synth_cluster_link(synth::IO_INPUT_BUFFER, OPORT_IBUF_DATA_OUT, CLUSTER_IO,
                                                       t.refclk_divider, IPORT_IBUF_PAD_IN, 0)}});
    }

    // The TX CGB's rotated clock input and its crossbar, the fPLL's rotated clock outputs, the RX buffer's
    // port pair, and the reconfiguration inputs a ground tie leaves unused.
    void fill_rotations_and_pairs() {
        HINF_DEVICE_DATA_DESC& data = m_part.device_data;
        const FAMILY_TABLE& t = m_table;
        if (has(t.tx_cgb)) {
            data.m_iport_rotations = {{t.tx_cgb,
                                       {{static_cast<DB_INPUT_PORT_TYPE>(IPORT_TX_CGB_CLOCK), 0},
                                        {static_cast<DB_INPUT_PORT_TYPE>(IPORT_TX_CGB_CLOCK), 1}},
                                       {static_cast<DB_INPUT_PORT_TYPE>(IPORT_TX_CGB_CLOCK), 0}}};
            data.m_iport_rotation_selects = {{{0, 1}, {CGA_TX_CGB_CLOCK_SELECT}}};
            data.m_crossbars[t.tx_cgb] = {{2, "TX_CGB_CLOCK_CROSSBAR"}};
        }
        if (has(t.fpll)) {
            // A group lies on one block: the fPLL's two clock outputs, which both reach the fPLL clock line.
            data.m_oport_rotations = {
                {HINF_CLUSTER_TYPE_NONE,
                 {output_bit(t.fpll, OPORT_PLL_CLOCK, 0), output_bit(t.fpll, OPORT_PLL_CLOCK, 1)}}};
            // Each clock output has its own output counter: the counter's settings follow the output the
            // placer picks, one setting of each kind the device data codes (time, int, bool, enum, bit vector).
            data.m_oport_rotation_parameters = {{{22, "output_clock_phase_shift", "ps"},
                                                 {7, "output_counter_divide", "c_cnt"},
                                                 {1, "output_counter_bypass", "c_cnt"},
                                                 {2, "output_counter_source", "c_cnt"},
                                                 {0, "output_counter_phase_select", "c_cnt"}}};
        }
        data.m_port_pairs = {{t.rx_buf, static_cast<DB_OUTPUT_PORT_TYPE>(OPORT_RX_LOOPBACK), 0,
                              static_cast<DB_INPUT_PORT_TYPE>(IPORT_RX_DATA_IN), 0}};
        data.m_ignored_if_gnd_iports = {input_bit(t.tx_buf, IPORT_KSMM), input_bit(t.rx_buf, IPORT_KSMM)};
        data.m_p2x_route_element_types = {synth::HSSI_BOUNDARY_RE};
        // A ZE serdes wrapper's atoms (their element's number as their type) meet the pins' I/O buffers: the
        // core-interface registration walks their terminals for the periphery beside them.
        if (std::string(t.tag) == "ZE") data.m_p2x_atom_types = {static_cast<CDB_ATOM_TYPE>(IPKORATOP_YXTOP_WRAP)};
        data.m_default_tile_name = t.tile_name;
        data.m_mergeable_elements = {t.ksmm};
    }

    // Bonding: the generated parts have no PCS blocks, so their PCS kinds and synchronisation ports only
    // name what a real part's data would.
    void fill_bonding() {
        HINF_DEVICE_DATA_DESC& data = m_part.device_data;
        const FAMILY_TABLE& t = m_table;
        if (!has(t.master_cgb) || !has(t.tx_cgb)) return;
        data.m_bonding_elements = {t.master_cgb, t.tx_cgb, element(3368), element(3367)};
        for (DEV_ELEMENT_ENUM pll : {t.lc_pll, t.fpll})
            if (has(pll)) data.m_pll_elements.push_back(pll);
        // Either PLL of a group clocks its master CGB (route_pll_groups).
        for (DEV_ELEMENT_ENUM pll : {t.lc_pll, t.fpll})
            if (has(pll)) data.m_master_cgb_pll_elements.push_back(pll);
        data.m_pcs_bonding_up_iport = static_cast<DB_INPUT_PORT_TYPE>(17201);
        data.m_pcs_bonding_down_iport = static_cast<DB_INPUT_PORT_TYPE>(17202);
        data.m_bonding_clock_iports = {static_cast<DB_INPUT_PORT_TYPE>(17197), static_cast<DB_INPUT_PORT_TYPE>(17198)};
    }

    void fill_channel_elements() {
        HINF_DEVICE_DATA_DESC& data = m_part.device_data;
        const FAMILY_TABLE& t = m_table;
        data.m_tile_element_types = {t.tile};
        data.m_channel_element_types = {t.tx_buf, t.rx_buf};
        // Channel locations of a single block (a Y4410C-like channel) are no channel clusters; the ZB and
        // ZC parts have none, and their buffers, which sit in channel clusters, must not count as such.
        if (!for_checker()) data.m_channel_location_element_types = {t.tx_buf, t.rx_buf};
        data.m_tx_channel_elements = {t.tx_buf};
        data.m_rx_channel_elements = {t.rx_buf};
        data.m_lc_pll_element = t.lc_pll;
        if (gt_clocked())
            data.m_gt_clock_oports = {{t.lc_pll, static_cast<DB_OUTPUT_PORT_TYPE>(OPORT_PLL_GT_CLOCK), 0}};
        if (has(t.master_cgb)) data.m_master_cgb_elements = {t.master_cgb};
    }

    void fill_reconfiguration_clocks() {
        HINF_DEVICE_DATA_DESC& data = m_part.device_data;
        const FAMILY_TABLE& t = m_table;
        // Connections the generated parts make without a modelled route: the reconfiguration interface's
        // control inputs come from core logic, and the output buffer takes the TX buffer's reconfiguration
        // route output (16811) as it takes its data output.
        synth_exempt_xcvr_ksmm_controls(data, t.ksmm);
        data.m_route_exempt_iports.insert(input_bit(synth::IO_OUTPUT_BUFFER, IPORT_OBUF_DATA_IN));
        // The reconfiguration interface's clock channel is its reconfiguration output; the multiplexers in
        // front of the PLLs come with them (synth_xcvr_channel_muxes.h).
        data.m_ksmm_clock.m_lc_pll = t.lc_pll;
        data.m_ksmm_clock.m_cdr_pll = t.cdr_pll;
        data.m_ksmm_clock.m_cmu_fpll = t.fpll;
        data.m_ksmm_clock.m_clock_channel_oport = static_cast<DB_OUTPUT_PORT_TYPE>(OPORT_KSMM);
        data.m_ksmm_clock.m_clock_channel_iport = static_cast<DB_INPUT_PORT_TYPE>(IPORT_KSMM);
        // A PLL takes its reference clock, its multiplexer's output, on PLL_REFCLK.
        for (DEV_ELEMENT_ENUM pll : {t.lc_pll, t.cdr_pll, t.fpll}) {
            if (has(pll))
                data.m_ksmm_clock.m_pll_from_mux_iports[pll] = static_cast<DB_INPUT_PORT_TYPE>(IPORT_PLL_REFCLK);
        }
    }

    void fill_inserted_buffers_and_power() {
        HINF_DEVICE_DATA_DESC& data = m_part.device_data;
        const FAMILY_TABLE& t = m_table;
        // The buffers the fitter inserts behind RX pins used as reference clocks and on reserved TX pins.
        if (std::string(t.tag) != "ZE") {
            const bool zb = std::string(t.tag) == "ZB";
            data.m_rx_buf_refclk_iport = {static_cast<DB_INPUT_PORT_TYPE>(IPORT_RX_DATA_IN), 0};
            data.m_rx_buf_refclk_oport = static_cast<DB_OUTPUT_PORT_TYPE>(OPORT_RX_DATA_OUT);
            data.m_rx_buf_element = t.rx_buf;
            data.m_rx_buf_fanout_elements = {t.pld_adapt_rx};
            data.m_rx_buf_atom_type = static_cast<CDB_ATOM_BASIC_TYPE>(zb ? 170 : 136);
            data.m_tx_buf_atom_type = static_cast<CDB_ATOM_BASIC_TYPE>(zb ? 175 : 139);
        }
        // ZB and ZC: the channels' CGBs take the master CGB's xN clock on their one-bit bonding input,
        // and the tiles such a route crosses share their transmitter and receiver rails' voltages.
        if (std::string(t.tag) != "ZE" && has(t.tx_cgb)) {
            data.m_xn_power_supplies = {static_cast<DEV_POWER_SUPPLY_ENUM>(30), static_cast<DEV_POWER_SUPPLY_ENUM>(32)};
            data.m_xn_atom_type = static_cast<uint16_t>(t.tx_cgb);
            data.m_xn_iport_table = {{static_cast<DB_INPUT_PORT_TYPE>(IPORT_TX_CGB_BONDING)}};
            wys_info_set_input_port_width(static_cast<CDB_ATOM_TYPE>(t.tx_cgb),
                                          static_cast<DB_INPUT_PORT_TYPE>(IPORT_TX_CGB_BONDING), 1);
        }
        // ZB: the channels' buffers and the auxiliary blocks draw VCCEHT, the strip supply; a strip's
        // auxiliary blocks are powered down when no buffer of it draws it.
        if (std::string(t.tag) == "ZB" && has(t.pma_aux) && has(t.pm_uc)) {
            data.m_strip_power_supply = 34;
            data.m_pma_aux_element = t.pma_aux;
            data.m_pm_uc_element = t.pm_uc;
        }
    }

    // ZC: the tile's reference-clock divider (an M-tile divider) takes the pin's input
    // buffer on its pad input and feeds the transceiver blocks from its reference-clock output. It has no
    // path to the core: a reference-clock pin's core loads would need a refclk-to-core atom the tile
    // cannot give.
    void fill_refclk_dividers() {
        if (std::string(m_table.tag) != "ZC") return;
        HINF_REFCLK_DESC& refclk = m_part.device_data.m_refclk;
        refclk.m_dividers = {{static_cast<uint16_t>(m_table.refclk_divider), ZC_REFCLK_DIVIDER_BASIC_TYPE,
                              static_cast<DB_OUTPUT_PORT_TYPE>(OPORT_REFCLK_CORE), 0,
                              static_cast<DB_INPUT_PORT_TYPE>(IPORT_IBUF_PAD_IN), 0}};
        refclk.m_needs_core_path_atom = true;
    }

    // The TX channel cluster takes the PCS and the deskew-setting atom; the PCS atoms' bonding outputs
    // chain the channels of a bonded interface; the TX CGB's clock input is the one its rotation
    // parameter selects; the connections to and from the unplaced atoms need no route.
    void add_tx_deskew_data() {
        HINF_DEVICE_DATA_DESC& data = m_part.device_data;
        const FAMILY_TABLE& t = m_table;
        for (HINF_CLUSTER_DESC& record : data.m_clusters) {
            if (record.m_cluster_type != static_cast<HINF_CLUSTER_TYPE_ENUM>(CLUSTER_TX_CHANNEL)) continue;
            record.m_connections.push_back(
                synth_cluster_link(TX_PCS_8G, OPORT_TX_PCS_DATA, 0, t.tx_buf, IPORT_TX_PCS_DATA, CLUSTER_TX_CHANNEL));
            record.m_connections.push_back(
                synth_cluster_link(t.tx_cgb, OPORT_CGB_CLOCK, CLUSTER_TX_CHANNEL, TX_DESKEW, IPORT_TX_DESKEW_CLOCK, 0));
        }
        data.m_bonding_oport_types = {static_cast<DB_OUTPUT_PORT_TYPE>(OPORT_TX_PCS_BOND_A),
                                      static_cast<DB_OUTPUT_PORT_TYPE>(OPORT_TX_PCS_BOND_MID),
                                      static_cast<DB_OUTPUT_PORT_TYPE>(OPORT_TX_PCS_BOND_B)};
        HINF_PARAM_IPORT_ROTATION_INFO rotation{static_cast<CDB_ATOM_TYPE>(t.tx_cgb),
                                                static_cast<CGA_ENUM_DATA_ENUM>(CGA_TX_CGB_DESKEW_CLOCK_SELECT),
                                                {{0, static_cast<DB_INPUT_PORT_TYPE>(IPORT_TX_CGB_CLOCK), 0},
                                                 {1, static_cast<DB_INPUT_PORT_TYPE>(IPORT_TX_CGB_CLOCK), 1}}};
        if (!zb()) {
            // A ZC channel of a bonded interface takes its clock from the master CGB, over the bonding
            // line; the ZC deskew counts that line's multiplexer settings (synth_xcvr_zc_deskew.h).
            rotation.m_entries.push_back(
                {TX_CGB_DESKEW_SELECT_BONDING, static_cast<DB_INPUT_PORT_TYPE>(IPORT_TX_CGB_BONDING), 0});
            data.m_deskew_clock_atom_type = static_cast<CDB_ATOM_TYPE>(t.tx_cgb);
            data.m_deskew_setting_atom_type = static_cast<CDB_ATOM_TYPE>(TX_DESKEW);
            data.m_clock_mux_route_type = synth::RE_TYPE_PERIPH_B;
            data.m_mcgb_element = t.master_cgb;
            data.m_mcgb_count_element = t.master_cgb;
        }
        data.m_param_iport_rotations.push_back(rotation);
        data.m_route_exempt_iports.insert(input_bit(t.tx_buf, IPORT_TX_PCS_DATA));
        data.m_route_exempt_iports.insert(input_bit(TX_DESKEW, IPORT_TX_DESKEW_CLOCK));
    }

    SYNTH_XCVR_DEVICE& m_part;
    SYNTH_DEVICE& m_dev;
    const FAMILY_TABLE& m_table;
};

}  // namespace

SYNTH_XCVR_DEVICE::SYNTH_XCVR_DEVICE(const SYNTH_XCVR_PART_SHAPE& shape_in, const FAMILY_TABLE& table_in)
    : shape(checked(shape_in)), table(table_in), device(part_of(shape_in, table_in)) {
    GENERATOR(*this).run();
    synth_add_xcvr_power(*this);
    synth_add_xcvr_hip_sites(*this);
    synth_add_xcvr_zc_deskew(*this);
    if (std::string(table.tag) != "ZE") synth_add_xcvr_feedback_lines(*this);
    if (std::string(table.tag) != "ZE" && shape.gt_pins) synth_add_xcvr_lc_pll_cascades(*this);
}

SYNTH_XCVR_DEVICE::~SYNTH_XCVR_DEVICE() {
    DBCM_BUNDLE* bundle = DBCM_BUNDLE_SINGLETON::get_bundle();
    if (design_intent != nullptr && bundle->get_device() == design_intent.get())
        dbcm_bundle_set_device(*bundle, nullptr);
}

SYNTH_XCVR_DEVICE& SYNTH_XCVR_DEVICE::make_current() {
    device.make_current();
    dbcm_bundle_set_device(*DBCM_BUNDLE_SINGLETON::get_bundle(), design_intent.get());
    pflow_env_set_families(*PFLOW_ENV::get(), static_cast<DEV_FAMILY_ENUM>(table.base_family),
                           static_cast<DEV_FAMILY_ENUM>(table.family));
    hinf_device_data_register(static_cast<DEV_FAMILY_ENUM>(table.family), device_data);
    synth_register_xcvr_cat_table(device.device());
    return *this;
}

const FAMILY_TABLE& synth_xcvr_family_table(SYNTH_XCVR_FAMILY family) {
    switch (family) {
    case SYNTH_XCVR_FAMILY::ZB:
        return ZB_TABLE;
    case SYNTH_XCVR_FAMILY::ZE:
        return ZE_TABLE;
    case SYNTH_XCVR_FAMILY::ZC:
        break;
    }
    return ZC_TABLE;
}

std::unique_ptr<SYNTH_XCVR_DEVICE> synth_make_xcvr_device(const SYNTH_XCVR_PART_SHAPE& shape) {
    FAMILY_TABLE table = synth_xcvr_family_table(shape.family);
    if (shape.family == SYNTH_XCVR_FAMILY::ZC && shape.zd) table.family = SYNTH_XCVR_ZD_FAMILY;
    if (shape.family == SYNTH_XCVR_FAMILY::ZC && shape.base_family != 0) table.base_family = shape.base_family;
    return std::make_unique<SYNTH_XCVR_DEVICE>(shape, table);
}

// A connection of a cluster record: a source element's output into a load element's input, each side
// in a cluster of the type given (0: none).
HINF_CLUSTER_INFO synth_cluster_link(DEV_ELEMENT_ENUM source, uint32_t oport, int source_cluster, DEV_ELEMENT_ENUM load,
                                     uint32_t iport, int load_cluster) {
    return HINF_CLUSTER_INFO{
        source, static_cast<DB_OUTPUT_PORT_TYPE>(oport), static_cast<HINF_CLUSTER_TYPE_ENUM>(source_cluster),
        load,   static_cast<DB_INPUT_PORT_TYPE>(iport),  static_cast<HINF_CLUSTER_TYPE_ENUM>(load_cluster)};
}
