/*
 * Builds a demonstration scene and a row of looping sprite animations, and registers script
 * commands that compare animation frames. buildDemoScene creates the objects and hands back a
 * DemoScene whose raw pointers lead to components living in the scene; its accessors read straight
 * through them, so they need a scene built this way and still alive. buildAnimationShowcase looks
 * up the canvas by name, so its canvas animation appears if an object named "Canvas" was made
 * first, as buildDemoScene does.
 */
#include "app/demo_scene.h"

#include <map>
#include <string>
#include <utility>

#include "core/sprite_animation.h"
#include "core/sprite_animation_sheet.h"
#include "engine/app/script.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/util/random.h"

namespace demo {

// Turns its object a little every frame.
class Spinner : public engine::Behaviour {
    VELOR_CLASS(Spinner)
public:
    // The step is scaled by the frame's length, so the speed is 90 degrees a second at any frame
    // rate: a frame of 0.02 s turns 1.8 degrees. It uses unscaled time, so the game's time scale
    // does not change it.
    void onFrame() override { transform().rotate({0, 0, 90.0f * engine::Time::unscaledDeltaTime()}); }
};

// Counts fixed steps.
class StepCounter : public engine::Behaviour {
    VELOR_CLASS(StepCounter)
public:
    int steps = 0;
    void onFixedStep() override { ++steps; }
};

// Wanders to a random point every second from a routine.
class Wanderer : public engine::Behaviour {
    VELOR_CLASS(Wanderer)
public:
    int moves = 0;
    void onStart() override { startRoutine(wander()); }

private:
    // The loop has no exit of its own: a pass suspends at the wait, then moves the object, then
    // counts. The first move therefore comes about a second after the start, and moves holds
    // finished moves.
    engine::Routine wander() {
        for (;;) {
            co_await engine::waitSeconds(1.0);
            transform().setLocalPosition({engine::Random::range(-6.0f, 6.0f), engine::Random::range(-2.0f, 3.0f), 0});
            ++moves;
        }
    }
};

// A button that counts its clicks on its label.
class ClickCounter : public engine::Behaviour, public engine::ui::IPointerClickHandler {
    VELOR_CLASS(ClickCounter)
public:
    // Set by buildDemoScene after the component is added. While it is empty a click still counts
    // and just the text is left alone.
    engine::Ref<engine::ui::Text> label;
    int clicks = 0;
    void onPointerClick(engine::ui::PointerEventData&) override {
        ++clicks;
        if (auto* l = label.get()) l->setText("Clicked " + std::to_string(clicks) + " / 눌림 " + std::to_string(clicks));
    }
};

}  // namespace demo

int DemoScene::fixedSteps() const { return counter->steps; }

int DemoScene::routineMoves() const { return wanderer->moves; }

float DemoScene::rotation() const { return root->transform().localEulerAngles().z; }

DemoScene buildDemoScene(engine::Scene& scene) {
    using namespace demo;
    DemoScene d;
    auto& cameraObject = scene.createObject("Main Camera");
    cameraObject.transform().setPosition({0, 0, -10});
    cameraObject.addComponent<engine::Camera>().isMain = true;

    d.root = &scene.createObject("Demo");
    d.root->addComponent<Spinner>();
    d.counter = &d.root->addComponent<StepCounter>();
    // The atlas names the demo's sprites; without it they are placeholders of the same size.
    auto atlasOr = [](engine::Sprite placeholder) {
        // A sprite already registered under the name wins. The lookup has to come first, because
        // add() takes the placeholder by move, name included.
        auto found = engine::Sprites::find(placeholder.name);
        return found ? found : engine::Sprites::add(std::move(placeholder));
    };
    d.root->addComponent<engine::SpriteRenderer>().setSprite(atlasOr({"demo_box", "", 0, 0, 120, 120, {60, 60}}));
    // As a child of the spinning root the dot is carried round with it, and the points its routine
    // picks are local to that root.
    auto& wanderObject = scene.createObject("Wanderer", d.root);
    d.wanderer = &wanderObject.addComponent<Wanderer>();
    wanderObject.addComponent<engine::SpriteRenderer>().setSprite(atlasOr({"demo_dot", "", 0, 0, 40, 40, {20, 20}}));

    // A warrior walking in place, drawn from its skeleton; beside it one in the red of a hit flash
    // and one in the grey shader.
    if (auto warrior = engine::SkeletonData::load("characters/Warrior")) {
        // Asset, skin and animation are set before initialize(), which builds the view from them.
        // The view is returned so that a caller can still change its tint or shader.
        auto figure = [&](const char* name, engine::Vector3 at, const char* animation) -> engine::WorldSkeleton& {
            auto& unit = scene.createObject(name);
            unit.transform().setPosition(at);
            unit.transform().setLocalScale({1.5f, 1.5f, 1});
            auto& view = unit.addComponent<engine::WorldSkeleton>();
            view.setSkeletonDataAsset(warrior);
            view.initialSkinName = "warrior01";
            view.startingAnimation = animation;
            view.initialize(true);
            return view;
        };
        auto label = [&](const char* text, engine::Vector3 at) {
            auto& node = scene.createObject(text);
            node.transform().setPosition(at);
            auto& mesh = node.addComponent<engine::TextMesh>();
            mesh.text = text;
            mesh.characterSize = 0.03f;
        };
        figure("Warrior", {-4, -1.5f, 0}, "move");
        figure("Warrior (hit)", {-7, -1.5f, 0}, "idle").tint = engine::Color{1.0f, 0.35f, 0.35f, 1.0f};
        label("hit", {-7, -2.1f, 0});
        figure("Warrior (grey)", {-7, -4.2f, 0}, "idle").shader = "GrayScale";
        label("grey", {-7, -4.8f, 0});
    }

    scene.createObject("EventSystem").addComponent<engine::ui::EventSystem>();
    auto& canvasObject = scene.createObject("Canvas");
    canvasObject.addComponent<engine::ui::Canvas>();
    auto& title = scene.createObject("Title", &canvasObject);
    auto& titleRect = engine::ui::rectOf(title);
    // Anchored at the middle of the canvas's top edge, so the negative y offset brings the title
    // down into view. The button mirrors this with anchor y 0 and a positive offset.
    titleRect.setAnchors({0.5f, 1});
    titleRect.setSizeDelta({900, 80});
    titleRect.setAnchoredPosition({0, -60});
    auto& titleText = title.addComponent<engine::ui::Text>();
    titleText.fontSize = 36;
    titleText.setText("Velor <color=#EDC942>엔진 데모</color> · engine demo");

    auto& button = scene.createObject("Button", &canvasObject);
    auto& buttonRect = engine::ui::rectOf(button);
    buttonRect.setAnchors({0.5f, 0});
    buttonRect.setSizeDelta({320, 80});
    buttonRect.setAnchoredPosition({0, 90});
    button.addComponent<engine::ui::Image>().color = engine::Color::bytes(60, 110, 200);
    auto& label = scene.createObject("Label", &button);
    engine::ui::rectOf(label).stretchToParent();
    auto& labelText = label.addComponent<engine::ui::Text>();
    labelText.setText("Click me / 눌러 보세요");
    // The handler sits on the button, which carries the image, while the text it rewrites belongs
    // to the child label.
    button.addComponent<ClickCounter>().label = &labelText;
    return d;
}

void buildAnimationShowcase(engine::Scene& scene) {
    struct Shown {
        const char* object;
        const char* animation;
        float x;
    };
    auto& row = scene.createObject("Animations");
    row.transform().setPosition({0, 2.2f, 0});
    for (const Shown& s : {Shown{"Tower", "Idle", -7.8f}, Shown{"Tower", "Attack", -6.3f}, Shown{"ButterFly", "Butterfly0", -4.6f},
                           Shown{"MonsterSpawn", "Spawn", -2.8f}, Shown{"Teleport", "In", -1.1f}, Shown{"Teleport", "Out", 0.4f}}) {
        auto& go = scene.createObject(std::string(s.object) + "-" + s.animation, &row);
        // Inactive while its components are added and filled in, so the prefix, name and duration
        // are in place before it is switched on below.
        go.setActive(false);
        go.transform().setLocalPosition({s.x, 0, 0});
        // On the object before resetTargets() runs. frameAt later reads the shown sprite through
        // the references cached in the animation.
        go.addComponent<engine::SpriteRenderer>();
        auto& animation = go.addComponent<SpriteAnimation>();
        animation.resetTargets();
        animation.animationPrefix = s.object;
        animation.animationName = s.animation;
        // Half speed: a sheet of 0.5 s plays over 1 s here. An animation without a sheet keeps the
        // component's own duration.
        if (const SpriteAnimationSheet::Row* sheet = SpriteAnimationSheet::find(s.object, s.animation)) animation.duration = sheet->duration * 2;
        go.setActive(true);
        auto& label = scene.createObject("Label", &go);
        label.transform().setLocalPosition({0, -0.45f, 0});
        auto& text = label.addComponent<engine::TextMesh>();
        text.text = std::string(s.animation);
        text.characterSize = 0.03f;
    }
    if (engine::GameObject* canvas = scene.find("Canvas")) {
        auto& node = scene.createObject("SuccessBurst", canvas);
        node.setActive(false);
        auto& rect = engine::ui::rectOf(node);
        rect.setAnchors({0.5f, 0});
        rect.setAnchoredPosition({0, 240});
        // The image sits above the button on the same canvas; taking no raycasts, it cannot
        // intercept a click.
        node.addComponent<engine::ui::Image>().raycastTarget = false;
        auto& animation = node.addComponent<SpriteAnimation>();
        animation.resetTargets();
        animation.animationPrefix = "Success";
        animation.animationName = "Burst";
        animation.duration = 0.12f;
        animation.setCalculateWithTimeScale(false);
        node.setActive(true);
    }

    // The frame names noted so far, by object path. It is static because the registered commands
    // run after this function has returned.
    static std::map<std::string, std::string> noted;
    // Puts the name of the frame on show into name and returns an empty string, or returns the
    // reason there is none and leaves name as it was. An image is preferred to a renderer when
    // both are cached. The scene is captured by reference, so it must outlive the commands that
    // hold a copy of this lambda.
    auto frameAt = [&scene](const std::string& path, std::string& name) -> std::string {
        engine::GameObject* go = scene.find(path);
        SpriteAnimation* animation = go != nullptr ? go->getComponent<SpriteAnimation>() : nullptr;
        if (animation == nullptr) return "no sprite animation at '" + path + "'";
        const auto* renderer = animation->cachedSpriteRenderer.get();
        const auto* image = animation->cachedImage.get();
        const auto& sprite = image != nullptr ? image->sprite() : renderer != nullptr ? renderer->sprite() : nullptr;
        if (!sprite) return "the animation at '" + path + "' shows no frame";
        name = sprite->name;
        return {};
    };
    engine::Script::addCommand("note-frame", [frameAt](const std::string& path) { return frameAt(path, noted[path]); });
    engine::Script::addCommand("expect-frame-changed", [frameAt](const std::string& path) -> std::string {
        std::string now;
        if (std::string error = frameAt(path, now); !error.empty()) return error;
        // Needs note-frame for the same path first: a path without a note is compared with an
        // empty name.
        if (now == noted[path]) return "the animation at '" + path + "' still shows " + now;
        return {};
    });
}
