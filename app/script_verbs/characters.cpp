// Script commands that drive and check the played character: "note-character" keeps its position,
// "expect-character-moved left|right|up|down" compares with it, "expect-character-on PLATFORM",
// "expect-character-under PLATFORM" (below its middle, for hold-until), "expect-near-portal in|out",
// "expect-field NAME", "play-job JOB", "hit-character AMOUNT", "expect-character-state STATE",
// "expect-character-blinking"; the stats and the job change: "add-character JOB LEVEL",
// "expect-stat NAME VALUE", "prepare-job-change", "change-job" and "expect-job N".
#include "app/script_verbs/script_verbs.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/cached_manager.h"
#include "core/camera_follow.h"
#include "core/i18n_manager.h"
#include "core/object_pool.h"
#include "core/pooled_ref.h"
#include "core/record/enum_names.h"
#include "core/util/util_format.h"
#include "data/data_manager.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "engine/app/runtime.h"
#include "engine/app/script.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/text.h"
#include "items/inventory_manager.h"
#include "modes/quest_manager.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "online/server_manager.h"
#include "scenes/ingame_scene.h"
#include "skills/buff_manager.h"
#include "skills/skill_manager.h"
#include "units/character_name_text_object.h"
#include "units/character_object.h"
#include "units/chat_bubble_object.h"
#include "units/chat_manager.h"
#include "units/damage_text_object.h"
#include "units/ord_energy_object.h"
#include "units/wizard_object.h"
#include "world/field_manager.h"
#include "world/field_object.h"
#include "world/ground_manager.h"
#include "world/ground_object.h"

// Registers the verbs under their script names; nothing runs until a script calls one. A handler
// answers with an empty string when it succeeded or its check holds, and otherwise with the reason
// as text. Each one looks up the character, record or field again on every call, because play-job
// can replace the playing unit between two lines of a script.
void ScriptVerbs::addCharacterCommands() {
    // Shared by note-character and expect-character-moved. It is static because the handlers
    // outlive this function, and that is also why they use it without capturing it. A second
    // note-character overwrites the first, so only the latest position can be compared with.
    static engine::Vector3 noted{};
    // A function pointer, not a character: the handlers capture it by copy and call it at run
    // time, so they never hold a unit from the time of registration.
    auto character = &ScriptVerbs::playingCharacter;
    engine::Script::addCommand("note-character", [character](const std::string&) -> std::string {
        CharacterObject* c = character();
        if (c == nullptr) return "no character plays";
        noted = c->transform().position();
        return {};
    });
    engine::Script::addCommand("expect-character-moved", [character](const std::string& direction) -> std::string {
        CharacterObject* c = character();
        if (c == nullptr) return "no character plays";
        const engine::Vector3 p = c->transform().position();
        // Each direction looks at one axis only and needs strictly more than 0.5 of travel. With a
        // noted x of 2.0, "right" holds at 2.6 but not at 2.5, whatever y did in the meantime. An
        // unknown word falls through to false and so ends in the failure message.
        const bool moved = direction == "right" ? p.x > noted.x + 0.5f
                           : direction == "left" ? p.x < noted.x - 0.5f
                           : direction == "up"   ? p.y > noted.y + 0.5f
                           : direction == "down" ? p.y < noted.y - 0.5f
                                                 : false;
        if (moved) return {};
        return "the character did not move " + direction + ": from (" + std::to_string(noted.x) + ", " + std::to_string(noted.y) + ") to (" +
               std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
    });
    // "play-job Warrior|Archer|Wizard": the current character takes that job and comes back at the
    // in-portal, on auto again when its switch is on.
    engine::Script::addCommand("play-job", [](const std::string& name) -> std::string {
        const auto job = record::enumFromName<CharacterManager::CharacterType>(name);
        // None and Length are members of the enum, so their names could be found like any other;
        // they are refused here because neither is a playable job.
        if (!job || *job == CharacterManager::CharacterType::None || *job == CharacterManager::CharacterType::Length)
            return "no job '" + name + "' (Warrior, Archer or Wizard)";
        // Tested here although playAsJob tests it too, so that a missing record gets its own
        // message instead of "did not spawn".
        if (CharacterManager::currentCharacterRecord() == nullptr) return "no character plays";
        return playAsJob(*job) ? std::string() : "the " + name + " did not spawn";
    });
    // "hit-character AMOUNT": the current character takes a forced physical hit.
    engine::Script::addCommand("hit-character", [character](const std::string& args) -> std::string {
        std::istringstream in(args);
        double amount = 0;
        // Zero is accepted and a negative amount refused. Only the first number is read; text
        // after it is ignored.
        if (!(in >> amount) || amount < 0) return "hit-character needs an amount (hit-character 30)";
        CharacterObject* c = character();
        if (c == nullptr) return "no character plays";
        // Success means only that the hit was passed on. A script that cares about the effect has
        // to check it with another command.
        c->decreaseHP(amount, 0.0, nullptr, false, false, 1.0f, true, false);
        return {};
    });
    // "add-character JOB LEVEL": the account gets another own character; the current one's stats
    // are gathered again.
    engine::Script::addCommand("add-character", [character](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string name;
        std::int64_t level = 0;
        if (!(in >> name >> level) || level < 1) return "add-character needs a job and a level (add-character Archer 100)";
        const auto job = record::enumFromName<CharacterManager::CharacterType>(name);
        if (!job || *job == CharacterManager::CharacterType::None || *job == CharacterManager::CharacterType::Length)
            return "no job '" + name + "' (Warrior, Archer or Wizard)";
        // The list belongs to the loaded account, so the new character goes into the live data and
        // stays there for the commands that follow.
        const auto& data = DataManager::currentGameData;
        if (data == nullptr || data->characterDataList == nullptr) return "no account is loaded";
        auto added = std::make_shared<DataManager::CharacterData>();
        added->characterType = *job;
        added->characterLevel = level;
        // Own characters are told from others by this flag; ownCharacters in cloud.cpp, for one,
        // leaves out a character without it.
        added->isMine = true;
        // Finds the lowest free slot, so no existing character is overwritten: with slots 0, 1 and
        // 3 taken, the new one gets 2.
        int index = 0;
        while (data->characterDataList->contains(index)) ++index;
        (*data->characterDataList)[index] = added;
        // Done after the insertion, so that the stats are gathered with the new character already
        // in the list. With nobody playing, the character is still added and the command succeeds.
        if (CharacterObject* c = character()) c->refreshStat();
        return {};
    });
    // "expect-stat NAME VALUE": the current character's stat, to two decimals.
    engine::Script::addCommand("expect-stat", [character](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string name;
        double expected = 0.0;
        if (!(in >> name >> expected)) return "expect-stat needs a stat and a value (expect-stat CriticalChance 30)";
        const auto stat = record::enumFromName<StatManager::StatType>(name);
        if (!stat) return "no stat '" + name + "'";
        CharacterObject* c = character();
        // A character whose stats are not there yet gives the same answer as no character at all.
        if (c == nullptr || c->currentStat == nullptr) return "no character plays";
        const double value = c->currentStat->getValue(*stat);
        // The tolerance is half of the second decimal: for an expected 30, a value of 30.004
        // passes and 30.01 fails.
        if (std::abs(value - expected) < 0.005) return {};
        return name + " is " + Util::Format("{0:0.##}", value) + ", not " + Util::Format("{0:0.##}", expected);
    });
    // "prepare-job-change": the current character gets the level and everything its next job change asks.
    engine::Script::addCommand("prepare-job-change", [](const std::string&) -> std::string {
        const auto record = CharacterManager::currentCharacterRecord();
        if (record == nullptr) return "no character plays";
        // The requirements are those of the job after the current one: a record at job index 1 is
        // prepared for 2. The index itself stays as it is until change-job succeeds.
        const int target = record->jobIndex + 1;
        // The level is only ever raised. If 100 is required, a level 40 character becomes 100 and
        // a level 120 one stays at 120.
        record->characterLevel = std::max<std::int64_t>(record->characterLevel, CharacterManager::getJobQuestRequireLevel(target));
        for (const auto& quest : CharacterManager::getJobQuestData(target)) {
            // Every quest type other than AutoLevel is treated as an item to hand over, so a new
            // type that asks for something else needs its own branch here. The full count is
            // requested without looking at what the inventory already holds.
            if (quest.questType == CharacterManager::JobQuestType::AutoLevel) record->setCurrentAutoLevel(quest.completeCount);
            else InventoryManager::obtainEtcItem(*record, quest.etcItemType, quest.completeCount, false, true);
        }
        return {};
    });
    // "change-job": the current character's job change; it fails when refused.
    engine::Script::addCommand("change-job", [](const std::string&) -> std::string {
        const auto record = CharacterManager::currentCharacterRecord();
        if (record == nullptr) return "no character plays";
        // The refusal text goes through the translation table, so its wording depends on the
        // language.
        if (!CharacterManager::tryChangeJob(*record, false)) return I18NManager::Get("CANNOT_COMPLETE_FOR_CHANGE_JOB");
        return {};
    });
    // "expect-job N": the current character's job index.
    engine::Script::addCommand("expect-job", [](const std::string& args) -> std::string {
        const auto record = CharacterManager::currentCharacterRecord();
        if (record == nullptr) return "no character plays";
        const std::string job = std::to_string(record->jobIndex);
        // The comparison is between texts: job 2 matches "2" but not "02".
        return job == args ? std::string() : "the character is at job " + job + ", not " + args;
    });
    engine::Script::addCommand("expect-character-state", [character](const std::string& name) -> std::string {
        CharacterObject* c = character();
        if (c == nullptr) return "no character plays";
        const std::string state(record::enumName(c->currentState));
        // The name must match the enum member exactly, including case. A misspelt state is not
        // reported as unknown; it simply never matches.
        return state == name ? std::string() : "the character is in " + state + ", not in " + name;
    });
    engine::Script::addCommand("expect-character-blinking", [character](const std::string&) -> std::string {
        CharacterObject* c = character();
        if (c == nullptr) return "no character plays";
        const engine::Skeleton* skeleton = c->cachedSkeleton ? c->cachedSkeleton->skeleton() : nullptr;
        // Both signs are needed: the character is invincible and its skeleton is drawn below full
        // alpha at this very moment. In a moment of full alpha the check fails even though the
        // invincibility lasts, so it suits repeated polling better than a single look.
        if (!c->m_isInvincible || skeleton == nullptr || skeleton->alpha() >= 1.0f) return "the character does not blink";
        return {};
    });
    // "expect-near-portal in|out": the character stands within reach of that portal (0.3).
    engine::Script::addCommand("expect-near-portal", [character](const std::string& which) -> std::string {
        CharacterObject* c = character();
        if (c == nullptr) return "no character plays";
        if (which != "in" && which != "out") return "expect-near-portal needs in or out";
        bool isInPortal = false;
        const engine::Vector2 at = c->transform().position().xy();
        // isInPortal is filled in by the call and counts only when the call returns true.
        // Comparing with "in" is enough for both words, since anything but in and out was refused
        // above: "out" needs isInPortal to be false.
        if (FieldManager::isClosestPortal(at, isInPortal) && isInPortal == (which == "in")) return {};
        return "the character at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ") is not at the " + which + "-portal";
    });
    // "expect-character-under NAME": the character stands below the middle of that platform of the
    // field on screen (0.3 in from either end), whatever its height; a check for hold-until, since a
    // slow window walks further per frame than a fast one.
    engine::Script::addCommand("expect-character-under", [character](const std::string& name) -> std::string {
        CharacterObject* c = character();
        if (c == nullptr) return "no character plays";
        FieldManager* fields = FieldManager::instance();
        FieldObject* field = fields != nullptr ? fields->currentFieldObject.get() : nullptr;
        if (field == nullptr) return "no field is on screen";
        const float x = c->transform().position().x;
        for (const auto& ref : field->totalGroundObjectList) {
            GroundObject* ground = ref.get();
            // Empty references are skipped, and the first platform with the name decides the
            // result; a later one of the same name is not tried.
            if (ground == nullptr || ground->gameObject().name() != name) continue;
            // A platform from x 2.0 to 6.0 accepts 2.3 to 5.7, both ends included. One narrower
            // than 0.6 accepts no position.
            const float left = ground->leftTopPosition().x + 0.3f;
            const float right = ground->rightTopPosition().x - 0.3f;
            if (x >= left && x <= right) return {};
            return "the character at x " + std::to_string(x) + " is not under " + name + " (" + std::to_string(left) + " to " +
                   std::to_string(right) + ")";
        }
        return "the field has no platform named " + name;
    });
    // "expect-field NAME": that field is on screen and no move between fields is under way.
    engine::Script::addCommand("expect-field", [](const std::string& name) -> std::string {
        FieldManager* fields = FieldManager::instance();
        const FieldObject* field = fields != nullptr ? fields->currentFieldObject.get() : nullptr;
        const std::string shown = field != nullptr ? std::string(record::enumName(field->currentFieldType)) : "no field";
        // Comes before the name comparison, so that the right field on screen does not pass while
        // a move is still under way.
        if (FieldManager::isFieldChanging) return "still moving to another field (" + shown + " on screen)";
        if (shown != name) return shown + " is on screen, not " + name;
        return {};
    });
    engine::Script::addCommand("expect-character-on", [character](const std::string& name) -> std::string {
        CharacterObject* c = character();
        if (c == nullptr) return "no character plays";
        const GroundObject* ground = c->currentStayingGround.get();
        const std::string on = ground != nullptr ? ground->gameObject().name() : "nothing";
        // The remembered platform alone is not enough; the character must also be standing at this
        // moment. If the message names the same platform twice, it was the second condition that
        // failed.
        if (on != name || !c->isStayingOnGround()) return "the character stands on " + on + ", not on " + name;
        return {};
    });
}

// Gives null before the manager exists as well as when the manager has no current unit, so callers
// test one result for both. Fetch the pointer again for each command instead of storing it, since
// playAsJob recycles the unit behind it.
CharacterObject* ScriptVerbs::playingCharacter() {
    return CharacterManager::instance() != nullptr ? CharacterManager::instance()->currentCharacterObject() : nullptr;
}

// Swaps the playing unit for one of another job on the same record. Without a manager or a record
// it returns false and changes nothing; after that point the record keeps the new job even if no
// unit appears.
bool ScriptVerbs::playAsJob(CharacterManager::CharacterType job) {
    CharacterManager* characters = CharacterManager::instance();
    const auto record = CharacterManager::currentCharacterRecord();
    if (characters == nullptr || record == nullptr) return false;
    // The old unit goes back first, while the manager still knows it as the current one; the
    // record takes the new job before startGame, which has to find it there.
    characters->recycleCharacter(playingCharacter());
    record->characterType = job;
    characters->startGame();
    IngameScene::standAtInPortal();
    // As at every start, the new unit takes up the record's auto-play again.
    if (QuestManager* quests = QuestManager::instance()) quests->startGame();
    // Asked anew, because the unit from before the swap has been recycled; this is what play-job
    // reports as spawned or not.
    return playingCharacter() != nullptr;
}
