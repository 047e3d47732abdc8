# Fails when a plug-in file includes a stand-in's *_testing.h companion or a header of the fixture
# library, however it spells the path. The layers' include roots already leave those headers out;
# this also catches a path written relative to the including file.
#
#   cmake -DSOURCE_DIR=<repository> -DFOLDERS=<folder>,<folder>,... -P check_platform_boundary.cmake
string(REPLACE "," ";" folders "${FOLDERS}")
set(offenders "")
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.def)
  foreach(file IN LISTS files)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]*(_testing\\.h|platform_fixtures/)")
    foreach(line IN LISTS includes)
      file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
      string(STRIP "${line}" line)
      list(APPEND offenders "${name}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " text)
  message(FATAL_ERROR "Plug-in code includes test-only headers of the stand-in suite:\n  ${text}")
endif()
