// Taps on the field: a double tap teleports the current character, a tap on a character opens its
// information, and the teleport level bought with diamonds.
#include <limits>
#include <optional>

#include "characters/character_manager.h"
#include "core/audio_manager.h"
#include "core/cached_manager.h"
#include "core/game_manager.h"
#include "core/object_pool.h"
#include "core/pooled_ref.h"
#include "core/util/util_scene.h"
#include "core/util/util_timer.h"
#include "data/balance_manager.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "engine/input/input.h"
#include "engine/time/time.h"
#include "modes/npc_manager.h"
#include "modes/tutorial_manager.h"
#include "monsters/pet_manager.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/windows/ui_window_character_information.h"
#include "units/character_object.h"
#include "world/ground_manager.h"

// Seconds until the next teleport is allowed. touchTeleport lowers it without a floor, so any
// value of zero or below means ready.
float CharacterManager::teleportCurrentCooltime = 0.0f;
// Tells the delayed callback in characterTouchUpdate that the tap became part of a double tap.
// touchTeleport sets it on the second tap of a pair and clears it on a lone tap.
bool CharacterManager::isCastedForTeleport = false;

namespace {

const bool touchReset = engine::StaticReset::add([] {
    CharacterManager::teleportCurrentCooltime = 0.0f;
    CharacterManager::isCastedForTeleport = false;
});

// A second tap counts within this many seconds and world units of the first.
constexpr double doubleTapSeconds = 0.3;
constexpr float doubleTapDistance = 2.0f;
// How far above the ground's surface the teleport sets the character down.
constexpr float teleportLift = 0.15f;
// A tap selects a character by the point this far above its feet.
constexpr float touchHeight = 0.55f;
// Just longer than doubleTapSeconds (0.31 against 0.3), so a second tap has had its chance to set
// isCastedForTeleport before the information window is considered.
constexpr float inspectDelay = 0.31f;

// The world point of the first touch that began this frame (touches only, never the mouse).
std::optional<engine::Vector2> beganTouchPoint() {
    for (const engine::Touch& touch : engine::Input::touches())
        if (touch.phase == engine::TouchPhase::Began) return Util::getMousePositionScreenToWorldPoint(touch.position);
    return std::nullopt;
}

}  // namespace

// Runs the tap tests in order of precedence: teleport, NPC, field pet, character. An NPC or pet
// that claims the tap stops the tests after it. The teleport does not claim its taps, which is why
// the character test has to wait before it acts.
void CharacterManager::onLateFrame() {
    if (GameManager::isPause || !BalanceManager::isLoaded || TutorialManager::isPlayingTutorial()) return;
    // Called with or without a tap, because the cooldown is counted down in there. A pause or a
    // running tutorial therefore holds the cooldown as well.
    touchTeleport();
    // The other tests only ever take a tap, so without one the managers are not looked for.
    if (!beganTouchPoint()) return;
    bool isTouched = false;
    if (NPCManager* npcs = NPCManager::instance()) npcs->npcTouchUpdate(isTouched);
    if (isTouched) return;
    if (PetManager* pets = PetManager::instance()) pets->fieldPetTouchUpdate(isTouched);
    if (!isTouched) characterTouchUpdate(isTouched);
}

void CharacterManager::touchTeleport() {
    (void)touchReset;
    const std::optional<engine::Vector2> point = beganTouchPoint();
    // Has to come before the return below, or the cooldown would advance only on frames with a
    // tap.
    teleportCurrentCooltime -= GameManager::deltaTime();
    if (!point || teleportCurrentCooltime > 0.0f || Util::isPointerOverUI()) return;
    const double now = engine::Time::time();
    // Taps at 10.00 s and 10.25 s are 0.25 s apart and form a pair; a second tap at 10.40 s would
    // count as a new first tap.
    if (now - m_lastTouchTime <= doubleTapSeconds) {
        // A quick tap too far away casts nothing and leaves the remembered tap as it was, so a
        // third tap is still measured against the first one.
        if ((*point - m_lastTouchPosition).magnitude() > doubleTapDistance) {
            isCastedForTeleport = false;
            return;
        }
        teleportCurrentCooltime = teleportCooltime;
        isCastedForTeleport = true;
        teleportTo(*point);
        // Forgets the finished pair: the next time difference is infinite, so the following tap
        // starts a new pair instead of joining this one.
        m_lastTouchTime = -std::numeric_limits<double>::infinity();
    } else {
        isCastedForTeleport = false;
        m_lastTouchPosition = *point;
        m_lastTouchTime = now;
    }
}

void CharacterManager::teleportTo(engine::Vector2 point) {
    CharacterObject* character = currentCharacterObject();
    if (character == nullptr || character->isExistCCForBlockCastSkill()) return;
    const auto& data = DataManager::currentGameData;
    const int level = data != nullptr ? data->teleportLevel : 1;
    // The mana goes before the ground is looked for.
    character->decreaseMana(character->currentMana * getManaCost(level) / 100.0);
    GroundObject* ground = GroundManager::getStayingGround(point);
    if (ground == nullptr) {
        UIWindowDialog::openSimpleDialog("CANNOT_TELEPORT", true);
        return;
    }
    ObjectPool::Spawn<engine::GameObject>("@Effect_Teleport_In", character->centerPosition());
    const engine::Vector2 at = GroundManager::getStayingGroundPosition(point, ground);
    character->transform().setPosition({at.x, at.y + teleportLift, character->transform().position().z});
    // The centre is read again after the move, so this effect appears at the destination while the
    // first one stays at the departure point.
    ObjectPool::Spawn<engine::GameObject>("@Effect_Teleport_Out", character->centerPosition());
    checkAutoPlayState();
}

void CharacterManager::characterTouchUpdate(bool& isTouched) {
    isTouched = false;
    const std::optional<engine::Vector2> point = beganTouchPoint();
    if (!point || Util::isPointerOverUI()) return;
    CharacterObject* nearest = nullptr;
    float nearestDistance = characterTouchRange;
    for (const auto& [record, unit] : totalPlayingCharacterList) {
        CharacterObject* character = unit.get();
        if (character == nullptr) continue;
        const float distance = (*point - (character->transform().position().xy() + engine::Vector2{0.0f, touchHeight})).magnitude();
        // The second condition lets a character at exactly characterTouchRange count while none is
        // chosen yet. After that only a strictly nearer one wins, so on a tie the first in the
        // list stays.
        if (distance < nearestDistance || (nearest == nullptr && distance <= nearestDistance)) {
            nearest = character;
            nearestDistance = distance;
        }
    }
    if (nearest == nullptr) return;
    isTouched = true;
    // The unit may leave the field during the delay, so the callback holds a pooled reference and
    // resolves it again instead of keeping the raw pointer.
    Util::waitForSeconds(inspectDelay, [tapped = PooledRef<CharacterObject>(nearest)] {
        CharacterObject* character = tapped.get();
        if (character == nullptr || isCastedForTeleport) return;
        using Tutorial = TutorialManager::TutorialType;
        if (!TutorialManager::isPlayingTutorial() && !TutorialManager::isCompletedTutorial(Tutorial::CharacterInformation)) {
            // Until the information tutorial is completed, a tap on an own character opens
            // nothing; a tap on another player's character starts the tutorial and goes on to open
            // the window.
            if (character->isMine) return;
            TutorialManager::startTutorial(Tutorial::CharacterInformation);
        }
        UIWindowCharacterInformation* window = UIWindowCharacterInformation::instance();
        if (window == nullptr) return;
        const UnitManager::StatData noStat;
        window->openCharacterInformation(character->currentCharacterData,
                                         character->currentStat != nullptr ? *character->currentStat : noStat, false);
    });
}

void CharacterManager::levelUpTeleport() {
    const auto data = DataManager::currentGameData;
    const auto record = currentCharacterRecord();
    if (data == nullptr || record == nullptr) return;
    if (data->teleportLevel >= teleportMaxLevel) {
        UIWindowDialog::openSimpleDialog("CANNOT_LEVEL_UP_TELEPORT_2", true);
        return;
    }
    const auto price = static_cast<double>(getLevelUpPrice(data->teleportLevel));
    // The level rises only in the callback, once the payment is reported as made. It captures the
    // same data the price was computed from, so price and level belong together.
    GameResourcesManager::useGameResourceAction(*record, GameResourcesManager::GameResourceType::Diamond, price, [data](bool paid) {
        if (!paid) return;
        CachedManager* cached = CachedManager::instance();
        engine::ui::RectTransform* canvas = cached != nullptr ? cached->staticUICanvasRectTransform.get() : nullptr;
        if (auto* effect = ObjectPool::Spawn<engine::GameObject>("@UIEffect_Success", {}, canvas != nullptr ? &canvas->gameObject() : nullptr)) {
            const engine::Vector2 at = Util::getMousePositionScreenToWorldPointForUI();
            effect->transform().setPosition({at.x, at.y, effect->transform().position().z});
        }
        AudioManager::playEffectSound("fx_get_reward", 1.0f);
        ++data->teleportLevel;
        DataManager::saveData(true);
    });
}
