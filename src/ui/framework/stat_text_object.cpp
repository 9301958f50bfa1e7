/*
 * Fills an icon and a value label in one call and then shows them, keeping the stat type, level
 * flag and format.
 */
#include "ui/framework/stat_text_object.h"

#include "core/util/util_format.h"
#include "data/stat_manager.h"

void StatTextObject::initStatText(StatManager::StatType statType, double value, bool isMaxLevel,
                                  const std::string& format, bool isFloat) {
    m_isMaxLevel = isMaxLevel;
    m_format = format;
    m_statType = statType;
    if (engine::ui::Image* icon = statIconImage.get()) {
        icon->setSprite(StatManager::getStatIconSprite(statType));
        icon->setNativeSize();
    }
    std::string text = isFloat ? Util::Format("{0:0.##}", value) : Util::Format("{0:N0}", value);
    // The format receives finished text, not the number, so a value of 5 with "+{0}" gives "+5".
    if (!format.empty()) text = Util::Format(format, text);
    if (engine::ui::Text* label = statText.get()) label->setText(text);
    setActive(true);
}

void StatTextObject::setActive(bool value) { gameObject().setActive(value); }
