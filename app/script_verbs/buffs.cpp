// Buffs of the playing character: "start-buff TYPE SECONDS VALUE" (a timed buff with its skill's
// icon), "expect-buff TYPE [none]" (it has the buff, or has none), "pause-game on|off" and
// "raid-rank BOSS RANK" (the account's own rank for a raid boss, then the ranking buffs refreshed).
#include <optional>
#include <sstream>
#include <string>

#include "app/script_verbs/script_verbs.h"
#include "core/game_manager.h"
#include "core/record/enum_names.h"
#include "core/util/util_format.h"
#include "data/save_records.h"
#include "engine/app/script.h"
#include "modes/boss_raid_manager.h"
#include "monsters/monster_manager.h"
#include "skills/buff_manager.h"
#include "skills/skill_manager.h"
#include "units/character_object.h"

namespace {

using BuffType = BuffManager::BuffType;

// A timed buff named in a script.
std::optional<BuffType> timedBuffNamed(const std::string& name) {
    const auto type = record::enumFromName<BuffType>(name);
    if (!type || *type < BuffType::ChargedSmash || *type > BuffType::BlassOfOrd) return std::nullopt;
    return type;
}

}  // namespace

void ScriptVerbs::addBuffCommands() {
    // "start-buff TYPE SECONDS VALUE": the playing character starts a timed buff as its skill does,
    // with that skill's icon.
    engine::Script::addCommand("start-buff", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string name;
        float seconds = 0.0f;
        double value = 0.0;
        if (!(in >> name >> seconds >> value)) return "start-buff needs a buff, seconds and a value (start-buff SpeedyAttack 3 30)";
        const auto type = timedBuffNamed(name);
        if (!type) return "no timed buff '" + name + "'";
        CharacterObject* character = playingCharacter();
        if (character == nullptr) return "no character plays";
        const auto skill = record::enumFromName<SkillManager::SkillType>(name);
        BuffManager::startBuff(character, *type, seconds, value, skill ? SkillManager::getSkillIconSprite(*skill) : nullptr);
        return {};
    });
    // "expect-buff TYPE [none]": the playing character has that buff running (with "none": it has none).
    engine::Script::addCommand("expect-buff", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string name;
        std::string none;
        in >> name >> none;
        const auto type = record::enumFromName<BuffType>(name);
        if (!type || *type == BuffType::None || *type == BuffType::Length) return "no buff '" + name + "'";
        if (!none.empty() && none != "none") return "expect-buff takes a buff and an optional 'none' (expect-buff SpeedyAttack none)";
        const CharacterObject* character = playingCharacter();
        if (character == nullptr) return "no character plays";
        const auto buff = BuffManager::getBuffData(character, *type);
        if (none.empty()) return buff != nullptr ? std::string() : name + " is not running";
        return buff == nullptr ? std::string() : name + " still runs, " + Util::Format("{0:0.##}", buff->duration) + " s left";
    });
    // "pause-game on|off": game time stands still or runs again.
    engine::Script::addCommand("pause-game", [](const std::string& args) -> std::string {
        if (args != "on" && args != "off") return "pause-game takes on or off";
        GameManager::setPause(args == "on");
        return {};
    });
    // "raid-rank BOSS RANK": the account's own rank for a raid boss; the ranks count as read and the
    // ranking buffs are refreshed on the playing character.
    engine::Script::addCommand("raid-rank", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string name;
        int rank = 0;
        if (!(in >> name >> rank)) return "raid-rank needs a raid boss and a rank (raid-rank KingMushroom 1)";
        const auto boss = record::enumFromName<MonsterManager::MonsterType>(name);
        if (!boss || BossRaidManager::getWorldTypeFromBoss(*boss) == WorldManagerTypes::WorldType::None) return "no raid boss '" + name + "'";
        const auto& data = DataManager::currentGameData;
        if (data == nullptr) return "no account";
        if (data->bossRaidMyRankingData == nullptr)
            data->bossRaidMyRankingData = std::make_shared<record::OrderedMap<MonsterManager::MonsterType, int>>();
        (*data->bossRaidMyRankingData)[*boss] = rank;
        BossRaidManager::isInitedBossRaidBuffData = true;
        BuffManager::refreshSpecialBuff();
        return {};
    });
}
