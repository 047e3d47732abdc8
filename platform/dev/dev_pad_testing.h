// Builders of a pad's data (dev_pad.h), for the tests, the generators and the stand-in fitter.
// Each returns the pad.
#pragma once

#include "platform/dev/dev_pad.h"

#include <string>

DEV_PAD& dev_pad_set_bool_data(DEV_PAD& pad, int datum, bool value);
DEV_PAD& dev_pad_set_int_data(DEV_PAD& pad, int datum, int value);
DEV_PAD& dev_pad_set_string_data(DEV_PAD& pad, int datum, std::string value);
// Allows one more I/O standard, after those allowed so far.
DEV_PAD& dev_pad_add_io_standard(DEV_PAD& pad, DEV_IO_STANDARD_ENUM io_standard);
