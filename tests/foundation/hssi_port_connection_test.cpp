// The connection record the plug-in hands to the atom-modification utility, and its reset.
#include "foundation/hssi_port_connection.h"

#include "platform/dev/dsym.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

TEST(HssiPortConnection, ResetLeavesTheRecordUnconnectedWithTheUtilitysLayout) {
    // The utility reads the record field by field, at these offsets.
    EXPECT_EQ(sizeof(HSSI_PORT_CONNECTION), 80u);
    EXPECT_EQ(offsetof(HSSI_PORT_CONNECTION, m_src_oterm), 16u);
    EXPECT_EQ(offsetof(HSSI_PORT_CONNECTION, m_dst_atom), 32u);
    EXPECT_EQ(offsetof(HSSI_PORT_CONNECTION, m_dst_index), 48u);
    EXPECT_EQ(offsetof(HSSI_PORT_CONNECTION, m_tie_to_gnd), 72u);
    // The two tie flags lie in adjacent bytes, so widening the first would move the second.
    EXPECT_EQ(offsetof(HSSI_PORT_CONNECTION, m_tie_to_vcc), 73u);

    HSSI_PORT_CONNECTION connection;
    // These fields first get values that differ from the reset state, such as index 3 and a ground
    // tie of 1, so the checks below pass only if the reset really writes them.
    connection.m_src_index = 3;
    connection.m_dst_port_type = static_cast<DB_INPUT_PORT_TYPE>(17137);
    connection.m_src_reserved = 0;
    connection.m_tie_to_gnd = 1;
    hssi_init_port_connection(&connection);
    EXPECT_EQ(connection.m_src_atom, nullptr);
    EXPECT_EQ(connection.m_src_oterm, nullptr);
    // An unset port type is the enum's maximum, not zero.
    EXPECT_EQ(connection.m_src_port_type, dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>());
    EXPECT_EQ(connection.m_src_index, 0);
    // The reserved fields reset to -1 while the source index resets to 0, so clearing the record
    // to zero bytes would not be an equivalent reset.
    EXPECT_EQ(connection.m_src_reserved, -1);
    EXPECT_EQ(connection.m_dst_port_type, dsym_get_max_enum<DB_INPUT_PORT_TYPE>());
    EXPECT_EQ(connection.m_dst_second_port_type, dsym_get_max_enum<DB_INPUT_PORT_TYPE>());
    EXPECT_EQ(connection.m_dst_reserved_index, -1);
    EXPECT_EQ(connection.m_tie_to_gnd, 0);
    hssi_init_port_connection(nullptr);  // nothing to reset
}

}  // namespace
