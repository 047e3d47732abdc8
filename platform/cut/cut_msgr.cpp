/*
 * Collects messages in order under unique ownership until they are posted, handed to a parent or
 * moved to the caller, each of which empties the collector.
 */
#include "platform/cut/cut_msgr.h"

#include "platform/cut/cut_msgr_testing.h"

#include "platform/msg/msg.h"

namespace {

long& posted() {
    static long count = 0;
    return count;
}

}  // namespace

CUT_MSGR::CUT_MSGR(int) {}

CUT_MSGR::~CUT_MSGR() = default;

void CUT_MSGR::add_msg(MSG_BASE* msg) {
    if (msg != nullptr) m_msgs.emplace_back(msg);
}

void CUT_MSGR::add(MSG_BASE* msg, const CDB_ATOM_NODE*) { add_msg(msg); }

void CUT_MSGR::transfer_to(MSG_POST* parent) {
    if (parent == nullptr) return;
    // Releasing passes ownership to the parent, so the clear below destroys only empty pointers.
    for (std::unique_ptr<MSG_BASE>& msg : m_msgs) parent->add_msg(msg.release());
    m_msgs.clear();
}

void CUT_MSGR::move_msgs_to(std::vector<MSG_POST*>& out) {
    for (std::unique_ptr<MSG_BASE>& msg : m_msgs) out.push_back(msg.release());
    m_msgs.clear();
}

void CUT_MSGR::post_msgs() {
    for (const std::unique_ptr<MSG_BASE>& msg : m_msgs) msg->post();
    m_msgs.clear();
    // Counts calls, so posting an empty collector adds one too.
    ++posted();
}

long cut_msgr_posted_count() { return posted(); }
