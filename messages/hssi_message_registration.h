// The message identifiers that the library registers with the message system while it is
// loaded: every catalogue identifier with the post type of its severity, and identifiers of
// the same numbering that this library has no factory for.
#pragma once

#include "platform/msg/msg.h"

#include <array>

inline constexpr int HSSI_REGISTERED_MESSAGE_COUNT = 305;

// Parallel tables: entry i of one belongs to entry i of the other.
extern const std::array<unsigned int, HSSI_REGISTERED_MESSAGE_COUNT> hssi_registered_message_ids;
extern const std::array<MSG_POST_TYPE, HSSI_REGISTERED_MESSAGE_COUNT> hssi_registered_message_post_types;

// Constructs the process-wide registrar over the two tables; it lives until the library
// is unloaded. Called once, among the library's load-time initialisers.
void hssi_register_message_ids();
