// What kind of process the suite's general library is running in.
#pragma once

// True when the process is the suite's graphical front end. Defaults to the environment
// variable GXLINK_GEN_IS_QT ("1" means yes), read on first use (gen_process_testing.h sets it).
bool gen_get_is_qt();
