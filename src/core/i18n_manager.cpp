#include "core/i18n_manager.h"

#include "core/debug_manager.h"
#include "core/i18n_data.h"
#include "engine/core/static_reset.h"
#include "engine/io/prefs.h"
#include "engine/resources/resources.h"

bool I18NManager::isLoaded = false;
bool I18NManager::isLoading = false;
I18NManager::LanguageType I18NManager::currentLanguage = I18NManager::LanguageType::None;

namespace {

struct ClassState {
    engine::Action<> changeLanguageNotification;
    std::string loadError;
};

ClassState& classState() {
    static ClassState s;
    return s;
}

const bool kResetRegistered = engine::StaticReset::add([] {
    I18NManager::isLoaded = false;
    I18NManager::isLoading = false;
    I18NManager::currentLanguage = I18NManager::LanguageType::None;
    classState() = ClassState{};
});

constexpr std::string_view kLanguagePref = "CurrentLanguage";

}  // namespace

void I18NManager::onCreate() {
    currentLanguage = static_cast<LanguageType>(engine::Prefs::getInt(kLanguagePref, 0));
    if (currentLanguage == LanguageType::None) {
        currentLanguage = LanguageType::Korean;
        engine::Prefs::setInt(kLanguagePref, static_cast<int>(LanguageType::Korean));
    }
    if (auto local = engine::Resources::loadText("LocalI18N")) {
        m_localLanguageData = addI18NData(*local);
    } else {
        DebugManager::LogError("The text table \"LocalI18N\" is missing.");
    }
    ManagerSingleton<I18NManager>::onCreate();
}

std::string I18NManager::lookUp(const I18NTable& table, std::string_view key, LanguageType language) {
    const auto entry = table.find(std::string(key));
    if (entry == table.end()) return "";
    const auto text = entry->second.find(language);
    if (text == entry->second.end()) return "";
    std::string out;
    out.reserve(text->second.size());
    for (const char c : text->second) {
        if (c == '^') {
            out.push_back('\n');
        } else if (c != '"') {
            out.push_back(c);
        }
    }
    return out;
}

std::string I18NManager::Get(std::string_view key) { return Get(key, currentLanguage); }

std::string I18NManager::Get(std::string_view key, LanguageType targetLanguage) {
    if (!isLoaded) return "";
    const I18NManager* manager = instance();
    return manager == nullptr ? "" : lookUp(manager->m_i18NLanguageData, key, targetLanguage);
}

std::string I18NManager::GetLocalI18N(std::string_view key) {
    const I18NManager* manager = instance();
    return manager == nullptr ? "" : lookUp(manager->m_localLanguageData, key, currentLanguage);
}

bool I18NManager::ContainsKey(std::string_view key) {
    const I18NManager* manager = instance();
    return manager != nullptr && manager->m_i18NLanguageData.contains(std::string(key));
}

int I18NManager::getI18NSameTitleCount(std::string_view prefix) {
    int count = 0;
    while (ContainsKey(std::string(prefix) + std::to_string(count + 1))) ++count;
    return count;
}

void I18NManager::ChangeLanguage(LanguageType targetLanguage) {
    if (targetLanguage == currentLanguage) return;
    engine::Prefs::setInt(kLanguagePref, static_cast<int>(targetLanguage));
    currentLanguage = targetLanguage;
    if (!classState().changeLanguageNotification.empty()) classState().changeLanguageNotification.invoke();
}

void I18NManager::changeLanguage(LanguageType targetLanguage) { ChangeLanguage(targetLanguage); }

engine::Action<>& I18NManager::changeLanguageNotification() { return classState().changeLanguageNotification; }

bool I18NManager::startLoadI18NDataFromDocs(std::function<void()> loadingEndAction) {
    if (isLoading) return false;
    isLoading = true;
    m_loadingEndAction = std::move(loadingEndAction);
    std::string& error = classState().loadError;
    error.clear();
    std::optional<I18NTable> table;
    if (auto text = engine::Resources::loadText("I18NData")) {
        std::string reason;
        table = readI18NData(*text, reason);
        if (!table) error = "The text table \"I18NData\" cannot be read: " + reason;
    } else {
        error = "The text table \"I18NData\" is missing.";
    }
    isLoading = false;
    if (!table) {
        DebugManager::LogError(error);
        m_loadingEndAction = nullptr;
        return false;
    }
    m_i18NLanguageData = std::move(*table);
    isLoaded = true;
    if (auto action = std::move(m_loadingEndAction)) action();
    return true;
}

const std::string& I18NManager::loadError() { return classState().loadError; }

I18NManager::I18NTable I18NManager::addI18NData(std::string_view text) {
    I18NTable table;
    size_t start = 0;
    bool header = true;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (header) {
            header = false;
            continue;
        }
        size_t column = 0;
        size_t from = 0;
        LanguageData* texts = nullptr;
        while (from <= line.size()) {
            size_t tab = line.find('\t', from);
            if (tab == std::string_view::npos) tab = line.size();
            const std::string cell(line.substr(from, tab - from));
            if (column == 0) {
                texts = &table[cell];
            } else {
                texts->insert(static_cast<LanguageType>(column), cell);
            }
            ++column;
            from = tab + 1;
        }
    }
    return table;
}

I18NManager::LanguageData I18NManager::addLocalI18NData(std::string korean, std::string english) {
    LanguageData data;
    data.insert(LanguageType::Korean, std::move(korean));
    data.insert(LanguageType::English, std::move(english));
    return data;
}
