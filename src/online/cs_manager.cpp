/*
 * Builds a support mail and hands it to the device's mail function. openCS gets the subject and
 * the body separately, both looked up through the text keys that keysOf gives for the kind.
 * getCSForm then fills the body: it works out each placeholder and the values the text needs, and
 * copies the text across while replacing them.
 */
#include "online/cs_manager.h"

#include <array>
#include <cctype>
#include <utility>

#include "core/i18n_manager.h"
#include "core/util/util_format.h"
#include "core/util/util_serialize.h"
#include "data/balance_manager.h"
#include "online/platform_manager.h"
#include "online/server_manager.h"
#include "platform/device.h"

namespace {

// Neither pointer is null: an unknown kind gets empty strings, so the callers may test the first
// character directly.
struct Keys {
    const char* subject;
    const char* body;
};

// The subject and body keys of a kind; empty keys for other values.
Keys keysOf(CSManager::CSType csType) {
    using T = CSManager::CSType;
    switch (csType) {
        case T::NormalCS: return {"CS_SUBJECT", "CS_BODY"};
        case T::Translate: return {"SUGGEST_TRANSLATE_MAIL_SUBJECT", "SUGGEST_TRANSLATE_MAIL_BODY"};
        case T::PlatformLogin: return {"CS_LOGIN_SUBJECT", "CS_LOGIN_BODY"};
        case T::ServerLogin: return {"CS_SERVER_LOGIN_SUBJECT", "CS_SERVER_LOGIN_BODY"};
        default: return {"", ""};
    }
}

// The parameters a body text may use. One that is left out here stays in the mail as its bare
// placeholder.
constexpr std::array kParameters = {
    CSManager::ParameterType::AppInformation, CSManager::ParameterType::Language, CSManager::ParameterType::UserID,
    CSManager::ParameterType::OS,             CSManager::ParameterType::DeviceModel,
    CSManager::ParameterType::PlatformLogedin,
};

}  // namespace

void CSManager::openCS(CSType csType) { Util::openMail(supportMailAddress, getCSSubject(csType), getCSForm(csType)); }

std::string CSManager::getCSSubject(CSType csType) {
    const Keys keys = keysOf(csType);
    return *keys.subject == '\0' ? std::string() : I18NManager::Get(keys.subject);
}

std::string CSManager::getCSForm(CSType csType) {
    const Keys keys = keysOf(csType);
    if (*keys.body == '\0') return {};
    std::string form;
    if (csType == CSType::Translate) {
        // The system's language decides here, not the one chosen in the game.
        const bool korean = platform::Device::current().systemLanguage() == platform::Device::Language::Korean;
        form = I18NManager::Get(keys.body, korean ? I18NManager::LanguageType::Korean : I18NManager::LanguageType::English);
    } else {
        form = I18NManager::Get(keys.body);
    }

    // Both arrays share their index with kParameters.
    std::array<std::string, kParameters.size()> placeholders;
    std::array<std::string, kParameters.size()> values;
    for (std::size_t i = 0; i < kParameters.size(); ++i) {
        // Built around the word: GCC 12 warns falsely on '+' and on short literal copies at -O2.
        std::string word = getParameterFormatWord(kParameters[i]);
        word.insert(word.begin(), '{');
        word.push_back('}');
        placeholders[i] = std::move(word);
        // A value is fetched only when the text mentions it; the others stay empty and are never
        // copied.
        if (form.find(placeholders[i]) != std::string::npos) values[i] = getParameterValue(kParameters[i]);
    }
    std::string out;
    out.reserve(form.size());
    // Walks the text, not the output. In "v {os}!" the brace at 2 matches four characters, the
    // value is appended, and the walk goes on at 6 with "!".
    for (std::size_t at = 0; at < form.size();) {
        bool replaced = false;
        if (form[at] == '{') {
            for (std::size_t i = 0; i < kParameters.size() && !replaced; ++i) {
                // Near the end of the text compare sees fewer characters than the placeholder has,
                // which simply counts as no match.
                if (form.compare(at, placeholders[i].size(), placeholders[i]) != 0) continue;
                out += values[i];
                at += placeholders[i].size();
                replaced = true;
            }
        }
        // Also copies a brace that opens no known placeholder, so such text appears unchanged.
        if (!replaced) out += form[at++];
    }
    return out;
}

std::string CSManager::getParameterValue(ParameterType parameterType) {
    switch (parameterType) {
        case ParameterType::AppInformation:
            // Version 1.2.0 with bundle code 34 and data version 56 would read "1.2.0 [34 /
            // bv56]".
            return std::string(ServerManager::applicationVersion) + " [" + std::to_string(ServerManager::bundleVersionCode) +
                   " / bv" + Util::Format("{0:N0}", BalanceManager::dataVersion) + "]";
        case ParameterType::Language: return std::string(record::enumName(I18NManager::currentLanguage));
        // An empty id is written as "N/A" so that the line in the mail is not left blank.
        case ParameterType::UserID: return ServerManager::userID.empty() ? "N/A" : ServerManager::userID;
        case ParameterType::OS: return platform::Device::current().operatingSystem();
        case ParameterType::DeviceModel: return platform::Device::current().model();
        case ParameterType::PlatformLogedin: return PlatformManager::isAuthenticated() ? "o" : "x";
        default: return {};
    }
}

// AppInformation becomes "appinformation". Renaming an enumerator therefore changes its
// placeholder, and the body texts have to follow.
std::string CSManager::getParameterFormatWord(ParameterType parameterType) {
    std::string word(record::enumName(parameterType));
    // tolower is undefined for negative values other than EOF, hence the cast to unsigned char.
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
}
