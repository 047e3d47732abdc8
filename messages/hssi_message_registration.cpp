/*
 * Assembles, at compile time, the parallel tables of message ids and post types and hands them to
 * the message system through a single registrar. The entries come from two fixed lists and from
 * the catalogue's rows, joined in a set order and checked against the declared count. Registration
 * constructs the registrar in static storage over the finished tables and books its destruction
 * with the exit list.
 */
#include "messages/hssi_message_registration.h"

#include "messages/hssi_message_catalogue.h"
#include "messages/hssi_message_macros.h"

#include <cstdlib>
#include <new>

namespace {

struct HSSI_REGISTERED_ID {
    unsigned int id;
    MSG_POST_TYPE post_type;
};

constexpr MSG_POST_TYPE E = MSG_POST_ERROR;
constexpr MSG_POST_TYPE W = MSG_POST_WARNING;
constexpr MSG_POST_TYPE I = MSG_POST_INFO;

// Identifiers registered without a factory. The first six open the table.
constexpr HSSI_REGISTERED_ID k_leading_ids[] = {
    {10371, I}, {13121, I}, {13122, W}, {13123, E}, {184055, I}, {184059, E},
};

// These follow the catalogue rows in the table. Adding or removing an entry requires the same
// change to HSSI_REGISTERED_MESSAGE_COUNT, or the build fails.
constexpr HSSI_REGISTERED_ID k_other_ids_without_factory[] = {
    {10099, E},  {10100, W},  {10104, E},  {10151, E},  {11087, W},  {11147, E},  {11148, E},  {11618, E},  {11619, E},
    {11640, E},  {11665, W},  {11682, E},  {11688, E},  {11706, W},  {11804, E},  {11848, E},  {11863, E},  {11932, E},
    {11939, E},  {11995, E},  {11996, E},  {12286, E},  {12367, E},  {12481, W},  {12519, E},  {12630, E},  {12822, E},
    {12823, W},  {12834, E},  {12835, E},  {12836, E},  {12841, E},  {12876, E},  {13124, E},  {14650, E},  {14988, E},
    {15112, E},  {16366, E},  {16414, E},  {16543, E},  {18110, W},  {18205, W},  {18576, W},  {18665, W},  {19068, W},
    {20731, E},  {20920, W},  {20921, W},  {20939, W},  {21816, E},  {21962, W},  {22089, E},  {178000, E}, {178001, E},
    {178002, E}, {178003, E}, {178004, E}, {178005, E}, {178006, E}, {178007, E}, {178008, E}, {178009, E}, {178010, E},
    {178011, I}, {178013, E}, {178014, E}, {178015, E}, {178016, W}, {178017, E}, {178018, E}, {178019, I}, {178020, W},
    {184042, I}, {184043, W}, {184044, I}, {184045, E}, {184046, I}, {184047, E}, {184049, I}, {184052, I}, {184053, E},
    {184056, W}, {184057, E}, {184058, E},
};

// Catalogue identifiers that close the table.
constexpr unsigned int k_trailing_catalogue_ids[] = {24432, 24485, 24539};

// Indexing the stringized severity takes its letter as a character, so E becomes 'E'. The argument
// kinds stay empty because only the id and severity are used here.
constexpr HSSI_MESSAGE_ROW k_rows[] = {
#define HSSI_MESSAGE(tag, id, severity, level, kinds, text) {#tag, id, #severity[0], level, "", text},
#include "messages/hssi_message_catalogue.def"
#undef HSSI_MESSAGE
};

// A letter other than 'E' or 'W' is posted as information.
constexpr MSG_POST_TYPE post_type_of(char severity) {
    return severity == 'E' ? MSG_POST_ERROR : severity == 'W' ? MSG_POST_WARNING : MSG_POST_INFO;
}

constexpr bool is_trailing(unsigned int id) {
    for (unsigned int trailing : k_trailing_catalogue_ids)
        if (trailing == id) return true;
    return false;
}

struct HSSI_REGISTRATION_TABLE {
    std::array<unsigned int, HSSI_REGISTERED_MESSAGE_COUNT> ids{};
    std::array<MSG_POST_TYPE, HSSI_REGISTERED_MESSAGE_COUNT> post_types{};
    int size = 0;

    constexpr void add(unsigned int id, MSG_POST_TYPE post_type) {
        // Reaching a throw while a constant is evaluated is a compile error, so one entry too many
        // stops the build.
        if (size >= HSSI_REGISTERED_MESSAGE_COUNT) throw "registration table overflow";
        ids[size] = id;
        post_types[size] = post_type;
        ++size;
    }
};

constexpr HSSI_REGISTRATION_TABLE build_registration_table() {
    HSSI_REGISTRATION_TABLE table;
    for (const HSSI_REGISTERED_ID& entry : k_leading_ids) table.add(entry.id, entry.post_type);
    for (const HSSI_MESSAGE_ROW& row : k_rows)
        if (!is_trailing(row.id)) table.add(row.id, post_type_of(row.severity));
    for (const HSSI_REGISTERED_ID& entry : k_other_ids_without_factory) table.add(entry.id, entry.post_type);
    // The outer loop runs over the ids, so these entries take the order of that list and not of
    // the catalogue. An id without a row adds nothing and leaves the table short.
    for (unsigned int id : k_trailing_catalogue_ids)
        for (const HSSI_MESSAGE_ROW& row : k_rows)
            if (row.id == id) table.add(row.id, post_type_of(row.severity));
    return table;
}

constexpr HSSI_REGISTRATION_TABLE k_registration = build_registration_table();
// Catches too few entries; add already rejects too many.
static_assert(k_registration.size == HSSI_REGISTERED_MESSAGE_COUNT, "every registered identifier has its entry");

// Static storage that needs no initialisation of its own, so that the registrar's life
// is exactly from hssi_register_message_ids to the library's unload.
alignas(MSG_ID_REGISTRAR) unsigned char hssi_message_id_registrar_storage[sizeof(MSG_ID_REGISTRAR)];
// Non-null exactly while the registrar exists, so a repeated registration or removal does nothing.
MSG_ID_REGISTRAR* hssi_message_id_registrar = nullptr;

void hssi_unregister_message_ids() {
    if (hssi_message_id_registrar == nullptr) return;
    // The object was made by placement new, so only its destructor is run; delete would try to
    // free static storage.
    hssi_message_id_registrar->~MSG_ID_REGISTRAR();
    hssi_message_id_registrar = nullptr;
}

}  // namespace

// Initialised from constants, so both tables are filled before load-time initialisers run and
// registration may be called from one of them.
const std::array<unsigned int, HSSI_REGISTERED_MESSAGE_COUNT> hssi_registered_message_ids = k_registration.ids;
const std::array<MSG_POST_TYPE, HSSI_REGISTERED_MESSAGE_COUNT> hssi_registered_message_post_types =
    k_registration.post_types;

void hssi_register_message_ids() {
    if (hssi_message_id_registrar != nullptr) return;
    hssi_message_id_registrar = new (hssi_message_id_registrar_storage) MSG_ID_REGISTRAR(
        hssi_registered_message_ids.data(), hssi_registered_message_post_types.data(), HSSI_REGISTERED_MESSAGE_COUNT);
    // In a shared library the exit list entry runs when the library is unloaded.
    std::atexit(hssi_unregister_message_ids);
}
