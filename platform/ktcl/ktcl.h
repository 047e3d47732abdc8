// The suite's scripting layer, as far as the plug-in asks it at load.
#pragma once

// True when the scripting layer loads packages dynamically: the library is then being
// loaded as a package by Tcl's own `load` (which holds Tcl's package lock meanwhile), and
// must not register a static package. The stand-in has no scripting layer of its own: it
// answers true when the program is a Tcl shell (tclsh, wish), unless the environment
// variable GXLINK_KTCL_DYNAMIC_LOADING is "1" (true) or "0" (false). Read on first use
// (ktcl_testing.h sets it).
bool ktcl_is_dynamically_loading();
