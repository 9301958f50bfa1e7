// The tutorials' scripts and the hooks their steps run when they start.
#include <string>
#include <vector>

#include "characters/character_manager.h"
#include "core/debug_manager.h"
#include "core/util/util_scene.h"
#include "data/save_records.h"
#include "engine/ui/selectable.h"
#include "modes/tutorial_manager.h"
#include "skills/skill_manager.h"
#include "ui/framework/button.h"
#include "ui/hud/ui_window_ingame.h"
#include "ui/windows/ui_window_tutorial.h"
#include "units/character_object.h"

namespace {

using Type = TutorialManager::TutorialType;
using ButtonRef = engine::Ref<Button> TutorialManager::*;
using RectRef = engine::Ref<engine::ui::RectTransform> TutorialManager::*;

// How a step differs from a plain line that ends on a tap.
struct StepRule {
    // Zero-based, while the text keys count from one: the rule with index 3 of the Jump script
    // belongs to "TUTORIAL_JUMP_4".
    int index = 0;
    // A button to press (the step waits for its click), or one whose rectangle is highlighted.
    ButtonRef press = nullptr;
    // Only lends its rectangle to the highlight, so the step still ends on a tap and the button
    // need not be clicked.
    ButtonRef highlightButton = nullptr;
    // Read only when both button fields are null; setTutorialData checks press first, then
    // highlightButton, then this.
    RectRef highlight = nullptr;
    // The step ends on an event of the game, not on a tap.
    bool waits = false;
    // The reference's name, for the developer log.
    const char* name = "";
};

// The waits field stays false here because setTutorialData passes true itself once it has found
// the button.
StepRule press(int index, ButtonRef button, const char* name) { return {index, button, nullptr, nullptr, false, name}; }
StepRule lightButton(int index, ButtonRef button, const char* name) { return {index, nullptr, button, nullptr, false, name}; }
StepRule light(int index, RectRef rect, const char* name, bool waits = false) { return {index, nullptr, nullptr, rect, waits, name}; }
// The empty name marks a step that has no highlight by design, which keeps it out of the
// missing-reference log.
StepRule waits(int index) { return {index, nullptr, nullptr, nullptr, true, ""}; }

// Several steps with the same highlight.
std::vector<StepRule> lightRange(int from, int to, RectRef rect, const char* name) {
    // Both ends are included: 7 to 9 yields three rules, for indexes 7, 8 and 9.
    std::vector<StepRule> rules;
    for (int i = from; i <= to; ++i) rules.push_back(light(i, rect, name));
    return rules;
}

// A script is a step count plus its exceptions; an index without a rule becomes a plain line that
// ends on a tap.
struct Script {
    Type type;
    // Indexes run from 0 to steps - 1, so a rule with a higher index would never be applied.
    int steps;
    std::string prefix;
    std::vector<StepRule> rules;
};

// Expands to two arguments, the member pointer and its name as text, so one REF fills both the
// reference and the name parameter of press, light, lightButton and lightRange.
#define REF(member) &TutorialManager::member, #member

// BasicAttack is absent from this table because its lines depend on the job; setTutorialData
// appends it separately.
std::vector<Script> scripts() {
    // Takes the first list by value and returns it extended, so calls can be nested to mix single
    // rules with ranges.
    auto join = [](std::vector<StepRule> a, const std::vector<StepRule>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The step hooks below test some of these indexes as literals: Move 2, Potion 1, Portal 5,
    // AutoHunt 7 to 9, Skill 7, SkillDeckChange 5 and 6. Inserting or removing a step before one
    // of them means changing the hook as well.
    return {
        {Type::Intro, 3, "TUTORIAL_INTRO_", {}},
        {Type::Move, 3, "TUTORIAL_MOVE_", {light(1, REF(joystickFullRectTransform)), light(2, REF(joystickFullRectTransform), true)}},
        {Type::Jump, 9, "TUTORIAL_JUMP_",
         {lightButton(3, REF(jumpButton)), press(4, REF(jumpButton)), lightButton(7, REF(downJumpButton)), press(8, REF(downJumpButton))}},
        {Type::Potion, 6, "TUTORIAL_BASIC_POTION_",
         {light(1, REF(characterHpInformationRectTransform)), light(2, REF(characterHpInformationRectTransform)),
          press(3, REF(hpPotionButton)), light(4, REF(characterHpInformationRectTransform))}},
        {Type::Portal, 6, "TUTORIAL_BASIC_PORTAL_", {lightButton(4, REF(portalButton)), waits(5)}},
        {Type::AutoHunt, 10, "TUTORIAL_AUTO_HUNT_",
         join({light(4, REF(autoButtonRectTransform)), press(6, REF(autoLevelInformationButton))},
              lightRange(7, 9, REF(autoLevelInformationObjectRectTransform)))},
        {Type::Skill, 13, "TUTORIAL_SKILL_",
         {press(2, REF(menuButton)), press(3, REF(skillTabButton)), press(6, REF(leanTargetSkillSlotButton)),
          press(7, REF(skillUnlockButton))}},
        {Type::SkillDeckChange, 8, "TUTORIAL_SKILL_DECK_",
         join({press(0, REF(skillUICloseButton))},
              join(lightRange(1, 5, REF(skillButtonParentRectTransform)), {light(6, REF(skillButtonParentRectTransform), true)}))},
        {Type::AutoQuest, 5, "TUTORIAL_AUTO_QUEST_", {light(3, REF(autoQuestRectTransform))}},
        {Type::Outro, 4, "TUTORIAL_OUTRO_", {}},
        {Type::DailyQuest, 5, "TUTORIAL_DAILY_QUEST_", {}},
        {Type::Dungeon, 7, "TUTORIAL_DUNGEON_", {}},
        {Type::ChalangeTop, 5, "TUTORIAL_CHALANGE_TOP_", {}},
        {Type::BossRaid, 10, "TUTORIAL_BOSS_RAID_", {light(2, REF(bossRaidPartyButtonRectTransform))}},
        {Type::Pet, 6, "TUTORIAL_PET_", {}},
        {Type::SoulStone, 7, "TUTORIAL_SOUL_STONE_", {light(5, REF(soulStoneProtectAreaRectTransform))}},
        {Type::MonsterCollection, 8, "TUTORIAL_MONSTER_COLLECTION_", {}},
        {Type::Safe, 6, "TUTORIAL_SAFE_", {}},
        {Type::MonsterBooty, 10, "TUTORIAL_MONSTER_BOOTY_", {press(4, REF(monsterBootyMixButton))}},
        {Type::CharacterInformation, 20, "TUTORIAL_CHARACTER_INFORMATION_",
         join(join({light(1, REF(characterEquippedObjectRectTransform))}, lightRange(4, 11, REF(partyButtonRectTransform))),
              lightRange(12, 19, REF(friendButtonRectTransform)))},
        {Type::Fever, 7, "TUTORIAL_FEVER_", {light(5, REF(feverDrawButtonRectTransform))}},
        {Type::LevelUpEquipment, 7, "TUTORIAL_EQUIPMENT_LEVEL_",
         {light(2, REF(equipmentLevelUpMaterialParentRectTransform)), light(3, REF(equipmentLevelUpAutoSelectButtonRectTransform)),
          light(5, REF(equipmentLevelUpButtonRectTransform))}},
        {Type::ReinforcementEquipment, 10, "TUTORIAL_EQUIPMENT_REINFORCEMENT_",
         {light(8, REF(equipmentReinforcementProtoectAreaRectTransform))}},
        {Type::PromotionEquipment, 6, "TUTORIAL_EQUIPMENT_PROMOTION_", {}},
        {Type::AmplificationEquipment, 7, "TUTORIAL_EQUIPMENT_AMPLICIATION_", {}},
    };
}

#undef REF

// The BasicAttack lines of the job: two for every job, then the job's own, then the press.
std::vector<std::string> basicAttackKeys(CharacterManager::CharacterType job) {
    // The length varies with the job: five keys for Wizard, four for Warrior and Archer, three for
    // any other value.
    std::vector<std::string> keys{"TUTORIAL_BASIC_ATTACK_1", "TUTORIAL_BASIC_ATTACK_2"};
    switch (job) {
        case CharacterManager::CharacterType::Warrior: keys.emplace_back("TUTORIAL_BASIC_ATTACK_3_WARRIOR"); break;
        case CharacterManager::CharacterType::Archer: keys.emplace_back("TUTORIAL_BASIC_ATTACK_3_ARCHER"); break;
        case CharacterManager::CharacterType::Wizard:
            keys.emplace_back("TUTORIAL_BASIC_ATTACK_3_WIZARD_1");
            keys.emplace_back("TUTORIAL_BASIC_ATTACK_3_WIZARD_2");
            break;
        default: break;
    }
    // Must stay last, since setTutorialData turns the final key into the button press.
    keys.emplace_back("TUTORIAL_BASIC_ATTACK_4");
    return keys;
}

// The logged index is zero-based, one less than the number at the end of a table step's text key.
void logMissing(Type type, int index, const char* name) {
    DebugManager::LogWarning(std::string("Tutorial ") + std::string(record::enumName(type)) + " step " + std::to_string(index) +
                      ": the scene has no " + name);
}

}  // namespace

void TutorialManager::setTutorialData() {
    // addTutorialAction appends, so a second pass would double every script. The flag is static
    // and therefore also holds for another instance of the manager.
    if (isLoaded) return;
    isLoaded = true;
    for (const Script& script : scripts()) {
        for (int i = 0; i < script.steps; ++i) {
            const std::string key = script.prefix + std::to_string(i + 1);
            const StepRule* rule = nullptr;
            // The scan does not stop at a match, so if two rules shared an index the later one
            // would win.
            for (const StepRule& r : script.rules)
                if (r.index == i) rule = &r;
            if (rule == nullptr) {
                addTutorialAction(script.type, key, false);
            } else if (rule->press != nullptr) {
                // The reference is resolved now, while the scripts are built, so the scene's
                // buttons have to be assigned before this method runs.
                if (Button* button = (this->*rule->press).get()) {
                    addTutorialAction(script.type, key, button, true);
                } else {
                    // Nothing could be pressed: the step ends on a tap instead of blocking every button.
                    logMissing(script.type, i, rule->name);
                    addTutorialAction(script.type, key, false);
                }
            } else {
                // Stays null for a step without a highlight; the pointer's type also selects the
                // rectangle overload of addTutorialAction below.
                engine::ui::RectTransform* rect = nullptr;
                if (rule->highlightButton != nullptr) {
                    if (Button* button = (this->*rule->highlightButton).get()) rect = button->cachedRectTransform();
                } else if (rule->highlight != nullptr) {
                    rect = (this->*rule->highlight).get();
                }
                // A rule made by waits() has no name and is not reported. A missing rectangle
                // costs only the highlight: the step is still added and keeps its way of ending.
                if (rect == nullptr && rule->name[0] != '\0') logMissing(script.type, i, rule->name);
                addTutorialAction(script.type, key, rect, rule->waits);
            }
        }
    }
    const auto record = CharacterManager::currentCharacterRecord();
    // Without a character record the job is None, which leaves the three lines common to every
    // job.
    const auto job = record != nullptr ? record->characterType : CharacterManager::CharacterType::None;
    const std::vector<std::string> keys = basicAttackKeys(job);
    Button* attack = basicAttackButton.get();
    // The press is the last step, so its index is the key count minus one: 3 for a Warrior, 4 for
    // a Wizard.
    if (attack == nullptr) logMissing(Type::BasicAttack, static_cast<int>(keys.size()) - 1, "basicAttackButton");
    engine::ui::RectTransform* attackRect = attack != nullptr ? attack->cachedRectTransform() : nullptr;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // For a Warrior's four keys, step 0 is a plain line, steps 1 and 2 highlight the attack
        // button and step 3 asks for it. Without the button the last step falls into the middle
        // branch and ends on a tap, so the tutorial can still go on.
        if (i == 0) addTutorialAction(Type::BasicAttack, keys[i], false);
        else if (i + 1 < keys.size() || attack == nullptr) addTutorialAction(Type::BasicAttack, keys[i], attackRect, false);
        else addTutorialAction(Type::BasicAttack, keys[i], attack, true);
    }
}

// Sets up the scene for the step held in currentTutorialType and currentTutorialFocusedIndex, so
// both must already point at the new step when it runs.
void TutorialManager::beforeStepShown() {
    TutorialManager* self = instance();
    const Type type = currentTutorialType;
    const int index = currentTutorialFocusedIndex;
    // Set on every step and not just on entry, so the same line shows the object for AutoHunt
    // steps 7 to 9 and hides it on any other step.
    if (UIWindowIngame* hud = UIWindowIngame::instance())
        Util::SetActiveSelf(hud->autoLevelInformationObject.get(), type == Type::AutoHunt && index >= 7 && index <= 9);
    // Cleared before each step; afterStepShown turns it on again for the two deck steps that use
    // it.
    if (UIWindowTutorial* overlay = UIWindowTutorial::instance()) Util::SetActiveSelf(overlay->slideFingerObject.get(), false);
    engine::ui::Selectable* stick = self != nullptr ? self->joyStick.get() : nullptr;
    // This step waits for an event of the game and names no button to press, so the stick has to
    // accept input here.
    if (isPlayingTutorial(Type::Move, 2) && stick != nullptr) stick->interactable = true;
    // The Portal rule for this step is a bare wait without a target button, so the controls the
    // player needs, stick and portal button, are enabled by hand.
    if (isPlayingTutorial(Type::Portal, 5)) {
        if (stick != nullptr) stick->interactable = true;
        if (Button* portal = self != nullptr ? self->portalButton.get() : nullptr) portal->interactable = true;
    }
    // Comes two steps before the potion press at step 3, so the loss is visible on the highlighted
    // HP display first. With 1000 HP the character loses 500.
    if (isPlayingTutorial(Type::Potion, 1)) {
        // Something for the potion to heal: half the HP, forced through.
        const CharacterManager* characters = CharacterManager::instance();
        if (CharacterObject* character = characters != nullptr ? characters->currentCharacterObject() : nullptr)
            character->decreaseHP(character->currentHP / 2.0, 0.0, nullptr, false, false, 1.0f, true, true);
    }
}

void TutorialManager::afterStepShown() {
    const Type type = currentTutorialType;
    const int index = currentTutorialFocusedIndex;
    // Step 5 still ends on a tap and only shows the finger; step 6 waits for the deck change
    // itself.
    if (type == Type::SkillDeckChange && (index == 5 || index == 6)) {
        if (UIWindowTutorial* overlay = UIWindowTutorial::instance()) Util::SetActiveSelf(overlay->slideFingerObject.get(), true);
        // Only the waiting step unlocks controls: the deck button and the skill buttons of both
        // decks, passing over empty entries and entries without a Button.
        if (index == 6) {
            TutorialManager* self = instance();
            if (Button* deck = self != nullptr ? self->skillDeckButton.get() : nullptr) deck->interactable = true;
            if (UIWindowIngame* hud = UIWindowIngame::instance()) {
                for (const auto* list : {&hud->skillDeck1ButtonList, &hud->skillDeck2ButtonList})
                    for (const auto& skill : *list)
                        if (skill != nullptr)
                            if (Button* button = skill->gameObject().getComponent<Button>()) button->interactable = true;
            }
        }
    }
    // Kept last because doNextAction moves the running step on at once, after which the type and
    // index copied above no longer describe it.
    if (isPlayingTutorial(Type::Skill, 7)) {
        // A skill already learned: nothing to unlock.
        const auto record = CharacterManager::currentCharacterRecord();
        // With no record or an empty list the step stays and waits for the click on
        // skillUnlockButton. Otherwise that click might never come, so the script advances by
        // itself and the next step shows a second later.
        if (record != nullptr && !SkillManager::getCanUseSkillList(*record, true).empty()) doNextAction(true);
    }
}
