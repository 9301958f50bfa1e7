// Achievements and medals: "count-achievement KIND N" (adds N to the kind's progress),
// "expect-achievement KIND VALUE GRADE [announced] [claimed]" (the progress, the current grade and
// its two flags: a flag not named must be off), "claim-achievement KIND" (the claim of the window's
// button), "expect-banner TEXT" (the banner shows and its first line is TEXT), "expect-banners N"
// (N banners queued, the shown one counted), "obtain-medal KIND" and "expect-medal KIND [N]" (KIND is
// worn, the account holds N medals, and the label over the playing character shows KIND's name).
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/script_verbs/script_verbs.h"
#include "app/script_verbs/verb_support.h"
#include "core/util/util_format.h"
#include "data/save_records.h"
#include "engine/app/script.h"
#include "engine/ui/text.h"
#include "modes/achievement_manager.h"
#include "modes/medal_manager.h"
#include "units/character_object.h"
#include "units/medal_text_object.h"

namespace {

using Kind = AchievementManager::AchievementType;
using Medal = MedalManager::MedalType;

// Splits on any run of whitespace, so a kind, a number or a flag can't contain a space. Empty or
// blank arguments give an empty vector, which is why the callers look at the size before they read
// w[0].
std::vector<std::string> words(const std::string& args) {
    std::vector<std::string> out;
    std::istringstream in(args);
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

std::string countAchievement(const std::string& args) {
    const auto w = words(args);
    double amount = 0.0;
    const auto kind = w.empty() ? std::nullopt : script_verbs::memberNamed<Kind>(w[0]);
    // The size test comes first, so w[1] is read only when it exists. The isfinite test keeps an
    // infinity or a NaN out of the stored progress. Like the other verbs here, this one returns
    // text to report a failure and an empty string to pass.
    if (w.size() != 2 || !kind || !(std::istringstream(w[1]) >> amount) || !std::isfinite(amount))
        return "count-achievement needs a kind and an amount (count-achievement GoldGain 100)";
    AchievementManager::increaseAchievementValue(*kind, amount);
    return {};
}

// The flags are kept per grade. A missing map and a grade without an entry both read as off, and
// find looks the grade up without adding an entry to the save record.
bool flagOn(const record::MapRef<int, bool>& map, int grade) {
    if (map == nullptr) return false;
    const auto it = map->find(grade);
    return it != map->end() && it->second;
}

std::string expectAchievement(const std::string& args) {
    const auto w = words(args);
    double value = 0.0;
    int grade = 0;
    const auto kind = w.empty() ? std::nullopt : script_verbs::memberNamed<Kind>(w[0]);
    // Three words are required and up to two flags may follow, hence 3 to 5. The size is tested
    // before w[1] and w[2] are parsed.
    if (w.size() < 3 || w.size() > 5 || !kind || !(std::istringstream(w[1]) >> value) || !(std::istringstream(w[2]) >> grade))
        return "expect-achievement needs a kind, a value and a grade (expect-achievement GoldGain 10000 1 announced)";
    bool announced = false;
    bool claimed = false;
    for (std::size_t i = 3; i < w.size(); ++i) {
        if (w[i] == "announced") announced = true;
        else if (w[i] == "claimed") claimed = true;
        else return "expect-achievement takes announced or claimed, not " + w[i];
    }
    const auto record = AchievementManager::getAchievementData(*kind);
    if (record == nullptr) return w[0] + " has no record yet";
    // Both flags are looked up at the record's own grade, not the grade the script expects. A
    // record now at grade 2 that was announced only at grade 1 therefore counts as not announced.
    const bool isAnnounced = flagOn(record->isNoticedComplete, record->grade);
    const bool isClaimed = flagOn(record->isCompleted, record->grade);
    // The progress is a floating-point sum, so it is compared within 0.005: for an expected 10000,
    // 10000.004 passes and 10000.01 fails. The flags must match both ways, so one that is on but
    // was not named fails the check.
    if (std::abs(record->value - value) < 0.005 && record->grade == grade && isAnnounced == announced && isClaimed == claimed) return {};
    std::string found = Util::Format("{0} has {1} at grade {2}", w[0], record->value, record->grade);
    if (isAnnounced) found += " announced";
    if (isClaimed) found += " claimed";
    return found + ", not " + args;
}

std::string claimAchievement(const std::string& args) {
    const auto w = words(args);
    const auto kind = w.size() == 1 ? script_verbs::memberNamed<Kind>(w[0]) : std::nullopt;
    if (!kind) return "claim-achievement needs a kind (claim-achievement GoldGain)";
    // The verb passes whatever the claim did. A script that needs to know follows it with
    // expect-achievement, which reads the record.
    AchievementManager::completeAchievement(*kind);
    return {};
}

std::string expectBanner(const std::string& args) {
    AchievementManager* manager = AchievementManager::instance();
    if (manager == nullptr) return "no achievement banner in this scene";
    engine::GameObject* banner = manager->achievementCompleteObject.get();
    engine::ui::Text* label = manager->achievementCompleteNameText.get();
    // activeInHierarchy also covers a banner hidden through an inactive parent. The label is
    // checked here because its text is read next.
    if (banner == nullptr || label == nullptr || !banner->activeInHierarchy()) return "no achievement banner shows";
    const std::string& text = label->text();
    // A label reading "Gold" and then a second line gives "Gold". Without a line break find
    // returns npos and substr keeps the whole text.
    const std::string name = text.substr(0, text.find('\n'));
    // The argument is compared whole rather than split into words, so a name with spaces works.
    if (name == args) return {};
    return "the achievement banner shows " + name + ", not " + args;
}

std::string expectBanners(const std::string& args) {
    long expected = 0;
    if (!(std::istringstream(args) >> expected)) return "expect-banners needs a number (expect-banners 2)";
    // The queue is static, so this check needs no manager in the scene, unlike expect-banner.
    const long queued = static_cast<long>(AchievementManager::reservedAchievementCompleteTypeList.size());
    if (queued == expected) return {};
    return "the achievement banners queued are " + std::to_string(queued) + ", not " + std::to_string(expected);
}

std::string obtainMedal(const std::string& args) {
    const auto w = words(args);
    const auto medal = w.size() == 1 ? script_verbs::memberNamed<Medal>(w[0]) : std::nullopt;
    if (!medal) return "obtain-medal needs a medal (obtain-medal Warrior)";
    MedalManager::obtainMedal(*medal);
    return {};
}

std::string expectMedal(const std::string& args) {
    const auto w = words(args);
    const auto medal = !w.empty() && w.size() <= 2 ? script_verbs::memberNamed<Medal>(w[0]) : std::nullopt;
    // -1 means that no count was given, and the count check below is then skipped.
    long count = -1;
    if (!medal || (w.size() == 2 && !(std::istringstream(w[1]) >> count))) return "expect-medal needs a medal and a count (expect-medal Premium 2)";
    // The checks run from the medal worn to the count and then the label, and the first mismatch
    // is the one reported.
    const auto worn = MedalManager::getEquippedMedalData();
    if (worn == nullptr || worn->medalType != *medal)
        return "the account wears " + (worn == nullptr ? std::string("no medal") : std::string(record::enumName(worn->medalType))) + ", not " + w[0];
    const auto& account = DataManager::currentGameData;
    // A missing account or medal list counts as 0 medals.
    const long held = account != nullptr && account->totalMedalList != nullptr ? static_cast<long>(account->totalMedalList->size()) : 0;
    if (count >= 0 && held != count) return "the account holds " + std::to_string(held) + " medals, not " + std::to_string(count);
    CharacterObject* me = ScriptVerbs::playingCharacter();
    if (me == nullptr) return "no character plays";
    const std::string name = MedalManager::getMedalNameString(*medal);
    for (MedalTextObject* labelObject : me->scene()->findAll<MedalTextObject>(false)) {
        // The scene may hold labels that follow other objects, so the character's own is picked by
        // comparing addresses.
        if (labelObject->followTarget.get() != &me->gameObject()) continue;
        const engine::ui::Text* text = labelObject->medalNameText.get();
        if (text != nullptr && text->text() == name) return {};
        // The first label that follows the character decides the result; a mismatch or a missing
        // text fails at once, without trying later labels.
        return "the medal label over the playing character shows " + (text != nullptr ? text->text() : std::string()) + ", not " + name;
    }
    return "no medal label over the playing character";
}

}  // namespace

// The handlers are local to this file, so scripts reach them only through the names registered
// here. The usage messages repeat those names and must change with them.
void ScriptVerbs::addAchievementCommands() {
    engine::Script::addCommand("count-achievement", countAchievement);
    engine::Script::addCommand("expect-achievement", expectAchievement);
    engine::Script::addCommand("claim-achievement", claimAchievement);
    engine::Script::addCommand("expect-banner", expectBanner);
    engine::Script::addCommand("expect-banners", expectBanners);
    engine::Script::addCommand("obtain-medal", obtainMedal);
    engine::Script::addCommand("expect-medal", expectMedal);
}
