# The start-up pool table, as authored.
add_custom_command(
  OUTPUT ${VELOR_RESOURCE_DIR}/StartupPoolTable
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/assets/pools/startup_pools.tsv ${VELOR_RESOURCE_DIR}/StartupPoolTable
  DEPENDS ${CMAKE_SOURCE_DIR}/assets/pools/startup_pools.tsv
  COMMENT "Copying the start-up pool table")
list(APPEND VELOR_RESOURCE_OUTPUTS ${VELOR_RESOURCE_DIR}/StartupPoolTable)
