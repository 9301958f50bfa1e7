// The game's executable: a window where a display exists, else the headless runner. Until the
// game's own scenes exist it shows a small demonstration scene of the engine.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/cached_manager.h"
#include "core/game_manager.h"
#include "core/i18n_manager.h"
#include "core/object_pool.h"
#include "core/sprite_animation.h"
#include "core/sprite_animation_manager.h"
#include "core/sprite_animation_sheet.h"
#include "data/data_manager.h"
#include "engine/app/options.h"
#include "engine/app/runtime.h"
#include "engine/app/script.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/io/files.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/templates.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/time/clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/util/random.h"
#include "ui/framework/demo_list_row.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/framework/ui_window_manager.h"
#ifdef VELOR_HAS_WINDOW
#include "engine/backend/sdl/sdl_backend.h"
#endif

namespace {

// Turns its object a little every frame.
class Spinner : public engine::Behaviour {
    VELOR_CLASS(Spinner)
public:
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
    engine::Ref<engine::ui::Text> label;
    int clicks = 0;
    void onPointerClick(engine::ui::PointerEventData&) override {
        ++clicks;
        if (auto* l = label.get()) l->setText("Clicked " + std::to_string(clicks) + " / 눌림 " + std::to_string(clicks));
    }
};

struct Demo {
    StepCounter* counter = nullptr;
    Wanderer* wanderer = nullptr;
    engine::GameObject* root = nullptr;
};

Demo buildDemo(engine::Scene& scene) {
    Demo d;
    auto& cameraObject = scene.createObject("Main Camera");
    cameraObject.transform().setPosition({0, 0, -10});
    cameraObject.addComponent<engine::Camera>().isMain = true;

    d.root = &scene.createObject("Demo");
    d.root->addComponent<Spinner>();
    d.counter = &d.root->addComponent<StepCounter>();
    // The atlas names the demo's sprites; without it they are placeholders of the same size.
    auto atlasOr = [](engine::Sprite placeholder) {
        auto found = engine::Sprites::find(placeholder.name);
        return found ? found : engine::Sprites::add(std::move(placeholder));
    };
    d.root->addComponent<engine::SpriteRenderer>().setSprite(atlasOr({"demo_box", "", 0, 0, 120, 120, {60, 60}}));
    auto& wanderObject = scene.createObject("Wanderer", d.root);
    d.wanderer = &wanderObject.addComponent<Wanderer>();
    wanderObject.addComponent<engine::SpriteRenderer>().setSprite(atlasOr({"demo_dot", "", 0, 0, 40, 40, {20, 20}}));

    // A warrior walking in place, drawn from its skeleton.
    if (auto warrior = engine::SkeletonData::load("characters/Warrior")) {
        auto& unit = scene.createObject("Warrior");
        unit.transform().setPosition({-4, -1.5f, 0});
        unit.transform().setLocalScale({1.5f, 1.5f, 1});
        auto& view = unit.addComponent<engine::WorldSkeleton>();
        view.setSkeletonDataAsset(warrior);
        view.initialSkinName = "warrior01";
        view.startingAnimation = "move";
        view.initialize(true);
    }

    scene.createObject("EventSystem").addComponent<engine::ui::EventSystem>();
    auto& canvasObject = scene.createObject("Canvas");
    canvasObject.addComponent<engine::ui::Canvas>();
    auto& title = scene.createObject("Title", &canvasObject);
    auto& titleRect = engine::ui::rectOf(title);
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
    button.addComponent<ClickCounter>().label = &labelText;
    return d;
}

// The game's window layer over the demo: its managers, the texts and the pooled dialog, and the
// script commands that drive them ("dialog KEY", "language korean|english").
void buildWindowLayer(engine::Scene& scene) {
    auto& managers = scene.createObject("Managers");
    managers.setActive(false);
    managers.addComponent<GameManager>();
    managers.addComponent<ObjectPool>();
    auto& cached = managers.addComponent<CachedManager>();
    if (engine::GameObject* canvas = scene.find("Canvas")) cached.staticUICanvasRectTransform = &engine::ui::rectOf(*canvas);
    auto& texts = managers.addComponent<I18NManager>();
    managers.addComponent<UIWindowManager>();
    // The save in the data folder is loaded (or a new account started) as the managers start.
    managers.addComponent<DataManager>();
    // The index of the sprite-frame animations is built when the managers become active.
    managers.addComponent<SpriteAnimationManager>().loadSpriteList();
    if (!SpriteAnimationSheet::loadError().empty())
        std::fprintf(stderr, "velor: the sprite animations: %s\n", SpriteAnimationSheet::loadError().c_str());
    managers.setActive(true);
    if (!texts.startLoadI18NDataFromDocs(nullptr))
        std::fprintf(stderr, "velor: the texts did not load: %s\n", I18NManager::loadError().c_str());
    engine::GameObject* dialog = engine::Templates::base("UI/@Canvas (UI Dialog)");
    if (dialog != nullptr) ObjectPool::CreatePool<UIWindowDialog>(*dialog, 1, true);
    if (!ObjectPool::IsExistCreatedPool(UIWindowDialog::kPoolName)) std::fprintf(stderr, "velor: the dialog pool is missing\n");

    engine::Script::addCommand("dialog", [](const std::string& key) -> std::string {
        if (!I18NManager::ContainsKey(key)) return "no text has the key '" + key + "'";
        UIWindowDialog::openDialog(key, UIWindowDialog::DialogType::OkUI, true);
        return {};
    });
    engine::Script::addCommand("language", [](const std::string& name) -> std::string {
        if (name == "korean") I18NManager::ChangeLanguage(I18NManager::LanguageType::Korean);
        else if (name == "english") I18NManager::ChangeLanguage(I18NManager::LanguageType::English);
        else return "unknown language '" + name + "' (korean or english)";
        return {};
    });
}

// A row of sprite-frame animations looping in the world and one on the canvas, each labelled with
// its name; "note-frame PATH" and "expect-frame-changed PATH" check that the frames move on.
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
        go.setActive(false);
        go.transform().setLocalPosition({s.x, 0, 0});
        go.addComponent<engine::SpriteRenderer>();
        auto& animation = go.addComponent<SpriteAnimation>();
        animation.resetTargets();
        animation.animationPrefix = s.object;
        animation.animationName = s.animation;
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
        node.addComponent<engine::ui::Image>().raycastTarget = false;
        auto& animation = node.addComponent<SpriteAnimation>();
        animation.resetTargets();
        animation.animationPrefix = "Success";
        animation.animationName = "Burst";
        animation.duration = 0.12f;
        animation.setCalculateWithTimeScale(false);
        node.setActive(true);
    }

    static std::map<std::string, std::string> noted;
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
        if (now == noted[path]) return "the animation at '" + path + "' still shows " + now;
        return {};
    });
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = engine::AppOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "velor: %s\n%s\n", error.c_str(), engine::AppOptions::usage());
        return 2;
    }
    if (options->help) {
        std::printf("%s\n", engine::AppOptions::usage());
        return 0;
    }
    if (options->dataDir) engine::Files::setDataPath(*options->dataDir);
    if (options->seed) engine::Random::setSeed(*options->seed);
    if (!engine::Files::createDirectories(engine::Files::dataPath())) {
        std::fprintf(stderr, "velor: cannot create the data folder %s\n", engine::Files::dataPath().c_str());
        return 1;
    }
    std::optional<std::string> scriptText;
    if (options->script) {
        scriptText = engine::Files::readAll(*options->script);
        if (!scriptText) {
            std::fprintf(stderr, "velor: cannot read the script %s\n", options->script->c_str());
            return 2;
        }
    }

    std::unique_ptr<engine::Backend> backend;
    if (!options->headless) {
#ifdef VELOR_HAS_WINDOW
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if ((display != nullptr && *display != '\0') || (wayland != nullptr && *wayland != '\0')) {
            engine::WindowOptions w;
            w.mute = options->mute;
            backend = engine::createWindowBackend(w, error);
            if (!backend) std::fprintf(stderr, "velor: no window (%s): running headless\n", error.c_str());
        } else {
            std::fprintf(stderr, "velor: no display: running headless\n");
        }
#else
        std::fprintf(stderr, "velor: built without a window: running headless\n");
#endif
    }
    if (!backend) backend = std::make_unique<engine::HeadlessBackend>();
    const bool windowed = std::string(backend->name()) == "window";

    engine::Runtime runtime(std::move(backend));
    if (!engine::SpriteAtlas::loadResource(error)) std::fprintf(stderr, "velor: the sprite atlas: %s\n", error.c_str());
    Demo demo = buildDemo(runtime.scene());
    buildWindowLayer(runtime.scene());
    if (engine::GameObject* canvas = runtime.scene().find("Canvas"); canvas == nullptr || DemoListRow::addDemoList(*canvas) == nullptr)
        std::fprintf(stderr, "velor: the demo list is missing\n");
    buildAnimationShowcase(runtime.scene());
    std::optional<engine::Script> script;
    if (scriptText) {
        script = engine::Script::parse(*scriptText, error);
        if (!script) {
            std::fprintf(stderr, "velor: %s: %s\n", options->script->c_str(), error.c_str());
            return 2;
        }
    }

    // Headless runs stop after a number of frames; a window runs until it is closed.
    const std::uint64_t limit = options->frames.value_or(windowed ? UINT64_MAX : 600);
    std::uint64_t ran = 0;
    while (runtime.isRunning() && ran < limit) {
        if (script && !script->step(runtime)) {
            for (const auto& m : script->messages()) std::printf("velor: %s\n", m.c_str());
            if (script->failed()) {
                std::fprintf(stderr, "velor: %s\n", script->error().c_str());
                return 1;
            }
            script.reset();
            if (!options->frames) break;
        }
        runtime.step();
        ++ran;
    }
    runtime.quit();

    std::printf("velor: %s, %llu frames (%.2f s), %d fixed steps, %d routine moves, rotation %.1f deg, data %s\n",
                runtime.backend().name(), static_cast<unsigned long long>(ran), engine::Time::time(), demo.counter->steps,
                demo.wanderer->moves, demo.root->transform().localEulerAngles().z, engine::Files::dataPath().c_str());
    return 0;
}
