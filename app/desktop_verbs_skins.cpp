// Script commands of the playing character's skin and its effects on the monsters.
#include <sstream>
#include <string>

#include "app/desktop_verbs.h"
#include "characters/character_skin_manager.h"
#include "core/record/enum_names.h"
#include "core/util/util_format.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "engine/app/script.h"
#include "monsters/monster_object.h"
#include "units/character_object.h"

namespace {

using Skin = CharacterSkinManager::CharacterSkinType;
using CCType = UnitManager::CrowdControlType;

double moveSpeed(const MonsterObject& monster) {
    return monster.currentStat != nullptr ? monster.currentStat->getValue(StatManager::StatType::MoveSpeed) : 0.0;
}

// The monster of a check "VERB M yes|no" and its wanted answer, or nullptr with the reason in error.
const MonsterObject* checkedMonster(const char* verb, const std::string& args, const char* yes, const char* no, std::string& place,
                                    std::string& want, std::string& error) {
    std::istringstream in(args);
    if (!(in >> place >> want) || (want != yes && want != no)) {
        error = std::string(verb) + " needs a monster (placed or its place in the list) and " + yes + " or " + no;
        return nullptr;
    }
    return DesktopVerbs::scriptMonster(place, error);
}

}  // namespace

void DesktopVerbs::addSkinCommands() {
    // "wear-skin KIND": the playing character gets one copy of the skin for its job when it has
    // none, and wears it fully.
    engine::Script::addCommand("wear-skin", [](const std::string& name) -> std::string {
        const auto skin = record::enumFromName<Skin>(name);
        if (!skin || *skin == Skin::None || *skin == Skin::Length) return "no skin '" + name + "'";
        CharacterObject* character = playingCharacter();
        if (character == nullptr || character->currentCharacterData == nullptr) return "no character plays";
        DataManager::CharacterData& record = *character->currentCharacterData;
        if (!CharacterSkinManager::getCharacterSkinData(record, *skin, record.characterType))
            CharacterSkinManager::obtainCharacterSkin(record, *skin, record.characterType, 1, false);
        CharacterSkinManager::equipCharacterSkin(record, *skin);
        return {};
    });
    // "expect-skin KIND": the playing character wears that skin fully.
    engine::Script::addCommand("expect-skin", [](const std::string& name) -> std::string {
        const CharacterObject* character = playingCharacter();
        if (character == nullptr || character->currentCharacterData == nullptr) return "no character plays";
        const std::string worn(record::enumName(character->currentCharacterData->currentEquippedSkin()));
        return worn == name ? std::string() : "the character wears " + worn + ", not " + name;
    });
    // "expect-monster-speed M slowed|full": full notes the monster's move speed without a Slow;
    // slowed wants a Slow on it and a move speed below the noted one.
    engine::Script::addCommand("expect-monster-speed", [](const std::string& args) -> std::string {
        static double fullSpeed = 0.0;
        std::string place;
        std::string want;
        std::string error;
        const MonsterObject* monster = checkedMonster("expect-monster-speed", args, "slowed", "full", place, want, error);
        if (monster == nullptr) return error;
        const double speed = moveSpeed(*monster);
        const bool slowed = monster->isExistCC(CCType::Slow);
        const std::string found = "monster " + place + " moves at " + Util::Format("{0:0.###}", speed) + (slowed ? " slowed" : " unslowed");
        if (want == "full") {
            if (slowed) return found + ", not at full speed";
            fullSpeed = speed;
            return {};
        }
        return slowed && speed < fullSpeed ? std::string() : found + ", not below " + Util::Format("{0:0.###}", fullSpeed);
    });
    // "expect-monster-stunned M yes|no": a Stun is on the monster now, or none is.
    engine::Script::addCommand("expect-monster-stunned", [](const std::string& args) -> std::string {
        std::string place;
        std::string want;
        std::string error;
        const MonsterObject* monster = checkedMonster("expect-monster-stunned", args, "yes", "no", place, want, error);
        if (monster == nullptr) return error;
        const bool stunned = monster->isExistCC(CCType::Stun);
        if (stunned == (want == "yes")) return {};
        return "monster " + place + (stunned ? " is stunned" : " is not stunned");
    });
}
