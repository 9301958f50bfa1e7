#include "ui/framework/stat_information_object.h"

#include "core/util/util_format.h"

std::string StatInformationObject::formatValue(double value, bool forcePrintFloat, int floatPrintCount) {
    if (value < 1.0 || forcePrintFloat) {
        const std::string pattern = "{0:0." + std::string(static_cast<std::size_t>(std::max(floatPrintCount, 0)), '#') + "}";
        return Util::Format(pattern, value);
    }
    return Util::Format("{0:N0}", value);
}

void StatInformationObject::setRow(StatManager::StatType statType, const std::string& title,
                                   const std::string& valueText) {
    if (engine::ui::Image* icon = statIconImage.get()) {
        icon->setSprite(StatManager::getStatIconSprite(statType));
        icon->setNativeSize();
    }
    if (engine::ui::Text* text = statTitleText.get()) text->setText(title);
    if (engine::ui::Text* text = statValueText.get()) text->setText(valueText);
}

void StatInformationObject::initStat(StatManager::StatType statType, double value) {
    initStat(statType, value, StatManager::getStatDescriptionTailString(statType), kValueColor, false, 2);
}

void StatInformationObject::initStat(StatManager::StatType statType, double value, int floatPrintCount) {
    initStat(statType, value, StatManager::getStatDescriptionTailString(statType), kValueColor, false, floatPrintCount);
}

void StatInformationObject::initStat(StatManager::StatType statType, double value, const std::string& tail,
                                     const std::string& colorTag, bool forcePrintFloat, int floatPrintCount) {
    setRow(statType, StatManager::getStatTitleName(statType),
           "<color=#" + colorTag + ">" + formatValue(value, forcePrintFloat, floatPrintCount) + tail + "</color>");
}

void StatInformationObject::initCustomStat(StatManager::StatType statType, const std::string& statName, double value,
                                           const std::string& tail, bool forcePrintFloat, int floatPrintCount) {
    setRow(statType, statName, formatValue(value, forcePrintFloat, floatPrintCount) + tail);
}

void StatInformationObject::initCustomStat(StatManager::StatType statType, double value, const std::string& tail,
                                           bool forcePrintFloat, int floatPrintCount) {
    setRow(statType, StatManager::getStatTitleName(statType), formatValue(value, forcePrintFloat, floatPrintCount) + tail);
}

void StatInformationObject::initCustomStat(StatManager::StatType statType, const std::string& value) {
    setRow(statType, StatManager::getStatTitleName(statType), value);
}

void StatInformationObject::playEffect() {
    engine::ParticleSystem* particle = effect.get();
    if (particle == nullptr) return;
    particle->stop();
    particle->play();
}
