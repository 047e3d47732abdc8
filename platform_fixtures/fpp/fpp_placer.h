// A small deterministic placer of the framework: puts every unplaced cell of the placer's design on
// a legal location of the placer's device.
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
// Cells placed before the placer runs are fixed: they stay where they are. A cell goes only where
// each link to a placed cell has a route: over the placer's model (fpp_get_route), or, for a link
// whose source port has no node there, over the die's own wiring (FPP_DIE_WIRING, when the placer is
// given the die; a link the die cannot tell of is not asked). The clusters that hold fixed cells are
// placed first.
//
// Cells form trees (clusters). The members of a cluster already placed (by the module's floorplan)
// are placed before anything else, then the clusters around fixed cells. A top-level cell is placed
// first, trying its legal candidates in the order the module's sort_locations leaves them, skipping
// those the module's can_likely_place refuses; its children then go to distinct legal descendants of
// its location, recursively, and then (given the die) the unplaced top-level cells it drives over a
// wire of the die, at the wire's end. When one of them finds no place, everything placed for that
// candidate is taken back and the next candidate is tried. Same device, design and answers: same
// placement.
//
// For every cell it leaves unplaced the placer tells why its last candidate failed: the location was
// taken, outside the cell's region or short of a resource, the module refused it, a link had no
// route, or a member of the cell's cluster found no place below it; a cell whose cluster found no
// location at all says so, since it was never the one at fault.
//
//   FPP_PLACER placer(device, design, {.sort_locations = ..., .can_likely_place = ...});
//   FPP_PLACER_RESULT result = placer.place();
#pragma once

#include "platform/fpp/fpp_types.h"
#include "platform_fixtures/fpp/fpp_die_wiring.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class DEV_DEVICE;
class FPP_REQUIREMENT;

// The module's answers, as the framework asks them; either may be left empty (no reordering, no
// refusal).
struct FPP_PLACER_CALLBACKS {
    std::function<void(FPP_CELL* cell, std::vector<FPP_LOCATION*>& candidates)> sort_locations;
    std::function<bool(FPP_CELL* cell, FPP_LOCATION* location)> can_likely_place;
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
    std::vector<FPP_CELL*> unplaced;  // cells still without a location, in design order
    // For each unplaced cell, why: "the module refused its last candidate HSSI_RX_CHANNEL_CLUSTER_2".
    std::map<const FPP_CELL*, std::string> why_unplaced;
    bool success() const { return unplaced.empty(); }
};

class FPP_PLACER {
public:
    FPP_PLACER(FPP_DEVICE* device, FPP_DESIGN* design, FPP_PLACER_CALLBACKS callbacks = {});

    void set_region(FPP_CELL* cell, const FPP_PLACER_REGION& region);
    // The die whose wiring decides the links the placer's model has no nodes for; none by default.
    void set_die(const DEV_DEVICE* device);

    // Whether the location is legal for the cell (the module is not asked).
    bool is_legal(FPP_CELL* cell, FPP_LOCATION* location) const;

    FPP_PLACER_RESULT place();

private:
    const FPP_PLACER_REGION* region_of(const FPP_CELL* cell) const;
    // Why the location is not legal for the cell ("" when it is).
    std::string illegal_because(const FPP_CELL* cell, const FPP_LOCATION* location) const;
    // The first requirement of the cell that the location does not meet (null when it meets them all).
    const FPP_REQUIREMENT* unmet_requirement(const FPP_CELL* cell, const FPP_LOCATION* location) const;
    // Legal candidates among `locations`, in the order the module leaves them, the module's refusals
    // taken out; `where` names the place searched ("the device", "below E3374_73"). Records why
    // none is left when none is.
    std::vector<FPP_LOCATION*> candidates(FPP_CELL* cell, const std::vector<FPP_LOCATION*>& locations,
                                          const std::string& where);
    // Places the cell on the location and its unplaced descendants below it; on failure takes back
    // what it placed. `placed` collects the cells it placed.
    bool place_tree(FPP_CELL* cell, FPP_LOCATION* location, std::vector<FPP_CELL*>& placed);
    // Places the cell's unplaced descendants below its location; when one finds no place, `why` tells
    // which and why.
    bool place_children(FPP_CELL* cell, std::vector<FPP_CELL*>& placed, std::string& why);
    // Places the unplaced top-level cells that the placed cell drives over a wire of the die (a link
    // whose source port has no node of the placer's model) on the blocks at the wire's end, as a cluster
    // places its members: the two ends of such a wire find their locations together. Only with a die
    // (set_die).
    bool place_wired(FPP_CELL* cell, std::vector<FPP_CELL*>& placed, std::string& why);

    FPP_DEVICE* m_device;
    FPP_DESIGN* m_design;
    FPP_PLACER_CALLBACKS m_callbacks;
    std::map<const FPP_CELL*, FPP_PLACER_REGION> m_regions;
    FPP_DIE_WIRING m_die{nullptr};
    std::map<const FPP_CELL*, std::string> m_why;  // why the cell's last candidate failed
};
