# Keeps the folders of the checkout and of the build out of what the compiler
# writes (__FILE__, debugging information) in the optimised builds, the ones
# that are shipped, so that two clones in different folders build the same
# bytes. The debug builds keep full paths, for the debugger. Applies to every
# target of the project: the shipped programs link libraries from several
# folders. GCC tries the map given last first, so the build folder, which is
# usually inside the checkout, comes second.
set(optimised "$<NOT:$<CONFIG:Debug>>")
add_compile_options("$<${optimised}:-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=>")
cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${PROJECT_BINARY_DIR}" NORMALIZE binary_in_source)
if(NOT binary_in_source)
  add_compile_options("$<${optimised}:-ffile-prefix-map=${PROJECT_BINARY_DIR}/=build/>")
endif()
