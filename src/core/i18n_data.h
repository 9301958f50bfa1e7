#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/i18n_manager.h"

// The stored form of the main text table "I18NData": Base64 text of the record byte form of the
// map key -> (language -> text).
std::string writeI18NData(const I18NManager::I18NTable& table);

// The table read back from its stored form; nothing, with the reason in error, when the text is
// not Base64 or its bytes are not such a map.
std::optional<I18NManager::I18NTable> readI18NData(std::string_view base64, std::string& error);
