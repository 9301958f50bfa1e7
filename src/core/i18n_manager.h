#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/i18n_manager_types.h"
#include "core/manager_singleton.h"
#include "core/record/ordered_map.h"
#include "engine/core/object.h"
#include "engine/util/action.h"

// Resolves text keys ("QUIT_GAME", "DAY") into the player's language, from the main table
// "I18NData" once the loading window has loaded it and from the built-in table "LocalI18N" before.
class I18NManager : public ManagerSingleton<I18NManager> {
    VELOR_CLASS(I18NManager)
public:
    using LanguageType = I18NManagerTypes::LanguageType;

    using LanguageData = record::OrderedMap<LanguageType, std::string>;
    using I18NTable = record::OrderedMap<std::string, LanguageData>;

    // The main table has been loaded.
    static bool isLoaded;
    // Set while the main table loads (the load runs inside its call).
    static bool isLoading;
    // The language of all look-ups.
    static LanguageType currentLanguage;

    // Picks the language (a first start is Korean), reads the local table, then registers.
    void onCreate() override;

    // The key's text in the current (or given) language, with "^" as a line feed and double quotes
    // removed; "" before the main table is loaded or when the key or its text is missing.
    static std::string Get(std::string_view key);
    static std::string Get(std::string_view key, LanguageType targetLanguage);
    // The same look-up in the local table, which is there from the start.
    static std::string GetLocalI18N(std::string_view key);
    // Whether the main table has the key.
    static bool ContainsKey(std::string_view key);
    // How many keys prefix + "1", prefix + "2", ... follow each other in the main table.
    static int getI18NSameTitleCount(std::string_view prefix);

    // Makes targetLanguage current, stores it in "CurrentLanguage" and notifies; nothing when it
    // already is current.
    static void ChangeLanguage(LanguageType targetLanguage);
    void changeLanguage(LanguageType targetLanguage);
    // Raised after the language changed.
    static engine::Action<>& changeLanguageNotification();

    // Loads the main table from the resource "I18NData" and then calls loadingEndAction. On a
    // missing or unreadable resource it returns false, keeps what was loaded before, does not call
    // loadingEndAction and leaves the reason in loadError().
    bool startLoadI18NDataFromDocs(std::function<void()> loadingEndAction);
    // Why the last load of the main table failed; "" after a successful one.
    static const std::string& loadError();

    // A table from tab-separated lines (engine::TsvReader's rules): a header line, then key and one
    // text per language column. A key seen again keeps, per language, the text of its first line.
    static I18NTable addI18NData(std::string_view text);
    // One key's texts in Korean and English.
    static LanguageData addLocalI18NData(std::string korean, std::string english);
    // Kept for the editor tooling; does nothing.
    void saveI18NStringData() {}

    const I18NTable& mainTable() const { return m_i18NLanguageData; }
    const I18NTable& localTable() const { return m_localLanguageData; }

private:
    static std::string lookUp(const I18NTable& table, std::string_view key, LanguageType language);

    std::function<void()> m_loadingEndAction;
    I18NTable m_i18NLanguageData;
    I18NTable m_localLanguageData;
};
