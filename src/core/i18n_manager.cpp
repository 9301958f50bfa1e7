/*
 * Answers text look-ups from two key-to-language tables. The local table is parsed from
 * tab-separated text when the manager is created; the main table arrives later through
 * startLoadI18NDataFromDocs, and Get returns "" until one such load has succeeded. The language,
 * the load flags, the change action and the last error are static, so they do not belong to a
 * manager instance and are put back by a static reset. ChangeLanguage stores the choice and then
 * raises the action that I18NText listens to.
 */
#include "core/i18n_manager.h"

#include "core/debug_manager.h"
#include "core/i18n_data.h"
#include "engine/core/static_reset.h"
#include "engine/io/tsv_reader.h"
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

// Built on first use, so it can be reached during static initialisation whatever order the source
// files run in.
ClassState& classState() {
    static ClassState s;
    return s;
}

// Replacing the whole state also drops the listeners added so far, along with the old error text.
const bool kResetRegistered = engine::StaticReset::add([] {
    I18NManager::isLoaded = false;
    I18NManager::isLoading = false;
    I18NManager::currentLanguage = I18NManager::LanguageType::None;
    classState() = ClassState{};
});

constexpr std::string_view kLanguagePref = "CurrentLanguage";

}  // namespace

void I18NManager::onCreate() {
    // A missing preference reads as 0, which is None, so a first start and a stored None take the
    // same branch below.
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
    // Runs last, so the language and the local table are ready before the manager registers and
    // chains its hooks.
    ManagerSingleton<I18NManager>::onCreate();
}

std::string I18NManager::lookUp(const I18NTable& table, std::string_view key, LanguageType language) {
    const auto entry = table.find(std::string(key));
    if (entry == table.end()) return "";
    const auto text = entry->second.find(language);
    if (text == entry->second.end()) return "";
    std::string out;
    out.reserve(text->second.size());
    // The stored text a^"b" comes out as a, a line feed, then b without its quotes.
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
    // Tested before instance(), which logs an error when the running scene has no manager.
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
    // Stops at the first gap: with prefix1, prefix2 and prefix4 in the table the count is 2.
    int count = 0;
    while (ContainsKey(std::string(prefix) + std::to_string(count + 1))) ++count;
    return count;
}

void I18NManager::ChangeLanguage(LanguageType targetLanguage) {
    if (targetLanguage == currentLanguage) return;
    engine::Prefs::setInt(kLanguagePref, static_cast<int>(targetLanguage));
    // Must be set before the action is raised: I18NText::getText compares against it and would
    // otherwise see no change and return.
    currentLanguage = targetLanguage;
    if (!classState().changeLanguageNotification.empty()) classState().changeLanguageNotification.invoke();
}

void I18NManager::changeLanguage(LanguageType targetLanguage) { ChangeLanguage(targetLanguage); }

engine::Action<>& I18NManager::changeLanguageNotification() { return classState().changeLanguageNotification; }

bool I18NManager::startLoadI18NDataFromDocs(std::function<void()> loadingEndAction) {
    // A call made during a load is refused before anything is touched, so the running load keeps
    // its end action and its error text.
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
    // Cleared before the end action runs, so that action may itself start another load.
    isLoading = false;
    if (!table) {
        DebugManager::LogError(error);
        m_loadingEndAction = nullptr;
        return false;
    }
    // Replaced only after a complete read, which is why a failed load leaves the earlier table and
    // isLoaded as they were.
    m_i18NLanguageData = std::move(*table);
    isLoaded = true;
    // Moved into a local first, so a load started from inside the action can store its own end
    // action without disturbing the one running.
    if (auto action = std::move(m_loadingEndAction)) action();
    return true;
}

const std::string& I18NManager::loadError() { return classState().loadError; }

I18NManager::I18NTable I18NManager::addI18NData(std::string_view text) {
    I18NTable table;
    engine::TsvReader in{"LocalI18N", text};
    // The first line is the header.
    if (!in.next()) return table;
    while (in.next()) {
        const auto& cells = in.cells();
        LanguageData& texts = table[std::string(cells[0])];
        // The column number is the language's enum value: in a line of key, Korean, English, cell
        // 1 becomes Korean and cell 2 English.
        for (std::size_t column = 1; column < cells.size(); ++column)
            texts.insert(static_cast<LanguageType>(column), std::string(cells[column]));
    }
    // Problems found by the reader are logged, and the lines read are still returned.
    for (const std::string& problem : in.errors()) DebugManager::LogError(problem);
    return table;
}

I18NManager::LanguageData I18NManager::addLocalI18NData(std::string korean, std::string english) {
    LanguageData data;
    data.insert(LanguageType::Korean, std::move(korean));
    data.insert(LanguageType::English, std::move(english));
    return data;
}
