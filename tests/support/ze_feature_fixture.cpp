/*
 * Assembles a small ZE device by hand and runs in two phases. The constructor registers names,
 * fills the global PFLOW_ENV and defines the block types, after which a test adds blocks,
 * locations and atoms. start() then makes the device current, initializes the HSSI utility from it
 * and creates the module and the feature context. Cells come last because add_cell() creates them
 * through the module, which is null until start() has run.
 */
#include "tests/support/ze_feature_fixture.h"

#include "device_model/hssi_util.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/dev/dsym_testing.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_module_testing.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/fpp/pcc_translator_testing.h"
#include "platform/hinf/hinf_device_data_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_env_testing.h"

using namespace ze_test;

namespace {

// Must equal the family given to the SYNTH_DEVICE in the header (52). The environment and the
// device data registration both use it, so the description is filed under the family the flow
// reports.
constexpr DEV_FAMILY_ENUM FAMILY = static_cast<DEV_FAMILY_ENUM>(52);

// Has to run before names or placer symbols are used: add_quads() builds location names from the
// element names, and add_location() and add_cell() both ask the translator for the symbol, which
// gives a cell the same type as the locations of its element.
void register_names() {
    for (auto [value, name] : std::initializer_list<std::pair<DEV_ELEMENT_ENUM, const char*>>{
             {XCVRIF, "ZE_XCVRIF_1CH"},
             {FEC, "ZE_HSSI_FEC_INGRESS"},
             {PLDIF, "ZE_HSSI_PLD_CHNL_DP"},
             {PLL, "ZE_HSSI_PLL_WRAP"},
             {YXTOP, "IPKORATOP_YXTOP_WRAP"},
             {PCIE_CTL, "ZE_HSSI_PCIE_CTL"},
             {PTP_INGRESS, "ZE_PTP_INGRESS"},
             {DESKEW, "ZE_DESKEW_1CH"},
             {RX_FIFO_CLK_MUX_RE, "ZE_HSSI_PLD_CHNL_RX_FIFO_WR_CLK_MUX_RE"},
             {TX_FIFO_CLK_MUX_RE, "ZE_HSSI_PLD_CHNL_TX_FIFO_RD_CLK_MUX_RE"},
             {CLKRX_DN_MUX_RE, "ZE_VORLANE_YX_CLKRX_DN_MUX_RE"},
             {CLKRX_MUX_RE, "ZE_TEST_CLKRX_MUX_RE"},
             {PLL_PATH_RE, "ZE_TEST_PLL_PATH_RE"},
             {PORT_RE, "ZE_TEST_PORT_RE"},
             {ANCHOR, "ZE_TEST_ANCHOR"},
             {synth_xcvr::ZE_KORA_S, "ZE_KORA_S"}}) {
        dsym_register_element(static_cast<uint16_t>(value), name);
        // Placer types named like the element, as the framework's translator gives them.
        pcc_translator_set_element_symbol(PCC_TRANSLATOR::get(), value, FPP_SYMBOL::use(name));
    }
    for (auto [value, name] : std::initializer_list<std::pair<uint32_t, const char*>>{
             {IPORT_REFCLK, "DB_IPORT_REFCLK"},
             {IPORT_RX_FIFO_DATA, "DB_IPORT_SS_RX_FIFO_DATA"},
             {IPORT_RX_FIFO_CLK, "DB_IPORT_SS_RX_FIFO_CLK"},
             {IPORT_TX_FIFO_CLK, "DB_IPORT_SS_TX_FIFO_CLK"},
             {IPORT_ETH_TX_CH_CLK, "DB_IPORT_ETH_TX_CH_CLK"},
             {IPORT_RESET_CLK_ROW, "DB_IPORT_HIO_PLD_RESET_CLK_ROW"},
             {IPORT_PLL_PATH, "DB_IPORT_TEST_PLL_PATH"}})
        dsym_register_input_port_type(value, name);
    for (auto [value, name] : std::initializer_list<std::pair<uint32_t, const char*>>{
             {OPORT_TX_FIFO_DATA, "DB_OPORT_SS_TX_FIFO_DATA"},
             {OPORT_DET_LAT, "DB_OPORT_HIO_DET_LAT_RX_ASYNC_DL_SYNC"},
             {OPORT_PLL_CLOCK, "DB_OPORT_TEST_PLL_CLOCK"},
             {OPORT_DATA, "DB_OPORT_TEST_DATA"}})
        dsym_register_output_port_type(value, name);
}

}  // namespace

ZE_FEATURE_FIXTURE::ZE_FEATURE_FIXTURE() {
    register_names();
    pflow_env_set_families(*PFLOW_ENV::get(), FAMILY, FAMILY);
    pflow_env_set_netlist(*PFLOW_ENV::get(), &builder.netlist());
    pflow_env_set_chip_db_entry(*PFLOW_ENV::get(), &chip_db_entry);
    pflow_env_set_atom_mod_utility(*PFLOW_ENV::get(), &amm);
    dev.define_block_type(PLL).input(IPORT_REFCLK, 1, PORT_RE).output(OPORT_PLL_CLOCK, 1, DEV_ELEMENT_ENUM{});
    dev.define_block_type(XCVRIF).input(IPORT_ETH_TX_CH_CLK, 1, DEV_ELEMENT_ENUM{});
    dev.define_block_type(FEC);
    dev.define_block_type(PLDIF);
    dev.define_block_type(YXTOP);
    dev.define_block_type(synth_xcvr::ZE_KORA_S, true);
    dev.define_block_type(ANCHOR).output(OPORT_DATA, 1, PORT_RE);
    // The inner call runs first and its block id becomes the last argument for the ANCHOR block.
    // Both stand at (15, 15), the last column and row of the 16 by 16 device, while add_quads()
    // fills from (0, 0), so they stay apart unless a test asks for 16 shorelines and 16 quads.
    dev.add_block(ANCHOR, 15, 15, 0, dev.add_block(synth_xcvr::ZE_KORA_S, 15, 15));
    // This description is only registered in start(), so a test can still extend it before then.
    data.m_sections = {{2, {synth_xcvr::ZE_KORA_S}, {}}};
    data.m_elements_to_model = {ANCHOR};
    dev_device_set_pad_info(dev.device(), std::make_unique<DEV_PAD_INFO>());
}

// The module goes first, while the utility, the environment's pointers and the placer objects it
// was attached to still exist. The pointers are then cleared in the reverse of the order in which
// the constructor set them.
ZE_FEATURE_FIXTURE::~ZE_FEATURE_FIXTURE() {
    module.reset();
    hssi_destroy_util();
    pflow_env_set_atom_mod_utility(*PFLOW_ENV::get(), nullptr);
    pflow_env_set_chip_db_entry(*PFLOW_ENV::get(), nullptr);
    pflow_env_set_netlist(*PFLOW_ENV::get(), nullptr);
}

// Each quad gets 1 PLL, 4 blocks each of XCVRIF, FEC and YXTOP, and 5 PLDIF, 18 in all;
// add_quads(2, 3) therefore makes 6 quads and 108 blocks. Coordinates restart at 0 on each call,
// so one call should cover the whole grid.
void ZE_FEATURE_FIXTURE::add_quads(int shorelines, int quads) {
    const auto add = [this](DEV_ELEMENT_ENUM element, int x, int y, int z) {
        const DEV_GLOBAL_ID gid = dev.add_block(element, x, y, z);
        // Remembers the id by element and position for block(). The location's name carries the
        // same position: x 1, y 2, z 3 ends in "_X1Y2N3".
        m_blocks[{static_cast<int>(element), x, y, z}] = gid;
        add_location(element, gid,
                     dsym_enum_to_string(element, 1) + "_X" + std::to_string(x) + "Y" + std::to_string(y) + "N" +
                         std::to_string(z));
    };
    for (int x = 0; x < shorelines; ++x) {
        for (int y = 0; y < quads; ++y) {
            add(PLL, x, y, 0);
            for (int c = 0; c < 4; ++c) {
                add(XCVRIF, x, y, c);
                add(FEC, x, y, c);
                add(YXTOP, x, y, c);
            }
            // Five rather than four, because channel c uses z = c + 1: channels 0 to 3 take z 1 to
            // 4, and z 0 belongs to none of them.
            for (int z = 0; z <= 4; ++z) add(PLDIF, x, y, z);
        }
    }
}

// Knows only the blocks made by add_quads(); one added directly to the device, such as ANCHOR,
// gives DEV_ILLEGAL_GLOBAL_ID.
DEV_GLOBAL_ID ZE_FEATURE_FIXTURE::block(DEV_ELEMENT_ENUM element, int x, int y, int z) const {
    const auto found = m_blocks.find({static_cast<int>(element), x, y, z});
    return found != m_blocks.end() ? found->second : DEV_ILLEGAL_GLOBAL_ID;
}

// Works because add_location() stores the block's id as the location's payload.
FPP_LOCATION* ZE_FEATURE_FIXTURE::location(DEV_ELEMENT_ENUM element, int x, int y, int z) const {
    return fpp_device.get_location_by_payload(block(element, x, y, z));
}

// The order matters: the device is made current and its data registered before the utility is
// initialized, and the module receives its placer objects, device and chip-database entry before
// the context is filled from it.
void ZE_FEATURE_FIXTURE::start() {
    dev.make_current();
    hinf_device_data_register(FAMILY, data);
    hssi_get_util()->init(&dev.device(), &builder.netlist(), 1, true, false);
    module = std::make_unique<ZIDE_DE_FPP_MODULE>();
    pcc_module_set_fpp_device(*module, &fpp_device);
    pcc_module_set_fpp_design(*module, &fpp_design);
    pcc_module_set_dev_device(*module, &dev.device());
    pcc_module_set_chip_db_entry(*module, &chip_db_entry);
    context.fill(module.get());
}

// An illegal id leaves the location without a payload, so it has a type and a name but stands for
// no block.
FPP_LOCATION* ZE_FEATURE_FIXTURE::add_location(DEV_ELEMENT_ENUM element, DEV_GLOBAL_ID gid, const std::string& name) {
    FPP_LOCATION* location = fpp_device.create_location(PCC_TRANSLATOR::get().element_to_symbol(element), name);
    if (gid != DEV_ILLEGAL_GLOBAL_ID) location->set_payload(gid);
    return location;
}

CDB_ATOM_NODE* ZE_FEATURE_FIXTURE::add_atom(const std::string& name, DEV_ELEMENT_ENUM element) {
    return builder.atom(name, static_cast<uint16_t>(element));
}

// The cell's type follows from the atom's element, so a location passed here should be one made
// for that element. With a null location the cell is left unplaced.
FPP_CELL* ZE_FEATURE_FIXTURE::add_cell(CDB_ATOM_NODE* atom, FPP_LOCATION* placed_at) {
    FPP_CELL* cell = module->create_cell(PCC_TRANSLATOR::get().element_to_symbol(atom->get_element_enum()), atom);
    if (placed_at != nullptr) cell->place(placed_at);
    return cell;
}
