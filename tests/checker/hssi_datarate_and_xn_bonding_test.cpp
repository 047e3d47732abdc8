// The whole-design checks after placement: the cumulative data rate with its KSMM reconfiguration
// map, the SM4 cipher and the CGB listing; and the xN bonding offsets, location indexes, rate and
// span warnings the bonding feature asks for.
#include "checker/hssi_atom_bit_vector.h"
#include "checker/hssi_channel_set.h"
#include "checker/hssi_datarate_rules.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_singleton.h"
#include "checker/hssi_supply_voltage_provider.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "checker/hssi_xn_bonding_rules.h"
#include "messages/hssi_message_catalogue.h"
#include "platform/cdb/cdb_atom_dynamic.h"
#include "platform/cdb/cdb_atom_netlist_testing.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_node_testing.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cdb/cdb_atom_term_testing.h"
#include "platform/cdb/cdb_silicon_rev.h"
#include "platform/cdb/cdb_xcvr_enum_names.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/cga/cga_interface.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dev_part_manager_testing.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "platform/vtl/vtl_enum_translator_testing.h"
#include "tests/support/checker_fixture.h"
#include "tests/support/checker_test_access.h"
#include "tests/support/internal_error.h"
#include "tests/support/symbols.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr unsigned DATARATE_EXCEEDED = 21946;
constexpr unsigned SM4_NOT_SUPPORTED = 23205;
constexpr unsigned CHANNEL_DATARATE_INFO = 22128;
constexpr unsigned XN_DATARATE_EXCEEDED = 16548;
constexpr unsigned XN_SPAN_EXCEEDED = 16583;

// The catalogue's text of a message with its arguments in place of %1!s!, %2!d! and so on, the tag cut off.
std::string catalogue_text(unsigned id, const std::vector<std::string>& args) {
    for (const HSSI_MESSAGE_ROW& row : hssi_message_catalogue()) {
        if (row.id != id) continue;
        std::string text = row.text;
        text.erase(text.rfind('/'));
        for (size_t i = 0; i < args.size(); ++i) {
            for (const char* kind : {"!s!", "!d!"}) {
                const std::string mark = "%" + std::to_string(i + 1) + kind;
                for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + args[i].size()))
                    text.replace(at, mark.size(), args[i]);
            }
        }
        return text;
    }
    return "";
}

void link(FPP_CELL* src, FPP_CELL* dst) { FPP_LINK::create(src, sym("O"), dst, sym("I"), false); }

std::vector<std::string> message_texts() {
    std::vector<std::string> texts;
    for (const MSG_RECORD& record : MSG_SINK::get().messages()) texts.push_back(MSG_SINK::display_text(record.text));
    return texts;
}

bool has_debug_line(const std::string& text) {
    const std::vector<std::string>& lines = MSG_SINK::get().debug_lines();
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// What every test of this file starts from: a checker model of its own, an empty message record and
// debug text at level 2.
struct CHECKER_TEST : ::testing::Test {
    explicit CHECKER_TEST(int family) : f(family) {
        checker = f.acquire()->checker();
        MSG_SINK::get().clear();
        msg_set_debug_level(2);
    }

    FPP_CELL* atom_cell(const std::string& type, const std::string& name, FPP_CELL* parent = nullptr,
                        int atom_type = 0) {
        FPP_CELL* made = f.framework.create_cell(
            sym(type),
            cdb_atom_netlist_create_node(f.netlist, name, static_cast<CDB_ATOM_TYPE>(atom_type), DEV_ELEMENT_ENUM{}));
        if (parent != nullptr) parent->add_child(made);
        return made;
    }
    FPP_CELL* cell(const std::string& type, const std::string& name, FPP_CELL* parent = nullptr) {
        FPP_CELL* made = f.cell(type, name);
        if (parent != nullptr) parent->add_child(made);
        return made;
    }
    FPP_LOCATION* location(const std::string& type, const std::string& name, FPP_LOCATION* parent = nullptr, int x = 0,
                           int y = 0) {
        FPP_LOCATION* made = f.location(type, name, x, y);
        if (parent != nullptr) parent->add_child(made);
        return made;
    }
    CDB_ATOM_NODE* atom(const FPP_CELL* of) { return f.framework.get_atom_from_fpp_cell(of); }

    // A rule family over the checker, built at the call as the checker's own callers build it.
    HSSI_DATARATE_RULES datarate_rules() { return {*checker, checker->report()}; }
    HSSI_XN_BONDING_RULES xn_rules() { return {*checker, checker->report()}; }

    CHECKER_FIXTURE f;
    HSSI_ERROR_MESSAGE_CHECKER* checker = nullptr;
};

// ------------------------------------------------------------------------------------------------
// Cumulative data rate, cipher support and the CGB listing

struct DATARATE : CHECKER_TEST {
    DATARATE() : CHECKER_TEST(54) { use_part({}); }

    void use_part(std::set<int32_t> traits) {
        DEV_PART_RECORD part;
        part.part = static_cast<DEV_PART_ENUM>(777);
        part.name = "PART_777";
        part.traits = std::move(traits);
        dev_part_manager_add_part(part);
        dev_device_set_basic_info(f.dev_device,
                                  std::make_unique<DEV_BASIC_INFO>(part.part, DEV_FAMILY_ENUM{}, DEV_DEVICE_ENUM{}));
    }

    // A channel's top cell with its buffer (a fixed rate in bits per second) placed at a leaf of a channel
    // site, the core adapter when asked, and a pin named <name>_PIN on the site when asked.
    struct CHANNEL {
        FPP_CELL* top;
        FPP_CELL* buffer;
        FPP_LOCATION* site;
    };
    CHANNEL channel(bool tx, const std::string& name, uint64_t rate, bool adapter = true, bool pin = true) {
        const std::string dir = tx ? "TX" : "RX";
        CHANNEL made;
        made.top = cell("HSSI_" + dir + "_CHANNEL_CLUSTER", name);
        made.buffer = atom_cell("HSSI_PMA_" + dir + "_BUF", name + "_buf", made.top, tx ? 139 : 136);
        EXPECT_TRUE(hssi_set_atom_bit_vector_param(atom(made.buffer), tx ? 4624 : 4607, rate, 64));
        if (adapter) cell("HSSI_PLDADAPT_" + dir + "_CLUSTER", name + "_adapter", made.top);
        made.site = location("HSSI_" + dir + "_CHANNEL_CLUSTER", name + "_site");
        made.buffer->place(location("HSSI_PMA_" + dir + "_BUF", name + "_leaf", made.site));
        if (pin) f.add_pad(made.site, name + "_PIN", tx);
        return made;
    }
    // A KSMM interface cell of the kind (1 or 2) with both KSMM input ports, neither driven nor tied off.
    FPP_CELL* ksmm(int kind, const std::string& name) {
        FPP_CELL* made = atom_cell("HSSI_KSMM" + std::to_string(kind) + "_IF", name);
        for (uint32_t port : {3369u, 3368u})
            cdb_atom_node_add_input_term(*atom(made), static_cast<DB_INPUT_PORT_TYPE>(port));
        return made;
    }
    CDB_ATOM_ITERM* ksmm_port(FPP_CELL* interface_cell, uint32_t port) {
        return atom(interface_cell)->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(port));
    }

    // The texts of the information lines posted, in order.
    static std::vector<std::string> infos() {
        std::vector<std::string> texts;
        for (const MSG_RECORD& record : MSG_SINK::get().messages())
            if (record.id == CHANNEL_DATARATE_INFO) texts.push_back(MSG_SINK::display_text(record.text));
        return texts;
    }
    static std::string fixed(const std::string& dir, const std::string& pin, const std::string& rate) {
        return dir + " Channel at " + pin +
               " is connected to the core and not reconfigurable. The data-rate added to cumulative data-rate is " +
               rate + " Gbps";
    }
    static std::string reconfigurable(const std::string& dir, const std::string& pin, const std::string& rate) {
        return dir + " Channel at " + pin +
               " is connected to the core and reconfigurable. The data-rate added to cumulative data-rate is " + rate +
               " Gbps";
    }
    static std::string totals(const std::string& tx, const std::string& rx) {
        return "TX cumulative data-rate of the current design is <" + tx +
               " Gbps>|RX cumulative data-rate of the current design is <" + rx + " Gbps>";
    }
    // The two total lines at the end, joined by "|".
    static std::string last_totals() {
        const std::vector<std::string> lines = infos();
        return lines.size() < 2 ? std::string() : lines[lines.size() - 2] + "|" + lines.back();
    }
};

TEST_F(DATARATE, AnUnlimitedPartReportsOnlyWithTheDebugOptionAndNeverErrs) {
    channel(true, "a", 300000000000);
    channel(true, "b", 300000000000, true, false);  // counted, but without a pin its line is empty
    channel(false, "c", 7000000000, false);         // no core adapter: listed, not counted

    datarate_rules().check_cumulative_datarate();
    EXPECT_TRUE(MSG_SINK::get().messages().empty());
    EXPECT_EQ(MSG_SINK::get().debug_lines(), std::vector<std::string>{"Entering_datarate_check"});

    CHECKER_ACCESS::flags(checker).debug_trace = true;
    datarate_rules().check_cumulative_datarate();
    const std::vector<std::string> expected = {
        "RX Channel at c_PIN is not connected to the core. The data-rate added to cumulative data-rate is 0 Gbps",
        fixed("TX", "a_PIN", "300.000000"),
        "",
        "TX cumulative data-rate of the current design is <600.000000 Gbps>",
        "RX cumulative data-rate of the current design is <0.000000 Gbps>",
    };
    EXPECT_EQ(infos(), expected);
    EXPECT_EQ(MSG_SINK::get().count(MSG_POST_ERROR), 0);
    EXPECT_EQ(checker->report().status(), HSSI_CHECKER_STATUS::CLEAR);
}

// The limit is a part's: the entry runs the check after the strip rules, and its error reaches the
// caller through the status only.
TEST_F(DATARATE, ALimitedPartErrsAboveNotAt499Gbps) {
    use_part({53});
    HSSI_ERROR_MESSAGE_SINGLETON* holder = HSSI_ERROR_MESSAGE_SINGLETON::get();
    channel(true, "a", 499000000000);
    EXPECT_TRUE(holder->post_placement_checks());
    EXPECT_EQ(last_totals(), totals("499.000000", "0.000000"));
    EXPECT_EQ(checker->report().status(), HSSI_CHECKER_STATUS::CLEAR);
    EXPECT_TRUE(has_debug_line("Device PART_777 is a data_limited device with trait 3993N"));

    MSG_SINK::get().clear();
    channel(true, "b", 500000000);
    EXPECT_TRUE(holder->post_placement_checks());
    ASSERT_EQ(MSG_SINK::get().messages().back().id, DATARATE_EXCEEDED);
    EXPECT_EQ(message_texts().back(), "The current device  PART_777's data-rate cannot exceed 499Gbps. The design's TX "
                                      "data-rate is 499, and RX data-rate is 0.");
    EXPECT_EQ(checker->report().status(), HSSI_CHECKER_STATUS::ERROR);
}

// A channel is reconfigurable when a connected KSMM interface reaches it; it then counts the most its
// location can carry. A missing or tied-off KSMM port leaves it at its own rate.
TEST_F(DATARATE, AReconfigurableBufferCountsWhatItsLocationCanCarry) {
    ASSERT_NE(CHECKER_ACCESS::types(checker).GT_PIN, FPP_SYMBOL::NULL_VALUE);
    vtl_enum_translator_set_string(static_cast<CDB_SILICON_REV_ENUM>(1), "zb_mk2eb_a");
    vtl_enum_translator_set_string(static_cast<CDB_SILICON_REV_ENUM>(2), "zb_es");
    enum KSMM { CONNECTED, NO_3368, TIED_OFF_3368, ONLY_0X40_3368 };
    struct CASE {
        KSMM ksmm;
        bool gt;
        int revision;
        const char* line_rate;
        bool reconfigurable;
    };
    const std::vector<CASE> cases = {
        {CONNECTED, true, 1, "28.300000", true},      {CONNECTED, true, 2, "26.600000", true},
        {CONNECTED, false, 1, "17.400000", true},     {NO_3368, true, 1, "10.000000", false},
        {TIED_OFF_3368, true, 1, "10.000000", false}, {ONLY_0X40_3368, false, 1, "17.400000", true},
    };
    std::vector<std::string> expected;
    for (size_t i = 0; i < cases.size(); ++i) {
        const CASE& c = cases[i];
        const std::string name = "c" + std::to_string(i);
        CHANNEL rx = channel(false, name, 10000000000);
        ASSERT_TRUE(cga_current_interface()->set_enum_data(atom(rx.buffer), 628, c.revision));
        if (c.gt)
            rx.site->add_resource(FPP_RESOURCE::create_simple(CHECKER_ACCESS::types(checker).GT_PIN, FPP_VAL(), 1, 0),
                                  false);
        FPP_CELL* interface_cell =
            c.ksmm == NO_3368 ? atom_cell("HSSI_KSMM1_IF", name + "_ksmm") : ksmm(1, name + "_ksmm");
        if (c.ksmm == NO_3368)
            cdb_atom_node_add_input_term(*atom(interface_cell), static_cast<DB_INPUT_PORT_TYPE>(3369));
        if (c.ksmm == TIED_OFF_3368) cdb_atom_iterm_set_flags(*ksmm_port(interface_cell, 3368), 0x60);
        if (c.ksmm == ONLY_0X40_3368) cdb_atom_iterm_set_flags(*ksmm_port(interface_cell, 3368), 0x40);
        link(interface_cell, rx.buffer);
        expected.push_back(c.reconfigurable ? reconfigurable("RX", name + "_PIN", c.line_rate)
                                            : fixed("RX", name + "_PIN", c.line_rate));
    }
    use_part({53});
    datarate_rules().check_cumulative_datarate();
    std::vector<std::string> lines = infos();
    lines.resize(cases.size());
    EXPECT_EQ(lines, expected);
}

// KSMM1 interfaces reach buffers directly and TX CGBs through the CDR PLLs they drive; KSMM2 interfaces
// reach the TX CGBs their master CGBs and PLLs clock, also behind a fractional PLL's reference select.
TEST_F(DATARATE, TheInterfaceMapFollowsTheClockPathsToTheTxCgbs) {
    std::vector<FPP_CELL*> cgbs;
    for (const char* name : {"a", "b", "c", "d", "e"})
        cgbs.push_back(cell("HSSI_PMA_TX_CGB", std::string(name) + "_cgb", channel(true, name, 1000000000).top));
    FPP_CELL* ksmm2 = ksmm(2, "k2");
    FPP_CELL* select = cell("HSSI_CMU_FPLL_REFCLK_SELECT", "select");
    FPP_CELL* fpll = cell("HSSI_CMU_FPLL", "fpll");
    FPP_CELL* fpll_master = cell("HSSI_PMA_CGB_MASTER", "fpll_master");
    FPP_CELL* lc_pll = cell("HSSI_LC_PLL", "lc_pll");
    link(ksmm2, select);
    link(select, fpll);
    link(fpll, cgbs[0]);
    link(fpll, fpll_master);
    link(fpll_master, cgbs[1]);
    link(ksmm2, lc_pll);
    link(lc_pll, cgbs[2]);
    // Not reached: a PLL the interface does not drive.
    link(cell("HSSI_CMU_FPLL", "other_fpll"), cgbs[3]);
    FPP_CELL* ksmm1 = ksmm(1, "k1");
    FPP_CELL* cdr = cell("HSSI_CDR_PLL", "cdr");
    link(ksmm1, cdr);
    link(cdr, cgbs[4]);

    use_part({53});
    datarate_rules().check_cumulative_datarate();
    const std::vector<std::string> expected = {
        reconfigurable("TX", "a_PIN", "17.400000"), reconfigurable("TX", "b_PIN", "17.400000"),
        reconfigurable("TX", "c_PIN", "17.400000"), fixed("TX", "d_PIN", "1.000000"),
        reconfigurable("TX", "e_PIN", "17.400000"),
    };
    std::vector<std::string> lines = infos();
    lines.resize(expected.size());
    EXPECT_EQ(lines, expected);
}

TEST_F(DATARATE, ConnectedInterfacesAreListedBeforeTheChannelWhenAsked) {
    cfg_set_on("debug_print_ksmm_instances");
    CHANNEL rx = channel(false, "c", 1000000000);
    FPP_CELL* off = ksmm(1, "k_off");
    cdb_atom_iterm_set_flags(*ksmm_port(off, 3369), 0x60);
    for (FPP_CELL* interface_cell : {ksmm(1, "k_on"), off}) link(interface_cell, rx.buffer);
    use_part({53});
    datarate_rules().check_cumulative_datarate();
    std::vector<std::string> lines = infos();
    lines.resize(2);
    EXPECT_EQ(lines, (std::vector<std::string>{"\t\tRX Channel c_PIN connected to KSMM_IF k_on",
                                               reconfigurable("RX", "c_PIN", "17.400000")}));
    EXPECT_TRUE(has_debug_line("print_ksmm is 1"));
}

// A transceiver block counts 32 Gbps per direction when reconfigurable, else its own rates; a
// dual-channel slave's traffic is its master's and counts nothing.
TEST_F(DATARATE, TransceiverBlocksCountByModeAndReconfiguration) {
    vtl_enum_translator_set_string(static_cast<CDB_M3XCVR_FUNC_MODE_ENUM>(1), "m3_dc_mst");
    vtl_enum_translator_set_string(static_cast<CDB_M3XCVR_FUNC_MODE_ENUM>(2), "m3_dc_slv");
    auto block = [&](const std::string& name, int mode) {
        FPP_CELL* top = cell("HSSI_M3_DUPLEX_CHANNEL_CLUSTER", name);
        FPP_CELL* xcvr = atom_cell("HSSI_XCVR", name + "_xcvr", top);
        cell("HSSI_PLDADAPT_TX_CLUSTER", name + "_tx_adapter", top);
        cell("HSSI_PLDADAPT_RX_CLUSTER", name + "_rx_adapter", top);
        EXPECT_TRUE(hssi_set_atom_bit_vector_param(atom(xcvr), 7207, 25000000000, 64));
        EXPECT_TRUE(hssi_set_atom_bit_vector_param(atom(xcvr), 7188, 20000000000, 64));
        EXPECT_TRUE(cga_current_interface()->set_enum_data(atom(xcvr), 16931, mode));
        FPP_LOCATION* site = location("HSSI_M3_DUPLEX_CHANNEL_CLUSTER", name + "_site");
        xcvr->place(location("HSSI_XCVR", name + "_leaf", site));
        f.add_pad(site, name + "_TX", true);
        f.add_pad(site, name + "_RX", false);
        return xcvr;
    };
    block("mst", 1);
    block("slv", 2);
    link(ksmm(1, "k"), block("re", 2));
    atom_cell("HSSI_XCVR", "top_level")->place(location("HSSI_XCVR", "top_level_site"));  // its own top: skipped

    use_part({53});
    datarate_rules().check_cumulative_datarate();
    auto dual = [](const std::string& dir, const std::string& pin, const std::string& rate, const std::string& role) {
        return fixed(dir, pin, rate) + " (" + role + ")";
    };
    const std::vector<std::string> expected = {
        dual("TX", "mst_TX", "25.000000", "Dual Channel Master"),
        dual("RX", "mst_RX", "20.000000", "Dual Channel Master"),
        dual("TX", "slv_TX", "0.000000", "Dual Channel Slave"),
        dual("RX", "slv_RX", "0.000000", "Dual Channel Slave"),
        reconfigurable("TX", "re_TX", "32.000000"),
        reconfigurable("RX", "re_RX", "32.000000"),
    };
    std::vector<std::string> lines = infos();
    ASSERT_EQ(lines.size(), expected.size() + 2);
    lines.resize(expected.size());
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(last_totals(), totals("57.000000", "52.000000"));
}

// An N-Tile block counts by the first mode text it contains, per connected direction.
TEST_F(DATARATE, NTileBlocksCountByTheirFirstMatchingMode) {
    vtl_enum_translator_set_string(static_cast<CDB_Y4410C_FUNC_MODE_ENUM>(1), "pcie_g4_g3");
    vtl_enum_translator_set_string(static_cast<CDB_Y4410C_FUNC_MODE_ENUM>(2), "eth_10p4g");
    auto block = [&](const std::string& name, int mode, bool tx, bool rx) {
        FPP_CELL* made = atom_cell("HSSI_Y4410C", name);
        EXPECT_TRUE(cga_current_interface()->set_enum_data(atom(made), 30798, mode));
        made->place(location("HSSI_Y4410C", name + "_site"));
        if (tx) link(cell("HSSI_AIBZC_TX", name + "_tx"), made);
        if (rx) link(cell("HSSI_AIBZC_RX", name + "_rx"), made);
    };
    block("gen4", 1, true, true);
    block("rpx", 2, true, false);
    block("idle", 3, false, false);
    use_part({53});
    datarate_rules().check_cumulative_datarate();
    const std::string added = "are connected to core. The data-rate added to cumulative data-rate is ";
    const std::vector<std::string> expected = {
        "N-Tile instance <gen4> channels (PCIE Gen4)" + added + "256.000000 Gbps",
        "N-Tile instance <rpx> channels (RPX)" + added + "208.000000 Gbps",
        "N-Tile instance <idle> channels are not connected to core. The data-rate added to cumulative data-rate is "
        "0 Gbps",
        "TX cumulative data-rate of the current design is <464.000000 Gbps>",
        "RX cumulative data-rate of the current design is <256.000000 Gbps>",
    };
    EXPECT_EQ(infos(), expected);
    EXPECT_EQ(checker->report().status(), HSSI_CHECKER_STATUS::CLEAR);
}

TEST_F(DATARATE, WithoutACurrentDeviceOrPartItIsAnInternalError) {
    dev_device_set_basic_info(f.dev_device, nullptr);
    EXPECT_INTERNAL_ERROR(datarate_rules().check_cumulative_datarate(), "dev_basic_info != 0");
    EXPECT_INTERNAL_ERROR(datarate_rules().check_crypto_cipher_support(), "dev_basic_info != 0");
    dmgr_utility_set_current_device(nullptr);
    EXPECT_INTERNAL_ERROR(datarate_rules().check_cumulative_datarate(), "device != 0");
}

TEST_F(DATARATE, EachCryptoCoreUsingSm4ErrsOnAPartWithoutIt) {
    auto core = [&](const std::string& name, const char* value) {
        FPP_CELL* made = atom_cell("ZDICA_CORE", name);
        EXPECT_TRUE(CDB_ATOM_DYNAMIC(atom(made))
                        .set_enum_parameter_value(VSYM::use("SM4_DISABLE", VSYM_NAMESPACE_GENERAL),
                                                  VSYM::use(value, VSYM_NAMESPACE_GENERAL)));
    };
    core("a", "SM4_DISABLE_DISABLE");
    core("b", "SM4_DISABLE_ENABLE");
    core("c", "SM4_DISABLE_DISABLE");
    datarate_rules().check_crypto_cipher_support();
    EXPECT_TRUE(MSG_SINK::get().messages().empty()) << "a part with SM4 takes it";

    use_part({58});
    datarate_rules().check_crypto_cipher_support();
    EXPECT_EQ(posted_message_ids(), (std::vector<unsigned>{SM4_NOT_SUPPORTED, SM4_NOT_SUPPORTED}));
    EXPECT_NE(message_texts().front().find("The current OPN PART_777 does not support"), std::string::npos);
    EXPECT_EQ(checker->report().status(), HSSI_CHECKER_STATUS::ERROR);

    cell("ZDICA_CORE", "no_atom");
    EXPECT_INTERNAL_ERROR(datarate_rules().check_crypto_cipher_support(), "crypto_atom");
}

TEST_F(DATARATE, TheCgbListingPrintsOnRequestOnly) {
    vtl_enum_translator_set_string(static_cast<CDB_PM_CGB_XN_CLOCK_SOURCE_SEL_ENUM>(3), "xn_up");
    HSSI_XCVR_GROUP* group = new_model_group(checker);
    FPP_CELL* member_cell = cell("HSSI_TX_CHANNEL_CLUSTER", "member");
    FPP_CELL* cgb = atom_cell("HSSI_PMA_TX_CGB", "member_cgb", member_cell);
    ASSERT_TRUE(cga_current_interface()->set_enum_data(atom(cgb), 16171, 3));
    HSSI_XCVR_CHANNEL* record = HSSI_XCVR_CHANNEL::construct_from_cell(
        HSSI_CHECKER_CHANNEL_MODEL(*checker), member_cell, HSSI_CLUSTER_CLASS::CHANNEL, HSSI_CHANNEL_KIND::TX, {});
    CHECKER_ACCESS::design_channels(checker).insert(record);
    GROUP_ACCESS::xcvr_channels(group).push_back(record);
    GROUP_ACCESS::master_cgbs(group).push_back(cell("HSSI_PMA_CGB_MASTER", "master"));

    MSG_SINK::get().clear();
    xn_rules().print_cgb_clock_sources();
    EXPECT_TRUE(MSG_SINK::get().debug_lines().empty());
    cfg_set_on("zb_print_cgb_clock_source");
    xn_rules().print_cgb_clock_sources();
    EXPECT_EQ(MSG_SINK::get().debug_lines(),
              (std::vector<std::string>{"==CGB Atoms CDB_PM_CGB_XN_CLOCK_SOURCE_SEL_ENUM values==",
                                        "CDB_PM_CGB_XN_CLOCK_SOURCE_SEL_ENUM : xn_up on CGB atom: " +
                                            atom(cgb)->get_string_hpath(),
                                        "============================"}));
}

// ------------------------------------------------------------------------------------------------
// xN bonding: offsets and location indexes

struct XN : CHECKER_TEST {
    explicit XN(int family = 52) : CHECKER_TEST(family) {}

    // A master CGB placed in a PLL column at x with `before` master places below it: its column index
    // is 3 before + 1.
    FPP_CELL* master(int x, int before, const std::string& name = "master") {
        for (int i = 0; i < before; ++i)
            location("HSSI_PMA_CGB_MASTER", name + "_below" + std::to_string(i), nullptr, x, i);
        FPP_CELL* made = atom_cell("HSSI_PMA_CGB_MASTER", name);
        made->place(location("HSSI_PMA_CGB_MASTER", name + "_site", nullptr, x, before));
        return made;
    }
    // A TX channel location with the channel index, on the strip given (overriding its coordinates).
    FPP_LOCATION* channel_site(const std::string& name, int32_t index, int32_t strip_index = 0) {
        FPP_LOCATION* made = location("HSSI_TX_CHANNEL_CLUSTER", name);
        CHECKER_ACCESS::channel_location_index(checker)[made] = index;
        CHECKER_ACCESS::strip_overrides(checker)[made] = strip_index;
        return made;
    }
    // A design member placed at the site with a TX buffer holding `stored` in the parameter.
    HSSI_XCVR_CHANNEL* member(HSSI_XCVR_GROUP* group, const std::string& name, FPP_LOCATION* at, uint32_t param,
                              const std::string& stored = "00000") {
        FPP_CELL* member_cell = cell("HSSI_TX_CHANNEL_CLUSTER", name);
        member_cell->place(at);
        FPP_CELL* buffer = atom_cell("HSSI_PMA_TX_BUF", name + "_buf", member_cell);
        EXPECT_TRUE(cga_current_interface()->set_bit_vector(atom(buffer), param, VTL_BIT_VECTOR::from_text(stored)));
        HSSI_XCVR_CHANNEL* record = HSSI_XCVR_CHANNEL::construct_from_cell(
            HSSI_CHECKER_CHANNEL_MODEL(*checker), member_cell, HSSI_CLUSTER_CLASS::CHANNEL, HSSI_CHANNEL_KIND::TX, {});
        CHECKER_ACCESS::design_channels(checker).insert(record);
        CHECKER_ACCESS::cell_channels(checker)[member_cell] = record;
        bonding_lists.push_back(HSSI_CELL_GROUP{member_cell});
        CHANNEL_ACCESS::bonding_cells(record) = &bonding_lists.back();
        GROUP_ACCESS::xcvr_channels(group).push_back(record);
        return record;
    }
    HSSI_XCVR_GROUP* bonded_group(FPP_CELL* master_cell) {
        HSSI_XCVR_GROUP* made = new_model_group(checker);
        GROUP_ACCESS::master_cgbs(made).push_back(master_cell);
        return made;
    }
    std::string stored(const HSSI_XCVR_CHANNEL* record, uint32_t param) {
        VTL_BIT_VECTOR value;
        const FPP_CELL* buffer = record->cell()->children().front();
        return cga_current_interface()->get_bit_vector(atom(buffer), param, &value) ? value.to_text() : "none";
    }
    // A placed HSSI_XCVR cell at a block location named `name` under `parent`, on a strip of type 6.
    FPP_CELL* xcvr_cell(const std::string& name, FPP_LOCATION* parent) {
        FPP_LOCATION* block = location("HSSI_XCVR", name, parent);
        FPP_CELL* made = atom_cell("HSSI_XCVR", name + "_cell");
        made->place(block);
        return made;
    }
    long long location_index(const FPP_CELL* xcvr, uint32_t param = 17007) {
        long long value = -1;
        return cga_current_interface()->get_int_data(atom(xcvr), param, &value) ? value : -1;
    }

    std::deque<HSSI_CELL_GROUP> bonding_lists;
};

struct XN_MODE_1 : XN {
    XN_MODE_1() : XN(54) {}
};

// The offset is the master's column index (modulo 24) less the channel index, in sign and magnitude,
// into the TX buffer parameter of the member's strip type.
TEST_F(XN, OffsetsGoIntoTheStripTypesParameterInSignAndMagnitude) {
    struct CASE {
        int before;
        int32_t channel;
        HSSI_STRIP_TYPE strip_type;
        uint32_t param;
        const char* bits;
    };
    const std::vector<CASE> cases = {
        {0, 4, HSSI_STRIP_TYPE::MK, 4627, "10011"},      // 1 - 4 = -3
        {2, 2, HSSI_STRIP_TYPE::MK2, 4543, "00101"},     // 7 - 2 = 5
        {0, 17, HSSI_STRIP_TYPE::XCVR, 29915, "10000"},  // -16 keeps its low four bits
        {8, 4, HSSI_STRIP_TYPE::PLAIN, 29915, "10011"},  // column 25 is 1 modulo 24
        {0, 1, HSSI_STRIP_TYPE::PLAIN, 29915, "00000"},  // 0
    };
    std::vector<HSSI_XCVR_CHANNEL*> members;
    for (size_t i = 0; i < cases.size(); ++i) {
        const CASE& c = cases[i];
        const std::string tag = std::to_string(i);
        SET_ACCESS::type(checker->strip_or_create(static_cast<int32_t>(i))) = c.strip_type;
        HSSI_XCVR_GROUP* group = bonded_group(master(static_cast<int>(i), c.before, "master" + tag));
        members.push_back(member(group, "member" + tag, channel_site("site" + tag, c.channel, static_cast<int32_t>(i)),
                                 c.param, "01010"));
    }
    CHECKER_ACCESS::flags(checker).debug_trace = true;
    checker->annotate_xn_bonding_offsets();
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(stored(members[i], cases[i].param), cases[i].bits) << i;
    EXPECT_TRUE(has_debug_line("atom id " + std::to_string(atom(members[0]->cell()->children().front())->get_id()) +
                               " offset to master cgb is -3"));
}

// Unbonded groups and groups without master CGBs are left alone, as is a member without the parameter.
TEST_F(XN, OnlyBondedGroupsWithMasterCgbsGetOffsets) {
    HSSI_XCVR_GROUP* unbonded = bonded_group(master(0, 0, "m0"));
    HSSI_XCVR_CHANNEL* lone = member(unbonded, "lone", channel_site("s0", 4), 29915, "01010");
    CHANNEL_ACCESS::bonding_cells(lone) = nullptr;
    HSSI_XCVR_GROUP* masterless = new_model_group(checker);
    HSSI_XCVR_CHANNEL* plain = member(masterless, "plain", channel_site("s1", 4), 29915, "01010");
    HSSI_XCVR_GROUP* bonded = bonded_group(master(1, 0, "m1"));
    HSSI_XCVR_CHANNEL* other_param = member(bonded, "other", channel_site("s2", 4), 4627, "01010");
    HSSI_XCVR_CHANNEL* last = member(bonded, "last", channel_site("s3", 3), 29915, "01010");
    checker->annotate_xn_bonding_offsets();
    EXPECT_EQ(stored(lone, 29915), "01010");
    EXPECT_EQ(stored(plain, 29915), "01010");
    EXPECT_EQ(stored(other_param, 29915), "none");
    EXPECT_EQ(stored(last, 29915), "10010");
}

// A locked atom comes from a preserved partition: a stored offset that differs stands, the offsets stop
// there and the location indexes still follow.
TEST_F(XN, ALockedBufferKeepsItsOffsetAndStopsTheOffsetsButNotTheIndexes) {
    SET_ACCESS::type(checker->strip_or_create(0)) = HSSI_STRIP_TYPE::XCVR;
    HSSI_XCVR_GROUP* first = bonded_group(master(0, 0, "m0"));
    HSSI_XCVR_CHANNEL* same = member(first, "same", channel_site("s0", 4), 29915, "10011");
    HSSI_XCVR_CHANNEL* locked = member(first, "locked", channel_site("s1", 2), 29915, "00111");
    HSSI_XCVR_GROUP* second = bonded_group(master(1, 0, "m1"));
    HSSI_XCVR_CHANNEL* later = member(second, "later", channel_site("s2", 4), 29915, "01010");
    for (const HSSI_XCVR_CHANNEL* record : {same, locked})
        cdb_atom_node_set_modifiable(*atom(record->cell()->children().front()), false);
    FPP_CELL* xcvr = xcvr_cell("HSSI_XCVR_X0_02", channel_site("block_parent", 2));

    checker->annotate_xn_bonding_offsets();
    EXPECT_EQ(stored(same, 29915), "10011");
    EXPECT_EQ(stored(locked, 29915), "00111");
    EXPECT_EQ(stored(later, 29915), "01010");
    EXPECT_EQ(location_index(xcvr), 2);
}

TEST_F(XN_MODE_1, FamilyMode1WritesNothingOnceABondedGroupHasMasterCgbs) {
    SET_ACCESS::type(checker->strip_or_create(0)) = HSSI_STRIP_TYPE::XCVR;
    FPP_CELL* xcvr = xcvr_cell("HSSI_XCVR_X0_01", channel_site("block_parent", 1));
    checker->annotate_xn_bonding_offsets();
    EXPECT_EQ(location_index(xcvr), 1) << "without such a group the indexes are written";

    cga_current_interface()->set_int_data(atom(xcvr), 17007, 3);
    HSSI_XCVR_CHANNEL* record = member(bonded_group(master(0, 0)), "member", channel_site("s", 4), 29915, "01010");
    checker->annotate_xn_bonding_offsets();
    EXPECT_EQ(stored(record, 29915), "01010");
    EXPECT_EQ(location_index(xcvr), 3);
}

// A block's position in its group of four is the number in its name; one block whose number differs from
// its channel reverses every position. Names too short for the number read as 0.
TEST_F(XN, LocationIndexesFollowTheBlockNumbersAndTheirOrder) {
    SET_ACCESS::type(checker->strip_or_create(0)) = HSSI_STRIP_TYPE::XCVR;
    SET_ACCESS::type(checker->strip_or_create(1)) = HSSI_STRIP_TYPE::MK;
    FPP_CELL* five = xcvr_cell("HSSI_XCVR_X0_05", channel_site("p5", 5));
    FPP_CELL* short_name = xcvr_cell("XCVR", nullptr);
    FPP_CELL* other_strip = xcvr_cell("HSSI_XCVR_X0_06", channel_site("p6", 6, 1));
    CHECKER_ACCESS::strip_overrides(checker)[other_strip->location()] = 1;
    FPP_CELL* locked = xcvr_cell("HSSI_XCVR_X0_07", channel_site("p7", 7));
    cdb_atom_node_set_modifiable(*atom(locked), false);

    checker->annotate_xn_bonding_offsets();
    EXPECT_EQ(location_index(five), 1);
    EXPECT_EQ(location_index(five, 16952), 1);
    EXPECT_EQ(location_index(short_name), 0);
    EXPECT_EQ(location_index(other_strip), -1);
    EXPECT_EQ(location_index(locked), -1);
    EXPECT_TRUE(has_debug_line("XCVR_LOC HSSI_XCVR_X0_05 Cell HSSI_XCVR_X0_05_cell 5 strip 0 grp:1"));
    EXPECT_TRUE(has_debug_line("Not modifiable --XCVR_LOC HSSI_XCVR_X0_07 3"));

    // A parent without a channel index falls back on its device record's "CH" number, else on the
    // number five characters after "_4T" in the block's name.
    FPP_LOCATION* recorded_parent = location("HSSI_TX_CHANNEL_CLUSTER", "recorded");
    HSSI_XCVR_CHANNEL* record = HSSI_XCVR_CHANNEL::construct_from_location(HSSI_CHECKER_CHANNEL_MODEL(*checker),
                                                                           recorded_parent, HSSI_CLUSTER_CLASS::CHANNEL,
                                                                           HSSI_CHANNEL_KIND::TX, nullptr, nullptr);
    CHECKER_ACCESS::device_channels(checker).insert(record);
    CHANNEL_ACCESS::name(record) = "GXB_CH9";
    xcvr_cell("HSSI_XCVR_X0_09", recorded_parent);
    checker->annotate_xn_bonding_offsets();
    EXPECT_EQ(location_index(five), 1) << "numbers that match keep the order";
    xcvr_cell("HSSI_XCVRA_4T2x3", location("HSSI_TX_CHANNEL_CLUSTER", "unindexed"));
    checker->annotate_xn_bonding_offsets();
    EXPECT_EQ(location_index(five), 2);
    EXPECT_TRUE(has_debug_line("reverse is true 2x3"));
}

// ------------------------------------------------------------------------------------------------
// xN bonding: data rate and span

std::map<int, int>& voltages_by_gid() {
    static std::map<int, int> voltages;
    return voltages;
}
int voltage_of(int supply, int gid) {
    auto found = voltages_by_gid().find(gid);
    return supply == 30 && found != voltages_by_gid().end() ? found->second : 0;
}

struct XN_RATES : XN {
    XN_RATES() { previous = hssi_set_supply_voltage_provider(voltage_of); }
    ~XN_RATES() override { hssi_set_supply_voltage_provider(previous); }

    // A master CGB of the rate (Mbps) in a group of its own, its column index 3 before + 1 at x.
    FPP_CELL* rated_master(const std::string& name, double mbps, int x, int before,
                           HSSI_XCVR_GROUP::FLAGS group_flags = {}) {
        FPP_CELL* made = master(x, before, name);
        EXPECT_TRUE(cga_current_interface()->set_time_value(atom(made), 157, BIG_TIME(mbps, TIME_UNIT_MBPS)));
        HSSI_XCVR_GROUP* group = new_model_group(checker);
        GROUP_ACCESS::master_cgbs(group).push_back(made);
        GROUP_ACCESS::flags(group) = group_flags;
        return made;
    }
    // A link from the master to the TX CGB of a channel cluster placed at the channel index, whose TX
    // buffer leaf has the supply voltage; the cluster's location.
    FPP_LOCATION* drive(FPP_CELL* master_cell, const std::string& name, int32_t channel, int voltage) {
        FPP_LOCATION* site = channel_site(name + "_site", channel);
        FPP_LOCATION* leaf = location("HSSI_PMA_TX_BUF", name + "_leaf", site);
        const int gid = next_gid++;
        leaf->set_payload(gid);
        voltages_by_gid()[gid] = voltage;
        FPP_CELL* cluster = cell("HSSI_TX_CHANNEL_CLUSTER", name);
        cluster->place(site);
        FPP_CELL* cgb = cell("HSSI_PMA_TX_CGB", name + "_cgb", cluster);
        link(master_cell, cgb);
        return site;
    }

    HSSI_SUPPLY_VOLTAGE_PROVIDER previous = nullptr;
    int next_gid = 5000;
};

// The limit depends on the supply voltage at the channel; only the first link of a master warns.
TEST_F(XN_RATES, AMasterAboveTheLimitAtItsVoltageWarnsOnce) {
    struct CASE {
        int voltage;
        double mbps;
        bool warns;
    };
    const std::vector<CASE> cases = {
        {35, 16000, false}, {33, 16000.5, true}, {30, 15000, false}, {29, 15001, true},
        {28, 10501, true},  {26, 10500, false},  {27, 99999, false}, {31, 99999, false},
    };
    std::vector<std::string> warned;
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string name = "m" + std::to_string(i);
        FPP_CELL* made = rated_master(name, cases[i].mbps, static_cast<int>(i), 0);
        drive(made, name + "_a", 0, cases[i].voltage);
        drive(made, name + "_b", 1, cases[i].voltage);
        if (cases[i].warns) warned.push_back(name);
    }
    checker->check_xn_bonding_datarates();
    std::vector<std::string> texts = message_texts();
    ASSERT_EQ(posted_message_ids(), std::vector<unsigned>(warned.size(), XN_DATARATE_EXCEEDED));
    EXPECT_EQ(texts[0], "Transceiver PLL \"m1\" has illegal data rate of 16000.5 Mbps -- the maximum data rate when "
                        "using the xN transmitter clock network to drive bonded transmitter channels cannot exceed "
                        "16000 Mbps");
    for (size_t i = 0; i < warned.size(); ++i)
        EXPECT_NE(texts[i].find("\"" + warned[i] + "\""), std::string::npos) << i;
    EXPECT_EQ(checker->report().status(), HSSI_CHECKER_STATUS::CLEAR);
    EXPECT_TRUE(has_debug_line("Comparing Master CGB datarate 16000.5 Mbps to max_allow_xn_datarate 16000 Mbps"));
}

// More than two banks between a master (its column index modulo half the strip-0 channels) and a channel
// warns per link, and holds the status at 1; a voltage without a limit skips the span too.
TEST_F(XN_RATES, ASpanOfMoreThanTwoBanksWarnsPerLink) {
    drive(rated_master("near", 10000, 0, 4), "ch_near", 0, 33);  // 13: bank 2 against bank 0
    FPP_CELL* far = rated_master("far", 10000, 1, 6);            // 19: bank 3
    drive(far, "ch_far_a", 0, 33);
    drive(far, "ch_far_b", 5, 33);
    drive(far, "ch_far_c", 6, 33);  // bank 1
    drive(rated_master("unchecked", 10000, 2, 6), "ch_unchecked", 0, 27);
    drive(rated_master("hard_ip", 10000, 3, 6, {.hard_ip = true}), "ch_hip", 0, 33);
    drive(rated_master("sourced", 10000, 4, 6, {.master_source_found = true}), "ch_src", 0, 33);

    checker->check_xn_bonding_datarates();
    EXPECT_EQ(posted_message_ids(), (std::vector<unsigned>{XN_SPAN_EXCEEDED, XN_SPAN_EXCEEDED}));
    EXPECT_EQ(message_texts()[0], catalogue_text(XN_SPAN_EXCEEDED, {"ch_far_a", "3"}));
    EXPECT_EQ(message_texts()[0].rfind("The distance between master cgb and channel for xN Transceiver Group "
                                       "\"ch_far_a\"  is 3 banks. The maximum distance allowed is 2 banks",
                                       0),
              0u);
    EXPECT_NE(message_texts()[1].find("\"ch_far_b\""), std::string::npos);
    EXPECT_EQ(checker->report().status(), HSSI_CHECKER_STATUS::HELD_BACK);
}

// A device channel record at the site, in a new PMA-aux block of `records` records (the site's record
// first, then TX and RX records in turn), which joins strip 0's blocks; the model owns both.
void block_holding(HSSI_ERROR_MESSAGE_CHECKER* checker, CHECKER_FIXTURE& f, FPP_LOCATION* site, int records) {
    auto* block = new HSSI_CHANNEL_SET;
    CHECKER_ACCESS::pma_aux_blocks(checker).push_back(block);
    SET_ACCESS::sub_sets(checker->strip_or_create(0)).push_back(block);
    for (int i = 0; i < records; ++i) {
        const HSSI_CHANNEL_KIND kind = i % 2 == 1 ? HSSI_CHANNEL_KIND::RX : HSSI_CHANNEL_KIND::TX;
        FPP_LOCATION* at = i == 0 ? site : f.location("HSSI_TX_CHANNEL_CLUSTER", site->name() + std::to_string(i));
        HSSI_XCVR_CHANNEL* record = HSSI_XCVR_CHANNEL::construct_from_location(
            HSSI_CHECKER_CHANNEL_MODEL(*checker), at, HSSI_CLUSTER_CLASS::CHANNEL, kind, nullptr, nullptr);
        CHECKER_ACCESS::device_channels(checker).insert(record);
        SET_ACCESS::channels(block).push_back(record);
    }
}

// A side's channels count through all its blocks, as its master CGBs' column index counts through all
// its strips: four blocks of six channels in one column (the left side of an 8 x 6 part), each block's
// first master CGB (column index 3 x 2b + 1) by its block's first channel (6b), are within a bank. The
// column index is taken modulo strip 0's channels, 24 here: index 25 is bank 0, index 19 bank 3.
TEST_F(XN_RATES, TheSpanCountsBanksThroughTheSide) {
    for (int b = 0; b < 4; ++b) {
        const std::string name = "block" + std::to_string(b);
        FPP_LOCATION* site = drive(rated_master(name, 10000, b, 2 * b), name + "_ch", 6 * b, 33);
        block_holding(checker, f, site, 12);
    }
    checker->check_xn_bonding_datarates();
    EXPECT_TRUE(posted_message_ids().empty()) << message_texts().front();

    MSG_SINK::get().clear();
    drive(rated_master("wrapped", 10000, 4, 8), "wrapped_ch", 0, 33);
    drive(rated_master("far", 10000, 5, 6), "far_ch", 0, 33);
    checker->check_xn_bonding_datarates();
    EXPECT_EQ(posted_message_ids(), std::vector<unsigned>{XN_SPAN_EXCEEDED});
    EXPECT_EQ(message_texts()[0], catalogue_text(XN_SPAN_EXCEEDED, {"far_ch", "3"}));
}

// A master CGB that two groups share is checked once: one warning per link, whatever the groups.
TEST_F(XN_RATES, AMasterCgbOfTwoGroupsWarnsOncePerLink) {
    FPP_CELL* shared = rated_master("shared", 10000, 0, 6);
    GROUP_ACCESS::master_cgbs(new_model_group(checker)).push_back(shared);
    drive(shared, "ch_a", 0, 33);
    drive(shared, "ch_b", 1, 33);
    checker->check_xn_bonding_datarates();
    EXPECT_EQ(posted_message_ids(), (std::vector<unsigned>{XN_SPAN_EXCEEDED, XN_SPAN_EXCEEDED}));
}

// Without a power-supply feature no voltage is known and nothing is checked.
TEST_F(XN_RATES, NoVoltageSkipsTheChecks) {
    drive(rated_master("far", 99999, 0, 6), "ch", 0, 33);
    hssi_set_supply_voltage_provider(nullptr);
    checker->check_xn_bonding_datarates();
    EXPECT_TRUE(MSG_SINK::get().messages().empty());
    EXPECT_EQ(checker->report().status(), HSSI_CHECKER_STATUS::CLEAR);
}

}  // namespace
