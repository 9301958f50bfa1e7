# The sound clip list, as authored: music ("bgm_") and effect ("fx_") clips with their lengths.
add_custom_command(
  OUTPUT ${VELOR_RESOURCE_DIR}/AudioClipList
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/assets/audio/clips.tsv ${VELOR_RESOURCE_DIR}/AudioClipList
  DEPENDS ${CMAKE_SOURCE_DIR}/assets/audio/clips.tsv
  COMMENT "Copying the sound clip list")
list(APPEND VELOR_RESOURCE_OUTPUTS ${VELOR_RESOURCE_DIR}/AudioClipList)
