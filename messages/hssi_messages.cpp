/*
 * Expands one message catalogue twice, first into a constant table of rows and then into one
 * factory function per row. A factory passes its row's identifier, level and text, with the
 * caller's arguments, to the maker for its severity. That maker fills a new message or, for a
 * suppressed warning or information message, returns the NULL type.
 */
#include "messages/hssi_messages.h"

#include "messages/hssi_message_catalogue.h"

#include <memory>

namespace {

template <typename MSG, typename... ARGS>
MSG* hssi_fill_message(unsigned int id, int level, const char* text, ARGS... args) {
    // Owned until it is filled, so that a failing fill leaks nothing.
    auto msg = std::make_unique<MSG>(nullptr);
    msg->fill_args(text, args...);
    // Level 0 means that the row sets no level, so the message keeps the one it already has.
    if (level != 0) msg->set_severity_level(level);
    msg->set_id(id);
    return msg.release();
}

template <typename... ARGS> MSG_E* hssi_make_message_E(unsigned int id, int level, const char* text, ARGS... args) {
    return hssi_fill_message<MSG_E>(id, level, text, args...);
}

// The index is asked on every call: the user's suppressions may change between calls.
template <typename... ARGS> MSG_W* hssi_make_message_W(unsigned int id, int level, const char* text, ARGS... args) {
    // Asked before the fill, so a suppressed message costs no formatting of its arguments.
    if (MSG_INDEX::get_default_index()->is_suppressed(id)) return new MSG_W_NULL();
    return hssi_fill_message<MSG_W>(id, level, text, args...);
}

template <typename... ARGS> MSG_I* hssi_make_message_I(unsigned int id, int level, const char* text, ARGS... args) {
    if (MSG_INDEX::get_default_index()->is_suppressed(id)) return new MSG_I_NULL();
    return hssi_fill_message<MSG_I>(id, level, text, args...);
}

constexpr HSSI_MESSAGE_ROW k_catalogue[] = {
#define HSSI_MESSAGE(tag, id, severity, level, kinds, text) {#tag, id, #severity[0], level, HSSI_MSG_KINDS kinds, text},
#include "messages/hssi_message_catalogue.def"
#undef HSSI_MESSAGE
};

}  // namespace

// The severity token is pasted into the return class and the maker's name: a row marked W calls
// hssi_make_message_W, so a new severity needs a maker of its own.
#define HSSI_MESSAGE(tag, id, severity, level, kinds, text)                                                            \
    HSSI_MSG_CLASS_##severity* msg_##tag(HSSI_MSG_PARAMS kinds) {                                                      \
        return hssi_make_message_##severity(id, level, text HSSI_MSG_VALUES kinds);                                    \
    }
#include "messages/hssi_message_catalogue.def"
#undef HSSI_MESSAGE

std::span<const HSSI_MESSAGE_ROW> hssi_message_catalogue() { return k_catalogue; }
