// The catalogue as a whole: its counts and consistency, every factory against its row,
// and the identifiers registered at load.
#include "messages/hssi_message_catalogue.h"
#include "messages/hssi_message_registration.h"
#include "messages/hssi_messages.h"
#include "platform/msg/msg_testing.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>

namespace {

// Holds the message catalogue against itself, against the factories and against the table of
// registered identifiers. The first test parses each stored text with inserts_of and compares the
// result with the row's argument kinds. The second expands the catalogue's .def file once more to
// call every factory, then rebuilds each expected text from the row. The last two strike the
// catalogue out of the registration table to examine what remains, and query the registrar, whose
// state must already have been filled at load. The totals are written out, so adding or removing a
// message means changing them here.
struct INSERT_USE {
    std::map<int, char> conversions;  // insert number → conversion
    bool consistent = true;
};

// Finds inserts of the form %number!letter!, so "%2!d! of %1!s!" gives {1: s, 2: d}. A repeated
// number is fine with the same letter; with another letter the first is kept and consistent
// becomes false.
INSERT_USE inserts_of(const std::string& text) {
    INSERT_USE use;
    static const std::regex insert(R"(%(\d+)!([a-z])!)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), insert); it != std::sregex_iterator(); ++it) {
        const int number = std::stoi((*it)[1]);
        const char conversion = (*it)[2].str()[0];
        auto [entry, added] = use.conversions.emplace(number, conversion);
        if (!added && entry->second != conversion) use.consistent = false;
    }
    return use;
}

// Any letter other than E and W counts as information. The severity totals in RowsAreConsistent
// are what rule out a fourth letter.
MSG_POST_TYPE post_type_of(char severity) {
    return severity == 'E' ? MSG_POST_ERROR : severity == 'W' ? MSG_POST_WARNING : MSG_POST_INFO;
}

}  // namespace

TEST(HssiMessageCatalogue, RowsAreConsistent) {
    const auto catalogue = hssi_message_catalogue();
    ASSERT_EQ(catalogue.size(), 215u);

    std::map<char, int> by_severity;
    std::map<std::pair<char, int>, int> by_level;
    std::set<unsigned int> ids;
    std::set<std::string> tags;
    std::map<size_t, int> by_argument_count;
    for (const HSSI_MESSAGE_ROW& row : catalogue) {
        SCOPED_TRACE(row.tag);
        const std::string tag = row.tag;
        const std::string text = row.text;
        ++by_severity[row.severity];
        ++by_level[{row.severity, row.level}];
        ids.insert(row.id);
        tags.insert(tag);

        // The tag's first letter is the severity; the stored text ends in "/" and the tag.
        EXPECT_EQ(tag[0], row.severity);
        EXPECT_TRUE(tag.starts_with("EHSSI_") || tag.starts_with("WHSSI_") || tag.starts_with("IHSSI_") ||
                    tag.starts_with("EZIDE_"));
        // Must stop the test on failure: the subtraction below is unsigned and would wrap for a
        // shorter text, making substr throw. It also demands at least one character before the
        // slash.
        ASSERT_GT(text.size(), tag.size() + 1);
        EXPECT_EQ(text.substr(text.size() - tag.size() - 1), "/" + tag);
        EXPECT_GE(row.id, 11192u);
        EXPECT_LE(row.id, 178012u);

        // Inserts are numbered exactly 1..n, each with one conversion, matching the
        // factory's parameter kinds.
        const INSERT_USE use = inserts_of(text);
        EXPECT_TRUE(use.consistent);
        const std::string kinds = row.arg_kinds;
        ++by_argument_count[kinds.size()];
        std::string expected_kinds;
        int expected_number = 1;
        // The map runs in ascending insert number, whatever the order in the text, so "%2!d! of
        // %1!s!" yields "sd". A gap shows at once: inserts 1 and 3 fail when 3 meets the expected
        // 2.
        for (const auto& [number, conversion] : use.conversions) {
            EXPECT_EQ(number, expected_number++);
            expected_kinds += conversion;
        }
        EXPECT_EQ(kinds, expected_kinds);
        for (char c : text) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7f)) << "byte " << int(c);
    }

    // As many distinct identifiers and tags as rows means that none occurs twice.
    EXPECT_EQ(ids.size(), 215u);
    EXPECT_EQ(tags.size(), 215u);
    EXPECT_EQ(by_severity, (std::map<char, int>{{'E', 135}, {'W', 44}, {'I', 36}}));
    EXPECT_EQ(by_level, (std::map<std::pair<char, int>, int>{{{'E', 0}, 55},
                                                             {{'E', 1}, 80},
                                                             {{'W', 0}, 1},
                                                             {{'W', 1}, 38},
                                                             {{'W', 2}, 5},
                                                             {{'I', 0}, 30},
                                                             {{'I', 1}, 6}}));
    EXPECT_EQ(by_argument_count,
              (std::map<size_t, int>{{0, 16}, {1, 60}, {2, 64}, {3, 41}, {4, 14}, {5, 7}, {6, 7}, {7, 4}, {8, 2}}));
}

// Every factory, called with distinct values, against its row: class, identifier, level,
// and the text expanded by argument number.
TEST(HssiMessageCatalogue, EveryFactoryBuildsItsRow) {
    std::map<std::string, std::unique_ptr<MSG_BASE>> built;
    std::map<std::string, std::string> classes;
// The values carry their position, so swapped parameters show up in the text: argument 2 is "v2"
// as a string and 102 as a number.
#define TEST_ARG_s(n) std::string("v" #n)
#define TEST_ARG_d(n) (100 + n)
#define TEST_ARG(kind, n) TEST_ARG_##kind(n)
// The kinds arrive as a parenthesised list, which turns "TEST_ARGS kinds" into a macro call. The
// typed pointer makes the build fail if a factory's result does not convert to the class of its
// severity. The map owns the message from then on.
#define HSSI_MESSAGE(tag, id, severity, level, kinds, text)                                                            \
    {                                                                                                                  \
        HSSI_MSG_CLASS_##severity* msg = msg_##tag(TEST_ARGS kinds);                                                   \
        built[#tag].reset(msg);                                                                                        \
    }
#define TEST_ARGS(...) HSSI_MSG_MAP(TEST_ARG, HSSI_MSG_COMMA, __VA_ARGS__)
#include "messages/hssi_message_catalogue.def"
#undef HSSI_MESSAGE

    ASSERT_EQ(built.size(), 215u);
    for (const HSSI_MESSAGE_ROW& row : hssi_message_catalogue()) {
        SCOPED_TRACE(row.tag);
        // at() throws for a row without a built message, where operator[] would quietly add a null
        // one.
        const MSG_BASE* msg = built.at(row.tag).get();
        ASSERT_NE(msg, nullptr);
        EXPECT_FALSE(msg->is_null());
        EXPECT_EQ(msg->post_type(), post_type_of(row.severity));
        EXPECT_EQ(msg->id(), row.id);
        EXPECT_EQ(msg->severity_level(), row.level);

        std::string expected = row.text;
        const std::string kinds = row.arg_kinds;
        // Insert numbers start at 1 and kinds at index 0, hence k - 1. Counting down to 1 keeps
        // the unsigned k from wrapping, and a row without arguments skips the loop. For kinds
        // "sd", "%2!d!" becomes 102 and then "%1!s!" becomes v1, at each place where they occur.
        for (size_t k = kinds.size(); k >= 1; --k) {
            const std::string insert = fmt::format("%{}!{}!", k, kinds[k - 1]);
            const std::string value = kinds[k - 1] == 's' ? fmt::format("v{}", k) : fmt::format("{}", 100 + k);
            for (size_t pos = expected.find(insert); pos != std::string::npos; pos = expected.find(insert, pos))
                expected.replace(pos, insert.size(), value);
        }
        EXPECT_EQ(msg->text(), expected);
    }
}

TEST(HssiMessageRegistration, TableHoldsCatalogueAndExtras) {
    std::map<unsigned int, MSG_POST_TYPE> registered;
    // emplace reports false for an identifier already in the map, which exposes a duplicate in the
    // table.
    for (int i = 0; i < HSSI_REGISTERED_MESSAGE_COUNT; ++i)
        EXPECT_TRUE(registered.emplace(hssi_registered_message_ids[i], hssi_registered_message_post_types[i]).second)
            << "identifier twice: " << hssi_registered_message_ids[i];
    ASSERT_EQ(registered.size(), 305u);

    for (const HSSI_MESSAGE_ROW& row : hssi_message_catalogue()) {
        // Has to come before the lookup by operator[], which would insert a missing identifier.
        ASSERT_EQ(registered.count(row.id), 1u) << row.tag;
        EXPECT_EQ(registered[row.id], post_type_of(row.severity)) << row.tag;
        // Leaves only the identifiers outside the catalogue for the checks below: 305 - 215 = 90.
        registered.erase(row.id);
    }
    // The 90 without a factory: 60 errors, 20 warnings, 10 information messages.
    std::map<MSG_POST_TYPE, int> extras;
    for (const auto& [id, post_type] : registered) {
        ++extras[post_type];
        EXPECT_GE(id, 10099u);
        EXPECT_LE(id, 184059u);
    }
    EXPECT_EQ(extras,
              (std::map<MSG_POST_TYPE, int>{{MSG_POST_ERROR, 60}, {MSG_POST_INFO, 10}, {MSG_POST_WARNING, 20}}));
    // The catalogue's identifiers are erased by now and at() throws for a missing one, so these
    // lookups also prove that the samples are not catalogue rows.
    for (unsigned int id : {10099u, 13123u, 184059u}) EXPECT_EQ(registered.at(id), MSG_POST_ERROR);
    for (unsigned int id : {10100u, 13122u, 184056u}) EXPECT_EQ(registered.at(id), MSG_POST_WARNING);
    for (unsigned int id : {10371u, 13121u, 184055u}) EXPECT_EQ(registered.at(id), MSG_POST_INFO);

    // The map above has lost the table's order, so both ends are checked on the arrays themselves.
    // The order is not numeric: 184059 stands sixth and 24539 last.
    const std::vector<unsigned int> head(hssi_registered_message_ids.begin(), hssi_registered_message_ids.begin() + 6);
    const std::vector<unsigned int> tail(hssi_registered_message_ids.end() - 3, hssi_registered_message_ids.end());
    EXPECT_EQ(head, (std::vector<unsigned int>{10371, 13121, 13122, 13123, 184055, 184059}));
    EXPECT_EQ(tail, (std::vector<unsigned int>{24432, 24485, 24539}));
}

// The library's load registered every identifier of the table once, with its post type.
TEST(HssiMessageRegistration, LoadRegistersEveryIdentifierOnce) {
    // This test has made no registration call yet, so the count reflects what happened at load.
    EXPECT_EQ(msg_id_registrar_registered_id_count(), HSSI_REGISTERED_MESSAGE_COUNT);
    for (int i = 0; i < HSSI_REGISTERED_MESSAGE_COUNT; ++i) {
        EXPECT_EQ(msg_id_registrar_registration_count(hssi_registered_message_ids[i]), 1);
        EXPECT_EQ(msg_id_registrar_post_type_of(hssi_registered_message_ids[i]), hssi_registered_message_post_types[i]);
    }
    // Registering again (a second initialiser run) adds nothing.
    hssi_register_message_ids();
    // One identifier, the third from the table's end, stands for the whole table after the second
    // run.
    EXPECT_EQ(msg_id_registrar_registration_count(24432), 1);
}
