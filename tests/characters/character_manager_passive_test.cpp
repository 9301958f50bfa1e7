/*
 * Checks the passive skills as numbers, as texts and as icons. Values come from CharacterManager
 * for a record, a skill and a value number, and the descriptions show such values inside a
 * translated sentence, so the text tests need the language data that the fixture loads. The icon
 * test also needs the sprite atlas, followed by setDefaultSprites.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/character_manager.h"
#include "core/i18n_manager.h"
#include "data/save_records.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "support/headless_fixture.h"

namespace {

using Passive = CharacterManager::PassiveSkillType;
using Job = CharacterManager::CharacterType;

class CharacterManagerPassiveTest : public test::HeadlessTest {
protected:
    // The expected texts are English, so the language is fixed after loading. A failed load is
    // fatal here and keeps the tests from comparing missing texts.
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(scene().createObject("I18NManager").addComponent<I18NManager>().startLoadI18NDataFromDocs(nullptr))
            << I18NManager::loadError();
        I18NManager::currentLanguage = I18NManager::LanguageType::English;
    }
};

// Value 1 is 15 plus the reinforcement level of the worn weapon: with level 7 it gives 15 + 7 =
// 22. A weapon that is only held, or a null record, leaves the bare 15, and value 3, which this
// skill does not have, gives 0.
TEST_F(CharacterManagerPassiveTest, DeathSwordGrowsWithTheEquippedWeaponsReinforcement) {
    DataManager::CharacterData warrior;
    warrior.characterType = Job::Warrior;
    auto weapon = std::make_shared<DataManager::WeaponInventoryData>();
    // The weapon is worn when equippedWeaponDataIndex equals this itemIndex. It is not a position
    // in the list, where this weapon stands at 0.
    weapon->itemIndex = 4;
    weapon->reinforcementLevel = 7;
    warrior.weaponInventoryData->push_back(weapon);
    EXPECT_EQ(CharacterManager::getPassiveSkillValue(&warrior, Passive::DeathSword, 1, true), 15.0);  // held, not worn
    warrior.equippedWeaponDataIndex = 4;
    EXPECT_EQ(CharacterManager::getPassiveSkillValue(&warrior, Passive::DeathSword, 1, true), 22.0);
    EXPECT_EQ(CharacterManager::getPassiveSkillValue(nullptr, Passive::DeathSword, 1, true), 15.0);
    // OrdOfExplosion's value 3 without a unit on the field: the bare basic-attack cost.
    EXPECT_DOUBLE_EQ(CharacterManager::getPassiveSkillValue(&warrior, Passive::OrdOfExplosion, 3, true), 0.6);
    EXPECT_EQ(CharacterManager::getPassiveSkillValue(&warrior, Passive::DeathSword, 3, true), 0.0);
}

TEST_F(CharacterManagerPassiveTest, NamesAndDescriptions) {
    DataManager::CharacterData wizard;
    wizard.characterType = Job::Wizard;
    // Job 3 raises the number of ord energies that can gather to 4, against the plain 2.
    wizard.jobIndex = 3;
    struct Case {
        std::string name;
        std::string text;
    };
    // Calls and expected texts stand side by side, and every text is built before the first
    // comparison. For 30% the number is coloured first and then the number with its percent sign,
    // which nests the tags; the 4 has no percent sign and gets one pair.
    for (const Case& c : {
             Case{CharacterManager::getPassiveSkillName(Passive::AnIronWill), "Iron Will"},
             Case{CharacterManager::getPassiveSkillName(Passive::OrdOfExplosion), "Ord Explosion"},
             // A placeholder followed by % is wrapped twice, in the same colour.
             Case{CharacterManager::getPassiveSkillDescription(Passive::AnIronWill, true),
                  "Critical chance rises by <color=#FAD725><color=#FAD725>30</color>%</color> and critical damage by "
                  "<color=#FAD725><color=#FAD725>200</color>%</color>."},
             Case{CharacterManager::getPassiveSkillDescription(Passive::AnIronWill, false),
                  "Critical chance rises by 30% and critical damage by 200%."},
             // The create window shows the plain value 2; the wizard's own sheet its job's.
             Case{CharacterManager::getPassiveSkillDescription(Passive::OrdEnergy, false),
                  "Each ord energy raises your stats by 5%; up to 2 gather."},
             Case{CharacterManager::getPassiveSkillDescription(Passive::OrdEnergy, &wizard, true, true),
                  "Each ord energy raises your stats by <color=#FAD725><color=#FAD725>5</color>%</color>; up to "
                  "<color=#FAD725>4</color> gather."},
             Case{CharacterManager::getPassiveSkillDescription(Passive::OrdOfExplosion, &wizard, false, true),
                  "Basic attacks explode for 30% damage and cost 0.6% mana."},
         }) {
        EXPECT_EQ(c.name, c.text);
    }
}

// Comparing vectors also fixes the order of the two skills, so swapping them fails here.
TEST_F(CharacterManagerPassiveTest, EachClassHasTwoPassivesWithTheirIcons) {
    EXPECT_EQ(CharacterManager::getCharacterTotalPassiveSkillType(Job::Warrior), (std::vector{Passive::DeathSword, Passive::AnIronWill}));
    EXPECT_EQ(CharacterManager::getCharacterTotalPassiveSkillType(Job::Archer), (std::vector{Passive::Targeting, Passive::Amplification}));
    EXPECT_EQ(CharacterManager::getCharacterTotalPassiveSkillType(Job::Wizard), (std::vector{Passive::OrdOfExplosion, Passive::OrdEnergy}));
    EXPECT_TRUE(CharacterManager::getCharacterTotalPassiveSkillType(Job::None).empty());

    // The sprites are shared static state: clearing them before and after keeps this test from
    // leaning on sprites loaded elsewhere and from leaving its own behind.
    engine::Sprites::clear();
    std::string error;
    ASSERT_TRUE(engine::SpriteAtlas::loadResource(error)) << error;
    // Has to follow the loading of the atlas and come before the first icon is asked for.
    CharacterManager::setDefaultSprites();
    // Walks every value below Length, so a newly added passive without an icon fails here.
    for (int passive = 0; passive < static_cast<int>(Passive::Length); ++passive) {
        const auto sprite = CharacterManager::getPassiveIconSprite(static_cast<Passive>(passive));
        ASSERT_NE(sprite, nullptr) << passive;
        // The sprite is named after the enumerator, so renaming a passive means renaming its
        // sprite as well.
        EXPECT_EQ(sprite->name, "PassiveSkill_" + std::string(record::enumName(static_cast<Passive>(passive))));
    }
    EXPECT_EQ(CharacterManager::getPassiveIconSprite(Passive::None), nullptr);
    engine::Sprites::clear();
}

}  // namespace
