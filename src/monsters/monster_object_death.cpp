// The monster's death: the kill's progress and rewards in order, the experience hand-out and the
// fade-out back to the pool.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/audio_manager.h"
#include "core/fade_ui.h"
#include "core/game_manager.h"
#include "core/i18n_manager.h"
#include "core/object_pool.h"
#include "core/util/util_format.h"
#include "data/level_manager.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "engine/routine/routine.h"
#include "engine/util/random.h"
#include "items/drop_item_manager.h"
#include "items/inventory_manager.h"
#include "modes/achievement_manager.h"
#include "modes/boss_raid_manager.h"
#include "modes/daily_quest_manager.h"
#include "modes/dungeon_manager.h"
#include "modes/event_manager.h"
#include "modes/fever_manager.h"
#include "modes/quest_manager.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "ui/hud/ui_window_ingame.h"
#include "units/character_object.h"
#include "world/field_manager.h"

namespace {
using Mode = GameManager::GameModeType;
using Achievement = AchievementManager::AchievementType;
using Daily = DailyQuestManager::DailyQuestType;
using EtcType = InventoryManagerTypes::InventoryEtcItemType;

constexpr float kFadeOutSpeed = 3.0f;
// The party's share goes 0.8 to its best damager and 0.6 to each other member.
constexpr double kBestDamagerShare = 0.8;
// The factors apply to the party's share as a whole and need not add up to 1. A party of two that
// dealt all the damage to a monster worth 100 gets 80 and 60.
constexpr double kPartyMemberShare = 0.6;
// Part of the experience already gained, paid on top of it: 10 for a gain of 100.
constexpr double kFriendBonusShare = 0.1;
constexpr const char* kFriendBonusColor = "#72DAA2FF";
// Damage shares that earn auto-level experience and count a boss or mini-boss hunt; compared in
// single precision as the balance sets them.
constexpr float kBossAutoLevelShare = 0.2f;
// Lower than the auto-level share, so a character with 15 % of the HP is credited with the hunt
// but earns no auto-level experience.
constexpr float kBossHuntShare = 0.1f;
constexpr double kNormalAutoLevelShare = 0.5;
constexpr double kBossAutoLevelExp = 10.0;
constexpr double kMiniBossAutoLevelExp = 5.0;
constexpr double kNormalAutoLevelExp = 1.0;
// The job-change stone: percent chances, lowered by 5 % per level the owner is above the monster,
// drawn against [0, 1000000) / 10000.
constexpr double kStoneChanceMiniBoss = 50.0;
constexpr double kStoneChanceBoss = 100.0;
constexpr double kStoneChanceNormal = 1.8;
constexpr double kStoneChanceLevelFactor = 0.05;
constexpr int kStoneRollRange = 1000000;

// The unit whose hit killed the monster as a character with a record, or nullptr.
CharacterObject* killerOf(const MonsterObject& monster) {
    UnitObject* attacker = monster.m_attackerCharacter.get();
    CharacterObject* character = attacker == nullptr ? nullptr : attacker->myCharacterObject();
    return character != nullptr && character->currentCharacterData != nullptr ? character : nullptr;
}

bool isCurrentCharacter(const CharacterObject* character) {
    const CharacterManager* characters = CharacterManager::instance();
    return characters != nullptr && character != nullptr && characters->currentCharacterObject() == character;
}

// The number of ChangeJobStone items the first requirement of the job change asks for, 0 without one.
int requiredStoneCount(int jobIndex) {
    for (const CharacterManager::JobQuestData& requirement : CharacterManager::getJobQuestData(jobIndex))
        if (requirement.etcItemType == EtcType::ChangeJobStone) return requirement.completeCount;
    // With 0 the count test in addChangeJobStone cannot pass, so no stone is added for a job
    // change that asks for none.
    return 0;
}

// Adds the job-change stone to the drop list when the roll is won and the owner still needs stones.
void addChangeJobStone(DropItemManager::DropItemTypeList& drops, const DataManager::CharacterData& owner, const MonsterObject& monster) {
    // Filled in by isJobQuestOn and meaningful only when that returns true.
    int jobIndex = -1;
    if (!CharacterManager::isJobQuestOn(owner, jobIndex)) return;
    const double roll = engine::Random::range(0, kStoneRollRange) / 10000.0;
    // The mini-boss flag is tested first, so a monster with both flags set would use the mini-boss
    // chance.
    double chance = monster.isMiniBoss ? kStoneChanceMiniBoss : monster.isBoss ? kStoneChanceBoss : kStoneChanceNormal;
    // The chance is divided, not reduced by a fixed amount, so it shrinks without reaching zero.
    // An owner at level 30 against a level 20 monster divides by 1.5: 50 becomes 33.3 and 1.8
    // becomes 1.2. An owner at or below the monster's level keeps the full chance.
    if (owner.characterLevel > monster.unitLevel)
        chance /= 1.0 + kStoneChanceLevelFactor * static_cast<double>(owner.characterLevel - monster.unitLevel);
    if (roll < chance && InventoryManager::getEtcItemCount(owner, EtcType::ChangeJobStone) < requiredStoneCount(jobIndex))
        drops.push_back(std::make_shared<DropItemManager::DropItemDataType>(EtcType::ChangeJobStone));
}

// The experience a kill is worth before shares in the current mode; 0 where none is given.
double baseExp(const MonsterObject& monster) {
    switch (GameManager::currentGameMode) {
        case Mode::Field:
            return MonsterManager::getMonsterExp(monster.currentMonsterType, monster.unitLevel, monster.isMiniBoss, monster.isBoss);
        case Mode::BossRaid: {
            const auto raid = BossRaidManager::currentBossRaidData();
            // Without raid data the clear count is taken as 0.
            return MonsterManager::getMonsterExpForBossRaid(BossRaidManager::currentBossType, monster.unitLevel,
                                                            raid == nullptr ? 0 : raid->realClearCount, monster.isMiniBoss, monster.isBoss);
        }
        case Mode::Dungeon: {
            const auto balance = DungeonManager::currentDungeonBalanceData();
            // The level comes from the dungeon's balance data, not from the monster itself;
            // without that data it is 0.
            return DungeonManager::getClearedDungeonMonsterExp(DungeonManager::currentWorldType,
                                                               balance == nullptr ? 0 : balance->normalMonsterLevel, monster.isMiniBoss,
                                                               monster.isBoss, false);
        }
        default:
            return 0.0;
    }
}

bool isExpGivenHere() {
    switch (GameManager::currentGameMode) {
        case Mode::Field:
        case Mode::BossRaid:
            return true;
        case Mode::Dungeon: {
            const auto dungeon = DungeonManager::currentDungeonData();
            // Dungeon kills give experience only when the dungeon is already marked as cleared.
            return dungeon != nullptr && dungeon->isClear;
        }
        default:
            return false;
    }
}

// The dead monster leaves the field's list and goes back to its pool.
void leaveField(MonsterObject& monster) {
    // The monster is taken off the list before it is recycled, so the list never shows a body that
    // is back in its pool. Entries are matched by address, and a monster not listed changes
    // nothing.
    auto& list = MonsterManager::totalCurrentFieldMonsterList;
    list.erase(std::remove_if(list.begin(), list.end(), [&monster](const auto& m) { return m.get() == &monster; }), list.end());
    ObjectPool::Recycle(&monster);
}

// A boss's running pattern outlives its death: the faded body stays listed and out of its pool
// until its casts end, so their hits still have its stats. A field clear meanwhile takes it.
engine::Routine leaveWhenCastsEnd(PooledRef<MonsterObject> self) {
    while (self.get() != nullptr && MonsterManager::isCastingBossSkill(self.get())) co_await engine::nextFrame();
    if (MonsterObject* monster = self.get()) leaveField(*monster);
}

// The experience of each character in order of its first entry.
class ExpHandOut {
public:
    // Adds up repeated entries, so a record given 30 and then 20 is paid once with 50, and the
    // level penalty and bonuses are worked out on the sum. Records are compared by pointer, not by
    // content.
    void add(const std::shared_ptr<DataManager::CharacterData>& record, double exp) {
        for (auto& [r, x] : entries_)
            if (r == record) {
                x += exp;
                return;
            }
        entries_.emplace_back(record, exp);
    }
    const std::vector<std::pair<std::shared_ptr<DataManager::CharacterData>, double>>& entries() const { return entries_; }

private:
    // A vector keeps the order of first entry, in which the experience is later paid out.
    std::vector<std::pair<std::shared_ptr<DataManager::CharacterData>, double>> entries_;
};
}  // namespace

void MonsterObject::dieInit() {
    UnitObject::dieInit();
    clearOrbMark();
    AudioManager::playEffectSound("fx_die", 1.0f);
    // Null when the attacker is gone or has no character record. Kill credit is skipped then, but
    // the monster still reports its death and fades out.
    CharacterObject* killer = killerOf(*this);
    if (killer != nullptr) {
        // A kill by a party member counts for the current character's quests as well, so the
        // progress goes to the current record and not to the killer's.
        if (AIManager::isInParty(*killer->currentCharacterData) || isCurrentCharacter(killer))
            if (const auto current = CharacterManager::currentCharacterRecord()) {
                DailyQuestManager::increaseQuestValue(*current, Daily::HuntMonster, 1.0);
                QuestManager::increaseQuestValue(*current, isMiniBoss ? QuestType::HuntMiniBoss : QuestType::Hunt, FieldManager::currentFieldType(),
                                                 currentMonsterType, 1.0, false);
            }
        if (killer->isMine)
            if (FeverManager* fever = FeverManager::instance()) fever->increaseFever(1);
        MonsterManager::monsterKillEvent(killer, this);
    }
    // Rewards come before the fade because they read the damage list, the HP and the position of
    // this spawn, which must not have gone back to the pool yet.
    dropEvent();
    MonsterManager::monsterDead(killer, this);

    // Only this spawn of the monster leaves: a field cleared meanwhile has recycled it already.
    const PooledRef<MonsterObject> self(this);
    auto fadeEnd = [self] {
        MonsterObject* monster = self.get();
        if (monster == nullptr) return;
        MonsterManager* monsters = MonsterManager::instance();
        // The monster stays listed only if the waiting routine really started; with no manager, or
        // when the start fails, it leaves at once so that it cannot remain on the field for good.
        if (MonsterManager::isCastingBossSkill(monster) && monsters != nullptr && monsters->startRoutine(leaveWhenCastsEnd(self))) return;
        leaveField(*monster);
    };
    // Without a fade the same ending runs immediately, so the monster may already be recycled when
    // this method returns.
    if (FadeUI* fade = cachedFadeUI.get())
        fade->fadeOut(std::move(fadeEnd), kFadeOutSpeed);
    else
        fadeEnd();
}

void MonsterObject::dropEvent() {
    CharacterObject* killer = killerOf(*this);
    // A death without a known killer gives neither experience nor drops.
    if (killer == nullptr) return;
    // The owner has the largest share of the HP (capped at all of it); the first wins a tie.
    CharacterObject* owner = nullptr;
    double ownerShare = 0.0;
    for (const auto& [record, damage] : m_attackCharacterList) {
        CharacterObject* character = record == nullptr ? nullptr : CharacterManager::getCharacterObjectByData(*record);
        if (character == nullptr) continue;
        // For 500 HP, damage of 300 and 700 gives shares of 0.6 and 1.0. With no HP to divide by,
        // the raw damage is compared, so an owner is still found.
        const double share = maxHP > 0.0 ? std::min(damage / maxHP, 1.0) : damage;
        if (owner == nullptr || share > ownerShare) {
            owner = character;
            ownerShare = share;
        }
    }
    // More than one entry in the damage list means that others took part in the kill.
    if (killer->isMine && m_attackCharacterList.size() > 1) AchievementManager::increaseAchievementValue(Achievement::StealMonster, 1.0);
    ++MonsterManager::monsterMultipleKillData[killer->currentCharacterData];
    // Called before the mode checks below because experience is not limited to the field; shareExp
    // decides for itself where it applies.
    shareExp();

    const engine::Vector2 position = transform().position().xy();
    // Field drops belong to the character with the largest share, who need not be the one who
    // struck last.
    if (GameManager::currentGameMode == Mode::Field && owner != nullptr && owner->currentCharacterData != nullptr) {
        const auto& ownerRecord = owner->currentCharacterData;
        // Stands in for an owner without stats, so that the drop list can still be drawn.
        const UnitStatData noStat;
        DropItemManager::DropItemTypeList drops = DropItemManager::getMonsterDropItemTypeList(
            currentMonsterType, *ownerRecord, owner->currentStat != nullptr ? *owner->currentStat : noStat, unitLevel, isMiniBoss, isBoss, false);
        addChangeJobStone(drops, *ownerRecord, *this);
        // Counted after the stone has been added, so the index and count passed to each spawn
        // cover the complete list.
        const int count = static_cast<int>(drops.size());
        for (int i = 0; i < count; ++i) {
            const auto& drop = drops[static_cast<std::size_t>(i)];
            // A currency drop carries its amount in resourcesValue; anything else is spawned as a
            // single piece.
            const bool isCurrency = drop->gameResourcesType != GameResourcesManagerTypes::GameResourceType::None;
            DropItemManager::spawnDropItem(ownerRecord, drop, isCurrency ? drop->resourcesValue : 1.0, position, this, i, count);
        }
    }
    // Only the raid's own boss triggers the raid rewards, not another monster that dies in the
    // same mode.
    if (GameManager::currentGameMode == Mode::BossRaid && BossRaidManager::bossObject.get() == this) BossRaidManager::dropEvent();
}

void MonsterObject::shareExp() {
    // Leaving here also skips the hunt achievements, daily quests and auto-level experience below,
    // not just the experience itself.
    if (!isExpGivenHere()) return;
    const double exp = baseExp(*this);
    ExpHandOut handOut;
    // Party damage is pooled and capped at 1, then paid out to the members after the loop. Others
    // are paid straight from their own share.
    double partyShare = 0.0;
    CharacterObject* bestDamager = nullptr;
    double bestShare = 0.0;
    for (const auto& [record, damage] : m_attackCharacterList) {
        CharacterObject* character = record == nullptr ? nullptr : CharacterManager::getCharacterObjectByData(*record);
        if (character == nullptr) continue;
        // Damage beyond the HP counts as 1. Unlike the choice of the owner, a monster without HP
        // gives a share of 0 and so no experience.
        const double share = maxHP > 0.0 ? std::min(damage / maxHP, 1.0) : 0.0;
        if (AIManager::isInParty(*record)) {
            partyShare = std::min(partyShare + share, 1.0);
            // The first member wins a tie, since only a larger share replaces it.
            if (bestDamager == nullptr || share > bestShare) {
                bestDamager = character;
                bestShare = share;
            }
        } else {
            // Someone outside the party who dealt 400 of 1000 HP to a monster worth 100 gets 40
            // before penalty and bonuses.
            handOut.add(record, exp * share);
        }
        const bool isAuto = CharacterManager::isPlayingAuto(*record);
        if (character->isMine) AchievementManager::increaseAchievementValue(isAuto ? Achievement::HuntMonsterAutomatically : Achievement::HuntMonsterManualy, 1.0);
        if (isBoss || isMiniBoss) {
            // Auto-level experience is earned only by a character not playing automatically, and a
            // large share is required so that a few hits do not suffice.
            if (share >= kBossAutoLevelShare && !isAuto) CharacterManager::increaseAutoLevelExp(*record, isBoss ? kBossAutoLevelExp : kMiniBossAutoLevelExp);
            if (share >= kBossHuntShare) {
                const Achievement achievement = isMiniBoss ? Achievement::HuntMiniBoss : Achievement::HuntBoss;
                // The achievement needs the field and the player's own character, while the daily
                // quest below counts in each mode that gets this far and for any record with
                // enough share.
                if (GameManager::currentGameMode == Mode::Field && character->isMine) AchievementManager::increaseAchievementValue(achievement, 1.0);
                DailyQuestManager::increaseQuestValue(*record, isMiniBoss ? Daily::HuntMiniBoss : Daily::HuntBoss, 1.0);
            }
        } else if (share >= kNormalAutoLevelShare && !isAuto) {
            CharacterManager::increaseAutoLevelExp(*record, kNormalAutoLevelExp);
        }
    }

    bool isPartyWithFriend = false;
    const auto current = CharacterManager::currentCharacterRecord();
    // No party payment is made unless a member dealt damage; the share would be 0 anyway.
    if (bestDamager != nullptr && current != nullptr) {
        for (CharacterObject* member : AIManager::getPartyCharacterList(*current)) {
            if (member == nullptr || member->currentCharacterData == nullptr) continue;
            // Members who dealt no damage are paid too. With a party share of 0.6 of 100
            // experience, the best damager gets 48 and each other member 36.
            handOut.add(member->currentCharacterData, exp * partyShare * (member == bestDamager ? kBestDamagerShare : kPartyMemberShare));
            if (AIManager::getFriendData(member->currentCharacterData->characterName) != nullptr) isPartyWithFriend = true;
        }
    }

    const bool isExpEvent = EventManager::isEventOn(EventManager::EventType::ExpEvent);
    for (const auto& [record, share] : handOut.entries()) {
        // The penalty depends on the receiver's level, so it is worked out for each record and not
        // once for the kill.
        double x = MonsterManager::getCalculatedExpForLevelPanalty(unitLevel, record->characterLevel, share);
        const CharacterObject* character = CharacterManager::getCharacterObjectByData(*record);
        const double extraExp = character != nullptr && character->currentStat != nullptr
                                    ? character->currentStat->getValue(StatManager::StatType::ExtraEXP)
                                    : 0.0;
        // ExtraEXP is a percentage and the event multiplies the result: 40 after the penalty with
        // 25 ExtraEXP gives 50, and an event factor of 2 makes it 100.
        x += x * extraExp / 100.0;
        if (isExpEvent) x *= EventManager::getEventMultiply(EventManager::EventType::ExpEvent);
        const bool isInParty = AIManager::isInParty(*record);
        const bool isBest = bestDamager != nullptr && bestDamager->currentCharacterData == record;
        // The fourth argument is true only for party members other than the best damager.
        LevelManager::increaseExp(*record, x, true, isInParty && !isBest, true);
        const bool isFriend = AIManager::getFriendData(record->characterName) != nullptr;
        // The player's own record gets the bonus when a friend is in the party; another record
        // gets it only if it is itself a friend in the party.
        if (!(record->isMine ? isPartyWithFriend : isInParty && isFriend)) continue;
        // Taken from x after penalty, ExtraEXP and event, so the bonus grows with all of them.
        const double bonus = x * kFriendBonusShare;
        LevelManager::increaseExp(*record, bonus, true, false, false);
        if (record->isMine)
            if (UIWindowIngame* hud = UIWindowIngame::instance())
                hud->setGainText(Util::plantColorTag(I18NManager::Get("FRIEND_PARTY_BONUS_EXP"), kFriendBonusColor), bonus);
    }
}
