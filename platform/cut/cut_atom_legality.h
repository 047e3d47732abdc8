// The fitter utility library's atom legality framework: the fitter judges atoms through a
// CUT_ATOM_LEGALITY, to which libraries add plug-ins for the atom types they know; a plug-in runs
// rules (such as CUT_ATOM_OPORT_MUST_HAVE_FANOUT_LEGALITY_RULE) that accumulate into the legality
// object, whose is_legal tells whether any failed.
//
// The stand-in keeps every failed rule's message in the legality object (post_msgs posts them). The
// framework's own rules have no message id: their messages name "atom legality" as their source.
#pragma once

#include "platform/dev/dev_enums.h"

#include <cstdint>
#include <memory>
#include <vector>

class CDB_ATOM_NODE;
class MSG_BASE;

class CUT_ATOM_LEGALITY;

class CUT_ATOM_LEGALITY_PLUGIN {
public:
    CUT_ATOM_LEGALITY_PLUGIN() = default;
    virtual ~CUT_ATOM_LEGALITY_PLUGIN() = default;
    CUT_ATOM_LEGALITY_PLUGIN(const CUT_ATOM_LEGALITY_PLUGIN&) = delete;
    CUT_ATOM_LEGALITY_PLUGIN& operator=(const CUT_ATOM_LEGALITY_PLUGIN&) = delete;

    // Judges the atom, running its rules into `legality`; true when legal.
    virtual bool check(CUT_ATOM_LEGALITY* legality, const CDB_ATOM_NODE* atom) = 0;

    // Whether the atom type is one of the plug-in's list.
    bool serves(CDB_ATOM_TYPE atom_type) const;
    const uint16_t* atom_types() const { return m_atom_types; }
    int atom_type_count() const { return m_atom_type_count; }

protected:
    // The atom types the plug-in serves; the derived plug-in owns the array.
    const uint16_t* m_atom_types = nullptr;
    int m_atom_type_count = 0;
};

class CUT_ATOM_LEGALITY {
public:
    CUT_ATOM_LEGALITY();
    ~CUT_ATOM_LEGALITY();
    CUT_ATOM_LEGALITY(const CUT_ATOM_LEGALITY&) = delete;
    CUT_ATOM_LEGALITY& operator=(const CUT_ATOM_LEGALITY&) = delete;

    // Installs a plug-in for the rest of the process (the framework never deletes it).
    static void add_plugin(CUT_ATOM_LEGALITY_PLUGIN* plugin);

    // Runs every installed plug-in that serves the atom's type; the answer is is_legal afterwards.
    bool check_atom(const CDB_ATOM_NODE* atom);

    // A rule's verdict: a failed rule records its message (the legality object owns it; null records
    // the failure alone).
    void add_failure(MSG_BASE* msg);
    bool is_legal() const { return m_failures == 0; }
    int failure_count() const { return m_failures; }
    const std::vector<std::unique_ptr<MSG_BASE>>& msgs() const { return m_msgs; }
    // Posts the recorded messages in order and forgets them.
    void post_msgs();

private:
    int m_failures = 0;
    std::vector<std::unique_ptr<MSG_BASE>> m_msgs;
};

// The rule that an output port of the atom drives something: it fails when no bit of the port in
// the range has fan-out.
class CUT_ATOM_OPORT_MUST_HAVE_FANOUT_LEGALITY_RULE {
public:
    // `post_type` is the MSG_POST_TYPE of the rule's message (0: error); the range names the first and
    // the last bit looked at, (0, 0) every bit of the port.
    CUT_ATOM_OPORT_MUST_HAVE_FANOUT_LEGALITY_RULE(DB_OUTPUT_PORT_TYPE oport_type, int post_type, int first_bit,
                                                  int last_bit);
    ~CUT_ATOM_OPORT_MUST_HAVE_FANOUT_LEGALITY_RULE();
    CUT_ATOM_OPORT_MUST_HAVE_FANOUT_LEGALITY_RULE(const CUT_ATOM_OPORT_MUST_HAVE_FANOUT_LEGALITY_RULE&) = delete;
    CUT_ATOM_OPORT_MUST_HAVE_FANOUT_LEGALITY_RULE&
    operator=(const CUT_ATOM_OPORT_MUST_HAVE_FANOUT_LEGALITY_RULE&) = delete;

    // The message shown under the rule's own when the rule fails (the rule owns it until then; a
    // later one replaces it).
    void add_sub_msg_for_display_if_necessary(MSG_BASE* msg);
    // Judges the atom into `legality`; true when the rule holds.
    bool process(CUT_ATOM_LEGALITY* legality, const CDB_ATOM_NODE* atom);

private:
    DB_OUTPUT_PORT_TYPE m_oport_type;
    int m_post_type;
    int m_first_bit;
    int m_last_bit;
    std::unique_ptr<MSG_BASE> m_display_msg;
};
