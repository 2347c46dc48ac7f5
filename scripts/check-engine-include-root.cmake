# Compiles two one-line files against the engine's include root alone: one including an engine
# header must compile, one including a game header must fail because the header is not found.
# Run by ctest: cmake -DCOMPILER=... -DINCLUDE_ROOT=... -DSOURCE_DIR=... -DWORK_DIR=... -P <this>
file(GLOB game_headers "${SOURCE_DIR}/src/board/*.h")
list(LENGTH game_headers count)
if(count EQUAL 0)
  message(FATAL_ERROR "no game header under ${SOURCE_DIR}/src/board to try")
endif()
list(GET game_headers 0 game_header)
get_filename_component(game_header_name "${game_header}" NAME)
set(game_include "board/${game_header_name}")

function(try_include header result output)
  file(WRITE "${WORK_DIR}/probe.cpp" "#include \"${header}\"\n")
  execute_process(
    COMMAND "${COMPILER}" -std=c++20 -fsyntax-only -I "${INCLUDE_ROOT}" "${WORK_DIR}/probe.cpp"
    RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_QUIET)
  set(${result} ${status} PARENT_SCOPE)
  set(${output} "${errors}" PARENT_SCOPE)
endfunction()

try_include("platform/ecs/entity.h" status errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "an engine header does not compile against the engine's include root:\n${errors}")
endif()

try_include("${game_include}" status errors)
if(status EQUAL 0)
  message(FATAL_ERROR "${game_include} was found through the engine's include root")
endif()
# GCC says "No such file", Clang "file not found".
if(NOT errors MATCHES "(No such file|file not found)")
  message(FATAL_ERROR "${game_include} failed for another reason than not being found:\n${errors}")
endif()
message(STATUS "${game_include} is out of the engine's reach")
