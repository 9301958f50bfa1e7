// The daily quests and the play-time track: "set-daily-quests T1 T2 T3 T4" (the current character's
// four open quests, drawn today), "set-daily-quest-value TYPE VALUE" (its progress, at most the
// goal), "expect-daily-quest TYPE VALUE [claimed]" (the quest's progress and claim; "none": the
// character holds no quest of TYPE), "expect-daily-quest-count N", "claim-daily-quest TYPE
// [refused]" (the row's claim button: it pays the quest's experience and gold, or with refused
// pays nothing), "claim-daily-all-clear [refused]" (the all-clear button: one material chest more,
// or none), "set-daily-reward-timer SECONDS", "expect-daily-reward INDEX [ready]" (the next slot and
// whether its reward is ready) and "claim-daily-reward INDEX [refused]" (the slot's claim button;
// the mailbox's merged list is rebuilt for expect-mail).
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/script_verbs/script_verbs.h"
#include "app/script_verbs/verb_support.h"
#include "characters/character_manager.h"
#include "core/util/util_format.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "engine/app/script.h"
#include "items/inventory_manager.h"
#include "modes/daily_quest_manager.h"
#include "modes/daily_reward_manager.h"
#include "online/post_box_manager.h"

namespace {

using Type = DailyQuestManager::DailyQuestType;
using Consumable = InventoryManagerTypes::InventoryConsumableItemType;

// Splits on any run of whitespace and never yields an empty word. Blank arguments give an empty
// vector, so callers check the size before they index it.
std::vector<std::string> words(const std::string& args) {
    std::vector<std::string> out;
    std::istringstream in(args);
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

// None and Length are members of the enum, so the name lookup alone would accept them. They are
// turned away here because neither is a quest that can be held.
std::optional<Type> questType(const std::string& word) {
    const auto type = script_verbs::memberNamed<Type>(word);
    if (!type || *type == Type::None || *type == Type::Length) return std::nullopt;
    return type;
}

// A trailing "refused" (or another flag word) after the arguments.
bool trailingFlag(const std::vector<std::string>& w, std::size_t at, const char* flag, bool& on) {
    // Sets the flag on every path, so callers need not rely on its earlier value. With at = 1 and
    // the flag "refused": "HuntMonster" returns true with the flag off, "HuntMonster refused"
    // returns true with it on, and "HuntMonster x" or a third word returns false.
    on = false;
    if (w.size() == at) return true;
    if (w.size() == at + 1 && w[at] == flag) return on = true;
    return false;
}

// Builds the new list on the side and hands it to the record only after every word has passed. A
// wrong kind, a repeat or a wrong count therefore leaves the character's present quests untouched.
std::string setDailyQuests(const std::string& args) {
    const auto w = words(args);
    const auto record = CharacterManager::currentCharacterRecord();
    if (record == nullptr) return "no current character";
    auto list = DataManager::CharacterData::newList<DataManager::DailyQuestData>();
    for (const std::string& word : w) {
        const auto type = questType(word);
        if (!type) return "set-daily-quests needs four kinds (set-daily-quests HuntMonster GoldGain EquipmentLevelUp ObtainEquipment), not " + word;
        // Lookups elsewhere go by kind alone, so two quests of one kind could not be told apart.
        for (const auto& quest : *list)
            if (quest->questType == *type) return "set-daily-quests names " + word + " twice";
        auto quest = std::make_shared<DataManager::DailyQuestData>();
        quest->questType = *type;
        list->push_back(quest);
    }
    // Reached only with valid, distinct kinds, so the list size equals the number of words given.
    // Too few and too many both end here.
    if (static_cast<int>(list->size()) != DailyQuestManager::maxDailyQuestCount) return "set-daily-quests needs four kinds";
    // The list, its day and the all-clear flag change together. Without the reset, an all-clear
    // reward taken for the old quests would still count as received for the new ones.
    record->dailyQuestDataList = list;
    record->dailyQuestDayOfYear = DailyQuestManager::today();
    record->isReceivedDailyQuestClearReward = false;
    return {};
}

std::string setDailyQuestValue(const std::string& args) {
    const auto w = words(args);
    double value = 0.0;
    // Any word count but two leaves the type empty. The next condition tests the type first, so
    // w[1] is read only when it exists.
    const auto type = w.size() == 2 ? questType(w[0]) : std::nullopt;
    if (!type || !(std::istringstream(w[1]) >> value) || !std::isfinite(value) || value < 0.0)
        return "set-daily-quest-value needs a kind and a value (set-daily-quest-value GoldGain 1990)";
    const auto quest = DailyQuestManager::getDailyQuestData(CharacterManager::currentCharacterRecord().get(), *type);
    if (quest == nullptr) return "the current character has no " + w[0] + " quest";
    // Caps the value at the goal: with a goal of 2000, 2500 is stored as 2000 and 1990 stays 1990.
    // The claim flag is left as it was.
    quest->value = std::min(value, DailyQuestManager::getDailyQuestGoalValue(*type));
    return {};
}

std::string expectDailyQuest(const std::string& args) {
    const auto w = words(args);
    const auto type = w.empty() ? std::nullopt : questType(w[0]);
    if (!type || w.size() < 2 || w.size() > 3) return "expect-daily-quest needs a kind and a value (expect-daily-quest HuntMonster 5 [claimed]) or none";
    const auto quest = DailyQuestManager::getDailyQuestData(CharacterManager::currentCharacterRecord().get(), *type);
    // Handled before the number is parsed, since "none" would fail as a value. It passes only when
    // the quest is absent, and "claimed" after it is an error.
    if (w[1] == "none") {
        if (w.size() != 2) return "expect-daily-quest KIND none takes nothing more";
        return quest == nullptr ? std::string() : w[0] + " is one of the current character's quests";
    }
    double value = 0.0;
    bool claimed = false;
    if (!(std::istringstream(w[1]) >> value) || !trailingFlag(w, 2, "claimed", claimed))
        return "expect-daily-quest needs a kind and a value (expect-daily-quest HuntMonster 5 [claimed])";
    if (quest == nullptr) return "the current character has no " + w[0] + " quest";
    // The value may differ by less than 0.005, which absorbs rounding in fractional progress:
    // 5.004 matches 5, 5.01 does not. The claim state has to match both ways, so leaving out
    // "claimed" demands an unclaimed quest.
    if (std::abs(quest->value - value) < 0.005 && quest->isClear == claimed) return {};
    return Util::Format("{0} is at {1}{2}, not {3}", w[0], quest->value, quest->isClear ? " claimed" : "", args);
}

std::string expectDailyQuestCount(const std::string& args) {
    int want = -1;
    if (!(std::istringstream(args) >> want) || want < 0) return "expect-daily-quest-count needs a number";
    const auto record = CharacterManager::currentCharacterRecord();
    // A missing character or a missing list counts as 0 quests, so an expected count of 0 passes
    // in both cases.
    const int found = record != nullptr && record->dailyQuestDataList != nullptr ? static_cast<int>(record->dailyQuestDataList->size()) : 0;
    if (found == want) return {};
    std::string kinds;
    // The count is above 0 only when both the record and its list exist, which makes the
    // dereference below valid.
    if (found > 0)
        for (const auto& quest : *record->dailyQuestDataList) {
            kinds += ' ';
            kinds += record::enumName(quest->questType);
        }
    return "the current character holds " + std::to_string(found) + " daily quests (" + kinds + " ), not " + std::to_string(want);
}

// Judges the claim by its effect on the record: gold, level and experience are read before and
// after completeQuest and compared.
std::string claimDailyQuest(const std::string& args) {
    const auto w = words(args);
    const auto type = w.empty() ? std::nullopt : questType(w[0]);
    bool refused = false;
    if (!type || !trailingFlag(w, 1, "refused", refused)) return "claim-daily-quest needs a kind (claim-daily-quest HuntMonster [refused])";
    const auto record = CharacterManager::currentCharacterRecord();
    if (record == nullptr) return "no current character";
    // Both rewards are asked for before the claim. They are worked out from the record, and the
    // claim can change that record's level and experience.
    const double gold = DailyQuestManager::getGoldReward(*record, *type);
    const double exp = DailyQuestManager::getExpReward(*record, *type);
    const double goldBefore = GameResourcesManager::getGameResource(*record, GameResourcesManagerTypes::GameResourceType::Gold);
    const std::int64_t levelBefore = record->characterLevel;
    const double expBefore = record->exp;
    DailyQuestManager::completeQuest(*record, *type);
    const double gained = GameResourcesManager::getGameResource(*record, GameResourcesManagerTypes::GameResourceType::Gold) - goldBefore;
    // A level-up can leave the experience number lower than before, so a higher level counts as a
    // gain too. Going from level 4 with 90 to level 5 with 10 is a rise.
    const bool expRose = record->characterLevel > levelBefore || record->exp > expBefore;
    // A refused claim must leave gold exactly equal and experience not risen; the tolerance below
    // is only for paid claims.
    if (refused) return gained == 0.0 && !expRose ? std::string() : "the claim of " + w[0] + " paid";
    // Gold may be off by up to 0.5, as subtracting two large doubles can lose small fractions: for
    // a reward of 1000, a gain of 1000.4 passes and 1001 fails. Experience is only checked for
    // having risen, not for its amount.
    if (std::abs(gained - gold) > 0.5 || !expRose) return Util::Format("the claim of {0} paid {1} gold (not {2}) and {3} experience", w[0], gained, gold, expRose ? "some" : "no");
    // Prints the rewards quoted before the claim, not the measured gain.
    std::printf("velor: claim-daily-quest %s: %s experience, %s gold\n", w[0].c_str(), Util::Format("{0:0.##}", exp).c_str(),
                Util::Format("{0:0.##}", gold).c_str());
    return {};
}

std::string claimDailyAllClear(const std::string& args) {
    const auto w = words(args);
    bool refused = false;
    // Index 0 means no argument comes before the flag: the line is either empty or just "refused".
    if (!trailingFlag(w, 0, "refused", refused)) return "claim-daily-all-clear takes refused or nothing";
    const auto record = CharacterManager::currentCharacterRecord();
    if (record == nullptr) return "no current character";
    const int before = InventoryManager::getConsumableItemCount(*record, Consumable::MaterialChest);
    DailyQuestManager::tryObtainAllClearReward(*record);
    const int gained = InventoryManager::getConsumableItemCount(*record, Consumable::MaterialChest) - before;
    // The chest count alone decides. An accepted claim must add exactly one chest and a refused
    // one none, so two chests fail as well.
    if (gained == (refused ? 0 : 1)) return {};
    return "the all-clear gave " + std::to_string(gained) + " material chests";
}

std::string setDailyRewardTimer(const std::string& args) {
    double seconds = 0.0;
    if (!(std::istringstream(args) >> seconds) || !std::isfinite(seconds) || seconds < 0.0)
        return "set-daily-reward-timer needs seconds (set-daily-reward-timer 7190)";
    // The timer belongs to the loaded save rather than to a character, so this needs a save but no
    // current character.
    if (DataManager::currentGameData == nullptr) return "no save is loaded";
    DataManager::currentGameData->dailyRewardTimer = seconds;
    return {};
}

std::string expectDailyReward(const std::string& args) {
    const auto w = words(args);
    int index = -1;
    bool ready = false;
    if (w.empty() || !(std::istringstream(w[0]) >> index) || !trailingFlag(w, 1, "ready", ready))
        return "expect-daily-reward needs a slot (expect-daily-reward 0 [ready])";
    const auto& data = DataManager::currentGameData;
    if (data == nullptr) return "no save is loaded";
    // Slot and readiness must both match. "expect-daily-reward 0" therefore fails once slot 0 is
    // ready; it then has to be written with "ready".
    if (data->targetDailyRewardIndex == index && DailyRewardManager::isCanGetReward() == ready) return {};
    return Util::Format("the next slot is {0} with {1} s counted{2}, not {3}", data->targetDailyRewardIndex, data->dailyRewardTimer,
                        DailyRewardManager::isCanGetReward() ? " (ready)" : "", args);
}

std::string claimDailyReward(const std::string& args) {
    const auto w = words(args);
    int index = -1;
    bool refused = false;
    if (w.empty() || !(std::istringstream(w[0]) >> index) || !trailingFlag(w, 1, "refused", refused))
        return "claim-daily-reward needs a slot (claim-daily-reward 0 [refused])";
    const auto& data = DataManager::currentGameData;
    if (data == nullptr) return "no save is loaded";
    // Looks the list up afresh on each call, so a list that is first created by the claim is
    // counted correctly. A missing list counts as 0.
    const auto posts = [&data] { return data->totalPostBoxDataList == nullptr ? std::size_t{0} : data->totalPostBoxDataList->size(); };
    const std::size_t before = posts();
    // The slot is passed on without comparing it to the next one due. Whether the claim is
    // accepted is left to receiveEvent and read from the number of posts.
    DailyRewardManager::receiveEvent(index);
    PostBoxManager::refreshPostBoxSlotData();
    const std::size_t added = posts() - before;
    // An accepted claim adds exactly one post to the save's list, a refused one none.
    if (added == (refused ? 0u : 1u)) return {};
    return "the claim of slot " + w[0] + " posted " + std::to_string(added);
}

}  // namespace

// Each handler returns an empty string when it succeeds and the reason as text when it does not;
// new verbs have to keep to that.
void ScriptVerbs::addDailyCommands() {
    engine::Script::addCommand("set-daily-quests", setDailyQuests);
    engine::Script::addCommand("set-daily-quest-value", setDailyQuestValue);
    engine::Script::addCommand("expect-daily-quest", expectDailyQuest);
    engine::Script::addCommand("expect-daily-quest-count", expectDailyQuestCount);
    engine::Script::addCommand("claim-daily-quest", claimDailyQuest);
    engine::Script::addCommand("claim-daily-all-clear", claimDailyAllClear);
    engine::Script::addCommand("set-daily-reward-timer", setDailyRewardTimer);
    engine::Script::addCommand("expect-daily-reward", expectDailyReward);
    engine::Script::addCommand("claim-daily-reward", claimDailyReward);
}
