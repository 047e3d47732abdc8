/*
 * Overwrites a connection record with a value-initialized one; null is ignored.
 */
#include "foundation/hssi_port_connection.h"

void hssi_init_port_connection(HSSI_PORT_CONNECTION* connection) {
    if (connection != nullptr) *connection = HSSI_PORT_CONNECTION{};
}
