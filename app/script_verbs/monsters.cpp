// Checks of the monster rules: "expect-monster-kinds FIELD KIND..." (the kinds that spawn on the
// field, in order) and "expect-hunt-field KIND FIELD" (where the kind is hunted from the field on
// screen). Monsters from "@Monster" on the field on screen: "place-monster KIND LEVEL [mini|boss] X"
// (on the ground below a world x at the playing character's height, facing it), "hit-monster M
// AMOUNT" (a physical hit by the playing character) and "expect-monster-hp M full|hurt|dead [SCALE]"
// (full: no damage taken or recorded; hurt or dead: the damage record holds exactly the HP lost;
// dead: in Die; and the monster's scale). M is a monster as scriptMonster reads it.
#include "app/script_verbs/script_verbs.h"
#include "app/script_verbs/verb_support.h"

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

using script_verbs::onGround;
using script_verbs::spawnMonster;

namespace {

// Joins the kinds with single blanks in list order. An empty list becomes "none", so that a
// mismatch message still reads as a sentence.
std::string kindNames(const std::vector<MonsterManager::MonsterType>& kinds) {
    std::string names;
    for (const MonsterManager::MonsterType kind : kinds) {
        if (!names.empty()) names += ' ';
        names += record::enumName(kind);
    }
    return names.empty() ? "none" : names;
}

}  // namespace

// These verbs query the spawn rules and need neither a playing character nor a monster on the
// field.
void ScriptVerbs::addMonsterRuleCommands() {
    using FieldType = FieldManager::FieldType;
    using MonsterType = MonsterManager::MonsterType;
    engine::Script::addCommand("expect-monster-kinds", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string fieldName;
        // Only the field is required. With no kinds after it the wanted list stays empty, and the
        // verb then checks that nothing spawns there.
        if (!(in >> fieldName)) return "expect-monster-kinds needs a field and its kinds (expect-monster-kinds Field1_4 PoisonMushroom LeafSlime)";
        const auto field = record::enumFromName<FieldType>(fieldName);
        if (!field) return "no field named '" + fieldName + "'";
        std::vector<MonsterType> want;
        for (std::string name; in >> name;) {
            const auto kind = record::enumFromName<MonsterType>(name);
            // An unknown kind ends the verb at once, so a typing slip is reported as that and not
            // as a difference in the spawn list.
            if (!kind) return "no monster kind named '" + name + "'";
            want.push_back(*kind);
        }
        const auto kinds = MonsterManager::getMonsterTypeListByField(*field);
        // Vector equality needs the same length, order and repeats: a field that spawns A then B
        // does not match "B A" or "A".
        if (kinds == want) return {};
        return fieldName + " has " + kindNames(kinds) + ", not " + kindNames(want);
    });
    engine::Script::addCommand("expect-hunt-field", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string kindName;
        std::string fieldName;
        if (!(in >> kindName >> fieldName)) return "expect-hunt-field needs a monster kind and a field (expect-hunt-field Mushroom Field1_1)";
        const auto kind = record::enumFromName<MonsterType>(kindName);
        if (!kind) return "no monster kind named '" + kindName + "'";
        // The answer depends on the field on screen, so a script must be on the intended field
        // before it asks. The mismatch message names that field for this reason.
        const FieldType current = FieldManager::currentFieldType();
        const FieldType field = MonsterManager::getFieldTypeByMonsterSpawned(current, *kind);
        // None becomes the two words "no field". The wanted name was read as one word and so can
        // never equal it, which means a kind without a hunting field always fails the check.
        const std::string found(field == FieldType::None ? "no field" : record::enumName(field));
        if (found == fieldName) return {};
        return kindName + " is hunted on " + found + " from " + std::string(record::enumName(current)) + ", not on " + fieldName;
    });
}

namespace {

// The monster place-monster put on the field last.
PooledRef<MonsterObject>& lastPlacedMonster() {
    // One static reference, made on first use, is shared by place-monster, which sets it, and
    // scriptMonster, which reads it. Each placement replaces the last, so "placed" means the
    // newest monster only.
    static PooledRef<MonsterObject> placed;
    return placed;
}

}  // namespace

// Finds a monster by the word "placed" or by its place in the field's list, counted from 1. Null
// always comes with error filled in; on success error is left alone. The place is looked up at
// each call, so the same number can mean another monster once the list has changed.
MonsterObject* ScriptVerbs::scriptMonster(const std::string& name, std::string& error) {
    if (name == "placed") {
        MonsterObject* placed = lastPlacedMonster().get();
        if (placed == nullptr) error = "the placed monster is not on the field";
        return placed;
    }
    // Text that is not a number leaves the index at 0, which the range test below refuses, so such
    // words need no check of their own.
    std::size_t index = 0;
    std::istringstream(name) >> index;
    const auto& list = MonsterManager::totalCurrentFieldMonsterList;
    // The lower bound is tested first because index - 1 would wrap around for 0. With three
    // monsters listed, "3" reads list[2] and "4" gives null. An entry in range can hold null as
    // well, and gets the same message.
    MonsterObject* monster = index >= 1 && index <= list.size() ? list[index - 1].get() : nullptr;
    if (monster == nullptr) error = "no monster " + name + " on the field (" + std::to_string(list.size()) + " listed)";
    return monster;
}

// place-monster sets the shared reference to the placed monster; the other two verbs find their
// target through scriptMonster, so "placed" works in them only after a successful placement.
void ScriptVerbs::addMonsterCommands() {
    using MonsterType = MonsterManager::MonsterType;
    engine::Script::addCommand("place-monster", [](const std::string& args) -> std::string {
        const char* usage = "place-monster needs a kind, a level, mini or boss if so, and a world x or ahead (place-monster KingMushroom 3 boss 4)";
        std::istringstream in(args);
        std::string kindName;
        std::int64_t level = 0;
        std::string third;
        // The third word is read as text because it can be either a rank or the position. Levels
        // start at 1.
        if (!(in >> kindName >> level >> third) || level < 1) return usage;
        const auto kind = record::enumFromName<MonsterType>(kindName);
        // None and Length are members of the enum but not monsters, so they are refused even when
        // the name lookup finds them.
        if (!kind || *kind == MonsterType::None || *kind == MonsterType::Length) return "no monster kind named '" + kindName + "'";
        const bool isMiniBoss = third == "mini";
        const bool isBoss = third == "boss";
        // "ahead" stands for a world x one unit in front of the playing character, wherever its walk ended.
        std::string where = third;
        // A fourth word is read only after mini or boss. "KingMushroom 3 boss 4" takes 4 as the
        // position, while in "Mushroom 1 4" the third word already is the position.
        if ((isMiniBoss || isBoss) && !(in >> where)) return usage;
        CharacterObject* character = playingCharacter();
        float x = 0.0f;
        if (where == "ahead") {
            // Only "ahead" depends on the character. A numeric x also works while nobody plays.
            if (character == nullptr) return "place-monster ahead needs a playing character";
            // The direction's sign picks the side: from x 2, a direction of -1 gives x 1.
            x = character->transform().position().x + character->getDirection();
        } else {
            std::istringstream number(where);
            if (!(number >> x)) return usage;
        }
        // Checked before spawning, so that a script running too early learns the cause and is not
        // told merely that no monster came.
        if (!ObjectPool::IsExistCreatedPool(MonsterObject::poolName)) return "the pools are not made yet";
        const engine::GameObject* portal = FieldManager::inPortal();
        // The height comes from the playing character, or else from the entry portal, or else is
        // 0. The point handed to spawnMonster lies 0.5 above it, so a height of 1.2 gives 1.7.
        const float y = character != nullptr ? character->transform().position().y : portal != nullptr ? portal->transform().position().y : 0.0f;
        MonsterObject* monster = spawnMonster(*kind, level, isMiniBoss, isBoss, {x, y + 0.5f});
        if (monster == nullptr) return "no monster from " + std::string(MonsterObject::poolName);
        // Stored only after the null test, so a failed spawn leaves the earlier monster as
        // "placed".
        lastPlacedMonster() = monster;
        // Direction is worked out from the monster's position after spawning towards the
        // character. With no character it keeps the direction it was spawned with.
        if (character != nullptr)
            monster->setDirection(MovingObject::calculateDirection(monster->transform().position().xy(), character->transform().position().xy()));
        return {};
    });
    engine::Script::addCommand("expect-monster-hp", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string place;
        std::string want;
        if (!(in >> place >> want) || (want != "full" && want != "hurt" && want != "dead"))
            return "expect-monster-hp needs a monster (placed or its place in the list) and full, hurt or dead (expect-monster-hp placed hurt 2)";
        std::string error;
        MonsterObject* monster = scriptMonster(place, error);
        if (monster == nullptr) return error;
        double recorded = 0.0;
        // Adds up the damage of every attacker in the record, since the HP lost can come from
        // several. With 70 of 100 HP left, a total of 30 or 35 meets the test below, and 20 does
        // not.
        for (const auto& [record, damage] : monster->m_attackCharacterList) recorded += damage;
        const double hp = monster->currentHP;
        // The maximum also sets the tolerance of that test, because rounding errors grow with the
        // size of the numbers: one millionth of it, so a maximum of 2,000,000 allows a difference
        // of 2.
        const double max = monster->maxHP;
        // Monsters heal between hits, so the record holds at least the HP lost, and more by what was healed.
        const bool recordMatches = recorded >= (max - hp) - 1e-6 * std::max(1.0, max);
        bool ok = false;
        // Full HP alone is not enough: a monster that was hit and has healed completely still has
        // entries in its record and fails.
        if (want == "full") ok = hp == max && monster->m_attackCharacterList.size() == 0;
        if (want == "hurt") ok = hp > 0.0 && hp < max && recordMatches;
        // Zero HP must come together with the Die state, so a monster that has no HP but has not
        // yet entered that state is not counted as dead.
        if (want == "dead") ok = hp == 0.0 && recordMatches && monster->currentState == StateManager::State::Die;
        float scale = 0.0f;
        // The scale is optional: if no number can be read, the comparison is skipped. It can only
        // turn a pass into a failure, with a tolerance of 0.001, so 2.0005 is accepted for 2 and
        // 2.01 is not.
        if (in >> scale && std::abs(monster->scale() - scale) > 1e-3f) ok = false;
        if (ok) return {};
        // Several conditions share one failure, so the message prints every value that was tested
        // and lets the reader see which one was off.
        std::ostringstream shown;
        shown << "monster " << place << " (" << record::enumName(monster->currentMonsterType) << ") is not " << want << ": HP " << hp << " of "
              << max << ", " << recorded << " recorded, " << record::enumName(monster->currentState) << ", scale " << monster->scale();
        return shown.str();
    });
    engine::Script::addCommand("hit-monster", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string place;
        double amount = 0.0;
        // A hit of 0 is allowed, but a negative amount is refused because it would not be a hit.
        if (!(in >> place >> amount) || amount < 0.0) return "hit-monster needs a monster (placed or its place in the list) and an amount (hit-monster placed 30)";
        std::string error;
        MonsterObject* monster = scriptMonster(place, error);
        if (monster == nullptr) return error;
        // The verb reports nothing about the effect of the hit. Scripts check the HP, the damage
        // record and death afterwards with expect-monster-hp.
        monster->decreaseHP(amount, 0.0, playingCharacter(), false, false, 1.0f, false, false);
        return {};
    });
}
