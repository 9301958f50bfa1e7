#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/balance_manager.h"
#include "data/save_records.h"
#include "skills/skill_manager.h"
#include "support/listed_character.h"
#include "support/recording_saves.h"
#include "support/unit_fixture.h"
#include "ui/framework/ui_window_dialog.h"

namespace test {

// A dialog that keeps what it was opened with and its two actions; it stays free for the next one.
class AnsweringDialog : public UIWindowDialog {
    VELOR_CLASS(AnsweringDialog)
public:
    struct Opened {
        std::string key;
        DialogType type;
        GameResourceType valueType;
        std::string value;
    };
    void openDialogUI(const std::string& key, DialogType type, Action yes, Action no, GameResourceType valueType,
                      const std::string& value, bool /*isI18N*/) override {
        opened.push_back({key, type, valueType, value});
        yesAction = std::move(yes);
        noAction = std::move(no);
    }
    void openSimpleDialogUI(const std::string& key, bool /*isI18N*/) override { notices.push_back(key); }
    void answer(bool ok) {
        Action action = ok ? yesAction : noAction;
        yesAction = noAction = nullptr;
        if (action) action();
    }
    std::vector<Opened> opened;
    std::vector<std::string> notices;
    Action yesAction;
    Action noAction;
};

// An own job-1 warrior on the field as the account's current character, with every skill record
// (locked at level 1) and eight empty buttons as the save makes them, a few balance rows, the saves
// and the dialogs recorded.
class SkillRecordsTest : public PlacedHeroTest {
protected:
    using Skill = SkillManager::SkillType;
    using Cast = SkillManager::SkillCastType;
    using Job = CharacterManager::CharacterType;

    void SetUp() override {
        PlacedHeroTest::SetUp();
        saves = &scene().createObject("Saves").addComponent<RecordingSaves>();
        scene().createObject("Balance").addComponent<BalanceManager>();
        BalanceManager::currentBalanceData()->skillData = rows;
        dialog = &scene().createObject("Dialog").addComponent<AnsweringDialog>();
        dialog->isOpen = false;
        UIWindowDialog::dialogInstances().emplace_back(dialog);
        // Focus is usable from tier 0, Shield from tier 1: both every job's.
        row(Skill::Focus, Job::None, 0, Cast::Passive, 100.0, 10, 5, {4.0, 1.0}, {0.0, 0.0});
        row(Skill::Shield, Job::None, 1, Cast::Passive, 100.0, 10, 5, {2.0, 1.0}, {0.0, 0.0});
        row(Skill::Earthquake, Job::Warrior, 1, Cast::Active, 500.0, 40, 3, {160.0, 15.0}, {1.0, 0.5});
        row(Skill::Slice, Job::Warrior, 1, Cast::Active, 600.0, 40, 15, {170.0, 15.0}, {1.0, 0.5});
        row(Skill::PrudentCounterattack, Job::Warrior, 1, Cast::Active, 500.0, 40, 15, {150.0, 15.0}, {1.0, 0.5});
        row(Skill::SwordMastery2, Job::Warrior, 2, Cast::Passive, 2000.0, 70, 20, {1.0, 0.5}, {0.0, 0.0});
        row(Skill::ChainExplosion, Job::Warrior, 2, Cast::Active, 7000.0, 80, 15, {230.0, 20.0}, {2.0, 0.5});
        row(Skill::Piercing, Job::Archer, 1, Cast::Active, 6500.0, 40, 15, {180.0, 15.0}, {1.0, 0.5});

        me = hero->currentCharacterData;
        me->characterName = "Hero";
        me->characterType = Job::Warrior;
        me->jobIndex = 1;
        me->isMine = true;
        test::listOnField(scene(), *hero);
        newSkills(*me);
        DataManager::currentGameData = std::make_shared<DataManager::GameData>();
        (*DataManager::currentGameData->characterDataList)[0] = me;
        DataManager::currentGameData->currentPlayingCharacterIndex = 0;
    }

    void row(Skill type, Job job, int tier, Cast cast, double unlockPrice, std::int64_t skillPoint, int maxLevel,
             BalanceManager::SkillData::SkillValueData first, BalanceManager::SkillData::SkillValueData second) {
        auto r = std::make_shared<BalanceManager::SkillData>();
        r->skillType = type;
        r->usingCharacterType = job;
        r->jobIndex = tier;
        r->castType = cast;
        r->unlockPrice = unlockPrice;
        r->skillPoint = skillPoint;
        r->maxLevel = maxLevel;
        r->firstSkillValue = first;
        r->secondSkillValue = second;
        (*rows)[type] = r;
    }
    // Every skill locked at level 1 and eight empty buttons, as the save layer fills a record.
    static void newSkills(DataManager::CharacterData& record) {
        record.skillDataList = std::make_shared<record::OrderedMap<Skill, std::shared_ptr<DataManager::SkillData>>>();
        for (int type = 0; type < static_cast<int>(Skill::Length); ++type) {
            auto skill = std::make_shared<DataManager::SkillData>();
            skill->currentSkillType = static_cast<Skill>(type);
            skill->level = 1;
            (*record.skillDataList)[static_cast<Skill>(type)] = skill;
        }
        record.skillButtonData = std::make_shared<record::OrderedMap<int, std::shared_ptr<DataManager::SkillButtonData>>>();
        for (int button = 1; button <= SkillManager::skillButtonMaxIndex; ++button) (*record.skillButtonData)[button] = nullptr;
    }
    // Unlocks the skill at a level without paying, as a loaded save holds it.
    static void holds(DataManager::CharacterData& record, Skill type, int level) {
        const auto skill = SkillManager::getSkillData(record, type);
        skill->isUnlocked = true;
        skill->level = level;
    }
    // The skill on each button 1 to 8 (None for an empty one).
    static std::vector<Skill> buttons(const DataManager::CharacterData& record) {
        std::vector<Skill> held;
        for (int button = 1; button <= SkillManager::skillButtonMaxIndex; ++button) {
            const auto data = SkillManager::getSkillButtonData(record, button);
            held.push_back(data != nullptr ? data->currentSkillType : Skill::None);
        }
        return held;
    }
    int level(Skill type) const { return SkillManager::getSkillData(*me, type)->level; }
    bool unlocked(Skill type) const { return SkillManager::getSkillData(*me, type)->isUnlocked; }

    std::shared_ptr<record::OrderedMap<Skill, std::shared_ptr<BalanceManager::SkillData>>> rows =
        std::make_shared<record::OrderedMap<Skill, std::shared_ptr<BalanceManager::SkillData>>>();
    RecordingSaves* saves = nullptr;
    AnsweringDialog* dialog = nullptr;
    std::shared_ptr<DataManager::CharacterData> me;
};

}  // namespace test
