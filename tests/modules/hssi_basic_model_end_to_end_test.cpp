// The ZB module builds the placer's device and design models of a generated part through the basic
// model: create_device, then create_design of the example design (three duplex channels bonded to one
// PLL and master CGB, a reference clock through the strip's divider, the KSMM interface, and core
// logic on the channels' core-interface adapters).
#include "modules/hssi_fpp_basic_model.h"

#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_singleton.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "entry/hssi_module_factory.h"
#include "foundation/hssi_element_name.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_chip_db_entry.h"
#include "platform/dev/dsym.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/pcc_module_testing.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/p2x/p2x.h"
#include "platform/p2x/p2x_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_env_testing.h"
#include "platform_fixtures/synth/synth_design.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "platform_fixtures/synth/synth_xcvr_io_cells.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"
#include "tests/support/checker_test_access.h"
#include "tests/support/module_fixture.h"
#include "tests/support/pcc_phase_driver.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace synth_xcvr;

struct BASIC_MODEL_END_TO_END : ::testing::Test {
    ZB_PART part{6};
    std::unique_ptr<SYNTH_XCVR_DESIGN> design = synth_make_xcvr_design(*part.part, {.channels = 3});
    CDB_CHIP_DB_ENTRY chip_db_entry{&design->netlist()};
    std::unique_ptr<PCC_MODULE> module;

    BASIC_MODEL_END_TO_END() {
        pflow_env_set_netlist(*PFLOW_ENV::get(), &design->netlist());
        pflow_env_set_chip_db_entry(*PFLOW_ENV::get(), &chip_db_entry);
        module.reset(hssi_fpp_create_module(static_cast<DEV_FAMILY_ENUM>(part.part->table.family)));
    }
    ~BASIC_MODEL_END_TO_END() override {
        module.reset();
        pflow_env_set_netlist(*PFLOW_ENV::get(), nullptr);
    }
    std::map<std::string, int> cell_types() const {
        std::map<std::string, int> out;
        for (const FPP_CELL* cell : part.fpp_design.cells()) ++out[cell->type().cname()];
        return out;
    }
    static std::string type_of(DEV_ELEMENT_ENUM element) {
        return PCC_TRANSLATOR::get().element_to_symbol(element).cname();
    }
};

TEST_F(BASIC_MODEL_END_TO_END, ZbModuleBuildsTheDeviceAndDesignModels) {
    const FAMILY_TABLE& t = part.part->table;
    PCC_PHASE_DRIVER run(module.get(), &part.fpp_device, &part.fpp_design, &part.part->device.device(), &chip_db_entry);
    ASSERT_TRUE(run.run("create_device"));
    // A location per block of a modelled transceiver element: six per channel, an LC PLL and a master
    // CGB per three channels, the strip's divider, KSMM, PMA_AUX and PM_UC (fPLL and hard IP are not
    // used by the design, so not modelled), the core-interface location, and the power supply's four
    // power-region locations of the strip's package nets (VCCR, VCCT, VCCH and VCCEHT). The I/O
    // periphery's pins: per channel two clusters of a buffer and a pad, and the reference-clock and
    // reset pins' clusters, buffers and pads. The clusters of the device data: per channel RX, TX and
    // duplex, and the divider's reference-clock cluster with its pin (the hard IP's needs the hard IP).
    // Beside every PLL group but the first, a further divider and KSMM, a reference-clock pin (cluster,
    // buffer and pad) and its reference-clock cluster. A six-pack cluster per bank.
    const int channels = part.part->shape.channels_per_strip;
    const int further = (channels + 2) / 3 - 1;
    const int six_packs =
        (channels + static_cast<int>(synth_xcvr::BANK_CHANNELS) - 1) / static_cast<int>(synth_xcvr::BANK_CHANNELS);
    const int transceiver_blocks = 6 * channels + 2 * (channels / 3) + 4 + 1 + 4 + 2 * further;
    const int pins = 6 * channels + 3 + 3 + 3 * further;
    EXPECT_EQ(part.fpp_device.get_locations().size(),
              static_cast<size_t>(transceiver_blocks + pins + 3 * channels + 1 + further + six_packs));
    // The pins' nodes (per channel the RX pin, its buffer's output and the TX buffer's input; the
    // reference-clock and reset pins with their buffers' outputs) and per channel the RX-to-TX
    // loop-back's three and the TX CGB's x1 clock input. An LC PLL's clock output is in no rotation group,
    // so its port's node is its RE's node too. A further group's pin brings two nodes, its divider three
    // (input, output, clock line) and its KSMM two (output, route). The channel's serializer, deserializer and
    // CDR PLL multiplexer, which the design does not use, add one node a channel (counted, not derived), and
    // the PLL groups' feedback paths six (counted, not derived).
    EXPECT_EQ(part.fpp_device.get_rr_nodes().size(),
              static_cast<size_t>(214 + 3 * channels + 4 + 4 * channels - channels / 3 + 7 * further + channels + 6));

    // The I/O module gives the placer the pins' I/O clusters first.
    PCC_MODULE io_module;
    pcc_module_set_fpp_design(io_module, &part.fpp_design);
    pcc_module_set_chip_db_entry(io_module, &chip_db_entry);
    EXPECT_EQ(synth_add_xcvr_io_cells(*part.part, io_module, design->netlist()).size(), 7u);
    ASSERT_TRUE(run.run("create_design"));
    // A cell per transceiver atom and the one core-interface cell. The merge gathers each channel's
    // clocking, adapter, buffer and pin into the channel clusters of the device, and the divider with its
    // pin into the reference-clock cluster.
    const std::map<std::string, int> expected_cells = {
        {type_of(t.tx_buf), 3},
        {type_of(t.rx_buf), 3},
        {type_of(t.cdr_pll), 3},
        {type_of(t.tx_cgb), 3},
        {type_of(t.pld_adapt_tx), 3},
        {type_of(t.pld_adapt_rx), 3},
        {type_of(t.lc_pll), 1},
        {type_of(t.master_cgb), 1},
        {type_of(t.refclk_divider), 1},
        {type_of(t.ksmm), 1},
        {"HSSI_PLD_INTERFACE", 1},
        {"HSSI_TX_CHANNEL_CLUSTER", 3},
        {"HSSI_RX_CHANNEL_CLUSTER", 3},
        {"HSSI_REFCLK_CLUSTER", 1},
        {"IO_CLUSTER", 7},
        {type_of(synth::IO_PAD), 7},
        {type_of(synth::IO_INPUT_BUFFER), 4},
        {type_of(synth::IO_OUTPUT_BUFFER), 3},
    };
    EXPECT_EQ(cell_types(), expected_cells);
    const auto top_of = [&](const CDB_ATOM_NODE* atom) {
        return part.fpp_design.cell_with_payload(static_cast<FPP_PAYLOAD>(atom->get_id()))->top_ancestor();
    };
    for (const SYNTH_XCVR_DESIGN_CHANNEL& channel : design->channels) {
        EXPECT_EQ(top_of(channel.tx_pad), top_of(channel.tx_buf));
        EXPECT_EQ(top_of(channel.tx_pad)->type().cname(), std::string("HSSI_TX_CHANNEL_CLUSTER"));
        EXPECT_EQ(top_of(channel.pld_adapt_tx), top_of(channel.tx_buf));
        EXPECT_EQ(top_of(channel.rx_pad), top_of(channel.rx_buf));
    }
    EXPECT_EQ(top_of(design->refclk_pad), top_of(design->refclk_divider));
    EXPECT_EQ(top_of(design->refclk_pad)->type().cname(), std::string("HSSI_REFCLK_CLUSTER"));

    // The checker model sees each TX channel with its pin and the reference-clock pad behind its PLL, and
    // the three channels clocked by the one PLL form one group.
    const HSSI_ERROR_MESSAGE_CHECKER* checker = HSSI_ERROR_MESSAGE_SINGLETON::get()->checker();
    const std::set<CDB_ATOM_NODE*> refclk{design->refclk_pad};
    int tx_records = 0;
    for (const HSSI_XCVR_CHANNEL* record : CHECKER_ACCESS::design_channels(checker)) {
        if (record->kind() != HSSI_CHANNEL_KIND::TX) continue;
        ++tx_records;
        EXPECT_EQ(record->refclk_pad_atoms(), refclk);
        ASSERT_EQ(record->pll_cells().size(), 1u);
        EXPECT_EQ(record->pll_cells()[0]->name(), design->lc_pll->get_instance_name());
    }
    EXPECT_EQ(tx_records, 3);
    ASSERT_EQ(CHECKER_ACCESS::groups(checker).size(), 1u);
    EXPECT_EQ(CHECKER_ACCESS::groups(checker)[0]->xcvr_channels().size(), 3u);
    EXPECT_EQ(CHECKER_ACCESS::groups(checker)[0]->refclk_pad_atoms(), refclk);

    // Each channel's core logic drives its TX adapter through the shared cell (one numbered port per
    // source of the one input port) and loads its RX adapter's core output.
    const std::string core_in = "PLD_TO_HSSI_OUT-" + hssi_element_name(t.pld_adapt_tx) + "-" +
                                dsym_enum_to_string(static_cast<DB_INPUT_PORT_TYPE>(IPORT_PLD_ADAPT_CORE), 1) + "-0-";
    const std::string core_out = "HSSI_TO_PLD_IN-" + hssi_element_name(t.pld_adapt_rx) + "-" +
                                 dsym_enum_to_string(static_cast<DB_OUTPUT_PORT_TYPE>(OPORT_PLD_ADAPT_DCM), 1) + "-0";
    std::vector<std::string> core_links;
    for (const FPP_LINK* link : part.fpp_design.links()) {
        if (link->src()->name() != "HSSI_PLD_INTERFACE" && link->dst()->name() != "HSSI_PLD_INTERFACE") continue;
        const std::string port =
            link->src()->name() == "HSSI_PLD_INTERFACE" ? link->src_port().cname() : link->dst_port().cname();
        core_links.push_back(link->src()->name() + " " + port + " -> " + link->dst()->name());
    }
    std::vector<std::string> expected_links;
    for (int c = 0; c < 3; ++c) {
        const std::string n = std::to_string(c);
        expected_links.push_back("HSSI_PLD_INTERFACE " + core_in + n + " -> pld_adapt_tx" + n);
        expected_links.push_back("pld_adapt_rx" + n + " " + core_out + " -> HSSI_PLD_INTERFACE");
    }
    EXPECT_EQ(core_links, expected_links);
    // The transceiver connections of the netlist are links of the design: the PLL clocks the channels'
    // TX CGBs and takes its reference clock from the divider.
    const auto driven_by = [&](const CDB_ATOM_NODE* atom, const CDB_ATOM_NODE* source) {
        const FPP_CELL* cell = part.fpp_design.cell_with_payload(static_cast<FPP_PAYLOAD>(atom->get_id()));
        for (const FPP_LINK* link : cell->links())
            if (link->dst() == cell && link->src()->payload() == static_cast<FPP_PAYLOAD>(source->get_id()))
                return true;
        return false;
    };
    EXPECT_TRUE(driven_by(design->lc_pll, design->refclk_divider));
    for (const SYNTH_XCVR_DESIGN_CHANNEL& channel : design->channels)
        EXPECT_TRUE(driven_by(channel.tx_cgb, design->lc_pll));
    // The ZB family registers no core-interface ports.
    EXPECT_TRUE(p2x_cell_ports().empty());
}

}  // namespace
