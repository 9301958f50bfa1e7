#pragma once

#include <cstdint>
#include <string>

#include "core/record/enum_names.h"

// The support mail: a mail to the support address in the player's language, its body filled in
// with what support needs (application version, language, backend user id, operating system,
// device model and the game-services sign-in).
class CSManager {
public:
    CSManager() = delete;

    enum class CSType : std::int32_t {
        None = -1, NormalCS, Translate, PlatformLogin, ServerLogin,
    };
    enum class ParameterType : std::int32_t {
        None = -1, AppInformation, Language, UserID, OS, DeviceModel, PlatformLogedin,
    };

    // Where support mails go (a setting).
    static constexpr const char* supportMailAddress = "support@velor-game.example";

    // Opens a new mail of the kind to the support address.
    static void openCS(CSType csType);
    // The text of the kind's subject key; empty for other values.
    static std::string getCSSubject(CSType csType);
    // The kind's body text (Translate: in Korean on a Korean system, else in English) with every
    // placeholder replaced by its value in one pass, so a value is never expanded again.
    static std::string getCSForm(CSType csType);
    // The value a placeholder stands for.
    static std::string getParameterValue(ParameterType parameterType);
    // The parameter's name in lower case, its placeholder between braces.
    static std::string getParameterFormatWord(ParameterType parameterType);
};

VELOR_ENUM(CSManager::CSType, "CSManager+CSType", None, NormalCS, Translate, PlatformLogin, ServerLogin);
VELOR_ENUM(CSManager::ParameterType, "CSManager+ParameterType", None, AppInformation, Language, UserID, OS, DeviceModel,
           PlatformLogedin);
