// The model build on a generated ZB part: three TX channels clocked by one LC PLL whose reference clock
// comes from one pin form one group, and that group's face fits the part's first strip.
#include "checker/hssi_channel_set.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_singleton.h"
#include "checker/hssi_face.h"
#include "checker/hssi_fpp_symbol_of_element.h"
#include "checker/hssi_resource_usage.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "device_model/hssi_device_builder.h"
#include "device_model/hssi_device_info.h"
#include "device_model/hssi_fpp_device_builder_if.h"
#include "foundation/hssi_element_enum_set.h"
#include "foundation/hssi_fpp_common_symbols.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_netlist_testing.h"
#include "platform/cdb/cdb_chip_db_entry.h"
#include "platform/dev/dsym.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/pcc_die_gid_info.h"
#include "platform/fpp/pcc_module.h"
#include "platform/fpp/pcc_module_testing.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "platform_fixtures/synth/synth_xcvr_io_locations.h"
#include "platform_fixtures/synth/synth_xcvr_pads.h"
#include "tests/support/checker_fixture.h"

#include "tests/support/checker_test_access.h"
#include "tests/support/generated_placer_part.h"
#include "tests/support/symbols.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Builds a generated part and a small hand-made design, then lets the checker form its model from
// them and inspects the result. SetUp makes the part, hands the design and the netlist entry to
// the framework and builds the device; the test then adds cells and links, and acquiring the
// holder turns them into channels and groups. The groups are packed into faces, whose usage is
// compared with a strip. The holder is process-wide, so TearDown releases it.
struct GENERATED_GROUPS : ::testing::Test, GENERATED_PLACER_PART {
    void SetUp() override {
        make({.family = SYNTH_XCVR_FAMILY::ZB, .strips = 2, .channels_per_strip = 6}, true);
        pcc_module_set_fpp_design(framework, &design);
        pcc_module_set_chip_db_entry(framework, &chip_db_entry);
        ASSERT_TRUE(build_device());
    }
    void TearDown() override {
        // The test never releases the holder itself, so this also covers a test that stops early
        // at a failed ASSERT. When SetUp fails before any acquire there is no holder, hence the
        // null check.
        if (HSSI_ERROR_MESSAGE_SINGLETON::get() != nullptr) HSSI_ERROR_MESSAGE_SINGLETON::release();
    }

    // An I/O cluster under the parent with a pin (an atom of the name) and, when asked, an output buffer.
    FPP_CELL* pin(const std::string& name, FPP_CELL* parent, bool output_buffer) {
        return GENERATED_PLACER_PART::pin(netlist, name, parent, output_buffer);
    }

    FPP_DESIGN design;
    CDB_ATOM_NETLIST netlist;
    // Takes the address of netlist, so it must stay declared after it: members are constructed in
    // declaration order and destroyed in reverse.
    CDB_CHIP_DB_ENTRY chip_db_entry{&netlist};
    NO_PAIRING_MODULE module;
};

TEST_F(GENERATED_GROUPS, TheModelBuildFormsTheGroupAndItsFaceFitsAStrip) {
    FPP_CELL* pll_group = cell("LC_PLL_GROUP", "pll_group");
    FPP_CELL* pll = cell("HSSI_LC_PLL", "pll", pll_group);
    FPP_CELL* select = cell("LC_REFCLK_SELECT", "pll_select", pll_group);
    FPP_LINK::create(pin("refclk", nullptr, false), sym("O"), select, sym("IN"), false);
    for (int i = 0; i < 3; ++i) {
        const std::string name = "tx" + std::to_string(i);
        FPP_CELL* channel = cell("HSSI_TX_CHANNEL_CLUSTER", name);
        pin(name + "_pin", channel, true);
        // The group is later expected to be named "top|phy", which is the part of this path ahead
        // of the tessik_xcvr level, the same for all three channels.
        cell("HSSI_PMA_TX_SER", "top|phy|tessik_xcvr|" + name + "_ser", channel);
        // Every channel has its own CGB, but all three are fed by the same PLL cell. That shared
        // source is what ties them into one group instead of three.
        FPP_LINK::create(pll, sym("CLK"), cell("HSSI_PMA_TX_CGB", name + "_cgb", channel), sym("CLK_IN[0]"), false);
    }
    // Must come after all cells and links exist: the channels and groups are read right below with
    // no further build call, so the model reflects the design as it stands at this point.
    HSSI_ERROR_MESSAGE_CHECKER* checker = HSSI_ERROR_MESSAGE_SINGLETON::acquire(&module, &design, &device)->checker();

    ASSERT_EQ(CHECKER_ACCESS::design_channels(checker).size(), 3u);
    // An ASSERT, because front() on an empty list would be undefined.
    ASSERT_EQ(CHECKER_ACCESS::groups(checker).size(), 1u);
    const HSSI_XCVR_GROUP* group = CHECKER_ACCESS::groups(checker).front();
    EXPECT_EQ(group->xcvr_channels().size(), 3u);
    EXPECT_EQ(group->name(), "top|phy");
    EXPECT_EQ(group->refclk_pad_atoms().size(), 1u);
    for (const HSSI_XCVR_CHANNEL* channel : CHECKER_ACCESS::design_channels(checker))
        EXPECT_EQ(channel->group(), group);

    // Raw pointers that add_group_to_face appends to; the test owns them and deletes them at the
    // end.
    std::vector<HSSI_FACE*> faces;
    for (HSSI_XCVR_GROUP* each : CHECKER_ACCESS::groups(checker)) checker->add_group_to_face(faces, each);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(faces[0]->usage().m_tx_channels, 3);
    EXPECT_EQ(faces[0]->usage().m_lc_plls, 1);
    ASSERT_NE(checker->strip(0), nullptr);
    // The face needs three TX channels and one LC PLL, while each strip of this part was made with
    // six channels.
    EXPECT_EQ(checker->strip(0)->fit_usage(faces[0]->usage(), false), HSSI_FIT::FITS);
    for (HSSI_FACE* face : faces) delete face;
}

}  // namespace
