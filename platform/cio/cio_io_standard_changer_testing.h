// What the I/O standard changer (cio_io_standard_changer.h) was asked, read back by the tests. The
// record is process-wide, so this is defined beside it in the suite.
#pragma once

#include "platform/cio/cio_io_standard_changer.h"

#include <vector>

// Every call of the process, in order.
const std::vector<CIO_IO_STANDARD_CHANGER::CHANGE>& cio_io_standard_changer_changes();
