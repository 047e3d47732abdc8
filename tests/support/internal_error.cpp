/*
 * Raises the test exception from C strings, turning null into empty text because std::string
 * cannot hold null.
 */
#include "tests/support/internal_error.h"

void throw_internal_error(const char* condition, const char* component, const char* file, int line) {
    throw INTERNAL_ERROR_EXCEPTION(condition != nullptr ? condition : "", component != nullptr ? component : "",
                                   file != nullptr ? file : "", line);
}
