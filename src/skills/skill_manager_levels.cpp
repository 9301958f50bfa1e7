// Unlocking skills for gold, levelling them for skill points and resetting all levels.
#include "skills/skill_manager.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/audio_manager.h"
#include "core/i18n_manager.h"
#include "core/record/enum_names.h"
#include "core/util/util_format.h"
#include "data/balance_manager.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "online/plugin_manager.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/windows/ui_window_skill.h"
#include "units/character_object.h"

namespace {

using Resource = GameResourcesManager::GameResourceType;
using Dialog = UIWindowDialog;

// The loops run from 0 to Length - 1, so the skill types must stay consecutive, with Length after
// the last of them.
constexpr int kSkillCount = static_cast<int>(SkillManager::SkillType::Length);

void refreshOpenSkillWindow() {
    UIWindowSkill* window = UIWindowSkill::instance();
    // An isOpen that was never set counts as closed.
    if (window != nullptr && window->isOpen.value_or(false)) window->refreshSelectedSkillInformation();
}

// After an unlock or a level-up: an own character plays its sound, saves and redraws the open skill
// window; a simulated player saves its own file.
void afterChange(const DataManager::CharacterData& data, const char* sound, bool save, bool forceSave) {
    // Without save, an own character still gets its sound and the redraw, while a simulated one
    // gets nothing. forceSave matters for the own character alone.
    if (data.isMine) {
        AudioManager::playEffectSound(sound, 1.0f);
        if (save) DataManager::saveData(forceSave);
        refreshOpenSkillWindow();
    } else if (save) {
        AIManager::saveAIPlayerData(data.characterName);
    }
}

// The skill points all levels above 1 of the character's skills cost.
std::int64_t resetRefund(const DataManager::CharacterData& data) {
    std::int64_t refund = 0;
    for (int type = 0; type < kSkillCount; ++type) {
        const auto skillType = static_cast<SkillManager::SkillType>(type);
        const auto skill = SkillManager::getSkillData(data, skillType);
        const auto row = BalanceManager::getSkillData(skillType);
        // A skill at level 4 with a skillPoint of 3 adds 9, and one at level 1 adds 0. The level
        // is widened before the multiplication, so the product is formed in 64 bits.
        if (skill != nullptr && row != nullptr) refund += static_cast<std::int64_t>(skill->level - 1) * row->skillPoint;
    }
    return refund;
}

void doReset(DataManager::CharacterData& data, std::int64_t refund, const std::function<void(bool)>& response) {
    // Only the levels go back to 1. Unlocked skills stay unlocked and keep their buttons, and the
    // gold paid for them is not part of the refund.
    if (data.skillDataList != nullptr)
        for (const auto& [type, skill] : *data.skillDataList)
            if (skill != nullptr) skill->level = 1;
    GameResourcesManager::increaseResource(data, Resource::SkillPoint, static_cast<double>(refund), false);
    // The values and the unit's stats (passives) follow the new levels at once.
    SkillManager::refreshSkillStat(data);
    if (CharacterObject* character = CharacterManager::getCharacterObjectByData(data)) character->refreshCharacterStat();
    DataManager::setAvailableStateLoadFromCloud(false, DataManager::CloudLoadErrorType::ResetSkill);
    // Saved last, so that the file holds the new levels and the returned points together. A save
    // between the two steps could keep one without the other.
    DataManager::saveData(true);
    if (response) response(true);
}

}  // namespace

// Here isCanUseSkill is asked without the unlock test, since the skill is still locked; job and
// job tier have to fit all the same. Each refusal is silent, and nothing changes until the gold is
// paid.
void SkillManager::unlockSkill(DataManager::CharacterData& data, SkillType skillType, bool save) {
    const auto skill = getSkillData(data, skillType);
    if (skill == nullptr || skill->isUnlocked || !isCanUseSkill(data, skillType, false)) return;
    const double price = getSkillUnlockPrice(skillType);
    bool paid = false;
    // The callback writes to a local by reference, so the answer has to come before this call
    // returns. The same holds for the payment in levelUpSkill.
    GameResourcesManager::useGameResourceAction(data, Resource::Gold, price, [&paid](bool done) { paid = done; });
    if (!paid) return;
    if (data.isMine)
        PluginManager::LogEvent(PluginManager::EventType::MonterBootyMix,
                                std::string(record::enumName(skillType)) + " : " + PluginManager::numberLabel(price));
    // Must precede the button loop, because registerSkillButton refuses a locked skill, and
    // refreshSkillStat, which gives a locked skill the values 0.
    skill->isUnlocked = true;
    // Offers the skill to the lowest empty button and stops there. With all eight taken it is
    // unlocked without a button; a passive skill is turned down by registerSkillButton and gets
    // none either.
    for (int button = 1; button <= skillButtonMaxIndex; ++button) {
        if (getSkillButtonData(data, button) != nullptr) continue;
        registerSkillButton(data, button, skillType, true, nullptr);
        break;
    }
    refreshSkillStat(data);
    afterChange(data, "fx_get_reward", save, false);
}

// The maximum is tested before the right to use the skill, so the dialog can also appear for a
// skill the character may not use. A skill without a balance row has a maximum of 0 and counts as
// finished.
void SkillManager::levelUpSkill(DataManager::CharacterData& data, SkillType skillType, bool save) {
    const auto skill = getSkillData(data, skillType);
    if (skill == nullptr) return;
    if (skill->level >= getSkillMaxLevel(skillType)) {
        if (data.isMine) Dialog::openSimpleDialog("DIALOG_CANNOT_SKILL_LEVEL_UP_ANYMORE", true);
        return;
    }
    if (!isCanUseSkill(data, skillType, true)) return;
    bool paid = false;
    GameResourcesManager::useGameResourceAction(data, Resource::SkillPoint, getSkillLevelUpPrice(skillType),
                                                [&paid](bool done) { paid = done; });
    if (!paid) return;
    ++skill->level;
    // Follows the new level, since the cached values are computed from it. The true also refreshes
    // the unit's own stats, which a passive skill can change.
    refreshSkillStat(data, skillType, true);
    afterChange(data, "fx_change_option", save, true);
}

// The response is called from doReset alone, after the levels are back. With no record, nothing to
// refund or a payment that fails, it is not called, so a caller must not wait for a false.
void SkillManager::resetSkill(std::function<void(bool)> response, bool isForceReset) {
    const auto data = CharacterManager::currentCharacterRecord();
    if (data == nullptr) return;
    // Fixed before the dialog opens and handed on to doReset, so the points paid back are the
    // number the player was shown.
    const std::int64_t refund = resetRefund(*data);
    if (refund <= 0) {
        Dialog::openSimpleDialog("NO_RESET_SKILLS", true);
        return;
    }
    const std::string text = Util::Format(I18NManager::Get("SKILL_RESET_DESCRIPTION"), Util::Format("{0:N0}", refund));
    if (isForceReset) {
        // A forced reset still asks for consent, but it costs no diamonds.
        Dialog::openDialog(text, Dialog::DialogType::DelegateOKAndCancelUI,
                           [data, refund, response] { doReset(*data, refund, response); }, false);
        return;
    }
    // A fifth of the refund, rounded down, plus 50 and at most 500: a refund of 12 costs 52, 1000
    // costs 250, and from 2250 on the price stays at 500.
    const std::int64_t price = std::min<std::int64_t>(refund / 5 + 50, 500);
    Dialog::openDialog(
        text, Dialog::DialogType::ValueDelegateOKAndCancelUI,
        [data, refund, price, response] {
            // Runs when the player has answered, long after resetSkill returned, which is why
            // record, refund, price and response are captured by value. The levels are touched
            // only if the payment went through.
            GameResourcesManager::useGameResourceAction(*data, Resource::Diamond, static_cast<double>(price),
                                                        [data, refund, response](bool paid) {
                                                            if (paid) doReset(*data, refund, response);
                                                        });
        },
        Resource::Diamond, Util::Format("{0:N0}", price), false);
}
