#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/manager_singleton.h"
#include "data/data_manager.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "world/field_manager_types.h"
#include "world/world_manager_types.h"

class FieldObject;
class GroundObject;

// The fields of the five worlds and travel between them.
class FieldManager : public ManagerSingleton<FieldManager> {
    VELOR_CLASS(FieldManager)
public:
    using FieldType = FieldManagerTypes::FieldType;

    // The cell side of a field's area grid, the finer cell and the lowest y shown of a field.
    static constexpr float fieldAreaInterval = 2.0f;
    static constexpr float fieldCellInterval = 0.1f;
    static constexpr float fieldBottomMinPosition = -5.35f;

    // One cell of a field's area grid and the platforms in it.
    struct FieldAreaData {
        int areaIndex = 0;
        std::vector<engine::Ref<GroundObject>> includedGroundList;
    };

    // The current character's field (World_1 when no character plays).
    static FieldType currentFieldType();

    // The field on screen; none between clearing a field and spawning the next.
    engine::Ref<FieldObject> currentFieldObject;
    // A move between fields is under way: from an accepted goToField until the new field is on screen.
    static inline bool isFieldChanging = false;
    // The pending fade-out of the last move (a deferred call hosted on the GameManager object).
    static inline engine::RoutineHandle waitFadeOutRoutine;

    // Sets the spawned field up for the current field type.
    void startGame() override;
    // Takes the field down.
    void endGame() override;
    // Takes the field object down and destroys it.
    void clearField();
    // Loads and instantiates the field template of the current game mode.
    virtual void spawnField();
    // The current field's portals, or none.
    static engine::GameObject* inPortal();
    static engine::GameObject* outPortal();
    // Records a move on a character record: previous, current and farthest field, and for a
    // simulated player a new hunt time. Neither saves nor moves any object.
    static void changeField(DataManager::CharacterData& targetCharacterData, FieldType fieldType);
    // Moves the player's current character to a field behind the in-game cover and places it at
    // the in-portal (isIn) or the out-portal, then runs arriveAction. False when refused (paused,
    // the character stunned, pushed or under crowd control, or a closed field in the field mode);
    // a refusal changes nothing. A story trip (isStoryTrip) of the quest chain may enter a closed field.
    bool goToField(FieldType fieldType, bool isIn, std::function<void()> arriveAction, bool isStoryTrip = false);
    // Through the out-portal (the next field, or the next dungeon stage).
    virtual void goToNextField();
    // Through the in-portal (the previous field, or the previous stage of a cleared dungeon).
    virtual void goToPrevField();
    // Cancels the pending fade-out of the last move.
    static void clearWaitFadeRoutine();
    // Whether the point is within 0.3 of a portal of the current field; isInPortal tells which
    // (the out-portal wins when both are that close).
    static bool isClosestPortal(engine::Vector2 position, bool& isInPortal);
    // The world map's warp to a field already reached, with a warp scroll or (isAdsWarp) an advert.
    // Only the player's own record sees dialogs; a simulated player's record just moves.
    static void warp(const std::shared_ptr<DataManager::CharacterData>& targetCharacterData, FieldType fieldType, bool isAdsWarp);
    // The town scroll: a warp to the town fieldType whatever was reached.
    static void warpToClosestTown(const std::shared_ptr<DataManager::CharacterData>& targetCharacterData, FieldType fieldType);
    // Lets auto-play walk the current character to a field through the portals.
    static void autoMove(FieldType fieldType);

    // Catalogue rules.
    static bool isTown(FieldType fieldType);
    static FieldType getClosestTown(FieldType fieldType);
    static bool isStayingTown();
    static bool isStayingTown(const DataManager::CharacterData& characterData);
    static FieldType calculateWorldTypeToFieldTown(WorldManagerTypes::WorldType worldType);
    static int getFieldTotalCount(WorldManagerTypes::WorldType worldType);
    static int getFieldIndexForWorld(FieldType fieldType);
    static FieldType getNextField(FieldType fieldType, bool& isExistNextField);
    static FieldType getNextField(FieldType fieldType);
    static FieldType getPrevField(FieldType fieldType, bool& isExistPrevField);
    static FieldType getPrevField(FieldType fieldType);
    // Whether the player may enter the field at the current quest progress.
    static bool isAvailableField(FieldType fieldType);
    // Whether a world's fields are withdrawn at the current quest progress.
    static bool isDisappearField(WorldManagerTypes::WorldType worldType);
    static std::string getFieldName(FieldType fieldType, bool isIncludeColor, bool isIncludeReturn, bool isJustUniqueFieldName);
    // "@" and the enumeration name.
    static std::string getFieldPrafabName(FieldType fieldType);
    static double getFieldRecommandFightingPower(FieldType fieldType);

    // The area grid: cells of fieldAreaInterval, counted from 1 at the bottom left, row by row.
    static int getMaxXArea(const FieldObject& targetField);
    static int getMaxYArea(const FieldObject& targetField);
    // 0 when the field has no floor (or there is no current field) and for a point that is not
    // finite; a point off the field counts in the nearest cell.
    static int getArea(const FieldObject& targetField, engine::Vector2 checkPosition);
    static int getArea(engine::Vector2 checkPosition);
    // Min and max corner of a cell.
    static std::pair<engine::Vector2, engine::Vector2> getAreaBounds(const FieldObject& targetField, int area);
    static std::pair<engine::Vector2, engine::Vector2> getAreaBounds(int area);

private:
    // The rest of a move once the cover is up; while paused it waits a frame and tries again.
    void finishFieldChange(FieldType fieldType, bool isIn, const std::function<void()>& arriveAction);
};
