#include "host/host_phase_watch.h"

#include "host/host_log.h"
#include "host/host_message_notes.h"
#include "platform/amm/amm_atom_mod_utility_testing.h"
#include "platform/cfg/cfg.h"
#include "platform/gen/gen_db_dir_testing.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "platform/pflow/pflow_env.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// The phase that runs, and where its messages start in the sink, for the internal-error handler.
struct WATCHED_PHASE {
    const std::string* name = nullptr;
    size_t first_message = 0;
};

WATCHED_PHASE& watched() {
    static WATCHED_PHASE phase;
    return phase;
}

size_t refusal_count() {
    const AMM_ATOM_MOD_UTILITY* utility = PFLOW_ENV::get()->atom_mod_utility();
    return utility != nullptr ? amm_atom_mod_utility_refusals(*utility).size() : 0;
}

// The connectivity check's switches that are off ("hssi_enable_connectivity_check_zb=off, ...").
std::string connectivity_checks_off() {
    std::string off;
    for (const char* name : {"hssi_enable_connectivity_check_zb", "hssi_enable_connectivity_check_zc",
                             "hssi_enable_connectivity_check_ze"})
        if (!cfg_is_on(name, true)) off += (off.empty() ? "" : ", ") + std::string(name) + "=off";
    return off;
}

// An internal error that follows an error the phase posted is most likely that error's consequence:
// the user is told to fix the posted error first, after the internal error's own lines. Without one, a
// connectivity check the user switched off may have let through a connection that the plug-in's later
// phases assume no design has: the user is told so.
void after_user_error(const char* condition, const char* component, const char* file, int line) {
    const WATCHED_PHASE& phase = watched();
    if (phase.name == nullptr) return;
    const std::vector<MSG_RECORD>& messages = MSG_SINK::get().messages();
    for (size_t i = phase.first_message; i < messages.size(); ++i) {
        const MSG_RECORD& earlier = messages[i];
        if (earlier.post_type != MSG_POST_ERROR) continue;
        std::fflush(stdout);
        std::fputs(msg_internal_error_text(condition, component, file, line).c_str(), stderr);
        const std::string id = earlier.source.empty() ? std::to_string(earlier.id) : earlier.source;
        host_print_to_stderr("fix Error (" + id + ") first: the internal error above followed it in phase " +
                             *phase.name + " (" + MSG_SINK::display_text(earlier.text) + ")");
        std::_Exit(3);
    }
    const std::string off = connectivity_checks_off();
    if (off.empty()) return;
    std::fflush(stdout);
    std::fputs(msg_internal_error_text(condition, component, file, line).c_str(), stderr);
    host_print_to_stderr("the connectivity check is off (" + off +
                         "): a connection the device cannot make, which it refuses before the design is built, may be "
                         "behind the internal error above; run with the check on to see it");
    std::_Exit(3);
}

}  // namespace

HOST_PHASE_WATCH::HOST_PHASE_WATCH(std::string phase)
    : m_phase(std::move(phase)), m_errors_before(host_log_counts().errors), m_refusals_before(refusal_count()),
      m_first_message(MSG_SINK::get().messages().size()) {
    watched().name = &m_phase;
    watched().first_message = m_first_message;
    msg_internal_error_set_handler(after_user_error);
}

HOST_PHASE_WATCH::~HOST_PHASE_WATCH() {
    msg_internal_error_set_handler(nullptr);
    watched() = WATCHED_PHASE{};
}

void HOST_PHASE_WATCH::report(bool ok) const {
    const std::vector<MSG_RECORD>& messages = MSG_SINK::get().messages();
    host_explain_messages(
        std::vector<MSG_RECORD>(messages.begin() + static_cast<std::ptrdiff_t>(m_first_message), messages.end()));
    for (const GEN_UNWRITTEN_FILE& file : gen_take_unwritten_files())
        host_warning("the dump writer could not write " + file.path + ": " + file.reason);
    if (ok || host_log_counts().errors > m_errors_before) return;
    std::string text = "phase " + m_phase + " failed without an error of the plug-in";
    const AMM_ATOM_MOD_UTILITY* utility = PFLOW_ENV::get()->atom_mod_utility();
    const size_t refusals = refusal_count();
    if (utility != nullptr && refusals > m_refusals_before) {
        text += "; the atom-modification utility refused to " + amm_atom_mod_utility_refusals(*utility).back();
        if (refusals - m_refusals_before > 1)
            text += " (the last of " + std::to_string(refusals - m_refusals_before) + " refusals)";
    }
    host_error(text);
}
