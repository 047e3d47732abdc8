/*
 * Holds one process-wide flag, taken from the environment until a test sets it.
 */
#include "platform/gen/gen_process.h"
#include "platform/gen/gen_process_testing.h"

#include <cstdlib>
#include <cstring>

namespace {
bool& is_qt() {
    // The initializer runs once; later changes to the environment have no effect.
    static bool value = [] {
        const char* env = std::getenv("GXLINK_GEN_IS_QT");
        return env != nullptr && std::strcmp(env, "1") == 0;
    }();
    return value;
}
}  // namespace

bool gen_get_is_qt() { return is_qt(); }

void gen_set_is_qt(bool value) { is_qt() = value; }
