// Test entry: internal errors throw instead of ending the process, so that a test can
// check the exact condition text; the message system is initialised and quiet.
#include "tests/support/internal_error.h"

#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    msg_internal_error_set_handler(&throw_internal_error);
    MSG_SINK::get().set_echo(false);
    msg_initialize();
    return RUN_ALL_TESTS();
}
