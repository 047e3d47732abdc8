# The standard headers most of the tree includes. Each kind of target (the plug-in's layers, the
# stand-in suite with its fixtures and the host, the tests) reuses the header of one anchor target
# built with its own flags; -Winvalid-pch reports a header the compiler refuses.
set(GXLINK_PCH_HEADERS <algorithm> <deque> <functional> <map> <memory> <optional> <set> <string>
    <unordered_map> <vector>)
set(GXLINK_PCH_ANCHOR ${CMAKE_BINARY_DIR}/gxlink_pch_anchor.cpp)
# Written only when its text changes (file(CONFIGURE)), as every file configure writes: a newer one
# would rebuild what compiles it, and a second "make run" would build again.
file(CONFIGURE OUTPUT ${GXLINK_PCH_ANCHOR} CONTENT "// Builds a precompiled header (cmake/gxlink_pch.cmake).\n")

# The stand-in suite, its fixtures and the host's library.
add_library(gxlink_suite_pch STATIC ${GXLINK_PCH_ANCHOR})
target_precompile_headers(gxlink_suite_pch PRIVATE ${GXLINK_PCH_HEADERS})
