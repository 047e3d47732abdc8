// Factories by example, and what callers do with their results when the user suppressed
// a message.
#include "messages/hssi_messages.h"

#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

TEST(HssiMessageFactory, ExactResults) {
    struct CASE {
        std::unique_ptr<MSG_BASE> msg;
        MSG_POST_TYPE post_type;
        unsigned int id;
        int level;
        const char* text;
    };
    CASE cases[] = {
        {std::unique_ptr<MSG_BASE>(msg_EHSSI_HSSI_3VIO_LOC_CONFLICT("A", 2, "P1")), MSG_POST_ERROR, 20621, 1,
         "3V I/O A has 2 enable signals and is locked at pins P1 of the same 3V I/O set. Only two enable signals "
         "are allowed./EHSSI_HSSI_3VIO_LOC_CONFLICT"},
        // Insert 3 comes first in the text and insert 2 twice; parameters still go by number.
        {std::unique_ptr<MSG_BASE>(msg_WHSSI_HSSI_ATT_REFCLK_LOC_MSG("PIN_A", "PIN_B", "refclk")), MSG_POST_WARNING,
         11931, 1,
         "Reference clock pin refclk for ATT channel is locked to PIN_A, lock to PIN_B to use direct route between "
         "PIN_B and the RX channel./WHSSI_HSSI_ATT_REFCLK_LOC_MSG"},
        // The one line break, followed by two blanks.
        {std::unique_ptr<MSG_BASE>(msg_EHSSI_HSSI_ILLEGAL_GT_LOCATION("ch0", "X0Y1", "X0Y2 X0Y3")), MSG_POST_ERROR,
         13114, 1,
         "ch0 is a GT channel, and is assigned to location X0Y1, which is a non-GT location.\n  X0Y2 X0Y3 are valid "
         "GT channel locations./EHSSI_HSSI_ILLEGAL_GT_LOCATION"},
        // No arguments: the stored text alone.
        {std::unique_ptr<MSG_BASE>(msg_EHSSI_HSSI_CLKUSR_NOT_INSTANTITATED()), MSG_POST_ERROR, 17950, 1,
         "Pin corresponding to CLKUSR has not been reserved in the device. Cannot perform unused RX clock "
         "workaround./EHSSI_HSSI_CLKUSR_NOT_INSTANTITATED"},
        // No level call; the trailing blank before the slash belongs to the text.
        {std::unique_ptr<MSG_BASE>(msg_EHSSI_HSSI_CDR_PLL_TX_CH_MISMATCH_LOCATION("pll", "L1", "L2")), MSG_POST_ERROR,
         16033, 0,
         "CDR PLL \"pll\" is assigned to illegal location \"L1\". Change the location assignment to \"L2\". "
         "/EHSSI_HSSI_CDR_PLL_TX_CH_MISMATCH_LOCATION"},
        // An empty string fills its insert with nothing; four leading blanks are kept.
        {std::unique_ptr<MSG_BASE>(msg_IHSSI_HSSI_INVALID_VCCER_VCCET_VOLTAGE_INSTANCE("", "top|x")), MSG_POST_INFO,
         15250, 0, "    data-rate:   instance: top|x/IHSSI_HSSI_INVALID_VCCER_VCCET_VOLTAGE_INSTANCE"},
        {std::unique_ptr<MSG_BASE>(msg_WHSSI_HSSI_DYNAMIC_RECONFIG_PLL("pll")), MSG_POST_WARNING, 19427, 2, nullptr},
        {std::unique_ptr<MSG_BASE>(msg_EZIDE_DDICA_CORE_SUPPORTED()), MSG_POST_ERROR, 22664, 0, nullptr},
        {std::unique_ptr<MSG_BASE>(msg_EHSSI_HSSI_INPUT_NOT_CONNECTED_TO_PLDCORE_MSG("i", 1, "e", "p", -2, "f", "n")),
         MSG_POST_ERROR, 11192, 1,
         "Input port \"i[1]\" of \"e\" cannot connect to PLD port \"p[-2]\" of \"f\" for node "
         "\"n\"./EHSSI_HSSI_INPUT_NOT_CONNECTED_TO_PLDCORE_MSG"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(c.msg, nullptr);
        EXPECT_EQ(c.msg->post_type(), c.post_type);
        EXPECT_EQ(c.msg->id(), c.id);
        EXPECT_EQ(c.msg->severity_level(), c.level);
        if (c.text != nullptr) {
            EXPECT_EQ(c.msg->text(), c.text);
        }
    }
}

// The warning that tells the user to silence it by its own identifier, 24432.
TEST(HssiMessageFactory, SuppressedWarningIsANullMessageThatBehavesLikeAnyOther) {
    MSG_INDEX* index = MSG_INDEX::get_default_index();
    MSG_SINK::get().clear();
    msg_index_suppress(*index, 24432);

    // Posted at once, then deleted.
    std::unique_ptr<MSG_W> posted(msg_WHSSI_HSSI_DISABLE_PRESERVATION_OF_UNUSED_XCVR_CHANNEL("bank 1", "pin_a"));
    ASSERT_NE(posted, nullptr);
    ASSERT_NE(dynamic_cast<MSG_W_NULL*>(posted.get()), nullptr);
    EXPECT_EQ(posted->id(), 0u);
    EXPECT_TRUE(posted->text().empty());
    posted->post();
    posted.reset();
    EXPECT_TRUE(MSG_SINK::get().messages().empty());

    // Kept in a caller's list, then attached under a parent that is posted and deleted.
    std::vector<MSG_POST*> collected{msg_WHSSI_HSSI_DISABLE_PRESERVATION_OF_UNUSED_XCVR_CHANNEL("bank 2", "pin_b"),
                                     msg_IHSSI_HSSI_BTI_REF_INFO("detail")};
    auto parent = std::unique_ptr<MSG_E>(msg_EHSSI_HSSI_BTI_INFO_EEE("summary"));
    for (MSG_POST* msg : collected) parent->add_msg(msg);
    parent->post();
    parent.reset();
    ASSERT_EQ(MSG_SINK::get().messages().size(), 1u);
    const MSG_RECORD& record = MSG_SINK::get().messages()[0];
    EXPECT_EQ(record.text, "summary/EHSSI_HSSI_BTI_INFO_EEE");
    ASSERT_EQ(record.sub_msgs.size(), 1u);  // the null warning shows nothing
    EXPECT_EQ(record.sub_msgs[0].text, "detail/IHSSI_HSSI_BTI_REF_INFO");

    // The index is asked on every call: lifting the suppression takes effect at once.
    msg_index_unsuppress(*index, 24432);
    std::unique_ptr<MSG_W> real(msg_WHSSI_HSSI_DISABLE_PRESERVATION_OF_UNUSED_XCVR_CHANNEL("bank 3", "pin_c"));
    EXPECT_FALSE(real->is_null());
    EXPECT_EQ(real->id(), 24432u);
}

TEST(HssiMessageFactory, SuppressedInformationIsANullMessage) {
    msg_index_suppress(*MSG_INDEX::get_default_index(), 15250);
    std::unique_ptr<MSG_I> msg(msg_IHSSI_HSSI_INVALID_VCCER_VCCET_VOLTAGE_INSTANCE("10G", "top|x"));
    EXPECT_NE(dynamic_cast<MSG_I_NULL*>(msg.get()), nullptr);
    msg_index_unsuppress(*MSG_INDEX::get_default_index(), 15250);
}

TEST(HssiMessageFactory, SuppressedErrorIsStillBuiltInFull) {
    msg_index_suppress(*MSG_INDEX::get_default_index(), 20621);
    std::unique_ptr<MSG_E> msg(msg_EHSSI_HSSI_3VIO_LOC_CONFLICT("A", 2, "P1"));
    EXPECT_FALSE(msg->is_null());
    EXPECT_EQ(msg->id(), 20621u);
    EXPECT_EQ(msg->severity_level(), 1);
    EXPECT_EQ(msg->args(), (std::vector<std::string>{"A", "2", "P1"}));
    msg_index_unsuppress(*MSG_INDEX::get_default_index(), 20621);
}
