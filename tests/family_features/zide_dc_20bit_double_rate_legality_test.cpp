// The 20-bit double-rate rule on a generated ZC part: TX channels built from their blocks' parameters
// and the clock that drives the PLD adapter's core-clock input; the rule reports exactly the channels
// that run double rate into a 20-bit serializer without byte serializer and lack an fPLL clock.
#include "family_features/zide_dc_20bit_double_rate_legality.h"

#include "device_model/hssi_util.h"
#include "family_modules/zide_dc_fpp_module.h"
#include "modules/hssi_feature_context.h"
#include "platform/cdb/cdb_atom_clock_kinds.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_hdpldadapt_tx_chnl_pld_clk1_sel.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/dev/dsym.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/vtl/vtl_enum_translator_testing.h"
#include "tests/support/internal_error.h"
#include "tests/support/zc_ze_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zide_dc_20bit_double_rate_legality_test {

namespace {

// Describes TX channels as plain records, builds each as a cluster of blocks with a clock net,
// runs the pre-placement check and compares the reported texts with the expected ones. The
// LEGALITY constructor joins part, module, context and feature; after that add() turns a CHANNEL
// into cells and atoms, and the check has to come after the add() calls. Violations come back
// through the shared message sink, from which reported() picks those with the rule's number, while
// message() spells out the text for a channel and an input port.
enum class DRIVER { NONE, FPLL, CMU_FPLL, CORE_FPLL, OTHER, THROUGH_TO_FPLL, THROUGH_TO_OTHER };

// A channel that breaks the rule unless a field says otherwise.
struct CHANNEL {
    // The cases fill this struct by position, so the order of the fields must stay. {"sel1_other",
    // DRIVER::OTHER, 3, 0, 0, 0, 1, 1} sets ser_mode to 3, the next three fields to 0,
    // hssiadapt_fifo_width to 1 and pld_clk1_sel to 1.
    const char* name;
    DRIVER driver = DRIVER::OTHER;
    // 3 is the 20-bit setting; the case with 2 is not reported.
    int ser_mode = 3;
    // With 0 the byte serializer setting below decides; with 1 it is ignored, and a channel with
    // byte_ser at 1 is still reported.
    int pcs_tx_clk_source = 0;
    int byte_ser = 0;
    // Double rate takes both widths together, 0 here and 1 in the next field; changing either one
    // exempts the channel.
    int pldadapt_fifo_width = 0;
    int hssiadapt_fifo_width = 1;
    // Chooses the adapter input that has to carry the fPLL clock: 26939 for 1, 26940 for 0.
    int pld_clk1_sel = 0;
    // False leaves the block with ser_mode out of the channel, and such a channel is not reported.
    bool cgb = true;
};

FPP_SYMBOL element(int e) { return PCC_TRANSLATOR::get().element_to_symbol(static_cast<DEV_ELEMENT_ENUM>(e)); }

struct LEGALITY : ::testing::Test {
    // Members are destroyed in reverse order, so the feature and the context go before the module
    // and the part whose addresses they were given.
    XCVR_PART_FIXTURE part{SYNTH_XCVR_FAMILY::ZC};
    ZIDE_DC_FPP_MODULE module;
    HSSI_FEATURE_CONTEXT context;
    ZIDE_DC_20BIT_DOUBLE_RATE_LEGALITY feature;

    LEGALITY() {
        part.attach(module);
        context.m_fpp_design = &part.fpp_design;
        context.m_module = &module;
        feature.set_context(&context);
        MSG_SINK::get().set_echo(false);
    }

    // Makes an atom with one enum parameter, wraps it in a cell of the matching type and hangs it
    // under the channel. The cell is returned because add() still needs the adapter's atom.
    FPP_CELL* block(FPP_CELL* channel, const std::string& name, int e, uint32_t param, int value) {
        FPP_CELL* c =
            module.create_cell(element(e), part.builder.atom(name, static_cast<uint16_t>(e)).enum_param(param, value));
        channel->add_child(c);
        return c;
    }
    // The clock sources share element type 1 and output port 1, so the basic type is what tells an
    // fPLL from another source.
    CDB_ATOM_NODE* clock(const std::string& name, uint16_t basic_type) {
        return part.builder.atom(name, 1).basic_type(basic_type).out(1);
    }

    void add(const CHANNEL& c) {
        const std::string n = c.name;
        FPP_CELL* channel = module.create_cell(FPP_SYMBOL::use("HSSI_TX_CHANNEL_CLUSTER"), n);
        block(channel, n + "_pcs_if", 3383, 16353, c.pcs_tx_clk_source);
        if (c.cgb) block(channel, n + "_cgb", 3377, 16161, c.ser_mode);
        block(channel, n + "_8g", 3368, 2446, c.byte_ser);
        block(channel, n + "_hssiadapt", 3433, 2611, c.hssiadapt_fifo_width);
        FPP_CELL* adapter = block(channel, n + "_pldadapt", 3490, 15832, c.pldadapt_fifo_width);
        CDB_ATOM_NODE* adapter_atom = module.get_atom_from_fpp_cell(adapter);
        CDB_NETLIST_BUILDER::edit(adapter_atom).enum_param(15868, c.pld_clk1_sel);
        // Follows pld_clk1_sel, so the clock is connected to the input that the select names. Any
        // value but 1 gives 26940, including the unknown value 2.
        const uint32_t core_clock = c.pld_clk1_sel == 1 ? 26939 : 26940;

        CDB_ATOM_NODE* source = nullptr;
        switch (c.driver) {
        case DRIVER::NONE:
            break;
        case DRIVER::FPLL:
            source = clock(n + "_fpll", CDB_BASIC_TYPE_HSSI_FPLL);
            break;
        case DRIVER::CMU_FPLL:
            source = clock(n + "_cmu_fpll", CDB_BASIC_TYPE_HSSI_CMU_FPLL);
            break;
        case DRIVER::CORE_FPLL:
            source = clock(n + "_core_fpll", CDB_BASIC_TYPE_HSSI_CORE_FPLL);
            break;
        case DRIVER::OTHER:
            source = clock(n + "_iopll", 1);
            break;
        case DRIVER::THROUGH_TO_FPLL:
        case DRIVER::THROUGH_TO_OTHER: {
            source = clock(n + "_through", CDB_BASIC_TYPE_HSSI_CLOCK_PASSTHROUGH);
            CDB_ATOM_NODE* behind =
                clock(n + "_behind", c.driver == DRIVER::THROUGH_TO_FPLL ? CDB_BASIC_TYPE_HSSI_FPLL : 1);
            // The source behind drives the pass-through's input, and the pass-through drives the
            // adapter. An fPLL there is found only by looking through the atom in between.
            CDB_NETLIST_BUILDER::connect(behind, 1, source, 3622);
            break;
        }
        }
        // DRIVER::NONE leaves source null and the core clock input unconnected, which the rule
        // reports like a wrong clock.
        if (source != nullptr) CDB_NETLIST_BUILDER::connect(source, 1, adapter_atom, core_clock);
    }

    // Keeps the order in which the messages were sent, since the test compares the whole sequence.
    std::vector<std::string> reported() const {
        std::vector<std::string> texts;
        for (const MSG_RECORD& m : MSG_SINK::get().messages())
            if (m.id == 18620) texts.push_back(MSG_SINK::display_text(m.text));
        return texts;
    }
    // The port is part of the text, so a report that names the input not selected by pld_clk1_sel
    // does not match.
    static std::string message(const std::string& channel, uint32_t port) {
        return "TX channel adapter " + channel + "_pldadapt" +
               " in double data rate transfer mode feeding a 20-bit serializer and with its byte serializer disabled "
               "must have its " +
               dsym_enum_to_string(static_cast<DB_INPUT_PORT_TYPE>(port), DSYM_STRING_NAME) +
               " input (tx_coreclkin) fed by an fPLL";
    }
};

TEST_F(LEGALITY, OnlyDoubleRate20BitChannelsWithoutByteSerializerNeedAnFpll) {
    const CHANNEL channels[] = {
        {"fpll", DRIVER::FPLL},
        {"cmu_fpll", DRIVER::CMU_FPLL},
        {"core_fpll", DRIVER::CORE_FPLL},
        {"through_to_fpll", DRIVER::THROUGH_TO_FPLL},
        {"other"},
        {"unconnected", DRIVER::NONE},
        {"through_to_other", DRIVER::THROUGH_TO_OTHER},
        {"sel1_other", DRIVER::OTHER, 3, 0, 0, 0, 1, 1},
        {"sel1_fpll", DRIVER::FPLL, 3, 0, 0, 0, 1, 1},
        {"not_20_bit", DRIVER::OTHER, 2},
        {"pcs_clock_source", DRIVER::OTHER, 3, 1, 1},  // the byte serializer setting does not count then
        {"byte_serializer_on", DRIVER::OTHER, 3, 0, 1},
        {"single_rate_pld", DRIVER::OTHER, 3, 0, 0, 1, 1},
        {"single_rate_hssi", DRIVER::OTHER, 3, 0, 0, 0, 0},
        {"no_cgb", DRIVER::OTHER, 3, 0, 0, 0, 1, 0, false},
    };
    // All the channels stand in one design, so a single run must report each offender and not stop
    // at the first.
    for (const CHANNEL& c : channels) add(c);
    EXPECT_FALSE(feature.pre_placement_legality_checks());
    // Five of the channels break the rule, expected in the order they were added. through_to_fpll
    // is absent because its clock comes from an fPLL behind the pass-through, while
    // through_to_other has the same pass-through with another source behind it.
    EXPECT_EQ(reported(), (std::vector<std::string>{message("other", 26940), message("unconnected", 26940),
                                                    message("through_to_other", 26940), message("sel1_other", 26939),
                                                    message("pcs_clock_source", 26940)}));
}

TEST_F(LEGALITY, AnUnknownClockSelectIsAnInternalError) {
    // Gives value 2 a name in the translator, so that the internal error can be checked for the
    // setting's text.
    vtl_enum_translator_set_string(static_cast<CDB_HDPLDADAPT_TX_CHNL_PLD_CLK1_SEL_ENUM>(2), "pld_clk1_dcm");
    add({"bad", DRIVER::OTHER, 3, 0, 0, 0, 1, 2});
    EXPECT_INTERNAL_ERROR(feature.pre_placement_legality_checks(), "Unsupported pld_clk1_sel setting pld_clk1_dcm");
}

TEST_F(LEGALITY, TheSwitchIsReadOnceAndOffPassesEverything) {
    cfg_set_value("20bit_double_rate_tx_pld_clk", "off");
    add({"other"});
    EXPECT_TRUE(feature.pre_placement_legality_checks());
    // The first check has already read the switch as off. Turning it on now changes nothing for
    // this feature object, so the channel that breaks the rule passes again.
    cfg_set_value("20bit_double_rate_tx_pld_clk", "on");
    EXPECT_TRUE(feature.pre_placement_legality_checks());
    EXPECT_TRUE(reported().empty());
}

}  // namespace

}  // namespace zide_dc_20bit_double_rate_legality_test
