/*
 * Keeps one process-wide list of tags, which each initialiser joins when constructed and leaves
 * when destroyed.
 */
#include "platform/mem/mem_initializer.h"
#include "platform/mem/mem_initializer_testing.h"

#include <algorithm>

namespace {
std::vector<std::string>& tags() {
    static std::vector<std::string> active;
    return active;
}
}  // namespace

MEM_INITIALIZER::MEM_INITIALIZER(const char* tag) : m_tag(tag != nullptr ? tag : "") { tags().push_back(m_tag); }

MEM_INITIALIZER::~MEM_INITIALIZER() {
    auto it = std::find(tags().rbegin(), tags().rend(), m_tag);
    // A reverse iterator's base() lies one element further on, hence std::next: with a, b, a the
    // last a goes.
    if (it != tags().rend()) tags().erase(std::next(it).base());
}

// The read-back (mem_initializer_testing.h) stays beside the tags.
std::vector<std::string> mem_initializer_active_tags() { return tags(); }
