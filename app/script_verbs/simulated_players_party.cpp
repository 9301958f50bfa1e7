// Friends and the party: "befriend NAME" and "invite NAME" (fail unless it became a friend or
// joined), "expect-party-members N", "expect-party-on FIELD" (the player and every member stand
// there, with units on the player's field), "note-party-experience" then
// "expect-party-experience-gained" (each of them gained since, printed).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <utility>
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

// The level and experience of the current character and each member when noted, by name.
std::map<std::string, std::pair<std::int64_t, double>>& notedExperience() {
    static std::map<std::string, std::pair<std::int64_t, double>> noted;
    return noted;
}

std::string fieldName(Field field) { return std::string(record::enumName(field)); }

// The current character's record, then the members', in list order.
std::vector<Ref> partyRecords() {
    std::vector<Ref> records;
    if (const auto me = CharacterManager::currentCharacterRecord()) records.push_back(me);
    for (const Ref& member : AIManager::currentPartyCharacterList)
        if (member != nullptr) records.push_back(member);
    return records;
}

}  // namespace

void ScriptVerbs::addAIPartyCommands() {
    // "befriend NAME": the current character befriends that simulated player; fails when it did not
    // become a friend (the refusal is a dialog).
    engine::Script::addCommand("befriend", [](const std::string& name) -> std::string {
        const Ref record = AIManager::getAIPlayerData(name);
        if (record == nullptr) return "no simulated player named '" + name + "'";
        AIManager::requestFriend(record);
        if (AIManager::getFriendData(name) == nullptr) return name + " did not become a friend";
        std::printf("velor: befriend: %s (level %lld) on %s\n", name.c_str(), static_cast<long long>(record->characterLevel),
                    fieldName(record->currentFieldType).c_str());
        return {};
    });
    // "invite NAME": asks that simulated player into the party; fails when it did not join.
    engine::Script::addCommand("invite", [](const std::string& name) -> std::string {
        const Ref record = AIManager::getAIPlayerData(name);
        if (record == nullptr) return "no simulated player named '" + name + "'";
        const Field from = record->currentFieldType;
        AIManager::requestParty(record, false);
        const auto& party = AIManager::currentPartyCharacterList;
        if (std::find(party.begin(), party.end(), record) == party.end()) return name + " did not join the party";
        std::printf("velor: invite: %s joined from %s\n", name.c_str(), fieldName(from).c_str());
        return {};
    });
    // "expect-party-members N": N simulated players are in the party.
    engine::Script::addCommand("expect-party-members", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        int expected = -1;
        if (!(in >> expected) || expected < 0) return "expect-party-members needs a number (expect-party-members 1)";
        const auto size = AIManager::currentPartyCharacterList.size();
        if (static_cast<int>(size) == expected) return {};
        return std::to_string(size) + " are in the party";
    });
    // "expect-party-on FIELD": the current character and every member stand on FIELD, with their
    // units when it is the player's field.
    engine::Script::addCommand("expect-party-on", [](const std::string& args) -> std::string {
        const auto field = record::enumFromName<Field>(args);
        if (!field || *field == Field::None || *field == Field::Length) return "expect-party-on needs a field (expect-party-on Field1_3)";
        if (AIManager::currentPartyCharacterList.empty()) return "the party is empty";
        for (const Ref& record : partyRecords()) {
            if (record->currentFieldType != *field)
                return record->characterName + " stands on " + fieldName(record->currentFieldType);
            if (AIManager::isSameField(*record) && CharacterManager::getCharacterObjectByData(*record) == nullptr)
                return record->characterName + " has no unit on the player's field";
        }
        return {};
    });
    // "note-party-experience" keeps the level and experience of the current character and each
    // member; "expect-party-experience-gained" passes once each of them has gained since, and
    // prints how much.
    engine::Script::addCommand("note-party-experience", [](const std::string&) -> std::string {
        notedExperience().clear();
        for (const Ref& record : partyRecords()) notedExperience()[record->characterName] = {record->characterLevel, record->exp};
        return {};
    });
    engine::Script::addCommand("expect-party-experience-gained", [](const std::string&) -> std::string {
        if (notedExperience().empty()) return "nothing was noted (note-party-experience first)";
        std::string gains;
        for (const Ref& record : partyRecords()) {
            const auto noted = notedExperience().find(record->characterName);
            if (noted == notedExperience().end()) return record->characterName + " was not noted";
            const std::pair<std::int64_t, double> now{record->characterLevel, record->exp};
            if (!(noted->second < now)) return record->characterName + " gained no experience";
            char line[128];
            std::snprintf(line, sizeof line, "%s%s %.2f", gains.empty() ? "" : ", ", record->characterName.c_str(),
                          now.first == noted->second.first ? now.second - noted->second.second : now.second);
            gains += line;
        }
        std::printf("velor: party experience gained: %s\n", gains.c_str());
        return {};
    });
}
