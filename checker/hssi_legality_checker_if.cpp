/*
 * Holds one process-wide provider pointer and calls it anew on each request, so a newly registered
 * provider counts from the next call on; the checker it returns is not cached here.
 */
#include "checker/hssi_legality_checker_if.h"

#include "checker/hssi_checker_assert.h"

namespace {

HSSI_LEGALITY_CHECKER_PROVIDER s_provider = nullptr;

}  // namespace

HSSI_LEGALITY_CHECKER_PROVIDER hssi_set_legality_checker_provider(HSSI_LEGALITY_CHECKER_PROVIDER provider) {
    const HSSI_LEGALITY_CHECKER_PROVIDER previous = s_provider;
    s_provider = provider;
    return previous;
}

HSSI_LEGALITY_CHECKER_IF* hssi_legality_checker() {
    HSSI_CHECKER_ASSERT(s_provider != NULL);
    HSSI_LEGALITY_CHECKER_IF* checker = s_provider();
    HSSI_CHECKER_ASSERT(checker != NULL);
    return checker;
}
