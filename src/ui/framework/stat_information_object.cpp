/*
 * Builds the stat row templates in code and fills the rows made from them. The two templates and
 * the pooled class are registered during static initialisation. Every init method ends in setRow,
 * the one place that writes icon, title and value; the overloads differ in where the title, tail
 * and colour come from. The initStat overloads wrap the value in a colour tag, while the
 * initCustomStat ones pass it on plain.
 */
#include "ui/framework/stat_information_object.h"

#include "core/resources_manager.h"
#include "core/util/util_format.h"
#include "data/stat_manager.h"
#include "engine/scene/templates.h"
#include "ui/framework/window_builder.h"

namespace {

// One row: the icon on the left, the title beside it and the value on the right, with the
// highlight's particles over the whole row. The amplification row is wider and sits on a band.
void buildRow(engine::GameObject& root, engine::Vector2 size, bool withBand) {
    WindowBuilder b(root);
    engine::ui::rectOf(root).setSizeDelta(size);
    auto& row = root.addComponent<StatInformationObject>();
    if (withBand) b.image(b.stretched(root, "Band"), engine::Color::bytes(40, 30, 60, 160)).raycastTarget = false;
    // Child offsets count from the row's centre, so this is the left edge: -210 for a width of
    // 420.
    const float left = -size.x * 0.5f;
    auto& icon = b.image(b.node(root, "Icon", {left + 22.0f, 0.0f}, {32.0f, 32.0f}), engine::Color::white());
    icon.raycastTarget = false;
    b.bind(row, &StatInformationObject::statIconImage, &icon, "statIconImage");
    // For a width of 420 the title is 166 wide and runs from -166 to 0, while the value runs from
    // 4 to 206, so the two boxes do not overlap.
    const float textWidth = size.x * 0.5f - 44.0f;
    auto& title = b.label(b.node(root, "Title", {left + 44.0f + textWidth * 0.5f, 0.0f}, {textWidth, size.y}), "", 22, false);
    title.alignment = engine::ui::Text::Alignment::MiddleLeft;
    b.bind(row, &StatInformationObject::statTitleText, &title, "statTitleText");
    auto& value = b.label(b.node(root, "Value", {size.x * 0.25f, 0.0f}, {size.x * 0.5f - 8.0f, size.y}), "", 22, false);
    value.alignment = engine::ui::Text::Alignment::MiddleRight;
    b.bind(row, &StatInformationObject::statValueText, &value, "statValueText");
    auto& effect = b.stretched(root, "Effect").addComponent<engine::ParticleSystem>();
    // Stays still when the row is switched on; playEffect starts it.
    effect.playOnActivate = false;
    effect.duration = 0.5f;
    b.bind(row, &StatInformationObject::effect, &effect, "effect");
}

// The && chain registers in order and stops at the first call that returns false.
const bool registered =
    engine::Templates::add("UI/@StatInformationObject", [](engine::GameObject& root) { buildRow(root, {420.0f, 40.0f}, false); }) &&
    engine::Templates::add("UI/@AmplificationStatInformationObject",
                           [](engine::GameObject& root) { buildRow(root, {520.0f, 44.0f}, true); }) &&
    ResourcesManager::registerPooledClass<StatInformationObject>();

}  // namespace

std::string StatInformationObject::formatValue(double value, bool forcePrintFloat, int floatPrintCount) {
    if (value < 1.0 || forcePrintFloat) {
        // Each # allows one optional decimal, so a count of 2 prints 0.256 as 0.26 and 0.5 without
        // a trailing zero. A negative count is raised to 0, since cast to size_t it would ask for
        // an enormous string.
        const std::string pattern = "{0:0." + std::string(static_cast<std::size_t>(std::max(floatPrintCount, 0)), '#') + "}";
        return Util::Format(pattern, value);
    }
    // From 1 up the fraction is dropped unless forcePrintFloat is set: 1234 reads 1,234.
    return Util::Format("{0:N0}", value);
}

void StatInformationObject::setRow(StatManager::StatType statType, const std::string& title,
                                   const std::string& valueText) {
    if (engine::ui::Image* icon = statIconImage.get()) {
        icon->setSprite(StatManager::getStatIconSprite(statType));
        // The size comes from the sprite, so the sprite must be set first; it replaces the
        // template's 32 by 32.
        icon->setNativeSize();
    }
    if (engine::ui::Text* text = statTitleText.get()) text->setText(title);
    if (engine::ui::Text* text = statValueText.get()) text->setText(valueText);
}

void StatInformationObject::initStat(StatManager::StatType statType, double value) {
    // The short overloads meet in the full one with the stat's own tail, the default colour and no
    // forced decimals.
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
    // Stopped first so that a change during a running effect begins it anew.
    particle->stop();
    particle->play();
}
