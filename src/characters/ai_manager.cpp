/*
 * Keeps the player's party and decides who stays in it when the field or mode changes. The party
 * list and the distance map are shared static state, and members leave both together. Removal
 * comes in two layers: the plain removeParty only edits the data, while the one with a dialog flag
 * checks the game mode and updates the screen around it. OnChangeField lets a party of friends
 * pass at once and otherwise asks before breaking it up.
 */
#include "characters/ai_manager.h"

#include <algorithm>

#include "characters/character_manager.h"
#include "core/game_manager.h"
#include "core/i18n_manager.h"
#include "core/util/util_format.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "engine/util/random.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/hud/ui_window_ingame.h"
#include "units/character_object.h"

std::vector<AIManager::CharacterDataRef> AIManager::currentPartyCharacterList;
std::map<AIManager::CharacterDataRef, float> AIManager::characterPartyDistanceData;

namespace {

// A function-local static, so it exists on first use whatever the order in which other statics are
// built.
std::function<int(int, int)>& randomSource() {
    static std::function<int(int, int)> source;
    return source;
}

// Registered during static initialisation. A static container added to AIManager needs its own
// line here, or its contents survive a reset.
const bool partyReset = engine::StaticReset::add([] {
    AIManager::currentPartyCharacterList.clear();
    AIManager::characterPartyDistanceData.clear();
    AIManager::totalAIPlayerData.clear();
    AIManager::totalFixedAIDataList.clear();
    AIManager::isLoadedAllUserNPCData = false;
    AIManager::fieldStayingData.clear();
    AIManager::currentMovingAIData.clear();
    AIManager::m_lastTimeForPositionToPortal.clear();
    AIManager::backgroundHuntCheckingList.clear();
    AIManager::m_backgroundHuntCalculateTotalActionData.clear();
    AIManager::m_backgroundChekcedList.clear();
    AIManager::characterPartyAvailableData.clear();
    AIManager::m_removeTargetAIList.clear();
    randomSource() = nullptr;
});

}  // namespace

// Empties the party first and refreshes the name texts afterwards, from the moved-out list, so the
// party is already gone when the units redraw.
void AIManager::clearParty() {
    (void)partyReset;
    const auto former = std::move(currentPartyCharacterList);
    currentPartyCharacterList.clear();
    characterPartyDistanceData.clear();
    for (const auto& member : former)
        if (member != nullptr)
            if (CharacterObject* unit = CharacterManager::getCharacterObjectByData(*member)) unit->refreshNameText();
}

// Drops every entry equal to member, null ones included. member must not refer to an element of
// the party list itself: the erase shifts the elements, and the reference is read again for the
// distance map.
void AIManager::removeParty(const CharacterDataRef& member) {
    auto& list = currentPartyCharacterList;
    list.erase(std::remove(list.begin(), list.end(), member), list.end());
    characterPartyDistanceData.erase(member);
}

// In a boss raid nobody is removed, and the refusal is shown whatever withDialog says. Otherwise a
// null or a non-member does nothing.
void AIManager::removeParty(const CharacterDataRef& member, bool withDialog) {
    if (GameManager::currentGameMode == GameManager::GameModeType::BossRaid) {
        UIWindowDialog::openSimpleDialog("CAN_NOT_REMOVE_PARTY_FROM_BOSS_RAID", true);
        return;
    }
    const auto& list = currentPartyCharacterList;
    if (member == nullptr || std::find(list.begin(), list.end(), member) == list.end()) return;
    removeParty(member);
    if (UIWindowIngame* hud = UIWindowIngame::instance()) hud->refreshMiniTab();
    if (CharacterObject* unit = CharacterManager::getCharacterObjectByData(*member)) unit->refreshNameText();
    if (withDialog) UIWindowDialog::openSimpleDialog(Util::Format(I18NManager::Get("REMOVED_IN_PARTY"), member->characterName), false);
}

// True while the time left is above zero and at most the interval. With 10 minutes and until at
// 12:05, 12:00 gives true (5 left), 12:05 false (0 left) and 11:50 false (15 left), so a clock set
// far back does not prolong the wait.
bool AIManager::isStillWaiting(const engine::DateTime& until, const engine::DateTime& now, float intervalMinutes) {
    const engine::TimeSpan left = until - now;
    return left > engine::TimeSpan() && left <= engine::TimeSpan::fromMinutes(intervalMinutes);
}

void AIManager::setRandomSource(std::function<int(int min, int max)> source) { randomSource() = std::move(source); }

// Uses the source set by setRandomSource; an empty function there brings the engine's generator
// back.
int AIManager::randomRange(int min, int max) {
    if (const auto& source = randomSource()) return source(min, max);
    return engine::Random::range(min, max);
}

void AIManager::removeFromPartyWhoNoFriend() {
    // A copy, because removeParty erases from the party list during the loop.
    const auto members = currentPartyCharacterList;
    for (const auto& member : members) {
        // Nulls take the plain overload, since the one with a dialog returns early on them and
        // would leave them in the list.
        if (member == nullptr)
            removeParty(member);
        else if (getFriendData(member->characterName) == nullptr)
            removeParty(member, true);
    }
}

// Null also when there is no game data or friend list, so every member then counts as no friend.
std::shared_ptr<DataManager::FriendData> AIManager::getFriendData(std::string_view userName) {
    const auto& data = DataManager::currentGameData;
    if (data == nullptr || data->friendList == nullptr) return nullptr;
    for (const auto& f : *data->friendList)
        if (f != nullptr && f->userName == userName) return f;
    return nullptr;
}

// Compares addresses, so a copy of a member's record is not in the party. The player's own record
// counts without being listed, but only while the party has someone in it.
bool AIManager::isInParty(const DataManager::CharacterData& record) {
    if (currentPartyCharacterList.empty()) return false;
    if (CharacterManager::currentCharacterGameData().get() == &record) return true;
    return std::any_of(currentPartyCharacterList.begin(), currentPartyCharacterList.end(),
                       [&](const CharacterDataRef& m) { return m.get() == &record; });
}

void AIManager::OnChangeField(std::function<void()> endAction, bool isChangeMode) {
    // Runs the caller's action before refreshing the tab. It owns the action, because the dialog
    // below may call it after this function has returned.
    auto extended = [endAction = std::move(endAction)] {
        if (endAction) endAction();
        if (UIWindowIngame* hud = UIWindowIngame::instance()) hud->refreshMiniTab();
    };
    // True for an empty party, so no question is asked then; a null member makes it false.
    const bool onlyFriends = std::all_of(currentPartyCharacterList.begin(), currentPartyCharacterList.end(),
                                         [](const CharacterDataRef& m) { return m != nullptr && getFriendData(m->characterName) != nullptr; });
    if (onlyFriends) {
        extended();
        return;
    }
    UIWindowDialog::openDialog(
        isChangeMode ? "DIALOG_PARTY_BREAK_AWAKY_FOR_CHANGE_MODE" : "DIALOG_CHANGE_FIELD_FOR_PARTY",
        UIWindowDialog::DialogType::DelegateOKAndCancelUI,
        [extended, isChangeMode] {
            // A mode change dissolves the whole party, friends included; a field change removes
            // only those who are no friends.
            if (isChangeMode)
                clearParty();
            else
                removeFromPartyWhoNoFriend();
            extended();
        },
        true);
}

// Lists the units in party order with the player's own last. Members without a unit are left out,
// and a unit met twice appears once.
std::vector<CharacterObject*> AIManager::getPartyCharacterList(const DataManager::CharacterData& record) {
    std::vector<CharacterObject*> list;
    if (!isInParty(record)) return list;
    const auto add = [&list](CharacterObject* character) {
        if (character != nullptr && std::find(list.begin(), list.end(), character) == list.end()) list.push_back(character);
    };
    for (const auto& member : currentPartyCharacterList)
        if (member != nullptr) add(CharacterManager::getCharacterObjectByData(*member));
    if (CharacterManager* manager = CharacterManager::instance()) add(manager->currentCharacterObject());
    return list;
}

