// The boss raid's records, queries and party; the run is in boss_raid_manager_run.cpp and the
// drops in boss_raid_manager_drops.cpp.
#include "modes/boss_raid_manager.h"

#include <algorithm>
#include <array>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/game_manager.h"
#include "core/i18n_manager.h"
#include "core/record/enum_names.h"
#include "core/util/util_format.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "core/util/util_timer.h"
#include "monsters/monster_manager.h"
#include "online/server_manager.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/windows/ui_window_boss_raid_entry.h"
#include "units/character_object.h"
#include "units/unit_manager.h"

namespace {

// Registers, during static initialisation, a callback that puts the raid's static state back to
// its idle values. A new static that belongs to one run needs a line here too, or its value
// outlives a reset.
const bool raidReset = engine::StaticReset::add([] {
    BossRaidManager::isPlayingBossRaid = false;
    BossRaidManager::remainDeathCount = 0;
    BossRaidManager::currentBossType = MonsterManager::MonsterType::None;
    BossRaidManager::bossObject.reset();
    BossRaidManager::isInitedBossRaidBuffData = false;
    BossRaidManager::bossRaidPartyList.clear();
    BossRaidManager::m_prevCharacterHP = 0.0;
    BossRaidManager::m_prevCharacterMana = 0.0;
    BossRaidManager::m_prevCharacterPosition = {};
    BossRaidManager::m_totalDropItemList.clear();
    BossRaidManager::m_memberDropCountList.clear();
});

using MT = MonsterManager::MonsterType;
using Dialog = UIWindowDialog;

// The raid bosses in chain order.
constexpr std::array<MT, 5> kBossChain = {MT::KingMushroom, MT::SteelMammoth, MT::KingScorpion, MT::KingHermitCrab, MT::KingSlime};

// Position in the chain, 0 for KingMushroom to 4 for KingSlime, or -1 for a type that is no raid
// boss. The neighbour lookups below have to handle that -1.
int chainIndex(MT bossType) {
    const auto it = std::find(kBossChain.begin(), kBossChain.end(), bossType);
    return it == kBossChain.end() ? -1 : static_cast<int>(it - kBossChain.begin());
}

// The entry window shows the party: redrawn without reloading the rankings while it is open.
void refreshEntryWindow() {
    // The window may not exist, and isOpen is an optional that counts as closed while unset.
    if (UIWindowBossRaidEntry* entry = UIWindowBossRaidEntry::instance(); entry != nullptr && entry->isOpen.value_or(false))
        entry->refreshUI(false, false);
}

// Linear search that returns the first entry of the boss. The result shares the object held in the
// list, so a change made through it is a change to the character's record. A null list or null
// entries are tolerated.
std::shared_ptr<DataManager::BossRaidData> findRaidData(const DataManager::CharacterData::List<DataManager::BossRaidData>& list,
                                                        MonsterManager::MonsterType bossType) {
    if (!list) return nullptr;
    for (const auto& entry : *list)
        if (entry && entry->bossType == bossType) return entry;
    return nullptr;
}

}  // namespace

// Searches the running records, the ones whose realClearCount drives level, difficulty and drops
// in this file. Null until the character has an entry for the boss.
std::shared_ptr<DataManager::BossRaidData> BossRaidManager::getBossRaidData(const DataManager::CharacterData& targetCharacterData,
                                                                           MonsterManager::MonsterType bossType) {
    return findRaidData(targetCharacterData.totalBossRaidDataList, bossType);
}

// Same search in the separate list of best results; it never falls back to the running records.
std::shared_ptr<DataManager::BossRaidData> BossRaidManager::getBossRaidBestData(const DataManager::CharacterData& targetCharacterData,
                                                                               MonsterManager::MonsterType bossType) {
    return findRaidData(targetCharacterData.totalBestBossRaidDataList, bossType);
}

// Ten levels more per step of the chain; a type outside the chain gives 0.
int BossRaidManager::getBossBaseLevel(MonsterManager::MonsterType bossType) {
    using MT = MonsterManager::MonsterType;
    switch (bossType) {
        case MT::KingMushroom: return 90;
        case MT::SteelMammoth: return 100;
        case MT::KingScorpion: return 110;
        case MT::KingHermitCrab: return 120;
        case MT::KingSlime: return 130;
        default: return 0;
    }
}

// Looks up the current character's record for currentBossType, so that static has to be set first.
// Null without a character or without an entry for the boss. The void cast merely marks the reset
// registration as used.
std::shared_ptr<DataManager::BossRaidData> BossRaidManager::currentBossRaidData() {
    (void)raidReset;
    const auto record = CharacterManager::currentCharacterGameData();
    return record != nullptr ? getBossRaidData(*record, currentBossType) : nullptr;
}

// The level grows out of the number of clears through getBossLevel; without a record it falls back
// to 1, not to the boss's base level.
int BossRaidManager::currentBossLevel() {
    const auto raidData = currentBossRaidData();
    return raidData != nullptr ? getBossLevel(currentBossType, raidData->realClearCount) : 1;
}

// The tests run from the best rank down, so each needs just its upper bound: rank 1 gets
// LegendSlayer, 2 to 10 RaidChalanger, 11 to 50 KnightKing. Ranks below 1 or above 50 get None.
BuffManager::BuffType BossRaidManager::getBossRaidBuffType(int rank) {
    using Buff = BuffManager::BuffType;
    if (rank < 1) return Buff::None;
    if (rank == 1) return Buff::LegendSlayer;
    if (rank <= 10) return Buff::RaidChalanger;
    if (rank <= 50) return Buff::KnightKing;
    return Buff::None;
}

// One world per chain boss. A boss added to kBossChain needs a case here and in getBossBaseLevel,
// or it falls to the defaults.
WorldManagerTypes::WorldType BossRaidManager::getWorldTypeFromBoss(MonsterManager::MonsterType bossType) {
    using MT = MonsterManager::MonsterType;
    using World = WorldManagerTypes::WorldType;
    switch (bossType) {
        case MT::KingMushroom: return World::Rirozu;
        case MT::SteelMammoth: return World::Trabian;
        case MT::KingScorpion: return World::Demos;
        case MT::KingHermitCrab: return World::Florans;
        case MT::KingSlime: return World::Cruzna;
        default: return World::None;
    }
}

// Null when the balance data, its raid table or the row for currentBossType is absent, so callers
// have to check the result.
std::shared_ptr<BalanceManager::BossRaidData> BossRaidManager::currentBossRaidBalanceData() {
    const auto balance = BalanceManager::currentBalanceData();
    if (balance == nullptr || balance->bossRaidData == nullptr) return nullptr;
    const auto it = balance->bossRaidData->find(currentBossType);
    return it != balance->bossRaidData->end() ? it->second : nullptr;
}

BalanceManager::DropTable BossRaidManager::currentBossRaidDropBalanceData() {
    const auto balance = BalanceManager::currentBalanceData();
    if (balance == nullptr || balance->bossRaidDropData == nullptr) return nullptr;
    const auto it = balance->bossRaidDropData->find(currentBossType);
    return it != balance->bossRaidDropData->end() ? it->second : nullptr;
}

// Three deaths plus three per entry of bossRaidPartyList: an empty list gives 3, two entries give
// 9. The value moves whenever the party changes.
int BossRaidManager::maxDeathCount() { return 3 * static_cast<int>(bossRaidPartyList.size()) + 3; }

// 20 plus one per clear of the current boss, with no upper limit here: 7 clears give 27, no record
// gives 20.
int BossRaidManager::getRandomDropCount() {
    const auto raid = currentBossRaidData();
    return 20 + (raid != nullptr ? raid->realClearCount : 0);
}

// Not a pure read: a record that still holds None is set to KingMushroom, in memory, without a
// save here. Without a character the same default is returned and nothing is stored.
MonsterManager::MonsterType BossRaidManager::getCurrentTargetBossType() {
    const auto record = CharacterManager::currentCharacterRecord();
    if (record == nullptr) return MT::KingMushroom;
    if (record->lastStartedBossType == MT::None) record->lastStartedBossType = MT::KingMushroom;
    return record->lastStartedBossType;
}

// The test index > 0 rejects both the first boss (0) and a type outside the chain (-1).
// SteelMammoth, at 1, yields KingMushroom.
MonsterManager::MonsterType BossRaidManager::getPrevBossType(MT bossType, bool& isExist) {
    const int index = chainIndex(bossType);
    isExist = index > 0;
    return isExist ? kBossChain[static_cast<std::size_t>(index - 1)] : MT::None;
}

MonsterManager::MonsterType BossRaidManager::getNextBossType(MT bossType, bool& isExist) {
    const int index = chainIndex(bossType);
    // The index >= 0 test is needed: for an unknown type -1 + 1 is 0, which would pass the size
    // test and return KingMushroom.
    isExist = index >= 0 && index + 1 < static_cast<int>(kBossChain.size());
    return isExist ? kBossChain[static_cast<std::size_t>(index + 1)] : MT::None;
}

// Difficulty is simply the current character's clear count for the boss, 0 before the first clear.
int BossRaidManager::getDifficulty(MT bossType) {
    const auto record = CharacterManager::currentCharacterGameData();
    const auto raid = record != nullptr ? getBossRaidData(*record, bossType) : nullptr;
    return raid != nullptr ? raid->realClearCount : 0;
}

bool BossRaidManager::isLockedBoss(MT bossType) {
    bool isExist = false;
    const MT previous = getPrevBossType(bossType, isExist);
    // A boss opens after one clear of the one before it. KingMushroom has no predecessor, so
    // isExist is false and it is never locked; the && also keeps getDifficulty from being asked
    // about None.
    return isExist && getDifficulty(previous) < 1;
}

std::shared_ptr<const engine::Sprite> BossRaidManager::getBossRaidThumbnailSprite(MT bossType) {
    // Filled on the first call and reused afterwards. The sprite name is built from the
    // enumerator's name, so renaming a boss enumerator changes which sprite is looked up.
    if (totalBossThumbnailSpriteList.empty())
        for (const MT boss : kBossChain)
            totalBossThumbnailSpriteList.push_back({boss, engine::Sprites::find("BossRaidThumbnail_" + std::string(record::enumName(boss)))});
    for (const BossRaidThumbnailSpriteData& entry : totalBossThumbnailSpriteList)
        if (entry.bossType == bossType) return entry.thhumbnailSprite;
    return nullptr;
}

// Takes the boss's stats at the level and difficulty of the character's next run and recommends a
// fifth of their fighting power: 1,000,000 gives 200,000.
double BossRaidManager::getBossRaidRecommandFightingPower(MT bossType) {
    const int difficulty = getDifficulty(bossType);
    const UnitStatData stat = MonsterManager::getBossStat(bossType, getBossLevel(bossType, difficulty), bossType, difficulty);
    return 0.2 * UnitManager::getCalculatedFightingPower(&stat, true);
}

void BossRaidManager::addToRaidParty(const CharacterDataRef& record) {
    if (record == nullptr) return;
    // Compares references, not names, so the same record is never listed twice. The message and
    // the redraw below follow even when it was already in the party.
    if (std::find(bossRaidPartyList.begin(), bossRaidPartyList.end(), record) == bossRaidPartyList.end()) bossRaidPartyList.push_back(record);
    Dialog::openSimpleDialog(Util::Format(I18NManager::Get("JOINED_IN_RAID_PARTY"), record->characterName), false);
    refreshEntryWindow();
}

void BossRaidManager::removeFromRaidParty(const CharacterDataRef& record) {
    if (record == nullptr) return;
    // The name is read after this erase, so record has to be the caller's own reference and not an
    // element of bossRaidPartyList.
    std::erase(bossRaidPartyList, record);
    Dialog::openSimpleDialog(Util::Format(I18NManager::Get("REMOVED_IN_RAID_PARTY"), record->characterName), false);
    refreshEntryWindow();
}

bool BossRaidManager::hasOtherUserInParty() {
    return std::any_of(bossRaidPartyList.begin(), bossRaidPartyList.end(), [](const CharacterDataRef& m) { return m != nullptr && m->isOtherUser; });
}

// Lets one other user's character join, after the stored join time has passed and the player
// confirms. If another user is already in the party, a second question offers to swap them.
void BossRaidManager::joinOtherUserToRaidParty(const CharacterDataRef& record) {
    const auto& data = DataManager::currentGameData;
    if (record == nullptr || data == nullptr) return;
    // The stored value is read as UTC so that it compares correctly with the server's UTC clock.
    // The comparison is strict: at exactly the join time the request is still refused.
    const engine::DateTime joinTime(data->targetOtherUserBossPartyJoinTime, engine::DateTimeKind::Utc);
    if (!(ServerManager::utcNow() > joinTime)) {
        Dialog::openDialog(Util::Format(I18NManager::Get("CANNOT_JOIN_OTHER_USER"), joinTime.toString()),
                           Dialog::DialogType::CloseUI, false);
        return;
    }
    // The callbacks capture record by value because they run after this function has returned.
    Dialog::openDialog(
        "JOIN_TO_BOSS_RAID_OTHER_USER", Dialog::DialogType::DelegateOKAndCancelUI,
        [record] {
            // The flags are set before the add, so hasOtherUserInParty and the search below
            // recognise the new member.
            const auto join = [record] {
                record->isMine = false;
                record->isOtherUser = true;
                addToRaidParty(record);
            };
            // Searched when OK is pressed rather than when the dialog opens, so it sees the party
            // as it is at that moment.
            const auto old = std::find_if(bossRaidPartyList.begin(), bossRaidPartyList.end(),
                                          [](const CharacterDataRef& m) { return m != nullptr && m->isOtherUser; });
            if (old == bossRaidPartyList.end()) {
                join();
                return;
            }
            // A copy, since the iterator could be invalid by the time the next dialog is answered
            // and the removal itself erases that element.
            const CharacterDataRef replaced = *old;
            // The question opens from the first one's OK, so it waits for that dialog to close.
            Util::waitFrame(1, [join, replaced] {
                // OK removes the old member before adding the new one, which keeps this path at
                // one other user; without OK the party stays as it was.
                Dialog::openDialog(
                    "CHANGE_BOSS_RAID_FRIEND", Dialog::DialogType::DelegateOKAndCancelUI,
                    [join, replaced] {
                        removeFromRaidParty(replaced);
                        join();
                    },
                    true);
            });
        },
        true);
}

void BossRaidManager::addAllFriendsToRaidParty() {
    const auto& data = DataManager::currentGameData;
    if (data == nullptr || data->friendList == nullptr) return;
    // Iterates over a copy, so a change to friendList during the adds cannot invalidate the loop.
    // Entries without a name or without an AI record are skipped, and each friend added opens its
    // own message.
    const auto friends = *data->friendList;
    for (const auto& entry : friends)
        if (entry != nullptr && entry->userName)
            if (const auto record = AIManager::getAIPlayerData(*entry->userName)) addToRaidParty(record);
}

// The checks run in order and the first failure decides: game mode, the server's raid switch, then
// the character's requirements. Being outside Field fails silently even with withDialog.
bool BossRaidManager::canOpenBossRaidEntry(bool withDialog) {
    if (GameManager::currentGameMode != GameManager::GameModeType::Field) return false;
    const auto& information = ServerManager::currentServerData.gameInformation;
    // Without server information a default-constructed GameInformationData answers instead.
    if (!information.value_or(ServerManager::GameInformationData{}).isBossRaid()) {
        if (withDialog) Dialog::openSimpleDialog("BOSS_RAID_CLOSED", true);
        return false;
    }
    if (!GameManager::isCanEntryMode(GameManager::GameModeType::BossRaid)) {
        if (withDialog)
            Dialog::openSimpleDialog(Util::Format(I18NManager::Get("BOSS_RAID_REQUIRED_LEVEL"),
                                                  GameManager::getGameModeAvailableLevel(GameManager::GameModeType::BossRaid),
                                                  GameManager::getGameModeAvailableJobIndex(GameManager::GameModeType::BossRaid)),
                                     false);
        return false;
    }
    return true;
}
