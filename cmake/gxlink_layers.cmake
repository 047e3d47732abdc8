# The plug-in's folders are layers: each is a static library that may use only the folders it
# declares (and what those declare), never one above it. Two things hold the line:
# - includes: a layer compiles against an include root that holds only its own folder, the folders
#   below it and the stand-in suite's interface headers (platform/CMakeLists.txt), so an upward
#   #include, or one of a stand-in's *_testing.h companions or of the fixture library, does not compile;
# - symbols: each layer is also linked alone into a shared library with --no-undefined, so a call
#   into a higher layer or into the fixture library (however declared) does not link.
# libgxlink.so and the tests link every layer whole.

set(GXLINK_LAYER_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/layer_include)

# GCC makes the statics of inline functions and templates STB_GNU_UNIQUE symbols, and the loader never
# unloads a library that defines one: the layers go without them, so that libgxlink.so can unload.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-fno-gnu-unique GXLINK_HAS_NO_GNU_UNIQUE)
set(GXLINK_LAYER_COMPILE_OPTIONS -fvisibility=hidden -fvisibility-inlines-hidden)
if(GXLINK_HAS_NO_GNU_UNIQUE)
  list(APPEND GXLINK_LAYER_COMPILE_OPTIONS -fno-gnu-unique)
endif()
set(GXLINK_LAYERS "" CACHE INTERNAL "")
# The layers' precompiled header, built with their options.
add_library(gxlink_layer_pch STATIC ${GXLINK_PCH_ANCHOR})
target_compile_options(gxlink_layer_pch PRIVATE ${GXLINK_LAYER_COMPILE_OPTIONS})
target_precompile_headers(gxlink_layer_pch PRIVATE ${GXLINK_PCH_HEADERS})
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/gxlink_layer_check.cpp
     CONTENT "// Links one layer alone to prove it needs nothing above it.\n")

# gxlink_add_layer(<folder> [DEPENDS <folder>...])
# DEPENDS names the layers whose headers the folder's files include, each of them: the declared
# graph is the graph of the includes (ARCHITECTURE.md draws it). A layer sees the transitive closure
# of what it declares; a declared layer that no file of the folder includes fails the configure, so
# that the declaration cannot drift from the code.
function(gxlink_add_layer name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB layer_files ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/*.def)
  set(below "")
  foreach(dep IN LISTS ARG_DEPENDS)
    if(NOT TARGET gxlink_${dep})
      message(FATAL_ERROR "Layer ${name} depends on ${dep}, which is not defined below it")
    endif()
    set(used FALSE)
    foreach(file IN LISTS layer_files)
      file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"${dep}/")
      if(includes)
        set(used TRUE)
        break()
      endif()
    endforeach()
    if(NOT used)
      message(FATAL_ERROR "Layer ${name} declares DEPENDS ${dep}, but no file of ${name}/ includes a header "
                          "of ${dep}/: remove it from ${name}/CMakeLists.txt")
    endif()
    get_property(dep_below GLOBAL PROPERTY GXLINK_BELOW_${dep})
    list(APPEND below ${dep} ${dep_below})
  endforeach()
  list(REMOVE_DUPLICATES below)
  set_property(GLOBAL PROPERTY GXLINK_BELOW_${name} ${below})
  set(visible ${name} ${below})

  set(root ${GXLINK_LAYER_INCLUDE_ROOT}/${name})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(folder IN LISTS visible)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  file(CREATE_LINK ${GXLINK_PLATFORM_INTERFACE_ROOT}/platform ${root}/platform SYMBOLIC)

  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(gxlink_${name} STATIC ${sources})
  target_include_directories(gxlink_${name} PRIVATE ${root})
  # A header included through the links is named as in the clone ("foundation/…"; root CMakeLists.txt).
  target_compile_options(gxlink_${name} PRIVATE ${GXLINK_LAYER_COMPILE_OPTIONS} -ffile-prefix-map=${root}/=)
  target_precompile_headers(gxlink_${name} REUSE_FROM gxlink_layer_pch)
  target_link_libraries(gxlink_${name} PUBLIC gxlink_external)

  add_library(gxlink_layer_check_${name} SHARED ${CMAKE_BINARY_DIR}/gxlink_layer_check.cpp)
  # The layers below, highest first, so that each archive finds what it needs further down.
  set(below_archives "")
  foreach(layer IN LISTS GXLINK_LAYERS)
    if(layer IN_LIST below)
      list(PREPEND below_archives gxlink_${layer})
    endif()
  endforeach()
  set(check_links "$<LINK_LIBRARY:WHOLE_ARCHIVE,gxlink_${name}>" ${below_archives})
  target_link_libraries(gxlink_layer_check_${name} PRIVATE ${check_links})
  target_link_options(gxlink_layer_check_${name} PRIVATE ${GXLINK_NO_UNDEFINED})
  set_target_properties(gxlink_layer_check_${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY
                        ${CMAKE_BINARY_DIR}/layer_check)

  set(GXLINK_LAYERS ${GXLINK_LAYERS} ${name} CACHE INTERNAL "")
endfunction()
