#include "foundation/hssi_format.h"

#include "platform/msg/msg_sink.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

TEST(HssiFormat, PartExample) {
    EXPECT_EQ(hssi_format_to_string("RSFEC index %d %d", 7),
              "ERROR: args not compatible with format string\nformat: RSFEC index %d %d\narg[0]: 7\n");
}
