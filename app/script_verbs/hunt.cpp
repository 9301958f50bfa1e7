// Hunting a field: "hunt-until-killed N" (a check for wait-until that orders the playing character
// to the nearest monster on its floor and to attack, passing at N kills), "expect-monsters-killed N"
// (kills of this run) and "expect-level N" (at least), "expect-spawners-full",
// "expect-monster-in-reach", "report-experience" (prints the level, experience and kills),
// "finish-last-monster", "hurt-monster PERCENT" (notes the last living monster after the hit),
// "follow-hurt-monster" (a check for wait-until that keeps the note on the monster's place and HP
// while it stands, passing once its field is gone) and "expect-hurt-monster-back" (it stands where
// it was with that HP, level and flag).
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

#include "app/script_verbs/script_verbs.h"
#include "characters/character_manager.h"
#include "core/pooled_ref.h"
#include "core/record/enum_names.h"
#include "data/save_records.h"
#include "engine/app/script.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "monsters/monster_spawner.h"
#include "units/character_object.h"
#include "world/field_manager.h"
#include "world/field_object.h"

namespace {

using InputType = CharacterManager::InputType;

// How close the warrior walks to its target before it attacks, and how far above or below it a
// target may stand.
constexpr float kAttackReach = 0.8f;
constexpr float kHuntFloorRange = 0.5f;
constexpr float kHuntRange = 100.0f;
// How near a restored monster must stand to where it was last seen: a walking monster may take one
// more frame's step (about 0.02) before its field records it.
constexpr float kPlaceTolerance = 0.05f;

// One frame's orders of the hunt: walk to the nearest living monster on the character's floor and
// attack it once in reach.
void orderHuntStep(CharacterObject& character) {
    const engine::Vector2 at = character.transform().position().xy();
    MonsterObject* target = MonsterManager::getBestClosestMonster(at, kHuntRange, false, kHuntFloorRange);
    if (target == nullptr) {
        character.receiveOrder(InputType::NoMoveInput, true);
        return;
    }
    const engine::Vector2 to = target->transform().position().xy();
    if (std::abs(to.x - at.x) > kAttackReach) {
        character.receiveOrder(to.x > at.x ? InputType::MoveRight : InputType::MoveLeft, true);
        return;
    }
    character.receiveOrder(InputType::NoMoveInput, true);
    character.setDirection(MovingObject::calculateDirection(at, to));
    character.receiveOrder(InputType::Attack, true);
}

// A monster noted before leaving a field.
struct NotedMonster {
    MonsterManager::MonsterType kind;
    engine::Vector2 position;
    double maxHP;
    double currentHP;
    std::int64_t level;
    bool isMiniBoss;
};
std::optional<NotedMonster> noted;
// The noted monster while it stands on the field.
PooledRef<MonsterObject> notedOnField;

// The hunts already counted when the run began: a save goes on from earlier runs.
int huntsBefore = 0;
// The tower's kills count too: its monsters are not hunted into the collection.
int killCount() { return ScriptVerbs::collectedHunts() - huntsBefore + ScriptVerbs::towerKills(); }

std::string describe(const MonsterObject& m) {
    const engine::Vector2 p = m.transform().position().xy();
    std::ostringstream out;
    out << record::enumName(m.currentMonsterType) << " at (" << p.x << ", " << p.y << ") with " << m.currentHP << " of " << m.maxHP
        << " HP, level " << m.unitLevel << (m.isMiniBoss ? ", mini-boss" : "");
    return out.str();
}

MonsterObject* lastLivingMonster() {
    const auto& list = MonsterManager::totalCurrentFieldMonsterList;
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (MonsterObject* m = it->get(); m != nullptr && !m->isDead()) return m;
    return nullptr;
}

}  // namespace

int ScriptVerbs::collectedHunts() {
    const auto record = CharacterManager::currentCharacterRecord();
    if (record == nullptr || record->monsterCollectionData == nullptr) return 0;
    int kills = 0;
    for (const auto& [kind, entry] : *record->monsterCollectionData)
        if (entry != nullptr) kills += entry->huntCount;
    return kills;
}

void ScriptVerbs::addHuntCommands() {
    huntsBefore = collectedHunts();
    engine::Script::addCommand("hunt-until-killed", [](const std::string& args) -> std::string {
        int want = 0;
        if (!(std::istringstream(args) >> want) || want < 1) return "hunt-until-killed needs a number of kills (hunt-until-killed 5)";
        CharacterObject* character = playingCharacter();
        if (character == nullptr) return "no character plays";
        const int kills = killCount();
        if (kills >= want) {
            character->receiveOrder(InputType::NoMoveInput, true);
            return {};
        }
        orderHuntStep(*character);
        return std::to_string(kills) + " of " + std::to_string(want) + " monsters killed";
    });
    engine::Script::addCommand("expect-monsters-killed", [](const std::string& args) -> std::string {
        int want = 0;
        if (!(std::istringstream(args) >> want) || want < 0) return "expect-monsters-killed needs a number of kills (expect-monsters-killed 5)";
        const int kills = killCount();
        if (kills >= want) return {};
        return std::to_string(kills) + " monsters killed, not " + std::to_string(want);
    });
    engine::Script::addCommand("expect-level", [](const std::string& args) -> std::string {
        std::int64_t want = 0;
        if (!(std::istringstream(args) >> want) || want < 1) return "expect-level needs a level (expect-level 2)";
        const auto record = CharacterManager::currentCharacterRecord();
        if (record == nullptr) return "no character plays";
        if (record->characterLevel >= want) return {};
        return "the character is at level " + std::to_string(record->characterLevel) + " with " + std::to_string(record->exp) +
               " experience, not at level " + std::to_string(want);
    });
    engine::Script::addCommand("expect-monster-in-reach", [](const std::string&) -> std::string {
        CharacterObject* character = playingCharacter();
        if (character == nullptr) return "no character plays";
        const engine::Vector2 at = character->transform().position().xy();
        const MonsterObject* target = MonsterManager::getBestClosestMonster(at, kAttackReach, false, kHuntFloorRange);
        return target != nullptr ? std::string() : "no living monster within reach";
    });
    engine::Script::addCommand("report-experience", [](const std::string&) -> std::string {
        const auto record = CharacterManager::currentCharacterRecord();
        if (record == nullptr) return "no character plays";
        std::printf("velor: experience: level %lld, %.2f gained in this level, %d monsters killed\n",
                    static_cast<long long>(record->characterLevel), record->exp, killCount());
        return {};
    });
    engine::Script::addCommand("expect-spawners-full", [](const std::string&) -> std::string {
        const FieldManager* fields = FieldManager::instance();
        const FieldObject* field = fields == nullptr ? nullptr : fields->currentFieldObject.get();
        if (field == nullptr) return "no field on screen";
        int empty = 0;
        for (const auto& spawner : field->totalMonsterSpawnerList)
            if (spawner != nullptr && spawner->currentLinkingMonsterList.empty()) ++empty;
        if (empty == 0) return {};
        return std::to_string(empty) + " of " + std::to_string(field->totalMonsterSpawnerList.size()) + " spawners have no monster";
    });
    engine::Script::addCommand("finish-last-monster", [](const std::string&) -> std::string {
        MonsterObject* monster = lastLivingMonster();
        if (monster == nullptr) return "no living monster on the field";
        const double hp = monster->currentHP;
        // Armour takes its share: hit until the monster falls.
        for (int i = 0; i < 100 && !monster->isDead(); ++i)
            monster->decreaseHP(hp * 1000.0, 0.0, playingCharacter(), false, false, 1.0f, false, false);
        return monster->isDead() ? std::string() : "the monster did not fall: " + describe(*monster);
    });
    engine::Script::addCommand("hurt-monster", [](const std::string& args) -> std::string {
        double percent = 0.0;
        if (!(std::istringstream(args) >> percent) || percent <= 0.0 || percent >= 100.0)
            return "hurt-monster needs a percent of the HP to take (hurt-monster 50)";
        MonsterObject* monster = lastLivingMonster();
        if (monster == nullptr) return "no living monster on the field";
        monster->decreaseHP(monster->maxHP * percent / 100.0, 0.0, playingCharacter(), false, false, 1.0f, false, false);
        if (monster->isDead() || monster->currentHP >= monster->maxHP) return "the hit left " + describe(*monster);
        noted = NotedMonster{monster->currentMonsterType, monster->transform().position().xy(), monster->maxHP, monster->currentHP,
                             monster->unitLevel, monster->isMiniBoss};
        notedOnField = monster;
        return {};
    });
    engine::Script::addCommand("follow-hurt-monster", [](const std::string&) -> std::string {
        MonsterObject* monster = notedOnField.get();
        if (!noted) return "no monster was hurt with hurt-monster";
        if (monster == nullptr) return {};
        // It may still walk or heal until its field goes: the note follows it.
        noted->position = monster->transform().position().xy();
        noted->currentHP = monster->currentHP;
        std::string text = "the hurt ";
        text += record::enumName(noted->kind);
        text += " is still on the field";
        return text;
    });
    engine::Script::addCommand("expect-hurt-monster-back", [](const std::string&) -> std::string {
        if (!noted) return "no monster was hurt with hurt-monster";
        for (const auto& entry : MonsterManager::totalCurrentFieldMonsterList) {
            const MonsterObject* m = entry.get();
            if (m == nullptr || m->currentMonsterType != noted->kind) continue;
            const engine::Vector2 p = m->transform().position().xy();
            if (std::abs(p.x - noted->position.x) <= kPlaceTolerance && std::abs(p.y - noted->position.y) <= kPlaceTolerance &&
                m->currentHP == noted->currentHP && m->maxHP == noted->maxHP && m->unitLevel == noted->level && m->isMiniBoss == noted->isMiniBoss)
                return {};
        }
        std::ostringstream out;
        out << "no " << record::enumName(noted->kind) << " at (" << noted->position.x << ", " << noted->position.y << ") with "
            << noted->currentHP << " of " << noted->maxHP << " HP among " << MonsterManager::totalCurrentFieldMonsterList.size() << " monsters:";
        for (const auto& entry : MonsterManager::totalCurrentFieldMonsterList)
            if (const MonsterObject* m = entry.get()) out << " " << describe(*m) << ";";
        return out.str();
    });
}
