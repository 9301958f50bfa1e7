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
#include "data/data_manager.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "engine/app/runtime.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/static_reset.h"
#include "engine/io/files.h"
#include "engine/render/sprite_atlas.h"
#include "engine/util/random.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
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
inline void makeBusy(BusyField field) {
    const auto me = CharacterManager::currentCharacterRecord();
    if (me == nullptr) return;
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

// What a run comes to: each playing character (by name) with its level, experience, gold, place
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
                 << GameResourcesManager::getGameResource(*record, GameResourcesManager::GameResourceType::Gold) << " at " << at.x << ", "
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
