// The fitter utility library's message collector: a step gathers its user messages here and posts
// them together at its end.
//
//   CUT_MSGR collector(0);
//   collector.add_msg(msg_EHSSI_...(name));   // the collector owns it from then on
//   collector.post_msgs();                     // posts in order and empties the collector
#pragma once

#include <memory>
#include <vector>

class CDB_ATOM_NODE;
class MSG_BASE;
class MSG_POST;

class CUT_MSGR {
public:
    // The mode is the library's collection option; accepted only.
    explicit CUT_MSGR(int mode = 0);
    // Messages never posted are deleted unposted.
    ~CUT_MSGR();
    CUT_MSGR(const CUT_MSGR&) = delete;
    CUT_MSGR& operator=(const CUT_MSGR&) = delete;

    void add_msg(MSG_BASE* msg);
    // Adds a message about the atom (the suite links it to the atom for cross-probing; the stand-in
    // keeps no such link).
    void add(MSG_BASE* msg, const CDB_ATOM_NODE* atom);
    // Moves every held message, in order, under `parent` as its sub-messages; the collector is empty
    // afterwards. A null parent keeps them here.
    void transfer_to(MSG_POST* parent);
    void post_msgs();
    // Hands every held message, in order, to the caller, who owns them from then on; the collector is
    // empty afterwards.
    void move_msgs_to(std::vector<MSG_POST*>& out);

private:
    friend struct CUT_MSGR_TESTING;  // read-backs (cut_msgr_testing.h)
    std::vector<std::unique_ptr<MSG_BASE>> m_msgs;
};
