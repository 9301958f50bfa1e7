// Simulated players' growth: "add-ai-player NAME JOB LEVEL" (a listed job-1 player with gold for its
// skills, its file written), "grow-ai NAME" (one growth step with its skills, the file written and a
// line printed), "expect-ai-job NAME N" (in the record and in its file) and
// "expect-ai-skills-unlocked NAME".
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/script_verbs/script_verbs.h"
#include "characters/ai_manager.h"
#include "core/i18n_manager.h"
#include "core/nrbf/registry.h"
#include "core/record/enum_names.h"
#include "core/util/util_serialize.h"
#include "data/save_records.h"
#include "engine/app/script.h"
#include "engine/io/files.h"
#include "skills/skill_manager.h"
#include "world/field_manager.h"

namespace {

using Job = CharacterManagerTypes::CharacterType;
using SkillType = SkillManager::SkillType;

// Gold enough for every skill unlock of the three jobs.
constexpr double kFixtureGold = 1.0e8;

// The skills of the record's job up to its tier, by whether they are unlocked.
void usableSkills(const DataManager::CharacterData& record, std::vector<SkillType>& unlocked, std::vector<SkillType>& locked) {
    for (int type = 0; type < static_cast<int>(SkillType::Length); ++type) {
        const auto skillType = static_cast<SkillType>(type);
        const auto skill = SkillManager::getSkillData(record, skillType);
        if (skill == nullptr || !SkillManager::isCanUseSkill(record, skillType, false)) continue;
        (skill->isUnlocked ? unlocked : locked).push_back(skillType);
    }
}

std::string names(const std::vector<SkillType>& skills) {
    std::string text;
    for (const SkillType skill : skills) {
        if (!text.empty()) text += ' ';
        text += record::enumName(skill);
    }
    return text.empty() ? "none" : text;
}

// "add-ai-player NAME JOB LEVEL": a simulated player at job 1 made for the field on screen, with
// gold for its skills, listed and loaded as the start-up loads one, and its file written.
std::string addPlayer(const std::string& args) {
    std::istringstream in(args);
    std::string name;
    std::string jobName;
    std::int64_t level = 0;
    if (!(in >> name >> jobName >> level) || level < 1) return "add-ai-player needs a name, a job and a level (add-ai-player Aren Warrior 80)";
    const auto job = record::enumFromName<Job>(jobName);
    if (!job || *job == Job::None || *job == Job::Length) return "no job '" + jobName + "' (Warrior, Archer or Wizard)";
    if (!engine::Files::isSafePathComponent(name)) return "'" + name + "' cannot be a file name";
    const auto& account = DataManager::currentGameData;
    if (account == nullptr || account->totalUserNPCList == nullptr) return "no account is loaded";
    if (AIManager::getAIPlayerData(name) != nullptr) return "a simulated player named " + name + " exists already";
    auto record = std::make_shared<DataManager::CharacterData>(*job, name);
    record->characterLevel = level;
    record->gold = kFixtureGold;
    record->createdField = FieldManager::currentFieldType();
    record->currentFieldType = record->createdField;
    record->originLanguageType = I18NManager::currentLanguage;
    DataManager::refreshCharacterData(*record);
    account->totalUserNPCList->push_back(name);
    AIManager::totalAIPlayerData[name] = record;
    AIManager::fieldStayingData[record->currentFieldType].push_back(record);
    AIManager::saveAIPlayerData(name);
    return {};
}

// "grow-ai NAME": the rolling save's turn of that player at once: one growth step, the skills its
// re-placement grows, its file written; prints what it became.
std::string growPlayer(const std::string& name) {
    const auto record = AIManager::getAIPlayerData(name);
    if (record == nullptr) return "no simulated player named '" + name + "'";
    AIManager::refreshAIData(*record);
    AIManager::refreshSkill(*record);
    AIManager::saveAIPlayerData(name);
    std::vector<SkillType> unlocked;
    std::vector<SkillType> locked;
    usableSkills(*record, unlocked, locked);
    std::printf("velor: grow-ai %s: level %lld, job %d, skills unlocked: %s; locked: %s\n", name.c_str(),
                static_cast<long long>(record->characterLevel), record->jobIndex, names(unlocked).c_str(), names(locked).c_str());
    return {};
}

// "expect-ai-job NAME N": the player is at job N, and so is the record in its file.
std::string expectJob(const std::string& args) {
    std::istringstream in(args);
    std::string name;
    int job = 0;
    if (!(in >> name >> job)) return "expect-ai-job needs a name and a job (expect-ai-job Aren 3)";
    const auto record = AIManager::getAIPlayerData(name);
    if (record == nullptr) return "no simulated player named '" + name + "'";
    if (record->jobIndex != job) return name + " is at job " + std::to_string(record->jobIndex) + ", not " + std::to_string(job);
    // The file is written off the frame: it is read once the writer is done.
    DataManager::waitForSaves();
    const auto text = engine::Files::readAll(AIManager::getGameDataPath(name));
    if (!text) return name + " has no file";
    std::string error;
    DataManager::registerSaveRecords(nrbf::Registry::game());
    const auto saved = Util::DeserializeFromText<DataManager::CharacterData>(*text, "not a character record", error);
    if (saved == nullptr) return name + "'s file cannot be read: " + error;
    if (saved->jobIndex != job) return name + "'s file holds job " + std::to_string(saved->jobIndex) + ", not " + std::to_string(job);
    return {};
}

// "expect-ai-skills-unlocked NAME": every skill of the player's job up to its tier is unlocked.
std::string expectSkillsUnlocked(const std::string& name) {
    const auto record = AIManager::getAIPlayerData(name);
    if (record == nullptr) return "no simulated player named '" + name + "'";
    std::vector<SkillType> unlocked;
    std::vector<SkillType> locked;
    usableSkills(*record, unlocked, locked);
    if (!locked.empty()) return name + " has locked skills: " + names(locked);
    return unlocked.empty() ? name + " has no skills of its tier" : std::string();
}

}  // namespace

void ScriptVerbs::addAIGrowCommands() {
    engine::Script::addCommand("add-ai-player", addPlayer);
    engine::Script::addCommand("grow-ai", growPlayer);
    engine::Script::addCommand("expect-ai-job", expectJob);
    engine::Script::addCommand("expect-ai-skills-unlocked", expectSkillsUnlocked);
}
