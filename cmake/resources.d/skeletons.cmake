# Skeletons: every assets/skeletons/**/*.skel is checked by the skeletons tool and copied to
# ${VELOR_RESOURCE_DIR}/skeletons/ under the same relative path.
file(GLOB_RECURSE VELOR_SKELETON_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/skeletons/*.skel)
set(VELOR_SKELETON_OUTPUTS "")
foreach(skeleton_src ${VELOR_SKELETON_SOURCES})
  file(RELATIVE_PATH skeleton_rel ${CMAKE_SOURCE_DIR}/assets/skeletons ${skeleton_src})
  list(APPEND VELOR_SKELETON_OUTPUTS ${VELOR_RESOURCE_DIR}/skeletons/${skeleton_rel})
endforeach()
if(VELOR_SKELETON_OUTPUTS)
  add_custom_command(
    OUTPUT ${VELOR_SKELETON_OUTPUTS}
    COMMAND skeletons ${CMAKE_SOURCE_DIR}/assets/skeletons ${VELOR_RESOURCE_DIR}/skeletons
    DEPENDS skeletons ${VELOR_SKELETON_SOURCES}
    COMMENT "Checking and copying skeletons"
    VERBATIM)
  list(APPEND VELOR_RESOURCE_OUTPUTS ${VELOR_SKELETON_OUTPUTS})
endif()
