# Build-time tools and the resources they compile from assets/.
# Each tools/<name>.cpp becomes an executable <name>. The skeleton check links only the engine; the
# others link the build steps' library and the game library, and take from both only the objects
# they use. Each resource rule lives in cmake/resources.d/<name>.cmake: it adds an
# add_custom_command whose OUTPUT is under ${VELOR_RESOURCE_DIR} and appends that output to
# VELOR_RESOURCE_OUTPUTS.
set(VELOR_RESOURCE_DIR ${CMAKE_BINARY_DIR}/resources)
file(MAKE_DIRECTORY ${VELOR_RESOURCE_DIR})
# On the one source that reads it: a build folder's path in every engine compile would keep the
# compiler cache from sharing them between build folders and checkouts.
set_property(SOURCE ${CMAKE_SOURCE_DIR}/engine/resources/resources.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             VELOR_DEFAULT_RESOURCE_DIR="${VELOR_RESOURCE_DIR}")

file(GLOB VELOR_TOOL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/*.cpp)
foreach(tool_src ${VELOR_TOOL_SOURCES})
  get_filename_component(tool_name ${tool_src} NAME_WE)
  add_executable(${tool_name} ${tool_src})
  if(tool_name STREQUAL "skeletons")
    target_link_libraries(${tool_name} PRIVATE velor_engine)
  else()
    target_link_libraries(${tool_name} PRIVATE velor_tools velor_game)
  endif()
endforeach()

set(VELOR_RESOURCE_OUTPUTS "")
file(GLOB VELOR_RESOURCE_RULES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/resources.d/*.cmake)
foreach(rule ${VELOR_RESOURCE_RULES})
  include(${rule})
endforeach()
add_custom_target(velor_resources ALL DEPENDS ${VELOR_RESOURCE_OUTPUTS})

# velor_reads_resources(target): building the target also builds the compiled resources its runs
# read. With Ninja only its link waits for them, so its compiles run beside the game library's
# instead of after the tools that compile the resources; other generators order the whole target
# after them.
function(velor_reads_resources target)
  if(CMAKE_GENERATOR MATCHES "Ninja")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${VELOR_RESOURCE_OUTPUTS})
  else()
    add_dependencies(${target} velor_resources)
  endif()
endfunction()
velor_reads_resources(velor)
