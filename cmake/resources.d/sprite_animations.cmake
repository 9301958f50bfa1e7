# The sprite-frame animation sheet -> "SpriteAnimationSheet", checked against the PNG strips it
# names (copied with the other sprites by sprites.cmake).
file(GLOB VELOR_ANIMATION_STRIPS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sprites/*.png)
add_custom_command(
  OUTPUT ${VELOR_RESOURCE_DIR}/SpriteAnimationSheet
  COMMAND sprite_animation_compiler --out ${VELOR_RESOURCE_DIR}/SpriteAnimationSheet
          --sprites ${CMAKE_SOURCE_DIR}/assets/sprites ${CMAKE_SOURCE_DIR}/assets/sprites/animations.tsv
  DEPENDS sprite_animation_compiler ${CMAKE_SOURCE_DIR}/assets/sprites/animations.tsv ${VELOR_ANIMATION_STRIPS}
  COMMENT "Compiling the sprite animation sheet"
  VERBATIM)
list(APPEND VELOR_RESOURCE_OUTPUTS ${VELOR_RESOURCE_DIR}/SpriteAnimationSheet)
