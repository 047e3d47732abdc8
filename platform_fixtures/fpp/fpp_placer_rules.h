// What the stand-in placer (fpp_placer.h) asks of a location for a cell, and where the cells of a unit it
// places together may go: the rules its search and its diagnosis share.
//
// A location is legal for a cell when it has the cell's type, lies inside the cell's region (its own or its
// nearest ancestor's, as the host set it, and the region constraint a module set), holds, below it, every
// member of the cell's cluster placed already, meets every requirement of the cell (FPP_RESOURCE::can_meet,
// on the location or one of its ancestors), is not reserved, and holds no other cell. A link between two
// placed cells holds when it has a route: over the placer's model, or, where its source port has no node
// there, over the die's own wiring (FPP_DIE_WIRING). A route over the placer's model honours the port
// restrictions of both ends as the fitter's router does: a restriction of mode 0 keeps the port's route off
// every node that carries its attribute (the null attribute, the framework's own default, keeps it off none). The cells
// a cell drives over the placer's model each need a location of their own that its output reaches: a location whose
// output reaches fewer locations of a type than the cell drives cells of it falls short, whatever stands where.
//
// A unit is a top-level cell with its unplaced members (below their placed parent's location) and the
// top-level cells its cells drive over wires of the die (on the blocks at the wires' ends).
#pragma once

#include "platform/fpp/fpp_types.h"
#include "platform_fixtures/fpp/fpp_die_wiring.h"
#include "platform_fixtures/fpp/fpp_rr_reach.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

class DEV_DEVICE;
class FPP_REQUIREMENT;
class FPP_RESOURCE;

// A region the host gives a cell: the locations whose exact coordinates lie in the box (inclusive).
struct FPP_PLACER_REGION {
    int x_min = 0;
    int y_min = 0;
    int x_max = 0;
    int y_max = 0;
    bool contains(int x, int y) const { return x >= x_min && x <= x_max && y >= y_min && y <= y_max; }
};

// Why a location is not legal for a cell, in the order the rules are checked: what the location lacks for
// the cell itself first, what another cell took from it last.
enum class FPP_PLACER_FAULT {
    NONE,
    WRONG_TYPE,
    OUTSIDE_REGION,      // the host's region
    OUTSIDE_CONSTRAINT,  // the module's region constraint
    MEMBER_OUTSIDE,      // a member placed already stands elsewhere
    REQUIREMENT,         // unmet; `shared` when a multi-valued resource (which placed cells narrow) lacks it
    RESERVED,
    TAKEN,
};

struct FPP_PLACER_CHECK {
    FPP_PLACER_FAULT fault = FPP_PLACER_FAULT::NONE;
    const FPP_CELL* other = nullptr;               // the member outside, or the cell on the location
    const FPP_REQUIREMENT* requirement = nullptr;  // the unmet one
    bool shared = false;
    bool legal() const { return fault == FPP_PLACER_FAULT::NONE; }
};

// A kind of a cell's loads that the output of a location reaches too few locations of: `loads` cells of
// `type` on the cell's `port`, and `reached` locations of that type the port reaches from there.
struct FPP_PLACER_SHORTFALL {
    FPP_SYMBOL port;
    FPP_SYMBOL type;
    int loads = 0;
    int reached = 0;
};

// Where a cell of a unit still to be placed may go: below its parent, at the end of its driver's wire, or
// (the unit's top cell) anywhere on the part.
struct FPP_PLACER_STEP {
    FPP_CELL* cell = nullptr;
    const FPP_CELL* parent = nullptr;  // placed; the cell goes below it
    const FPP_LINK* wire = nullptr;    // a wire of the die from a placed cell of the unit to the cell
};

class FPP_PLACER_RULES {
public:
    explicit FPP_PLACER_RULES(FPP_DEVICE* device);

    FPP_DEVICE* device() const { return m_device; }
    void set_region(const FPP_CELL* cell, const FPP_PLACER_REGION& region) { m_regions[cell] = region; }
    void set_die(const DEV_DEVICE* device) { m_die = FPP_DIE_WIRING(device); }
    // No cell may take the location; `why` says who holds it ("pin rx_serial_ch0, assigned to pad lone_pad").
    void reserve(const FPP_LOCATION* location, const std::string& why) { m_reserved[location] = why; }
    const std::string& reserved_for(const FPP_LOCATION* location) const;

    // The first rule the location breaks for the cell (NONE when it is legal).
    FPP_PLACER_CHECK check(const FPP_CELL* cell, const FPP_LOCATION* location) const;
    // A member of the cell's cluster, placed already, that does not stand below the location; null when none.
    const FPP_CELL* member_outside(const FPP_CELL* cell, const FPP_LOCATION* location) const;
    // The placed cells that a link of the placed cell has no route to, in the cell's link order.
    std::vector<const FPP_CELL*> unroutable(const FPP_CELL* cell);
    // The same were the cell at `at`, whether or not it or another cell stands there.
    std::vector<const FPP_CELL*> unroutable(const FPP_CELL* cell, const FPP_LOCATION* at);
    // Whether the link has a route between its placed ends.
    bool routed(const FPP_LINK* link);
    // The first kind of the cell's loads over the placer's model that the location's output reaches too few
    // locations of; none when it reaches enough of every kind.
    std::optional<FPP_PLACER_SHORTFALL> shortfall(const FPP_CELL* cell, const FPP_LOCATION* location);
    // How many locations of the cell's type reach enough locations of every kind of its loads; SIZE_MAX when
    // each of them does.
    size_t reaching_homes(const FPP_CELL* cell);

    // The next cell still to be placed of the unit whose cells `placed` are placed, in the order they were
    // (its top cell first; none yet: the top cell is next): the members of its cells, below them, and the
    // cells its cells drive over wires of the die, at the wires' ends; none when every one is placed. Cells
    // in `skip` (given up) are no loads.
    FPP_PLACER_STEP next_step(const std::vector<FPP_CELL*>& placed, const std::set<const FPP_CELL*>& skip) const;
    // Where the step's cell may go, in the part's order: every location of its type for a unit's top cell,
    // the locations of its type below its parent's, or the blocks of its type at the end of its wire.
    std::vector<FPP_LOCATION*> homes(const FPP_PLACER_STEP& step) const;
    // Whether the link goes over a wire of the die: its source port has no node of the placer's model.
    bool over_die_wire(const FPP_LINK* link) const;
    // The cell and the unplaced top-level cells it drives over wires of the die, and theirs.
    std::vector<const FPP_CELL*> wired_group(const FPP_CELL* cell) const;
    // The unplaced top-level cell that drives the cell over a wire of the die, not in `skip`; null when none.
    const FPP_CELL* wired_driver(const FPP_CELL* cell, const std::set<const FPP_CELL*>& skip) const;

private:
    const FPP_PLACER_REGION* region_of(const FPP_CELL* cell) const;
    const FPP_REQUIREMENT* unmet_requirement(const FPP_CELL* cell, const FPP_LOCATION* location, bool& shared) const;
    // The resources of the location and its ancestors, looked up once: the placer asks about the same
    // locations again and again.
    const std::vector<FPP_RESOURCE*>& resources_over(const FPP_LOCATION* location) const;
    // Whether a link from `from` to `to` has a route: over the placer's model where its source port has a
    // node there, else over a wire of the die (where the die can tell).
    bool routes(const FPP_LINK* link, const FPP_LOCATION* from, const FPP_LOCATION* to);
    bool reaches(const FPP_RR_NODE* from, const FPP_LOCATION* to, FPP_SYMBOL port);
    // The same over nodes that carry none of the attributes: walked for each question, since few links
    // carry restrictions.
    static bool reaches_avoiding(const FPP_RR_NODE* from, const FPP_LOCATION* to, FPP_SYMBOL port,
                                 const std::vector<FPP_SYMBOL>& forbidden);
    // The cell's loads over the placer's model by kind: its output port, their type and input port.
    struct LOAD_KIND {
        FPP_SYMBOL port;
        FPP_SYMBOL type;
        FPP_SYMBOL input;
        int loads = 0;
        bool operator<(const LOAD_KIND& other) const {
            return std::tie(port, type, input, loads) < std::tie(other.port, other.type, other.input, other.loads);
        }
    };
    const std::vector<LOAD_KIND>& load_kinds(const FPP_CELL* cell);
    // The locations of the kind's type the node reaches at the kind's input.
    int reached(const FPP_RR_NODE* from, const LOAD_KIND& kind);
    // The blocks of the load's type at the end of the wire from the placed driver; empty when none.
    std::vector<FPP_LOCATION*> wire_ends(const FPP_LINK* wire) const;

    FPP_DEVICE* m_device;
    std::map<const FPP_CELL*, FPP_PLACER_REGION> m_regions;
    std::map<const FPP_LOCATION*, std::string> m_reserved;
    FPP_DIE_WIRING m_die{nullptr};
    mutable std::unordered_map<const FPP_LOCATION*, std::vector<FPP_RESOURCE*>> m_resources;
    // What each node reaches, kept: the placer asks the same source about many locations.
    FPP_RR_REACH m_reach;
    std::unordered_map<const FPP_CELL*, std::vector<LOAD_KIND>> m_load_kinds;
    const FPP_CELL* m_last_loaded = nullptr;
    const std::vector<LOAD_KIND>* m_last_kinds = nullptr;
    std::map<std::tuple<const FPP_RR_NODE*, FPP_SYMBOL, FPP_SYMBOL>, int> m_reached;
    // By the cell's type and load kinds, which many cells of a design share.
    std::map<std::pair<FPP_SYMBOL, std::vector<LOAD_KIND>>, size_t> m_reaching_homes;
};
