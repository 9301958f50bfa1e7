#pragma once

// The game on a field as `velor --field` plays it, headless and seeded, and a busy world-3 field:
// shared by the field benchmarks and the test that two seeded runs of it end alike.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/game_manager.h"
#include "core/pooled_ref.h"
#include "data/data_manager.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "engine/app/runtime.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/static_reset.h"
#include "engine/io/files.h"
#include "engine/render/sprite_atlas.h"
#include "engine/util/random.h"
#include "items/drop_item_manager.h"
#include "items/drop_item_object.h"
#include "items/inventory_manager.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "modes/quest_manager.h"
#include "modes/tutorial_manager.h"
#include "scenes/ingame_scene.h"
#include "units/character_object.h"
#include "world/field_manager.h"
#include "world/field_object.h"
#include "world/ground_object.h"

namespace test {

using BusyField = FieldManagerTypes::FieldType;

inline constexpr std::uint32_t kFieldSeed = 11;
inline constexpr std::size_t kBusyMonsters = 30;
inline constexpr double kSturdyHP = 1.0e12;

// The game on one field of a data folder, seeded as `--seed` seeds it.
class PlayedField {
public:
    PlayedField(BusyField field, const std::string& dataFolder) {
        engine::StaticReset::resetAll();
        engine::Files::setDataPath(dataFolder);
        GameManager::seedRun(kFieldSeed);
        // Played as the --skip-tutorials runs: no tutorial takes the input.
        TutorialManager::isHeldBack = true;
        QuestManager::isQuestAutoPlayHeld = true;
        runtime_ = std::make_unique<engine::Runtime>(std::make_unique<engine::HeadlessBackend>());
        std::string error;
        engine::SpriteAtlas::loadResource(error);
        std::string warning;
        IngameScene::Parts parts = IngameScene::build(runtime_->scene(), warning);
        IngameScene::playField(field, parts);
    }
    ~PlayedField() {
        runtime_.reset();
        engine::StaticReset::resetAll();
    }
    PlayedField(const PlayedField&) = delete;
    PlayedField& operator=(const PlayedField&) = delete;

    void frames(std::uint64_t n) { runtime_->run(n); }

    // Plays frames until the simulated players are loaded (a first start makes them), at most
    // `limit`; true when they are.
    bool untilPlayersLoaded(int limit = 600) {
        for (int frame = 0; frame < limit && !AIManager::isLoadedAllUserNPCData; ++frame) frames(1);
        return AIManager::isLoadedAllUserNPCData;
    }

private:
    std::unique_ptr<engine::Runtime> runtime_;
};

// A point on top of a random platform of the field on screen.
inline engine::Vector2 randomGroundPoint() {
    FieldManager* fields = FieldManager::instance();
    FieldObject* field = fields != nullptr ? fields->currentFieldObject.get() : nullptr;
    if (field == nullptr || field->totalGroundObjectList.empty()) return {};
    GroundObject* ground =
        field->totalGroundObjectList[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(field->totalGroundObjectList.size())))].get();
    if (ground == nullptr) return {};
    return {engine::Random::range(ground->leftTopPosition().x, ground->rightTopPosition().x), ground->topPosition().y + 0.5f};
}

// The current character and four simulated players at the field's level with every skill of their
// tier, in one party on auto-hunt, hard to kill; the monsters topped up to kBusyMonsters and a boss.
// Returns the party's simulated players (empty when they are not loaded yet).
inline std::vector<AIManager::CharacterDataRef> makeBusy(BusyField field) {
    const auto me = CharacterManager::currentCharacterRecord();
    if (me == nullptr) return {};
    const std::int64_t level = MonsterManager::getMonsterLevel(field, false) + 10;
    std::vector<AIManager::CharacterDataRef> party;
    for (const auto& [name, record] : AIManager::totalAIPlayerData) {
        if (party.size() == static_cast<std::size_t>(AIManager::partyMaxCount)) break;
        if (record != nullptr && !AIManager::isSameField(*record)) party.push_back(record);
    }
    me->characterLevel = level;
    me->setCurrentAutoLevel(CharacterManager::autoMaxLevel);
    AIManager::refreshSkill(*me);
    for (const auto& member : party) {
        member->characterLevel = level;
        AIManager::tryChangeJob(*member);
        AIManager::refreshSkill(*member);
        AIManager::currentPartyCharacterList.push_back(member);
        AIManager::callAICharacter(me, member, true);
    }
    CharacterManager::setAutoPlay(true);
    if (CharacterManager* characters = CharacterManager::instance())
        for (const auto& [record, unit] : characters->totalPlayingCharacterList)
            if (CharacterObject* c = unit.get()) {
                c->refreshCharacterStat();
                c->currentHP = c->maxHP = kSturdyHP;
            }
    MonsterManager::spawnBossMonster(MonsterManager::MonsterType::KingScorpion, randomGroundPoint(), nullptr, nullptr, -1);
    return party;
}

inline std::size_t livingMonsters() {
    std::size_t n = 0;
    for (const auto& m : MonsterManager::totalCurrentFieldMonsterList)
        if (m.get() != nullptr && !m->isDead()) ++n;
    return n;
}

// The party kills faster than the spawners refill: monsters of the field come in, outside the
// timed frames, up to kBusyMonsters alive.
inline void topUpMonsters(BusyField field) {
    for (std::size_t alive = livingMonsters(); alive < kBusyMonsters; ++alive)
        if (MonsterManager::spawnMonster(MonsterManager::getRandomMonsterType(field), randomGroundPoint(), nullptr, nullptr, false, -1) == nullptr)
            break;
}

// The party of makeBusy held on the field: a member who left the party or the field is taken
// back and called to the own character, and every member's HP is topped up. Returns how many of
// the own character and its party play on the field afterwards.
inline std::size_t holdParty(const std::vector<AIManager::CharacterDataRef>& party) {
    const auto me = CharacterManager::currentCharacterRecord();
    if (me == nullptr) return 0;
    auto& members = AIManager::currentPartyCharacterList;
    for (const auto& member : party) {
        if (std::find(members.begin(), members.end(), member) == members.end()) members.push_back(member);
        if (CharacterManager::getCharacterObjectByData(*member) == nullptr) AIManager::callAICharacter(me, member, true);
    }
    std::size_t playing = 0;
    auto sturdy = [&](const DataManager::CharacterData& record) {
        CharacterObject* unit = CharacterManager::getCharacterObjectByData(record);
        if (unit == nullptr || unit->isDead()) return;
        ++playing;
        if (unit->maxHP < kSturdyHP) {
            unit->refreshCharacterStat();
            unit->maxHP = kSturdyHP;
        }
        unit->currentHP = unit->maxHP;
    };
    sturdy(*me);
    for (const auto& member : party) sturdy(*member);
    return playing;
}

// A wave of the busy field with drops: `count` monsters of the field, one hit from dying, spawned
// around the own character where the party's area skills reach them all.
inline std::vector<PooledRef<MonsterObject>> spawnWeakWave(BusyField field, std::size_t count) {
    std::vector<PooledRef<MonsterObject>> wave;
    const auto me = CharacterManager::currentCharacterRecord();
    const CharacterObject* unit = me != nullptr ? CharacterManager::getCharacterObjectByData(*me) : nullptr;
    if (unit == nullptr) return wave;
    const engine::Vector3 at = unit->transform().position();
    for (std::size_t i = 0; i < count; ++i) {
        const engine::Vector2 point{at.x + engine::Random::range(-2.0f, 2.0f), at.y + 0.5f};
        MonsterObject* monster = MonsterManager::spawnMonster(MonsterManager::getRandomMonsterType(field), point, nullptr, nullptr, false, -1);
        if (monster == nullptr) break;
        monster->currentHP = 1.0;
        wave.emplace_back(monster);
    }
    return wave;
}

// How many of the wave are still alive.
inline std::size_t livingOf(const std::vector<PooledRef<MonsterObject>>& wave) {
    return static_cast<std::size_t>(std::count_if(wave.begin(), wave.end(), [](const PooledRef<MonsterObject>& m) {
        const MonsterObject* monster = m.get();
        return monster != nullptr && !monster->isDead();
    }));
}

// Drop objects out on the field (springing, waiting or flying).
inline std::size_t dropsOnField() {
    std::size_t n = 0;
    for (const auto& drop : DropItemManager::totalDropItemObjectList)
        if (drop.get() != nullptr) ++n;
    return n;
}

// What a run comes to: each playing character (by name) with its level, experience, gold, items, place
// and HP, then the living monsters' places and HP, in a fixed order.
inline std::string busyFieldDigest() {
    std::vector<std::string> lines;
    if (CharacterManager* characters = CharacterManager::instance())
        for (const auto& [record, unit] : characters->totalPlayingCharacterList) {
            const CharacterObject* c = unit.get();
            if (record == nullptr || c == nullptr) continue;
            std::ostringstream line;
            const engine::Vector3 at = c->transform().position();
            line << record->characterName << " level " << record->characterLevel << " exp " << record->exp << " gold "
                 << GameResourcesManager::getGameResource(*record, GameResourcesManager::GameResourceType::Gold) << " items "
                 << InventoryManager::getTotalInventoryCount(*record) << " at " << at.x << ", "
                 << at.y << " hp " << c->currentHP;
            lines.push_back(line.str());
        }
    std::sort(lines.begin(), lines.end());
    std::vector<std::string> monsters;
    for (const auto& m : MonsterManager::totalCurrentFieldMonsterList) {
        if (m.get() == nullptr || m->isDead()) continue;
        std::ostringstream line;
        const engine::Vector3 at = m->transform().position();
        line << "monster at " << at.x << ", " << at.y << " hp " << m->currentHP;
        monsters.push_back(line.str());
    }
    std::sort(monsters.begin(), monsters.end());
    std::string digest;
    for (const auto* list : {&lines, &monsters})
        for (const std::string& line : *list) {
            digest += line;
            digest += '\n';
        }
    return digest;
}

}  // namespace test
