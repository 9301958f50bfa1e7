/*
 * Handles where characters are and how they get from field to field. Field types are plain numbers
 * in world order, and the helpers derive town, neighbour, name and availability from them.
 * goToField carries the on-screen move: it changes the character's record, raises the cover, and
 * finishFieldChange then restarts the game around the new field, places the character and lowers
 * the cover. Portals and the player's own warps both end up there, while simulated players only
 * have their record changed. isFieldChanging and waitFadeOutRoutine are shared by all moves, so
 * one move can block or cancel parts of another.
 */
#include "world/field_manager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/audio_manager.h"
#include "core/cached_manager.h"
#include "core/camera_follow.h"
#include "core/debug_manager.h"
#include "core/fade_ui.h"
#include "core/game_manager.h"
#include "core/i18n_manager.h"
#include "core/state_manager.h"
#include "core/util/util_timer.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "engine/util/random.h"
#include "items/inventory_manager.h"
#include "modes/dungeon_manager.h"
#include "modes/npc_manager.h"
#include "modes/quest_manager.h"
#include "modes/tutorial_manager.h"
#include "monsters/monster_manager.h"
#include "online/ads_manager.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/hud/ui_window_ingame.h"
#include "ui/items/ui_window_inventory.h"
#include "ui/items/ui_window_shop.h"
#include "ui/windows/ui_window_friend.h"
#include "ui/windows/ui_window_party.h"
#include "ui/windows/ui_window_world_map.h"
#include "units/character_object.h"
#include "units/unit_manager.h"
#include "world/field_object.h"
#include "world/ground_object.h"
#include "world/world_manager.h"

namespace {
using FieldType = FieldManager::FieldType;
using WorldType = WorldManager::WorldType;

// A field's number is its world times 23 plus its index in that world, and index 0 is the town.
// Number 25 is thus index 2 of world 1. The helpers below depend on this layout, so every world
// needs exactly 23 consecutive values.
constexpr int kFieldsPerWorld = 23;
constexpr int kFieldCount = static_cast<int>(FieldType::Length);
constexpr float kMinHuntTime = 110.0f;
constexpr float kMaxHuntTime = 1800.0f;
constexpr const char* kFieldFolder = "Ingame/Fields/";
// The in-game cover's fade speed for a move, how long it stays after the new field is on screen,
// and how far above its portal the character arrives.
constexpr float kCoverFadeSpeed = 3.0f;
constexpr float kCoverHoldSeconds = 0.2f;
constexpr float kArrivalHeight = 0.2f;

// Puts the two travel statics back to their start values on a static reset; a flag left true would
// make goToNextField and goToPrevField return at once.
const bool travelReset = engine::StaticReset::add([] {
    FieldManager::isFieldChanging = false;
    FieldManager::waitFadeOutRoutine = {};
});

int valueOf(FieldType fieldType) { return static_cast<int>(fieldType); }
// The guard for the arithmetic below: values outside the enum's range must not reach the division
// by world size.
bool isField(FieldType fieldType) { return valueOf(fieldType) >= 0 && valueOf(fieldType) < kFieldCount; }

// The current character's quest index; a character not yet made would start at the first quest.
int currentQuestIndex() {
    if (const auto record = CharacterManager::currentCharacterRecord()) return QuestManager::getCurrentQuestData(*record)->currentQuestIndex;
    DataManager::CharacterData blank;
    return QuestManager::getCurrentQuestData(blank)->currentQuestIndex;
}

bool isOpen(const std::optional<bool>& flag) { return flag.value_or(false); }
}  // namespace

// Reads through the current character's game data without a check, so a current character must
// exist.
FieldType FieldManager::currentFieldType() { return CharacterManager::currentCharacterGameData()->currentFieldType; }

// True for 0, 23, 46 and so on; a value out of range is no town.
bool FieldManager::isTown(FieldType fieldType) { return isField(fieldType) && valueOf(fieldType) % kFieldsPerWorld == 0; }

FieldType FieldManager::getClosestTown(FieldType fieldType) {
    if (!isField(fieldType)) return FieldType::None;
    // The integer division drops the index: 30 / 23 is 1, times 23 is 23, the town of world 1.
    return static_cast<FieldType>(valueOf(fieldType) / kFieldsPerWorld * kFieldsPerWorld);
}

bool FieldManager::isStayingTown() { return isTown(currentFieldType()); }

bool FieldManager::isStayingTown(const DataManager::CharacterData& characterData) { return isTown(characterData.currentFieldType); }

// The reverse way, from a world to its town: world 2 gives 46.
FieldType FieldManager::calculateWorldTypeToFieldTown(WorldManagerTypes::WorldType worldType) {
    const int w = static_cast<int>(worldType);
    if (w < 0 || w >= static_cast<int>(WorldType::Length)) return FieldType::None;
    return static_cast<FieldType>(w * kFieldsPerWorld);
}

int FieldManager::getFieldTotalCount(WorldManagerTypes::WorldType worldType) {
    const int w = static_cast<int>(worldType);
    return w >= 0 && w < static_cast<int>(WorldType::Length) ? kFieldsPerWorld : 0;
}

// Field 30 has index 7. A town and an invalid field both give 0, so the result alone can't tell
// them apart.
int FieldManager::getFieldIndexForWorld(FieldType fieldType) {
    return isField(fieldType) ? valueOf(fieldType) - valueOf(getClosestTown(fieldType)) : 0;
}

// Steps by number and so crosses from one world into the next: after 22 comes 23, the next world's
// town. The neighbour is returned even when it can't be entered; only the flag tells.
FieldType FieldManager::getNextField(FieldType fieldType, bool& isExistNextField) {
    if (valueOf(fieldType) + 1 > kFieldCount) {
        isExistNextField = false;
        return fieldType;
    }
    const auto next = static_cast<FieldType>(valueOf(fieldType) + 1);
    isExistNextField = isAvailableField(next);
    return next;
}

// Drops the flag, so callers have to ask isAvailableField themselves, as goToNextField does.
FieldType FieldManager::getNextField(FieldType fieldType) {
    bool ignored = false;
    return getNextField(fieldType, ignored);
}

// Field 0 has nothing before it and returns itself with the flag false; 23 steps back to 22, the
// last field of the world before.
FieldType FieldManager::getPrevField(FieldType fieldType, bool& isExistPrevField) {
    if (valueOf(fieldType) - 1 < 0) {
        isExistPrevField = false;
        return fieldType;
    }
    const auto prev = static_cast<FieldType>(valueOf(fieldType) - 1);
    isExistPrevField = isAvailableField(prev);
    return prev;
}

FieldType FieldManager::getPrevField(FieldType fieldType) {
    bool ignored = false;
    return getPrevField(fieldType, ignored);
}

// Quest progress opens the worlds. Rirozu and Trabian follow isDisappearField alone, while the
// other worlds also need a highest quest index above 77. With current and highest index both at
// 20, only Rirozu is open; with both at 40, only Trabian is.
bool FieldManager::isAvailableField(FieldType fieldType) {
    if (!isField(fieldType)) return false;
    const WorldType w = WorldManager::getWorldType(fieldType, false);
    const bool withdrawn = isDisappearField(w);
    if (w == WorldType::Rirozu) return !withdrawn;
    if (QuestManager::getMaxQuestIndex() > 77) return !withdrawn;
    if (w == WorldType::Trabian) return !withdrawn;
    return false;
}

// Trabian is withdrawn before quest 36, and Rirozu from quest 36 until the highest index reaches
// 78. The 78 here and the 77 in isAvailableField mark the same step and must change together.
bool FieldManager::isDisappearField(WorldManagerTypes::WorldType worldType) {
    if (worldType == WorldType::Trabian) return currentQuestIndex() < 36;
    if (worldType == WorldType::Rirozu) return currentQuestIndex() >= 36 && QuestManager::getMaxQuestIndex() < 78;
    return false;
}

// Builds the shown name from the enumerator's own name, so renaming an enumerator changes its text
// keys. "Field2_7" splits into world 2 and index 7, while a "World_" name has no index and gives
// the world's name alone. Names of another form give an empty string.
std::string FieldManager::getFieldName(FieldType fieldType, bool isIncludeColor, bool isIncludeReturn, bool isJustUniqueFieldName) {
    const std::string_view name = record::enumName(fieldType);
    std::string world;
    std::string index;
    if (name.starts_with("World_")) {
        world = name.substr(6);
    } else if (name.starts_with("Field")) {
        const std::string_view rest = name.substr(5);
        const std::size_t split = rest.find('_');
        if (split == std::string_view::npos) return {};
        world = rest.substr(0, split);
        index = rest.substr(split + 1);
    } else {
        return {};
    }
    std::string worldText = I18NManager::Get("WORLD_NAME_" + world);
    if (isIncludeColor) worldText = "<color=#FFC600>" + worldText + "</color>";
    // Without an index the world name is the whole answer, so isJustUniqueFieldName and
    // isIncludeReturn have no effect here.
    if (index.empty()) return worldText;
    // FIELD_NAME_<world>_<index>, e.g. FIELD_NAME_2_7.
    const std::string fieldKey = "FIELD_NAME_" + world + "_" + index;
    std::string fieldText = I18NManager::Get(fieldKey);
    if (isJustUniqueFieldName) return fieldText;
    if (!isIncludeColor) return worldText + " " + fieldText;
    // isIncludeReturn matters only in the coloured form; the plain form above joins the parts with
    // a space.
    return worldText + (isIncludeReturn ? "\n" : " : ") + "<size=18>" + fieldText + "</size>";
}

// The template is found by the enumerator's name, so the two have to match: "Field2_7" loads
// "@Field2_7".
std::string FieldManager::getFieldPrafabName(FieldType fieldType) { return "@" + std::string(record::enumName(fieldType)); }

// Rates the field by the last monster in its list, at the level the field gives it, so the order
// of that list matters. A field without monsters rates 0.
double FieldManager::getFieldRecommandFightingPower(FieldType fieldType) {
    const auto monsters = MonsterManager::getMonsterTypeListByField(fieldType);
    if (monsters.empty()) return 0.0;
    const UnitManager::StatData stat = MonsterManager::getMonsterStat(monsters.back(), MonsterManager::getMonsterLevel(fieldType, true));
    return UnitManager::getCalculatedFightingPower(&stat, true);
}

int FieldManager::getMaxXArea(const FieldObject& targetField) {
    return static_cast<int>(std::ceil(targetField.fieldArea.x * 0.5f));
}

int FieldManager::getMaxYArea(const FieldObject& targetField) {
    const GroundObject* floor = targetField.bottomGroundObject.get();
    // Height is measured from the floor object, or from 0 when the field has none.
    const float bottom = floor != nullptr ? floor->transform().position().y : 0.0f;
    return static_cast<int>(std::ceil((targetField.topVertextPoint().y - bottom) * 0.5f));
}

// Numbers the field's cells row by row from the bottom left, starting at 1, so that 0 can mean no
// area. On a field 20 wide with its floor at 0, the point (3, 5) is in column trunc(13 * 0.5) + 1
// = 7 and row trunc(2.5) = 2, which gives 2 * 10 + 7 = 27.
int FieldManager::getArea(const FieldObject& targetField, engine::Vector2 checkPosition) {
    const GroundObject* floor = targetField.bottomGroundObject.get();
    const int maxX = getMaxXArea(targetField);
    if (floor == nullptr || maxX <= 0) {
        DebugManager::Log("getArea: the field has no floor or no width");
        return 0;
    }
    // A NaN would pass through std::clamp unchanged, and converting it to int is undefined.
    if (!std::isfinite(checkPosition.x) || !std::isfinite(checkPosition.y)) return 0;
    const float left = -targetField.fieldArea.x / 2.0f;
    const float bottom = floor->transform().position().y;
    const int maxY = std::max(getMaxYArea(targetField), 0);
    // Clamped before the conversion, which a point far off the field would overflow.
    const float column = std::clamp(std::trunc((checkPosition.x - left) * 0.5f) + 1.0f, 1.0f, static_cast<float>(maxX));
    // Rows count from 0 and may reach maxY itself, while columns count from 1 and end at maxX. A
    // point outside the field thus gets the nearest border cell.
    const float row = std::clamp(std::trunc((checkPosition.y - bottom) * 0.5f), 0.0f, static_cast<float>(maxY));
    return static_cast<int>(row) * maxX + static_cast<int>(column);
}

int FieldManager::getArea(engine::Vector2 checkPosition) {
    const FieldManager* manager = instance();
    const FieldObject* field = manager != nullptr ? manager->currentFieldObject.get() : nullptr;
    return field != nullptr ? getArea(*field, checkPosition) : 0;
}

// Undoes getArea and returns the cell's lower left and upper right corners. Area must be a number
// getArea gave for the same field, and not 0. With 10 columns, area 27 gives row 26 / 10 = 2 and
// column 27 - 20 - 1 = 6. A field without floor or width gives two zero points.
std::pair<engine::Vector2, engine::Vector2> FieldManager::getAreaBounds(const FieldObject& targetField, int area) {
    const GroundObject* floor = targetField.bottomGroundObject.get();
    const int maxX = getMaxXArea(targetField);
    if (floor == nullptr || maxX <= 0) return {};
    const float left = -targetField.fieldArea.x / 2.0f;
    const float bottom = floor->transform().position().y;
    const int row = (area - 1) / maxX;
    const int column0 = area - maxX * row - 1;
    const engine::Vector2 min{left + static_cast<float>(column0) * fieldAreaInterval, bottom + static_cast<float>(row) * fieldAreaInterval};
    return {min, {min.x + fieldAreaInterval, min.y + fieldAreaInterval}};
}

std::pair<engine::Vector2, engine::Vector2> FieldManager::getAreaBounds(int area) {
    const FieldManager* manager = instance();
    const FieldObject* field = manager != nullptr ? manager->currentFieldObject.get() : nullptr;
    if (field == nullptr) return {};
    return getAreaBounds(*field, area);
}

void FieldManager::startGame() {
    (void)travelReset;
    // Does nothing without a field object, so spawnField has to have succeeded first.
    if (FieldObject* field = currentFieldObject.get()) field->initField(currentFieldType());
}

void FieldManager::endGame() { clearField(); }

void FieldManager::clearField() {
    FieldObject* field = currentFieldObject.get();
    if (field == nullptr) return;
    // The field is wound down while its object still exists, then destroyed, and the reference is
    // emptied last so that later lookups see no field.
    field->deInitField();
    engine::GameObject::destroy(&field->gameObject());
    currentFieldObject.reset();
}

void FieldManager::spawnField() {
    // The old field goes first, whatever follows: an unknown mode or a missing template leaves no
    // current field, and the lookups below then return null or 0.
    clearField();
    std::string name;
    switch (GameManager::currentGameMode) {
        // Takes the field from the character's record, so the record must already hold the
        // destination when this runs.
        case GameManager::GameModeType::Field: name = kFieldFolder + getFieldPrafabName(currentFieldType()); break;
        case GameManager::GameModeType::Dungeon:
            name = std::string(kFieldFolder) + "DungeonFields/" +
                   DungeonManager::getDungeonStageFieldPrefabName(DungeonManager::currentWorldType, DungeonManager::currentDungeonStage);
            break;
        case GameManager::GameModeType::ChalangeTop: name = std::string(kFieldFolder) + "ChalangeTopFields/@ChalangeTop_Field_1"; break;
        case GameManager::GameModeType::BossRaid: name = std::string(kFieldFolder) + "BossRaidFields/@BossRaid_Field"; break;
        default: return;
    }
    engine::Scene* scene = engine::Scene::current();
    engine::GameObject* root = scene != nullptr ? engine::Templates::instantiate(name, *scene) : nullptr;
    if (root == nullptr) {
        DebugManager::LogError("No field template named " + name);
        return;
    }
    root->transform().setPosition({0, 0, 0});
    currentFieldObject = root->getComponent<FieldObject>();
    if (!currentFieldObject) DebugManager::LogError("The template " + name + " has no field object");
}

// Null when there is no manager, no field or no portal in it; callers have to check.
engine::GameObject* FieldManager::inPortal() {
    const FieldManager* manager = instance();
    const FieldObject* field = manager != nullptr ? manager->currentFieldObject.get() : nullptr;
    return field != nullptr ? field->inPortal.get() : nullptr;
}

engine::GameObject* FieldManager::outPortal() {
    const FieldManager* manager = instance();
    const FieldObject* field = manager != nullptr ? manager->currentFieldObject.get() : nullptr;
    return field != nullptr ? field->outPortal.get() : nullptr;
}

// Tells whether a portal is within 0.3 of the position, and which. The two distances aren't
// compared: with both in reach, the out portal wins because it is tested last. isInPortal means
// something only when the result is true.
bool FieldManager::isClosestPortal(engine::Vector2 position, bool& isInPortal) {
    constexpr float kPortalReach = 0.3f;
    isInPortal = false;
    bool closest = false;
    if (const engine::GameObject* in = inPortal(); in != nullptr && (in->transform().position().xy() - position).magnitude() <= kPortalReach) {
        isInPortal = true;
        closest = true;
    }
    if (const engine::GameObject* out = outPortal(); out != nullptr && (out->transform().position().xy() - position).magnitude() <= kPortalReach) {
        isInPortal = false;
        closest = true;
    }
    return closest;
}

// True means the move was accepted, not that the character has arrived: with a cover on screen the
// rest happens after the fade. The checks come before any change to the record, so a refused move
// leaves the character where it was.
bool FieldManager::goToField(FieldType fieldType, bool isIn, std::function<void()> arriveAction, bool isStoryTrip) {
    CharacterManager* characters = CharacterManager::instance();
    CharacterObject* character = characters != nullptr ? characters->currentCharacterObject() : nullptr;
    if (GameManager::isPause) return false;
    if (character != nullptr && (character->isExistCC(UnitManager::CrowdControlType::Knockback) ||
                                 character->isExistCC(UnitManager::CrowdControlType::Stun) ||
                                 character->currentState == StateManager::State::CrowdControl))
        return false;
    // Availability counts only on normal fields. Dungeon moves pass the current field again, and
    // story trips may enter a field that is otherwise closed.
    if (GameManager::currentGameMode == GameManager::GameModeType::Field && !isStoryTrip && !isAvailableField(fieldType)) {
        isFieldChanging = false;
        return false;
    }
    const auto record = CharacterManager::currentCharacterRecord();
    if (record == nullptr) return false;

    // Stays true until finishFieldChange is nearly done, which keeps the portal functions from
    // starting a second move meanwhile.
    isFieldChanging = true;
    if (character != nullptr) {
        character->setStateLock(false);
        character->setState(StateManager::State::Wait);
    }
    // A fade out still waiting from the previous move would otherwise lower the cover in the
    // middle of this one.
    clearWaitFadeRoutine();
    // The record moves before the cover is up, so everything that asks currentFieldType from here
    // on, spawnField included, gets the destination.
    changeField(*record, fieldType);
    DataManager::saveData(false);
    AudioManager::playEffectSound("fx_portal", 1.0f);

    const engine::Ref<FieldManager> self = this;
    auto continuation = [self, fieldType, isIn, arriveAction = std::move(arriveAction)] {
        if (FieldManager* fields = self.get()) fields->finishFieldChange(fieldType, isIn, arriveAction);
    };
    CachedManager* cached = CachedManager::instance();
    FadeUI* cover = cached != nullptr ? cached->ingameFadeUI.get() : nullptr;
    if (cover != nullptr && cover->gameObject().activeInHierarchy())
        cover->fadeIn(std::move(continuation), kCoverFadeSpeed);
    else
        continuation();  // no cover on screen: the move goes on at once
    return true;
}

// The second half of a move, run once the cover is up or at once without one. The old game is
// ended and the new one started before the character is placed, because the portals belong to the
// new field.
void FieldManager::finishFieldChange(FieldType fieldType, bool isIn, const std::function<void()>& arriveAction) {
    // A pause while the cover came up holds the move until the pause ends; it is never dropped.
    if (GameManager::isPause) {
        // Tries again one frame later, as often as the pause requires. isFieldChanging stays true
        // meanwhile, and the arrive action is passed along by copy.
        const engine::Ref<FieldManager> self = this;
        Util::waitFrame(1, [self, fieldType, isIn, arriveAction] {
            if (FieldManager* fields = self.get()) fields->finishFieldChange(fieldType, isIn, arriveAction);
        });
        return;
    }
    GameManager::gameEnd();

    const GameManager::GameModeType mode = GameManager::currentGameMode;
    // In a dungeon the field type doesn't change, the stage does. A cleared dungeon can be walked
    // both ways, hence isIn; an uncleared one only goes forward.
    if (mode == GameManager::GameModeType::Dungeon) {
        if (const auto dungeon = DungeonManager::currentDungeonData(); dungeon != nullptr && dungeon->isClear)
            DungeonManager::moveToField(isIn, false);
        else
            DungeonManager::nextDungeonStage(false);
    } else if (mode == GameManager::GameModeType::Field && DataManager::currentGameData != nullptr &&
               DataManager::currentGameData->isOnWorldEntryEffect) {
        if (UIWindowIngame* hud = UIWindowIngame::instance()) {
            // Asks the record, which already holds the destination: a town gets the entry banner,
            // and elsewhere one still showing is hidden.
            if (isStayingTown()) {
                hud->openNewFieldEntry(WorldManager::getWorldType(fieldType, false), getFieldName(currentFieldType(), true, true, false));
            } else if (engine::GameObject* banner = hud->newFieldEntryEffectObject.get()) {
                banner->setActive(false);
            }
        }
    }

    GameManager::gameStart(mode);

    if (mode == GameManager::GameModeType::Dungeon) DungeonManager::refreshMonsterCount();
    if (NPCManager* npcs = NPCManager::instance()) npcs->refreshNPCBubble();
    if (UIWindowIngame* hud = UIWindowIngame::instance())
        if (MonsterInformationObject* information = hud->monsterInformation.get()) information->openMonsterInformation(nullptr);

    // The handle is kept so that a move starting within this short wait can cancel the fade out
    // through clearWaitFadeRoutine.
    waitFadeOutRoutine = Util::waitForSeconds(kCoverHoldSeconds, [] {
        // Emptied first, as the wait is over and there is nothing left to stop.
        waitFadeOutRoutine = {};
        if (CachedManager* cached = CachedManager::instance())
            if (FadeUI* cover = cached->ingameFadeUI.get()) cover->fadeOut(nullptr, kCoverFadeSpeed);
    });
    // Cleared before the arrive action runs, so that action may itself start the next move through
    // a portal function.
    isFieldChanging = false;

    CharacterManager* characters = CharacterManager::instance();
    // Fetched anew instead of being carried over from goToField, since the game was ended and
    // started in between.
    if (CharacterObject* character = characters != nullptr ? characters->currentCharacterObject() : nullptr) {
        // A move forward arrives at the in portal, a move back at the out portal. Without that
        // portal the character keeps its position.
        if (const engine::GameObject* portal = isIn ? inPortal() : outPortal()) {
            const engine::Vector3 at = portal->transform().position();
            character->transform().setPosition({at.x, at.y + kArrivalHeight, 0.0f});
        }
        // Must follow the new position, as the ground under the character depends on it; the
        // camera is then aimed at the character in its final place.
        character->updateStayingGround();
        if (CameraFollow* follow = CameraFollow::instance.get()) follow->setTraget(&character->gameObject(), true, false);
    }
    if (arriveAction) arriveAction();
}

// Stopping needs the GameManager, but the handle is emptied either way, so calling this twice or
// with nothing pending does no harm.
void FieldManager::clearWaitFadeRoutine() {
    if (waitFadeOutRoutine) {
        if (GameManager* host = GameManager::instance()) host->stopRoutine(waitFadeOutRoutine);
    }
    waitFadeOutRoutine = {};
}

// Ignored while a move is running, so a repeated request can't skip a field.
void FieldManager::goToNextField() {
    if (isFieldChanging) return;
    const FieldType current = currentFieldType();
    switch (GameManager::currentGameMode) {
        case GameManager::GameModeType::Dungeon: {
            const auto dungeon = DungeonManager::currentDungeonData();
            const bool cleared = dungeon != nullptr && dungeon->isClear;
            // An uncleared dungeon needs the stage's permission to go on; the boss stage has no
            // way forward, cleared or not.
            if ((!cleared && !DungeonManager::isCanGoNextStage()) || DungeonManager::isCurrentBossStage()) return;
            // Passes the current field, because finishFieldChange picks the next stage.
            goToField(current, true, nullptr);
            return;
        }
        case GameManager::GameModeType::Field: {
            const FieldType next = getNextField(current);
            if (next == current || !isAvailableField(next)) return;
            // The tutorial step advances on arrival, not when the portal is used.
            goToField(next, true, [] {
                if (TutorialManager::isPlayingTutorial(TutorialManager::TutorialType::Portal, 5)) TutorialManager::doNextAction(true);
            });
            return;
        }
        default: return;
    }
}

void FieldManager::goToPrevField() {
    if (isFieldChanging) return;
    const FieldType current = currentFieldType();
    switch (GameManager::currentGameMode) {
        case GameManager::GameModeType::Dungeon: {
            const auto dungeon = DungeonManager::currentDungeonData();
            // Going back needs a cleared dungeon and at least stage 2, as stage 1 has none before
            // it.
            if (dungeon != nullptr && dungeon->isClear && DungeonManager::currentDungeonStage >= 2) goToField(current, false, nullptr);
            return;
        }
        case GameManager::GameModeType::Field: {
            const FieldType prev = getPrevField(current);
            if (prev != current && isAvailableField(prev)) goToField(prev, false, nullptr);
            return;
        }
        default: return;
    }
}

namespace {
// The yes-action of the missing-scroll dialogs: the shop's battle items.
void openBattleShop() {
    if (UIWindowShop* shop = UIWindowShop::instance()) shop->openUI(ShopManager::ShopCategoryType::Battle);
}

// The own character's move after a warp: the scroll goes only when the move is accepted, and the
// save is forced again afterwards (the party question may have delayed the step past the first one).
void moveOwnCharacter(const std::shared_ptr<DataManager::CharacterData>& record, FieldType fieldType,
                      std::optional<InventoryManager::InventoryConsumableItemType> scroll) {
    FieldManager* fields = FieldManager::instance();
    // goToField can still refuse, for example during a pause or a stun. The scroll is then kept
    // and the windows stay open.
    if (fields == nullptr || !fields->goToField(fieldType, true, nullptr)) return;
    if (scroll) InventoryManager::consumeConsumableItem(*record, *scroll, 1, false);
    if (UIWindowInventory* inventory = UIWindowInventory::instance(); inventory != nullptr && isOpen(inventory->isOpen)) inventory->close(false);
    if (UIWindowWorldMap* map = UIWindowWorldMap::instance(); map != nullptr && isOpen(map->isOpen)) map->close(false);
    DataManager::saveData(true);
}

// A simulated player's record moves on its own: no object on screen.
void moveOtherRecord(const std::shared_ptr<DataManager::CharacterData>& record, FieldType fieldType,
                     std::optional<InventoryManager::InventoryConsumableItemType> scroll) {
    if (scroll) InventoryManager::consumeConsumableItem(*record, *scroll, 1, false);
    // Also draws a new hunt time for the record, since changeField does so for characters that
    // aren't the player's own.
    FieldManager::changeField(*record, fieldType);
    if (AIManager* ai = AIManager::instance()) ai->refreshAICharacter(record, false);
}
}  // namespace

// Moves a character by scroll or by watching an ad. The checks run from general to specific and
// the first that fails ends the call; the player gets a dialog, simulated characters fail
// silently. The record is held by shared pointer because the player's move may wait for an answer
// or an ad.
void FieldManager::warp(const std::shared_ptr<DataManager::CharacterData>& targetCharacterData, FieldType fieldType, bool isAdsWarp) {
    using Item = InventoryManager::InventoryConsumableItemType;
    if (targetCharacterData == nullptr) return;
    const bool mine = targetCharacterData->isMine;
    if (!isAvailableField(fieldType) || fieldType == FieldType::None || GameManager::currentGameMode != GameManager::GameModeType::Field) {
        if (mine) UIWindowDialog::openSimpleDialog("CANNOT_WARP", true);
        return;
    }
    if (targetCharacterData->currentFieldType == fieldType) {
        if (mine) UIWindowDialog::openSimpleDialog("ALREADY_HERE", true);
        return;
    }
    // An ad warp needs no scroll, so the count matters only without one.
    if (InventoryManager::getConsumableItemCount(*targetCharacterData, Item::WorldMapWarpScroll) < 1 && !isAdsWarp) {
        if (mine) UIWindowDialog::openDialog("NOT_ENOUGH_WARP_SCROLL", UIWindowDialog::DialogType::DelegateOKAndCancelUI, &openBattleShop, true);
        return;
    }
    // Compares field numbers, so any field up to the highest one visited counts as reached, even
    // if it was passed over.
    const bool reached = targetCharacterData->bestHighFieldType >= fieldType;
    // An empty value means nothing is consumed further on.
    const std::optional<Item> scroll = isAdsWarp ? std::nullopt : std::optional<Item>(Item::WorldMapWarpScroll);
    if (mine) {
        if (!reached) {
            UIWindowDialog::openSimpleDialog("CAN_NOT_WARP_TO_NEVER_BEEN_FIELD", true);
            return;
        }
        AIManager::OnChangeField(
            [record = targetCharacterData, fieldType, isAdsWarp, scroll] {
                if (!isAdsWarp) {
                    moveOwnCharacter(record, fieldType, scroll);
                    return;
                }
                // Only a finished ad moves the character; any other response leaves everything as
                // it was.
                AdsManager::showAds(AdsManager::AdsType::WorldMapWarp, [record, fieldType](AdsManager::AdsResponseType response) {
                    if (response == AdsManager::AdsResponseType::Success) moveOwnCharacter(record, fieldType, std::nullopt);
                });
            },
            false);
    } else {
        if (!reached) return;
        moveOtherRecord(targetCharacterData, fieldType, scroll);
    }
    DataManager::saveData(true);
}

// Despite its name it works out no town: fieldType is the destination as passed, so the caller has
// to choose it, for example with getClosestTown. Unlike warp it doesn't ask whether the field was
// reached. Availability is tested only by goToField, and so only for the player's own character.
void FieldManager::warpToClosestTown(const std::shared_ptr<DataManager::CharacterData>& targetCharacterData, FieldType fieldType) {
    using Item = InventoryManager::InventoryConsumableItemType;
    if (targetCharacterData == nullptr) return;
    const bool mine = targetCharacterData->isMine;
    if (fieldType == FieldType::None || GameManager::currentGameMode != GameManager::GameModeType::Field) {
        if (mine) UIWindowDialog::openSimpleDialog("CANNOT_WARP", true);
        return;
    }
    if (targetCharacterData->currentFieldType == fieldType) {
        if (mine) UIWindowDialog::openSimpleDialog("ALREADY_HERE", true);
        return;
    }
    if (InventoryManager::getConsumableItemCount(*targetCharacterData, Item::TownScroll) < 1) {
        if (mine) UIWindowDialog::openDialog("NOT_ENOUGH_TOWN_SCROLL", UIWindowDialog::DialogType::DelegateOKAndCancelUI, &openBattleShop, true);
        return;
    }
    if (mine)
        AIManager::OnChangeField([record = targetCharacterData, fieldType] { moveOwnCharacter(record, fieldType, Item::TownScroll); }, false);
    else
        moveOtherRecord(targetCharacterData, fieldType, Item::TownScroll);
    DataManager::saveData(true);
}

// Travels nowhere itself: it records the target and direction and leaves the walking to the auto
// play state.
void FieldManager::autoMove(FieldType fieldType) {
    if (fieldType == FieldType::None || GameManager::currentGameMode != GameManager::GameModeType::Field) {
        UIWindowDialog::openSimpleDialog("CANNOT_WARP", true);
        return;
    }
    const FieldType current = currentFieldType();
    if (fieldType == current) return;
    // Direction follows the field numbers: from 30 to 25 is back, to 40 is forward. Equal fields
    // have already returned, so exactly one of the two flags is true.
    CharacterManager::isMovingToPrevMap = fieldType < current;
    CharacterManager::isMovingToNextMap = fieldType > current;
    CharacterManager::targetMovingField = fieldType;
    CharacterManager::checkAutoPlayState();
}

// The one place here where a record changes field, for the player and simulated characters alike.
// It neither checks availability nor saves; both are up to the caller.
void FieldManager::changeField(DataManager::CharacterData& targetCharacterData, FieldType fieldType) {
    // Must come before the next line, which overwrites the field being left.
    targetCharacterData.prevFieldType = targetCharacterData.currentFieldType;
    targetCharacterData.currentFieldType = fieldType;
    // Only ever rises: with a best of 30, a move to 12 leaves it at 30, which is what lets warp
    // accept fields visited earlier.
    if (fieldType > targetCharacterData.bestHighFieldType) targetCharacterData.bestHighFieldType = fieldType;
    if (!targetCharacterData.isMine) {
        // A simulated character starts its hunt from zero, with a random length between 110 and
        // 1800.
        targetCharacterData.huntTime = 0.0f;
        targetCharacterData.targetHuntTime = engine::Random::range(kMinHuntTime, kMaxHuntTime);
    }
    // Both windows are refreshed after the record has changed, and only while open.
    if (UIWindowParty* party = UIWindowParty::instance(); party != nullptr && isOpen(party->isOpen)) party->refreshParty();
    if (UIWindowFriend* friends = UIWindowFriend::instance(); friends != nullptr && isOpen(friends->isOpen)) friends->refreshFriendUI();
}
