// One I/O standard a pad allows. The user-visible name of the standard is the device
// string library's (`dstr_get_user_string`).
#pragma once

#include "platform/dev/dev_enums.h"

class DEV_IO_STANDARD_DESC {
public:
    explicit DEV_IO_STANDARD_DESC(DEV_IO_STANDARD_ENUM io_standard) : m_io_standard(io_standard) {}

    DEV_IO_STANDARD_ENUM get_io_standard_enum() const { return m_io_standard; }

private:
    DEV_IO_STANDARD_ENUM m_io_standard;
};
