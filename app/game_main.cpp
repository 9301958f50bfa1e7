// The game's executable: a window where a display exists, else the headless runner. With
// --field NAME it plays that field in the in-game screen; without it, until the start-up screens
// exist, it shows the engine's demonstration scene (app/demo_scene.h).
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/demo_scene.h"
#include "app/script_verbs/script_verbs.h"
#include "characters/character_manager.h"
#include "core/cached_manager.h"
#include "core/debug_manager.h"
#include "core/game_manager.h"
#include "core/i18n_manager.h"
#include "core/object_pool.h"
#include "core/server_time_manager.h"
#include "core/sprite_animation_manager.h"
#include "core/sprite_animation_sheet.h"
#include "data/data_manager.h"
#include "engine/app/options.h"
#include "engine/app/runtime.h"
#include "engine/app/script.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/io/files.h"
#include "engine/io/folder_lock.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "items/shop_manager.h"
#include "modes/quest_manager.h"
#include "modes/tutorial_manager.h"
#include "platform/ad_provider.h"
#include "platform/store.h"
#include "platform/backend_client.h"
#include "platform/local_backend_service.h"
#include "scenes/ingame_scene.h"
#include "scenes/online_start_up.h"
#include "ui/framework/demo_list_row.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/framework/ui_window_manager.h"
#include "units/joystick_controller.h"
#include "world/field_manager.h"
#ifdef VELOR_HAS_WINDOW
#include "engine/backend/sdl/sdl_backend.h"
#endif

namespace {

// The largest script file read: far more than any script needs.
constexpr std::size_t kMaxScriptBytes = std::size_t{16} << 20;
// "language korean|english": the texts switch to that language.
void addLanguageCommand() {
    engine::Script::addCommand("language", [](const std::string& name) -> std::string {
        if (name == "korean") I18NManager::ChangeLanguage(I18NManager::LanguageType::Korean);
        else if (name == "english") I18NManager::ChangeLanguage(I18NManager::LanguageType::English);
        else return "unknown language '" + name + "' (korean or english)";
        return {};
    });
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
    addLanguageCommand();
}

// The process's peak resident size in KB (VmHWM), or -1 where /proc does not tell.
long peakResidentKB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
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
    if ((options->level || options->job) && !options->field) {
        std::fprintf(stderr, "velor: --level and --job start a character on a field: they need --field NAME\n");
        return 2;
    }
    if (options->online && !options->field) {
        std::fprintf(stderr, "velor: --online starts the connection after play starts: it needs --field NAME\n");
        return 2;
    }
    if (options->autoPlay && !options->field) {
        std::fprintf(stderr, "velor: --auto plays a field: it needs --field NAME\n");
        return 2;
    }
    if (options->dataDir) engine::Files::setDataPath(*options->dataDir);
    // Every option is checked before anything is written: a refused start leaves the data folder as it was.
    if (const std::string refusal = ScriptVerbs::newCharacterRefusal(options->level, options->job, DataManager::holdsSave(engine::Files::dataPath()));
        !refusal.empty()) {
        std::fprintf(stderr, "velor: %s\n", refusal.c_str());
        return 2;
    }
    std::optional<std::string> scriptText;
    if (options->script) {
        // A script is a plain file of sensible size: a device, a pipe or a huge file is refused whole.
        bool tooLarge = false;
        scriptText = engine::Files::readAll(*options->script, kMaxScriptBytes, &tooLarge, &error);
        if (!scriptText) {
            if (tooLarge) std::fprintf(stderr, "velor: the script %s is larger than %zu MiB\n", options->script->c_str(), kMaxScriptBytes >> 20);
            else std::fprintf(stderr, "velor: cannot read the script: %s\n", error.c_str());
            return 2;
        }
    }
    if (options->seed) GameManager::seedRun(*options->seed);
    // The test and measuring runs play as before the tutorials came: none starts.
    TutorialManager::isHeldBack = options->skipTutorials;
    if (options->timeServerHost) Velor::Utils::ServerTimeManager::timeServer = {*options->timeServerHost, options->timeServerPort};
    if (!engine::Files::createDirectories(engine::Files::dataPath())) {
        std::fprintf(stderr, "velor: cannot create the data folder %s\n", engine::Files::dataPath().c_str());
        return 1;
    }
    // One game per data folder: a second one would write over the first one's saves.
    engine::FolderLock dataFolderLock;
    std::string lockNotice;
    if (dataFolderLock.take(engine::Files::dataPath(), &lockNotice) == engine::FolderLock::Outcome::HeldElsewhere) {
        std::fprintf(stderr, "velor: %s\n", lockNotice.c_str());
        return 1;
    }
    if (!lockNotice.empty()) DebugManager::LogWarning(lockNotice);

    std::unique_ptr<engine::Backend> backend;
    if (!options->headless) {
#ifdef VELOR_HAS_WINDOW
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if ((display != nullptr && *display != '\0') || (wayland != nullptr && *wayland != '\0')) {
            engine::WindowOptions w;
            w.mute = options->mute;
            w.steadyFrames = options->script.has_value();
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
    // The local backend in the data folder; its answers come at the end of each frame.
    const platform::BackendSession backendSession(runtime, engine::Files::dataPath() + "/" + platform::LocalBackendService::kFileName,
                                                  [](const std::string& notice) { DebugManager::LogWarning(notice); });
    // The local advert service's results come at the end of each frame too; its notices go to the log.
    platform::pumpAdvertsAtEndOfFrame(runtime);
    if (auto* adverts = dynamic_cast<platform::LocalAdProvider*>(&platform::AdProvider::current()))
        adverts->warn = [](const std::string& notice) { DebugManager::LogWarning(notice); };
    // The local store answers at the end of a later frame; its notices go to the log.
    platform::pumpStoreAtEndOfFrame(runtime);
    if (auto* store = dynamic_cast<platform::LocalStore*>(&platform::Store::current()))
        store->warn = [](const std::string& notice) { DebugManager::LogWarning(notice); };
    if (!engine::SpriteAtlas::loadResource(error)) std::fprintf(stderr, "velor: the sprite atlas: %s\n", error.c_str());
    DemoScene demo;
    if (options->field) {
        std::string warning;
        IngameScene::Parts parts = IngameScene::build(runtime.scene(), warning);
        if (!warning.empty()) std::fprintf(stderr, "velor: %s\n", warning.c_str());
        const FieldManager::FieldType field = IngameScene::fieldByName(*options->field);
        if (field == FieldManager::FieldType::None) {
            std::fprintf(stderr, "velor: no field named '%s'; fields: %s\n", options->field->c_str(), IngameScene::fieldNames().c_str());
            return 2;
        }
        parts.startUpGatesSaves = options->online;
        // The run's start on a field does not send the character walking for its quest: the
        // script's "quest-auto" decides.
        QuestManager::isQuestAutoPlayHeld = true;
        IngameScene::playField(field, parts);
        // A field run skips the character-select scene, whose opening sets the store up.
        ShopManager::setUpStore();
        if (options->online) {
            // The network-time client asks at once; the start-up's gates then allow saving.
            Velor::Utils::ServerTimeManager::Instance();
            OnlineStartUp::run();
        }
        ScriptVerbs::addInGameVerbs(runtime.scene());
        // The arrows walk, Alt jumps, Ctrl attacks, Down twice drops; the mouse steers the stick.
        JoystickController::isKeyboardMode = options->keyboard.value_or(windowed);
        if (IngameScene::addJoystick(runtime.scene()) == nullptr) std::fprintf(stderr, "velor: the stick is missing\n");
        if (CharacterManager::instance() == nullptr || CharacterManager::instance()->currentCharacterObject() == nullptr)
            std::fprintf(stderr, "velor: no character to play\n");
        ScriptVerbs::addCharacterCommands();
        ScriptVerbs::addMonsterRuleCommands();
        ScriptVerbs::addMonsterCommands();
        ScriptVerbs::addMonsterStateCommands();
        ScriptVerbs::addTapCommands();
        ScriptVerbs::addSkillCommands();
        ScriptVerbs::addHuntCommands();
        ScriptVerbs::addBossSkillCommands();
        ScriptVerbs::addBuffCommands();
        ScriptVerbs::addCastingCommands();
        ScriptVerbs::addPathFindCommands();
        ScriptVerbs::addSkinCommands();
        ScriptVerbs::addArcherSkillCommands();
        ScriptVerbs::addPetCommands();
        ScriptVerbs::addWizardSkillCommands();
        ScriptVerbs::addRaidCommands();
        ScriptVerbs::addRaidRankingCommands();
        ScriptVerbs::addDungeonCommands();
        ScriptVerbs::addAutoHuntCommands();
        ScriptVerbs::addBootyCommands();
        ScriptVerbs::addAICreateCommands();
        ScriptVerbs::addAIGrowCommands();
        ScriptVerbs::addAITravelCommands();
        ScriptVerbs::addAIHuntCommands();
        ScriptVerbs::addAIPartyCommands();
        ScriptVerbs::addWindowCommands();
        ScriptVerbs::addTowerCommands();
        ScriptVerbs::addPlatformCommands();
        ScriptVerbs::addSaveCommands();
        ScriptVerbs::addItemCommands();
        ScriptVerbs::addChestCommands();
        ScriptVerbs::addConsumableCommands();
        ScriptVerbs::addEquipmentCommands();
        ScriptVerbs::addEquipmentStatCommands();
        ScriptVerbs::addAmplificationCommands();
        ScriptVerbs::addForgeCommands();
        ScriptVerbs::addVaultCommands();
        ScriptVerbs::addAdvertCommands();
        ScriptVerbs::addDropCommands();
        ScriptVerbs::addOnlineCommands();
        ScriptVerbs::addCloudCommands();
        ScriptVerbs::addPotionCommands();
        ScriptVerbs::addQuestCommands();
        ScriptVerbs::addNPCCommands();
        ScriptVerbs::addQuestAutoCommands();
        ScriptVerbs::addItemStringCommands();
        ScriptVerbs::addRewardCommands();
        ScriptVerbs::addEventCommands();
        ScriptVerbs::addFeverCommands();
        ScriptVerbs::addMailboxCommands();
        ScriptVerbs::addCouponCommands();
        ScriptVerbs::addProgressionCommands();
        ScriptVerbs::addShopCommands();
        ScriptVerbs::addDailyCommands();
        ScriptVerbs::addAchievementCommands();
        ScriptVerbs::addTutorialCommands();
        addLanguageCommand();
        if (const std::string refusal = ScriptVerbs::startNewCharacterAt(options->level, options->job); !refusal.empty()) {
            std::fprintf(stderr, "velor: %s\n", refusal.c_str());
            return 2;
        }
        if (options->autoPlay) ScriptVerbs::startAutoRun();
    } else {
        demo = buildDemoScene(runtime.scene());
        buildWindowLayer(runtime.scene());
        if (engine::GameObject* canvas = runtime.scene().find("Canvas"); canvas == nullptr || DemoListRow::addDemoList(*canvas) == nullptr)
            std::fprintf(stderr, "velor: the demo list is missing\n");
        buildAnimationShowcase(runtime.scene());
    }
    std::optional<engine::Script> script;
    if (scriptText) {
        ScriptVerbs::addFieldViewCommands();
        ScriptVerbs::addBackendCommands();
        script = engine::Script::parse(*scriptText, error);
        if (!script) {
            std::fprintf(stderr, "velor: %s: %s\n", options->script->c_str(), error.c_str());
            return 2;
        }
    }

    // Prints what the ended script reports; false when it failed.
    auto endScript = [&script] {
        for (const auto& m : script->messages()) std::printf("velor: %s\n", m.c_str());
        const bool failed = script->failed();
        if (failed) std::fprintf(stderr, "velor: %s\n", script->error().c_str());
        script.reset();
        return !failed;
    };
    // Headless runs stop after a number of frames; a window runs until it is closed.
    const std::uint64_t limit = options->frames.value_or(windowed ? UINT64_MAX : 600);
    std::uint64_t ran = 0;
    // A long auto run says how far it is every game minute once it has taken 5 s of wall time.
    const bool autoRun = options->autoPlay && options->frames;
    const auto wallStart = std::chrono::steady_clock::now();
    const auto wallSeconds = [&wallStart] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count(); };
    constexpr std::uint64_t kFramesPerMinute = 3600;
    // The peak resident size at game minute 5, against the end's (nothing should grow with play).
    long residentAtMinute5 = -1;
    while (runtime.isRunning() && ran < limit) {
        if (script && !script->step(runtime)) {
            if (!endScript()) return 1;
            if (!options->frames) break;
        }
        runtime.step();
        ++ran;
        if (options->autoPlay) ScriptVerbs::noteAutoRunFrame();
        if (autoRun && ran == 5 * kFramesPerMinute) residentAtMinute5 = peakResidentKB();
        if (autoRun && ran % kFramesPerMinute == 0 && wallSeconds() > 5.0)
            std::fprintf(stderr, "velor: minute %llu: %s\n", static_cast<unsigned long long>(ran / kFramesPerMinute),
                         ScriptVerbs::autoRunSummary().c_str());
    }
    const double wall = wallSeconds();
    // The frames ran out or the window closed with the script still under way.
    if (script) {
        script->stop();
        if (!endScript()) return 1;
    }
    // With --frames an auto run ends with what it gained.
    const std::string autoSummary = options->autoPlay && options->frames ? ScriptVerbs::autoRunSummary() : std::string();
    const std::string autoPotions = autoSummary.empty() ? std::string() : ScriptVerbs::autoRunPotions();
    runtime.quit();

    if (!autoSummary.empty()) {
        std::printf("velor: %s\n", autoSummary.c_str());
        std::printf("velor: %s\n", autoPotions.c_str());
        std::printf("velor: auto: %llu frames in %.2f s of wall time\n", static_cast<unsigned long long>(ran), wall);
        if (residentAtMinute5 > 0)
            std::printf("velor: auto: peak resident %ld KB at game minute 5, %ld KB at the end\n", residentAtMinute5, peakResidentKB());
    }
    if (options->field) {
        std::printf("velor: %s, %llu frames (%.2f s), field %s, data %s\n", runtime.backend().name(),
                    static_cast<unsigned long long>(ran), engine::Time::time(), options->field->c_str(), engine::Files::dataPath().c_str());
    } else {
        std::printf("velor: %s, %llu frames (%.2f s), %d fixed steps, %d routine moves, rotation %.1f deg, data %s\n",
                    runtime.backend().name(), static_cast<unsigned long long>(ran), engine::Time::time(), demo.fixedSteps(),
                    demo.routineMoves(), demo.rotation(), engine::Files::dataPath().c_str());
    }
    return DataManager::isSaveUnfinishedOnQuit ? 1 : 0;
}
