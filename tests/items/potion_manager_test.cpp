// Drinking potions and foods: the cool-down of each kind, the heals, the refusals, the chosen
// potions and the HUD's buttons.
#include "items/potion_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "characters/ai_manager.h"
#include "characters/character_skin_manager.h"
#include "core/audio_manager.h"
#include "engine/render/sprite_atlas.h"
#include "engine/resources/resources.h"
#include "engine/scene/templates.h"
#include "items/inventory_manager.h"
#include "support/character_field_fixture.h"
#include "support/effect_sounds.h"
#include "support/stand_in_call_log_fixture.h"
#include "units/character_object.h"

namespace {

using Consumable = PotionManager::ConsumableType;
using Record = std::shared_ptr<DataManager::CharacterData>;

// The warrior's field with a potion manager whose HUD references point at plain objects, an
// inventory manager with its icons and an audio manager that knows "fx_potion".
class PotionManagerTest : public test::CharacterFieldTest {
protected:
    // The base set-up has to run first: the scene is searched for "Managers" below and the object
    // found is used at once to carry the three managers.
    void SetUp() override {
        CharacterFieldTest::SetUp();
        engine::AudioClips::clear();
        engine::Resources::setOverride(std::string(AudioManager::kClipListResource), "fx_potion\t0.3\n");
        ObjectPool::CreatePool<engine::AudioSource>(*engine::Templates::base("@AudioObject"), 2, false);
        engine::GameObject& managers = *scene().find("Managers");
        audio = &managers.addComponent<AudioManager>();
        std::string error;
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body but still runs
        // TearDown. The atlas is loaded before setDefaultSprites, as the icon checks later expect
        // a sprite that is not null.
        ASSERT_TRUE(engine::SpriteAtlas::loadResource(error)) << error;
        managers.addComponent<InventoryManager>().setDefaultSprites();
        potions = &managers.addComponent<PotionManager>();
        engine::GameObject& hud = scene().createObject("PotionHud");
        // Both helpers hand back a plain pointer to a component on a new child of the HUD object.
        // The scene's objects own the components; the manager's fields only refer to them.
        const auto image = [&](const char* name) { return &hud.createChild(name).addComponent<engine::ui::Image>(); };
        const auto text = [&](const char* name) { return &hud.createChild(name).addComponent<engine::ui::Text>(); };
        potions->hpPotionImage = image("HPIcon");
        potions->hpPotionText = text("HPCount");
        potions->hpPotionCooltimeBackground = image("HPOverlay");
        potions->hpPotionCooltimeText = text("HPSeconds");
        potions->mpPotionImage = image("MPIcon");
        potions->mpPotionText = text("MPCount");
        potions->mpPotionCooltimeBackground = image("MPOverlay");
        potions->mpPotionCooltimeText = text("MPSeconds");
        potions->ccPotionButtonObject = &hud.createChild("CCButton");
        potions->ccPotionCountText = text("CCCount");
    }
    void TearDown() override {
        // The party list, the resource overrides and the clips are static and outlive this
        // fixture's objects, so they are emptied here or the next test would start with them.
        AIManager::currentPartyCharacterList.clear();
        engine::Resources::clearOverrides();
        engine::AudioClips::clear();
        CharacterFieldTest::TearDown();
    }
    // The own warrior on the field with 1000 HP and 100 mana, both at their maximum.
    CharacterObject& start() {
        hero = startSturdyWarrior();
        // EXPECT_ is used because the ASSERT_ macros return without a value and so do not compile
        // in a function that returns one.
        EXPECT_NE(hero, nullptr);
        full(*hero);
        return *hero;
    }
    // Sets current and maximum values together, which makes percentages easy to read: 50 % of the
    // HP is 500 and 20 % of the mana is 20. Tests call it again after changing a skin, so their
    // figures do not depend on what the skin did to the maxima.
    static void full(CharacterObject& unit) {
        unit.currentHP = unit.maxHP = 1000.0;
        unit.currentMana = unit.maxMana = 100.0;
    }
    // A simulated warrior on the field with 1000 HP and 100 mana.
    std::pair<Record, CharacterObject*> simulated(const std::string& name, float x) {
        // The record and the unit are both returned because the tests need both: the potion
        // manager is asked by record, while HP and mana are read from the unit.
        Record r = record(CharacterManager::CharacterType::Warrior, name, x, -2.8f);
        CharacterObject* unit = characters->spawnCharacter(r, false);
        EXPECT_NE(unit, nullptr);
        if (unit != nullptr) full(*unit);
        return {r, unit};
    }
    // The ASSERT_ ends only this helper, not the test that called it; the test is marked as failed
    // but goes on.
    static void give(DataManager::CharacterData& r, Consumable type, int count) {
        DataManager::RandomData random;
        ASSERT_TRUE(InventoryManager::obtainConsumableItem(r, type, count, false, true, random));
    }
    static int held(const DataManager::CharacterData& r, Consumable type) { return InventoryManager::getConsumableItemCount(r, type); }
    // Runs the game for about that many seconds of frames.
    void seconds(float s) { frames(static_cast<std::uint64_t>(s * 60.0f + 0.5f)); }
    // The effect clips started since the last call.
    std::vector<std::string> sounds() { return test::effectSoundsSince(*audio, seenSounds); }
    // Takes the kind from the type, so the two always match here; the test of mismatched kinds
    // calls usePotion itself. isSuccess starts as false, so a call that never sets it counts as a
    // refusal.
    bool drink(const Record& r, Consumable type) {
        bool isSuccess = false;
        potions->usePotion(r, type, PotionManager::isHPPotion(type), isSuccess);
        return isSuccess;
    }
    // Reads the text object's own active flag, not whether its parents are active too.
    static bool shown(const engine::Ref<engine::ui::Text>& text) { return text.get()->gameObject().activeSelf(); }

    AudioManager* audio = nullptr;
    PotionManager* potions = nullptr;
    CharacterObject* hero = nullptr;
    int seenSounds = 0;
};

// Each row drinks one item, lets time pass and then tries a second item. The second is refused
// only while the first one's cool-down runs and both are of the same kind, whichever items they
// are.
TEST_F(PotionManagerTest, TheCooldownBelongsToTheKindNotTheItem) {
    start();
    struct Case {
        const char* name;
        Consumable first;
        Consumable then;
        float waited;
        bool allowed;
    };
    // After 14.5 s of the starter potion's 15 s, 0.5 s is left and a Pizza is refused although it
    // is another item. The Coke needs no wait, as mana has its own record. The Pizza's own 1 s is
    // tried from both sides, at 0.9 s and 1.1 s.
    for (const Case& c : {Case{"an HP food inside a starter HP potion's 15 s", Consumable::StarterHPPotion, Consumable::Pizza, 14.5f, false},
                          Case{"a mana food beside an HP cool-down", Consumable::StarterHPPotion, Consumable::Coke, 0.0f, true},
                          Case{"an HP potion inside a Pizza's 1 s", Consumable::Pizza, Consumable::StarterHPPotion, 0.9f, false},
                          Case{"an HP potion after a Pizza's 1 s", Consumable::Pizza, Consumable::StarterHPPotion, 1.1f, true},
                          Case{"a mana potion inside a Lemonade's 1 s", Consumable::Lemonade, Consumable::SeniorMPPotion, 0.5f, false}}) {
        SCOPED_TRACE(c.name);
        // The rows share one manager and one character, so a cool-down left by the row before
        // would decide this one.
        potions->m_hpPotionCooltimeData.clear();
        potions->m_manaPotionCooltimeData.clear();
        give(*me, c.first, 1);
        give(*me, c.then, 1);
        ASSERT_TRUE(drink(me, c.first));
        seconds(c.waited);
        // The question has to come before the drink: a drink that succeeds starts a new cool-down,
        // after which the answer would be false.
        EXPECT_EQ(potions->isCanUsePotion(me, c.then, PotionManager::isHPPotion(c.then)), c.allowed);
        EXPECT_EQ(drink(me, c.then), c.allowed);
        EXPECT_EQ(held(*me, c.then), c.allowed ? 0 : 1);
        // Removes the item that a refused drink left behind, so that the count in the next row
        // starts from nothing.
        InventoryManager::consumeConsumableItem(*me, c.then, 1, false);
    }

    // A check makes the record, which says StarterHPPotion; without one the answer is None.
    potions->m_hpPotionCooltimeData.clear();
    potions->m_manaPotionCooltimeData.clear();
    EXPECT_EQ(potions->getCurrentUsingPotionType(me, true), Consumable::None);
    EXPECT_EQ(potions->getPotionRemainCooltime(me, true), 0.0f);
    // Both maps were just emptied, so it is the missing potion that causes this refusal and not a
    // cool-down. The record is made all the same.
    EXPECT_FALSE(potions->isCanUsePotion(me, Consumable::JuniorHPPotion, true)) << "none held";
    EXPECT_EQ(potions->getCurrentUsingPotionType(me, true), Consumable::StarterHPPotion);
    EXPECT_EQ(potions->getCurrentUsingPotionType(me, false), Consumable::None) << "only the asked kind's record is made";
}

TEST_F(PotionManagerTest, ADrinkHealsItsShareOfTheMaximumAndIsConsumedEvenAtFull) {
    CharacterObject& unit = start();
    struct Case {
        const char* name;
        Consumable type;
        bool fat;  // the Fat skin: PotionValueIncreases 20
        double before;
        double after;
        float cooltime;
    };
    // The Fat skin's 20 raises the potion's own percentage by a fifth and is not added to it: 50 %
    // becomes 60 %, so 300 + 600 = 900, where 70 % would have reached the maximum of 1000. In the
    // same way the Coke's 30 % becomes 36 %, and 10 + 36 = 46.
    for (const Case& c : {Case{"a junior HP potion with a fifth more", Consumable::JuniorHPPotion, true, 300.0, 900.0, 10.0f},
                          Case{"a junior HP potion", Consumable::JuniorHPPotion, false, 300.0, 800.0, 10.0f},
                          Case{"a senior HP potion at full", Consumable::SeniorHPPotion, false, 1000.0, 1000.0, 5.0f},
                          Case{"a Corn capped at the maximum", Consumable::Corn, false, 900.0, 1000.0, 10.0f},
                          Case{"a starter mana potion", Consumable::StarterMPPotion, false, 10.0, 30.0, 15.0f},
                          Case{"a Coke with a fifth more", Consumable::Coke, true, 10.0, 46.0, 5.0f}}) {
        SCOPED_TRACE(c.name);
        potions->m_hpPotionCooltimeData.clear();
        potions->m_manaPotionCooltimeData.clear();
        const auto skin = c.fat ? CharacterSkinManager::CharacterSkinType::Fat : CharacterSkinManager::CharacterSkinType::None;
        if (c.fat) CharacterSkinManager::obtainCharacterSkin(*me, skin, me->characterType, 1, false);
        // Rows without the Fat skin equip None, which takes off what an earlier row put on;
        // otherwise the second row would still heal by 60 %.
        CharacterSkinManager::equipCharacterSkin(*me, skin);
        // The order matters: equip, refill both values, then lower only the one under test.
        // Refilling later would overwrite the starting value of the row.
        full(unit);
        const bool isHP = PotionManager::isHPPotion(c.type);
        (isHP ? unit.currentHP : unit.currentMana) = c.before;
        // Two are given and one must remain, which shows that a drink takes exactly one. The full
        // unit of the third row loses its potion too.
        give(*me, c.type, 2);
        EXPECT_TRUE(drink(me, c.type));
        EXPECT_NEAR(isHP ? unit.currentHP : unit.currentMana, c.after, 1e-9);
        // Compared exactly, because no frame has run since the drink and the cool-down still has
        // its full length.
        EXPECT_EQ(potions->getPotionRemainCooltime(me, isHP), c.cooltime);
        EXPECT_EQ(potions->getCurrentUsingPotionType(me, isHP), c.type);
        EXPECT_EQ(held(*me, c.type), 1);
        InventoryManager::consumeConsumableItem(*me, c.type, 1, false);
    }
}

TEST_F(PotionManagerTest, ANurseWearersDrinkHealsEveryOtherPartyMemberByHalfThePercent) {
    CharacterObject& unit = start();
    auto [ally, allyUnit] = simulated("Ally", -10.0f);
    auto [friendRecord, friendUnit] = simulated("Friend", -8.0f);
    auto [stranger, strangerUnit] = simulated("Stranger", -6.0f);
    ASSERT_TRUE(allyUnit && friendUnit && strangerUnit);
    // The drinker is not in the list and the stranger is left out on purpose, so the checks can
    // tell members from bystanders.
    AIManager::currentPartyCharacterList = {ally, friendRecord};
    CharacterSkinManager::obtainCharacterSkin(*me, CharacterSkinManager::CharacterSkinType::Nurse, me->characterType, 1, false);
    CharacterSkinManager::equipCharacterSkin(*me, CharacterSkinManager::CharacterSkinType::Nurse);
    full(unit);
    // A maximum unlike the drinker's shows whose maximum counts: a quarter of 2000 lifts the ally
    // from 100 to 600, while a quarter of the drinker's 1000 would give only 350.
    allyUnit->maxHP = 2000.0;
    allyUnit->currentHP = 100.0;
    strangerUnit->currentHP = 100.0;
    unit.currentHP = 200.0;
    give(*me, Consumable::JuniorHPPotion, 1);
    // The figures below rest on this: the skin leaves the potion at 50 %, so the others receive 25
    // %.
    ASSERT_DOUBLE_EQ(PotionManager::getPotionPercent(*me, Consumable::JuniorHPPotion), 50.0);
    ASSERT_TRUE(drink(me, Consumable::JuniorHPPotion));
    EXPECT_DOUBLE_EQ(unit.currentHP, 700.0) << "the drinker heals by the whole 50 %";
    EXPECT_DOUBLE_EQ(allyUnit->currentHP, 600.0) << "a quarter of the member's own maximum";
    EXPECT_DOUBLE_EQ(friendUnit->currentHP, 1000.0) << "a full member stays at its maximum";
    EXPECT_DOUBLE_EQ(strangerUnit->currentHP, 100.0) << "outside the party";

    // A mana potion heals the party's mana alike, also when the drinker is full.
    allyUnit->currentMana = 0.0;
    give(*me, Consumable::JuniorMPPotion, 1);
    // Works right after the HP potion because the mana kind has a separate cool-down. The ally
    // gains 25 % of 100 mana.
    ASSERT_TRUE(drink(me, Consumable::JuniorMPPotion));
    EXPECT_DOUBLE_EQ(allyUnit->currentMana, 25.0);
    EXPECT_DOUBLE_EQ(unit.currentMana, 100.0);

    // Without the skin only the drinker heals.
    CharacterSkinManager::equipCharacterSkin(*me, CharacterSkinManager::CharacterSkinType::None);
    full(unit);
    unit.currentHP = 200.0;
    // No frame has run since the first HP drink, so its cool-down is still whole and would refuse
    // this one.
    potions->m_hpPotionCooltimeData.clear();
    give(*me, Consumable::JuniorHPPotion, 1);
    ASSERT_TRUE(drink(me, Consumable::JuniorHPPotion));
    EXPECT_DOUBLE_EQ(unit.currentHP, 700.0);
    EXPECT_DOUBLE_EQ(allyUnit->currentHP, 600.0);
}

TEST_F(PotionManagerTest, OnlyTheOwnCharactersDrinkPlaysTheSoundCountsAndRedrawsTheButtons) {
    start();
    auto [other, otherUnit] = simulated("Tessa", -10.0f);
    ASSERT_NE(otherUnit, nullptr);
    give(*me, Consumable::StarterHPPotion, 3);
    give(*other, Consumable::StarterHPPotion, 3);
    // Started after the potions are handed out, so the searches below are about the two drinks.
    test::StandInCallLogFixture log;
    otherUnit->currentHP = 10.0;
    // Marks the button, so the "2" expected at the end must have been written after this point and
    // cannot be left from handing out the potions.
    potions->hpPotionText.get()->setText("stale");
    ASSERT_TRUE(drink(other, Consumable::StarterHPPotion));
    // A starter potion gives 20 % of 1000, so 10 becomes 210: the heal itself works for a
    // simulated character as well.
    EXPECT_DOUBLE_EQ(otherUnit->currentHP, 210.0);
    EXPECT_TRUE(sounds().empty());
    // Compares only the start of each text, so a call with another achievement or amount would be
    // caught too.
    EXPECT_TRUE(std::none_of(log.calls().begin(), log.calls().end(),
                             [](const std::string& call) { return call.starts_with("AchievementManager::increaseAchievementValue"); }));

    ASSERT_TRUE(drink(me, Consumable::StarterHPPotion));
    EXPECT_EQ(sounds(), std::vector<std::string>{"fx_potion"});
    EXPECT_NE(std::find(log.calls().begin(), log.calls().end(), "AchievementManager::increaseAchievementValue(UseHPPotion, 1.000000)"),
              log.calls().end());
    EXPECT_EQ(potions->hpPotionText.get()->text(), "2");
}

TEST_F(PotionManagerTest, AFailedDrinkConsumesNothingAndStartsNoCooldown) {
    CharacterObject& unit = start();
    // This record is never spawned, so there is no unit that could drink.
    const Record away = record(CharacterManager::CharacterType::Warrior, "Away", 0.0f, 0.0f);
    struct Case {
        const char* name;
        Record who;
        Consumable type;
        bool isHPPotion;
        bool dead;
        float running;  // an HP cool-down already running
    };
    for (const Case& c : {Case{"no unit on the field", away, Consumable::StarterHPPotion, true, false, 0.0f},
                          Case{"a dead unit", me, Consumable::StarterHPPotion, true, true, 0.0f},
                          Case{"a cool-down of that kind running", me, Consumable::FriedEgg, true, false, 0.5f},
                          Case{"a mana type for the HP kind", me, Consumable::Coke, true, false, 0.0f},
                          Case{"an HP type for the mana kind", me, Consumable::Pizza, false, false, 0.0f},
                          Case{"none held", me, Consumable::JuniorHPPotion, true, false, 0.0f}}) {
        SCOPED_TRACE(c.name);
        potions->m_hpPotionCooltimeData.clear();
        potions->m_manaPotionCooltimeData.clear();
        full(unit);
        // 500 lies below the maximum, so an unwanted heal would show up; with full HP it would be
        // hidden by the cap.
        unit.currentHP = c.dead ? 0.0 : 500.0;
        // Writes the cool-down straight into the map. It names a starter potion while the row
        // tries a FriedEgg, so the refusal again depends on the kind.
        if (c.running > 0.0f) potions->m_hpPotionCooltimeData[me] = {c.running, Consumable::StarterHPPotion};
        // Tells the "none held" row by its type. Another row with JuniorHPPotion would also get
        // nothing to drink and would be refused for that reason.
        const bool none = c.type == Consumable::JuniorHPPotion;
        if (!none) give(*c.who, c.type, 1);
        // Starts as true, so the check below proves that usePotion itself writes false when it
        // refuses.
        bool isSuccess = true;
        potions->usePotion(c.who, c.type, c.isHPPotion, isSuccess);
        EXPECT_FALSE(isSuccess);
        EXPECT_EQ(held(*c.who, c.type), none ? 0 : 1);
        EXPECT_EQ(unit.currentHP, c.dead ? 0.0 : 500.0);
        // No frames run inside the loop, so the 0.5 s must still be there unchanged and the other
        // rows must stay at 0.
        EXPECT_EQ(potions->getPotionRemainCooltime(c.who, c.isHPPotion), c.running);
        EXPECT_EQ(potions->getPotionRemainCooltime(c.who, !c.isHPPotion), 0.0f);
        InventoryManager::consumeConsumableItem(*c.who, c.type, 1, false);
    }
    EXPECT_TRUE(sounds().empty());
}

TEST_F(PotionManagerTest, ChoosingAPotionTakesOnlyHeldPotionsOfItsKind) {
    start();
    auto [other, otherUnit] = simulated("Tessa", -10.0f);
    give(*me, Consumable::Corn, 4);
    give(*me, Consumable::IceCream, 7);
    give(*me, Consumable::TownScroll, 1);
    give(*other, Consumable::Corn, 1);
    struct Case {
        const char* name;
        Record who;
        Consumable type;
        Consumable hp;
        Consumable mana;
        const char* hpButton;
        const char* mpButton;
    };
    // The rows build on each other and their order counts: the Corn chosen in the first row is
    // still expected as the HP choice in the next three. The first row also shows that choosing
    // one kind redraws both buttons, with "0" for the starter mana potion, of which none is held.
    for (const Case& c : {Case{"an HP food", me, Consumable::Corn, Consumable::Corn, Consumable::StarterMPPotion, "4", "0"},
                          Case{"a mana food", me, Consumable::IceCream, Consumable::Corn, Consumable::IceCream, "4", "7"},
                          Case{"no potion", me, Consumable::TownScroll, Consumable::Corn, Consumable::IceCream, "stale", "stale"},
                          Case{"a potion not held", me, Consumable::SeniorHPPotion, Consumable::Corn, Consumable::IceCream, "stale", "stale"},
                          Case{"a simulated player's, the HUD left alone", other, Consumable::Corn, Consumable::Corn,
                               Consumable::StarterMPPotion, "stale", "stale"}}) {
        SCOPED_TRACE(c.name);
        // A text that still reads "stale" afterwards proves that the call did not redraw that
        // button.
        potions->hpPotionText.get()->setText("stale");
        potions->mpPotionText.get()->setText("stale");
        potions->equipPotion(*c.who, c.type);
        EXPECT_EQ(c.who->currentHPPotionType, c.hp);
        EXPECT_EQ(c.who->currentManaPotionType, c.mana);
        EXPECT_EQ(potions->hpPotionText.get()->text(), c.hpButton);
        EXPECT_EQ(potions->mpPotionText.get()->text(), c.mpButton);
    }
    EXPECT_EQ(potions->hpPotionImage.get()->sprite(), InventoryManager::getConsumableIcon(Consumable::Corn));
    EXPECT_NE(potions->hpPotionImage.get()->sprite(), nullptr);
    // The cool-down asked for by kind is that of the chosen potion: 10 s for Corn, 2 s for
    // IceCream.
    EXPECT_EQ(PotionManager::getPotionCooltime(*me, true), 10.0f);
    EXPECT_EQ(PotionManager::getPotionCooltime(*me, false), 2.0f);

    // The current potion form drinks the chosen one.
    potions->usePotion(me, false);
    EXPECT_EQ(held(*me, Consumable::IceCream), 6);
    EXPECT_EQ(potions->mpPotionText.get()->text(), "6");
}

TEST_F(PotionManagerTest, TheOverlayShowsTheShareLeftOfTheRecordedPotionsCooldown) {
    start();
    // With the time scale at 0 the frame still redraws the overlay but takes nothing off the
    // cool-down, so the shares can be compared with exact values.
    GameManager::timeScale = 0.0f;
    struct Case {
        const char* name;
        float left;
        Consumable type;
        float fill;
        const char* seconds;  // null: hidden
    };
    // The fill is the time left divided by the full cool-down of the recorded type: 2.5 / 10 and
    // 3.75 / 15 both give 0.25. The text does not cut the fraction off, showing 3 and 4. A type
    // without a cool-down has nothing to divide by, so its fill is 0 while its seconds are still
    // shown.
    for (const Case& c : {Case{"2.5 s of 10", 2.5f, Consumable::JuniorHPPotion, 0.25f, "3"},
                          Case{"3.75 s of 15", 3.75f, Consumable::StarterHPPotion, 0.25f, "4"},
                          Case{"run out", 0.0f, Consumable::JuniorHPPotion, 0.0f, nullptr},
                          Case{"below zero", -0.5f, Consumable::JuniorHPPotion, 0.0f, nullptr},
                          Case{"a type without cool-down", 2.0f, Consumable::TownScroll, 0.0f, "2"}}) {
        SCOPED_TRACE(c.name);
        potions->m_hpPotionCooltimeData[me] = {c.left, c.type};
        frames(1);
        EXPECT_FLOAT_EQ(potions->hpPotionCooltimeBackground.get()->fillAmount(), c.fill);
        EXPECT_EQ(shown(potions->hpPotionCooltimeText), c.seconds != nullptr);
        if (c.seconds != nullptr) {
            EXPECT_EQ(potions->hpPotionCooltimeText.get()->text(), c.seconds);
        }
        EXPECT_FLOAT_EQ(potions->mpPotionCooltimeBackground.get()->fillAmount(), 0.0f) << "no mana record";
        EXPECT_FALSE(shown(potions->mpPotionCooltimeText));
    }

    // Another character's cool-down counts down without drawing; a paused game still counts.
    GameManager::timeScale = 1.0f;
    GameManager::isPause = true;
    auto [other, otherUnit] = simulated("Tessa", -10.0f);
    // Drops the record left by the last row of the loop before both characters get their own.
    potions->m_hpPotionCooltimeData.clear();
    potions->m_manaPotionCooltimeData[other] = {2.0f, Consumable::StarterMPPotion};
    potions->m_hpPotionCooltimeData[me] = {1.0f, Consumable::StarterHPPotion};
    seconds(0.5f);
    // The tolerance of 0.02 s is a little more than one frame of 1/60 s, which allows for a frame
    // more or less.
    EXPECT_NEAR(potions->getPotionRemainCooltime(other, false), 1.5f, 0.02f);
    EXPECT_NEAR(potions->getPotionRemainCooltime(me, true), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(potions->mpPotionCooltimeBackground.get()->fillAmount(), 0.0f);
    // Together 1.1 s have passed against a cool-down of 1 s, so the count runs past its end and
    // must not go below zero.
    seconds(0.6f);
    EXPECT_EQ(potions->getPotionRemainCooltime(me, true), 0.0f) << "stops at 0";
    EXPECT_FALSE(shown(potions->hpPotionCooltimeText));
    // The flag is static and has to be put back for the tests that follow. The checks above are
    // EXPECT_ ones, which do not leave the function before this line.
    GameManager::isPause = false;
}

TEST_F(PotionManagerTest, TheCrowdControlButtonShowsWhileAnEnergyDrinkCouldCureOne) {
    engine::GameObject& button = *potions->ccPotionButtonObject.get();
    // The drinks are given before the unit exists, so the first check depends on the missing unit
    // alone.
    give(*me, Consumable::EnergyDrink, 2);
    PotionManager::refreshCCPotionState();
    EXPECT_FALSE(button.activeSelf()) << "no unit on the field";

    CharacterObject& unit = start();
    PotionManager::refreshCCPotionState();
    EXPECT_FALSE(button.activeSelf()) << "no crowd control";
    unit.setCrowdControl(UnitObject::CCType::Stun, 5.0f, 0.0);
    EXPECT_TRUE(button.activeSelf()) << "the unit's crowd control refreshes the button";
    EXPECT_EQ(potions->ccPotionCountText.get()->text(), "2");

    // One click cures the stun, uses one of the two drinks and hides the button without a further
    // refresh call.
    potions->OnClickUseCCPotion();
    EXPECT_FALSE(unit.isExistCC());
    EXPECT_EQ(held(*me, Consumable::EnergyDrink), 1);
    EXPECT_FALSE(button.activeSelf());

    // Takes the last drink away without drinking it, so the next stun meets an empty supply.
    InventoryManager::consumeConsumableItem(*me, Consumable::EnergyDrink, 1, false);
    unit.setCrowdControl(UnitObject::CCType::Stun, 5.0f, 0.0);
    EXPECT_FALSE(button.activeSelf()) << "no energy drink";
    potions->OnClickUseCCPotion();
    EXPECT_TRUE(unit.isExistCC()) << "nothing to drink";
}

TEST_F(PotionManagerTest, TheHudButtonsDrinkTheChosenPotions) {
    CharacterObject& unit = start();
    give(*me, Consumable::StarterHPPotion, 2);
    // No potion has been chosen, so the button uses the starter type: 20 % of 1000 lifts 100 to
    // 300.
    unit.currentHP = 100.0;
    potions->OnClickUsePotion(true);
    EXPECT_DOUBLE_EQ(unit.currentHP, 300.0);
    EXPECT_EQ(held(*me, Consumable::StarterHPPotion), 1);
    potions->OnClickUsePotion(false);
    EXPECT_EQ(potions->getPotionRemainCooltime(me, false), 0.0f) << "no mana potion held";
}

}  // namespace
