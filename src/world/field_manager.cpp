#include "world/field_manager.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "characters/character_manager.h"
#include "core/debug_manager.h"
#include "core/game_manager.h"
#include "core/i18n_manager.h"
#include "data/save_records.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "engine/util/random.h"
#include "modes/dungeon_manager.h"
#include "modes/quest_manager.h"
#include "modes/tutorial_manager.h"
#include "monsters/monster_manager.h"
#include "ui/windows/ui_window_friend.h"
#include "ui/windows/ui_window_party.h"
#include "units/unit_manager.h"
#include "world/field_object.h"
#include "world/ground_object.h"
#include "world/world_manager.h"

namespace {
using FieldType = FieldManager::FieldType;
using WorldType = WorldManager::WorldType;

constexpr int kFieldsPerWorld = 23;
constexpr int kFieldCount = static_cast<int>(FieldType::Length);
constexpr float kMinHuntTime = 110.0f;
constexpr float kMaxHuntTime = 1800.0f;
constexpr const char* kFieldFolder = "Ingame/Fields/";

int valueOf(FieldType fieldType) { return static_cast<int>(fieldType); }
bool isField(FieldType fieldType) { return valueOf(fieldType) >= 0 && valueOf(fieldType) < kFieldCount; }

// The current character's quest index; a character not yet made would start at the first quest.
int currentQuestIndex() {
    if (const auto record = CharacterManager::currentCharacterRecord()) return QuestManager::getCurrentQuestData(*record)->currentQuestIndex;
    DataManager::CharacterData blank;
    return QuestManager::getCurrentQuestData(blank)->currentQuestIndex;
}

bool isOpen(const std::optional<bool>& flag) { return flag.value_or(false); }
}  // namespace

FieldType FieldManager::currentFieldType() { return CharacterManager::currentCharacterGameData()->currentFieldType; }

bool FieldManager::isTown(FieldType fieldType) { return isField(fieldType) && valueOf(fieldType) % kFieldsPerWorld == 0; }

FieldType FieldManager::getClosestTown(FieldType fieldType) {
    if (!isField(fieldType)) return FieldType::None;
    return static_cast<FieldType>(valueOf(fieldType) / kFieldsPerWorld * kFieldsPerWorld);
}

bool FieldManager::isStayingTown() { return isTown(currentFieldType()); }

bool FieldManager::isStayingTown(const DataManager::CharacterData& characterData) { return isTown(characterData.currentFieldType); }

FieldType FieldManager::calculateWorldTypeToFieldTown(WorldManagerTypes::WorldType worldType) {
    const int w = static_cast<int>(worldType);
    if (w < 0 || w >= static_cast<int>(WorldType::Length)) return FieldType::None;
    return static_cast<FieldType>(w * kFieldsPerWorld);
}

int FieldManager::getFieldTotalCount(WorldManagerTypes::WorldType worldType) {
    const int w = static_cast<int>(worldType);
    return w >= 0 && w < static_cast<int>(WorldType::Length) ? kFieldsPerWorld : 0;
}

int FieldManager::getFieldIndexForWorld(FieldType fieldType) {
    return isField(fieldType) ? valueOf(fieldType) - valueOf(getClosestTown(fieldType)) : 0;
}

FieldType FieldManager::getNextField(FieldType fieldType, bool& isExistNextField) {
    if (valueOf(fieldType) + 1 > kFieldCount) {
        isExistNextField = false;
        return fieldType;
    }
    const auto next = static_cast<FieldType>(valueOf(fieldType) + 1);
    isExistNextField = isAvailableField(next);
    return next;
}

FieldType FieldManager::getNextField(FieldType fieldType) {
    bool ignored = false;
    return getNextField(fieldType, ignored);
}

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

bool FieldManager::isAvailableField(FieldType fieldType) {
    if (!isField(fieldType)) return false;
    const WorldType w = WorldManager::getWorldType(fieldType, false);
    const bool withdrawn = isDisappearField(w);
    if (w == WorldType::Rirozu) return !withdrawn;
    if (QuestManager::getMaxQuestIndex() > 77) return !withdrawn;
    if (w == WorldType::Trabian) return !withdrawn;
    return false;
}

bool FieldManager::isDisappearField(WorldManagerTypes::WorldType worldType) {
    if (worldType == WorldType::Trabian) return currentQuestIndex() < 36;
    if (worldType == WorldType::Rirozu) return currentQuestIndex() >= 36 && QuestManager::getMaxQuestIndex() < 78;
    return false;
}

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
    if (index.empty()) return worldText;
    // FIELD_NAME_<world>_<index>, e.g. FIELD_NAME_2_7.
    const std::string fieldKey = "FIELD_NAME_" + world + "_" + index;
    std::string fieldText = I18NManager::Get(fieldKey);
    if (isJustUniqueFieldName) return fieldText;
    if (!isIncludeColor) return worldText + " " + fieldText;
    return worldText + (isIncludeReturn ? "\n" : " : ") + "<size=18>" + fieldText + "</size>";
}

std::string FieldManager::getFieldPrafabName(FieldType fieldType) { return "@" + std::string(record::enumName(fieldType)); }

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
    const float bottom = floor != nullptr ? floor->transform().position().y : 0.0f;
    return static_cast<int>(std::ceil((targetField.topVertextPoint().y - bottom) * 0.5f));
}

int FieldManager::getArea(const FieldObject& targetField, engine::Vector2 checkPosition) {
    const GroundObject* floor = targetField.bottomGroundObject.get();
    const int maxX = getMaxXArea(targetField);
    if (floor == nullptr || maxX <= 0) {
        DebugManager::Log("getArea: the field has no floor or no width");
        return 0;
    }
    const float left = -targetField.fieldArea.x / 2.0f;
    const float bottom = floor->transform().position().y;
    const int maxY = getMaxYArea(targetField);
    const int column = std::clamp(static_cast<int>((checkPosition.x - left) * 0.5f) + 1, 1, maxX);
    const int row = std::clamp(static_cast<int>((checkPosition.y - bottom) * 0.5f), 0, std::max(maxY, 0));
    return row * maxX + column;
}

int FieldManager::getArea(engine::Vector2 checkPosition) {
    const FieldManager* manager = instance();
    const FieldObject* field = manager != nullptr ? manager->currentFieldObject.get() : nullptr;
    return field != nullptr ? getArea(*field, checkPosition) : 0;
}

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
    if (FieldObject* field = currentFieldObject.get()) field->initField(currentFieldType());
}

void FieldManager::endGame() { clearField(); }

void FieldManager::clearField() {
    FieldObject* field = currentFieldObject.get();
    if (field == nullptr) return;
    field->deInitField();
    engine::GameObject::destroy(&field->gameObject());
    currentFieldObject.reset();
}

void FieldManager::spawnField() {
    clearField();
    std::string name;
    switch (GameManager::currentGameMode) {
        case GameManager::GameModeType::Field: name = kFieldFolder + getFieldPrafabName(currentFieldType()); break;
        case GameManager::GameModeType::Dungeon:
            name = std::string(kFieldFolder) + "DungeonFields/" +
                   DungeonManager::getDungeonStageFieldTemplateName(DungeonManager::currentWorldType, DungeonManager::currentDungeonStage);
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

void FieldManager::goToNextField() {
    if (isFieldChanging || GameManager::currentGameMode != GameManager::GameModeType::Field) return;
    const auto record = CharacterManager::currentCharacterRecord();
    if (record == nullptr) return;
    const FieldType next = getNextField(record->currentFieldType);
    if (next == record->currentFieldType || !isAvailableField(next)) return;
    changeField(*record, next);
    if (TutorialManager::isPlayingTutorial(TutorialManager::TutorialType::Portal, 5)) TutorialManager::doNextAction(true);
}

void FieldManager::goToPrevField() {
    if (isFieldChanging || GameManager::currentGameMode != GameManager::GameModeType::Field) return;
    const auto record = CharacterManager::currentCharacterRecord();
    if (record == nullptr) return;
    const FieldType prev = getPrevField(record->currentFieldType);
    if (prev == record->currentFieldType || !isAvailableField(prev)) return;
    changeField(*record, prev);
}

void FieldManager::changeField(DataManager::CharacterData& targetCharacterData, FieldType fieldType) {
    targetCharacterData.prevFieldType = targetCharacterData.currentFieldType;
    targetCharacterData.currentFieldType = fieldType;
    if (fieldType > targetCharacterData.bestHighFieldType) targetCharacterData.bestHighFieldType = fieldType;
    if (!targetCharacterData.isMine) {
        targetCharacterData.huntTime = 0.0f;
        targetCharacterData.targetHuntTime = engine::Random::range(kMinHuntTime, kMaxHuntTime);
    }
    if (UIWindowParty* party = UIWindowParty::instance(); party != nullptr && isOpen(party->isOpen)) party->refreshParty();
    if (UIWindowFriend* friends = UIWindowFriend::instance(); friends != nullptr && isOpen(friends->isOpen)) friends->refreshFriendUI();
}
