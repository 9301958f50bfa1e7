/*
 * Exercises skin rules at two levels: static look-ups that need no scene (skeleton names, values,
 * grades, stats, colours), then the ownership calls that change a character's record. The second
 * group runs on a fixture with two own warriors, of which the sender is tied to a unit on the
 * field, so a call can be followed from the record to the unit's look, the save and the dialog.
 * Skins are obtained before they are equipped or sent, because those calls act on the entries a
 * record holds. Much of the state is static, so the tests that redirect paths, hooks or resources
 * put them back themselves.
 */
#include "characters/character_skin_manager.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/i18n_data.h"
#include "core/i18n_manager.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "engine/resources/resources.h"
#include "support/recording_dialog.h"
#include "support/recording_saves.h"
#include "support/temp_folder.h"
#include "support/unit_fixture.h"

namespace {

using Skin = CharacterSkinManager::CharacterSkinType;
using Job = CharacterManager::CharacterType;
using Grade = CharacterSkinManager::Grade;
using Stat = StatManager::StatType;

// The job decides the name for Normal, giving warrior01 or wizard01; the other kinds here give
// their own name in lower case.
TEST(CharacterSkinManager, SkeletonSkinNames) {
    EXPECT_EQ(CharacterSkinManager::getCharacterSkinNameForSpine(Job::Warrior, Skin::Normal), "warrior01");
    EXPECT_EQ(CharacterSkinManager::getCharacterSkinNameForSpine(Job::Wizard, Skin::Normal), "wizard01");
    EXPECT_EQ(CharacterSkinManager::getCharacterSkinNameForSpine(Job::Archer, Skin::Zeus), "zeus");
    EXPECT_EQ(CharacterSkinManager::getCharacterSkinNameForSpine(Job::Archer, Skin::Dino), "dino");
    EXPECT_EQ(CharacterSkinManager::getCharacterSkinNameForSpine(Job::Archer, Skin::BrokenRobot), "brokenrobot");
}

TEST(CharacterSkinManager, SkinValuesAndGradesByKind) {
    struct Case {
        Skin skin;
        int index;
        double value;
        Grade grade;
    };
    // The index picks one of several numbers of a kind: Doctor gives 2 at index 1 and 50 at index
    // 2, while its grade stays B. Normal, None and Length go in like real kinds and must come back
    // as 0 with no grade. The comparison is exact, so a value such as 0.05 has to be stored as
    // that literal and not computed.
    for (const Case& c : {Case{Skin::Doctor, 2, 50.0, Grade::B}, Case{Skin::Doctor, 1, 2.0, Grade::B}, Case{Skin::Pirate, 2, 2.0, Grade::A},
                          Case{Skin::Paparazzi, 1, 3.0, Grade::B}, Case{Skin::Paparazzi, 2, 10.0, Grade::B}, Case{Skin::Fat, 0, 50.0, Grade::C},
                          Case{Skin::Zeus, 3, 200.0, Grade::R}, Case{Skin::Dino, 1, 0.05, Grade::B}, Case{Skin::SnowKnight, 1, 90.0, Grade::S},
                          Case{Skin::Shark, 1, 500.0, Grade::A}, Case{Skin::Normal, 1, 0.0, Grade::None}, Case{Skin::None, 1, 0.0, Grade::None},
                          Case{Skin::Length, 2, 0.0, Grade::None}}) {
        // Doctor and Paparazzi appear twice in the table, so a failure needs the index as well as
        // the kind to point at one row.
        SCOPED_TRACE(std::to_string(static_cast<int>(c.skin)) + " " + std::to_string(c.index));
        EXPECT_EQ(CharacterSkinManager::getCharacterSkinValue(c.skin, c.index), c.value);
        EXPECT_EQ(CharacterSkinManager::getCharacterSkinGrade(c.skin), c.grade);
    }
}

TEST(CharacterSkinManager, GradeStatsAndSpecialStats) {
    // Normal has no grade, so its stat block has no entries at all, rather than entries of zero.
    EXPECT_TRUE(CharacterSkinManager::getCharacterSkinGradeStat(Skin::Normal).entries().empty());
    const UnitStatData zeus = CharacterSkinManager::getCharacterSkinGradeStat(Skin::Zeus);
    for (const auto& [stat, value] : {std::pair{Stat::PhysicalDamage, 250.0}, std::pair{Stat::MagicalDamage, 250.0},
                                      std::pair{Stat::BaseHp, 25.0}, std::pair{Stat::ExtraAttackSpeed, 110.0},
                                      std::pair{Stat::CriticalChance, 25.0}, std::pair{Stat::CriticalDamage, 100.0}})
        EXPECT_EQ(zeus.getValue(stat), value) << record::enumName(stat);
    // Grade C gives no criticals.
    EXPECT_EQ(CharacterSkinManager::getCharacterSkinGradeStat(Skin::Fat).getValue(Stat::CriticalChance), 0.0);

    // A fresh record holds no skins, which makes the first look-up the unowned case: the answer is
    // an empty block, not the stats of the kind.
    DataManager::CharacterData record;
    EXPECT_TRUE(CharacterSkinManager::getCharacterSkinStat(record, Job::Warrior, Skin::Fat).entries().empty());  // not owned
    CharacterSkinManager::obtainCharacterSkin(record, Skin::Dino, Job::Warrior, 1, false);
    // The stat of a Dino grows with the number stored in its entry. 30000 is far enough up to
    // reach the ceiling, so BaseHp stops at 2000, the same maximum that the description text
    // prints.
    CharacterSkinManager::getCharacterSkinData(record, Skin::Dino, Job::Warrior)->value = 30000.0;
    EXPECT_EQ(CharacterSkinManager::getCharacterSkinStat(record, Job::Warrior, Skin::Dino).getValue(Stat::BaseHp), 2000.0);
    // The entry belongs to the Warrior, so asking for the same kind as an Archer finds nothing:
    // ownership goes by kind and job together.
    EXPECT_TRUE(CharacterSkinManager::getCharacterSkinStat(record, Job::Archer, Skin::Dino).entries().empty());  // another job's
}

TEST(CharacterSkinManager, GradeColours) {
    // R and SR share one colour, so the colour alone cannot tell these two grades apart.
    for (const auto& [grade, colour] : {std::pair{Grade::C, "#787878FF"}, std::pair{Grade::B, "#BABAFFFF"}, std::pair{Grade::A, "#A276FFFF"},
                                        std::pair{Grade::S, "#1FC719FF"}, std::pair{Grade::R, "#FF2020FF"}, std::pair{Grade::SR, "#FF2020FF"},
                                        std::pair{Grade::None, ""}})
        EXPECT_EQ(CharacterSkinManager::getCharacterSkinColorTag(grade), colour);
}

// A character that notes the looks it is given.
class LookRecordingCharacter : public CharacterObject {
    VELOR_CLASS(LookRecordingCharacter)
public:
    // Notes the requested kind in call order and does not call the base, so a test can compare the
    // whole sequence of looks, repeats included.
    void changeCharacterSkin(Skin skinType) override { looks.push_back(skinType); }
    std::vector<Skin> looks;
};

// Two own warriors, the first on the field with a unit that notes its looks, with saves and
// dialogs recorded.
class CharacterSkinOwnershipTest : public test::PlacedHeroTest {
protected:
    // The base set-up runs first, since the objects below are created in its scene and the unit is
    // entered in its character list.
    void SetUp() override {
        PlacedHeroTest::SetUp();
        engine::GameObject& managers = scene().createObject("Saves");
        saves = &managers.addComponent<test::RecordingSaves>();
        dialog = &scene().createObject("Dialog").addComponent<test::RecordingDialog>();
        dialog->install();
        DataManager::currentGameData = std::make_shared<DataManager::GameData>();
        // Walks over the addresses of the two members, so that the assignment fills the fixture's
        // own pointers and not copies of them.
        for (auto* record : {&sender, &receiver}) {
            *record = std::make_shared<DataManager::CharacterData>();
            (*record)->characterType = Job::Warrior;
            (*record)->isMine = true;
        }
        sender->characterName = "Sender";
        unit = &scene().createObject("Sender").addComponent<LookRecordingCharacter>();
        unit->currentCharacterData = sender;
        // The entry ties the record to its unit. The receiver gets none, so looks are noted for
        // the sender alone.
        characters->totalPlayingCharacterList[sender] = unit;
    }
    // Reads a missing entry as 0, which suits the manager: the entry itself goes away with its
    // last copy. Counts Warrior copies only, so an Archer's Shark would not show here.
    int count(const std::shared_ptr<DataManager::CharacterData>& record, Skin skin) const {
        const auto entry = CharacterSkinManager::getCharacterSkinData(*record, skin, Job::Warrior);
        return entry ? entry->count : 0;
    }

    // Borrowed pointers: the scene's objects own these components, so they must not be deleted
    // here or used once the scene is gone.
    test::RecordingSaves* saves = nullptr;
    test::RecordingDialog* dialog = nullptr;
    std::shared_ptr<DataManager::CharacterData> sender;
    std::shared_ptr<DataManager::CharacterData> receiver;
    LookRecordingCharacter* unit = nullptr;
};

TEST_F(CharacterSkinOwnershipTest, ObtainingAndRemovingCopiesSaveTheRightRecord) {
    // The last argument asks for a save. Tests that pass false while setting up keep the save
    // counts free of their own preparation.
    CharacterSkinManager::obtainCharacterSkin(*sender, Skin::Fat, Job::Warrior, 2, true);
    EXPECT_EQ(count(sender, Skin::Fat), 2);
    EXPECT_EQ(saves->forcedSaves(), 1);
    // More copies than held: nothing changes and nothing is saved.
    CharacterSkinManager::removeCharacterSkin(*sender, Job::Warrior, Skin::Fat, 3, true);
    EXPECT_EQ(count(sender, Skin::Fat), 2);
    EXPECT_EQ(saves->saves.size(), 1u);
    // Taking exactly the 2 copies held drops the entry, so the look-up gives null instead of an
    // entry with a count of 0.
    CharacterSkinManager::removeCharacterSkin(*sender, Job::Warrior, Skin::Fat, 2, true);
    EXPECT_EQ(CharacterSkinManager::getCharacterSkinData(*sender, Skin::Fat, Job::Warrior), nullptr);
    EXPECT_EQ(saves->forcedSaves(), 2);
    // A simulated player's record goes to its own file.
    receiver->isMine = false;
    // The name, the key in the players' map and the name given to the path look-up have to agree,
    // or the record would not be matched to the expected file.
    receiver->characterName = "Bot";
    test::TempFolder folder;
    // The data path is swapped before the bot's file path is asked for, so that both the
    // expectation and the write point into the temporary folder. The old path is kept for putting
    // back below.
    const std::string dataPath = std::exchange(DataManager::persistentDataPath, folder.path());
    AIManager::totalAIPlayerData["Bot"] = receiver;
    const std::string botFile = AIManager::getGameDataPath("Bot");
    std::vector<std::string> written;
    // The hook holds a reference to the local list, so it has to be cleared before the list goes
    // out of scope.
    AIManager::setWriteFaultHook([&written](const std::string& path) {
        written.push_back(path);
        return false;
    });
    CharacterSkinManager::obtainCharacterSkin(*receiver, Skin::Fat, Job::Warrior, 1, true);
    // Waits for pending writes before the hook is removed and the list is read; otherwise the
    // bot's write could be missed or could land after the path is restored.
    DataManager::waitForSaves();
    AIManager::setWriteFaultHook(nullptr);
    AIManager::totalAIPlayerData.erase("Bot");
    DataManager::persistentDataPath = dataPath;
    // Still the two saves from the sender's part: the bot's record added none to the account's.
    EXPECT_EQ(saves->saves.size(), 2u);
    EXPECT_EQ(written, std::vector<std::string>{botFile});
}

TEST_F(CharacterSkinOwnershipTest, WearingChangesTheLookOnTheFieldAndAnUnownedKindCountsAsNormal) {
    CharacterSkinManager::obtainCharacterSkin(*sender, Skin::Normal, Job::Warrior, 1, false);
    CharacterSkinManager::obtainCharacterSkin(*sender, Skin::Zeus, Job::Warrior, 1, false);
    CharacterSkinManager::obtainCharacterSkin(*sender, Skin::Shark, Job::Archer, 1, false);
    // Wearing a skin sets both the worn skin and the look, while the look-only call further down
    // leaves the worn skin, and with it Zeus, in place.
    CharacterSkinManager::equipCharacterSkin(*sender, Skin::Zeus);
    EXPECT_EQ(sender->currentEquippedSkin(), Skin::Zeus);
    EXPECT_EQ(sender->currentEquippedJustSkin(), Skin::Zeus);
    CharacterSkinManager::equipJustSkin(*sender, Skin::Normal);
    EXPECT_EQ(sender->currentEquippedSkin(), Skin::Zeus);
    EXPECT_EQ(sender->currentEquippedJustSkin(), Skin::Normal);
    // Another job's copy is not worn, but the look changes all the same.
    CharacterSkinManager::equipCharacterSkin(*sender, Skin::Shark);
    // The sender has no Warrior's Shark, so no entry is marked as worn and both getters fall back
    // to Normal. The unit was still handed Shark, which is why the list below ends with it.
    EXPECT_EQ(sender->currentEquippedSkin(), Skin::Normal);
    EXPECT_EQ(sender->currentEquippedJustSkin(), Skin::Normal);
    EXPECT_EQ(unit->looks, (std::vector<Skin>{Skin::Zeus, Skin::Normal, Skin::Shark}));
}

TEST_F(CharacterSkinOwnershipTest, SendingTheLastCopyOfAWornSkinLeavesTheSenderInNormalOnTheField) {
    CharacterSkinManager::obtainCharacterSkin(*sender, Skin::Normal, Job::Warrior, 1, false);
    CharacterSkinManager::obtainCharacterSkin(*sender, Skin::Zeus, Job::Warrior, 2, false);
    CharacterSkinManager::equipCharacterSkin(*sender, Skin::Zeus);
    // Drops the Zeus noted while equipping, so that what follows holds just the changes made by
    // sending.
    unit->looks.clear();
    // Taken by value: the second send removes the entry from the sender, and the third still needs
    // a description of what to send.
    const DataManager::CharacterSkinData zeus = *CharacterSkinManager::getCharacterSkinData(*sender, Skin::Zeus, Job::Warrior);
    CharacterSkinManager::sendSkin(*sender, *receiver, zeus, 1);
    EXPECT_EQ(count(sender, Skin::Zeus), 1);
    // One of two copies is left, so the skin stays worn; it comes off when the count reaches 0.
    EXPECT_EQ(sender->currentEquippedSkin(), Skin::Zeus);
    CharacterSkinManager::sendSkin(*sender, *receiver, zeus, 1);
    EXPECT_EQ(count(receiver, Skin::Zeus), 2);
    EXPECT_EQ(CharacterSkinManager::getCharacterSkinData(*sender, Skin::Zeus, Job::Warrior), nullptr);
    EXPECT_EQ(sender->currentEquippedSkin(), Skin::Normal);
    EXPECT_EQ(unit->looks, std::vector<Skin>{Skin::Normal});
    // Nothing left to send: no copy moves, the save is forced all the same.
    CharacterSkinManager::sendSkin(*sender, *receiver, zeus, 1);
    EXPECT_EQ(count(receiver, Skin::Zeus), 2);
    // Three sends but two success messages, since the last one moved nothing. The forced saves
    // number three, one for each send, as the skins were obtained without saving.
    EXPECT_EQ(dialog->keys, (std::vector<std::string>{"SKIN_SEND_SUCCESS", "SKIN_SEND_SUCCESS"}));
    EXPECT_EQ(saves->forcedSaves(), 3);
}

TEST_F(CharacterSkinOwnershipTest, SendingTheLastCopyOfALookOnlySnowKnightLiftsItsLookSnowAndSlow) {
    using CC = UnitManager::CrowdControlType;
    MonsterObject& m = monster(1.0f, 0.0f);
    auto& snow = scene().createObject("Snow");
    // The manager component has to exist with its snow object set before the knight's look goes
    // on, as that is the object being switched.
    scene().createObject("Skins").addComponent<CharacterSkinManager>().snowObject = &snow;
    CharacterSkinManager::obtainCharacterSkin(*sender, Skin::Fat, Job::Warrior, 1, false);
    CharacterSkinManager::obtainCharacterSkin(*sender, Skin::SnowKnight, Job::Warrior, 1, false);
    CharacterSkinManager::equipCharacterSkin(*sender, Skin::Fat);
    CharacterSkinManager::equipJustSkin(*sender, Skin::SnowKnight);
    // Makes sure the slow was there to begin with; without this the last check would pass on a
    // monster that had never been slowed.
    ASSERT_TRUE(m.isExistCC(CC::Slow));
    unit->looks.clear();
    const DataManager::CharacterSkinData knight = *CharacterSkinManager::getCharacterSkinData(*sender, Skin::SnowKnight, Job::Warrior);
    CharacterSkinManager::sendSkin(*sender, *receiver, knight, 1);
    EXPECT_EQ(count(receiver, Skin::SnowKnight), 1);
    EXPECT_EQ(CharacterSkinManager::getCharacterSkinData(*sender, Skin::SnowKnight, Job::Warrior), nullptr);
    // The worn skin stays; the look is the plain one again, and the snow and the slow are gone.
    EXPECT_EQ(sender->currentEquippedSkin(), Skin::Fat);
    EXPECT_EQ(sender->currentEquippedJustSkin(), Skin::Normal);
    EXPECT_EQ(unit->looks, std::vector<Skin>{Skin::Normal});
    EXPECT_FALSE(CharacterSkinManager::isExistSnowKnightSkin());
    EXPECT_FALSE(snow.activeSelf());
    EXPECT_FALSE(m.isExistCC(CC::Slow));
}

TEST_F(CharacterSkinOwnershipTest, ASimulatedPlayersRecordCannotSendOrReceive) {
    CharacterSkinManager::obtainCharacterSkin(*sender, Skin::Fat, Job::Warrior, 1, false);
    const DataManager::CharacterSkinData fat = *CharacterSkinManager::getCharacterSkinData(*sender, Skin::Fat, Job::Warrior);
    // Both mixed pairs are tried: first a simulated sender with an own receiver, then the reverse.
    // One side that is not the player's own is enough to refuse.
    for (const bool senderIsMine : {false, true}) {
        sender->isMine = senderIsMine;
        receiver->isMine = !senderIsMine;
        CharacterSkinManager::sendSkin(*sender, *receiver, fat, 1);
    }
    EXPECT_EQ(count(sender, Skin::Fat), 1);
    EXPECT_EQ(count(receiver, Skin::Fat), 0);
    // Unlike a send between own characters with nothing left, a refused one does not even save.
    EXPECT_TRUE(saves->saves.empty());
    EXPECT_TRUE(dialog->keys.empty());
}

TEST_F(CharacterSkinOwnershipTest, ASnowKnightShownOnlyAsALookStillSlowsEveryMonster) {
    using CC = UnitManager::CrowdControlType;
    MonsterObject& near = monster(1.0f, 0.0f);
    // 40 units away, against 1 for the other monster, to show that distance does not limit the
    // slow.
    MonsterObject& far = monster(40.0f, 0.0f);
    auto& snow = scene().createObject("Snow");
    scene().createObject("Skins").addComponent<CharacterSkinManager>().snowObject = &snow;
    CharacterSkinManager::obtainCharacterSkin(*sender, Skin::Fat, Job::Warrior, 1, false);
    CharacterSkinManager::obtainCharacterSkin(*sender, Skin::SnowKnight, Job::Warrior, 1, false);
    CharacterSkinManager::equipCharacterSkin(*sender, Skin::Fat);
    // The look goes on after the worn skin, because wearing Fat sets the look too and would cover
    // the knight if it came second.
    CharacterSkinManager::equipJustSkin(*sender, Skin::SnowKnight);
    EXPECT_TRUE(CharacterSkinManager::isExistSnowKnightSkin());
    EXPECT_TRUE(snow.activeSelf());
    for (const MonsterObject* m : {&near, &far}) {
        // Asserted before the data is read, because the next line dereferences the result. The 90
        // is the same number the value look-up gives for SnowKnight at index 1.
        ASSERT_TRUE(m->isExistCC(CC::Slow));
        EXPECT_EQ(m->getCCData(CC::Slow)->value, 90.0);
    }
    // Wearing Normal lifts the slow and the snow.
    CharacterSkinManager::equipCharacterSkin(*sender, Skin::Normal);
    EXPECT_FALSE(CharacterSkinManager::isExistSnowKnightSkin());
    EXPECT_FALSE(snow.activeSelf());
    EXPECT_FALSE(near.isExistCC(CC::Slow));
    EXPECT_FALSE(far.isExistCC(CC::Slow));
}

TEST_F(CharacterSkinOwnershipTest, NamesAndDescriptionsFillTheirNumbers) {
    I18NManager::I18NTable table;
    // The numbers in the keys have to match the kinds asked for below: 15 serves Zeus's name, 7
    // Paparazzi's description and 10 Dino's.
    table["CHARACTER_SKIN_SKILL_NAME_15"] = I18NManager::addLocalI18NData("제우스", "Zeus");
    table["CHARACTER_SKIN_SKILL_DESCRIPTION_7"] = I18NManager::addLocalI18NData("{0} {1}", "stun {0} s every {1} s");
    table["CHARACTER_SKIN_SKILL_DESCRIPTION_10"] = I18NManager::addLocalI18NData("{0}", "+{0} HP a kill: {dino_cur} of {dino_max}");
    // The override has to be in place before the manager loads its table, and it is cleared at the
    // end because it would outlive this test.
    engine::Resources::setOverride("I18NData", writeI18NData(table));
    ASSERT_TRUE(scene().createObject("I18NManager").addComponent<I18NManager>().startLoadI18NDataFromDocs(nullptr));
    I18NManager::currentLanguage = I18NManager::LanguageType::English;
    EXPECT_EQ(CharacterSkinManager::getCharacterSkinNameText(Skin::Zeus), "<color=#FF2020FF>Zeus</color>");
    // The sender owns no Paparazzi, so the text is filled from the kind's own numbers, 3 and 10,
    // at indexes 1 and 2.
    EXPECT_EQ(CharacterSkinManager::getCharacterSkinDescriptionText(*sender, Job::Warrior, Skin::Paparazzi),
              "stun <color=#EDC942>3</color> s every <color=#EDC942>10</color> s");
    CharacterSkinManager::obtainCharacterSkin(*sender, Skin::Dino, Job::Warrior, 1, false);
    // The stored 12345 is printed as 1,235, which fits a tenth of it, 1234.5, rounded up and
    // grouped by thousands. The current and maximum amounts have named places and get no colour,
    // unlike the numbered one.
    CharacterSkinManager::getCharacterSkinData(*sender, Skin::Dino, Job::Warrior)->value = 12345.0;
    EXPECT_EQ(CharacterSkinManager::getCharacterSkinDescriptionText(*sender, *CharacterSkinManager::getCharacterSkinData(*sender, Skin::Dino, Job::Warrior)),
              "+<color=#EDC942>0.05</color> HP a kill: 1,235 of 2,000");
    engine::Resources::clearOverrides();
}

}  // namespace
