# The sprite atlas manifest -> "SpriteAtlas", and its PNG files -> ${VELOR_RESOURCE_DIR}/sprites/.
file(GLOB VELOR_SPRITE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sprites/*.png)
set(VELOR_SPRITE_OUTPUTS ${VELOR_RESOURCE_DIR}/SpriteAtlas)
set(VELOR_SPRITE_COPIES "")
foreach(sprite_src ${VELOR_SPRITE_FILES})
  get_filename_component(sprite_name ${sprite_src} NAME)
  list(APPEND VELOR_SPRITE_OUTPUTS ${VELOR_RESOURCE_DIR}/sprites/${sprite_name})
  list(APPEND VELOR_SPRITE_COPIES COMMAND ${CMAKE_COMMAND} -E copy ${sprite_src} ${VELOR_RESOURCE_DIR}/sprites/${sprite_name})
endforeach()
add_custom_command(
  OUTPUT ${VELOR_SPRITE_OUTPUTS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VELOR_RESOURCE_DIR}/sprites
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/assets/sprites/atlas.tsv ${VELOR_RESOURCE_DIR}/SpriteAtlas
  ${VELOR_SPRITE_COPIES}
  DEPENDS ${CMAKE_SOURCE_DIR}/assets/sprites/atlas.tsv ${VELOR_SPRITE_FILES}
  COMMENT "Copying the sprite atlas")
list(APPEND VELOR_RESOURCE_OUTPUTS ${VELOR_SPRITE_OUTPUTS})
