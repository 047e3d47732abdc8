// Test entry: internal errors throw instead of ending the process, so that a test can
// check the exact condition text; the message system is initialised and quiet.
#include "tests/support/internal_error.h"

#include "platform/msg/msg_sink.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    MSG_INTERNAL_ERROR::set_handler(&throw_internal_error);
    MSG_SINK::get().set_echo(false);
    msg_initialize();
    return RUN_ALL_TESTS();
}
