// The factories of the user messages, one per catalogue row, each named msg_ followed by
// the message's tag: msg_EHSSI_HSSI_3VIO_LOC_CONFLICT(const std::string& a1, int a2,
// const std::string& a3) and so on (hssi_message_catalogue.def lists them all).
//
// Each returns a new message that the caller owns: post and delete it, hand it to a
// collector, attach it to another message or keep it for later. Errors are always filled.
// A warning or information message whose identifier the default message index suppresses
// comes back as a MSG_W_NULL or MSG_I_NULL, never as a null pointer.
#pragma once

#include "messages/hssi_message_macros.h"
#include "platform/msg/msg.h"

#include <string>

#define HSSI_MESSAGE(tag, id, severity, level, kinds, text) HSSI_MSG_CLASS_##severity* msg_##tag(HSSI_MSG_PARAMS kinds);
#include "messages/hssi_message_catalogue.def"
#undef HSSI_MESSAGE
