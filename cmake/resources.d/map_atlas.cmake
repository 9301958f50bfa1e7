# Each world's scenery atlas name tables (assets/map_atlas/<World>/<name>.tsv) ->
# ${VELOR_RESOURCE_DIR}/MapAtlas/<World>/<name>; their pictures come with the sprites.
file(GLOB VELOR_MAP_ATLAS_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/map_atlas/*/*.tsv)
set(VELOR_MAP_ATLAS_OUTPUTS "")
set(VELOR_MAP_ATLAS_COPIES "")
foreach(table_src ${VELOR_MAP_ATLAS_FILES})
  get_filename_component(table_dir ${table_src} DIRECTORY)
  get_filename_component(table_world ${table_dir} NAME)
  get_filename_component(table_name ${table_src} NAME_WE)
  set(table_out ${VELOR_RESOURCE_DIR}/MapAtlas/${table_world}/${table_name})
  list(APPEND VELOR_MAP_ATLAS_OUTPUTS ${table_out})
  list(APPEND VELOR_MAP_ATLAS_COPIES
       COMMAND ${CMAKE_COMMAND} -E make_directory ${VELOR_RESOURCE_DIR}/MapAtlas/${table_world}
       COMMAND ${CMAKE_COMMAND} -E copy ${table_src} ${table_out})
endforeach()
if(VELOR_MAP_ATLAS_OUTPUTS)
  add_custom_command(
    OUTPUT ${VELOR_MAP_ATLAS_OUTPUTS}
    ${VELOR_MAP_ATLAS_COPIES}
    DEPENDS ${VELOR_MAP_ATLAS_FILES}
    COMMENT "Copying the world scenery atlases")
  list(APPEND VELOR_RESOURCE_OUTPUTS ${VELOR_MAP_ATLAS_OUTPUTS})
endif()
