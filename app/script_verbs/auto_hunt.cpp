// Auto-hunt and the auto level: "set-auto-level N", "expect-auto-level N", "expect-casts-by-auto N"
// (at least N automatic casts went ahead in this run) and "report-auto-level" (prints the auto
// level, its experience and the automatic casts).
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>

#include "app/script_verbs/script_verbs.h"
#include "characters/character_manager.h"
#include "characters/level_start.h"
#include "core/record/enum_names.h"
#include "core/util/util_format.h"
#include "data/game_resources_manager.h"
#include "data/level_manager.h"
#include "data/save_records.h"
#include "engine/app/script.h"
#include "items/inventory_manager.h"
#include "modes/achievement_manager.h"
#include "units/character_object.h"
#include "world/field_manager.h"
#include "world/field_object.h"

namespace {

// The automatic casts, kills, level and gold counted from (a save goes on from earlier runs).
std::int64_t castsBefore = 0;
struct RunStart {
    int kills = 0;
    // The level with the share of the next one the experience holds.
    double level = 0;
    double gold = 0.0;
    // Deaths counted by noteAutoRunFrame, and whether the character lay dead at the last frame.
    int deaths = 0;
    bool wasDead = false;
    // The account's potions drunk so far (the achievements count them).
    double hpPotions = 0.0;
    double manaPotions = 0.0;
};
RunStart runStart;

// The whole argument as a whole number, or false.
bool readCount(const std::string& args, int& value) {
    std::istringstream in(args);
    std::string rest;
    return static_cast<bool>(in >> value) && !(in >> rest);
}

double levelProgress(const DataManager::CharacterData& record) {
    const double need = LevelManager::getExpForLevelUp(record.characterLevel);
    const double share = record.characterLevel < LevelManager::getMaxLevel() && need > 0.0 ? record.exp / need : 0.0;
    return static_cast<double>(record.characterLevel) + share;
}

double potionsDrunk(bool isHPPotion) {
    const auto data = AchievementManager::getAchievementData(isHPPotion ? AchievementManager::AchievementType::UseHPPotion
                                                                         : AchievementManager::AchievementType::UseMPPotion);
    return data != nullptr ? data->value : 0.0;
}

double currentGold(DataManager::CharacterData& record) {
    return GameResourcesManager::getGameResource(record, GameResourcesManager::GameResourceType::Gold);
}

}  // namespace

void ScriptVerbs::addAutoHuntCommands() {
    castsBefore = CharacterManager::autoCastedSkillCount;
    // "set-auto-level N": the current character's auto level (the account's) becomes N, with no experience.
    engine::Script::addCommand("set-auto-level", [](const std::string& args) -> std::string {
        int level = 0;
        if (!readCount(args, level) || level < 1 || level > CharacterManager::autoMaxLevel)
            return "set-auto-level needs a level from 1 to 30 (set-auto-level 10)";
        const auto record = CharacterManager::currentCharacterRecord();
        if (record == nullptr) return "no character plays";
        record->setCurrentAutoLevel(level);
        record->setCurrentAutoLevelExp(0.0);
        return {};
    });
    // "expect-auto-level N": the current character is at that auto level.
    engine::Script::addCommand("expect-auto-level", [](const std::string& args) -> std::string {
        int level = 0;
        if (!readCount(args, level)) return "expect-auto-level needs a level (expect-auto-level 10)";
        const auto record = CharacterManager::currentCharacterRecord();
        if (record == nullptr) return "no character plays";
        const int current = CharacterManager::getAutoLevel(*record);
        if (current == level) return {};
        return "the auto level is " + std::to_string(current) + ", not " + std::to_string(level);
    });
    // "expect-casts-by-auto N": at least N automatic casts went ahead since the script began.
    engine::Script::addCommand("expect-casts-by-auto", [](const std::string& args) -> std::string {
        int want = 0;
        if (!readCount(args, want) || want < 0) return "expect-casts-by-auto needs a number of casts (expect-casts-by-auto 1)";
        const std::int64_t casts = CharacterManager::autoCastedSkillCount - castsBefore;
        if (casts >= want) return {};
        return std::to_string(casts) + " automatic casts, not " + std::to_string(want);
    });
    // "report-auto-level": prints the auto level, its experience and the automatic casts.
    engine::Script::addCommand("report-auto-level", [](const std::string&) -> std::string {
        const auto record = CharacterManager::currentCharacterRecord();
        if (record == nullptr) return "no character plays";
        std::printf("velor: auto level %d, %s experience, %lld automatic casts\n", CharacterManager::getAutoLevel(*record),
                    Util::Format("{0:0.##}", CharacterManager::getAutoLevelExp(*record)).c_str(),
                    static_cast<long long>(CharacterManager::autoCastedSkillCount - castsBefore));
        return {};
    });
}

std::string ScriptVerbs::newCharacterRefusal(const std::optional<std::uint32_t>& level, const std::optional<std::string>& job, bool holdsSave) {
    if (!level && !job) return {};
    // A save's character keeps what it earned.
    if (holdsSave) return "--level and --job start a new account, and the data folder holds a save";
    if (level && *level > static_cast<std::uint32_t>(LevelManager::getMaxLevel()))
        return "--level goes from 1 to " + std::to_string(LevelManager::getMaxLevel());
    if (job) {
        const auto type = record::enumFromName<CharacterManager::CharacterType>(*job);
        if (!type || *type == CharacterManager::CharacterType::None || *type == CharacterManager::CharacterType::Length)
            return "no job '" + *job + "' (Warrior, Archer or Wizard)";
    }
    return {};
}

std::string ScriptVerbs::startNewCharacterAt(const std::optional<std::uint32_t>& level, const std::optional<std::string>& job) {
    if (const std::string refusal = newCharacterRefusal(level, job, !DataManager::isFirstPlay); !refusal.empty() || (!level && !job))
        return refusal;
    CharacterManager* characters = CharacterManager::instance();
    const auto record = CharacterManager::currentCharacterRecord();
    if (characters == nullptr || record == nullptr) return "no character plays";
    if (job) {
        const auto type = record::enumFromName<CharacterManager::CharacterType>(*job);
        if (*type != record->characterType && !playAsJob(*type)) return "the " + *job + " did not spawn";
    }
    if (level) LevelStart::apply(*record, *level);
    // The portals open as far as the story of the level.
    if (FieldManager* fields = FieldManager::instance())
        if (FieldObject* field = fields->currentFieldObject.get()) field->refreshPortal();
    if (CharacterObject* unit = characters->currentCharacterObject()) {
        unit->refreshCharacterStat();
        unit->refreshHP();
    }
    return {};
}

void ScriptVerbs::startAutoRun() {
    const auto record = CharacterManager::currentCharacterRecord();
    if (record == nullptr) return;
    runStart = RunStart{collectedHunts(), levelProgress(*record), currentGold(*record)};
    runStart.hpPotions = potionsDrunk(true);
    runStart.manaPotions = potionsDrunk(false);
    CharacterManager::setAutoPlay(true);
}

void ScriptVerbs::noteAutoRunFrame() {
    const CharacterManager* characters = CharacterManager::instance();
    const CharacterObject* unit = characters != nullptr ? characters->currentCharacterObject() : nullptr;
    const bool dead = unit != nullptr && unit->isDead();
    if (dead && !runStart.wasDead) ++runStart.deaths;
    runStart.wasDead = dead;
}

std::string ScriptVerbs::autoRunPotions() {
    const auto record = CharacterManager::currentCharacterRecord();
    if (record == nullptr) return "auto: no character played";
    std::ostringstream line;
    line << "auto: " << potionsDrunk(true) - runStart.hpPotions << " HP and " << potionsDrunk(false) - runStart.manaPotions
         << " mana potions drunk, " << InventoryManager::getConsumableItemCount(*record, record->currentHPPotionType) << " and "
         << InventoryManager::getConsumableItemCount(*record, record->currentManaPotionType) << " left";
    return line.str();
}

std::string ScriptVerbs::autoRunSummary() {
    const auto record = CharacterManager::currentCharacterRecord();
    if (record == nullptr) return "auto: no character played";
    std::ostringstream line;
    line << "auto: " << collectedHunts() - runStart.kills << " kills, " << Util::Format("{0:0.00}", levelProgress(*record) - runStart.level)
         << " levels gained, "
         << Util::Format("{0:0.##}", currentGold(*record) - runStart.gold) << " gold earned, " << runStart.deaths
         << (runStart.deaths == 1 ? " death" : " deaths");
    return line.str();
}
