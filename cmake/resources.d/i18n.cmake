# Text sheets -> "I18NData" (Base64 record byte form), "LocalI18N", "ChatSwearList", "AINameList" and
# "FixedAINameList".
set(VELOR_TEXTS_DIR ${CMAKE_SOURCE_DIR}/assets/texts)
file(GLOB VELOR_TEXT_SHEETS CONFIGURE_DEPENDS ${VELOR_TEXTS_DIR}/*.tsv)
list(REMOVE_ITEM VELOR_TEXT_SHEETS ${VELOR_TEXTS_DIR}/local_i18n.tsv)
list(SORT VELOR_TEXT_SHEETS)
set(VELOR_TEXT_OUTPUTS ${VELOR_RESOURCE_DIR}/I18NData ${VELOR_RESOURCE_DIR}/LocalI18N ${VELOR_RESOURCE_DIR}/ChatSwearList
    ${VELOR_RESOURCE_DIR}/AINameList ${VELOR_RESOURCE_DIR}/FixedAINameList)
add_custom_command(
  OUTPUT ${VELOR_TEXT_OUTPUTS}
  COMMAND i18n_compiler --out ${VELOR_RESOURCE_DIR} --local ${VELOR_TEXTS_DIR}/local_i18n.tsv
          --swear ${VELOR_TEXTS_DIR}/chat_swear_list.txt --names ${VELOR_TEXTS_DIR}/ai_name_list.txt
          --fixed ${VELOR_TEXTS_DIR}/fixed_ai_name_list.txt ${VELOR_TEXT_SHEETS}
  DEPENDS i18n_compiler ${VELOR_TEXT_SHEETS} ${VELOR_TEXTS_DIR}/local_i18n.tsv ${VELOR_TEXTS_DIR}/chat_swear_list.txt
          ${VELOR_TEXTS_DIR}/ai_name_list.txt ${VELOR_TEXTS_DIR}/fixed_ai_name_list.txt
  COMMENT "Compiling the text sheets"
  VERBATIM)
list(APPEND VELOR_RESOURCE_OUTPUTS ${VELOR_TEXT_OUTPUTS})
