// Taps on World_1: the double-tap teleport, the tap that opens a character's information and the
// teleport level.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "characters/character_manager.h"
#include "core/cached_manager.h"
#include "core/camera_follow.h"
#include "core/game_manager.h"
#include "data/balance_manager.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "engine/io/files.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "modes/npc_manager.h"
#include "modes/quest_manager.h"
#include "modes/tutorial_manager.h"
#include "monsters/pet_manager.h"
#include "scenes/ingame_scene.h"
#include "support/counting_pet_manager.h"
#include "support/field_tap.h"
#include "support/headless_fixture.h"
#include "support/recording_dialog.h"
#include "support/scene_windows.h"
#include "support/temp_folder.h"
#include "ui/windows/ui_window_character_information.h"
#include "units/character_object.h"
#include "world/ground_object.h"

namespace {

class TakingNPCManager : public NPCManager {
    VELOR_CLASS(TakingNPCManager)
public:
    void npcTouchUpdate(bool& isTouched) override { isTouched = takes; }
    bool takes = false;
};

using test::CountingPetManager;

class RecordingInformation : public UIWindowCharacterInformation {
    VELOR_CLASS(RecordingInformation)
public:
    void openCharacterInformation(std::shared_ptr<DataManager::CharacterData> characterData, const UnitManager::StatData&,
                                  bool isOtherUser) override {
        opened.push_back(characterData != nullptr ? characterData->characterName : "(none)");
        otherUser = isOtherUser;
    }
    std::vector<std::string> opened;
    bool otherUser = true;
};

// World_1 in the in-game scene with stand-ins for the NPC and pet tap tests and the information
// window found first; the current warrior stands on the floor at x -13 with full mana and the
// camera holds still, so a world point and its screen point stay one another's.
class CharacterTouchTest : public test::HeadlessTest {
protected:
    using Tutorial = TutorialManager::TutorialType;

    void SetUp() override {
        HeadlessTest::SetUp();
        engine::Files::setDataPath(folder.path());
        auto& standIns = scene().createObject("TapStandIns");
        npcs = &standIns.addComponent<TakingNPCManager>();
        pets = &standIns.addComponent<CountingPetManager>();
        sheet = &standIns.addComponent<RecordingInformation>();
        std::string warning;
        parts = IngameScene::build(scene(), warning);
        test::removeSceneWindow<UIWindowCharacterInformation>(scene());
        frames(1);
        // No main tutorial takes the first taps; the feature tutorials start as in play.
        TutorialManager::isHeldBack = true;
        QuestManager::isQuestAutoPlayHeld = true;
        IngameScene::playField(FieldManager::FieldType::World_1, parts);
        TutorialManager::isHeldBack = false;
        characters = CharacterManager::instance();
        ASSERT_NE(hero(), nullptr);
        ASSERT_TRUE(BalanceManager::isLoaded);
        dialog = &scene().createObject("Dialog").addComponent<test::RecordingDialog>();
        dialog->install();
        standOnFloor(*hero(), -13.0f);
        frames(60);
        CameraFollow::instance->setEnabled(false);
    }
    void TearDown() override {
        GameManager::timeScale = 1.0f;
        GameManager::isPause = false;
        HeadlessTest::TearDown();
        engine::Files::setDataPath("");
    }

    CharacterObject* hero() const { return characters->currentCharacterObject(); }
    static void standOnFloor(CharacterObject& unit, float x) {
        unit.transform().setPosition({x, -2.8f, 0.0f});
        unit.updateStayingGround();
    }
    // The hero back on the floor with full mana that nothing refills, and nothing left of the taps before.
    // The warrior's base row holds that mana, since a teleport decides auto-play afresh and so
    // recomputes the hero's stats.
    void resetHero() {
        standOnFloor(*hero(), -13.0f);
        const auto row = BalanceManager::getCharacterBaseData(CharacterManager::CharacterType::Warrior);
        ASSERT_NE(row, nullptr);
        row->unitBaseStat->setValue(StatManager::StatType::Mana, 100.0);
        row->unitBaseStat->setValue(StatManager::StatType::ManaHeal, 0.0);
        if (hero()->currentStat != nullptr) hero()->currentStat->setValue(StatManager::StatType::ManaHeal, 0.0);
        hero()->maxMana = hero()->currentMana = 100.0;
        frames(60);
    }
    // A simulated warrior standing on the floor at x.
    CharacterObject* other(float x) {
        auto record = std::make_shared<DataManager::CharacterData>(CharacterManager::CharacterType::Warrior, "Brand");
        CharacterObject* unit = characters->spawnCharacter(record, false);
        if (unit != nullptr) standOnFloor(*unit, x);
        return unit;
    }
    // A touch begins at the world point in the next frame and ends in the one after; runs that frame.
    void tap(engine::Vector2 at) {
        test::queueFieldTap(backend(), at);
        frames(1);
    }
    // Taps at the points, each `apart` frames after the one before.
    void taps(const std::vector<engine::Vector2>& points, int apart) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (i > 0) frames(static_cast<std::uint64_t>(apart - 1));
            tap(points[i]);
        }
    }
    float heroX() const { return hero()->transform().position().x; }
    std::string heroGround() const {
        const GroundObject* ground = hero()->currentStayingGround.get();
        return ground != nullptr ? ground->gameObject().name() : "nothing";
    }

    test::TempFolder folder;
    IngameScene::Parts parts;
    CharacterManager* characters = nullptr;
    TakingNPCManager* npcs = nullptr;
    CountingPetManager* pets = nullptr;
    RecordingInformation* sheet = nullptr;
    test::RecordingDialog* dialog = nullptr;
};

// Roof1 spans x -13 to -7 with its top at -0.8; the hero starts on the floor at x -13.
TEST_F(CharacterTouchTest, ADoubleTapTeleportsOncePerPairOfNearTaps) {
    struct Tap {
        int afterFrames;
        engine::Vector2 at;
    };
    struct Case {
        std::string name;
        std::vector<Tap> taps;
        float timeScale;
        float endsAtX;
        std::string endsOn;
        int teleports;
    };
    const engine::Vector2 a{-10.0f, -0.5f};
    for (const Case& c : {
             Case{"0.25 s and 1.5 units apart", {{0, a}, {15, {-8.5f, -0.5f}}}, 1.0f, -8.5f, "Roof1", 1},
             Case{"0.25 s and 2.5 units apart", {{0, a}, {15, {-12.5f, -0.5f}}}, 1.0f, -13.0f, "Floor", 0},
             Case{"0.35 s apart", {{0, a}, {21, a}}, 1.0f, -13.0f, "Floor", 0},
             // The far second tap leaves the first tap's time and place for the third.
             Case{"a far tap between two near ones", {{0, a}, {6, {-12.5f, -0.5f}}, {6, {-9.0f, -0.5f}}}, 1.0f, -9.0f, "Roof1", 1},
             Case{"three taps on one spot", {{0, a}, {15, a}, {15, a}}, 1.0f, -10.0f, "Roof1", 1},
             // Four times faster game time runs the cool-down out before the third tap, which is
             // still within 0.3 s of the first: it starts a new double tap.
             Case{"a third tap after the cool-down", {{0, a}, {6, a}, {8, {-8.5f, -0.5f}}}, 4.0f, -10.0f, "Roof1", 1},
             Case{"a double tap on another character", {{0, {-9.0f, -2.25f}}, {15, {-9.0f, -2.25f}}}, 1.0f, -9.0f, "Floor", 1},
         }) {
        SCOPED_TRACE(c.name);
        CharacterObject* brand = other(-9.0f);
        ASSERT_NE(brand, nullptr);
        resetHero();
        GameManager::timeScale = c.timeScale;
        for (std::size_t i = 0; i < c.taps.size(); ++i) {
            if (i > 0) frames(static_cast<std::uint64_t>(c.taps[i].afterFrames - 1));
            tap(c.taps[i].at);
        }
        GameManager::timeScale = 1.0f;
        frames(30);
        EXPECT_NEAR(heroX(), c.endsAtX, 1e-3);
        EXPECT_EQ(heroGround(), c.endsOn);
        EXPECT_NEAR(hero()->currentMana, 100.0 * std::pow(0.805, c.teleports), 1e-6);
        // No tap opened anyone's information: the pair on Brand was a double tap.
        EXPECT_TRUE(sheet->opened.empty());
        characters->recycleCharacter(brand);
    }
}

TEST_F(CharacterTouchTest, ARefusedTeleportStillStartsTheCooldown) {
    struct Case {
        std::string name;
        UnitObject::CCType crowdControl;
        engine::Vector2 at;
        double manaLeft;
        std::vector<std::string> notices;
    };
    for (const Case& c : {
             Case{"no ground under the point", UnitObject::CCType::None, {-10.0f, -3.6f}, 80.5, {"CANNOT_TELEPORT"}},
             Case{"stunned", UnitObject::CCType::Stun, {-10.0f, -0.5f}, 100.0, {}},
             Case{"silenced", UnitObject::CCType::Silence, {-10.0f, -0.5f}, 100.0, {}},
         }) {
        SCOPED_TRACE(c.name);
        resetHero();
        dialog->keys.clear();
        // The crowd control is over before the taps in the cool-down.
        if (c.crowdControl != UnitObject::CCType::None) hero()->setCrowdControl(c.crowdControl, 0.3f, 0.0);
        taps({c.at, c.at}, 15);
        EXPECT_NEAR(hero()->currentMana, c.manaLeft, 1e-6);
        EXPECT_EQ(dialog->keys, c.notices);
        EXPECT_NEAR(heroX(), -13.0f, 1e-3);
        EXPECT_GT(CharacterManager::teleportCurrentCooltime, 0.0f);
        // Within the 0.4 s a double tap on the roof does nothing.
        frames(6);
        taps({{-9.0f, -0.5f}, {-9.0f, -0.5f}}, 5);
        frames(10);
        EXPECT_EQ(heroGround(), "Floor");
        frames(30);
    }
}

TEST_F(CharacterTouchTest, TheCooldownStandsStillWhilePausedAndTheTapsWaitForIt) {
    taps({{-10.0f, -0.5f}, {-10.0f, -0.5f}}, 15);
    frames(5);
    ASSERT_EQ(heroGround(), "Roof1");
    const float left = CharacterManager::teleportCurrentCooltime;
    EXPECT_GT(left, 0.0f);
    GameManager::isPause = true;
    taps({{-9.0f, -0.5f}, {-9.0f, -0.5f}}, 5);
    frames(60);
    EXPECT_EQ(CharacterManager::teleportCurrentCooltime, left);
    EXPECT_NEAR(heroX(), -10.0f, 1e-3);
    GameManager::isPause = false;
    frames(30);
    EXPECT_LE(CharacterManager::teleportCurrentCooltime, 0.0f);
}

TEST_F(CharacterTouchTest, ATapOverAWindowControlIsLeftToTheWindow) {
    CharacterObject* brand = other(-9.0f);
    ASSERT_NE(brand, nullptr);
    TutorialManager::endTutorial(Tutorial::CharacterInformation);
    engine::GameObject& cover = scene().createObject("Cover", scene().find("Canvas"));
    engine::ui::rectOf(cover).stretchToParent();
    cover.addComponent<engine::ui::Image>().raycastTarget = true;
    frames(1);
    taps({{-10.0f, -0.5f}, {-10.0f, -0.5f}}, 15);
    tap({-9.0f, -2.25f});
    frames(30);
    EXPECT_NEAR(heroX(), -13.0f, 1e-3);
    EXPECT_TRUE(sheet->opened.empty());

    cover.setActive(false);
    frames(30);
    tap({-9.0f, -2.25f});
    frames(30);
    EXPECT_EQ(sheet->opened, (std::vector<std::string>{"Brand"}));
}

TEST_F(CharacterTouchTest, TheFirstTapOnAnotherCharacterStartsTheInformationTutorial) {
    CharacterObject* brand = other(-9.0f);
    ASSERT_NE(brand, nullptr);
    struct Case {
        std::string name;
        bool completed;
        float at;  // the tapped unit's x
        std::vector<std::string> opened;
        bool tutorialStarts;
    };
    for (const Case& c : {
             Case{"the own character before the tutorial", false, -13.0f, {}, false},
             Case{"another character before the tutorial", false, -9.0f, {"Brand"}, true},
             Case{"the own character after the tutorial", true, -13.0f, {"Velor"}, false},
         }) {
        SCOPED_TRACE(c.name);
        resetHero();
        sheet->opened.clear();
        TutorialManager::currentTutorialType = Tutorial::None;
        DataManager::currentGameData->tutorialCompleteData->clear();
        if (c.completed) (*DataManager::currentGameData->tutorialCompleteData)[Tutorial::CharacterInformation] = true;
        tap({c.at, -2.25f});
        // The information waits 0.31 s.
        frames(17);
        EXPECT_TRUE(sheet->opened.empty());
        frames(10);
        EXPECT_EQ(sheet->opened, c.opened);
        if (!c.opened.empty()) {
            EXPECT_FALSE(sheet->otherUser);
        }
        EXPECT_EQ(TutorialManager::isPlayingTutorial(Tutorial::CharacterInformation), c.tutorialStarts);
    }
    // While a tutorial runs no tap test runs, and the cool-down stands still.
    resetHero();
    TutorialManager::currentTutorialType = Tutorial::Fever;
    CharacterManager::teleportCurrentCooltime = 0.3f;
    frames(30);
    EXPECT_EQ(CharacterManager::teleportCurrentCooltime, 0.3f);
    CharacterManager::teleportCurrentCooltime = 0.0f;
    sheet->opened.clear();
    taps({{-9.0f, -2.25f}, {-9.0f, -2.25f}}, 15);
    frames(30);
    EXPECT_NEAR(heroX(), -13.0f, 1e-3);
    EXPECT_TRUE(sheet->opened.empty());
}

TEST_F(CharacterTouchTest, ATapTheNPCsTakeReachesNeitherThePetsNorTheCharacters) {
    CharacterObject* brand = other(-9.0f);
    ASSERT_NE(brand, nullptr);
    TutorialManager::endTutorial(Tutorial::CharacterInformation);
    npcs->takes = true;
    pets->calls = 0;
    tap({-9.0f, -2.25f});
    frames(30);
    EXPECT_EQ(pets->calls, 0);
    EXPECT_TRUE(sheet->opened.empty());

    npcs->takes = false;
    tap({-9.0f, -2.25f});
    frames(30);
    EXPECT_GE(pets->calls, 1);
    EXPECT_EQ(sheet->opened, (std::vector<std::string>{"Brand"}));

    // A unit that went back to its pool before the 0.31 s shows nothing.
    sheet->opened.clear();
    tap({-9.0f, -2.25f});
    characters->recycleCharacter(brand);
    frames(30);
    EXPECT_TRUE(sheet->opened.empty());
}

TEST_F(CharacterTouchTest, TheTeleportLevelLowersTheCostUpToThirty) {
    struct Price {
        int level;
        double manaCost;
        std::int64_t price;
    };
    for (const Price& p : {Price{1, 19.5, 20}, Price{29, 5.5, 160}, Price{30, 5.0, 165}}) {
        EXPECT_EQ(CharacterManager::getManaCost(p.level), p.manaCost);
        EXPECT_EQ(CharacterManager::getLevelUpPrice(p.level), p.price);
    }
    struct Case {
        std::string name;
        int level;
        std::int64_t diamonds;
        int levelAfter;
        std::int64_t diamondsAfter;
        std::vector<std::string> notices;
    };
    auto& account = *DataManager::currentGameData;
    for (const Case& c : {
             Case{"paid", 1, 100, 2, 80, {}},
             Case{"not enough diamonds", 1, 19, 1, 19, {"NOT_ENOUGH_DIAMOND"}},
             Case{"at the top level", 30, 1000, 30, 1000, {"CANNOT_LEVEL_UP_TELEPORT_2"}},
         }) {
        SCOPED_TRACE(c.name);
        dialog->keys.clear();
        account.teleportLevel = c.level;
        account.diamond = c.diamonds;
        CharacterManager::levelUpTeleport();
        EXPECT_EQ(account.teleportLevel, c.levelAfter);
        EXPECT_EQ(account.diamond, c.diamondsAfter);
        EXPECT_EQ(dialog->keys, c.notices);
        if (dialog->isOpen.value_or(false)) dialog->OnClickNo();
    }
    // At level 30 a teleport takes 5 % of the mana.
    account.teleportLevel = 30;
    resetHero();
    taps({{-10.0f, -0.5f}, {-10.0f, -0.5f}}, 15);
    EXPECT_NEAR(hero()->currentMana, 95.0, 1e-6);
}

}  // namespace
