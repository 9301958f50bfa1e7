#pragma once

#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "world/field_manager_types.h"

class CameraFollow;
class JoystickController;
class TutorialManager;
namespace engine::ui {
class Canvas;
}  // namespace engine::ui

// Assembles the in-game screen: the managers, the scene cache's references, the in-game and UI
// cameras with the camera follow and shake, the canvases, the field templates, the texts, the
// balance tables and the save, and queues the start-up pools. The start-up windows call the same
// assembly once they exist; the play entry (`velor --field NAME`) calls it directly.
class IngameScene {
public:
    struct Parts {
        engine::GameObject* managers = nullptr;
        engine::GameObject* ingameRoot = nullptr;
        CameraFollow* cameraFollow = nullptr;
        // The online start-up's gates allow unforced saves; playField leaves them blocked.
        bool startUpGatesSaves = false;
    };

    // Builds everything into the scene; problems that leave the game playable (a table or pool
    // that did not load) are logged, and a reason for the first is kept in `warning`.
    static Parts build(engine::Scene& scene, std::string& warning);

    // The field named (an enumeration name with a template), or None.
    static FieldManagerTypes::FieldType fieldByName(const std::string& name);
    // Every field that has a template, in field order, separated by blanks.
    static std::string fieldNames();

    // Starts play on a field in the field mode: the current character's record moves there (an
    // account without a character gets a new warrior), the start-up pools are made at once, the
    // game starts (which spawns the character) and the character stands at the in-portal.
    static void playField(FieldManagerTypes::FieldType fieldType, Parts& parts);
    // The current character arrives at the in-portal, as after a walk into the field.
    static void standAtInPortal();

    // The on-screen stick at the bottom left of the main canvas, bound to the character orders.
    static JoystickController* addJoystick(engine::Scene& scene);
    // The buttons and rectangles the tutorials press and highlight, bound to the tutorial's
    // references (ingame_scene_tutorial.cpp).
    static void addTutorialReferences(engine::Scene& scene, engine::ui::Canvas& canvas, TutorialManager& tutorials);
};
