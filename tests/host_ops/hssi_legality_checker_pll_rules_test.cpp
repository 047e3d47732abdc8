// The legality checker's PLL rules as the checker model's rule checks ask them: ATX PLL spacing and its
// warning by VCO band, the OTN pairing of ATX PLLs, fractional-PLL sharing and the data rate a PLL gives
// a channel.
#include "host_ops/hssi_legality_checker.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_netlist_testing.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cga/cga_interface.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dev_die_info.h"
#include "platform/gen/big_time.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/vtl/vtl_bit_vector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Calls the legality checker's PLL rules on hand-built atoms and compares verdicts, output
// arguments and posted messages with tables of expected cases. The fixture gives each test a
// device, a netlist and an emptied message sink. Its helpers write numbered parameters through the
// CGA interface, and the checker then gets the same atoms by pointer, so a parameter has to be
// written before the rule that reads it is called. Many table rows sit one hertz or one PLL apart,
// which pins the exact point where a rule switches.
constexpr int64_t GHZ = 1000000000;

// Holds the state a rule call depends on: the current device, the message sink and the checker
// instance are reached through globals, so the constructor sets them up and the destructor undoes
// the device and the checker.
struct PLL_RULES : ::testing::Test {
    PLL_RULES() {
        dev_device_set_basic_info(device, std::make_unique<DEV_BASIC_INFO>(static_cast<DEV_PART_ENUM>(1),
                                                                           static_cast<DEV_FAMILY_ENUM>(54),
                                                                           static_cast<DEV_DEVICE_ENUM>(1)));
        // The die info is built from the basic info installed just above, so the two calls cannot
        // change places.
        dev_device_set_die_info(device, std::make_unique<DEV_DIE_INFO>(device.get_basic_info()));
        // The global keeps the address of a fixture member, which is why the destructor resets it.
        dmgr_utility_set_current_device(&device);
        MSG_SINK::get().set_echo(false);
        MSG_SINK::get().clear();
        checker = HSSI_LEGALITY_CHECKER::get_instance();
    }
    // A destructor's body runs before the members are destroyed, so the checker is released and
    // the current device reset while device and netlist still exist.
    ~PLL_RULES() override {
        HSSI_LEGALITY_CHECKER::release_instance();
        dmgr_utility_set_current_device(nullptr);
    }

    // The type matters only to the sharing cases, where the checker chooses its VCO source by it;
    // the other tests leave it at 0.
    CDB_ATOM_NODE* atom(const std::string& name, int type = 0) {
        return cdb_atom_netlist_create_node(netlist, name, static_cast<CDB_ATOM_TYPE>(type), DEV_ELEMENT_ENUM{});
    }
    // ASSERT_TRUE returns from this helper only. A refused write marks the test as failed, but the
    // calling test runs on.
    static void hz(CDB_ATOM_NODE* atom, uint32_t param, int64_t value) {
        ASSERT_TRUE(cga_current_interface()->set_time_value(atom, param, BIG_TIME::from_base(value, TIME_UNIT_HZ)));
    }
    static void enumeration(CDB_ATOM_NODE* atom, uint32_t param, int value) {
        ASSERT_TRUE(cga_current_interface()->set_enum_data(atom, param, value));
    }
    // The vector is 64 bits wide because a VCO frequency such as 10000000000 Hz does not fit in
    // 32.
    static void bits(CDB_ATOM_NODE* atom, uint32_t param, uint64_t value) {
        ASSERT_TRUE(cga_current_interface()->set_bit_vector(atom, param, VTL_BIT_VECTOR::from_value(value, 64)));
    }
    // Two ATX PLLs at the VCO frequencies, with their tank selections.
    void atx_pair(int64_t fa, int64_t fb, int tank_a = 0, int tank_b = 0) {
        // Overwrites the fixture's a and b, so a looping test works on the pair made last.
        // Frequencies go to time parameter 174 and tank selections to enum parameter 57095.
        a = atom("atx_a");
        b = atom("atx_b");
        hz(a, 174, fa);
        hz(b, 174, fb);
        enumeration(a, 57095, tank_a);
        enumeration(b, 57095, tank_b);
    }
    static const std::vector<MSG_RECORD>& posted() { return MSG_SINK::get().messages(); }

    DEV_DEVICE device;
    CDB_ATOM_NETLIST netlist;
    HSSI_LEGALITY_CHECKER* checker = nullptr;
    CDB_ATOM_NODE* a = nullptr;
    CDB_ATOM_NODE* b = nullptr;
};

// The rows follow one comparison: too close when between is below required. With VCOs 99999999 Hz
// apart, 5 < 6 is too close and 6 < 6 is not.
TEST_F(PLL_RULES, AtxSpacingNeedsMoreRoomForOneVcoFrequencyByMode) {
    // The distances expected are 6 by default, 5 with cascade, 3 when both tanks are 2, and 2 with
    // gt, which wins over cascade in the last row. Tanks 2 and 1 fall back to 6.
    const struct {
        int64_t fa, fb;
        int tank_a, tank_b;
        int32_t between;
        bool cascade, gt;
        bool too_close;
        int32_t required;  // -1: left as it was
    } cases[] = {
        {10 * GHZ, 10 * GHZ + 99999999, 0, 0, 5, false, false, true, 6},
        {10 * GHZ, 10 * GHZ, 0, 0, 6, false, false, false, 6},
        {10 * GHZ, 10 * GHZ + 100000000, 0, 0, 0, false, false, false, -1},  // other frequencies never clash
        {10 * GHZ, 10 * GHZ, 0, 0, 4, true, false, true, 5},
        {10 * GHZ, 10 * GHZ, 0, 0, 5, true, false, false, 5},
        {10 * GHZ, 10 * GHZ, 2, 2, 2, false, false, true, 3},
        {10 * GHZ, 10 * GHZ, 2, 1, 5, false, false, true, 6},
        {10 * GHZ, 10 * GHZ, 2, 2, 3, false, false, false, 3},
        {10 * GHZ, 13 * GHZ, 0, 0, 1, false, true, true, 2},  // GT: frequencies do not matter
        {10 * GHZ, 10 * GHZ, 0, 0, 2, true, true, false, 2},
    };
    for (const auto& c : cases) {
        atx_pair(c.fa, c.fb, c.tank_a, c.tank_b);
        // Reset for each row: the checker leaves required alone when the frequencies are 100 MHz
        // or more apart and gt is off, and a value carried over from the row before would hide
        // that.
        int32_t required = -1;
        EXPECT_EQ(checker->hssi_are_atx_plls_too_close(a, b, c.between, required, c.cascade, c.gt), c.too_close)
            << c.fb << " " << c.between;
        EXPECT_EQ(required, c.required) << c.fb << " " << c.between;
    }
}

TEST_F(PLL_RULES, TheSpacingWarningTakesTheRoomOfTheVcoBand) {
    // The lower band includes both its ends, 7.2 GHz and 11.4 GHz, and asks for 6 with neither
    // flag set. One hertz above 11.4 GHz the upper band begins, where the flags decide: 3 for
    // both_plain, 2 for both_gt.
    const struct {
        int64_t fa, fb;
        int32_t between;
        bool both_gt, both_plain;
        const char* posted;  // the required distance and band in the text; null: no warning
    } cases[] = {
        {7200000000, 7200000000, 5, false, false, "placed 6 ATX PLLs apart"},
        {11400000000, 11400000000, 5, false, false, "between 7.2 GHz and 11.4 GHz"},
        {7200000000, 7200000000, 6, false, false, nullptr},
        {12 * GHZ, 12 * GHZ, 2, false, true,
         "between 11.4 GHz and 14.4 GHz, when two ATX PLLs operate at the "
         "same VCO frequency (within 100 MHz), they must be placed 3"},
        {12 * GHZ, 12 * GHZ, 3, false, true, nullptr},
        {12 * GHZ, 12 * GHZ, 1, true, false, "placed 2 ATX PLLs apart"},
        {12 * GHZ, 12 * GHZ, 2, true, false, nullptr},
        {11400000001, 11400000001, 0, false, false, nullptr},  // neither set: no rule
        {15 * GHZ, 15 * GHZ, 0, true, true, nullptr},          // above every band
        {7 * GHZ, 7 * GHZ, 0, true, true, nullptr},            // below every band
        {12 * GHZ, 12 * GHZ + 100000000, 0, true, true, nullptr},
    };
    for (const auto& c : cases) {
        // The expected count, one or none, is for this row's call alone.
        MSG_SINK::get().clear();
        atx_pair(c.fa, c.fb);
        // Return value and sink have to agree: true goes with exactly one message, false with an
        // empty sink.
        EXPECT_EQ(checker->hssi_warn_atx_plls_too_close(a, b, c.between, c.both_gt, c.both_plain), c.posted != nullptr)
            << c.fa << " " << c.between;
        // A fatal assertion, because posted()[0] below needs an element to read.
        ASSERT_EQ(posted().size(), c.posted != nullptr ? 1u : 0u) << c.fa << " " << c.between;
        if (c.posted == nullptr) continue;
        EXPECT_NE(posted()[0].text.find(c.posted), std::string::npos) << posted()[0].text;
        EXPECT_NE(
            posted()[0].text.find("ATX PLLs atx_a and atx_b are " + std::to_string(c.between) + " ATX PLLs apart"),
            std::string::npos)
            << posted()[0].text;
    }
}

TEST_F(PLL_RULES, OtnPairsAndFractionalPllSharing) {
    // One hertz inside the 100 MHz limit; near the end of the pair checks, b moves to 100000000 Hz
    // away and the verdict turns false.
    atx_pair(10 * GHZ, 10 * GHZ + 99999999);
    CDB_ATOM_NODE* fa = atom("fpll_a");
    CDB_ATOM_NODE* fb = atom("fpll_b");
    enumeration(fa, 1878, 1);
    enumeration(fb, 1878, 1);
    enumeration(fa, 1889, 0);
    enumeration(fb, 1889, 0);
    enumeration(a, 57096, 1);
    enumeration(b, 57096, 0);
    // Both start as false, so the true values checked below must have been written by the call.
    bool otu = false;
    bool ban01 = false;
    EXPECT_TRUE(checker->hssi_check_atx_pll_pair_modes(a, b, fa, fb, otu, ban01));
    EXPECT_TRUE(otu);
    EXPECT_TRUE(ban01);
    // The pairs become 0 and 2 for parameter 1889, and 1 and 2 for 57096. The call still returns
    // true but has to write false over the true values left in both flags.
    enumeration(fb, 1889, 2);
    enumeration(b, 57096, 2);
    EXPECT_TRUE(checker->hssi_check_atx_pll_pair_modes(a, b, fa, fb, otu, ban01));
    EXPECT_FALSE(otu);
    EXPECT_FALSE(ban01);
    // Parameter 1878 has to be 1 on both fPLLs; losing it on one is enough for a false verdict.
    enumeration(fb, 1878, 0);
    EXPECT_FALSE(checker->hssi_check_atx_pll_pair_modes(a, b, fa, fb, otu, ban01));
    // Restored first, so that the next false verdict comes from the VCO distance alone.
    enumeration(fb, 1878, 1);
    hz(b, 174, 10 * GHZ + 100000000);
    EXPECT_FALSE(checker->hssi_check_atx_pll_pair_modes(a, b, fa, fb, otu, ban01));

    // Sharing: the VCOs within 50 MHz and the fPLL's counter the ATX PLL kind looks at.
    const struct {
        // The unused counter often holds a value that would give the opposite answer: type 119
        // accepts D = 1 beside C = 9 and refuses D = 2 beside C = 1. Type 134 accepts C = 1 but
        // not 2, type 167 C = 3 but not 4. The 50 MHz limit itself still shares, one hertz more
        // does not.
        int type;
        int64_t atx_hz, fpll_hz;
        uint64_t counter_c, counter_d;
        bool shares;
    } cases[] = {
        {119, 10 * GHZ, 10 * GHZ + 50000000, 9, 1, true},  // VCO from bit vector 4489, counter D
        {119, 10 * GHZ, 10 * GHZ, 1, 2, false},
        {119, 10 * GHZ, 10 * GHZ + 50000001, 0, 0, false},
        {134, 10 * GHZ, 10 * GHZ, 1, 9, true},  // VCO from bit vector 4605, counter C
        {134, 10 * GHZ, 10 * GHZ, 2, 0, false},
        {167, 10 * GHZ, 10 * GHZ, 3, 9, true},  // VCO from time parameter 174
        {167, 10 * GHZ, 10 * GHZ, 4, 0, false},
        {100, 10 * GHZ, 10 * GHZ, 0, 0, false},
    };
    for (const auto& c : cases) {
        CDB_ATOM_NODE* atx = atom("atx", c.type);
        // The frequency goes where the checker reads it for this type. Type 100 gets a matching
        // one as well, so its refusal is due to the type.
        if (c.type == 119)
            bits(atx, 4489, static_cast<uint64_t>(c.atx_hz));
        else if (c.type == 134)
            bits(atx, 4605, static_cast<uint64_t>(c.atx_hz));
        else
            hz(atx, 174, c.atx_hz);
        CDB_ATOM_NODE* fpll = atom("fpll");
        hz(fpll, 78, c.fpll_hz);
        bits(fpll, 2315, c.counter_c);
        bits(fpll, 2664, c.counter_d);
        EXPECT_EQ(checker->hssi_pll_feeds_channel_within_50mhz(atx, fpll), c.shares) << c.type << " " << c.fpll_hz;
    }
}

TEST_F(PLL_RULES, ThePllClocksHalfTheDataRateTimesTheCgbDividers) {
    CDB_ATOM_NODE* pll = atom("pll");
    CDB_ATOM_NODE* cgb = atom("cgb");
    CDB_ATOM_NODE* master = atom("master");
    // 10 Gbit/s through a CGB dividing by 2 and a master dividing by 4: 40 GHz, within one per cent.
    ASSERT_TRUE(cga_current_interface()->set_time_value(cgb, 185, BIG_TIME::from_base(10 * GHZ, TIME_UNIT_BPS)));
    // The dividers are stored as enum values, 1 for a division by 2 and 2 for a division by 4.
    // Half of 10 Gbit/s is 5 GHz, and 5 GHz x 2 x 4 = 40 GHz.
    enumeration(cgb, 16170, 1);
    enumeration(master, 16170, 2);
    // One per cent of 40 GHz is 400 MHz, so an excess of 399 MHz still passes.
    hz(pll, 5, 40 * GHZ + 399000000);
    EXPECT_TRUE(checker->hssi_check_pll_data_rate_matches_channel(pll, "ch0", cgb, master, true));
    EXPECT_TRUE(posted().empty());
    // Parameter 73 stands in for an output clock of 0.
    hz(pll, 5, 0);
    hz(pll, 73, 40 * GHZ);
    EXPECT_TRUE(checker->hssi_check_pll_data_rate_matches_channel(pll, "ch0", cgb, master, true));

    // Parameter 5 is still 0, so this clock counts, and 1 GHz is beyond the tolerance. The message
    // offers both ways out: the clock the channel needs, 40000 MHz, or the rate this clock gives,
    // 41 GHz / 8 x 2 = 10250 Mbps.
    hz(pll, 73, 41 * GHZ);
    EXPECT_FALSE(checker->hssi_check_pll_data_rate_matches_channel(pll, "ch0", cgb, master, true));
    ASSERT_EQ(posted().size(), 1u);
    EXPECT_NE(posted()[0].text.find("PLL:< pll > and HSSI channel < ch0 >"), std::string::npos) << posted()[0].text;
    EXPECT_NE(posted()[0].text.find("to 40000 MHz, or the HSSI channel data rate to 10250 Mbps"), std::string::npos)
        << posted()[0].text;

    // PMA widths of a bonded group's master and its CGB.
    MSG_SINK::get().clear();
    // The clock matches again, so only the widths can fail the next calls.
    hz(pll, 73, 40 * GHZ);
    enumeration(master, 16106, 3);
    enumeration(cgb, 16161, 4);
    // The widths 3 and 4 differ, but with the last argument false they are not compared. The
    // single message counted below also shows that this call posted none.
    EXPECT_TRUE(checker->hssi_check_pll_data_rate_matches_channel(pll, "ch0", cgb, master, false));
    EXPECT_FALSE(checker->hssi_check_pll_data_rate_matches_channel(pll, "ch0", cgb, master, true));
    ASSERT_EQ(posted().size(), 1u);
    EXPECT_NE(posted()[0].text.find("< master >"), std::string::npos) << posted()[0].text;

    // A null PLL or CGB is answered with false, not an internal error.
    EXPECT_FALSE(checker->hssi_check_pll_data_rate_matches_channel(nullptr, "ch0", cgb, master, true));
    EXPECT_FALSE(checker->hssi_check_pll_data_rate_matches_channel(pll, "ch0", nullptr, master, true));
}

}  // namespace
