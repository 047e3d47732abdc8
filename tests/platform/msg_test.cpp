/*
 * Exercises messages from filling in their text to showing them in the log. A message gets its
 * numbered inserts and sub-messages first; posting then leaves a record of the whole tree in one
 * shared sink, where the tests read it, format it or have it printed line by line. Tests that read
 * the sink clear it first, because records stay there from one test to the next. The other tests
 * cover the suppression index, the count of live id registrations, the debug level and the
 * internal error handler, which are process-wide state as well.
 */
#include "platform/msg/msg.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(MsgFillArgs, ExpandsInsertsByNumber) {
    MSG_E msg;
    msg.fill_args("Pin %1!s! of block %2!s! needs %3!d! lanes/EHSSI_LANES", "rx0", "quad_2", 4);
    // The tag after the last slash stays in the stored text; it is dropped only when the message
    // is formatted for display.
    EXPECT_EQ(msg.text(), "Pin rx0 of block quad_2 needs 4 lanes/EHSSI_LANES");
    EXPECT_EQ(msg.args(), (std::vector<std::string>{"rx0", "quad_2", "4"}));

    // Arguments come in insert-number order, whatever the order in the text.
    msg.fill_args("%2!d! channels before %1!s!, again %2!d! and %1!s!", "atom_a", -7);
    EXPECT_EQ(msg.text(), "-7 channels before atom_a, again -7 and atom_a");
    // A new fill replaces the earlier text and arguments. Insert 1 and insert 2 each occur twice
    // in the text but are listed once.
    EXPECT_EQ(msg.args(), (std::vector<std::string>{"atom_a", "-7"}));
}

TEST(MsgFillArgs, LeavesWhatIsNotAnInsert) {
    MSG_W msg;
    // None of these forms reads an argument, which matters because none is passed: a printf-style
    // code, a type other than s or d, number 0, a four-digit number and an insert without its
    // closing mark all stay as written.
    msg.fill_args("100% of %s, %d, %1!x!, %0!s!, %1234!s! and %1! stay");
    EXPECT_EQ(msg.text(), "100% of %s, %d, %1!x!, %0!s!, %1234!s! and %1! stay");
    EXPECT_TRUE(msg.args().empty());
    msg.fill_args("null %1!s! is empty, end %1!s!", static_cast<const char*>(nullptr));
    // A null string fills in as nothing, which leaves two spaces in the middle and one at the end.
    EXPECT_EQ(msg.text(), "null  is empty, end ");
}

TEST(MsgPost, NullMessagesPostNothingButCarrySubMessages) {
    MSG_SINK::get().clear();
    MSG_W_NULL warning;
    warning.fill_args("suppressed/WHSSI_X");
    auto* info = new MSG_I;
    info->fill_args("detail/IHSSI_Y");
    warning.add_msg(info);
    // The null message does hold its sub-message, but posting it records neither of the two.
    EXPECT_EQ(warning.sub_msgs().size(), 1u);
    warning.post();
    MSG_I_NULL().post();
    EXPECT_TRUE(MSG_SINK::get().messages().empty());

    // A null sub-message of a real message is dropped with its own sub-messages.
    MSG_E error;
    error.set_id(24539);
    error.fill_args("Cannot place %1!s!/EHSSI_PLACE", "hssi_atom");
    auto* shown = new MSG_I;
    shown->set_id(24540);
    shown->fill_args("Try %1!s!/IHSSI_TRY", "quad 1");
    auto* hidden = new MSG_I_NULL;
    hidden->add_msg(new MSG_I);
    error.add_msg(shown);
    // The real sub-message below the hidden one must vanish too, which is why the record ends up
    // with one sub-message and not two.
    error.add_msg(hidden);
    error.set_severity_level(3);
    error.post();

    ASSERT_EQ(MSG_SINK::get().messages().size(), 1u);
    const MSG_RECORD& record = MSG_SINK::get().messages()[0];
    EXPECT_EQ(record.post_type, MSG_POST_ERROR);
    EXPECT_EQ(record.id, 24539u);
    EXPECT_EQ(record.level, 3);
    EXPECT_EQ(record.text, "Cannot place hssi_atom/EHSSI_PLACE");
    ASSERT_EQ(record.sub_msgs.size(), 1u);
    EXPECT_EQ(record.sub_msgs[0].text, "Try quad 1/IHSSI_TRY");
    EXPECT_EQ(MSG_SINK::get().count(MSG_POST_ERROR), 1);
    // Only posted messages count by type; the information message below the error does not raise
    // the count.
    EXPECT_EQ(MSG_SINK::get().count(MSG_POST_INFO), 0);
    // Formatting drops the tags, puts the id in brackets and indents a sub-message by four spaces.
    EXPECT_EQ(MSG_SINK::format(record), "Error (24539): Cannot place hssi_atom\n    Info (24540): Try quad 1\n");
}

TEST(MsgSink, FormatsLikeAFitterLog) {
    // The record is built by hand without filling, so the stray %1 must come through formatting
    // unchanged.
    MSG_RECORD warning{MSG_POST_WARNING, 7, 0, "Rail %1 unused/WHSSI_RAIL", {}, ""};
    // Two levels of nesting show that the indent grows by four spaces per level: none, four, then
    // eight.
    warning.sub_msgs.push_back({MSG_POST_INFO, 8, 0, "a", {{MSG_POST_INFO, 9, 0, "b/IHSSI_B", {}, ""}}, ""});
    EXPECT_EQ(MSG_SINK::format(warning), "Warning (7): Rail %1 unused\n    Info (8): a\n        Info (9): b\n");
    EXPECT_EQ(MSG_SINK::lines(warning),
              (std::vector<std::string>{"Warning (7): Rail %1 unused", "    Info (8): a", "        Info (9): b"}));

    // Only a final slash followed by a tag is cut. An ordinary path or a closing slash stays, and
    // in "dir/x is wrong/IHSSI_Y" the first slash survives while the tag goes.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"plain", "plain"},
        {"path a/b", "path a/b"},
        {"ends in a slash/", "ends in a slash/"},
        {"tag/EHSSI_2X_CLOCK", "tag"},
        {"dir/x is wrong/IHSSI_Y", "dir/x is wrong"},
    };
    for (const auto& [stored, shown] : texts) EXPECT_EQ(MSG_SINK::display_text(stored), shown) << stored;
}

namespace {
std::vector<std::string> g_printed;
// The printer is a plain function with no state of its own, so it collects the lines in a global
// that the test empties first.
void keep_line(const std::string& line) { g_printed.push_back(line); }
}  // namespace

// A message of no catalogue id shows what posted it instead of a number; a printer given to the sink
// gets every line of the log, one at a time, debug text without the newline that ends it.
TEST(MsgSink, PrintsLineByLineAndShowsTheSourceOfAMessageWithoutId) {
    MSG_SINK::get().clear();
    g_printed.clear();
    MSG_SINK::get().set_echo(true);  // the tests' main keeps the log quiet
    MSG_SINK::get().set_printer(keep_line);
    MSG_E rule;
    rule.fill_args("Output port \"%1!s!\" must have fan-out.", "P");
    // The rule message gets no id, so its line shows this source in brackets, while its
    // sub-message shows the number 24265.
    msg_base_set_source(rule, "atom legality");
    auto* why = new MSG_E;
    why->set_id(24265);
    why->fill_args("not connected/EHSSI_X");
    rule.add_msg(why);
    rule.post();
    msg_local_vdebug_no_checking_impl("HSSI", "%s\n", "trace");
    // The printer and the echo belong to the shared sink, so they are put back before the checks
    // and cannot affect later tests.
    MSG_SINK::get().set_printer(nullptr);
    MSG_SINK::get().set_echo(false);

    // The debug line reached the printer but made no message record, so only the posted rule is
    // counted here.
    ASSERT_EQ(MSG_SINK::get().messages().size(), 1u);
    EXPECT_EQ(MSG_SINK::get().messages()[0].source, "atom legality");
    EXPECT_EQ(g_printed, (std::vector<std::string>{"Error (atom legality): Output port \"P\" must have fan-out.",
                                                   "    Error (24265): not connected", "Debug (HSSI): trace"}));
    MSG_SINK::get().clear();
}

TEST(MsgIndex, SuppressesASettableSetOfIdentifiers) {
    MSG_INDEX* index = MSG_INDEX::get_default_index();
    ASSERT_EQ(index, MSG_INDEX::get_default_index());
    EXPECT_FALSE(index->is_suppressed(20001));
    msg_index_suppress(*index, 20001);
    // Suppressing the same id twice is deliberate: the index keeps a set and no count, so a single
    // unsuppress is enough to let 20001 through again.
    msg_index_suppress(*index, 20001);
    msg_index_suppress(*index, 20002);
    EXPECT_TRUE(index->is_suppressed(20001));
    msg_index_unsuppress(*index, 20001);
    EXPECT_FALSE(index->is_suppressed(20001));
    EXPECT_TRUE(index->is_suppressed(20002));
}

TEST(MsgIdRegistrar, CountsLiveRegistrations) {
    const unsigned ids_a[] = {100, 101};
    const MSG_POST_TYPE types_a[] = {MSG_POST_ERROR, MSG_POST_WARNING};
    const unsigned ids_b[] = {101};
    const MSG_POST_TYPE types_b[] = {MSG_POST_WARNING};
    // Other registrations may already be alive in the program, so the totals are compared with
    // this starting value.
    const int before = msg_id_registrar_registered_id_count();
    {
        MSG_ID_REGISTRAR a(ids_a, types_a, 2);
        {
            MSG_ID_REGISTRAR b(ids_b, types_b, 1);
            EXPECT_EQ(msg_id_registrar_registration_count(101), 2);
            // Id 101 is registered twice but counted once, so the two registrars add two ids to
            // the total and not three.
            EXPECT_EQ(msg_id_registrar_registered_id_count(), before + 2);
        }
        EXPECT_EQ(msg_id_registrar_registration_count(100), 1);
        // The inner registrar has ended and took back its own registration only, so 101 is still
        // known through the outer one.
        EXPECT_EQ(msg_id_registrar_registration_count(101), 1);
        EXPECT_EQ(msg_id_registrar_post_type_of(100), MSG_POST_ERROR);
        EXPECT_EQ(msg_id_registrar_post_type_of(101), MSG_POST_WARNING);
    }
    EXPECT_EQ(msg_id_registrar_registration_count(101), 0);
    // The type is forgotten with the last live registration, and -1 then stands for an unknown id.
    EXPECT_EQ(msg_id_registrar_post_type_of(101), -1);
    EXPECT_EQ(msg_id_registrar_registered_id_count(), before);
}

namespace {
// The tested function takes a va_list, so this wrapper packs ordinary arguments into one. The
// result is kept in a variable because va_end has to run before the return.
bool vdebug(const char* component, int level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const bool shown = msg_local_vdebug(component, level, format, args);
    va_end(args);
    return shown;
}
}  // namespace

TEST(MsgDebug, ShowsEnabledLevelsOnly) {
    MSG_SINK::get().clear();
    msg_set_debug_level(0);
    EXPECT_FALSE(MSG_D::debug_messages_enabled());
    EXPECT_FALSE(MSG_D().is_level_enabled("HSSI", 0));  // level 0 shows nothing
    EXPECT_FALSE(vdebug("HSSI", 0, "zero"));
    // The unchecked call ignores the level, so its text is recorded even at level 0 and comes
    // first in the list below.
    EXPECT_TRUE(msg_local_vdebug_no_checking_impl("HSSI", "%s=%d", "unchecked", 1));

    msg_set_debug_level(2);
    EXPECT_TRUE(MSG_D::debug_messages_enabled());
    // With the level at 2, a message of level 2 is shown and one of level 3 is not.
    EXPECT_TRUE(vdebug("HSSI", 2, "%s %d", "two", 2));
    EXPECT_FALSE(vdebug("HSSI", 3, "three"));
    EXPECT_EQ(MSG_SINK::get().debug_lines(), (std::vector<std::string>{"unchecked=1", "two 2"}));
}

TEST(MsgInternalError, HandlerSeesEveryField) {
    try {
        // The installed handler throws, which is how the report comes back to the test as an
        // exception.
        MSG_INTERNAL_ERROR::report("m_graph != nullptr", "HSSI", "graph.cpp", 88);
    } catch (const INTERNAL_ERROR_EXCEPTION& e) {
        EXPECT_STREQ(e.what(), "m_graph != nullptr");
        EXPECT_EQ(e.component(), "HSSI");
        EXPECT_EQ(e.file(), "graph.cpp");
        EXPECT_EQ(e.line(), 88);
    }
    // Setting a handler returns the one it replaces, so passing null reads the current handler but
    // also removes it. The next line has to install it again for the tests that expect an
    // exception.
    EXPECT_EQ(msg_internal_error_set_handler(nullptr), &throw_internal_error);
    msg_internal_error_set_handler(&throw_internal_error);
}
