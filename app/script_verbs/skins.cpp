// Skins: "wear-skin KIND", "expect-skin KIND", "expect-monster-speed M slowed|full" and
// "expect-monster-stunned M yes|no"; cards and mixing: "draw-skins N special|normal", "mix-skins
// GRADE N", "report-skins" and "expect-skins GRADE N".
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/script_verbs/script_verbs.h"
#include "characters/character_manager.h"
#include "characters/character_skin_manager.h"
#include "core/record/enum_names.h"
#include "core/util/util_format.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "engine/app/script.h"
#include "items/item_manager.h"
#include "monsters/monster_object.h"
#include "online/plugin_manager.h"
#include "units/character_object.h"

namespace {

using Skin = CharacterSkinManager::CharacterSkinType;
using Grade = CharacterSkinManager::Grade;
using CCType = UnitManager::CrowdControlType;
using Event = PluginManager::EventType;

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
    return ScriptVerbs::scriptMonster(place, error);
}

// The skins the analytics events of the type name while act runs, as "Job Kind Grade"; the event
// log records for the verb alone unless a test records already.
std::vector<std::string> sentSkins(Event type, const std::function<void()>& act) {
    const bool wasLogging = PluginManager::isLoggingEvents();
    if (!wasLogging) PluginManager::startEventLog();
    const std::size_t from = PluginManager::loggedEvents.size();
    act();
    std::vector<std::string> skins;
    const std::string action(record::enumName(type));
    for (std::size_t i = from; i < PluginManager::loggedEvents.size(); ++i) {
        if (PluginManager::loggedEvents[i].action != action) continue;
        // Each " : " becomes one space, copied over (GCC 12 warns falsely on replace here).
        const std::string& label = PluginManager::loggedEvents[i].label;
        std::string joined;
        std::size_t start = 0;
        for (std::size_t at = label.find(" : "); at != std::string::npos; at = label.find(" : ", start)) {
            joined.append(label, start, at - start);
            joined += ' ';
            start = at + 3;
        }
        joined.append(label, start, std::string::npos);
        skins.push_back(std::move(joined));
    }
    if (!wasLogging) PluginManager::stopEventLog();
    return skins;
}

// The copies of the grade the record holds, all jobs together.
int heldCopies(const DataManager::CharacterData& record, Grade grade) {
    int copies = 0;
    if (!record.characterSkinDataList) return copies;
    for (const auto& skin : *record.characterSkinDataList)
        if (skin && skin->skinType != Skin::Normal && CharacterSkinManager::getCharacterSkinGrade(skin->skinType) == grade) copies += skin->count;
    return copies;
}

// A grade of the skins by its name; nothing for a name that is no grade.
std::optional<Grade> gradeNamed(const std::string& name) {
    const auto grade = record::enumFromName<Grade>(name);
    if (!grade || *grade == Grade::None || *grade == Grade::Length) return std::nullopt;
    return grade;
}

// The playing character's record when it is one of the player's own, else nullptr with the reason.
DataManager::CharacterData* ownRecord(std::string& error) {
    const auto record = CharacterManager::currentCharacterRecord();
    if (record == nullptr || !record->isMine) {
        error = "no own character plays";
        return nullptr;
    }
    return record.get();
}

void addSkinCardCommands() {
    // "draw-skins N special|normal": the playing character receives N skin cards of that kind; each
    // drawn skin is printed ("velor: drew Warrior Fat C").
    engine::Script::addCommand("draw-skins", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        int cards = 0;
        std::string kind;
        if (!(in >> cards >> kind) || cards < 1 || (kind != "special" && kind != "normal"))
            return "draw-skins needs a number of cards and special or normal (draw-skins 10 normal)";
        std::string error;
        DataManager::CharacterData* record = ownRecord(error);
        if (record == nullptr) return error;
        const auto type = kind == "special" ? ItemManager::ItemType::SpecialSkinCard : ItemManager::ItemType::NormalSkinCard;
        const std::vector<std::string> drawn = sentSkins(Event::ResultCharacterSkinGrade, [record, type, cards] {
            ItemManager::itemReceiveEvent(*record, ItemManager::ItemData(type, cards));
        });
        for (const std::string& skin : drawn) std::printf("velor: drew %s\n", skin.c_str());
        return {};
    });
    // "mix-skins GRADE N": the playing character mixes N copies of the grade, taken from its skins
    // in the order it holds them; each result is printed ("velor: mixed into Archer Doctor B"), a
    // refused mix prints "velor: mixed nothing" (its dialog shows why).
    engine::Script::addCommand("mix-skins", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string name;
        int copies = 0;
        if (!(in >> name >> copies) || !gradeNamed(name) || copies < 1) return "mix-skins needs a grade and a number of copies (mix-skins C 4)";
        std::string error;
        DataManager::CharacterData* record = ownRecord(error);
        if (record == nullptr) return error;
        const Grade grade = *gradeNamed(name);
        std::vector<DataManager::CharacterSkinData> picked;
        int left = copies;
        if (!record->characterSkinDataList) record->characterSkinDataList = DataManager::CharacterData::newList<DataManager::CharacterSkinData>();
        for (const auto& skin : *record->characterSkinDataList) {
            if (left == 0) break;
            if (!skin || skin->skinType == Skin::Normal || CharacterSkinManager::getCharacterSkinGrade(skin->skinType) != grade) continue;
            DataManager::CharacterSkinData part = *skin;
            part.count = std::min(skin->count, left);
            left -= part.count;
            picked.push_back(part);
        }
        if (left > 0) return "the character holds " + std::to_string(copies - left) + " copies of grade " + name + ", not " + std::to_string(copies);
        const std::vector<std::string> results =
            sentSkins(Event::ResultCharacterSkinMixGrade, [record, &picked] { CharacterSkinManager::trySkinMix(*record, picked); });
        if (results.empty()) std::printf("velor: mixed nothing\n");
        for (const std::string& skin : results) std::printf("velor: mixed into %s\n", skin.c_str());
        return {};
    });
    // "report-skins": prints the copies the playing character holds by grade ("velor: skins held: C 7,
    // B 2, A 1, S 0, R 0").
    engine::Script::addCommand("report-skins", [](const std::string&) -> std::string {
        std::string error;
        const DataManager::CharacterData* record = ownRecord(error);
        if (record == nullptr) return error;
        std::string line;
        for (const Grade grade : {Grade::C, Grade::B, Grade::A, Grade::S, Grade::R})
            line += (line.empty() ? "" : ", ") + std::string(record::enumName(grade)) + " " + std::to_string(heldCopies(*record, grade));
        std::printf("velor: skins held: %s\n", line.c_str());
        return {};
    });
    // "expect-skins GRADE N": the playing character holds N copies of skins of the grade, all jobs together.
    engine::Script::addCommand("expect-skins", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string name;
        int want = 0;
        if (!(in >> name >> want) || !gradeNamed(name)) return "expect-skins needs a grade and a number of copies (expect-skins C 6)";
        std::string error;
        DataManager::CharacterData* record = ownRecord(error);
        if (record == nullptr) return error;
        const int held = heldCopies(*record, *gradeNamed(name));
        if (held == want) return {};
        return "the character holds " + std::to_string(held) + " copies of grade " + name + ", not " + std::to_string(want);
    });
}

}  // namespace

void ScriptVerbs::addSkinCommands() {
    addSkinCardCommands();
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
