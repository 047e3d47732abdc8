// The plug-in is built with hidden visibility; only the external interfaces are exported.
#pragma once

#define GXLINK_EXPORT __attribute__((visibility("default")))
