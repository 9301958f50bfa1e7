#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/pooled_ref.h"
#include "core/record/enum_names.h"
#include "core/singleton.h"
#include "data/data_manager.h"
#include "engine/render/color.h"
#include "engine/render/sprite.h"
#include "engine/ui/layout_group.h"
#include "units/unit_stat_data.h"

class BuffSlot;
class CharacterObject;

// Timed buffs and the boss-raid ranking buffs on characters, and the HUD's buff bar that shows the
// player's own ones with the timers of skills that last a while. Buffs are not saved.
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

    // Each character's active buffs (by record identity), at most one per type; a list goes with its
    // last buff.
    static std::map<std::shared_ptr<DataManager::CharacterData>, std::vector<std::shared_ptr<BuffData>>> m_totalBuffDataList;
    // The serial number of the next started buff.
    static inline int currentBuffId = 0;

    // The slots on show, in creation order, and the row that holds them (set by the scene).
    std::vector<PooledRef<BuffSlot>> totalBuffSlotList;
    engine::Ref<engine::ui::HorizontalLayoutGroup> buffSlotParent;

    // ---- timed buffs ----
    // Starts the buff on the character, or restarts it with the new value and time; the stats are
    // recomputed. With an icon, an own character's buff shows in the bar (a restarted one keeps
    // its slot).
    static void startBuff(CharacterObject* targetCharacter, BuffType buffType, float duration, double buffValue,
                          std::shared_ptr<const engine::Sprite> iconSprite);
    // The same for a ranking buff: 1 s and value 0, never counted down.
    static void startBuff(CharacterObject* targetCharacter, BuffType buffType, std::shared_ptr<const engine::Sprite> iconSprite);
    // The character's active buff of that kind, or null.
    static std::shared_ptr<BuffData> getBuffData(const CharacterObject* targetCharacter, BuffType buffType);
    static std::shared_ptr<BuffData> getBuffData(const DataManager::CharacterData& targetData, BuffType buffType);
    static bool isExistBuff(const CharacterObject* targetCharacter, BuffType buffType) {
        return getBuffData(targetCharacter, buffType) != nullptr;
    }
    // Ends the buff at once with its slot; the bar is re-laid and the stats of the record's unit
    // recomputed, also when there was no such buff.
    static void clearBuff(const CharacterObject* targetCharacter, BuffType buffType);
    static void clearBuff(const DataManager::CharacterData& targetCharacterData, BuffType buffType);
    // Counts the timed buffs down in game time (not while paused); one at 0 or less ends here.
    void onFrame() override;

    // ---- ranking buffs ----
    // The account's best boss-raid rank grants that ranking buff (false before the ranks were read).
    static bool isSpecialBuffOn(BuffType buffType);
    // Starts or clears each ranking buff on the current character by the ranks, then redraws its name.
    static void refreshSpecialBuff();
    static std::string getSpecialBuffName(BuffType buffType);
    static std::shared_ptr<const engine::Sprite> getSpecialBuffIconSprite(BuffType buffType);
    // The title's colour; clear for other kinds.
    static engine::Color getSpecialBuffTextColor(BuffType buffType);
    // The percentage on the six main stats; 0 for other kinds.
    static double getSpecialBuffMainStatBonus(BuffType buffType);
    // The flat stats of a ranking buff; empty for other kinds.
    static UnitStatData getSpecialBuffStat(BuffType buffType);
    static bool isSpecialBuff(BuffType buffType) { return buffType >= BuffType::LegendSlayer && buffType <= BuffType::KnightKing; }

    // ---- the buff bar ----
    // A slot for the buff, or nullptr when one shows it already.
    BuffSlot* spawnBuffSlot(const std::shared_ptr<BuffData>& buffData, std::shared_ptr<const engine::Sprite> sprite);
    // A slot with a skill's timer (the skill's icon) or another icon; its owner counts it with
    // BuffSlot::refreshCooltime and recycles it.
    BuffSlot* spawnBuffSlot(const DataManager::SkillData& skillData, float max);
    BuffSlot* spawnBuffSlot(std::shared_ptr<const engine::Sprite> sprite, float max);
    // Recycles the first slot showing the buff, then re-lays the row.
    void recycleBuffSlot(const std::shared_ptr<BuffData>& buffData);
    // Drops the slots whose buff ended (recycling them) and the skill slots their owners recycled,
    // then re-lays the row.
    void refreshBuffSlot();
    // Puts the ranking buffs' slots at the end of the row.
    void rearangeSpecialBuffSlot();

private:
    // Spawns a slot under the row and lists it.
    BuffSlot* addSlot();
    // Recycles a listed slot with its title.
    static void recycleSlot(BuffSlot& slot);
    void relayout();
    // What a clear does once the buff is out of its list: the slot, the empty list, the bar, the stats.
    static void finishClear(const DataManager::CharacterData& targetCharacterData, const std::shared_ptr<BuffData>& buff);
};

VELOR_ENUM(BuffManager::BuffType, "BuffManager+BuffType", None, ChargedSmash, WeakPoint, SpeedyAttack, AdditionalBlow,
           BlassOfOrd, LegendSlayer, RaidChalanger, KnightKing, Length);
