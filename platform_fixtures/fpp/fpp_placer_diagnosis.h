// Why the stand-in placer (fpp_placer.h) found no place for a unit it gave up, in the fitter's words: why
// each location failed (taken, outside its region, lacking a requirement, refused by the module, a link
// without a route to a placed cell, named with where and how it came there, an output that reaches too few
// locations for its loads, a member or a wired cell that then found no location) and what to change; and
// which link of the placement has no route.
//
// It looks again at the placement the search left, apart from the search: each location the unit's top cell
// may take is checked, and where the cell could stand, the unit's other cells are put on the first location
// each can take until one finds none, whose own locations then say why. The cells it puts down for that are
// taken back before it answers.
//
//   FPP_PLACER_DIAGNOSIS diagnosis(rules, callbacks, placed_by_placer, given_up);
//   std::string why = diagnosis.why(unit, std::nullopt);  // "of its 4 locations, 3: taken by another cell; ..."
#pragma once

#include "platform/fpp/fpp_types.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

class FPP_PLACER_RULES;
struct FPP_PLACER_CALLBACKS;
struct FPP_PLACER_SHORTFALL;
struct FPP_PLACER_STEP;

class FPP_PLACER_DIAGNOSIS {
public:
    FPP_PLACER_DIAGNOSIS(FPP_PLACER_RULES& rules, const FPP_PLACER_CALLBACKS& callbacks,
                         std::function<bool(const FPP_CELL*)> placed_by_placer,
                         const std::set<const FPP_CELL*>& given_up);

    // Why the unit found no place, and what to change. A unit placed before the placer ran (a cluster the
    // module placed) is said of its members alone. `spent_budget`: the budget the search ran out of for it,
    // none when it did not.
    std::string why(FPP_CELL* unit, std::optional<long> spent_budget);
    // What a link without a route between its placed ends says: which cells, where, and what to change.
    std::string unrouted(const FPP_LINK* link) const;

private:
    struct MISS;
    struct MISSES;

    MISSES explain_step(const FPP_PLACER_STEP& step, std::vector<FPP_CELL*>& placed);
    // Why the location failed the step's cell, which may stand there: the module refused it, a link has no
    // route, or a later cell of the unit found no location.
    MISS explain_location(FPP_CELL* cell, FPP_LOCATION* location, std::vector<FPP_CELL*>& placed);
    // The unit's cells still to place, each on the first location it can take; why the first that finds none
    // did not (empty when every one found one).
    MISS explain_rest(std::vector<FPP_CELL*>& placed);
    MISS clause_of(const FPP_CELL* cell, const FPP_LOCATION* location) const;
    MISS refused() const;
    static MISS short_of(const FPP_PLACER_SHORTFALL& shortfall);
    std::string named(const FPP_CELL* cell) const;

    FPP_PLACER_RULES& m_rules;
    const FPP_PLACER_CALLBACKS& m_callbacks;
    std::function<bool(const FPP_CELL*)> m_placed_by_placer;
    const std::set<const FPP_CELL*>& m_given_up;
};
