#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/character_manager_types.h"
#include "core/manager_singleton.h"
#include "data/balance_manager.h"
#include "data/data_manager.h"
#include "engine/render/sprite.h"
#include "items/inventory_manager_types.h"
#include "items/random_range.h"
#include "items/weapon_manager_types.h"
#include "modes/npc_manager_types.h"
#include "modes/quest_type.h"
#include "monsters/monster_manager_types.h"
#include "world/field_manager_types.h"

// The main quest chain and its auto-play.
class QuestManager : public ManagerSingleton<QuestManager> {
    VELOR_CLASS(QuestManager)
public:
    using QuestType = ::QuestType;

    using FieldType = FieldManagerTypes::FieldType;
    using NPCType = NPCManagerTypes::NPCType;
    using MonsterType = MonsterManagerTypes::MonsterType;
    using EtcType = InventoryManagerTypes::InventoryEtcItemType;
    using ConsumableType = InventoryManagerTypes::InventoryConsumableItemType;

    // The mark over an NPC.
    enum class QuestBubbleType : std::int32_t { None = -1, NewQuest = 0, Progressing = 1, Complete = 2, Length = 3 };

    // One line of a conversation: who speaks it and whom the camera faces (None: the player's
    // character), a monster of the field the camera faces instead (None: none), and the text.
    struct ConversationScriptData {
        NPCType focusNPCType = NPCType::None;
        MonsterType focusMonsterType = MonsterType::None;
        std::string script;
    };

    // Whether the row is a quest of the chain: it exists and its type is one of the ten. The closing
    // row (of no type) and an index without a row count nothing, accept nothing and pay nothing.
    static bool isPlayableQuest(const BalanceManager::QuestData* row);

    // The record's main-quest progress; a record without one gets quest 1 first.
    static std::shared_ptr<DataManager::QuestData> getCurrentQuestData(DataManager::CharacterData& record);
    // The balance row of the record's current quest, or nullptr when the index has none.
    static std::shared_ptr<const BalanceManager::QuestData> getCurrentQuestBalanceData(DataManager::CharacterData& record);

    // Sets (isSetValue) or adds value to the record's quest progress without any check, then
    // recomputes completion.
    static void increaseQuestValue(DataManager::CharacterData& target, double value, bool isSetValue);
    // Counts the event when the record's accepted, unfinished current quest is of targetQuestType
    // and its targets match the event's (-1 for a target the event does not name).
    static void increaseQuestValue(DataManager::CharacterData& target, QuestType targetQuestType, FieldType targetField,
                                   NPCType targetNPC, MonsterType targetMonster, EtcType targetEctItemType,
                                   ConsumableType targetConsumableType, double value, bool isSetValue);
    // The event forms: the targets not given are -1; the form without a value counts 1.
    static void increaseQuestValue(DataManager::CharacterData& target, QuestType type, bool isSetValue);
    static void increaseQuestValue(DataManager::CharacterData& target, QuestType type, double value, bool isSetValue);
    static void increaseQuestValue(DataManager::CharacterData& target, QuestType type, FieldType field, double value,
                                   bool isSetValue);
    static void increaseQuestValue(DataManager::CharacterData& target, QuestType type, NPCType npc, double value,
                                   bool isSetValue);
    static void increaseQuestValue(DataManager::CharacterData& target, QuestType type, MonsterType monster, double value,
                                   bool isSetValue);
    static void increaseQuestValue(DataManager::CharacterData& target, QuestType type, FieldType field,
                                   MonsterType monster, double value, bool isSetValue);
    static void increaseQuestValue(DataManager::CharacterData& target, QuestType type, ConsumableType consumable,
                                   double value, bool isSetValue);
    static void increaseQuestValue(DataManager::CharacterData& target, QuestType type, EtcType etc, double value,
                                   bool isSetValue);

    // Marks the current quest complete when its progress has reached the goal (unfinished when it
    // has fallen below again), refreshes the NPC bubbles and requests a routine save.
    static void checkClearQuest(DataManager::CharacterData& target);
    // Replaces the record's quest with a fresh one of the next index (1 for a record without one).
    static void createNextQuest(DataManager::CharacterData& target);

    // Takes the record's current quest, as the conversation's accept button does: refused without a
    // message below the row's level (the current character's) or when already accepted. Collecting
    // quests start from the count held, a conversation is complete at once, a weapon quest gives a
    // grade C weapon of the job's class (refused by a full inventory, the quest is taken all the same).
    static void acceptQuest(DataManager::CharacterData& target, const RandomRange& random = engineRandomRange);
    // Reports the record's complete quest, as the quest window's complete button does: collected
    // items are handed in, the rewards paid and the next index made current. A collecting quest
    // whose items are no longer all held is set back to the held count instead, paying nothing.
    static void questComplete(DataManager::CharacterData& target);
    // Pays the current row's reward rows (past a full inventory), shows the reward feedback, saves
    // and moves to the next quest.
    static void questRewardEvent(DataManager::CharacterData& target);
    // The weapon of a weapon quest: the job's class, a type drawn as 0..3 with 3 (Legend) drawn
    // again, a random attribute.
    static WeaponManagerTypes::WeaponTypeData getRandomWeaponTypeData(CharacterManagerTypes::CharacterType characterType,
                                                                      const RandomRange& random = engineRandomRange);

    // "MAIN" and the quest's name.
    static std::string getQuestTitleName(int questIndex);
    // The current character's quest line for the HUD and the quest window: the type's text with its
    // targets and progress, "NEXT_UPDATE" past the chain, empty without a character.
    static std::string getCurrentQuestDescription();
    // The cache's sprite of the mark, null for None and Length.
    static std::shared_ptr<const engine::Sprite> getQuestBubbleSprite(QuestBubbleType type);

    // Switches quest auto-play on or off: the switch is kept in the current character's quest record
    // (and the quest panel redrawn), then the character re-decides what it does
    // (CharacterManager::checkAutoPlayState, which ends in questAutoPlayAction).
    static void setQuestAutoPlay(bool value);
    // Whether quest auto-play drives the current character now: its switch is on and it has the
    // current quest's level.
    static bool isQuestAutoPlay();
    // Decides what quest auto-play does now: walks to the NPC who takes or hands in the quest, or
    // hunts, travels or waits for the quest's goal.
    static void questAutoPlayAction();
    // Every frame while playing: re-decides once the quest worked on is complete, and opens the
    // conversation when the walk has come within kMeetDistance of its NPC (then switches off).
    static void questAutoPlayUpdate();
    // Forgets the NPC quest auto-play walks to.
    static void clearAutoConversation();
    // The lines of a quest's conversation, focus tags read and removed, "{0}" and "{user_name}"
    // filled in; empty for a quest without lines.
    static std::vector<ConversationScriptData> getQuestConversationScript(int questIndex);
    // One line of a conversation from its text: the first focus tag ("{f:NAME}" for an NPC or a
    // monster, else "{npc:NAME}", else "{npc}" for clientNpcType) cut out, a name of no type giving
    // None; a tag without its "}" stays in the text. "{0}" becomes goal ("N0"), "{user_name}" the
    // name with its markup escaped.
    static ConversationScriptData readConversationLine(std::string text, NPCType clientNpcType, double goal,
                                                       const std::string& userName);

    // The field a boss-spawning quest hunts in: of the fields 0..114 with monsters (monstersOf not
    // empty), the one whose index is nearest from's, the lower on a tie; None when there is none.
    static FieldType getNearestHuntField(FieldType from, const std::function<std::vector<MonsterType>(FieldType)>& monstersOf);

    // How close (in x and in y) the walk must come to its NPC for the conversation to open.
    static constexpr float kMeetDistance = 2.0f;
    // The quest whose walk to its client first travels to kStoryTripField.
    static constexpr int kStoryTripQuestIndex = 36;
    static constexpr FieldType kStoryTripField = FieldType::Field1_1;

    // The walk under way: its NPC (None: none), the field it is met in (None: any), whether it runs.
    static inline NPCType m_targetAutoPlayngNPCType = NPCType::None;
    static inline FieldType m_targetNPCFieldType = FieldType::None;
    static inline bool m_isConversationAutoPlaying = false;
    // Quest auto-play works on an accepted, unfinished quest.
    static inline bool m_isPlayingQuestForComplete = false;
    // Holds quest auto-play off whatever the switch says: a scripted field run starts the character
    // on a field (often quest 1's target, which switches quest auto-play on) and releases the hold
    // when its script switches quest auto-play itself.
    static inline bool isQuestAutoPlayHeld = false;

    // The highest current quest index over the account's characters (records are created where
    // missing); the smallest int when there is none, so callers must not add to it unchecked.
    static int getMaxQuestIndex();
    // Refreshes the quest display of the HUD's mini tab.
    static void refreshIngameQuestObject();

    // Called by name from the game life cycle, never through the chains.
    void addManagerAction() override {}
    // Re-applies the current character's stored quest auto-play switch, so the character decides
    // afresh what it plays by itself at every start of a game or field.
    void startGame() override;
    // Once the save is loaded: follows quest auto-play, and a current conversation quest becomes
    // accepted and complete.
    void onFrame() override;
};
