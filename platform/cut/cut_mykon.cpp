/*
 * Holds one process-wide flag, false until set, behind the device's mykon1 question.
 */
#include "platform/cut/cut_mykon_testing.h"

#include "platform/cut/cut_atom_util.h"

namespace {

bool& device_using_mykon1() {
    static bool mykon1 = false;
    return mykon1;
}

}  // namespace

bool CUT_ATOM_UTIL::is_device_using_mykon1() { return device_using_mykon1(); }

void cut_set_device_using_mykon1(bool mykon1) { device_using_mykon1() = mykon1; }
