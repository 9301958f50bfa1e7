#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/pooled_ref.h"
#include "core/singleton.h"
#include "data/balance_manager.h"
#include "data/data_manager.h"
#include "engine/math/vector.h"
#include "engine/render/sprite.h"
#include "items/drop_item_manager.h"
#include "items/item_manager_types.h"
#include "monsters/monster_manager_types.h"
#include "skills/buff_manager.h"
#include "world/world_manager_types.h"

class CharacterObject;
class MonsterObject;

// The boss raid: the raid party, the ticket entry, the shared death budget, the boss's drops for
// every member, the clear and leaving; and the rankings (boss_raid_manager_ranking.cpp): the best
// difficulties recorded, the top lists and own ranks, the ranking rewards and the special buffs.
class BossRaidManager : public Singleton<BossRaidManager> {
    VELOR_CLASS(BossRaidManager)
public:
    using MonsterType = MonsterManagerTypes::MonsterType;
    using CharacterDataRef = std::shared_ptr<DataManager::CharacterData>;
    using DropItemDataRef = std::shared_ptr<DropItemManager::DropItemData>;

    // A raid boss's picture for the entry window.
    struct BossRaidThumbnailSpriteData {
        MonsterType bossType = MonsterType::None;
        std::shared_ptr<const engine::Sprite> thhumbnailSprite;
    };

    // Hours another user's character must wait before the next one may join.
    static inline double bossRaidOtherUserJounInterval = 12.0;
    // The raid fight runs: from the start sequence's first step until the clear or failure step.
    static inline bool isPlayingBossRaid = false;
    // Deaths the party may still afford.
    static inline int remainDeathCount = 0;
    // The boss of the raid being started or played, and the spawned boss.
    static inline MonsterType currentBossType = MonsterType::None;
    static inline PooledRef<MonsterObject> bossObject;
    // The raid party in joining order, without the current character.
    static inline std::vector<CharacterDataRef> bossRaidPartyList;
    // The current character's HP, mana and field position at the start, put back after the raid.
    static inline double m_prevCharacterHP = 0.0;
    static inline double m_prevCharacterMana = 0.0;
    static inline engine::Vector3 m_prevCharacterPosition{};
    // The current character's drops of this raid, for the result window.
    static inline std::vector<DropItemDataRef> m_totalDropItemList;
    // How many drops each party member got in this raid, by name (kept for the checks).
    static inline std::map<std::string, std::size_t> m_memberDropCountList;
    // Set once the ranking check has read the player's own ranks.
    static inline bool isInitedBossRaidBuffData = false;

    // The ranking reward tiers (a rank at most the tier), in this order.
    static inline const std::vector<int> bossRaidRankingRewardDifficulty = {1, 10, 100, 500};
    // The backend ranking table id of each raid boss (settings; the local backend makes a table of
    // any id at its first record).
    static inline std::map<MonsterType, std::string> m_rankingUIDData = {
        {MonsterType::KingMushroom, "KingMushroom"}, {MonsterType::SteelMammoth, "SteelMammoth"},
        {MonsterType::KingScorpion, "KingScorpion"}, {MonsterType::KingHermitCrab, "KingHermitCrab"},
        {MonsterType::KingSlime, "KingSlime"}};
    // Unscaled seconds since the last periodic ranking refresh.
    static inline float bossRaidRankingRefreshTimer = 0.0f;
    // The seconds between periodic refreshes when the operator's value is missing or unusable.
    static constexpr float kDefaultRankingRefreshTime = 60.0f;

    // The five boss pictures; filled from the atlas ("BossRaidThumbnail_" + boss) at the first
    // look-up when empty.
    std::vector<BossRaidThumbnailSpriteData> totalBossThumbnailSpriteList;

    // ---- queries ----
    // The first entry of the record's raid list for that boss, or null.
    static std::shared_ptr<DataManager::BossRaidData> getBossRaidData(const DataManager::CharacterData& targetCharacterData, MonsterType bossType);
    // The same in the record's best-record list.
    static std::shared_ptr<DataManager::BossRaidData> getBossRaidBestData(const DataManager::CharacterData& targetCharacterData,
                                                                          MonsterType bossType);
    // The level of a raid boss at difficulty 0: 90, 100, 110, 120 and 130 along the chain; 0 for
    // any other kind.
    static int getBossBaseLevel(MonsterType bossType);
    // The level of a raid boss at a difficulty: base level + 2 x difficulty.
    static int getBossLevel(MonsterType bossType, int difficulty) { return getBossBaseLevel(bossType) + 2 * difficulty; }
    // The current character's record of the current boss, or null.
    static std::shared_ptr<DataManager::BossRaidData> currentBossRaidData();
    // The level of the current boss at the current character's difficulty; 1 without a record.
    static int currentBossLevel();
    // The balance row and the drop table of the current boss, or null.
    static std::shared_ptr<BalanceManager::BossRaidData> currentBossRaidBalanceData();
    static BalanceManager::DropTable currentBossRaidDropBalanceData();
    // 3 per member of the raid party, plus 3.
    static int maxDeathCount();
    // 20 + the current character's difficulty of the current boss; 20 without a record.
    static int getRandomDropCount();
    // The current character's lastStartedBossType, set to KingMushroom first when it is None.
    static MonsterType getCurrentTargetBossType();
    // The neighbours in the chain; None with isExist false past either end and for other kinds.
    static MonsterType getPrevBossType(MonsterType bossType, bool& isExist);
    static MonsterType getNextBossType(MonsterType bossType, bool& isExist);
    // True when the previous boss of the chain has difficulty below 1 for the current character.
    static bool isLockedBoss(MonsterType bossType);
    // The current character's difficulty of a boss; 0 without a record.
    static int getDifficulty(MonsterType bossType);
    // The boss's picture, or none.
    std::shared_ptr<const engine::Sprite> getBossRaidThumbnailSprite(MonsterType bossType);
    // 0.2 x the fighting power of the boss at the current character's difficulty.
    static double getBossRaidRecommandFightingPower(MonsterType bossType);
    // The ranking buff of a rank: 1 LegendSlayer, 2 to 10 RaidChalanger, 11 to 50 KnightKing,
    // otherwise None (a rank below 1 is no rank).
    static BuffManager::BuffType getBossRaidBuffType(int rank);
    // The world a raid boss comes from, None for any other kind.
    static WorldManagerTypes::WorldType getWorldTypeFromBoss(MonsterType bossType);

    // ---- the party ----
    // Appends the record once; "JOINED_IN_RAID_PARTY" either way, and the open entry window redrawn.
    static void addToRaidParty(const CharacterDataRef& record);
    // Removes the record when present; "REMOVED_IN_RAID_PARTY", and the open entry window redrawn.
    static void removeFromRaidParty(const CharacterDataRef& record);
    // True when the party holds another user's character.
    static bool hasOtherUserInParty();
    // The character information window's join button for another user's character: refused with
    // "CANNOT_JOIN_OTHER_USER" before targetOtherUserBossPartyJoinTime; else asks
    // "JOIN_TO_BOSS_RAID_OTHER_USER", and with another user's member already in the party
    // "CHANGE_BOSS_RAID_FRIEND", whose OK replaces it.
    static void joinOtherUserToRaidParty(const CharacterDataRef& record);
    // The friends window's join-all: every friend with a loaded simulated-player record.
    static void addAllFriendsToRaidParty();
    // The HUD menu's gate of the entry window: field mode only; "BOSS_RAID_CLOSED" while the
    // server switch is off, "BOSS_RAID_REQUIRED_LEVEL" for a character that may not enter yet.
    // True when the window may open.
    static bool canOpenBossRaidEntry(bool withDialog);

    // ---- the run ----
    // Pays one BossRaidTicket and starts the raid of that boss; "NOT_ENOUGH_BOSS_RAID_TICKET"
    // without one. Nothing while a raid plays.
    static void bossRaidStart(MonsterType bossType);
    // A raid character died: one death fewer; below 1 the raid fails. The HUD panel is redrawn.
    static void dieEvent();
    // Places a (revived) character on a random ground of the raid field, not the bottom one unless
    // it is the only one; without grounds it stays where it is.
    static void setCharacterPosition(CharacterObject* targetCharacter);
    // The boss's drops: the draws of its table plus three pieces, for every member and the player.
    static void dropEvent();
    // Ends the running raid once: with isClear the difficulty and clear counts rise and the save
    // is forced; the result window opens either way.
    static void clearBossRaid(bool isClear);
    // Leaves the raid after the result window: back to the field where the character stood.
    virtual void bossRaidEnd();

    // ---- the drop rules ----
    // The entry's chance in percent: boosted entries take the drop event's multiplier while it is
    // on, AwakenScroll half of it again.
    static double getDropChance(const BalanceManager::ItemDropChanceData& entry);
    // Whether the entry's kind is boosted by the drop event.
    static bool isDropEventBoosted(const DropItemManagerTypes::DropItemDataType& kind);
    // The kinds of one boss kill: count draws over the (shuffled) table, then Weapon, Armor and
    // Accessory; empty without a table.
    static DropItemManager::DropItemTypeList getBossRaidDropTypeList();
    // The draws of the drop rules (an integer in [min, max)); empty puts back the engine's.
    static void setRandomSource(std::function<int(int min, int max)> source);

    // ---- the rankings ----
    // Records a new best difficulty of the boss for this account (not a guest, the save linked to
    // the signed-in account, difficulty above 0 and above the stored best): the best is stored
    // first, then the score is sent behind the busy overlay and endAction runs on success. Any
    // other case sends nothing and runs endAction at once.
    static void recordRanking(MonsterType bossType, int difficulty, std::function<void()> endAction);
    // Reloads the boss's top list (positions from 1) and the own rank, then checks the ranks
    // (isFirstInit: the other bosses' own ranks are reloaded first). endAction runs once both have
    // answered; any failure shows "FAILED_CONNECTION_BOSS_RAID_RANKING" and endAction never runs.
    static void refreshBossRaidRanking(MonsterType bossType, std::function<void()> endAction, bool isFirstInit);
    // Reloads the own rank of the boss into the connection record and the save (below 1: 0), then
    // successAction; a failure shows "FAILED_CONNECTION_BOSS_RAID_RANKING".
    static void getBossRaidMyRanking(MonsterType bossType, std::function<void()> successAction);
    // With isJustRewardCheck the check at once; otherwise the own ranks of every raid boss but
    // exceptBossType are reloaded and the check runs once all have answered. A null
    // prevRankingData is the stored ranks now.
    using RankingSnapshot = std::map<MonsterType, int>;
    static void refreshRankingReward(MonsterType exceptBossType, std::optional<RankingSnapshot> prevRankingData, bool isJustRewardCheck);
    // Compares the best stored rank with its boss's rank in prevRankingData, tells the change in a
    // dialog, posts the reward tiers earned and not yet received, and switches the special buffs.
    // Nothing for a guest or a save of another account.
    static void checkRankingReward(const RankingSnapshot& prevRankingData);
    // The periodic refresh, from the engine's frame: with a loaded save in the in-game scene, a
    // started backend connection and a stored rank in 1..50, every boss_raid_ranking_refresh_time
    // unscaled seconds (forceCheck: now) all own ranks are reloaded and checked; no new round
    // starts while the last one has not answered.
    static void updateForRefreshRanking(bool forceCheck);
    // The operator's seconds between refreshes; 60 when missing, not finite or below 1 (logged once).
    static float rankingRefreshTime();
    // The score a tier needs: 30, 20, 15 and 5 for the tiers 1, 10, 100 and 500; 100 otherwise.
    static int getBossRaidRewardRequireDifficulty(int tier);
    // The reward of a tier, or null for a value that is no tier.
    static std::shared_ptr<ItemManagerTypes::ItemData> getBossRaidRankingRewardData(int tier);
    // Reads a top-list answer into the boss's list, positions from 1; false (the list left empty)
    // for a failed answer, one without an "order" list or with a row that does not read.
    static bool readBossRaidRankingAnswer(MonsterType bossType, const std::any& answer);
    // Reads an own-rank answer into the connection record and the save; false, nothing changed,
    // for a failed answer or one that does not read.
    static bool readBossRaidMyRankingAnswer(MonsterType bossType, const std::any& answer);
    // A periodic round is waiting for answers.
    static bool isRankingRefreshUnderWay();

    void onFrame() override;

private:
    static void startSequence();
    static void startAfterFadeIn();
    static void endAfterFadeIn();
};
