// A small deterministic placer of the framework: puts every unplaced cell of the placer's design on
// a legal location of the placer's device, and finds such a placement whenever one exists within its
// budget of tries.
//
// A location is legal for a cell when it has the cell's type, holds no other cell, meets every
// requirement of the cell with a resource of its own or of one of its ancestors (same name; for a
// simple resource the same value unless the requirement has none and a count at least the
// requirement's; for a multi-valued resource a value the requirement names, or any when it names
// none, still available at least the requirement's count: FPP_RESOURCE::can_meet), lies inside the
// cell's region when it has one (a cell without a region of its own takes its nearest ancestor's),
// and holds, below it, every member of the cell's cluster placed already. Placing a cell narrows the
// multi-valued resources it requires (FPP_CELL::place), so cells placed later under a shared
// resource must accept a value every earlier one accepts.
// Cells placed before the placer runs (pins, the module's floorplan) are fixed: they stay where they
// are. A cell goes only where each link to a placed cell has a route, whichever end was placed first:
// over the placer's model (what fpp_get_route finds), or, for a link whose source port has no node
// there, over the die's own wiring (FPP_DIE_WIRING, when the placer is given the die; a link the die
// cannot tell of is not asked).
//
// Cells form trees (clusters); the placer places top-level cells, each with its members below it and
// the top-level cells it drives over wires of the die at the wires' ends (the two ends of such a wire
// find their locations together, the driver's first). It takes the most constrained one next: first
// the clusters that hold fixed cells, then the cell linked to most placed cells (with the cells it
// drives over wires of the die), then the cell of fewest locations, ties broken by name (a cluster is
// known by the first name among its members), so the outcome does not depend on the order of the
// design's cells. A cell tries its legal candidates in the order the module's sort_locations leaves
// them, skipping those the module's can_likely_place refuses; its members then go to distinct legal
// descendants of its location, trying every combination. When no candidate is left, the search goes
// back to the latest cell whose placement stopped a candidate (took its location, or left a link
// without a route; a refusal of the module or a shared resource may depend on any of them) and moves
// it on to its next candidate. When no earlier cell stopped any, nothing placed by the placer can
// help: the cell that sent the search back first is left unplaced and the others go on. A budget of
// tries bounds the search; spent, a cell that finds no location is left unplaced at once. Same
// device, design and answers: same placement.
//
// The first cell left unplaced is the placement's error: why its candidates failed (taken, outside
// its region, lacking a requirement, refused by the module, no route for a link with a placed cell,
// named with where and how it came there, a member or a wired cell found no location) and what to
// change. The members of a cluster left unplaced blame their cluster.
//
//   FPP_PLACER placer(device, design, {.sort_locations = ..., .can_likely_place = ..., .describe = ...});
//   FPP_PLACER_RESULT result = placer.place();
#pragma once

#include "platform/fpp/fpp_types.h"
#include "platform_fixtures/fpp/fpp_die_wiring.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class DEV_DEVICE;
class FPP_REQUIREMENT;

// The module's answers, as the framework asks them, and the fitter's words for a placed cell; any may
// be left empty (no reordering, no refusal, nothing said).
struct FPP_PLACER_CALLBACKS {
    std::function<void(FPP_CELL* cell, std::vector<FPP_LOCATION*>& candidates)> sort_locations;
    std::function<bool(FPP_CELL* cell, FPP_LOCATION* location)> can_likely_place;
    // How a placed cell came to stand where it stands ("pin tx_serial_ch6, assigned"), said beside it
    // when it stops another cell.
    std::function<std::string(const FPP_CELL* cell)> describe;
};

// A region constraint: the locations whose exact coordinates lie in the box (inclusive).
struct FPP_PLACER_REGION {
    int x_min = 0;
    int y_min = 0;
    int x_max = 0;
    int y_max = 0;
    bool contains(int x, int y) const { return x >= x_min && x <= x_max && y >= y_min && y <= y_max; }
};

struct FPP_PLACER_RESULT {
    int placed = 0;                   // cells the placer put on a location
    int fixed = 0;                    // cells that were placed before it ran
    int tries = 0;                    // locations it tried a cell on
    std::vector<FPP_CELL*> unplaced;  // cells still without a location, in design order
    // The first cell the placer left unplaced, or the cluster fixed before it ran whose members it left
    // unplaced, and why; null when it placed every cell.
    const FPP_CELL* first_unplaced = nullptr;
    std::string first_why;
    // For each unplaced cell, why: "its only candidate HSSI_RX_CHANNEL_CLUSTER_2: refused by the module; the
    // module's message says why".
    std::map<const FPP_CELL*, std::string> why_unplaced;
    bool success() const { return unplaced.empty(); }
};

class FPP_PLACER {
public:
    // Tries the search may take before it stops going back (each location a cell is tried on counts).
    static constexpr int DEFAULT_BUDGET = 20000;

    FPP_PLACER(FPP_DEVICE* device, FPP_DESIGN* design, FPP_PLACER_CALLBACKS callbacks = {});
    ~FPP_PLACER();
    FPP_PLACER(const FPP_PLACER&) = delete;
    FPP_PLACER& operator=(const FPP_PLACER&) = delete;

    void set_region(FPP_CELL* cell, const FPP_PLACER_REGION& region);
    // The die whose wiring decides the links the placer's model has no nodes for; none by default.
    void set_die(const DEV_DEVICE* device);
    void set_budget(int tries) { m_budget = tries; }

    // Whether the location is legal for the cell (the module is not asked).
    bool is_legal(FPP_CELL* cell, FPP_LOCATION* location) const;

    FPP_PLACER_RESULT place();

private:
    struct MISS;
    struct MISSES;
    struct FRAME;

    const FPP_PLACER_REGION* region_of(const FPP_CELL* cell) const;
    // Why the location is not legal for the cell (empty when it is).
    MISS illegal(const FPP_CELL* cell, const FPP_LOCATION* location) const;
    // The first requirement of the cell that the location does not meet (null when it meets them all).
    const FPP_REQUIREMENT* unmet_requirement(const FPP_CELL* cell, const FPP_LOCATION* location) const;

    // --- the search
    FPP_CELL* most_constrained() const;
    // Legal candidates among `locations`, in the order the module leaves them, the module's refusals
    // taken out; why the others are not is added to `misses`.
    std::vector<FPP_LOCATION*> candidates(FPP_CELL* cell, const std::vector<FPP_LOCATION*>& locations, MISSES& misses);
    // Places the cell on the location with its unplaced members below it; on failure takes back what it
    // placed and says why.
    MISS try_location(FPP_CELL* cell, FPP_LOCATION* location);
    // Places the unplaced members of the placed cell from its i-th child on, every combination in turn.
    MISS place_members(FPP_CELL* cell, size_t i);
    // Places the unplaced top-level cells that the placed cell drives over a wire of the die on the blocks
    // at the wire's end, as a cluster places its members: the two ends of such a wire find their locations
    // together, the driver's first. Only with a die (set_die).
    MISS place_wired(FPP_CELL* cell);
    // Whether the link goes over a wire of the die: its source port has no node of the placer's model.
    bool over_die_wire(const FPP_LINK* link) const;
    // The unplaced top-level cell that drives the cell over a wire of the die and is still to be placed
    // (its load goes with it); null when none does.
    const FPP_CELL* wired_driver(const FPP_CELL* cell) const;
    // The cell and the cells it drives over wires of the die, and theirs, that are still to be placed.
    std::vector<const FPP_CELL*> wired_group(const FPP_CELL* cell) const;
    // Whether the placer's model routes the link between its placed ends (the link's source port has a node).
    bool routes(const FPP_LINK* link);
    // Why a link of the placed cell has no route to a placed cell (empty when every link has one).
    MISS unroutable_link(const FPP_CELL* cell);
    // A placed cell named where a reason mentions it: "cell tx_pll at E3540_323 (...)".
    std::string named(const FPP_CELL* cell) const;
    // Notes that a cell the placer placed stopped the current try (any of them when null).
    void blame(const FPP_CELL* placed_cell);
    // Tries the top frame's remaining candidates, going back or giving up when none is left.
    void advance();
    void give_up(FPP_CELL* cell, const std::string& why);
    void take_back(size_t keep);

    FPP_DEVICE* m_device;
    FPP_DESIGN* m_design;
    FPP_PLACER_CALLBACKS m_callbacks;
    std::map<const FPP_CELL*, FPP_PLACER_REGION> m_regions;
    FPP_DIE_WIRING m_die{nullptr};
    int m_budget = DEFAULT_BUDGET;

    // The search's state.
    std::vector<FRAME> m_stack;                 // the cells placed so far, in the order they were
    std::vector<FPP_CELL*> m_placed;            // every cell the placer placed, in order
    std::map<const FPP_CELL*, size_t> m_owner;  // the frame that placed a cell
    std::set<const FPP_CELL*> m_given_up;
    const FPP_CELL* m_first_given_up = nullptr;
    std::map<const FPP_CELL*, std::string> m_why;
    std::unordered_map<const FPP_RR_NODE*, std::unordered_set<const FPP_RR_NODE*>> m_reach;  // by source node
    int m_tries = 0;
};
