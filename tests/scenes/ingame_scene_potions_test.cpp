// The potion buttons of the in-game scene: every reference bound, the counts and icons of the
// chosen potions after the start, and the buttons wired to the potion manager.
#include <gtest/gtest.h>

#include <memory>

#include "data/save_records.h"
#include "items/inventory_manager.h"
#include "items/potion_manager.h"
#include "support/ingame_scene_fixture.h"
#include "ui/framework/button.h"
#include "ui/framework/window_builder.h"
#include "units/character_object.h"

namespace {

using Consumable = InventoryManager::InventoryConsumableItemType;

class IngameScenePotionsTest : public test::IngameSceneTest {};

TEST_F(IngameScenePotionsTest, TheButtonsShowTheChosenPotionsAndDrinkThem) {
    // The record is prepared by hand and put in slot 0 before play starts, because the buttons are
    // checked against what the scene reads at its start: 3 pizzas chosen as the HP potion, 2
    // energy drinks, and no MP potion given.
    auto record = std::make_shared<DataManager::CharacterData>(CharacterManager::CharacterType::Warrior, "Velor");
    DataManager::RandomData random;
    ASSERT_TRUE(InventoryManager::obtainConsumableItem(*record, Consumable::Pizza, 3, false, true, random));
    ASSERT_TRUE(InventoryManager::obtainConsumableItem(*record, Consumable::EnergyDrink, 2, false, true, random));
    record->currentHPPotionType = Consumable::Pizza;
    (*DataManager::currentGameData->characterDataList)[0] = record;
    DataManager::refreshCharacterData(*record);
    DataManager::currentGameData->currentPlayingCharacterIndex = 0;
    IngameScene::playField(FieldManager::FieldType::World_1, parts);
    frames(2);

    const engine::GameObject* root = scene().find("StaticCanvas/PotionButtons");
    ASSERT_NE(root, nullptr);
    const auto* bindings = root->getComponent<UIBindings>();
    ASSERT_NE(bindings, nullptr);
    EXPECT_EQ(bindings->bindings.size(), 10u);
    for (const auto& binding : bindings->bindings) EXPECT_TRUE(binding.isBound()) << binding.name;

    PotionManager& potions = *PotionManager::instance();
    EXPECT_EQ(potions.hpPotionText.get()->text(), "3");
    // Nothing was put in the record for the MP button, so its count reads 0 rather than staying
    // blank.
    EXPECT_EQ(potions.mpPotionText.get()->text(), "0");
    EXPECT_EQ(potions.hpPotionImage.get()->sprite(), InventoryManager::getConsumableIcon(Consumable::Pizza));
    // The third button is hidden while the hero is under no crowd control.
    EXPECT_FALSE(potions.ccPotionButtonObject.get()->activeSelf());

    CharacterObject* hero = test::IngameSceneTest::hero();
    ASSERT_NE(hero, nullptr);
    // Starting at half HP leaves room to see the gain: one pizza restores a quarter of the
    // maximum, so 0.5 becomes 0.75 and the count drops from 3 to 2.
    hero->currentHP = hero->maxHP / 2.0;
    // The image sits on a child object, and the button component is on its parent.
    potions.hpPotionImage.get()->gameObject().parent()->getComponent<Button>()->m_OnClick.invoke();
    EXPECT_EQ(potions.hpPotionText.get()->text(), "2");
    EXPECT_DOUBLE_EQ(hero->currentHP, hero->maxHP * 0.75);
    // No frame has run since the click, so the full second of cooldown is still left.
    EXPECT_FLOAT_EQ(potions.getPotionRemainCooltime(record, true), 1.0f);

    hero->setCrowdControl(UnitObject::CCType::Stun, 5.0f, 0.0);
    engine::GameObject& cc = *potions.ccPotionButtonObject.get();
    // No frame runs between the stun and this check, so the button has to appear during
    // setCrowdControl itself.
    EXPECT_TRUE(cc.activeSelf());
    EXPECT_EQ(potions.ccPotionCountText.get()->text(), "2");
    cc.getComponent<Button>()->m_OnClick.invoke();
    // The stun was set for 5 seconds and no time has passed, so only the drink can have ended it.
    // It costs one of the two energy drinks.
    EXPECT_FALSE(hero->isExistCC());
    EXPECT_FALSE(cc.activeSelf());
    EXPECT_EQ(InventoryManager::getConsumableItemCount(*record, Consumable::EnergyDrink), 1);
}

}  // namespace
