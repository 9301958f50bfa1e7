/*
 * Decides which timed events are running and carries out the lunar event from drop to reward. The
 * switches, windows and multipliers come from the server's game information, and isEventOn is the
 * gate that the multiplier, text and drop functions share. For the lunar event, monsters drop
 * ingredients, createLunarItem turns a full set into a soup sent by post, and useLunarItem trades
 * a soup for a random reward. The crafting limits are counted on the account, while ingredients
 * and soups belong to a character.
 */
#include "modes/event_manager.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

#include "characters/character_manager.h"
#include "core/audio_manager.h"
#include "core/cached_manager.h"
#include "core/debug_manager.h"
#include "core/i18n_manager.h"
#include "core/object_pool.h"
#include "core/util/util_format.h"
#include "core/util/util_scene.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "items/inventory_manager.h"
#include "online/post_box_manager.h"
#include "online/server_manager.h"
#include "ui/framework/ui_window_dialog.h"

namespace {

using Event = EventManager::EventType;
using Etc = InventoryManagerTypes::InventoryEtcItemType;
using Consumable = InventoryManagerTypes::InventoryConsumableItemType;
using Resource = GameResourcesManagerTypes::GameResourceType;
using Info = ServerManager::GameInformationData;

// Also the size of the log table, which is indexed by the event's number. The multiplied events
// must therefore hold the values 0 to 2, with the lunar event outside them.
constexpr int kMultipliedEvents = 3;
constexpr Consumable kSoup = Consumable::DDuckguk2019;
// Has to equal the number of entries in getTotalLunarEventRewardList. A larger number would let
// the draw index past the end, and a smaller one would leave the last entries out of reach.
constexpr int kSoupRewardCount = 24;

// The bits of the last unusable multiplier logged per event, so each one is logged once.
std::optional<std::uint64_t> loggedMultiplier[kMultipliedEvents];

// Forgets what was logged, so the same bad value is reported again after a reset.
const bool eventReset = engine::StaticReset::add([] {
    for (auto& logged : loggedMultiplier) logged.reset();
});

const char* eventKey(Event type) {
    switch (type) {
        case Event::ExpEvent: return "exp_event_multiply";
        case Event::GoldEvent: return "gold_event_multiply";
        default: return "drop_event_multiply";
    }
}

// The multiplier in use of a multiplied event; an unusable one (not a finite number above 0) is
// logged once and answers nothing.
std::optional<double> usableMultiplier(const Info& info, Event type) {
    const double value = type == Event::ExpEvent ? info.expEventMultiply : type == Event::GoldEvent ? info.goldEventMultiply : info.dropEventMultiply;
    // The finite test turns away NaN and infinity; the second test alone would let positive
    // infinity through.
    if (std::isfinite(value) && value > 0.0) return value;
    auto& logged = loggedMultiplier[static_cast<int>(type)];
    // Compared as bits because NaN is never equal to itself and would be logged on each call. A
    // different bad value is logged anew.
    if (logged != std::bit_cast<std::uint64_t>(value)) {
        logged = std::bit_cast<std::uint64_t>(value);
        DebugManager::LogWarning(Util::Format("The game information's {0} {1} is not above 0; the event stays off", eventKey(type), value));
    }
    return std::nullopt;
}

// Start and end are references into the game information, so a Window must not outlive the record
// it was made from.
struct Window {
    bool isOn;
    const engine::DateTime& start;
    const engine::DateTime& end;
};

Window windowOf(const Info& info, Event type) {
    switch (type) {
        case Event::ExpEvent: return {info.is_exp_event_on, info.expEventStartDate, info.expEventEndDate};
        case Event::GoldEvent: return {info.is_gold_event_on, info.goldEventStartDate, info.goldEventEndDate};
        case Event::DropEvent: return {info.is_drop_event_on, info.dropEventStartDate, info.dropEventEndDate};
        // The default branch answers for the lunar event; isEventOn turns away numbers outside the
        // enum's range before calling.
        default: return {info.is_lunar_event_on, info.lunarEventStartDate, info.lunarEventEndDate};
    }
}

// The chances of an ingredient: normal monster, mini-boss, boss.
struct Chances {
    Etc type;
    double normal;
    double miniBoss;
    double boss;
};

// Values are in percent, so 0.08 means 8 in 10,000 and 100.0 is the full range of the roll.
constexpr Chances kLunarChances[] = {
    {Etc::Beef, 0.08, 50.0, 100.0},        {Etc::DDuck, 0.8, 60.0, 100.0},     {Etc::Egg, 0.266, 40.0, 100.0},
    {Etc::SeaweedFlake, 0.8, 100.0, 100.0}, {Etc::SpringOnion, 0.266, 40.0, 100.0}, {Etc::Water, 0.16, 24.0, 100.0},
};

void openCloseDialog(const std::string& key) { UIWindowDialog::openDialog(key, UIWindowDialog::DialogType::CloseUI, true); }

// The success effect at the touch position on the UI canvas, with its sound.
void showSuccess() {
    CachedManager* cached = CachedManager::instance();
    engine::ui::RectTransform* canvas = cached != nullptr ? cached->staticUICanvasRectTransform.get() : nullptr;
    if (auto* effect = ObjectPool::Spawn<engine::GameObject>("@UIEffect_Success", {}, canvas != nullptr ? &canvas->gameObject() : nullptr)) {
        const engine::Vector2 at = Util::getMousePositionScreenToWorldPointForUI();
        // Only x and y follow the pointer; z stays as the effect was spawned.
        effect->transform().setPosition({at.x, at.y, effect->transform().position().z});
    }
    AudioManager::playEffectSound("fx_get_reward", 1.0f);
}

}  // namespace

bool EventManager::isEventOn(EventType eventType) {
    (void)eventReset;
    // Taken by non-const reference because the lunar branch may switch the event off in the shared
    // record.
    auto& info = ServerManager::currentServerData.gameInformation;
    if (!info || eventType < EventType::ExpEvent || eventType > EventType::LunarEvent) return false;
    const Window window = windowOf(*info, eventType);
    const std::int64_t now = ServerManager::now().ticks();
    // Both ends are exclusive: an event is not yet on at the exact start tick and no longer on at
    // the end tick.
    const bool inWindow = window.start.ticks() < now && now < window.end.ticks();
    // The lunar event has no multiplier, so it is settled here before that test.
    if (eventType == EventType::LunarEvent) {
        if (window.isOn && inWindow) return true;
        // Cleared once the window has opened; a window still to come keeps the switch for its start.
        if (now > window.start.ticks()) info->is_lunar_event_on = false;
        return false;
    }
    // The multiplier is looked at last, so a bad one is logged only while its event is switched on
    // and within its window.
    return window.isOn && inWindow && usableMultiplier(*info, eventType).has_value();
}

double EventManager::getEventMultiply(EventType eventType) {
    // 1.0 leaves a multiplied amount as it is, so callers can apply the result without asking
    // whether the event runs.
    if (eventType == EventType::LunarEvent || !isEventOn(eventType)) return 1.0;
    // isEventOn has just confirmed both the record and a usable multiplier, so both dereferences
    // have a value.
    return *usableMultiplier(*ServerManager::currentServerData.gameInformation, eventType);
}

std::vector<std::string> EventManager::getRunningEventTexts() {
    std::vector<std::string> lines;
    for (const auto& [type, key] : {std::pair{EventType::ExpEvent, "EXP_EVENT_ON"}, std::pair{EventType::GoldEvent, "GOLD_EVENT_ON"},
                                    std::pair{EventType::DropEvent, "DROP_EVENT_ON"}})
        if (isEventOn(type)) lines.push_back(Util::Format(I18NManager::Get(key), Util::Format("{0:0.#}", getEventMultiply(type))));
    return lines;
}

std::vector<std::shared_ptr<DropItemManagerTypes::DropItemDataType>> EventManager::dropLunarItem(const DataManager::CharacterData& receiver,
                                                                                                 bool isMiniBoss, bool isBoss,
                                                                                                 const RandomRange& random) {
    std::vector<std::shared_ptr<DropItemManagerTypes::DropItemDataType>> kinds;
    if (!isEventOn(EventType::LunarEvent)) return kinds;
    for (const LunarIngredient& ingredient : lunarEventRequireData) {
        // Gives a percentage in steps of 0.00001. A draw of 7,500 becomes 0.075 and wins Beef from
        // a normal monster at 0.08, while 9,000 becomes 0.09 and misses.
        const double roll = random(0, 10000000) / 100000.0;
        // Each ingredient has its own roll, so one monster can drop several kinds. A kind stops
        // dropping once the receiver holds the amount for one craft: with 5 needed, a holder of 4
        // can still get it and a holder of 5 cannot.
        if (roll < getLunarItemDropChance(ingredient.type, isMiniBoss, isBoss) &&
            InventoryManager::getEtcItemCount(receiver, ingredient.type) < ingredient.amount)
            kinds.push_back(std::make_shared<DropItemManagerTypes::DropItemDataType>(ingredient.type));
    }
    return kinds;
}

double EventManager::getLunarItemDropChance(InventoryManagerTypes::InventoryEtcItemType type, bool isMiniBoss, bool isBoss) {
    if (!isEventOn(EventType::LunarEvent)) return 0.0;
    // The mini-boss flag is tested first and wins if both flags are set. A type missing from the
    // table gets 0.0, which no roll from 0 upwards is below.
    for (const Chances& row : kLunarChances)
        if (row.type == type) return isMiniBoss ? row.miniBoss : isBoss ? row.boss : row.normal;
    return 0.0;
}

void EventManager::refreshLunarEventState() {
    const auto& account = DataManager::currentGameData;
    if (account == nullptr) return;
    const int today = ServerManager::now().dayOfYear();
    // On the same day the remaining allowance is left alone, so repeated calls do not refill it.
    if (account->lunarRewardLastCreateDayOfYear == today) return;
    account->lunarRewardLastCreateDayOfYear = today;
    account->dailyLunarRewardCreateRewardCount = dailyLunarRewardCreateTotalCount;
}

// Runs all checks before it changes a counter or an item, so a refused craft costs nothing. The
// order of the checks decides which message is shown when several fail.
bool EventManager::createLunarItem(DataManager::CharacterData& record) {
    const auto& account = DataManager::currentGameData;
    if (account == nullptr) return false;
    const auto& info = ServerManager::currentServerData.gameInformation;
    // Without the operator's record no craft is allowed; a negative limit allows none either.
    const std::int64_t limit = info ? info->lunar_event_reward_max_count : 0;
    // The limit is the number of crafts allowed in total: with 100, a count of 99 may craft once
    // more and 100 is refused.
    if (!(account->totalLunarRewardCreateCount < limit)) {
        openCloseDialog("CANNOT_CREATE_LUNAR_EVENT");
        return false;
    }
    // Must come before the daily check; otherwise an allowance used up yesterday would still block
    // today.
    refreshLunarEventState();
    if (account->dailyLunarRewardCreateRewardCount <= 0) {
        openCloseDialog("CANNOT_CREATE_LUNAR_EVENT_DAILY");
        return false;
    }
    // The whole set is verified before the loop further down consumes any of it, so a craft cannot
    // stop halfway with some ingredients gone.
    for (const LunarIngredient& ingredient : lunarEventRequireData)
        if (InventoryManager::getEtcItemCount(record, ingredient.type) < ingredient.amount) {
            openCloseDialog("NOT_ENOUGH_LUNAR_MATERIAL");
            return false;
        }
    ++account->totalLunarRewardCreateCount;
    --account->dailyLunarRewardCreateRewardCount;
    for (const LunarIngredient& ingredient : lunarEventRequireData) InventoryManager::consumeEtcItem(record, ingredient.type, ingredient.amount, false);
    PostBoxManager::addPost(I18NManager::Get("LUNAR_REWARD_POST_TITLE"), I18NManager::Get("LUNAR_REWARD_POST_DESCRIPTION"),
                            ItemManagerTypes::ItemData(kSoup, 1.0), true);
    // Follows the counters, the ingredients and the post, so the save holds all three changes
    // together.
    DataManager::saveData(true);
    showSuccess();
    return true;
}

// The position in this list is what useLunarItem draws, and each entry is one of 24 slots. Adding
// or removing an entry requires the same change to kSoupRewardCount.
std::vector<ItemManagerTypes::ItemData> EventManager::getTotalLunarEventRewardList() {
    using Item = ItemManagerTypes::ItemData;
    return {
        Item(Consumable::Money, 1),
        Item(Consumable::EquipmentChest_C, 100),
        Item(Consumable::EquipmentChest_B, 50),
        Item(Consumable::EquipmentChest_A, 10),
        Item(Consumable::EquipmentChest_S, 1),
        Item(Consumable::Pizza, 100),
        Item(Consumable::Lemonade, 100),
        Item(Consumable::WorldMapWarpScroll, 10),
        Item(Consumable::StarterHPPotion, 100),
        Item(Consumable::StarterMPPotion, 100),
        Item(Consumable::Megaphone, 10),
        Item(Consumable::SpecialPetSummonStone, 10),
        Item(Consumable::SpecialBossPetSummonStone, 5),
        Item(Etc::WeaponReinforcementScroll, 3),
        Item(Etc::ArmorReinforcementScroll, 3),
        Item(Etc::AccessoryReinforcementScroll, 3),
        Item(Etc::EquipmentAmplificationStone, 5),
        Item(Etc::Jewelry, 1),
        Item(Etc::PetScroll, 10),
        Item(Etc::WeaponPromotionStone, 15),
        Item(Etc::ArmorPromotionStone, 25),
        Item(Etc::AccessoryPromotionStone, 25),
        Item(Resource::Diamond, 50),
        Item(Resource::SkillPoint, 50),
    };
}

// Does not ask isEventOn, so a soup can still be used once the event's window has closed.
bool EventManager::useLunarItem() {
    const auto record = CharacterManager::currentCharacterRecord();
    if (record == nullptr) return false;
    const auto stack = InventoryManager::getConsumableItemData(*record, kSoup);
    if (stack == nullptr || stack->count < 1) return false;
    // The stack record outlives its removal from the list, so its stream can draw after the last soup.
    InventoryManager::consumeConsumableItem(*record, kSoup, 1, false);
    const double draw = stack->lotteryRandom.getRandomValue(0, kSoupRewardCount);
    // Brings the draw into 0 to 23 whatever it returns: 23.7 is cut to 23, 24 is pulled back to
    // 23, and a value that is not finite becomes 0, since converting it to int would be undefined.
    const int index = std::clamp(std::isfinite(draw) ? static_cast<int>(draw) : 0, 0, kSoupRewardCount - 1);
    PostBoxManager::addPost(I18NManager::Get("LUNAR_EVENT_REWARD_TITLE"), I18NManager::Get("LUNAR_EVENT_REWARD_DESCRIPTION"),
                            getTotalLunarEventRewardList()[static_cast<std::size_t>(index)], true);
    openCloseDialog("LUNAR_EVENT_REWARD_USE_DESCRIPTION");
    // Set before the save, after the soup has been used and its reward posted.
    DataManager::setAvailableStateLoadFromCloud(false, DataManager::CloudLoadErrorType::OpenedChest);
    DataManager::saveData(true);
    return true;
}
