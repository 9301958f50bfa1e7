#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "characters/character_manager_types.h"
#include "characters/character_skin_manager_types.h"
#include "core/game_manager_types.h"
#include "core/manager_singleton.h"
#include "data/data_manager.h"
#include "engine/routine/routine.h"
#include "engine/time/date_time.h"
#include "world/field_manager_types.h"

class AIItemServices;
class CharacterObject;
class UnitStatData;

// The simulated players and the party.
class AIManager : public ManagerSingleton<AIManager> {
    VELOR_CLASS(AIManager)
public:
    using CharacterDataRef = std::shared_ptr<DataManager::CharacterData>;

    // The simulated player that a field always has.
    struct FixedAIData {
        std::string name;
        FieldManagerTypes::FieldType fieldType = FieldManagerTypes::FieldType::None;
        CharacterManagerTypes::CharacterType characterType = CharacterManagerTypes::CharacterType::None;
        CharacterSkinManagerTypes::CharacterSkinType skinType = CharacterSkinManagerTypes::CharacterSkinType::None;
    };

    // The ten equipment places a simulated player fills.
    enum class AIEquipmentType : std::int32_t {
        None = -1, Weapon, Helmet, Armor, Cape, Boots, Ring1, Earring1, Necklace, Ring2, Earring2, Length,
    };

    // Minutes between two calls of the same friend.
    static constexpr float callInterval = 5.0f;
    // Seconds bounding a simulated player's stay on a field.
    static constexpr int minHuntTime = 110;
    static constexpr int maxHuntTime = 1800;
    // Seconds a simulated player walks through one field.
    static constexpr int fieldMoveIntervalTime = 15;
    // Game-time seconds between two steps of the rolling save.
    static constexpr float autoSaveIntervalTime = 10.0f;
    // Server-time seconds between two re-placements of every simulated player.
    static constexpr float autoRefreshIntervalTime = 10.0f;
    // Percent chances: a dead simulated player revives in place; a stranger accepts a party request.
    static constexpr int rebirthChance = 70;
    static constexpr int partyAcceptChance = 70;
    // Simulated players in the party besides the current character.
    static constexpr int partyMaxCount = 4;
    // Minutes a stranger keeps refusing party requests.
    static constexpr float partyRequestInterval = 5.0f;

    // True once the simulated players' files are read; the per-frame work waits for it.
    static inline bool isLoadedAllUserNPCData = false;
    // Every loaded simulated player by its name. Stays empty until the simulated players' files
    // are read.
    static inline std::map<std::string, CharacterDataRef, std::less<>> totalAIPlayerData;
    // The fixed simulated player of each field. Stays empty until the fixed list is read.
    static inline std::map<FieldManagerTypes::FieldType, FixedAIData> totalFixedAIDataList;
    // The simulated players standing on each field (one list per field from the start-up).
    static inline std::map<FieldManagerTypes::FieldType, std::vector<CharacterDataRef>> fieldStayingData;
    // The simulated players walking between fields.
    static inline std::vector<CharacterDataRef> currentMovingAIData;
    // When a simulated player left the player's field without a field change.
    static inline std::map<CharacterDataRef, engine::DateTime> m_lastTimeForPositionToPortal;
    // The background hunts being worked off, their queued steps, and the ones begun.
    static inline std::vector<CharacterDataRef> backgroundHuntCheckingList;
    static inline std::map<CharacterDataRef, std::vector<std::function<void()>>> m_backgroundHuntCalculateTotalActionData;
    static inline std::vector<CharacterDataRef> m_backgroundChekcedList;
    // Until when a stranger refuses party requests.
    static inline std::map<CharacterDataRef, engine::DateTime> characterPartyAvailableData;
    // The names whose file was missing at the load; never emptied while the game runs.
    static inline std::vector<std::string> m_removeTargetAIList;

    // The simulated players in the party, in joining order.
    static std::vector<CharacterDataRef> currentPartyCharacterList;
    // For each party member (by record identity), the seconds it would walk to the player.
    static std::map<CharacterDataRef, float> characterPartyDistanceData;

    // Befriends a simulated player for one Jewelry of the current character; refused with a dialog
    // when the friend list is full or the target is 10 or more levels above the current character,
    // and without Jewelry an OK/Cancel dialog offers the shop. Nothing for a friend already.
    static void requestFriend(const CharacterDataRef& targetCharacterData);
    // Ends the friendship with a simulated player; it stays in the party. Nothing for a non-friend.
    static void unFriend(const CharacterDataRef& targetCharacterData);
    // Asks a simulated player into the party of the current character. A friend always accepts but
    // comes from another field only after its call cool-down; a stranger must stand on the player's
    // field, be less than 10 levels above and accepts with partyAcceptChance percent, else refuses
    // for partyRequestInterval minutes. isBossRaid lifts the member limit and the field mode and
    // re-places the member instead of calling it. Every refusal is a dialog and changes nothing
    // but a stranger's refusal time.
    static void requestParty(const CharacterDataRef& targetCharacterData, bool isBossRaid);
    // Empties the party and the distance map and redraws the former members' name texts.
    static void clearParty();
    // Removes one member from the party.
    static void removeParty(const CharacterDataRef& member);
    // The same with the HUD's mini tab and the member's name text redrawn, and with withDialog a
    // simple dialog "REMOVED_IN_PARTY" with its name; refused in the boss raid
    // ("CAN_NOT_REMOVE_PARTY_FROM_BOSS_RAID"), nothing for one not in the party.
    static void removeParty(const CharacterDataRef& member, bool withDialog);
    // Removes every member who is not the player's friend, each with its dialog, in list order.
    static void removeFromPartyWhoNoFriend();
    // The player's friend with that name, or nullptr.
    static std::shared_ptr<DataManager::FriendData> getFriendData(std::string_view userName);
    // True when the party is not empty and the record is a member or the player's current character.
    static bool isInParty(const DataManager::CharacterData& record);
    // The gate before the player's character changes field (or mode, with isChangeMode): runs
    // endAction at once with an empty party or one of friends only; otherwise asks first, and OK
    // drops the non-friends (the whole party for a mode change) before endAction.
    static void OnChangeField(std::function<void()> endAction, bool isChangeMode);
    // A simulated player's job change, after a level-up and first in each growth step: from level 30
    // to the second job, from level 80 to the third, one job per call, without the quests.
    static void tryChangeJob(DataManager::CharacterData& targetCharacterData);
    // Unlocks every skill of the job and tier that is still locked and levels each one unlocked
    // before once, both in shuffled orders, paying as a player does; saves nothing.
    static void refreshSkill(DataManager::CharacterData& targetCharacterData);
    // The weapon the equipment step grows and wears: the first unequipped weapon of the job when none
    // is worn; the worn one when it is Legend; else the best of the Legend weapons of the job at the
    // front of the inventory (the others among them sold), or the worn one.
    static std::shared_ptr<DataManager::WeaponInventoryData> getTargetWeaponData(DataManager::CharacterData& targetCharacterData);
    // The piece worn in an armour or accessory place, or null (also for a place of the other kind).
    static std::shared_ptr<DataManager::ArmorInventoryData> getEquippedArmorData(const DataManager::CharacterData& targetCharacterData,
                                                                                AIEquipmentType equipmentType);
    static std::shared_ptr<DataManager::AccessoryInventoryData> getEquippedAccessoryData(const DataManager::CharacterData& targetCharacterData,
                                                                                        AIEquipmentType equipmentType);
    // The piece an armour or accessory place grows and wears, chosen as for the weapon among the
    // pieces of the place's slot; null for a place of the other kind.
    static std::shared_ptr<DataManager::ArmorInventoryData> getTargetArmorData(DataManager::CharacterData& targetCharacterData,
                                                                              AIEquipmentType equipmentType);
    static std::shared_ptr<DataManager::AccessoryInventoryData> getTargetAccessoryData(DataManager::CharacterData& targetCharacterData,
                                                                                      AIEquipmentType equipmentType);
    // The equipment part of a growth step: each place in AIEquipmentType order sells spare pieces,
    // levels, promotes, reinforces and amplifies its piece and wears it when it scores higher.
    static void refreshEquipment(DataManager::CharacterData& targetCharacterData);
    // The quick score of a piece: (grade x 100 + amplification grade x 80 + level) x (reinforcement x 0.5 + 1).
    static double getTempFightingPower(const DataManager::EquipmentInventoryData& piece);
    // The item operations the growth uses; null puts back the ones forwarding to the item managers.
    static void setItemServices(std::shared_ptr<AIItemServices> services);
    static AIItemServices& itemServices();
    // The spawned party members and the player's current character when the record is in the
    // party; otherwise empty.
    static std::vector<CharacterObject*> getPartyCharacterList(const DataManager::CharacterData& record);
    // True in the field mode when the record stands on the player's field.
    static bool isSameField(const DataManager::CharacterData& record);
    // Where the simulated player wants to go, or None to stay; isForceMove tells a dead player
    // sent to town at once. Ends its stay (a new targetHuntTime) when the stay is over. A field
    // outside the catalogue counts as staying.
    FieldManagerTypes::FieldType getCalculatedTargetAIFeild(const CharacterDataRef& record, bool& isForceMove);
    // A simulated player's death, from its unit: 1 to 2 s of unscaled time later, while the game
    // mode is still gameMode, it revives in place (rebirthChance) or loses a tenth of a level and
    // goes to town. Nothing for a record that is not loaded.
    static void dieAction(const DataManager::CharacterData& characterData, GameManagerTypes::GameModeType gameMode);
    // Brings a simulated player to the caller's field, next to the caller's unit; refused outside
    // the field mode and for a friend within callInterval minutes of its last call.
    static void callAICharacter(const CharacterDataRef& targetCharacterData, const CharacterDataRef& targetlAIData, bool isRefresh);
    // Re-places one simulated player after its record changed field: its field list, its unit
    // spawned or recycled for the game mode, its wanted field and its walk. Nothing for null.
    virtual void refreshAICharacter(const CharacterDataRef& record, bool isCalledFromFieldChanged);
    // Stamps the refresh time and re-places every simulated player of the account.
    virtual void refreshAICharacter(bool isCalledFromFieldChanged);
    // Moves the simulated players whose walking time has run out one field on.
    static void refreshAITimeData();
    // Whether a wait ending at `until` still runs at `now`: a wait further ahead than its own
    // `intervalMinutes` means the clock was set back, and counts as over (a friend's call cool-down,
    // a stranger's refusal of the party).
    static bool isStillWaiting(const engine::DateTime& until, const engine::DateTime& now, float intervalMinutes);
    // The draws of the travel and death rules: an integer in [min, max) (tests); empty puts back
    // the engine's.
    static void setRandomSource(std::function<int(int min, int max)> source);
    static int randomRange(int min, int max);
    // One growth step of a simulated player: its job, monster collections and soul stones, tears,
    // equipment, a dungeon and a tower floor when its level is far enough above theirs, and, while it
    // is spawned, its field's fighting power. Changes only the record and the account's
    // maxNPCFighitingPowerData; saves nothing.
    static void refreshAIData(DataManager::CharacterData& targetCharacterData);
    // One background hunt of a loaded simulated player: the time since lastBackgroundHuntTime turned
    // into kills on its field, their rewards credited at once, the drops of up to 50 kills and a
    // last step (endAction, the new lastBackgroundHuntTime, one growth step) queued, one step a
    // frame or all at once with forceCalculate. Nothing on the player's field unless forceCheck,
    // while a hunt of it is still being worked off, for a record that is not loaded, or when it
    // killed nothing (lastBackgroundHuntTime stays then).
    static void checkBackgroundHunt(DataManager::CharacterData& targetCharacterData, std::function<void()> endAction, bool forceCalculate,
                                    bool forceCheck);
    // The kills in totalHuntTime seconds against a field monster of the record's field, 0 to
    // kMaxBackgroundHuntCount; 0 when the damage, the attack speed or the monster's HP is not a
    // positive number. Penalised, a random 1 to 35 percent of them.
    static int getCalculatedHuntMonsterCount(const DataManager::CharacterData& targetCharacterData, double totalHuntTime,
                                             const UnitStatData& characterStat, bool isPenalty);
    static constexpr double kMaxBackgroundHuntCount = 1.0e9;
    // True while a hunt of the record is being worked off.
    static bool isCalculatingBackgroundHunt(const DataManager::CharacterData& targetCharacterData);
    // Runs the record's queued hunt steps now, in order, then clears them.
    static void doAllHuntAction(const CharacterDataRef& targetCharacterData);
    // Runs the record's next queued hunt step in a task of its own (one task a frame), and so on to
    // the last; the steps of a record no longer loaded are dropped.
    static void doNextBackgroundHuntAction(const CharacterDataRef& targetCharacterData);
    // Drops the record's queued hunt steps and ends its hunt.
    static void clearBackgroundHuntAction(const CharacterDataRef& targetCharacterData);
    // Starts the per-frame count of each simulated player's stay on its field: one player a frame,
    // by the number listed times the frame's game time, party members standing still; a player
    // whose stay is over is re-placed. Not while paused or in the boss raid.
    virtual void huntTimeUpdate();

    // The start-up, once (the play entry runs it before the first frame): the field lists, the
    // fixed list, the files, the free names, then the stay count.
    void onStart() override;
    // The rolling save: every autoSaveIntervalTime of game time, the next listed simulated player
    // grows, is saved and hunts in the background; past the last one the index goes back to 0.
    void onFrame() override;
    // Reads "FixedAINameList" (name:FieldType:CharacterType:CharacterSkinType lines cut at CR;
    // names that cannot be file names are skipped, and a field keeps its first line).
    void setFixedSkinData();
    // Reads the file of every listed simulated player in one pass over the list: a missing file
    // drops its name (and a friend's is refunded by mail), a damaged one or anything else in its
    // place is moved aside and its name stays without a record, a name listed again is dropped;
    // each is told once, the dropped names by their count. Writes still on their way are awaited first.
    static void loadAllAIPlayerData();
    // The record a simulated player's file text holds, or null with the reason.
    static CharacterDataRef decodePlayerFile(std::string_view text, std::string& reason);
    // The file text of a record.
    static std::string encodePlayerFile(const CharacterDataRef& record);
    // True for "ai_user" + a name that can be a file name + ".tavudata".
    static bool isPlayerFileName(std::string_view fileName);
    // The loaded simulated player of that name, or nullptr.
    static CharacterDataRef getAIPlayerData(std::string_view npcName);
    // The loaded record that is this very object, or nullptr (a copy or one never loaded).
    static CharacterDataRef getAIPlayerData(const DataManager::CharacterData& record);
    // Hands the record of the simulated player of that name to the save writer, which writes its
    // file off the frame; nothing when it is not loaded. A failed write keeps the old file and is
    // logged once for each reason until the file is written again.
    static void saveAIPlayerData(const std::string& npcName);
    // The same by the record's name.
    static void saveAIPlayerData(const DataManager::CharacterData& targetCharacterData);
    // Writes the file of every listed simulated player, in order.
    static void saveAllAIPlayerData();
    // True when the file of that name exists or is being written; otherwise makes sure the save
    // folder exists.
    static bool checkDataPath(const std::string& npcName);
    // "ai_user" + name + ".tavudata" in the save folder; empty for a name that cannot be a file name.
    static std::string getGameDataPath(std::string_view npcName);
    // When some file was missing at the load: removes every friend and mails one Jewelry per friend removed.
    static void clearBrokenAIData();
    // Removes the first friend of that name and, when there was one, mails one Jewelry.
    static void clearBrokenAIData(const std::string& aiName);
    // Makes the writes of simulated players' files fail while it answers true for their path, as a
    // full disk would (tests); empty removes it.
    static void setWriteFaultHook(std::function<bool(const std::string& path)> hook);

    // ---- creation of the simulated players ----
    // Whether the record covers its createdField: the field has no fixed player, or the record bears
    // that fixed player's name, job and worn skin.
    static bool isCoveringCreatedField(const DataManager::CharacterData& record);
    // The fields no loaded simulated player covers, in field order.
    static std::vector<FieldManagerTypes::FieldType> getLackingFieldList();
    // True when some field lacks its simulated player.
    static bool isShouldCreateAIData();
    // Queues the creation run: one task per lacking field (one task runs per frame) showing the
    // progress on the loading window, then a last task: a forced account save, isLoadedAllUserNPCData
    // and endAction. With no lacking field it returns at once and endAction is not run.
    void createNewAIData(std::function<void()> endAction);
    // Makes the simulated player of a field under that name (job or skin None: a free choice). A
    // name already loaded is not made again: a fixed player (job and skin given) converts that
    // record, otherwise the record is renamed to a free name. Any error is logged with the field and
    // gives null.
    static CharacterDataRef createAIPlayerData(FieldManagerTypes::FieldType fieldType, bool isSave, const std::string& aiName,
                                               CharacterManagerTypes::CharacterType targetCharacterType,
                                               CharacterSkinManagerTypes::CharacterSkinType skinType);
    // Dresses a new simulated player, pass after pass over the ten places, until its fighting power
    // reaches the target or nothing can be raised any more (or after kMaxEquipmentPasses). Each place
    // holds one piece; a place whose item string gives no piece stays empty. random draws an integer
    // in [min, max) (empty: the engine's draw).
    static void createAIEquipment(DataManager::CharacterData& record, double targetFightingPower,
                                  const std::function<int(int min, int max)>& random = {});
    static constexpr int kMaxEquipmentPasses = 10000;
    // Turn an item string into a new piece, or null.
    struct ItemStringReaders {
        std::function<std::shared_ptr<DataManager::WeaponInventoryData>(CharacterManagerTypes::CharacterType, const std::string&)> weapon;
        std::function<std::shared_ptr<DataManager::ArmorInventoryData>(const std::string&)> armor;
        std::function<std::shared_ptr<DataManager::AccessoryInventoryData>(const std::string&)> accessory;
    };
    // The readers the equipment uses (tests); an empty one is the item services' own.
    static void setItemStringReaders(ItemStringReaders readers);
    // The creation run: the fields made so far, the fields to make, and whether a failure stopped it.
    int currentProgress = 0;
    int totalProgress = 0;
    bool stopCreate = false;

    // Game time gathered towards the next rolling save step.
    float m_timerForSaveAIPlayerData = 0.0f;
    // When every simulated player was last re-placed.
    engine::DateTime m_lastRefreshCharacterTime{};
    // Simulated players sent to town after a death, each with the field it died on: it wants that
    // field (from the town too) until it stands there again.
    std::map<CharacterDataRef, FieldManagerTypes::FieldType> m_rebirthAIList;

private:
    // One step of the rolling save.
    static void saveNextAIPlayer();
    // The travel clock of the frame and the re-placement every autoRefreshIntervalTime.
    void updateTravel();
    // The stay count of huntTimeUpdate.
    engine::Routine huntTimeRoutine();

    bool m_isStartedUp = false;
};
