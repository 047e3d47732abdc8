/*
 * Runs the installed plug-ins over an atom and gathers their failures in one object. The plug-ins
 * sit in a process-wide list shared by all CUT_ATOM_LEGALITY objects. check_atom picks those that
 * serve the atom's type and passes itself to them; a rule's process builds a message and hands it
 * to add_failure, and is_legal reads the resulting count.
 */
#include "platform/cut/cut_atom_legality.h"

#include "platform/cdb/cdb_atom_node.h"
#include "platform/cut/cut_atom_legality_testing.h"
#include "platform/dev/dsym.h"
#include "platform/msg/msg.h"
#include "platform/msg/msg_testing.h"

#include <string>

namespace {

// The plug-ins stay installed to the very end of the process: the list is never destroyed, so that
// they are still reachable when the process ends rather than lost with the list's storage.
std::vector<CUT_ATOM_LEGALITY_PLUGIN*>& installed_plugins() {
    static auto* plugins = new std::vector<CUT_ATOM_LEGALITY_PLUGIN*>();
    return *plugins;
}

// The caller owns the new message. Any post type other than warning or info, 0 included, becomes
// an error.
MSG_BASE* new_msg_of_post_type(int post_type) {
    if (post_type == MSG_POST_WARNING) return new MSG_W();
    if (post_type == MSG_POST_INFO) return new MSG_I();
    return new MSG_E();
}

}  // namespace

bool CUT_ATOM_LEGALITY_PLUGIN::serves(CDB_ATOM_TYPE atom_type) const {
    // A plug-in that never set its list has a count of 0, so the null array is not read.
    for (int i = 0; i < m_atom_type_count; ++i) {
        if (m_atom_types[i] == static_cast<uint16_t>(atom_type)) return true;
    }
    return false;
}

CUT_ATOM_LEGALITY::CUT_ATOM_LEGALITY() = default;
CUT_ATOM_LEGALITY::~CUT_ATOM_LEGALITY() = default;

void CUT_ATOM_LEGALITY::add_plugin(CUT_ATOM_LEGALITY_PLUGIN* plugin) {
    if (plugin != nullptr) installed_plugins().push_back(plugin);
}

// The verdict covers the object's whole life: once one atom has failed, a later legal or null atom
// still gets false. Use a fresh object to judge an atom on its own.
bool CUT_ATOM_LEGALITY::check_atom(const CDB_ATOM_NODE* atom) {
    if (atom == nullptr) return is_legal();
    for (CUT_ATOM_LEGALITY_PLUGIN* plugin : installed_plugins()) {
        // The plug-in's return value is dropped; a failure counts only if it went through
        // add_failure.
        if (plugin->serves(atom->get_atom_type())) plugin->check(this, atom);
    }
    return is_legal();
}

void CUT_ATOM_LEGALITY::add_failure(MSG_BASE* msg) {
    ++m_failures;
    if (msg != nullptr) m_msgs.emplace_back(msg);
}

void CUT_ATOM_LEGALITY::post_msgs() {
    for (const std::unique_ptr<MSG_BASE>& msg : m_msgs) msg->post();
    // The failure count stays, so is_legal remains false after posting.
    m_msgs.clear();
}

CUT_ATOM_OPORT_MUST_HAVE_FANOUT_LEGALITY_RULE::CUT_ATOM_OPORT_MUST_HAVE_FANOUT_LEGALITY_RULE(
    DB_OUTPUT_PORT_TYPE oport_type, int post_type, int first_bit, int last_bit)
    : m_oport_type(oport_type), m_post_type(post_type), m_first_bit(first_bit), m_last_bit(last_bit) {}

CUT_ATOM_OPORT_MUST_HAVE_FANOUT_LEGALITY_RULE::~CUT_ATOM_OPORT_MUST_HAVE_FANOUT_LEGALITY_RULE() = default;

void CUT_ATOM_OPORT_MUST_HAVE_FANOUT_LEGALITY_RULE::add_sub_msg_for_display_if_necessary(MSG_BASE* msg) {
    m_display_msg.reset(msg);
}

bool CUT_ATOM_OPORT_MUST_HAVE_FANOUT_LEGALITY_RULE::process(CUT_ATOM_LEGALITY* legality, const CDB_ATOM_NODE* atom) {
    if (legality == nullptr || atom == nullptr) return true;
    // The pair (0, 0) switches the range test off, so it cannot mean bit 0 alone. With (2, 3), bit
    // 1 is skipped; with (0, 0), bit 7 is looked at.
    const bool every_bit = m_first_bit == 0 && m_last_bit == 0;
    for (const CDB_ATOM_OTERM* oterm : atom->oterms()) {
        if (oterm->get_port_type() != m_oport_type) continue;
        const int bit = oterm->get_literal_index();
        if (!every_bit && (bit < m_first_bit || bit > m_last_bit)) continue;
        // One driving bit is enough. An atom with no such port, or none in the range, falls
        // through to the failure.
        if (oterm->has_fanout()) return true;
    }
    MSG_BASE* msg = new_msg_of_post_type(m_post_type);
    const std::string port = dsym_enum_to_string(m_oport_type, DSYM_STRING_NAME);
    const std::string node = atom->get_string_hpath();
    msg->fill_args("Output port \"%1!s!\" of node \"%2!s!\" must have fan-out.", port.c_str(), node.c_str());
    // The framework's own rule: its message is of no catalogue of the plug-in's, so it names its source.
    msg_base_set_source(*msg, "atom legality");
    // Ownership of the sub-message moves to the first failure's message; later failures carry none
    // until another is set.
    if (m_display_msg != nullptr) msg->add_msg(m_display_msg.release());
    legality->add_failure(msg);
    return false;
}

const std::vector<CUT_ATOM_LEGALITY_PLUGIN*>& cut_atom_legality_plugins() { return installed_plugins(); }

void cut_atom_legality_clear_plugins() {
    for (CUT_ATOM_LEGALITY_PLUGIN* plugin : installed_plugins()) delete plugin;
    installed_plugins().clear();
}
