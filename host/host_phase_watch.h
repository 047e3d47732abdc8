// What the fitter says about a module phase besides the module's own messages: what a message leaves
// unsaid (host_message_notes.h), the dump files the suite could not write, why the phase failed when the module posted
// no error, and, when the plug-in stops on an internal error after posting an error of the user's in the same phase,
// that error as the first thing to fix (without one, the connectivity check the user switched off).
#pragma once

#include <cstddef>
#include <string>

class HOST_PHASE_WATCH {
public:
    // Watches the phase from now on: what is posted and refused, and the internal error that may end
    // the process.
    explicit HOST_PHASE_WATCH(std::string phase);
    ~HOST_PHASE_WATCH();
    HOST_PHASE_WATCH(const HOST_PHASE_WATCH&) = delete;
    HOST_PHASE_WATCH& operator=(const HOST_PHASE_WATCH&) = delete;

    // After the phase ran: explains the phase's messages where they leave something unsaid; warns of each
    // dump file not written; when the phase failed without an error
    // in the log, an error naming the phase and the last change the atom-modification utility refused
    // in it.
    void report(bool ok) const;

private:
    std::string m_phase;
    int m_errors_before;
    size_t m_refusals_before;
    size_t m_first_message;
};
