# Balance sheets -> "BalanceData" (Base64 record byte form).
set(VELOR_BALANCE_DIR ${CMAKE_SOURCE_DIR}/assets/balance)
file(GLOB VELOR_BALANCE_SHEETS CONFIGURE_DEPENDS ${VELOR_BALANCE_DIR}/*.tsv)
list(SORT VELOR_BALANCE_SHEETS)
add_custom_command(
  OUTPUT ${VELOR_RESOURCE_DIR}/BalanceData
  COMMAND balance_compiler --out ${VELOR_RESOURCE_DIR}/BalanceData ${VELOR_BALANCE_SHEETS}
  DEPENDS balance_compiler ${VELOR_BALANCE_SHEETS}
  COMMENT "Compiling the balance sheets"
  VERBATIM)
list(APPEND VELOR_RESOURCE_OUTPUTS ${VELOR_RESOURCE_DIR}/BalanceData)
