// The crowd control a boss or mini-boss casts on the characters around it: the candidates by its
// kind, one drawn, its duration and strength grown with its level.
#include <vector>

#include "engine/util/random.h"
#include "monsters/monster_manager.h"

namespace {

using CC = UnitManager::CrowdControlType;
using MT = MonsterManager::MonsterType;

// Mini-bosses of these kinds on also silence (from) and push (above).
constexpr int kMiniBossSilenceKind = 10;
constexpr int kMiniBossKnockbackKind = 19;
constexpr float kMiniBossShare = 0.7f;

std::vector<CC> candidates(MT monsterType, bool isMiniBoss) {
    if (isMiniBoss) {
        std::vector<CC> list{CC::Stun, CC::Slow};
        const int kind = static_cast<int>(monsterType);
        if (kind >= kMiniBossSilenceKind) list.push_back(CC::Silence);
        if (kind > kMiniBossKnockbackKind) list.push_back(CC::Knockback);
        return list;
    }
    switch (monsterType) {
        case MT::KingMushroom:
        case MT::KingHermitCrab:
        case MT::KingSlime: return {CC::Stun};
        case MT::SteelMammoth: return {CC::Stun, CC::Slow, CC::Fear};
        case MT::KingScorpion: return {CC::Slow, CC::Knockback};
        default: return {};
    }
}

// Seconds and strength at l = level - 1, in single precision.
void fill(UnitManager::CrowdControlData& cc, float l) {
    switch (cc.currentCCType) {
        case CC::Stun: cc.remainTime = 3.5f + 0.017f * l; break;
        case CC::Slow:
            cc.remainTime = 4.5f + 0.019f * l;
            cc.value = 40.0f + 0.28f * l;
            break;
        case CC::Silence: cc.remainTime = 7.5f + 0.031f * l; break;
        case CC::Knockback: cc.value = 2.3f + 0.018f * l; break;
        case CC::Fear:
            cc.remainTime = 7.5f + 0.03f * l;
            cc.value = 15.0f + 0.14f * l;
            break;
        default: break;
    }
}

}  // namespace

std::shared_ptr<UnitManager::CrowdControlData> MonsterManager::getRandomBossCC(MonsterType monsterType, std::int64_t level, bool isMiniBoss) {
    return getRandomBossCC(monsterType, level, isMiniBoss, [](int count) { return engine::Random::range(0, count); });
}

std::shared_ptr<UnitManager::CrowdControlData> MonsterManager::getRandomBossCC(MonsterType monsterType, std::int64_t level, bool isMiniBoss,
                                                                               const std::function<int(int)>& roll) {
    const std::vector<CC> list = candidates(monsterType, isMiniBoss);
    // Only bosses and mini-bosses ask; any other kind has nothing to cast.
    if (list.empty()) return nullptr;
    const int count = static_cast<int>(list.size());
    const int drawn = roll(count);
    if (drawn < 0 || drawn >= count) return nullptr;
    auto cc = std::make_shared<UnitManager::CrowdControlData>();
    cc->currentCCType = list[static_cast<std::size_t>(drawn)];
    fill(*cc, static_cast<float>(level - 1));
    if (isMiniBoss) {
        cc->remainTime *= kMiniBossShare;
        cc->value = static_cast<float>(cc->value) * kMiniBossShare;
    }
    return cc;
}
