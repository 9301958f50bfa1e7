// Where a simulated player wants to be.
#include "characters/ai_manager.h"

#include <algorithm>

#include "characters/character_manager.h"
#include "core/game_manager.h"
#include "data/save_records.h"
#include "engine/util/random.h"
#include "units/unit_manager.h"
#include "world/field_manager.h"

namespace {
using FieldType = FieldManagerTypes::FieldType;

// A field with this many simulated players on it sends newcomers one field on.
constexpr std::size_t kCrowdedCount = 4;
// Percent rolls of the wanted field: below the first the previous side, below the second the next side.
constexpr double kPrevFieldChance = 30.0;
constexpr double kNextFieldChance = 60.0;
// Percent chance that a player weaker than a neighbour's recommendation goes one field further.
constexpr double kFurtherFieldChance = 50.0;

bool inCatalogue(int value) { return value >= 0 && value < static_cast<int>(FieldType::Length); }

// The field, or None (stay) for one outside the catalogue.
FieldType checked(int value) { return inCatalogue(value) ? static_cast<FieldType>(value) : FieldType::None; }
FieldType checked(FieldType field) { return checked(static_cast<int>(field)); }

// A roll in [0, 100) with two decimals.
double percentRoll() { return AIManager::randomRange(0, 10000) / 100.0; }

bool isOddDraw() { return AIManager::randomRange(0, 100) % 2 != 0; }

// Simulated players standing on a field; a field without a list has none.
std::size_t stayingCount(FieldType field) {
    const auto it = AIManager::fieldStayingData.find(field);
    return it != AIManager::fieldStayingData.end() ? it->second.size() : 0;
}

FieldType neighbour(FieldType field, bool toNext, bool& exists) {
    return toNext ? FieldManager::getNextField(field, exists) : FieldManager::getPrevField(field, exists);
}

// One field toward a side, and one more when the player is too weak for that field and the roll says so.
FieldType candidateToward(FieldType from, bool toNext, const DataManager::CharacterData& record, bool& exists) {
    FieldType candidate = neighbour(from, toNext, exists);
    if (!exists || FieldManager::isTown(candidate)) return candidate;
    const UnitManager::StatData stat = CharacterManager::getCharacterStat(record);
    const double power = UnitManager::getCalculatedFightingPower(&stat, false);
    if (power < FieldManager::getFieldRecommandFightingPower(candidate) && percentRoll() < kFurtherFieldChance)
        candidate = neighbour(candidate, toNext, exists);
    return candidate;
}

}  // namespace

bool AIManager::isSameField(const DataManager::CharacterData& record) {
    return GameManager::currentGameMode == GameManager::GameModeType::Field && record.currentFieldType == FieldManager::currentFieldType();
}

FieldManagerTypes::FieldType AIManager::getCalculatedTargetAIFeild(const CharacterDataRef& record, bool& isForceMove) {
    isForceMove = false;
    if (record == nullptr) return FieldType::None;
    const FieldType current = record->currentFieldType;

    // Woken in town after a death, it goes back to the field it died on, one trip after another,
    // before the town sends it on; back there (or with no such field) it leaves the list.
    auto rebirth = m_rebirthAIList.find(record);
    if (rebirth != m_rebirthAIList.end() && (rebirth->second == current || checked(rebirth->second) == FieldType::None)) {
        m_rebirthAIList.erase(rebirth);
        rebirth = m_rebirthAIList.end();
    }
    const bool isReturning = rebirth != m_rebirthAIList.end();

    if (FieldManager::isStayingTown(*record) && (!isReturning || isInParty(*record))) return checked(static_cast<int>(current) + 1);

    if (!isSameField(*record) && record->hpProgress <= 0.0) {
        const FieldType town = checked(FieldManager::getClosestTown(current));
        isForceMove = town != FieldType::None;
        return town;
    }

    if (isInParty(*record)) {
        if (isReturning) m_rebirthAIList.erase(rebirth);
        return checked(FieldManager::currentFieldType());
    }
    if (isReturning) return rebirth->second;

    if (record->huntTime < record->targetHuntTime) return FieldType::None;

    record->huntTime = 0.0f;
    record->targetHuntTime = engine::Random::range(static_cast<float>(minHuntTime), static_cast<float>(maxHuntTime));

    const double roll = percentRoll();
    bool hasCandidate = false;
    FieldType candidate = FieldType::None;
    if (roll < kNextFieldChance) candidate = candidateToward(current, roll >= kPrevFieldChance, *record, hasCandidate);

    if (!hasCandidate) {
        if (stayingCount(current) < kCrowdedCount) return FieldType::None;
        bool exists = false;
        const FieldType away = neighbour(current, !isOddDraw(), exists);
        return exists ? checked(away) : FieldType::None;
    }
    if (stayingCount(candidate) < kCrowdedCount) return checked(candidate);
    return checked(static_cast<int>(candidate) + (isOddDraw() ? -1 : 1));
}
