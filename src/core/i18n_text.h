#pragma once

#include <string>
#include <vector>

#include "core/i18n_manager_types.h"
#include "engine/core/object.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/text.h"

// Shows one text key on a UI text in the current language, refreshed on activation and whenever
// the language changes.
class I18NText : public engine::Behaviour {
    VELOR_CLASS(I18NText)
public:
    // The text key.
    std::string id;
    // Resolve the key in the local table instead of the main table.
    bool isUsingLocalI18NData = false;
    // When not empty, the resolved text is a composite format with these texts as "{0}", "{1}", ...
    std::vector<std::string> stringFormat;
    // The text that shows the result; the text of the same object when left unset.
    engine::Ref<engine::ui::Text> cachedText;

    void onCreate() override;
    void onStart() override;
    void onActivate() override;
    void onDeactivate() override;

    // Shows the bound text when the main table is loaded and the language differs from the one last
    // shown.
    void getText();

    I18NManagerTypes::LanguageType shownLanguage() const { return m_currentLanguage; }

private:
    I18NManagerTypes::LanguageType m_currentLanguage = I18NManagerTypes::LanguageType::None;
};
