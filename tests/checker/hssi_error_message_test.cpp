// The checker-model holder: one holder per process, counted references, and the checks that find
// nothing yet but honour their switches.
#include "checker/hssi_error_message.h"
#include "checker/hssi_error_message_checker.h"
#include "platform/cfg/cfg.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

namespace {

// Checks the process-wide holder through its static acquire, instance and release calls, and runs
// its checks against an almost empty design. The first acquire fixes the module, design and device
// pointers, and later ones only raise the count. Because the holder outlives a test body, each
// test gives back what it acquired; a leftover holder would hand its old pointers to the next
// test. The module pointers are made-up addresses, 0x1000 for 1 and 0x2000 for 2, which the tests
// use only to tell modules apart.
HSSI_CHECKER_MODULE_IF* fake_module(int n) { return reinterpret_cast<HSSI_CHECKER_MODULE_IF*>(0x1000 * n); }

TEST(HssiErrorMessageSingleton, KeepsTheFirstCreatorsPointersUntilTheLastRelease) {
    FPP_DESIGN design_a, design_b;
    FPP_DEVICE device_a, device_b;
    HSSI_ERROR_MESSAGE_SINGLETON* first = HSSI_ERROR_MESSAGE_SINGLETON::acquire(fake_module(1), &design_a, &device_a);
    EXPECT_EQ(first->m_count, 1);
    EXPECT_EQ(first->m_enabled, 1);
    ASSERT_NE(first->m_checker, nullptr);

    HSSI_ERROR_MESSAGE_SINGLETON* second = HSSI_ERROR_MESSAGE_SINGLETON::acquire(fake_module(2), &design_b, &device_b);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->m_count, 2);
    EXPECT_EQ(second->m_module, fake_module(1));
    EXPECT_EQ(second->m_fpp_design, &design_a);
    EXPECT_EQ(second->m_fpp_device, &device_a);

    // Takes the count from 2 to 1, so the holder must survive; only the next release, from 1 to 0,
    // removes it.
    HSSI_ERROR_MESSAGE_SINGLETON::release();
    EXPECT_EQ(HSSI_ERROR_MESSAGE_SINGLETON::instance(), first);
    HSSI_ERROR_MESSAGE_SINGLETON::release();
    EXPECT_EQ(HSSI_ERROR_MESSAGE_SINGLETON::instance(), nullptr);
    HSSI_ERROR_MESSAGE_SINGLETON::release();  // no holder: nothing

    // Only the stored pointers and the count prove this is a new holder. Its address is not
    // compared with first, because the allocator may hand out the same memory again.
    HSSI_ERROR_MESSAGE_SINGLETON* fresh = HSSI_ERROR_MESSAGE_SINGLETON::acquire(fake_module(2), &design_b, &device_b);
    EXPECT_EQ(fresh->m_fpp_design, &design_b);
    EXPECT_EQ(fresh->m_count, 1);
    HSSI_ERROR_MESSAGE_SINGLETON::release();
}

TEST(HssiErrorMessageSingleton, ReleaseOfAHolderWithoutReferencesIsAnInternalError) {
    FPP_DESIGN design;
    FPP_DEVICE device;
    HSSI_ERROR_MESSAGE_SINGLETON* holder = HSSI_ERROR_MESSAGE_SINGLETON::acquire(fake_module(1), &design, &device);
    // Balanced calls cannot leave a holder with a zero count, so the test forces that state by
    // hand.
    holder->m_count = 0;
    EXPECT_INTERNAL_ERROR(HSSI_ERROR_MESSAGE_SINGLETON::release(), "m_singleton->m_count > 0");
    // Puts the real reference back so that the release below can remove the holder.
    holder->m_count = 1;
    HSSI_ERROR_MESSAGE_SINGLETON::release();
}

TEST(HssiErrorMessageSingleton, ChecksFindNothingAndCountTheirRuns) {
    FPP_DESIGN design;
    FPP_DEVICE device;
    HSSI_ERROR_MESSAGE_SINGLETON* holder = HSSI_ERROR_MESSAGE_SINGLETON::acquire(fake_module(1), &design, &device);
    // The run count is static and may already be above zero from earlier tests, so only the
    // difference is compared.
    const int runs = HSSI_ERROR_MESSAGE_SINGLETON::run_count();

    EXPECT_TRUE(holder->pre_placement_legality_checks());
    EXPECT_FALSE(holder->add_optional_constraints());  // no floorplan was attempted
    EXPECT_EQ(HSSI_ERROR_MESSAGE_SINGLETON::run_count(), runs + 2);
    EXPECT_TRUE(holder->post_placement_checks());

    FPP_LOCATION* a = device.create_location(FPP_SYMBOL::use("A"), "a");
    FPP_LOCATION* b = device.create_location(FPP_SYMBOL::use("A"), "b");
    // The candidates stand in the reverse of their creation and name order, so a sort by either
    // would show.
    std::vector<FPP_LOCATION*> candidates{b, a};
    FPP_CELL* cell = FPP_CELL::create(&design, nullptr);
    holder->prepare_sort_locations(cell);
    EXPECT_EQ(holder->m_checker->prepared_element(), cell);
    holder->sort_locations(candidates);
    EXPECT_EQ(candidates, (std::vector<FPP_LOCATION*>{b, a}));
    holder->prepare_sort_locations(nullptr);
    EXPECT_EQ(holder->m_checker->prepared_element(), nullptr);

    cfg_set_on("hssi_disable_floorplan");
    EXPECT_TRUE(holder->add_optional_constraints());
    // Still two more than at the start: neither post_placement_checks nor the call with the switch
    // on was counted.
    EXPECT_EQ(HSSI_ERROR_MESSAGE_SINGLETON::run_count(), runs + 2);
    HSSI_ERROR_MESSAGE_SINGLETON::release();
}

}  // namespace
