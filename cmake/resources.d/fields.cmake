# Field templates -> "FieldTemplates" (checked, with baked area cells).
set(VELOR_FIELD_DIR ${CMAKE_SOURCE_DIR}/assets/fields)
file(GLOB VELOR_FIELD_TEMPLATES CONFIGURE_DEPENDS ${VELOR_FIELD_DIR}/*.field)
list(SORT VELOR_FIELD_TEMPLATES)
add_custom_command(
  OUTPUT ${VELOR_RESOURCE_DIR}/FieldTemplates
  COMMAND field_compiler --out ${VELOR_RESOURCE_DIR}/FieldTemplates ${VELOR_FIELD_TEMPLATES}
  DEPENDS field_compiler ${VELOR_FIELD_TEMPLATES}
  COMMENT "Compiling the field templates"
  VERBATIM)
list(APPEND VELOR_RESOURCE_OUTPUTS ${VELOR_RESOURCE_DIR}/FieldTemplates)
