// Pad I/O-standard tables, the port and tile look-ups on them, and the powered-down quads.
#include "device_model/hssi_device_info.h"

#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_node_testing.h"
#include "platform/cfg/cfg.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/cut/cut_quad_down.h"
#include "platform/cut/cut_quad_down_testing.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/dev/dev_pad_info_testing.h"
#include "platform/dev/dev_pad_testing.h"
#include "platform/dev/dstr.h"
#include "platform/dev/dstr_testing.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform/msg/msg.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "platform_fixtures/synth/synth_device.h"
#include "platform_fixtures/synth/synth_pads.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "tests/support/hssi_device_info_test_access.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using ACCESS = HSSI_DEVICE_INFO_TEST_ACCESS;

namespace {

using namespace synth;
using STANDARDS = std::vector<DEV_IO_STANDARD_ENUM>;

// The numbers follow the order S1, S2, X18, Y18. The names set in PAD_PART, not these numbers,
// make the last two 1.8 V standards.
const DEV_IO_STANDARD_ENUM S1 = io_standard(60), S2 = io_standard(61), X18 = io_standard(62), Y18 = io_standard(63);

// A part with pads only; the device information is initialised without routing.
struct PAD_PART {
    // The user strings decide which standards count as 1.8 V, and the two names cover both
    // spellings, "1.8" and "1_8".
    PAD_PART() {
        register_io_standard_names();
        dstr_set_user_string(S1, "S1 LVDS");
        dstr_set_user_string(S2, "S2 HCSL");
        dstr_set_user_string(X18, "1.8 V X");
        dstr_set_user_string(Y18, "Y 1_8");
        auto pad_info = std::make_unique<DEV_PAD_INFO>();
        // Keeps a plain pointer before ownership moves to the device, so tests can go on adding
        // pads. It stays usable as long as the device holds the pad information.
        pads = pad_info.get();
        dev_device_set_pad_info(dev.device(), std::move(pad_info));
    }

    // Initialises with empty device data, no model and no routing, which leaves the pad tables as
    // the subject. Pads have to be added first, because the tables are filled from the pads
    // present at this call.
    HSSI_DEVICE_INFO& init() {
        dev.make_current();
        device_data = std::make_unique<HINF_DEVICE_DATA>();
        info = std::make_unique<HSSI_DEVICE_INFO>(&dev.device(), device_data.get(), 1, true);
        info->init(HSSI_ELEMENT_ENUM_SET(), true);
        return *info;
    }

    SYNTH_DEVICE dev;
    DEV_PAD_INFO* pads = nullptr;
    std::unique_ptr<HINF_DEVICE_DATA> device_data;
    std::unique_ptr<HSSI_DEVICE_INFO> info;
};

// The 1.8 V standards come out in reverse pad order and the rest keep theirs. That equals moving
// each 1.8 V standard to the front as it is met: S1, then X18 S1, then X18 S1 S2, then Y18 X18 S1
// S2.
TEST(HssiDeviceInfoPads, OnePointEightVoltStandardsComeFirst) {
    PAD_PART part;
    add_hssi_pad(*part.pads, PAD_KIND::RX, "y4460c", "rx_a", {S1, X18, S2, Y18});
    HSSI_DEVICE_INFO& info = part.init();
    EXPECT_EQ(info.port_io_standards().at("RX_A"), (STANDARDS{Y18, X18, S1, S2}));
    EXPECT_EQ(info.tile_category_io_standards().at({"y4460c", "rx"}), (STANDARDS{Y18, X18, S1, S2}));
}

TEST(HssiDeviceInfoPads, PortNamesCategoriesAndTilesByGeneration) {
    PAD_PART part;
    // Earlier generation (rank 1): the function name loses its channel part and gets a port prefix.
    add_hssi_pad(*part.pads, PAD_KIND::RX, "y4430c", "rx_serial_ch3", {S1});
    // An output pad gets DB_OPORT_O_ where an input pad gets DB_IPORT_I_, so this one is filed as
    // DB_OPORT_O_TX_SERIAL once _ch3 is cut off.
    add_hssi_pad(*part.pads, PAD_KIND::TX, "y4430c", "tx_serial_ch3", {S2});
    // The same name again: the first pad's standards stay; the tile and category take the last.
    add_hssi_pad(*part.pads, PAD_KIND::RX, "y4430c", "rx_serial_ch4", {S2});
    // Later generation (rank 6): the whole name, upper-cased.
    add_hssi_pad(*part.pads, PAD_KIND::RX, "y4460c", "rx_serial_ch3", {S1});
    // An empty tile is filed as "NO" and treated as an earlier generation. The name therefore gets
    // the port prefix, but it has no channel part to lose and keeps its trailing _0.
    add_hssi_pad(*part.pads, PAD_KIND::REFCLK, "", "refclk_inp_0", {X18});
    add_hssi_pad(*part.pads, PAD_KIND::REFCLK_CDR_BIDIR, "y4460c", "refclk_cdr", {S2});
    add_hssi_pad(*part.pads, PAD_KIND::PCIE, "y4460c", "perst_n", {S1});
    add_hssi_pad(*part.pads, PAD_KIND::GPIO, "y4460c", "gpio_0", {S2});
    // A pad that is none of these is left out.
    dev_pad_set_string_data(dev_pad_info_add_pad(*part.pads), PAD_STRING_FUNCTION, "user_io");
    // A reference-clock pad flagged only by its transceiver location counts as an input pad.
    DEV_PAD& refclk = dev_pad_info_add_pad(*part.pads);
    // Built by hand because no transceiver pad kind is set on it, just the reference-clock flag
    // and a location. Its tile y4410c belongs to the later generation, so the port name is
    // REFCLK_B without a prefix.
    dev_pad_set_bool_data(refclk, PAD_BOOL_REFCLK, true);
    dev_pad_set_string_data(refclk, PAD_STRING_HSSI_LOCATION, "hssi_1_0_0");
    dev_pad_set_string_data(refclk, PAD_STRING_TILE, "y4410c");
    dev_pad_set_string_data(refclk, PAD_STRING_FUNCTION, "refclk_b");
    dev_pad_add_io_standard(refclk, S1);
    HSSI_DEVICE_INFO& info = part.init();

    const std::map<std::string, STANDARDS> expected_ports = {{"DB_IPORT_I_RX_SERIAL", {S1}},
                                                             {"DB_OPORT_O_TX_SERIAL", {S2}},
                                                             {"RX_SERIAL_CH3", {S1}},
                                                             {"DB_IPORT_I_REFCLK_INP_0", {X18}},
                                                             {"REFCLK_CDR", {S2}},
                                                             {"PERST_N", {S1}},
                                                             {"GPIO_0", {S2}},
                                                             {"REFCLK_B", {S1}}};
    EXPECT_EQ(info.port_io_standards(), expected_ports);
    const std::map<std::pair<std::string, std::string>, STANDARDS> expected_tiles = {
        {{"y4430c", "rx"}, {S2}},
        {{"y4430c", "tx"}, {S2}},
        {{"y4460c", "rx"}, {S1}},
        {{"NO", "ref"}, {X18}},
        {{"y4460c", "ref_cdr_bidir"}, {S2}},
        {{"y4460c", "pcie"}, {S1}},
        {{"y4460c", "hssi_gpio"}, {S2}},
        {{"y4410c", "ref"}, {S1}}};
    EXPECT_EQ(info.tile_category_io_standards(), expected_tiles);
    // The user_io pad has no standard either, but it is left out before this list is filled, so
    // the list stays empty.
    EXPECT_TRUE(ACCESS::no_io_standards(info).empty());
}

TEST(HssiDeviceInfoPads, RenamedTileIsFiledUnderItsNewName) {
    PAD_PART part;
    add_hssi_pad(*part.pads, PAD_KIND::TX, "y4420d", "tx_serial_ch0", {S1});
    add_hssi_pad(*part.pads, PAD_KIND::RX, "zdq_hssi_top", "rx_serial_ch0", {S2});
    // The rename message is a debug line, so the level has to be raised before init runs. Clearing
    // the sink first ensures that a match found below was written by this init.
    msg_set_debug_level(2);
    MSG_SINK::get().clear();
    HSSI_DEVICE_INFO& info = part.init();
    EXPECT_EQ(info.tile_category_io_standards().count({"y4420d", "tx"}), 0u);
    EXPECT_EQ(info.tile_category_io_standards().at({"y4420c", "tx"}), STANDARDS{S1});
    EXPECT_EQ(info.tile_category_io_standards().at({"ze_hssi_top", "rx"}), STANDARDS{S2});
    const auto& lines = MSG_SINK::get().debug_lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Renaming mykon y4420d to mykon y4420c for mykon pad io std map"),
              lines.end());
}

TEST(HssiDeviceInfoPads, PortLookUpsClassifyByPortAndAtomType) {
    PAD_PART part;
    add_hssi_pad(*part.pads, PAD_KIND::RX, "NO", "rx_early", {S2});
    add_hssi_pad(*part.pads, PAD_KIND::RX, "y4460c", "rx_serial", {S1});
    // Shares tile and category with the next pad, whose S2 replaces X18 in the tile table, while
    // the name entry PERST_OUT keeps X18. The PERST case below can thus tell a tile look-up (S2)
    // from a look-up by name (X18).
    add_hssi_pad(*part.pads, PAD_KIND::TX, "y4460c", "perst_out", {X18});
    add_hssi_pad(*part.pads, PAD_KIND::TX, "y4460c", "tx_serial", {S2});
    // Gives the ze_hssi_top tile an rx entry that differs from its ref entry. If the REF_LEFT
    // input were classed as rx, the wrapper case would return Y18 instead of X18.
    add_hssi_pad(*part.pads, PAD_KIND::RX, "ze_hssi_top", "ref_in", {Y18});
    add_hssi_pad(*part.pads, PAD_KIND::REFCLK, "ze_hssi_top", "zref", {X18});
    HSSI_DEVICE_INFO& info = part.init();

    struct CASE {
        const char* port;
        const char* atom_type;
        STANDARDS expected;
    } cases[] = {
        // Found by name (with or without the 9-character prefix).
        {"RX_SERIAL", "ANY", {S1}},
        {"DB_IPORT_RX_SERIAL", "ANY", {S1}},
        // A PERST port is classified first: (y4460c, tx) = S2 wins over the name entry.
        {"DB_OPORT_PERST_OUT", "HSSI_Y4460C", {S2}},
        // A reset input of an RX buffer keeps an empty category: no tile entry, no name entry.
        {"DB_IPORT_RST", "HSSI_Y4460C_RX_BUF", {}},
        // Atom types without a tile name are looked up as y4430c, which borrows tile "NO".
        {"DB_IPORT_DATA", "RX_BUF_ATOM", {S2}},
        // ZE wrapper: (ze_hssi_top, ref) for a REF_LEFT input.
        {"DB_IPORT_REF_LEFT", "IPKORATOP_YXTOP_WRAP", {X18}},
        // No rule: no tile look-up, nothing by name.
        {"DB_IPORT_UNKNOWN", "CORE_LAB", {}},
        // PLD adapters never use the tile table.
        {"DB_IPORT_DATA", "HSSI_Y4460C_PLD_ADAPT", {}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.port + std::string(" / ") + c.atom_type);
        // The element is TX_BUF_ZC in all cases and just the debug string of the atom type
        // changes, so the classification has to come from that string and the port name.
        CDB_ATOM_NODE atom(nullptr, 1, "atom", static_cast<CDB_ATOM_TYPE>(1), TX_BUF_ZC);
        cdb_atom_node_set_atom_type_debug_string(atom, c.atom_type);
        EXPECT_EQ(info.get_port_io_standards(c.port, &atom), c.expected);
    }

    // Tile look-ups: an early tile scans for an even earlier one; "NO" (rank 0) finds none.
    EXPECT_EQ(info.get_tile_category_io_standards("y4430c", "rx"), STANDARDS{S2});
    EXPECT_TRUE(info.get_tile_category_io_standards("NO", "rx").empty());
    EXPECT_EQ(info.get_tile_category_io_standards("y4460c", "tx"), STANDARDS{S2});
    // Later tiles do not borrow: y4470c has no tx entry of its own, and the one of y4460c is not
    // used in its place.
    EXPECT_TRUE(info.get_tile_category_io_standards("y4470c", "tx").empty());
}

// The rank depends on how the tile name begins, so y4440c_x still has rank 2 while top_y4460c
// drops to 0. The generation test also finds a tile name further inside, which is why top_y4460c
// counts as later despite its rank. Ranks do not follow the digits: y4410c ranks above y4440c.
TEST(HssiDeviceInfoPads, TileRanksAndGenerations) {
    struct CASE {
        const char* tile;
        int rank;
        bool later;
    } cases[] = {{"y4430c", 1, false}, {"y4440c_x", 2, false}, {"y4410c", 3, true},       {"y4416d", 4, true},
                 {"y4470c", 7, true},  {"NO", 0, false},       {"ze_hssi_top", 0, false}, {"top_y4460c", 0, true}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.tile);
        EXPECT_EQ(hssi_tile_rank(c.tile), c.rank);
        EXPECT_EQ(hssi_is_later_generation_tile(c.tile), c.later);
    }
}

// --- powered-down quads ------------------------------------------------------------------------

// Two quads (hierarchical tiles) of two channel blocks each; the second quad is powered down.
struct QUAD_PART {
    QUAD_PART() {
        dev.define_re_element(HSSI_OPORT_RE, RE_TYPE_PERIPH_A);
        dev.define_block_type(TX_BUF_ZC).output(OPORT_DATA_OUT, 1, HSSI_OPORT_RE);
        dev.define_block_type(LC_PLL).output(OPORT_DATA_OUT, 1, HSSI_OPORT_RE);
        dev.define_block_type(HSSI_TILE, true);
        // Both quads get the same contents, so a difference in the results comes from the quad
        // records and not from the blocks.
        for (int q = 0; q < 2; ++q) {
            quad[q] = dev.add_block(HSSI_TILE, 1, q);
            tx[q] = dev.add_block(TX_BUF_ZC, 1, q, 0, quad[q]);
            pll[q] = dev.add_block(LC_PLL, 1, q, 1, quad[q]);
        }
        data.m_sections = {{2, {HSSI_TILE}, {}}};
        // Exempt elements stay enabled inside a powered-down quad. The PLL of the second quad
        // tests this.
        data.m_quad_down_exempt_elements = {LC_PLL};
        _QUAD_DOWN_BOND_INFO_ down;
        down.m_quad_key = "ZE_KORA_S_X1_Y1";
        down.m_quad_name = "1B";
        down.m_top_blc_gid = quad[1];
        down.m_powered_down_pins = {"rx_pin_4", "rx_pin_5"};
        down.m_is_powered_down = true;
        // Copied after down is complete, so both variants inherit its key, pins and powered-down
        // mark. This one is marked as powered on as well, and the other has no top block. Neither
        // may be recorded as a powered-down quad.
        _QUAD_DOWN_BOND_INFO_ conflicting = down;
        conflicting.m_quad_name = "1A";
        conflicting.m_top_blc_gid = quad[0];
        conflicting.m_is_powered_on = true;
        _QUAD_DOWN_BOND_INFO_ no_block = down;
        no_block.m_quad_name = "1C";
        no_block.m_top_blc_gid = DEV_ILLEGAL_GLOBAL_ID;
        // Hands the records to a store outside this part. They must be in place before init, which
        // reads them when it works out the disabled blocks.
        cut_ze_set_info_for_hssi_powered_down_quads({{"q1", down}, {"q0", conflicting}, {"q2", no_block}});
    }

    // Runs with routing on and with both channel types in the model, since the tests also examine
    // the output port records, which are built along with the routing.
    HSSI_DEVICE_INFO& init() {
        dev.make_current();
        device_data = std::make_unique<HINF_DEVICE_DATA>(data);
        info = std::make_unique<HSSI_DEVICE_INFO>(&dev.device(), device_data.get(), 1, true);
        HSSI_ELEMENT_ENUM_SET model;
        model.insert(TX_BUF_ZC);
        model.insert(LC_PLL);
        info->init(model, false);
        return *info;
    }

    SYNTH_DEVICE dev;
    HINF_DEVICE_DATA_DESC data;
    std::unique_ptr<HINF_DEVICE_DATA> device_data;
    std::unique_ptr<HSSI_DEVICE_INFO> info;
    DEV_GLOBAL_ID quad[2], tx[2], pll[2];
};

TEST(HssiDeviceInfoQuads, PoweredDownQuadDisablesItsBlocksButExemptElements) {
    QUAD_PART part;
    HSSI_DEVICE_INFO& info = part.init();
    // The record for 1C has this same id as its top block, so the check also shows that such a
    // record does not make the illegal id count as disabled.
    EXPECT_FALSE(info.is_gid_disabled(DEV_ILLEGAL_GLOBAL_ID));
    EXPECT_TRUE(info.is_gid_disabled(part.quad[1]));
    EXPECT_TRUE(info.is_gid_disabled(part.tx[1]));
    EXPECT_FALSE(info.is_gid_disabled(part.pll[1]));  // exempt element
    EXPECT_FALSE(info.is_gid_disabled(part.tx[0]));   // quad also kept on: not recorded

    EXPECT_TRUE(info.is_powered_down_quad("1B"));
    EXPECT_FALSE(info.is_powered_down_quad("1A"));
    EXPECT_FALSE(info.is_powered_down_quad("1C"));
    EXPECT_EQ(info.powered_down_quad_pins(),
              (std::map<std::string, std::vector<std::string>>{{"1B", {"rx_pin_4", "rx_pin_5"}}}));

    // The disabled TX block contributes no port record; the exempt PLL of that quad does.
    std::set<DEV_GLOBAL_ID> blocks;
    // Collects the block of each port record. Four blocks have one output each, and leaving out
    // tx[1] gives the three expected.
    for (const HSSI_PORT_RE_INFO& r : info.oport_re_info_array()) blocks.insert(r.m_block_gid);
    EXPECT_EQ(blocks, (std::set<DEV_GLOBAL_ID>{part.tx[0], part.pll[0], part.pll[1]}));
}

// One pass removes the quad records and leaves the switch alone, the other keeps the records and
// turns the switch off. Either is enough to keep all four blocks enabled. The pass that changes
// the switch runs last, so its setting cannot affect the other.
TEST(HssiDeviceInfoQuads, NothingIsDisabledWithoutQuadInformationOrWithTheSwitchOff) {
    for (bool switch_off : {false, true}) {
        SCOPED_TRACE(switch_off);
        QUAD_PART part;
        if (switch_off) {
            cfg_set_value("zide_de_enable_quad_down_bonding", "off");
        } else {
            // The constructor of QUAD_PART has just stored the records, so they can be cleared
            // only after it and must be gone before init.
            cut_ze_clear_info_for_hssi_powered_down_quads();
        }
        HSSI_DEVICE_INFO& info = part.init();
        EXPECT_FALSE(info.is_gid_disabled(part.tx[1]));
        EXPECT_FALSE(info.is_powered_down_quad("1B"));
        // Two quads with two blocks of one output each give 2 x 2 x 1 = 4 records, so tx[1] is
        // back among them.
        EXPECT_EQ(info.oport_re_info_array().size(), 4u);
    }
}

}  // namespace
