// Simulated players on the fields: "expect-ai-on FIELD N" (N stand there, listed, with their units
// on the player's field), "report-ai-on FIELD", "note-ai-on FIELD" then "expect-ai-changed-on FIELD"
// (somebody arrived or left since), "walk-ai-in" (the nearest one walks in at the in-portal now),
// "kill-ai" then "expect-ai-revived", "call-ai NAME" and "expect-ai-beside NAME".
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/script_verbs/script_verbs.h"
#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/record/enum_names.h"
#include "data/save_records.h"
#include "engine/app/script.h"
#include "units/character_object.h"
#include "world/field_manager.h"

namespace {

using Field = FieldManagerTypes::FieldType;
using Ref = AIManager::CharacterDataRef;

// The loaded simulated players standing on the field, by name.
std::vector<Ref> standingOn(Field field) {
    std::vector<Ref> list;
    for (const auto& [name, record] : AIManager::totalAIPlayerData)
        if (record != nullptr && record->currentFieldType == field) list.push_back(record);
    return list;
}

std::set<std::string> namesOn(Field field) {
    std::set<std::string> names;
    for (const Ref& record : standingOn(field)) names.insert(record->characterName);
    return names;
}

// The field named by the first word of the arguments, the rest left in `in`.
bool readField(std::istringstream& in, Field& field) {
    std::string name;
    if (!(in >> name)) return false;
    const auto parsed = record::enumFromName<Field>(name);
    if (!parsed || *parsed == Field::None || *parsed == Field::Length) return false;
    field = *parsed;
    return true;
}

std::string joined(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        if (!text.empty()) text += ", ";
        text += name;
    }
    return text.empty() ? std::string("nobody") : text;
}

// The names on each noted field, and the player last killed by script.
std::vector<std::pair<Field, std::set<std::string>>>& notes() {
    static std::vector<std::pair<Field, std::set<std::string>>> noted;
    return noted;
}
std::string& killedName() {
    static std::string name;
    return name;
}

}  // namespace

void ScriptVerbs::addAITravelCommands() {
    // "expect-ai-on FIELD N": N loaded simulated players stand on FIELD, its staying list holds
    // exactly them, and on the player's field each has its unit.
    engine::Script::addCommand("expect-ai-on", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        Field field = Field::None;
        int expected = -1;
        if (!readField(in, field) || !(in >> expected) || expected < 0) return "expect-ai-on needs a field and a number (expect-ai-on Field1_2 3)";
        const std::vector<Ref> records = standingOn(field);
        if (static_cast<int>(records.size()) != expected)
            return std::to_string(records.size()) + " stand there: " + joined(namesOn(field));
        const auto listed = AIManager::fieldStayingData.find(field);
        const std::size_t inList = listed != AIManager::fieldStayingData.end() ? listed->second.size() : 0;
        if (inList != records.size()) return "its staying list holds " + std::to_string(inList);
        for (const Ref& record : records) {
            if (listed == AIManager::fieldStayingData.end() ||
                std::find(listed->second.begin(), listed->second.end(), record) == listed->second.end())
                return record->characterName + " is not in its staying list";
            if (AIManager::isSameField(*record) && CharacterManager::getCharacterObjectByData(*record) == nullptr)
                return record->characterName + " has no unit on the player's field";
        }
        return {};
    });
    // "report-ai-on FIELD": prints who stands on FIELD.
    engine::Script::addCommand("report-ai-on", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        Field field = Field::None;
        if (!readField(in, field)) return "report-ai-on needs a field";
        std::string text;
        for (const Ref& record : standingOn(field)) {
            char stay[64];
            std::snprintf(stay, sizeof stay, " (stay %.0f of %.0f s)", record->huntTime, record->targetHuntTime);
            if (!text.empty()) text += ", ";
            text += record->characterName;
            text += stay;
        }
        std::printf("velor: on %s: %s\n", std::string(record::enumName(field)).c_str(), text.empty() ? "nobody" : text.c_str());
        return {};
    });
    // "note-ai-on FIELD" keeps who stands on FIELD; "expect-ai-changed-on FIELD" passes once somebody
    // arrived there or left since, and prints who.
    engine::Script::addCommand("note-ai-on", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        Field field = Field::None;
        if (!readField(in, field)) return "note-ai-on needs a field";
        notes().emplace_back(field, namesOn(field));
        return {};
    });
    engine::Script::addCommand("expect-ai-changed-on", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        Field field = Field::None;
        if (!readField(in, field)) return "expect-ai-changed-on needs a field";
        const auto noted = std::find_if(notes().begin(), notes().end(), [field](const auto& n) { return n.first == field; });
        if (noted == notes().end()) return "the field was not noted (note-ai-on first)";
        const std::set<std::string> now = namesOn(field);
        std::set<std::string> arrived;
        std::set<std::string> left;
        std::set_difference(now.begin(), now.end(), noted->second.begin(), noted->second.end(), std::inserter(arrived, arrived.end()));
        std::set_difference(noted->second.begin(), noted->second.end(), now.begin(), now.end(), std::inserter(left, left.end()));
        if (arrived.empty() && left.empty()) return "nobody arrived or left";
        std::printf("velor: %s: arrived %s; left %s\n", std::string(record::enumName(field)).c_str(), joined(arrived).c_str(),
                    joined(left).c_str());
        return {};
    });
    // "walk-ai-in": the simulated player standing nearest to the player's field, below or above, is
    // put on the field just below (when it is not there) and ends its walk into the player's field
    // now; it comes in at the in-portal.
    engine::Script::addCommand("walk-ai-in", [](const std::string&) -> std::string {
        const Field here = FieldManager::currentFieldType();
        bool exists = false;
        const Field below = FieldManager::getPrevField(here, exists);
        if (!exists) return "the player's field has none below";
        Ref walker;
        for (int apart = 1; apart < static_cast<int>(Field::Length) && walker == nullptr; ++apart)
            for (const int field : {static_cast<int>(here) - apart, static_cast<int>(here) + apart}) {
                if (field < 0 || field >= static_cast<int>(Field::Length) || walker != nullptr) continue;
                const std::vector<Ref> records = standingOn(static_cast<Field>(field));
                if (!records.empty()) walker = records.front();
            }
        if (walker == nullptr) return "nobody stands on another field";
        if (walker->currentFieldType != below) FieldManager::changeField(*walker, below);
        walker->targetMoveFieldType = here;
        walker->moveRemainTime = 0.0f;
        AIManager::refreshAITimeData();
        if (walker->currentFieldType != here) return walker->characterName + " did not come in";
        const CharacterObject* unit = CharacterManager::getCharacterObjectByData(*walker);
        if (unit == nullptr) return walker->characterName + " came in without a unit";
        const engine::Vector3 at = unit->transform().position();
        std::printf("velor: walk-ai-in: %s came in at %.1f, %.1f\n", walker->characterName.c_str(), at.x, at.y);
        return {};
    });
    // "kill-ai": the first simulated player with a unit on the player's field takes a hit of ten
    // times its HP; "expect-ai-revived" passes once it stands alive where it fell or in town.
    engine::Script::addCommand("kill-ai", [](const std::string&) -> std::string {
        for (const Ref& record : standingOn(FieldManager::currentFieldType())) {
            CharacterObject* unit = CharacterManager::getCharacterObjectByData(*record);
            if (unit == nullptr || unit->isDead()) continue;
            killedName() = record->characterName;
            unit->decreaseHP(unit->maxHP * 10.0, 0.0, nullptr, false, false, 1.0f, true, false);
            if (!unit->isDead()) return record->characterName + " did not die";
            std::printf("velor: kill-ai: %s fell\n", record->characterName.c_str());
            return {};
        }
        return "no simulated player has a unit on the player's field";
    });
    engine::Script::addCommand("expect-ai-revived", [](const std::string&) -> std::string {
        const Ref record = AIManager::getAIPlayerData(killedName());
        if (record == nullptr) return "nobody was killed (kill-ai first)";
        if (record->hpProgress < 100.0) return record->characterName + " has not revived";
        const CharacterObject* unit = CharacterManager::getCharacterObjectByData(*record);
        if (FieldManager::isTown(record->currentFieldType) && unit == nullptr) {
            std::printf("velor: expect-ai-revived: %s went to %s\n", record->characterName.c_str(),
                        std::string(record::enumName(record->currentFieldType)).c_str());
            return {};
        }
        if (unit != nullptr && !unit->isDead() && record->currentFieldType == FieldManager::currentFieldType()) {
            std::printf("velor: expect-ai-revived: %s revived in place\n", record->characterName.c_str());
            return {};
        }
        return record->characterName + " is neither alive here nor in town";
    });
    // "call-ai NAME": the player calls that simulated player to the player's field.
    engine::Script::addCommand("call-ai", [](const std::string& args) -> std::string {
        const Ref record = AIManager::getAIPlayerData(args);
        if (record == nullptr) return "no simulated player named '" + args + "'";
        const auto me = CharacterManager::currentCharacterRecord();
        if (me == nullptr) return "no character plays";
        AIManager::callAICharacter(me, record, true);
        return {};
    });
    // "expect-ai-beside NAME": that simulated player's unit stands within 2 of the player's unit.
    engine::Script::addCommand("expect-ai-beside", [](const std::string& args) -> std::string {
        const Ref record = AIManager::getAIPlayerData(args);
        if (record == nullptr) return "no simulated player named '" + args + "'";
        const CharacterObject* unit = CharacterManager::getCharacterObjectByData(*record);
        const CharacterManager* characters = CharacterManager::instance();
        const CharacterObject* player = characters != nullptr ? characters->currentCharacterObject() : nullptr;
        if (unit == nullptr || player == nullptr) return args + " has no unit beside the player";
        const float apart = engine::Vector2::distance(unit->transform().position().xy(), player->transform().position().xy());
        if (apart > 2.0f) return args + " stands " + std::to_string(apart) + " away";
        return {};
    });
}
