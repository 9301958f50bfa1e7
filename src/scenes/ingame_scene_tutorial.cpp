// The elements the tutorial scripts press and highlight, until the HUD and the windows place and
// draw their own: invisible buttons and rectangles bound to the tutorial's references.
#include <string>

#include "characters/character_manager.h"
#include "data/save_records.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "modes/tutorial_manager.h"
#include "scenes/ingame_scene.h"
#include "ui/framework/button.h"
#include "ui/framework/ui_window_manager.h"
#include "ui/framework/window_builder.h"
#include "ui/hud/ui_window_ingame.h"
#include "ui/windows/ui_window_skill.h"

namespace {

using Tutorial = TutorialManager::TutorialType;

// The character manager is looked up at each press instead of being kept, so a press while none
// exists does nothing. The jump, down-jump, portal and attack buttons all go through here and
// differ only in the input type.
void order(CharacterManager::InputType input) {
    if (CharacterManager* characters = CharacterManager::instance()) characters->orderToCharacter(input, true);
}

// The other skill deck; the deck slides only while no tutorial or the deck tutorial runs.
void showOtherSkillDeck() {
    if (TutorialManager::isPlayingTutorial() && !TutorialManager::isPlayingTutorial(Tutorial::SkillDeckChange)) return;
    const auto record = CharacterManager::currentCharacterRecord();
    UIWindowIngame* hud = UIWindowIngame::instance();
    // Both are needed: the record tells which deck is selected now, and the HUD carries out the
    // switch.
    if (record == nullptr || hud == nullptr) return;
    // Decks are numbered 1 and 2. From 1 the press goes to 2 and passes 1 as the second argument
    // below; from 2 it goes back to 1 and passes -1. An index other than 1, such as 0, also leads
    // to deck 1.
    const int next = record->currentSelectedSkillDexIndex == 1 ? 2 : 1;
    hud->refreshSkillButton(next, next == 2 ? 1 : -1, false);
}

}  // namespace

// Creates the objects under one root and stores them in the manager's reference fields: the
// table's buttons, the potion button, the rectangles, and last the HUD's panel. The panel step
// reads a rectangle bound by the second loop, so it has to stay after that loop.
void IngameScene::addTutorialReferences(engine::Scene& scene, engine::ui::Canvas& canvas, TutorialManager& tutorials) {
    engine::GameObject& root = scene.createObject("TutorialReferences", &canvas.gameObject());
    engine::ui::rectOf(root);
    WindowBuilder b(root);
    const engine::Ref<TutorialManager> self(&tutorials);
    // One row of the button table. The pointer to member names the manager field that receives the
    // button, so a single loop can fill differently named fields while the compiler checks their
    // type.
    struct ButtonPlace {
        engine::Ref<Button> TutorialManager::*ref;
        const char* name;
        engine::Vector2 at;
        // May be empty: the button is then still created, registered and bound, but gets no
        // listener here.
        std::function<void()> onClick;
    };
    // The actions that need the HUD or the skill window look it up when pressed, not when the
    // table is built, so a row may refer to a window that does not exist yet. Until it does, the
    // press has no effect.
    const ButtonPlace buttons[] = {
        {&TutorialManager::skipButton, "SkipButton", {560, 320}, [] { TutorialManager::skipTutorial(); }},
        {&TutorialManager::jumpButton, "JumpButton", {520, -220}, [] { order(CharacterManager::InputType::Jump); }},
        {&TutorialManager::downJumpButton, "DownJumpButton", {420, -260}, [] { order(CharacterManager::InputType::DownJump); }},
        {&TutorialManager::portalButton, "PortalButton", {420, -140}, [] { order(CharacterManager::InputType::Up); }},
        {&TutorialManager::basicAttackButton, "BasicAttackButton", {560, -120}, [] { order(CharacterManager::InputType::Attack); }},
        {&TutorialManager::skillDeckButton, "SkillDeckButton", {300, -300}, showOtherSkillDeck},
        {&TutorialManager::autoLevelInformationButton, "AutoLevelInformationButton", {-520, 200},
         [] {
             // Flips the panel, so a second press undoes the first. The panel is read from the HUD
             // at press time because it may be bound only at the end of this method.
             if (UIWindowIngame* hud = UIWindowIngame::instance())
                 if (engine::GameObject* panel = hud->autoLevelInformationObject.get()) panel->setActive(!panel->activeSelf());
         }},
        {&TutorialManager::menuButton, "MenuButton", {560, 220},
         [] {
             // Only raises a flag on the HUD; this action opens no window itself.
             if (UIWindowIngame* hud = UIWindowIngame::instance()) hud->isOpenedMenuTab = true;
         }},
        {&TutorialManager::skillTabButton, "SkillTabButton", {460, 220},
         [] {
             if (UIWindowSkill* skills = UIWindowSkill::instance()) skills->openSkillUI();
         }},
        {&TutorialManager::leanTargetSkillSlotButton, "LeanTargetSkillSlotButton", {-200, 100}, {}},
        {&TutorialManager::skillUnlockButton, "SkillUnlockButton", {200, -200}, {}},
        {&TutorialManager::skillUICloseButton, "SkillUICloseButton", {560, 300},
         [] {
             if (UIWindowSkill* skills = UIWindowSkill::instance()) skills->close(false);
         }},
        {&TutorialManager::monsterBootyMixButton, "MonsterBootyMixButton", {0, -200}, {}},
    };
    for (const ButtonPlace& place : buttons) {
        // The buttons share one size, 96 by 96; only name and place come from the row.
        Button& button = b.node(root, place.name, place.at, {96.0f, 96.0f}).addComponent<Button>();
        // Calling an empty std::function throws std::bad_function_call, so a row without an action
        // must not be added as a listener.
        if (place.onClick) button.m_OnClick.add(&tutorials, place.onClick);
        UIWindowManager::addButton(button);
        // Member access binds tighter than .*, so this reads as tutorials.*(place.ref): the row
        // picks the field, and the button is stored in that field of this manager.
        tutorials.*place.ref = &button;
    }
    // The HUD's HP potion button, where the scene has one.
    if (engine::GameObject* potion = scene.find("StaticCanvas/PotionButtons/HPPotionButton"))
        if (Button* button = potion->getComponent<Button>()) {
            // An existing button is reused here: it is registered and bound like the ones above,
            // but no node is created and no listener added. If the object or its Button is
            // missing, the reference keeps its earlier value.
            UIWindowManager::addButton(*button);
            tutorials.hpPotionButton = button;
        }

    struct RectPlace {
        engine::Ref<engine::ui::RectTransform> TutorialManager::*ref;
        const char* name;
        engine::Vector2 at;
        engine::Vector2 size;
    };
    // These rows mark areas only: no Button is added and nothing is registered with the window
    // manager. Rows may share a place, as BossRaidPartyButton and FeverDrawButton do at (300,
    // -260) with sizes 200 by 80 and 240 by 90.
    const RectPlace rects[] = {
        {&TutorialManager::joystickFullRectTransform, "JoystickFull", {-450, -190}, {300, 300}},
        {&TutorialManager::characterHpInformationRectTransform, "CharacterHpInformation", {-450, 300}, {360, 80}},
        {&TutorialManager::autoButtonRectTransform, "AutoButton", {-560, 200}, {96, 96}},
        {&TutorialManager::autoLevelInformationObjectRectTransform, "AutoLevelInformationObject", {-300, 200}, {360, 200}},
        {&TutorialManager::skillButtonParentRectTransform, "SkillButtonParent", {300, -220}, {420, 120}},
        {&TutorialManager::autoQuestRectTransform, "AutoQuest", {-520, 80}, {300, 80}},
        {&TutorialManager::bossRaidPartyButtonRectTransform, "BossRaidPartyButton", {300, -260}, {200, 80}},
        {&TutorialManager::characterEquippedObjectRectTransform, "CharacterEquippedObject", {-300, 0}, {400, 500}},
        {&TutorialManager::partyButtonRectTransform, "PartyButton", {200, -280}, {200, 80}},
        {&TutorialManager::friendButtonRectTransform, "FriendButton", {420, -280}, {200, 80}},
        {&TutorialManager::feverDrawButtonRectTransform, "FeverDrawButton", {300, -260}, {240, 90}},
        {&TutorialManager::soulStoneProtectAreaRectTransform, "SoulStoneProtectArea", {200, -100}, {300, 80}},
        {&TutorialManager::equipmentLevelUpMaterialParentRectTransform, "EquipmentLevelUpMaterialParent", {0, 0}, {500, 200}},
        {&TutorialManager::equipmentLevelUpAutoSelectButtonRectTransform, "EquipmentLevelUpAutoSelectButton", {-150, -250}, {200, 80}},
        {&TutorialManager::equipmentLevelUpButtonRectTransform, "EquipmentLevelUpButton", {150, -250}, {200, 80}},
        {&TutorialManager::equipmentReinforcementProtoectAreaRectTransform, "EquipmentReinforcementProtectArea", {200, -100}, {300, 80}},
    };
    for (const RectPlace& place : rects) tutorials.*place.ref = &engine::ui::rectOf(b.node(root, place.name, place.at, place.size));
    // The HUD's auto-level panel, hidden until a step or its button shows it.
    engine::GameObject* hudObject = scene.find(std::string("Canvas/") + std::string(UIWindowIngame::staticClassName()));
    // Found by its path in the given scene, not through instance() as the press actions do. A
    // missing object or component both end as null and skip the rest.
    UIWindowIngame* hud = hudObject != nullptr ? hudObject->getComponent<UIWindowIngame>() : nullptr;
    // A panel the HUD already has is kept; the tutorial's rectangle only fills an empty reference.
    if (hud != nullptr && !hud->autoLevelInformationObject) {
        engine::ui::RectTransform* panel = tutorials.autoLevelInformationObjectRectTransform.get();
        if (panel != nullptr) {
            // The HUD and the tutorial now share one object, so showing or hiding it through
            // either is seen by both.
            hud->autoLevelInformationObject = &panel->gameObject();
            panel->gameObject().setActive(false);
        }
    }
}
