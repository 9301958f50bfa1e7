#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/character_manager_types.h"
#include "core/manager_singleton.h"
#include "data/balance_manager.h"
#include "data/data_manager.h"
#include "engine/math/vector.h"
#include "engine/render/sprite.h"
#include "items/inventory_manager_types.h"

// The inventories of the characters: stacks, equipment records and their limits.
class InventoryManager : public ManagerSingleton<InventoryManager> {
    VELOR_CLASS(InventoryManager)
public:
    using Grade = InventoryManagerTypes::Grade;
    using InventorySlotType = InventoryManagerTypes::InventorySlotType;
    using InventoryConsumableItemType = InventoryManagerTypes::InventoryConsumableItemType;
    using InventoryEtcItemType = InventoryManagerTypes::InventoryEtcItemType;
    using ItemRewardType = InventoryManagerTypes::ItemRewardType;

    using InventoryDataList = std::vector<std::shared_ptr<DataManager::InventoryData>>;
    using SpriteRef = std::shared_ptr<const engine::Sprite>;

    // Slots one extension step adds; diamonds of the first step; diamonds added per step bought.
    static constexpr int inventoryExtensionCount = 5;
    static constexpr int inventoryExtensionPrice = 65;
    static constexpr int inventoryExtensionIncreasePrice = 10;

    // One entry picked in a count picker (selling, the vault) and the units picked.
    struct SelectedItemResponse {
        std::shared_ptr<DataManager::InventoryData> inventoryData;
        int count = 0;
    };

    // One set-effect group: the worn pieces sharing a grade and a type or attribute.
    struct SetEffectData {
        std::vector<std::shared_ptr<DataManager::EquipmentInventoryData>> equipmentDataList;
        int setCount() const { return static_cast<int>(equipmentDataList.size()); }
    };

    // Icons by consumable and etc kind, and the grade sprites by grade (C first); an entry past a
    // list's end is no sprite.
    std::vector<SpriteRef> consumableIconList;
    std::vector<SpriteRef> etcIconList;
    std::vector<SpriteRef> gradeIconList;
    std::vector<SpriteRef> gradeFrameImageList;
    std::vector<SpriteRef> gradeBackgroundImageList;
    // Fills the five lists from the atlas rows "ConsumableIcon_", "EtcIcon_", "GradeIcon_",
    // "GradeFrame_" and "GradeBackground_" + the member's name.
    void setDefaultSprites();

    // Names and descriptions in the current language; empty for a kind outside its enumeration.
    static std::string getConsumableItemName(InventoryConsumableItemType type);
    static std::string getEtcItemName(InventoryEtcItemType type);
    static std::string getInventoryTypeName(InventorySlotType type);
    // A piece's family name, a stack's kind name; empty for null or another slot type.
    static std::string getInventoryItemName(const std::shared_ptr<DataManager::InventoryData>& item);
    static std::string getEtcItemDescription(InventoryEtcItemType type);
    // Potions and foods get their cool-down header and heal percent (the current character's bonus
    // shown apart), goddess tears their range and the current character's total.
    static std::string getConsumableItemDescription(InventoryConsumableItemType type);
    // A stack's kind description; empty for pieces and null.
    static std::string getInventoryItemDescription(const std::shared_ptr<DataManager::InventoryData>& item);
    // Entries of the in-game scene's lists; no sprite without the manager or outside a list.
    static SpriteRef getConsumableIcon(InventoryConsumableItemType type);
    static SpriteRef getGradeIcon(Grade grade);
    static SpriteRef getGradeFrameImage(Grade grade);
    static SpriteRef getGradeBackgroundImage(Grade grade);
    // A piece's family icon, a stack's kind icon; none for null or another slot type.
    static SpriteRef getInventoryIcon(const std::shared_ptr<DataManager::InventoryData>& item);
    // The tab's on or off icon of the scene cache; none for None, Length and without the cache.
    static SpriteRef getInventoryTabIcon(InventorySlotType type, bool isOn);
    // The rotation of an item's picture: none for every record.
    static engine::Vector3 getInventoryItemUIRotation(const std::shared_ptr<DataManager::InventoryData>& item);

    // The count of the record's stack of that consumable type, 0 when there is none.
    static int getConsumableItemCount(const DataManager::CharacterData& record, InventoryConsumableItemType type);
    // Adds count items to the record's stack of that type (the count stops at the int maximum),
    // creating it; false when a new stack finds no free place (unless ignoreInventoryCount), with
    // the HUD's red no-room line whichever character it was, and false for a count below 1. Saves
    // only when withSave.
    static bool obtainConsumableItem(DataManager::CharacterData& record, InventoryConsumableItemType type, int count,
                                     bool withSave, bool ignoreInventoryCount, DataManager::RandomData& randomData);
    // Lowers the record's stack of that type by count and removes it at 0 or less; nothing without
    // a stack or for a count below 1. Saves only when withSave.
    static void consumeConsumableItem(DataManager::CharacterData& record, InventoryConsumableItemType type, int count,
                                      bool withSave);
    // The record's stack of that consumable type, or nullptr.
    static std::shared_ptr<DataManager::ConsumableInventoryData> getConsumableItemData(const DataManager::CharacterData& record,
                                                                                      InventoryConsumableItemType type);
    // The record's stack of that etc item type, or nullptr.
    static std::shared_ptr<DataManager::EtcInventoryData> getEtcItemData(const DataManager::CharacterData& record,
                                                                        InventoryEtcItemType type);
    // The count of the record's stack of that etc item type, 0 when there is none.
    static int getEtcItemCount(const DataManager::CharacterData& record, InventoryEtcItemType type);
    // The etc item forms of obtainConsumableItem and consumeConsumableItem; consuming saves (when
    // asked) even without a stack, and more than held is not refused (callers check).
    static bool obtainEtcItem(DataManager::CharacterData& record, InventoryEtcItemType type, int count, bool withSave,
                              bool ignoreInventoryCount);
    static void consumeEtcItem(DataManager::CharacterData& record, InventoryEtcItemType type, int count, bool withSave);
    // The icon of an etc item type, or nullptr.
    static SpriteRef getEtcIcon(InventoryEtcItemType etcItemType);
    // Removes the record from the character's list of its slot type; withRefresh re-opens an open
    // inventory window's tab (own records).
    static void removeInventoryData(DataManager::CharacterData& targetCharacterData,
                                    const std::shared_ptr<DataManager::InventoryData>& targetData, bool withRefresh);
    // The highest reinforcement level: the row count of the balance reinforcement table.
    static int getReinforcementMaxLevel();
    // Gives the record the account's next item index; with save, an unforced save follows.
    static void setItemIndex(DataManager::InventoryData& inventoryData, bool save);

    // The entries of the five lists (a stack counts one).
    static int getTotalInventoryCount(const DataManager::CharacterData& record);
    // Whether checkCount more entries fit into the record's inventory places.
    static bool isCanObtainInventoryItem(const DataManager::CharacterData& record, int checkCount);
    // Whether the consumable fits: a held stack of the type (whatever its count) always does, a new
    // one needs a free place.
    static bool isCanObtainInventoryItem(const DataManager::CharacterData& record, InventoryConsumableItemType type);
    static bool isCanObtainInventoryItem(const DataManager::CharacterData& record, InventoryEtcItemType type);

    // False for AwakenScroll and the two boss raid difficulty consumables (worn pieces are refused
    // by the sale itself).
    static bool isCanSell(const DataManager::InventoryData& item);
    // The gold of count units: a piece by grade, level, reinforcement and amplification (count
    // ignored), a stack 2 a unit (Jewelry 30000).
    static double getInventoryItemSellPrice(const DataManager::InventoryData& item, int count);
    static double getInventoryItemSellPrice(const SelectedItemResponse& response);
    static double getInventoryItemSellPrice(const DataManager::InventoryData& item);
    // Sells count units of an item the record holds for gold; nothing for a null, unsellable or
    // worn item, one not in the record's lists, or a count below 1 or above what is held. withSave
    // forces a save (own records).
    static void sellInventoryItem(DataManager::CharacterData& record, const std::shared_ptr<DataManager::InventoryData>& item, int count,
                                  bool withSave);
    // The diamonds of one extension step at the record's slot count.
    static std::int64_t getInventoryExtensionPrice(const DataManager::CharacterData& record);
    // Buys multiply steps at the current step's price; false when not paid (the payment's dialog)
    // or for multiply below 1. The slot count stops at the int maximum.
    static bool extensionInventory(DataManager::CharacterData& record, int multiply);
    // Adds count slots for free (rewards); nothing for a count below 1.
    static void extensionInventoryByCount(DataManager::CharacterData& record, int count);

    // The highest level of a piece of equipment.
    static int getEquipmentMaxLevel();
    // The gold that levelling with useExp experience of material costs.
    static double getLevelUpPrice(double useExp);
    // The reinforcement scroll of an equipment slot type; None for the other slot types.
    static InventoryEtcItemType getEquipmentReinforcementScrollType(InventorySlotType slotType);

    // The forge's growth (inventory_manager_growth.cpp). Refusals change nothing and show their
    // message to the player's own records only; every draw comes from the piece's own streams.
    // Gold an awakening costs, and its reset.
    static inline double awakenPrice = 5000000.0;
    static inline double awakenResetPrice = 10000000.0;
    // The experience a piece needs to go from its level (or that level of that grade) to the next;
    // 0 for a grade outside C to SR.
    static double getEquipmentLevelUpTotalExp(const DataManager::EquipmentInventoryData& piece);
    static double getEquipmentLevelUpTotalExp(Grade grade, int level);
    // The experience a record gives as level-up material to the record's piece (2.5 times for a
    // record not the player's own; the other form asks for the current character); a record that
    // is no piece counts level 0, one of no grade gives 0.
    static double getCalculatedLevelUpMaterialExp(const DataManager::CharacterData& record, const DataManager::InventoryData& piece);
    static double getCalculatedLevelUpMaterialExp(const DataManager::InventoryData& piece);
    // The promotion stone of an equipment slot type; None for the other slot types.
    static InventoryEtcItemType getEquipmentPromotionStoneType(InventorySlotType slotType);
    // Feeds the selection to the base piece for gold. Only the record's own pieces that are not
    // the base, not worn and not listed before count and are removed; the rest is skipped. True
    // when paid and levelled.
    static bool levelUpEquipment(DataManager::CharacterData& record, const std::shared_ptr<DataManager::EquipmentInventoryData>& baseEquipment,
                                 const InventoryDataList& selectedDataList);
    // Raises a level-30 piece one grade for stones and gold, back to level 1; true when promoted.
    static bool promotionEquipment(DataManager::CharacterData& record, const std::shared_ptr<DataManager::EquipmentInventoryData>& baseEquipment);
    // The success roll of a try from that reinforcement level: one draw of the piece's
    // reinforcementRandom below the next row's chance (x 1.1 for a simulated player).
    static bool tryReinforcementRandom(DataManager::EquipmentInventoryData& piece, int reinforcementLevel, bool isAI);
    // One reinforcement try for scrolls and gold, protected by diamonds when asked; true when paid.
    static bool reinforcementEquipment(DataManager::CharacterData& record, const std::shared_ptr<DataManager::EquipmentInventoryData>& baseEquipment,
                                       bool isProtect, bool isAI);
    // Whether the piece carries an awakening of a stat (false for null).
    static bool isAwakenOn(const DataManager::EquipmentInventoryData* piece);
    // Gives the piece one awakening stat for an awaken scroll and awakenPrice gold; true when paid.
    // Refused before payment when the balance has no awaken rows.
    static bool awakenEquipment(DataManager::CharacterData& record, const std::shared_ptr<DataManager::EquipmentInventoryData>& piece);
    // Asks, then removes the awakening of an own record's piece for awakenResetPrice gold and posts
    // one BossRaidDifficulty5; the OK checks again that the piece is still awakened and held.
    static void resetAwaken(DataManager::CharacterData& record, const std::shared_ptr<DataManager::EquipmentInventoryData>& piece);
    // The stat value the piece's awakening adds: its row's range at the awakening's amount; 0
    // without an awakening or a row of its stat.
    static double getAwakenValue(const DataManager::EquipmentInventoryData& piece);
    // The awakening's two draws from the piece's awakenRandom: the amount in [0, 100), then the
    // stat of the drawn awaken row (None without rows, without a draw).
    static double getAwakenRandomAmount(DataManager::EquipmentInventoryData& piece);
    static StatManagerTypes::StatType getAwakenRandomStatType(DataManager::EquipmentInventoryData& piece);
    // Uses useCount of the consumable; nothing when fewer are held. An energy drink clears the
    // crowd control of the record's unit on the field, is consumed without a save and reports true
    // to endAction. Stand-in: every other kind uses nothing and never calls endAction yet (comes
    // with using consumables).
    static void useConsumableItem(DataManager::CharacterData& record, InventoryConsumableItemType type, std::function<void(bool)> endAction,
                                  int useCount);
    // Opens lotteryCount chests of the type from the record's stack: they are consumed first (no
    // save), then each draws from that stack's two streams (pet stones from the engine's draw), and
    // every drawn item enters the inventory whatever its limit. An own record then forbids loading
    // an older cloud copy and saves with force, once, and the result window shows what was drawn.
    // Nothing at all for a count below 1, fewer held, or a type that is no chest. Answers the drawn
    // records in order.
    static InventoryDataList lotteryItem(DataManager::CharacterData& targetCharacterData, InventoryConsumableItemType type,
                                         int lotteryCount);
    // A new piece (level 1, the next item index without a save, fresh streams of its own) drawn
    // from the chest stack's streams; null for a type that is no equipment chest. The job chests
    // give the class of the current character's job, of fallbackJob's when none is current.
    static std::shared_ptr<DataManager::EquipmentInventoryData> getRandomLotteryEqeuipment(
        InventoryConsumableItemType type, DataManager::ConsumableInventoryData& chest,
        CharacterManagerTypes::CharacterType fallbackJob = CharacterManagerTypes::CharacterType::None);
    // A new consumable or etc stack record of one material and its count, drawn from the stream.
    static std::shared_ptr<DataManager::CountableInventoryData> getRandomLotteryMeterial(DataManager::ConsumableInventoryData& chest);
    // A new stack record of one pet stone of the list, picked by the engine's draw.
    static std::shared_ptr<DataManager::ConsumableInventoryData> getRandomPetStone(bool isBossPet);
    // The percent of an all-grade chest's grade and of a piece of the grade being Legend; 0 outside C..SR.
    static double getAllGradeAppearChance(Grade grade);
    static double getLegendEquipmentChance(Grade grade);
    // The 85 names a material chest draws from: consumable names, then etc names.
    static const std::vector<std::string>& getTotalMeterialList();
    // The count of a drawn material from the stream; 1 without drawing for a name with no range.
    static int getRandomMaterialCount(DataManager::ConsumableInventoryData& chest, const std::string& name);
    // The stones of the five boss pets, or of the 50 other pets, in monster order.
    static std::vector<InventoryConsumableItemType> getTotalPetStoneType(bool isBossPet);
    // A new piece from an equipment code string of seven fields ("MyWeapon" in field 1 taking the
    // job's class), with the next item index (no save), the level and reinforcement of its fields and,
    // when field 7 names a grade, its amplification lines rolled from its own stream; null for a text
    // that is no equipment code string of the family. The caller decides whether it is obtained.
    static std::shared_ptr<DataManager::WeaponInventoryData> calculateWeaponRewardDataFromString(CharacterManagerTypes::CharacterType myCharacterType,
                                                                                             const std::string& weaponString);
    static std::shared_ptr<DataManager::ArmorInventoryData> calculateArmorRewardDataFromString(const std::string& armorString);
    static std::shared_ptr<DataManager::AccessoryInventoryData> calculateAccessoryRewardDataFromString(const std::string& accessoryString);

    // Grants reward rows of the balance tables: every row of a table in its order (level 1 for the
    // quest-level percent rows), one row, or one row whose quest-level percent reads
    // levelForPercentExp. Experience shows its level-up effect for own records only; gold and
    // diamonds are credited with a save; stacks and pieces fit within the slot count unless
    // giveRewardWithPostBox, and a row that does not fit fails with the red line and is lost.
    // Counts are the value truncated, within the int range. A simulated player's etc row is
    // multiplied by a draw in [2, 6) of a fresh stream.
    static void itemRewardEvent(DataManager::CharacterData& record, const BalanceManager::RewardTable& rewardTableData, bool giveRewardWithPostBox,
                                bool withSave);
    static void itemRewardEvent(DataManager::CharacterData& record, const BalanceManager::ItemRewardData& rewardData, bool giveRewardWithPostBox,
                                bool withSave);
    static void itemRewardEvent(DataManager::CharacterData& record, const BalanceManager::ItemRewardData& rewardData, int levelForPercentExp,
                                bool giveRewardWithPostBox, bool withSave);
    // Whether the row fits the inventory: a piece needs one free entry, a consumable or etc row one
    // when no stack of its kind is held, the others none (so an inventory over its slot count refuses
    // every row). The table form counts the refused rows in requireCount, true when there is none.
    static bool isCanObtainReward(const DataManager::CharacterData& record, const BalanceManager::ItemRewardData& rewardData);
    static bool isCanObtainReward(const DataManager::CharacterData& record, const BalanceManager::RewardTable& rewardTableData, int& requireCount);
};
