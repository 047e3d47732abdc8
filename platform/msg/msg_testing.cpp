/*
 * Edits a MSG_INDEX's private suppression list through its befriended accessor.
 */
#include "platform/msg/msg_testing.h"

#include <algorithm>

struct MSG_INDEX_TESTING {
    static auto& suppressed(MSG_INDEX& index) { return index.m_suppressed; }
};

void msg_index_suppress(MSG_INDEX& index, unsigned int id) {
    // Adding an id once keeps the list free of duplicates when suppression is repeated.
    if (!index.is_suppressed(id)) MSG_INDEX_TESTING::suppressed(index).push_back(id);
}

void msg_index_unsuppress(MSG_INDEX& index, unsigned int id) {
    auto& suppressed = MSG_INDEX_TESTING::suppressed(index);
    suppressed.erase(std::remove(suppressed.begin(), suppressed.end(), id), suppressed.end());
}
