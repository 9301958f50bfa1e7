// The player's friends among the simulated players and the party requests.
#include <algorithm>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/game_manager.h"
#include "core/i18n_manager.h"
#include "core/util/util_format.h"
#include "core/util/util_serialize.h"
#include "data/save_records.h"
#include "engine/time/date_time.h"
#include "items/inventory_manager.h"
#include "items/shop_manager.h"
#include "modes/achievement_manager.h"
#include "online/server_manager.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/hud/ui_window_ingame.h"
#include "ui/items/ui_window_shop.h"
#include "units/character_object.h"

namespace {

using Dialog = UIWindowDialog;
using Achievement = AchievementManager::AchievementType;

// Levels above the current character from which a simulated player refuses friendship and a
// stranger refuses the party.
constexpr int kMaxLevelGap = 10;
// Seconds a new member is taken to need to reach the current character.
constexpr float kJoinDistanceSeconds = 15.0f;

// The name label is redrawn only when the record has a unit at the moment. A friend or party
// change to a record without one alters just the data.
void refreshName(const DataManager::CharacterData& record) {
    if (CharacterObject* unit = CharacterManager::getCharacterObjectByData(record)) unit->refreshNameText();
}

// The gap counts upward only. With the current character at level 50, a target at 59 passes and
// one at 60 is refused, while a target below the current level gives a negative difference and
// passes.
bool isLevelGapTooLarge(const DataManager::CharacterData& target, const DataManager::CharacterData& current) {
    return target.characterLevel - current.characterLevel >= kMaxLevelGap;
}

// Pass true for isI18N when the text is a message key, and false when it has already been looked
// up and formatted, as the two refusals with a number in them are.
void closeOnlyBox(const std::string& text, bool isI18N) { Dialog::openDialog(text, Dialog::DialogType::CloseUI, isI18N); }

}  // namespace

// The refusals run from the cheapest check to the last one, and nothing is changed until all have
// passed, so a refused request costs no jewelry and leaves the friend list's entries alone. A
// missing record, the current character itself or an existing friend ends the request without a
// message.
void AIManager::requestFriend(const CharacterDataRef& targetCharacterData) {
    const CharacterDataRef current = CharacterManager::currentCharacterRecord();
    const auto& data = DataManager::currentGameData;
    if (targetCharacterData == nullptr || current == nullptr || data == nullptr || targetCharacterData == current) return;
    if (getFriendData(targetCharacterData->characterName) != nullptr) return;
    // The list is created on first need, so the size check and the push_back below can both rely
    // on it.
    if (data->friendList == nullptr) data->friendList = DataManager::CharacterData::newList<DataManager::FriendData>();
    // The limit is the number of entries allowed: with totalFriendCount at 20, the twentieth
    // friend is still accepted and the next request is refused.
    if (static_cast<int>(data->friendList->size()) >= data->totalFriendCount) {
        Dialog::openSimpleDialog("CANNOT_FRIEND_FOR_EXCESS_FRIEND_LIST", true);
        return;
    }
    if (isLevelGapTooLarge(*targetCharacterData, *current)) {
        Dialog::openSimpleDialog("CANNOT_FRIEND_FOR_LEVEL_DIFF_OVER_10", true);
        return;
    }
    if (InventoryManager::getEtcItemCount(*current, InventoryManager::InventoryEtcItemType::Jewelry) <= 0) {
        Dialog::openDialog(
            "NOT_ENOUGH_JEWEALRY", Dialog::DialogType::DelegateOKAndCancelUI,
            [] {
                // The shop window may not exist when the callback runs, so it is looked up then
                // and not captured here.
                if (UIWindowShop* shop = UIWindowShop::instance()) shop->openUI(ShopManager::ShopCategoryType::Game);
            },
            true);
        return;
    }
    // One piece is spent here, after the last refusal. The new entry is added before saveData
    // below, so the payment and the friend go into the same save.
    InventoryManager::consumeEtcItem(*current, InventoryManager::InventoryEtcItemType::Jewelry, 1, false);
    AchievementManager::increaseAchievementValue(Achievement::MakeFriend, 1.0);
    auto entry = std::make_shared<DataManager::FriendData>();
    // The entry refers to the player by name and not by record, which is why getFriendData and
    // unFriend compare names.
    entry->userName = targetCharacterData->characterName;
    data->friendList->push_back(std::move(entry));
    DataManager::saveData(false);
    refreshName(*targetCharacterData);
}

// Does nothing for a null record or for a name that is not in the list, so the achievement counts
// real removals only.
void AIManager::unFriend(const CharacterDataRef& targetCharacterData) {
    if (targetCharacterData == nullptr || getFriendData(targetCharacterData->characterName) == nullptr) return;
    AchievementManager::increaseAchievementValue(Achievement::UnFriend, 1.0);
    // getFriendData found one, so the list exists; a name listed twice goes entirely.
    auto& list = *DataManager::currentGameData->friendList;
    const std::string& name = targetCharacterData->characterName;
    // Null entries are stepped over and stay in the list; the test on f also keeps the name
    // comparison from reading through a null pointer.
    list.erase(std::remove_if(list.begin(), list.end(), [&name](const auto& f) { return f != nullptr && f->userName == name; }),
               list.end());
    DataManager::saveData(false);
    refreshName(*targetCharacterData);
}

// Adds a record to the party after the checks that suit its case. A friend can be called from
// another field and is not subject to the level gap or the acceptance roll. A stranger has to
// stand on the current character's field, be within the level gap, have no refusal still running
// and then win a roll. Each refusal returns before the party list is touched.
void AIManager::requestParty(const CharacterDataRef& targetCharacterData, bool isBossRaid) {
    const CharacterDataRef current = CharacterManager::currentCharacterRecord();
    if (targetCharacterData == nullptr || current == nullptr || targetCharacterData == current) return;
    auto& list = currentPartyCharacterList;
    if (isInParty(*targetCharacterData)) return;
    // A boss raid skips both the Field mode check and the size limit. The stranger checks further
    // down still apply to it.
    if (!isBossRaid) {
        if (GameManager::currentGameMode != GameManager::GameModeType::Field) return;
        if (static_cast<int>(list.size()) >= partyMaxCount) {
            Dialog::openSimpleDialog("PARTY_FULL_ALREADY", true);
            return;
        }
    }

    const engine::DateTime now = ServerManager::utcNow();
    const bool otherField = targetCharacterData->currentFieldType != current->currentFieldType;
    if (const auto friendData = getFriendData(targetCharacterData->characterName)) {
        // The waiting time matters to a friend only when it would be called over from another
        // field; a friend on the same field joins at once.
        if (!isBossRaid && otherField && isStillWaiting(friendData->targetCallTime, now, callInterval)) {
            closeOnlyBox("CANNOT_CALL_REASON_COOLTIME", true);
            return;
        }
    } else {
        if (otherField) {
            closeOnlyBox("CANNOT_PARTY_WITH_DIFF_FIELD", true);
            return;
        }
        if (isLevelGapTooLarge(*targetCharacterData, *current)) {
            closeOnlyBox("CANNOT_PARTY_FOR_LEVEL_DIFF_OVER_10", true);
            return;
        }
        // The stored time is the moment the last refusal runs out, not the moment it was given, so
        // its difference to now is the number of seconds shown to the player.
        if (const auto it = characterPartyAvailableData.find(targetCharacterData); it != characterPartyAvailableData.end()) {
            if (isStillWaiting(it->second, now, partyRequestInterval)) {
                const std::string seconds = Util::Format("{0:N0}", Util::getDiffSeconds(it->second, now));
                closeOnlyBox(Util::Format(I18NManager::Get("DIALOG_CANNOT_REQUEST_PARTY"), seconds), false);
                return;
            }
            // The refusal has run out. Dropping the entry lets this request go on to a new roll.
            characterPartyAvailableData.erase(it);
        }
        // The draw is turned into a percentage with two decimals. With partyAcceptChance at 30, a
        // draw of 2999 gives 29.99 and is accepted, while 3000 gives 30.00 and is refused.
        if (!(randomRange(0, 10000) / 100.0 < partyAcceptChance)) {
            AchievementManager::increaseAchievementValue(Achievement::RefusalParty, 1.0);
            characterPartyAvailableData[targetCharacterData] = now.addMinutes(partyRequestInterval);
            closeOnlyBox(Util::Format(I18NManager::Get("DIALOG_PARTY_DISAGREE"), Util::Format("{0:N0}", partyRequestInterval)), false);
            return;
        }
    }

    // An existing distance is kept; only a record without one starts at the full joining time.
    characterPartyDistanceData.try_emplace(targetCharacterData, kJoinDistanceSeconds);
    // The record has to be in the list before the calls below: in a boss raid refreshAICharacter
    // spawns party members and recycles the units of others.
    list.push_back(targetCharacterData);
    if (isBossRaid) {
        if (AIManager* ai = instance()) ai->refreshAICharacter(targetCharacterData, false);
    } else {
        AchievementManager::increaseAchievementValue(Achievement::MakeParty, 1.0);
        Dialog::openSimpleDialog(Util::Format(I18NManager::Get("JOINED_IN_PARTY"), targetCharacterData->characterName), false);
        callAICharacter(current, targetCharacterData, true);
    }
    if (UIWindowIngame* hud = UIWindowIngame::instance()) hud->refreshMiniTab();
    refreshName(*targetCharacterData);
}
