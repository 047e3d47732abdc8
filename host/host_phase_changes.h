// What a phase changed, as the fitter sees it in its own models rather than in anything the plug-in
// says: the state of the placer's design, the netlist and the chip database is taken before the phase
// and compared with the state after it. The log gets one short block: the phase's result, then one
// line per kind of change with a count and the first three names.
#pragma once

#include <memory>
#include <string>
#include <vector>

class FPP_DESIGN;
struct HOST_SETTINGS;
enum class HOST_PHASE_STATUS;

// One line of the block: "<verb> <count> <noun>s: <item>, <item>, <item>, ...", an item a name with
// what happened to it.
struct HOST_CHANGES_OF_A_KIND {
    std::string verb;
    std::string noun;
    std::vector<std::string> items;
};

std::string host_change_line(const HOST_CHANGES_OF_A_KIND& kind);

class HOST_PHASE_CHANGES {
public:
    // The state before the phase: the placer's design (`design`), and the netlist, the
    // atom-modification utility's record and the chip database of the flow environment. The settings
    // tell a cell the module put where the user assigned it (none: no assignment).
    HOST_PHASE_CHANGES(const FPP_DESIGN& design, const HOST_SETTINGS* settings);
    ~HOST_PHASE_CHANGES();
    HOST_PHASE_CHANGES(const HOST_PHASE_CHANGES&) = delete;
    HOST_PHASE_CHANGES& operator=(const HOST_PHASE_CHANGES&) = delete;

    // What changed since, a kind with no change left out. `cells`: whether the cells' locations count
    // (not where the fitter's placer placed them, which the placement reports cell by cell).
    std::vector<HOST_CHANGES_OF_A_KIND> since(bool cells) const;

    // Prints the block after the phase: "after <phase> (<result>):" and a line per kind; a phase that
    // changed nothing prints nothing unless it failed.
    void report(const std::string& phase, HOST_PHASE_STATUS status, bool cells = true) const;

private:
    struct STATE;
    std::unique_ptr<STATE> m_before;
};
