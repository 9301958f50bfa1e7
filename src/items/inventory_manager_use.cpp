// Using a consumable: each kind handed to the feature that gives its effect.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "core/i18n_manager.h"
#include "core/record/enum_names.h"
#include "core/util/util_format.h"
#include "data/data_manager.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "engine/util/random.h"
#include "items/inventory_manager.h"
#include "items/megaphone_walk.h"
#include "items/potion_manager.h"
#include "modes/achievement_manager.h"
#include "modes/event_manager.h"
#include "monsters/monster_manager_types.h"
#include "monsters/pet_manager.h"
#include "online/plugin_manager.h"
#include "online/post_box_manager.h"
#include "online/server_manager.h"
#include "skills/skill_manager.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/hud/ui_window_ingame.h"
#include "ui/items/ui_window_pet.h"
#include "ui/windows/ui_window_boss_raid_entry.h"
#include "ui/windows/ui_window_world_map.h"
#include "units/character_object.h"
#include "units/unit_manager.h"
#include "world/field_manager.h"

namespace {

using Consumable = InventoryManager::InventoryConsumableItemType;
using FieldType = FieldManagerTypes::FieldType;
using Dialog = UIWindowDialog::DialogType;
using EndAction = std::function<void(bool)>;

// The text after this prefix is looked up as a MonsterType name in useConsumableItem, so each pet
// stone's enum name must end in the exact name of its monster.
constexpr std::string_view kPetStonePrefix = "PetStone_";
constexpr int kMaxUseCountAsked = 10;

// An empty std::function throws when called, so callers that pass no endAction depend on this
// test.
void answer(const EndAction& endAction, bool result) {
    if (endAction) endAction(result);
}

// A pet the record lacks is obtained first and one stone is then consumed. For a pet already owned
// the stone is kept, and a dialog offers to show that pet instead.
void usePetStone(DataManager::CharacterData& record, Consumable type, MonsterManagerTypes::MonsterType pet) {
    if (PetManager::getPetData(record, pet) == nullptr) {
        PetManager::obtainPet(record, pet);
        InventoryManager::consumeConsumableItem(record, type, 1, true);
        return;
    }
    // The callback captures only the pet's type by value, so it holds no reference to the record
    // once this function has returned. It closes an open HUD before the pet window is opened.
    UIWindowDialog::openDialog(
        "DIALOG_USE_DUPLICATED_PET_STONE", Dialog::DelegateOKAndCancelUI,
        [pet] {
            if (UIWindowIngame* hud = UIWindowIngame::instance(); hud != nullptr && hud->isOpen == true) hud->close(true);
            if (UIWindowPet* window = UIWindowPet::instance()) window->openPetUI(pet);
        },
        true);
}

void useMoneyPouch(DataManager::CharacterData& record) {
    // The roll lies between 1000 and 200000 and is not rounded here, so the gold may carry a
    // fraction.
    const double gold = static_cast<double>(engine::Random::range(1000.0f, 200000.0f));
    // The gold is not added to the record here: it goes out as a post, and the pouch is taken from
    // the record afterwards.
    PostBoxManager::addPost(I18NManager::Get("LUNAR_MONEY_TITLE"), I18NManager::Get("LUNAR_MONEY_DESCRIPTION"),
                            ItemManagerTypes::ItemData(GameResourcesManagerTypes::GameResourceType::Gold, gold), true);
    UIWindowDialog::openDialog("LUNAR_EVENT_REWARD_USE_DESCRIPTION", Dialog::CloseUI, true);
    InventoryManager::consumeConsumableItem(record, Consumable::Money, 1, false);
}

// Serves both difficulty items. Without a current character, or when boss raid cannot be entered,
// it shows a notice and returns before anything is logged, consumed or lowered. The item leaves
// the given record, while the clear counts are those of the current character.
void lowerBossRaidDifficulty(DataManager::CharacterData& record, Consumable type) {
    const auto me = CharacterManager::currentCharacterRecord();
    if (me == nullptr || !GameManager::isCanEntryMode(GameManagerTypes::GameModeType::BossRaid)) {
        UIWindowDialog::openDialog("CANNOT_USE_WHO_CANNOT_ENTRY_BOSS_RAID", Dialog::CloseUI, true);
        return;
    }
    const bool isResetAll = type == Consumable::BossRaidDifficulty10;
    const CharacterObject* unit = CharacterManager::getCharacterObjectByData(*me);
    // A character without a unit on the field is logged with a combat power of 0; the missing unit
    // does not stop the use.
    const double power = unit != nullptr ? UnitManager::getCalculatedFightingPower(unit->currentStat, false) : 0.0;
    std::string label = "Is Reset All : ";
    label += isResetAll ? "True" : "False";
    label += " / Level : ";
    label += Util::Format("{0:N0}", me->characterLevel);
    label += " / Combat Power : ";
    label += Util::Format("{0:N0}", power);
    label += " / ID : ";
    label += ServerManager::userID;
    PluginManager::LogEvent(PluginManager::EventType::ResetBossRaid, label);
    InventoryManager::consumeConsumableItem(record, type, 1, true);

    // Each raid's count drops by this amount and stops at 0. With 10, a count of 25 becomes 15 and
    // a count of 7 becomes 0 rather than -3; with 100000, counts up to that size all end at 0.
    const int decrease = isResetAll ? 100000 : 10;
    for (const auto& raid : *me->totalBossRaidDataList)
        if (raid != nullptr) raid->realClearCount = std::max(raid->realClearCount - decrease, 0);
    UIWindowDialog::openDialog(Util::Format(I18NManager::Get("BOSS_RAID_DECREASED_DIFFICULTY"), Util::Format("{0:N0}", decrease)),
                               Dialog::CloseUI, false);
    // An entry window that is open would still show the old counts, so it is refreshed after they
    // are lowered.
    if (UIWindowBossRaidEntry* window = UIWindowBossRaidEntry::instance(); window != nullptr && window->isOpen == true)
        window->refreshUI(true, false);
    // The save comes last so that it includes both the consumed item and the lowered counts.
    DataManager::saveData(true);
}

void useTownScroll(const DataManager::CharacterData& record) {
    // The field is copied out because the callback may run after this call has returned, when the
    // record reference must not be relied on.
    const FieldType from = record.currentFieldType;
    AIManager::OnChangeField(
        [from] {
            // The closest town and the game mode are tested inside the callback, so they reflect
            // the moment it runs, while the starting field is the one the record had when the
            // scroll was used.
            const FieldType town = FieldManager::getClosestTown(from);
            if (town == FieldType::None || GameManager::currentGameMode != GameManagerTypes::GameModeType::Field) {
                UIWindowDialog::openSimpleDialog("CANNOT_WARP", true);
                return;
            }
            const std::string name = Util::plantColorTag(FieldManager::getFieldName(town, false, false, true), "#EDC942");
            // The dialog's callback looks up the current character again when it runs and keeps
            // only the town by value.
            UIWindowDialog::openDialog(Util::Format(I18NManager::Get("WARP_TO_BEST_CLOSEST_TOWN"), name), Dialog::DelegateOKAndCancelUI,
                                       [town] { FieldManager::warpToClosestTown(CharacterManager::currentCharacterRecord(), town); }, false);
        },
        true);
}

// The catalogue's fields as the megaphone's walk steps over them.
items::MegaphoneFields catalogueFields() {
    items::MegaphoneFields fields;
    fields.next = [](FieldType field, bool& isOpen) { return FieldManager::getNextField(field, isOpen); };
    fields.prev = [](FieldType field, bool& isOpen) { return FieldManager::getPrevField(field, isOpen); };
    fields.isTown = &FieldManager::isTown;
    // Walks the enum values from 0 up to but excluding Length, so openFields holds the available
    // fields in enum order.
    for (int value = 0; value < static_cast<int>(FieldType::Length); ++value) {
        const auto field = static_cast<FieldType>(value);
        if (FieldManager::isAvailableField(field)) fields.openFields.push_back(field);
    }
    return fields;
}

// False (nothing used) when refused with its notice.
bool useMegaphone() {
    if (GameManager::currentGameMode != GameManagerTypes::GameModeType::Field) {
        UIWindowDialog::openSimpleDialog("ONLY_CAN_USE_MEGAPHON_ON_FIELD_MODE", true);
        return false;
    }
    const FieldType current = FieldManager::currentFieldType();
    if (FieldManager::isTown(current)) {
        UIWindowDialog::openSimpleDialog("CAN_NOT_USE_MEGAPHONE_ON_TOWN", true);
        return false;
    }
    // Both refusals lie above this line. From here on the result is true, so the caller consumes
    // one megaphone even when no destination exists or nobody ends up moving.
    AudioManager::playEffectSound("fx_mehaphone", 1.0f);
    const CharacterManager* characters = CharacterManager::instance();
    AIManager* ai = AIManager::instance();
    if (characters == nullptr) return true;
    const items::MegaphoneFields fields = catalogueFields();
    if (!items::hasMegaphoneDestination(current, fields)) return true;
    // A copy: re-placing a moved character recycles its unit out of the list.
    const auto playing = characters->totalPlayingCharacterList;
    std::vector<std::shared_ptr<DataManager::CharacterData>> moved;
    for (const auto& [record, unit] : playing) {
        // Empty entries, the player's own characters and party members stay where they are.
        if (record == nullptr || record->isMine || AIManager::isInParty(*record)) continue;
        // Each walk starts from the player's field, not from the character's own, and draws its
        // own random numbers, so characters called together can end up in different fields. A
        // result of None leaves the character in place.
        const FieldType to = items::walkMegaphoneField(current, fields, [] { return engine::Random::range(0, 100); });
        if (to == FieldType::None) continue;
        // The earlier move target is cleared before the change, so the character does not arrive
        // still carrying it.
        record->targetMoveFieldType = FieldType::None;
        FieldManager::changeField(*record, to);
        moved.push_back(record);
    }
    // The achievement grows by the number of characters moved, not by one per use: three moved out
    // of five adds 3.
    AchievementManager::increaseAchievementValue(AchievementManagerTypes::AchievementType::UseMegaphone, static_cast<double>(moved.size()));
    // The refresh is a second pass, run once all field changes are done; the shared pointers in
    // moved keep the records alive until then.
    if (ai != nullptr)
        for (const auto& record : moved) ai->refreshAICharacter(record, false);
    return true;
}

}  // namespace

// The two range tests rely on the declaration order of the enum. A member inserted between the
// bounds becomes a lottery chest, which sends it to lotteryItem and makes getUseCountQuestion ask
// for a count.
bool InventoryManager::isLotteryChest(InventoryConsumableItemType type) {
    const int value = static_cast<int>(type);
    return (value >= static_cast<int>(Consumable::WeaponChest_All) && value <= static_cast<int>(Consumable::EquipmentChest_SR)) ||
           type == Consumable::MaterialChest || type == Consumable::SpecialPetSummonStone || type == Consumable::SpecialBossPetSummonStone ||
           (value >= static_cast<int>(Consumable::WeaponChest_SR_Job) && value <= static_cast<int>(Consumable::WeaponChest_S_Job));
}

InventoryManager::UseCountQuestion InventoryManager::getUseCountQuestion(const DataManager::CharacterData& record,
                                                                         InventoryConsumableItemType type) {
    UseCountQuestion question;
    const int held = getConsumableItemCount(record, type);
    // With one chest or none there is nothing to choose, so the default question is returned.
    if (!isLotteryChest(type) || held <= 1) return question;
    question.isAsk = true;
    question.maxCount = kMaxUseCountAsked;
    // Holding 4 presets 4 and holding 25 presets 10. The maximum stays 10 in both cases; a count
    // above the number held is turned away by useConsumableItem.
    question.presetCount = std::min(held, kMaxUseCountAsked);
    return question;
}

// The kinds are tested in turn: potion, pet stone, lottery chest, tear, then the switch. Only
// lotteryItem is given useCount; the other branches do not read it after the first check.
void InventoryManager::useConsumableItem(DataManager::CharacterData& record, InventoryConsumableItemType type,
                                         std::function<void(bool)> endAction, int useCount) {
    // Holding 2 and asking for 3 returns here without using anything, and endAction is not called.
    if (useCount < 1 || getConsumableItemCount(record, type) < useCount) return;
    if (PotionManager::isPotion(type)) {
        // The potion heals the record's unit; without one nothing is drunk.
        bool isSuccess = false;
        const CharacterObject* unit = CharacterManager::getCharacterObjectByData(record);
        if (PotionManager* potions = PotionManager::instance(); potions != nullptr && unit != nullptr && unit->currentCharacterData != nullptr)
            potions->usePotion(unit->currentCharacterData, type, PotionManager::isHPPotion(type), isSuccess);
        // Potions answer in either case: isSuccess is still false when the potion manager, the
        // unit or its character data is absent.
        answer(endAction, isSuccess);
        return;
    }
    // The kind is recognised by its enum name, not by a range. If the rest of the name matches no
    // monster, nothing is consumed and the use ends here.
    if (const std::string_view name = record::enumName(type); name.starts_with(kPetStonePrefix)) {
        if (const auto pet = record::enumFromName<MonsterManagerTypes::MonsterType>(name.substr(kPetStonePrefix.size())))
            usePetStone(record, type, *pet);
        return;
    }
    if (isLotteryChest(type)) {
        lotteryItem(record, type, useCount);
        return;
    }
    if (StatManager::isTearOfGoddess(type)) {
        StatManager::increaseTearOfGoddess(record, type);
        return;
    }
    // Within this switch only EnergyDrink and Megaphone call endAction, and only once they have
    // taken effect; the other cases return without an answer.
    switch (type) {
        case Consumable::DDuckguk2019: EventManager::useLunarItem(); return;
        case Consumable::Money: useMoneyPouch(record); return;
        case Consumable::BossRaidDifficulty5:
        case Consumable::BossRaidDifficulty10: lowerBossRaidDifficulty(record, type); return;
        case Consumable::ResetSkillPoint: {
            // The reset is the playing character's, and its answer comes after a dialog: the scroll
            // is its own, held by a shared owner rather than a reference.
            auto holder = CharacterManager::currentCharacterRecord();
            // This compares addresses: the record must be the very object of the current
            // character, so a use for another character's record ends here.
            if (holder == nullptr || holder.get() != &record) return;
            SkillManager::resetSkill(
                [holder](bool isSuccess) {
                    // The scroll is consumed only after a successful reset, so a failed one leaves
                    // it in the inventory.
                    if (isSuccess) consumeConsumableItem(*holder, Consumable::ResetSkillPoint, 1, false);
                },
                true);
            return;
        }
        case Consumable::TownScroll: useTownScroll(record); return;
        case Consumable::WorldMapWarpScroll:
            if (UIWindowWorldMap* map = UIWindowWorldMap::instance()) map->openWorldMapUI();
            return;
        case Consumable::EnergyDrink: {
            CharacterObject* unit = CharacterManager::getCharacterObjectByData(record);
            // Without a unit there is no crowd control to clear, so the drink is kept and no
            // answer is given.
            if (unit == nullptr) return;
            unit->clearAllCrowdControl();
            consumeConsumableItem(record, type, 1, false);
            answer(endAction, true);
            return;
        }
        case Consumable::Megaphone:
            // A refusal has already shown its notice, so the megaphone is kept and endAction is
            // not called.
            if (!useMegaphone()) return;
            consumeConsumableItem(record, type, 1, false);
            answer(endAction, true);
            return;
        default: return;
    }
}
