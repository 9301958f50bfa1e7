#pragma once

#include <cstdint>

#include "core/record/enum_names.h"

// I18NManager::LanguageType, apart from the manager so that the record headers need not include it (the
// manager names it by an alias).
struct I18NManagerTypes {
    // A language; its value is also its column in a tab-separated table.
    enum class LanguageType : int32_t { None = 0, Korean = 1, English = 2, Length = 3 };
};

VELOR_ENUM(I18NManagerTypes::LanguageType, "I18NManager+LanguageType", None, Korean, English, Length);
