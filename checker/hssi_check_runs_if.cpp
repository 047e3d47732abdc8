/*
 * Keeps the registered accessor in one file-local pointer and calls it anew on each request, so a
 * changed registration takes effect at the next hssi_check_runs call.
 */
#include "checker/hssi_check_runs_if.h"

#include "checker/hssi_checker_assert.h"

namespace {

HSSI_CHECK_RUNS_PROVIDER s_provider = nullptr;

}  // namespace

HSSI_CHECK_RUNS_PROVIDER hssi_set_check_runs_provider(HSSI_CHECK_RUNS_PROVIDER provider) {
    const HSSI_CHECK_RUNS_PROVIDER previous = s_provider;
    s_provider = provider;
    return previous;
}

HSSI_CHECK_RUNS_IF* hssi_check_runs() {
    HSSI_CHECKER_ASSERT(s_provider != NULL);
    HSSI_CHECK_RUNS_IF* runs = s_provider();
    HSSI_CHECKER_ASSERT(runs != NULL);
    return runs;
}
