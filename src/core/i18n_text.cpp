/*
 * Listens for language changes while active and sets the text again when the language differs from
 * the one last shown. Activation calls getText as well, which catches a change made while the
 * object was inactive.
 */
#include "core/i18n_text.h"

#include "core/i18n_manager.h"
#include "core/util/util_format.h"
#include "engine/scene/game_object.h"

void I18NText::onCreate() {
    if (!cachedText) cachedText = gameObject().getComponent<engine::ui::Text>();
}

void I18NText::onStart() { getText(); }

void I18NText::onActivate() {
    I18NManager::changeLanguageNotification().add(this, &I18NText::getText);
    getText();
}

void I18NText::onDeactivate() { I18NManager::changeLanguageNotification().remove(this, &I18NText::getText); }

void I18NText::getText() {
    if (!I18NManager::isLoaded) return;
    if (m_currentLanguage == I18NManager::currentLanguage) return;
    // From here on the same language returns early, so changing id or stringFormat alone does not
    // refresh the text.
    m_currentLanguage = I18NManager::currentLanguage;
    engine::ui::Text* target = cachedText.get();
    if (target == nullptr) return;
    const std::string text = isUsingLocalI18NData ? I18NManager::GetLocalI18N(id) : I18NManager::Get(id);
    target->setText(stringFormat.empty() ? text : Util::Format(text, stringFormat));
}
