/*
 * Wires the check box, stat row and stat text widgets by hand to freshly created scene objects,
 * calls their setters and reads back what they show. No frames are needed for the texts: each
 * expectation is read straight after the call that sets it. The stat row tests share a fixture
 * that builds the whole row, while the other tests build their own objects. The formatting tests
 * are tables run against one widget instance, so each row must also overwrite whatever the row
 * before it left behind.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/stat_manager.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/headless_fixture.h"
#include "ui/framework/check_box_object.h"
#include "ui/framework/stat_information_object.h"
#include "ui/framework/stat_text_object.h"

namespace {

using Stat = StatManager::StatType;

class WidgetsTest : public test::HeadlessTest {};

// The sequence true, false, false, true covers switching on, switching off and repeating a value,
// so a setter that merely toggled the mark would fail at the third step.
TEST_F(WidgetsTest, ACheckBoxShowsItsMarkExactlyWhenChecked) {
    auto& box = scene().createObject("CheckBox");
    auto& mark = scene().createObject("Mark", &box);
    auto& check = box.addComponent<CheckBoxObject>();
    check.checkedObject = &mark;
    for (bool value : {true, false, false, true}) {
        check.setCheck(value);
        EXPECT_EQ(check.isChecked, value);
        EXPECT_EQ(mark.activeSelf(), value);
    }
}

// Builds a complete stat row, with icon, title, value and particle effect, because the init calls
// fill several of these references at once.
class StatInformationTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        auto& row = scene().createObject("StatRow");
        info = &row.addComponent<StatInformationObject>();
        info->statIconImage = &scene().createObject("Icon", &row).addComponent<engine::ui::Image>();
        info->statTitleText = &scene().createObject("Title", &row).addComponent<engine::ui::Text>();
        info->statValueText = &scene().createObject("Value", &row).addComponent<engine::ui::Text>();
        info->effect = &scene().createObject("Effect", &row).addComponent<engine::ParticleSystem>();
    }
    std::string value() const { return info->statValueText->text(); }
    std::string title() const { return info->statTitleText->text(); }
    StatInformationObject* info = nullptr;
};

TEST_F(StatInformationTest, StatRowsFormatTheirValues) {
    // Tail, name and icon are taken from StatManager and not written out here, so the table checks
    // number formatting and keeps passing when the wording of a stat changes.
    const Stat stat = Stat::CriticalChance;
    const std::string tail = StatManager::getStatDescriptionTailString(stat);
    const std::string name = StatManager::getStatTitleName(stat);
    // The tail sits inside the colour tag with the number: colour FF0000, number 12.3 and tail %
    // give <color=#FF0000>12.3%</color>.
    auto colored = [&](const std::string& color, const std::string& number, const std::string& t) {
        return "<color=#" + color + ">" + number + t + "</color>";
    };
    struct Case {
        const char* what;
        // A plain function pointer is enough since the lambdas in the table capture nothing; each
        // one picks a different overload or set of defaults of the init methods.
        void (*init)(StatInformationObject&, Stat);
        std::string title;
        std::string value;
    };
    // Halves round away from zero: 1234.5 gives 1,235 and 0.125 gives 0.13. Both are exact in
    // binary, as is 12.25, which gives 12.3 at one decimal, so rounding half to even would fail
    // the last two. From one upwards decimals need the forced float flag: 12.75 with three
    // decimals still shows 13. Grouping is also tied to size, which is why 2000 becomes 2,000 but
    // -1500 stays ungrouped.
    const Case cases[] = {
        {"half", [](StatInformationObject& o, Stat s) { o.initStat(s, 0.5); }, name, colored("EDC942", "0.5", tail)},
        {"grouped and rounded away from zero", [](StatInformationObject& o, Stat s) { o.initStat(s, 1234.5); }, name,
         colored("EDC942", "1,235", tail)},
        {"small with two decimals", [](StatInformationObject& o, Stat s) { o.initStat(s, 0.125); }, name,
         colored("EDC942", "0.13", tail)},
        {"three decimals", [](StatInformationObject& o, Stat s) { o.initStat(s, 0.123456, 3); }, name,
         colored("EDC942", "0.123", tail)},
        {"whole above one keeps no decimals", [](StatInformationObject& o, Stat s) { o.initStat(s, 12.75, 3); }, name,
         colored("EDC942", "13", tail)},
        {"own tail and colour, forced float", [](StatInformationObject& o, Stat s) { o.initStat(s, 12.25, "%", "FF0000", true, 1); },
         name, colored("FF0000", "12.3", "%")},
        {"forced float drops trailing zeros", [](StatInformationObject& o, Stat s) { o.initStat(s, 5.0, "", "FFFFFF", true, 2); },
         name, colored("FFFFFF", "5", "")},
        {"custom title", [](StatInformationObject& o, Stat s) { o.initCustomStat(s, "Luck", 12.25, "x", true, 2); }, "Luck",
         "12.25x"},
        {"custom without colour", [](StatInformationObject& o, Stat s) { o.initCustomStat(s, 2000.0, "", false, 2); }, name,
         "2,000"},
        {"text as it stands", [](StatInformationObject& o, Stat s) { o.initCustomStat(s, std::string("<MAX>")); }, name,
         "<MAX>"},
        {"negative counts as below one", [](StatInformationObject& o, Stat s) { o.initCustomStat(s, -1500.0, "", false, 2); },
         name, "-1500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.init(*info, stat);
        EXPECT_EQ(title(), c.title);
        EXPECT_EQ(value(), c.value);
        // The icon is checked in every row, the custom ones included, since a custom title or text
        // must not change which stat's icon is shown.
        EXPECT_EQ(info->statIconImage->sprite(), StatManager::getStatIconSprite(stat));
    }
}

// The effect is stopped for a frame first, so that isPlaying can only be true through playEffect.
// No frame runs between the call and the checks, which lets the time be compared with zero.
TEST_F(StatInformationTest, PlayEffectRestartsTheHighlight) {
    engine::ParticleSystem& effect = *info->effect;
    effect.stop();
    frames(1);
    info->playEffect();
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_FLOAT_EQ(effect.time(), 0.0f);
}

TEST_F(WidgetsTest, StatTextsWrapTheNumberWithTheirFormat) {
    auto& object = scene().createObject("StatText");
    auto& widget = object.addComponent<StatTextObject>();
    widget.statText = &scene().createObject("Text", &object).addComponent<engine::ui::Text>();
    widget.statIconImage = &scene().createObject("Icon", &object).addComponent<engine::ui::Image>();
    struct Case {
        double value;
        const char* format;
        bool isFloat;
        const char* text;
    };
    // The number is formatted first and then put in place of {0}: 7.0 becomes 7 and then Lv.7 MAX.
    // The float flag keeps decimals, so 1234.5 stays 1234.5 without grouping and 0.456 becomes
    // 0.46, while without the flag 1234.5 turns into 1,235.
    const Case cases[] = {
        {1234.5, "", false, "1,235"},
        {1234.5, "", true, "1234.5"},
        {0.456, "", true, "0.46"},
        {1234.5, "+{0}", false, "+1,235"},
        {7.0, "Lv.{0} MAX", false, "Lv.7 MAX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Switched off before each case, so that the activeSelf check below shows initStatText
        // turning the object on again.
        widget.setActive(false);
        widget.initStatText(Stat::PhysicalDamage, c.value, true, c.format, c.isFloat);
        EXPECT_EQ(widget.statText->text(), c.text);
        EXPECT_TRUE(object.activeSelf());
        EXPECT_EQ(widget.statType(), Stat::PhysicalDamage);
        EXPECT_TRUE(widget.isMaxLevel());
    }
}

}  // namespace
