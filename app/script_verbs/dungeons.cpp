// Dungeons: "enter-dungeon WORLD INDEX" (the entry window's start button for the current
// character; a locked dungeon is refused), "expect-dungeon-stage N" (the run's stage, 0 with no
// dungeon mode), "expect-dungeon-monsters N" (still to kill on the stage), "expect-result
// clear|failure|no-reward" (the open result window's dungeon result), "use-portal in|out [refused]"
// (the playing character at that portal of the field on screen presses Up; fails when the portal
// is hidden or the move refused, with refused when it goes), "hunt-stage [N]" (a check for wait-until: the playing character walks to the nearest
// living monster on its floor and attacks it; it passes once no monster is left to kill on the
// stage, or with N once N of its targets have died; fails when none stands on its floor),
// "expect-dungeon-banner" (the HUD's new-field banner shows the run's entry text), "note-hp" and "expect-hp-noted" (the current character's HP share is within 1 point of the
// noted one), "report-dungeon" (prints the stage, the monsters left and the free hunt's time) and
// "clear-dungeons WORLD INDEX" (every dungeon before that one cleared, the rest not).
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "app/script_verbs/script_verbs.h"
#include "app/script_verbs/verb_support.h"
#include "characters/character_manager.h"
#include "core/pooled_ref.h"
#include "core/game_manager.h"
#include "data/save_records.h"
#include "engine/app/script.h"
#include "modes/dungeon_manager.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "ui/hud/ui_window_ingame.h"
#include "ui/windows/ui_window_dungeon_entry.h"
#include "ui/windows/ui_window_result.h"
#include "units/character_object.h"
#include "world/field_manager.h"

namespace {

using World = WorldManager::WorldType;

// "WORLD INDEX" of the dungeon verbs; the reason in error otherwise.
bool readDungeon(const std::string& verb, const std::string& args, World& world, int& index, std::string& error) {
    std::istringstream in(args);
    std::string name;
    if (!(in >> name >> index)) {
        error = verb + " needs a world and an index (" + verb + " Rirozu 1)";
        return false;
    }
    const auto found = script_verbs::memberNamed<World>(name);
    if (!found || static_cast<int>(*found) < 0 || *found >= World::Length) {
        error = "no dungeon world named '" + name + "'";
        return false;
    }
    if (index < 1 || index > DungeonManager::dungeonMaxStagePerWorld) {
        error = "a dungeon index runs from 1 to 11, not " + std::to_string(index);
        return false;
    }
    world = *found;
    return true;
}

// How close the character walks before it attacks, and how far above or below a target may stand.
constexpr float kAttackReach = 0.8f;
constexpr float kFloorRange = 0.5f;
constexpr float kHuntRange = 100.0f;

// The monster the hunt walks to, and the targets that died since the count was last asked for.
PooledRef<MonsterObject> huntTarget;
// The HP share note-hp took, percent of the maximum.
double notedHP = -1.0;
int huntKills = 0;

bool readCount(const std::string& args, int& count) { return static_cast<bool>(std::istringstream(args) >> count) && count >= 0; }

std::string enterDungeon(const std::string& args) {
    World world = World::None;
    int index = 0;
    std::string error;
    if (!readDungeon("enter-dungeon", args, world, index, error)) return error;
    UIWindowDungeonEntry* entry = UIWindowDungeonEntry::instance();
    if (entry == nullptr) return "no dungeon entry window in the scene";
    if (!entry->isOpen.value_or(false)) entry->openDungeonEntry();
    if (!entry->startDungeon(world, index)) return "the entry window refused " + args;
    return {};
}

std::string clearDungeons(const std::string& args) {
    World world = World::None;
    int index = 0;
    std::string error;
    if (!readDungeon("clear-dungeons", args, world, index, error)) return error;
    const auto record = CharacterManager::currentCharacterRecord();
    if (record == nullptr || record->dungeonData == nullptr) return "no current character with dungeon records";
    for (const auto& [w, list] : *record->dungeonData) {
        if (list == nullptr) continue;
        for (const auto& dungeon : *list)
            if (dungeon != nullptr) dungeon->isClear = w < world || (w == world && dungeon->dungeonIndex < index);
    }
    return {};
}

// The move through the portal, or the reason there is none.
std::string movePortal(const std::string& which) {
    FieldManager* fields = FieldManager::instance();
    CharacterObject* character = ScriptVerbs::playingCharacter();
    if (fields == nullptr || character == nullptr) return "no character plays on a field";
    const engine::GameObject* portal = which == "in" ? FieldManager::inPortal() : FieldManager::outPortal();
    if (portal == nullptr) return "the field has no " + which + "-portal";
    if (!portal->activeInHierarchy()) return "the " + which + "-portal is hidden";
    const engine::Vector3 at = portal->transform().position();
    character->transform().setPosition({at.x, at.y, character->transform().position().z});
    character->updateStayingGround();
    if (which == "in")
        fields->goToPrevField();
    else
        fields->goToNextField();
    return FieldManager::isFieldChanging ? std::string() : "the move through the " + which + "-portal was refused";
}

std::string usePortal(const std::string& args) {
    std::istringstream in(args);
    std::string which;
    std::string refused;
    in >> which >> refused;
    if ((which != "in" && which != "out") || (!refused.empty() && refused != "refused")) return "use-portal takes in or out, then refused or nothing";
    const std::string reason = movePortal(which);
    if (refused.empty()) return reason;
    return reason.empty() ? "the character went through the " + which + "-portal" : std::string();
}

std::string huntStage(const std::string& args) {
    int want = 0;
    if (!args.empty() && (!readCount(args, want) || want < 1)) return "hunt-stage takes a number of kills (hunt-stage 3) or nothing";
    CharacterObject* character = ScriptVerbs::playingCharacter();
    if (character == nullptr) return "no character plays";
    using Input = CharacterManager::InputType;
    MonsterObject* current = huntTarget.get();
    if (huntTarget && (current == nullptr || current->isDead())) {
        ++huntKills;
        huntTarget = {};
    }
    const bool done = want > 0 ? huntKills >= want : DungeonManager::isCanGoNextStage();
    if (done) {
        character->receiveOrder(Input::NoMoveInput, true);
        huntKills = 0;
        huntTarget = {};
        return {};
    }
    const engine::Vector2 at = character->transform().position().xy();
    MonsterObject* target = MonsterManager::getBestClosestMonster(at, kHuntRange, false, kFloorRange);
    if (target == nullptr) {
        character->receiveOrder(Input::NoMoveInput, true);
        return "no living monster on the character's floor; " + std::to_string(DungeonManager::currentMonsterCount) + " left on the stage";
    }
    huntTarget = target;
    const engine::Vector2 to = target->transform().position().xy();
    if (std::abs(to.x - at.x) > kAttackReach) {
        character->receiveOrder(to.x > at.x ? Input::MoveRight : Input::MoveLeft, true);
    } else {
        character->receiveOrder(Input::NoMoveInput, true);
        character->setDirection(MovingObject::calculateDirection(at, to));
        character->receiveOrder(Input::Attack, true);
    }
    return want > 0 ? std::to_string(huntKills) + " of " + std::to_string(want) + " targets killed"
                    : std::to_string(DungeonManager::currentMonsterCount) + " monsters left on the stage";
}

}  // namespace

void ScriptVerbs::addDungeonCommands() {
    engine::Script::addCommand("hunt-stage", huntStage);
    engine::Script::addCommand("enter-dungeon", enterDungeon);
    engine::Script::addCommand("clear-dungeons", clearDungeons);
    engine::Script::addCommand("use-portal", usePortal);
    engine::Script::addCommand("expect-dungeon-stage", [](const std::string& args) -> std::string {
        int want = 0;
        if (!readCount(args, want)) return "expect-dungeon-stage needs a stage (expect-dungeon-stage 1)";
        const int stage = GameManager::currentGameMode == GameManager::GameModeType::Dungeon ? DungeonManager::currentDungeonStage : 0;
        return stage == want ? std::string() : "the dungeon stage is " + std::to_string(stage) + ", not " + std::to_string(want);
    });
    engine::Script::addCommand("expect-dungeon-monsters", [](const std::string& args) -> std::string {
        int want = 0;
        if (!readCount(args, want)) return "expect-dungeon-monsters needs a count (expect-dungeon-monsters 0)";
        const int left = DungeonManager::currentMonsterCount;
        return left == want ? std::string() : std::to_string(left) + " monsters left on the stage, not " + std::to_string(want);
    });
    engine::Script::addCommand("expect-dungeon-banner", [](const std::string&) -> std::string {
        const UIWindowIngame* hud = UIWindowIngame::instance();
        const engine::GameObject* banner = hud != nullptr ? hud->newFieldEntryEffectObject.get() : nullptr;
        const engine::ui::Text* text = hud != nullptr ? hud->newFieldText.get() : nullptr;
        if (banner == nullptr || text == nullptr || !banner->activeInHierarchy()) return "no new-field banner shows";
        const std::string want =
            DungeonManager::getDungeonFieldName(DungeonManager::currentWorldType, DungeonManager::currentDungeonIndex, -1, 20);
        return text->text() == want ? std::string() : "the banner shows '" + text->text() + "', not '" + want + "'";
    });
    engine::Script::addCommand("note-hp", [](const std::string&) -> std::string {
        const CharacterObject* character = playingCharacter();
        if (character == nullptr || character->maxHP <= 0.0) return "no character plays";
        notedHP = character->currentHP / character->maxHP * 100.0;
        std::printf("velor: hp noted at %.2f%%\n", notedHP);
        return {};
    });
    engine::Script::addCommand("expect-hp-noted", [](const std::string&) -> std::string {
        const CharacterObject* character = playingCharacter();
        if (character == nullptr || character->maxHP <= 0.0) return "no character plays";
        if (notedHP < 0.0) return "no note-hp came first";
        const double share = character->currentHP / character->maxHP * 100.0;
        if (std::abs(share - notedHP) <= 1.0) return {};
        return "the character's HP is at " + std::to_string(share) + "%, not the noted " + std::to_string(notedHP) + "%";
    });
    engine::Script::addCommand("report-dungeon", [](const std::string&) -> std::string {
        std::printf("velor: dungeon: stage %d, %d of %d monsters left, %.1f s of free hunt left\n", DungeonManager::currentDungeonStage,
                    DungeonManager::currentMonsterCount, DungeonManager::totalMonsterCount, DungeonManager::remainHuntTime);
        return {};
    });
}
