/*
 * Decides which ranking buff the player's boss raid rank earns, puts it on the current character
 * and describes how each ranking buff looks and what it gives. refreshSpecialBuff drives the first
 * part: it takes ranking buffs away from characters that are no longer current, then asks
 * isSpecialBuffOn for each type and starts or clears it. The getters all read one constant table
 * through specialRow and give a neutral value for a type that is not a ranking buff.
 */
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "characters/character_manager.h"
#include "core/i18n_manager.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "modes/achievement_manager.h"
#include "modes/boss_raid_manager.h"
#include "skills/buff_manager.h"
#include "units/character_object.h"

namespace {

using BuffType = BuffManager::BuffType;
using Stat = StatManager::StatType;

// One ranking buff's look and bonuses. The vector lets rows carry different numbers of extra
// stats.
struct SpecialBuffRow {
    const char* nameKey;
    AchievementManager::AchievementTierType iconTier;
    engine::Color textColor;
    double mainStatBonus;
    std::vector<std::pair<Stat, double>> bonusStats;
};

// The ranking buffs from LegendSlayer on.
const SpecialBuffRow kSpecialBuffRows[] = {
    {"SPECIAL_BUFF_NAME_1", AchievementManager::AchievementTierType::Diamond, engine::Color::bytes(255, 78, 64), 30.0,
     {{Stat::ExtraDamageForBoss, 50.0}, {Stat::ArmorPenetration, 15.0}, {Stat::ExtraSkillDamage, 20.0}}},
    {"SPECIAL_BUFF_NAME_2", AchievementManager::AchievementTierType::Gold, engine::Color::bytes(237, 201, 66), 10.0,
     {{Stat::ExtraDamageForBoss, 30.0}, {Stat::ArmorPenetration, 10.0}}},
    {"SPECIAL_BUFF_NAME_3", AchievementManager::AchievementTierType::Bronze, engine::Color::bytes(145, 141, 126), 5.0,
     {{Stat::ExtraDamageForBoss, 15.0}, {Stat::ArmorPenetration, 5.0}}},
};

const SpecialBuffRow* specialRow(BuffType buffType) {
    if (!BuffManager::isSpecialBuff(buffType)) return nullptr;
    // The rows must stand in the order of the enum values counted from LegendSlayer: LegendSlayer
    // itself gives index 0, the next value index 1. The check above keeps other types from
    // indexing outside the table.
    return &kSpecialBuffRows[static_cast<int>(buffType) - static_cast<int>(BuffType::LegendSlayer)];
}

// The smallest own rank of 1 or more over the raid bosses; 0 without one.
int bestOwnRank() {
    const auto& data = DataManager::currentGameData;
    if (data == nullptr || data->bossRaidMyRankingData == nullptr) return 0;
    // 0 means that no rank has been found yet, and ranks below 1 are skipped: 0, 7 and 3 give 3.
    int best = 0;
    for (const auto& [boss, rank] : *data->bossRaidMyRankingData)
        if (rank >= 1 && (best == 0 || rank < best)) best = rank;
    return best;
}

}  // namespace

bool BuffManager::isSpecialBuffOn(BuffType buffType) {
    if (!isSpecialBuff(buffType) || !BossRaidManager::isInitedBossRaidBuffData) return false;
    // The best rank maps to a single type, so at most one ranking buff is on at a time. Until the
    // raid's buff data is initialised, none is.
    return BossRaidManager::getBossRaidBuffType(bestOwnRank()) == buffType;
}

void BuffManager::refreshSpecialBuff() {
    const CharacterManager* characters = CharacterManager::instance();
    CharacterObject* character = characters != nullptr ? characters->currentCharacterObject() : nullptr;
    if (character == nullptr) return;
    // Only the current character carries a ranking buff: one that was current before gives its up.
    std::vector<std::shared_ptr<DataManager::CharacterData>> former;
    // The records are gathered first and cleared in a second loop, which keeps the clearBuff calls
    // out of the walk over this map.
    for (const auto& [record, buffs] : m_totalBuffDataList)
        if (record != character->currentCharacterData &&
            std::any_of(buffs.begin(), buffs.end(), [](const auto& buff) { return buff != nullptr && isSpecialBuff(buff->buffType); }))
            former.push_back(record);
    for (const auto& record : former) {
        for (const BuffType type : {BuffType::LegendSlayer, BuffType::RaidChalanger, BuffType::KnightKing})
            if (getBuffData(*record, type) != nullptr) clearBuff(*record, type);
        // A former character need not have a unit at the moment; then there is no name to redraw.
        if (CharacterObject* unit = CharacterManager::getCharacterObjectByData(*record)) unit->refreshNameText();
    }
    // The types that are not on are cleared explicitly, so a change of rank replaces the old buff
    // instead of adding to it.
    for (const BuffType type : {BuffType::LegendSlayer, BuffType::RaidChalanger, BuffType::KnightKing}) {
        if (isSpecialBuffOn(type))
            startBuff(character, type, getSpecialBuffIconSprite(type));
        else
            clearBuff(character, type);
    }
    // Comes last, so that the name is redrawn with the buffs already settled.
    character->refreshNameText();
}

std::string BuffManager::getSpecialBuffName(BuffType buffType) {
    const SpecialBuffRow* row = specialRow(buffType);
    return row != nullptr ? I18NManager::Get(row->nameKey) : std::string();
}

std::shared_ptr<const engine::Sprite> BuffManager::getSpecialBuffIconSprite(BuffType buffType) {
    const SpecialBuffRow* row = specialRow(buffType);
    return row != nullptr ? AchievementManager::getAchievementTierIconSprite(row->iconTier) : nullptr;
}

engine::Color BuffManager::getSpecialBuffTextColor(BuffType buffType) {
    const SpecialBuffRow* row = specialRow(buffType);
    // A fully transparent colour stands for a type without a row.
    return row != nullptr ? row->textColor : engine::Color::clear();
}

double BuffManager::getSpecialBuffMainStatBonus(BuffType buffType) {
    const SpecialBuffRow* row = specialRow(buffType);
    return row != nullptr ? row->mainStatBonus : 0.0;
}

UnitStatData BuffManager::getSpecialBuffStat(BuffType buffType) {
    UnitStatData stat;
    // Only the row's own stats are set: three for LegendSlayer, two for each of the other rows.
    // The main stat bonus is not among them and has its own getter.
    if (const SpecialBuffRow* row = specialRow(buffType))
        for (const auto& [type, value] : row->bonusStats) stat.setValue(type, value);
    return stat;
}
