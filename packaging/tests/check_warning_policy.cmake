# Warnings stop our own builds and not a packager's: configures the project in
# warning_policy/ (one planted warning through plinthar::warnings) with the
# CMAKE_COMPILE_WARNING_AS_ERROR value that CMakePresets.json gives the release
# preset and then the dev preset, and expects release to build with the
# warning shown and dev to fail on it.
#
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... -DCXX_COMPILER=...
#         -P check_warning_policy.cmake

file(READ "${SOURCE_DIR}/CMakePresets.json" presets_json)

# The value a configure preset sets, directly or through the presets it
# inherits (first inherited preset that sets it wins, as in CMake); empty if
# none does.
function(preset_warning_as_error preset out)
  string(JSON count LENGTH "${presets_json}" configurePresets)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON name GET "${presets_json}" configurePresets ${i} name)
    if(NOT name STREQUAL preset)
      continue()
    endif()
    string(JSON value ERROR_VARIABLE missing
      GET "${presets_json}" configurePresets ${i} cacheVariables CMAKE_COMPILE_WARNING_AS_ERROR)
    if(NOT missing)
      set(${out} "${value}" PARENT_SCOPE)
      return()
    endif()
    string(JSON inherits ERROR_VARIABLE no_parent GET "${presets_json}" configurePresets ${i} inherits)
    if(no_parent)
      set(${out} "" PARENT_SCOPE)
      return()
    endif()
    string(JSON kind TYPE "${presets_json}" configurePresets ${i} inherits)
    if(kind STREQUAL "STRING")
      set(parents "${inherits}")
    else()
      set(parents "")
      string(JSON n LENGTH "${inherits}")
      math(EXPR n_last "${n} - 1")
      foreach(j RANGE ${n_last})
        string(JSON parent GET "${inherits}" ${j})
        list(APPEND parents "${parent}")
      endforeach()
    endif()
    foreach(parent IN LISTS parents)
      preset_warning_as_error("${parent}" value)
      if(NOT value STREQUAL "")
        set(${out} "${value}" PARENT_SCOPE)
        return()
      endif()
    endforeach()
    set(${out} "" PARENT_SCOPE)
    return()
  endforeach()
  message(FATAL_ERROR "FAIL: no configure preset '${preset}' in CMakePresets.json")
endfunction()

# Configures and builds the planted warning as PRESET would; sets
# <preset>_built and <preset>_log.
function(build_like preset)
  preset_warning_as_error(${preset} value)
  set(build "${WORK_DIR}/${preset}")
  file(REMOVE_RECURSE "${build}")
  set(args -S "${SOURCE_DIR}/packaging/tests/warning_policy" -B "${build}"
    -G "${GENERATOR}" "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}")
  if(NOT value STREQUAL "")
    list(APPEND args "-DCMAKE_COMPILE_WARNING_AS_ERROR=${value}")
  endif()
  message(STATUS "${preset}: CMAKE_COMPILE_WARNING_AS_ERROR='${value}'")
  execute_process(COMMAND "${CMAKE_COMMAND}" ${args}
    RESULT_VARIABLE configured OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT configured EQUAL 0)
    message(FATAL_ERROR "FAIL: the warning project does not configure:\n${out}")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" --build "${build}"
    RESULT_VARIABLE built OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(built EQUAL 0)
    set(${preset}_built TRUE PARENT_SCOPE)
  else()
    set(${preset}_built FALSE PARENT_SCOPE)
  endif()
  set(${preset}_log "${log}" PARENT_SCOPE)
endfunction()

# Every other preset builds our code for us (tests, benchmarks, fuzzing, the
# Windows programs): warnings stop it too.
string(JSON count LENGTH "${presets_json}" configurePresets)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${presets_json}" configurePresets ${i} name)
  string(JSON hidden ERROR_VARIABLE not_hidden GET "${presets_json}" configurePresets ${i} hidden)
  if(name STREQUAL "release" OR (NOT not_hidden AND hidden))
    continue()
  endif()
  preset_warning_as_error(${name} value)
  if(NOT value)
    message(FATAL_ERROR "FAIL: preset ${name} does not treat warnings as errors")
  endif()
endforeach()

build_like(release)
build_like(dev)

if(NOT release_built)
  message(FATAL_ERROR "FAIL: the release preset stops on a warning:\n${release_log}")
endif()
# The planted warning must be seen at all, or neither result means anything.
if(NOT release_log MATCHES "Wunused-variable")
  message(FATAL_ERROR "FAIL: the release-like build does not report the planted warning:\n${release_log}")
endif()
if(dev_built)
  message(FATAL_ERROR "FAIL: the dev preset builds despite a warning:\n${dev_log}")
endif()
if(NOT dev_log MATCHES "Werror=unused-variable|Werror,-Wunused-variable")
  message(FATAL_ERROR "FAIL: the dev preset fails, but not on the planted warning:\n${dev_log}")
endif()
message(STATUS "release builds past the planted warning; dev stops on it")
file(REMOVE_RECURSE "${WORK_DIR}")
