// The host's and the tests' hooks into the message system (msg.h): initialisation, the debug
// level, the user's suppressions, the internal-error handler, and read-backs of the identifier
// registrations and debug objects. Posted messages are read back through msg_sink_testing.h.
#pragma once

#include "platform/msg/msg.h"

void msg_initialize();

// The suite's own rules post messages that have no id of the plug-in's catalogue; such a message
// names what posted it ("atom legality"), which the log shows in place of the id.
void msg_base_set_source(MSG_BASE& msg, const std::string& source);
const std::string& msg_base_source(const MSG_BASE& msg);
void msg_set_debug_level(int level);

// The user's suppression of an identifier (what MSG_INDEX::is_suppressed answers).
void msg_index_suppress(MSG_INDEX& index, unsigned int id);
void msg_index_unsuppress(MSG_INDEX& index, unsigned int id);

// Runs first when MSG_INTERNAL_ERROR::report is called (tests throw instead of ending the process);
// returns the handler it replaces. Null installs none.
using MSG_INTERNAL_ERROR_HANDLER = void (*)(const char* condition, const char* component, const char* file, int line);
MSG_INTERNAL_ERROR_HANDLER msg_internal_error_set_handler(MSG_INTERNAL_ERROR_HANDLER handler);

// How many registrations of `id` are alive, and its post type (-1 when unknown).
int msg_id_registrar_registration_count(unsigned int id);
int msg_id_registrar_post_type_of(unsigned int id);
int msg_id_registrar_registered_id_count();

// How many debug message objects (MSG_D) the process has made.
long msg_d_objects_created();

// The text an internal error prints on standard error: "Internal Error: Sub-system: <component>,
// File: <file>, Line: <line>" and the condition on a line of its own (newline-ended).
std::string msg_internal_error_text(const char* condition, const char* component, const char* file, int line);
