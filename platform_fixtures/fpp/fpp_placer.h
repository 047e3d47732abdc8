// A small deterministic placer of the framework: puts every unplaced cell of the placer's design on a legal
// location of the placer's device (fpp_placer_rules.h says what is legal, and when a link has a route), and
// finds such a placement whenever one exists within its budget of work.
//
// Cells placed before the placer runs (pins, the module's floorplan) are fixed: they stay where they are.
// Cells form trees (clusters); the placer places units: a top-level cell with its members below it and the
// top-level cells its cells drive over wires of the die at the wires' ends, each cell of a unit after the
// one it goes below or at the end of. It takes the most constrained unit next: first the clusters that hold
// fixed cells; then, while going back, the units that found no arrangement before, most often first; then
// the units whose outputs only some of their locations can route to all their loads (fpp_placer_rules.h),
// fewest such locations first; then the unit linked to most placed cells, then the unit of fewest locations,
// ties broken by name (a cluster is known by the first name among its members), so the outcome does not
// depend on the order of the design's cells. A cell tries its legal locations that reach enough of its
// loads, in the order the module's sort_locations leaves them, skipping those the module's can_likely_place
// refuses.
//
// When a unit finds no arrangement (a location for each of its cells), the search goes back to the latest
// unit that stood in its way: one that took a location it needed (itself or a member or wired cell of it),
// left a link without a route, or (a refusal of the module, a shared resource that placed cells narrow)
// any unit placed before it; a location that could not route the unit's links were it free blames those
// the routes miss, not the unit on it. That unit moves on to its next arrangement, its members' and wired
// cells' other locations under the same top location first, then its next top location. When no unit stood
// in the way, no placement of the others can help: the unit that sent the search back first is left
// unplaced, the placement as it stood when it failed is put back, and the others go on. Each unit the
// placer takes up has a budget of work (each location looked at for a cell or tried counts once), which its
// own arrangements and all the going back it causes spend, placing again the units moved for it included;
// spent, it is left unplaced the same way, and the next unit has a budget of its own. Same device, design
// and answers: same placement.
//
// The first unit left unplaced is the placement's error: why its locations failed and what to change
// (fpp_placer_diagnosis.h), and whether the search spent its budget on it. The members of a cluster left
// unplaced blame their cluster. After the search every link of the placement is checked: a link without a
// route (between cells placed before the placer ran, which it never moves) fails the placement as well.
//
//   FPP_PLACER placer(device, design, {.sort_locations = ..., .can_likely_place = ..., .describe = ...});
//   FPP_PLACER_RESULT result = placer.place();
#pragma once

#include "platform/fpp/fpp_types.h"
#include "platform_fixtures/fpp/fpp_placer_rules.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class DEV_DEVICE;
class FPP_REQUIREMENT;

// The fitter's words for a requirement a location does not meet: a clause said of the location and what to
// change. Empty: the placer's own words.
struct FPP_PLACER_WORDS {
    std::string clause;
    std::string hint;
};

// The module's answers, as the framework asks them, and the fitter's words for a placed cell and for a
// requirement; any may be left empty (no reordering, no refusal, nothing said, the placer's words).
struct FPP_PLACER_CALLBACKS {
    std::function<void(FPP_CELL* cell, std::vector<FPP_LOCATION*>& candidates)> sort_locations;
    std::function<bool(FPP_CELL* cell, FPP_LOCATION* location)> can_likely_place;
    // How a placed cell came to stand where it stands ("pin tx_serial_ch6, assigned"), said beside it
    // when it stops another cell.
    std::function<std::string(const FPP_CELL* cell)> describe;
    std::function<FPP_PLACER_WORDS(const FPP_CELL* cell, const FPP_LOCATION* location,
                                   const FPP_REQUIREMENT& requirement)>
        explain_requirement;
};

struct FPP_PLACER_RESULT {
    int placed = 0;                   // cells the placer put on a location
    int fixed = 0;                    // cells that were placed before it ran
    long work = 0;                    // locations it looked at for a cell or tried a cell on
    std::vector<FPP_CELL*> unplaced;  // cells still without a location, in design order
    // The first unit the placer left unplaced, or the cluster fixed before it ran whose members it left
    // unplaced, and why; null when it placed every cell.
    const FPP_CELL* first_unplaced = nullptr;
    std::string first_why;
    // The other units it left unplaced for a cause of their own, in the order it gave them up.
    std::vector<const FPP_CELL*> also_unplaced;
    // For each unplaced cell, why: "on its only location HSSI_RX_CHANNEL_CLUSTER_2, the module refused it; the
    // module's message above says why", or "its cluster HSSI_RX_CHANNEL_CLUSTER_2 found no location".
    std::map<const FPP_CELL*, std::string> why_unplaced;
    // The links of the placement without a route, in design order, each with what it says of them: "the
    // link from cell div at E3820_677 (pin refclk_inp_1, assigned) to cell pll at ... has no route; ...".
    std::vector<std::pair<const FPP_LINK*, std::string>> unrouted;
    bool success() const { return unplaced.empty() && unrouted.empty(); }
};

class FPP_PLACER {
public:
    // Work each unit the placer takes up may spend, with all the going back it causes, placing again the units
    // moved for it included (each location looked at for a cell or tried counts once). Measured on the
    // largest generated parts (bench/README.md), a unit of a design that fits needs at most 4·10^4: 84
    // reference clocks of two LC PLLs each on 8 strips of 126 channels, where going back moves clocks from a
    // strip's dividers to a bank's (3·10^4 for 100 groups of a duplex channel on 32 strips), and the search
    // gets through some 3·10^6 a second. 2·10^5 leaves five times the most a fitting unit needed, and a unit
    // that cannot be placed costs under a tenth of a second.
    static constexpr long DEFAULT_BUDGET = 200000;

    FPP_PLACER(FPP_DEVICE* device, FPP_DESIGN* design, FPP_PLACER_CALLBACKS callbacks = {});
    ~FPP_PLACER();
    FPP_PLACER(const FPP_PLACER&) = delete;
    FPP_PLACER& operator=(const FPP_PLACER&) = delete;

    void set_region(FPP_CELL* cell, const FPP_PLACER_REGION& region) { m_rules.set_region(cell, region); }
    // The die whose wiring decides the links the placer's model has no nodes for; none by default.
    void set_die(const DEV_DEVICE* device) { m_rules.set_die(device); }
    // No cell may take the location; `why` names who holds it, for the error of a cell that wanted it.
    void reserve(const FPP_LOCATION* location, const std::string& why) { m_rules.reserve(location, why); }
    void set_budget(long work) { m_budget = work; }

    // Whether the location is legal for the cell (the module is not asked).
    bool is_legal(FPP_CELL* cell, FPP_LOCATION* location) const;

    FPP_PLACER_RESULT place();

private:
    struct SLOT;
    struct CONFLICTS;
    struct FRAME;
    struct EPISODE;

    // --- the order of the units
    FPP_CELL* most_constrained();
    // How many locations of its type the unit's most narrowed cell can route to all its loads from (SIZE_MAX
    // when every location of each cell's type can).
    size_t reaching_homes(const FPP_CELL* unit);

    // --- one unit's arrangements
    // Moves the top frame on to its next arrangement (its first when it has none yet): the last cell placed
    // moves on first. False when none is left.
    bool arrange(FRAME& frame);
    // Opens a slot for the frame's next cell still to place; false when every one is placed.
    bool open_next(FRAME& frame);
    // Moves the slot's cell on to its next candidate that the module accepts and whose links route.
    bool move_on(FRAME& frame, SLOT& slot);
    // The legal locations among the step's, in the module's order; notes which earlier units stopped others.
    std::vector<FPP_LOCATION*> sweep(FRAME& frame, const FPP_PLACER_STEP& step);

    // --- who stood in the way
    void blame(FRAME& frame, const FPP_CELL* placed_cell);
    void blame_all(FRAME& frame);
    void blame_unroutable(FRAME& frame, const std::vector<const FPP_CELL*>& blocked);
    // Whether the cell's links to placed cells (or, for a cluster, a member's from any place below the
    // location) have no route from the location whatever stands on it; then blames who stands in the way.
    bool blame_routes(FRAME& frame, const FPP_CELL* cell, const FPP_LOCATION* location);

    // --- going back
    // The top frame found no arrangement: goes back to the latest unit that stood in its way, or leaves a
    // unit unplaced.
    void go_back();
    // Keeps the frames from `index` on as they stood when the episode began.
    void save_from(size_t index);
    // Puts the placement back as it stood when the episode began and leaves its first unit unplaced; `spent`:
    // the budget ran out.
    void abandon_episode(bool spent);
    void placed(const FPP_CELL* unit);
    // Leaves the unit unplaced and says why; `spent`: its budget was spent.
    void give_up(FPP_CELL* unit, bool spent);
    // After the search: the links of the placement without a route.
    void check_links(FPP_PLACER_RESULT& result);
    void take_back(size_t keep);
    void spend(long work);
    bool budget_spent() const { return m_unit_work >= m_budget; }

    FPP_DESIGN* m_design;
    FPP_PLACER_CALLBACKS m_callbacks;
    FPP_PLACER_RULES m_rules;
    long m_budget = DEFAULT_BUDGET;

    // The search's state.
    std::vector<FRAME> m_stack;                           // the units placed, in the order they were
    std::vector<FPP_CELL*> m_placed;                      // every cell the placer placed, in order
    std::unordered_map<const FPP_CELL*, size_t> m_owner;  // the frame that placed a cell
    std::unique_ptr<EPISODE> m_episode;                   // while going back
    std::set<const FPP_CELL*> m_given_up;
    std::vector<const FPP_CELL*> m_given_up_order;
    std::map<const FPP_CELL*, std::string> m_why;
    std::unordered_map<const FPP_CELL*, int> m_failures;  // times a unit found no arrangement
    std::unordered_map<const FPP_CELL*, size_t> m_reaching_homes;
    long m_work = 0;
    long m_unit_work = 0;  // what the unit taken up last spent, with the going back it caused
};
