// What kind of process the suite's general library is running in.
#pragma once

// True when the process is the suite's graphical front end. Defaults to the environment
// variable GXLINK_GEN_IS_QT ("1" means yes), read on first use.
bool gen_get_is_qt();
void gen_set_is_qt(bool is_qt);
