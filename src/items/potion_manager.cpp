/*
 * Lets characters drink potions and foods, times the wait before the next drink and keeps the HUD
 * buttons in step. HP and mana have separate cool-down maps keyed by character record, and an
 * isHPPotion flag picks between them. A drink must pass isCanUsePotion, then starts the cool-down
 * from the table, heals and takes one unit from the inventory. onFrame counts both maps down and
 * redraws the overlays, while icons and counts are rewritten on drinking, equipping and game
 * start.
 */
#include "items/potion_manager.h"

#include <algorithm>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "characters/character_skin_manager.h"
#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "core/util/util_format.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "items/inventory_manager.h"
#include "modes/achievement_manager.h"
#include "units/character_object.h"
#include "units/unit_stat_data.h"

namespace {

using Consumable = PotionManager::ConsumableType;

// Seconds left that count as run out: frame steps in float leave about 1e-4 s over after 15 s
// of 1/60 s frames, which would hold a drink back for one more frame.
constexpr float kRunOutSlack = 1e-3f;

// Columns are type, percent of the maximum and seconds: SeniorHPPotion heals 100 percent and
// blocks for 5 s. A type that isHPPotion or isManaPotion accepts needs a row here too, or it would
// heal 0 percent with no wait.
std::vector<PotionManager::PotionData> gamePotionRows() {
    return {
        {Consumable::StarterHPPotion, 20.0, 15.0f}, {Consumable::StarterMPPotion, 20.0, 15.0f},
        {Consumable::JuniorHPPotion, 50.0, 10.0f},  {Consumable::JuniorMPPotion, 50.0, 10.0f},
        {Consumable::SeniorHPPotion, 100.0, 5.0f},  {Consumable::SeniorMPPotion, 100.0, 5.0f},
        {Consumable::Corn, 35.0, 10.0f},            {Consumable::WaterMelon, 35.0, 10.0f},
        {Consumable::FriedEgg, 30.0, 5.0f},         {Consumable::Coke, 30.0, 5.0f},
        {Consumable::Chicken, 10.0, 2.0f},          {Consumable::IceCream, 10.0, 2.0f},
        {Consumable::Pizza, 25.0, 1.0f},            {Consumable::Lemonade, 25.0, 1.0f},
    };
}

// Gives the first row of the type, or null. The pointer leads into the table's vector, so it must
// not be held over a change of the table.
const PotionManager::PotionData* findPotion(Consumable type) {
    const auto& rows = PotionManager::potionDataList();
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.potionType == type; });
    return it != rows.end() ? &*it : nullptr;
}

}  // namespace

std::vector<PotionManager::PotionData>& PotionManager::potionDataList() {
    static std::vector<PotionData> rows = gamePotionRows();
    // Registered once, on the first call. The reset assigns into the same vector, so references to
    // the table stay good.
    static const bool reset = engine::StaticReset::add([] { rows = gamePotionRows(); });
    (void)reset;
    return rows;
}

float PotionManager::getPotionCooltime(ConsumableType potionType) {
    const PotionData* row = findPotion(potionType);
    return row != nullptr ? row->cooltime : 0.0f;
}

double PotionManager::getPotionPercent(ConsumableType potionType) {
    const PotionData* row = findPotion(potionType);
    return row != nullptr ? row->percent : 0.0;
}

// The stat is a percentage that scales the share instead of adding to it: 50 percent with a bonus
// of 20 gives 50 * 1.2 = 60, not 70.
double PotionManager::getPotionPercent(const DataManager::CharacterData& record, ConsumableType potionType) {
    const double bonus = CharacterManager::getCharacterStat(record).getValue(StatManagerTypes::StatType::PotionValueIncreases);
    return getPotionPercent(potionType) * (1.0 + bonus / 100.0);
}

float PotionManager::getPotionCooltime(const DataManager::CharacterData& record, bool isHPPotion) {
    return getPotionCooltime(isHPPotion ? record.currentHPPotionType : record.currentManaPotionType);
}

bool PotionManager::isCanUsePotion(const CharacterDataRef& record, ConsumableType potionType, bool isHPPotion) {
    if (record == nullptr) return false;
    // A missing entry is added with 0 seconds, so a first drink is not held back. The key is the
    // shared pointer itself: it keeps the record alive, and another record object gets an entry of
    // its own.
    const CooltimeData& data = cooltimeData(isHPPotion)[record];
    if (data.cooltime > 0.0f) return false;
    // The class name is needed because the bool parameter hides the function of the same name.
    if (isHPPotion ? !PotionManager::isHPPotion(potionType) : !isManaPotion(potionType)) return false;
    return InventoryManager::getConsumableItemData(*record, potionType) != nullptr;
}

void PotionManager::usePotion(const CharacterDataRef& record, ConsumableType potionType, bool isHPPotion, bool& isSuccess) {
    isSuccess = false;
    if (record == nullptr) return;
    CharacterObject* unit = CharacterManager::getCharacterObjectByData(*record);
    if (unit == nullptr || unit->isDead() || !isCanUsePotion(record, potionType, isHPPotion)) return;
    if (record->isMine) AudioManager::playEffectSound("fx_potion", 1.0f);
    const double percent = getPotionPercent(*record, potionType);
    if (record->isMine)
        AchievementManager::increaseAchievementValue(isHPPotion ? AchievementManager::AchievementType::UseHPPotion
                                                                : AchievementManager::AchievementType::UseMPPotion,
                                                     1.0);
    // The type is stored with the seconds so that drawCooltime knows the full length even after
    // another potion is equipped.
    cooltimeData(isHPPotion)[record] = CooltimeData{getPotionCooltime(potionType), potionType};
    const auto heal = [isHPPotion](CharacterObject& target, double share) {
        if (isHPPotion)
            target.increaseHP(share * target.maxHP);
        else
            target.increaseMana(share * target.maxMana);
    };
    // At full HP or mana the drink still goes through: the drinker's heal is skipped, but the
    // cool-down, the party heal and the consumed unit remain.
    const bool isBelowMaximum = isHPPotion ? unit->currentHP < unit->maxHP : unit->currentMana < unit->maxMana;
    if (isBelowMaximum) heal(*unit, percent / 100.0);
    if (record->currentEquippedSkin() == CharacterSkinManager::CharacterSkinType::Nurse) {
        // A share of each member's own maximum: percent 50 with a skin value of 30 gives 50 / 100
        // * 30 / 100 = 0.15.
        const double share = percent / 100.0 * CharacterSkinManager::getCharacterSkinValue(CharacterSkinManager::CharacterSkinType::Nurse, 1) / 100.0;
        for (CharacterObject* member : AIManager::getPartyCharacterList(*record))
            if (member != nullptr && member != unit) heal(*member, share);
    }
    isSuccess = true;
    // Comes before displayPotionText, so that the HUD shows the count left after this drink.
    InventoryManager::consumeConsumableItem(*record, potionType, 1, true);
    if (record->isMine) displayPotionText();
}

void PotionManager::usePotion(const CharacterDataRef& record, ConsumableType potionType, bool isHPPotion) {
    bool isSuccess = false;
    usePotion(record, potionType, isHPPotion, isSuccess);
}

void PotionManager::usePotion(const CharacterDataRef& record, bool isHPPotion) {
    if (record == nullptr) return;
    usePotion(record, isHPPotion ? record->currentHPPotionType : record->currentManaPotionType, isHPPotion);
}

void PotionManager::equipPotion(DataManager::CharacterData& record, ConsumableType potionType) {
    if (!isPotion(potionType) || InventoryManager::getConsumableItemData(record, potionType) == nullptr) return;
    (PotionManager::isHPPotion(potionType) ? record.currentHPPotionType : record.currentManaPotionType) = potionType;
    if (record.isMine) displayPotionText();
}

float PotionManager::getPotionRemainCooltime(const CharacterDataRef& record, bool isHPPotion) const {
    const auto& list = cooltimeData(isHPPotion);
    // Uses find, since operator[] would add an entry for a mere query.
    const auto it = list.find(record);
    return it != list.end() ? it->second.cooltime : 0.0f;
}

PotionManager::ConsumableType PotionManager::getCurrentUsingPotionType(const CharacterDataRef& record, bool isHPPotion) const {
    const auto& list = cooltimeData(isHPPotion);
    const auto it = list.find(record);
    return it != list.end() ? it->second.potionType : ConsumableType::None;
}

void PotionManager::onFrame() {
    const float dt = GameManager::deltaTime();
    // Cool-downs run for every character in the maps, not just the current one. A rest of
    // kRunOutSlack or less becomes exactly 0, which the tests against 0 rely on: 0.0170 s less a
    // frame of 0.0167 s leaves 0.0003 s, so the wait ends now.
    for (auto* list : {&m_hpPotionCooltimeData, &m_manaPotionCooltimeData})
        for (auto& [record, data] : *list)
            if (data.cooltime > 0.0f) data.cooltime = data.cooltime - dt > kRunOutSlack ? data.cooltime - dt : 0.0f;
    // The current character's overlays, also when it changed or has no record yet.
    const CharacterDataRef me = CharacterManager::currentCharacterRecord();
    for (const bool isHP : {true, false}) {
        const auto& list = cooltimeData(isHP);
        const auto it = me != nullptr ? list.find(me) : list.end();
        drawCooltime(isHP, it != list.end() ? &it->second : nullptr);
    }
}

void PotionManager::drawCooltime(bool isHPPotion, const CooltimeData* data) {
    engine::ui::Image* overlay = (isHPPotion ? hpPotionCooltimeBackground : mpPotionCooltimeBackground).get();
    engine::ui::Text* seconds = (isHPPotion ? hpPotionCooltimeText : mpPotionCooltimeText).get();
    const bool isRunning = data != nullptr && data->cooltime > 0.0f;
    if (overlay != nullptr) {
        // Measured against the type drunk, not the one equipped now: 4 s left of JuniorHPPotion's
        // 10 s fill 0.4. A length of 0 empties the overlay instead of dividing by zero, and the
        // cap at 1 covers a row shortened during the wait.
        const float full = isRunning ? getPotionCooltime(data->potionType) : 0.0f;
        overlay->setFillAmount(full > 0.0f ? std::min(data->cooltime / full, 1.0f) : 0.0f);
    }
    if (seconds == nullptr) return;
    if (isRunning) seconds->setText(Util::Format("{0:N0}", data->cooltime));
    seconds->gameObject().setActive(isRunning);
}

void PotionManager::displayPotionText() {
    const CharacterDataRef me = CharacterManager::currentCharacterRecord();
    if (me == nullptr) return;
    for (const bool isHP : {true, false}) {
        const ConsumableType type = isHP ? me->currentHPPotionType : me->currentManaPotionType;
        if (engine::ui::Text* count = (isHP ? hpPotionText : mpPotionText).get())
            count->setText(Util::Format("{0:N0}", InventoryManager::getConsumableItemCount(*me, type)));
        if (engine::ui::Image* icon = (isHP ? hpPotionImage : mpPotionImage).get()) {
            icon->setSprite(InventoryManager::getConsumableIcon(type));
            // Must follow setSprite, as the size is taken from the sprite now set.
            icon->setNativeSize();
        }
    }
}

void PotionManager::refreshCCPotionState() {
    PotionManager* self = instance();
    if (self == nullptr) return;
    engine::GameObject* button = self->ccPotionButtonObject.get();
    const CharacterDataRef me = CharacterManager::currentCharacterRecord();
    const int held = me != nullptr ? InventoryManager::getConsumableItemCount(*me, ConsumableType::EnergyDrink) : 0;
    // A held count above 0 implies a record, so a null one is not dereferenced here.
    const CharacterObject* unit = held > 0 ? CharacterManager::getCharacterObjectByData(*me) : nullptr;
    engine::ui::Text* count = self->ccPotionCountText.get();
    if (held > 0 && count != nullptr) count->setText(Util::Format("{0:N0}", held));
    if (button != nullptr) button->setActive(unit != nullptr && unit->isExistCC());
}

void PotionManager::OnClickUsePotion(bool isHPPotion) { usePotion(CharacterManager::currentCharacterRecord(), isHPPotion); }

void PotionManager::OnClickUseCCPotion() {
    if (const CharacterDataRef me = CharacterManager::currentCharacterRecord())
        InventoryManager::useConsumableItem(*me, ConsumableType::EnergyDrink, nullptr, 1);
    // Runs after the use, which may change the count and the unit's state; without a record it
    // hides the button.
    refreshCCPotionState();
}
