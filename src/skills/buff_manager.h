#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/record/enum_names.h"
#include "core/singleton.h"
#include "data/data_manager.h"
#include "units/unit_stat_data.h"

class CharacterObject;

// Timed buffs on characters.
class BuffManager : public Singleton<BuffManager> {
    VELOR_CLASS(BuffManager)
public:
    // ChargedSmash (warrior) and WeakPoint (archer) share one slot and so one value. Types 0 to 3 are
    // timed; LegendSlayer, RaidChalanger and KnightKing are the boss-raid ranking buffs.
    enum class BuffType : std::int32_t {
        None = -1, ChargedSmash = 0, WeakPoint = 0, SpeedyAttack = 1, AdditionalBlow = 2, BlassOfOrd = 3,
        LegendSlayer = 4, RaidChalanger = 5, KnightKing = 6, Length = 7,
    };

    // One active buff; not saved.
    struct BuffData {
        BuffType buffType = BuffType::ChargedSmash;
        // Seconds left.
        float duration = 0.0f;
        // The strength, a percentage.
        double buffValue = 0.0;
        int buffId = 0;
    };

    // Each character's active buffs (by record identity), at most one per type.
    static std::map<std::shared_ptr<DataManager::CharacterData>, std::vector<std::shared_ptr<BuffData>>> m_totalBuffDataList;

    // The character's active buff of that kind, or null.
    static std::shared_ptr<BuffData> getBuffData(const CharacterObject* targetCharacter, BuffType buffType);
    // The account's best boss-raid ranking grants that special buff. Stand-in: false yet (comes with
    // the special ranking buffs, issue 60).
    static bool isSpecialBuffOn(BuffType buffType);
    // The flat stats of a special ranking buff. Stand-in: empty yet (comes with the special ranking
    // buffs, issue 60).
    static UnitStatData getSpecialBuffStat(BuffType buffType);
    // Removes that buff from the character.
    static void clearBuff(const CharacterObject* targetCharacter, BuffType buffType);
    void refreshBuffSlot();
};

VELOR_ENUM(BuffManager::BuffType, "BuffManager+BuffType", None, ChargedSmash, WeakPoint, SpeedyAttack, AdditionalBlow,
           BlassOfOrd, LegendSlayer, RaidChalanger, KnightKing, Length);
