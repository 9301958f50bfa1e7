// Rewarded adverts, analytics and the outside pages: "advert-outcome PLACEMENT
// ready|not-ready|finished|skipped|failed|never" (what the local advert service does with that
// placement's next adverts: ready plays 5 s and finishes, the others answer at once or never),
// "show-advert TYPE" (an advert of that AdsManager type; the answer is printed when it comes),
// "expect-advert-answer Success|Fail|none" (the last show-advert's answer, heard exactly once, or
// none yet), "expect-analytics ACTION [LABEL]" (an event of that action, with that label when given,
// is in memory and in the data folder's analytics file), "warp-by-advert FIELD" (the world map's
// warp to FIELD with an advert), "open-page community|chance" and "expect-page URL" (the last page
// handed to the URL opener). From the first of these verbs on, the analytics events are kept in
// memory for the run.
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/script_verbs/script_verbs.h"
#include "app/script_verbs/verb_support.h"
#include "characters/character_manager.h"
#include "core/record/enum_names.h"
#include "engine/app/script.h"
#include "engine/core/static_reset.h"
#include "engine/io/files.h"
#include "online/ads_manager.h"
#include "online/plugin_manager.h"
#include "platform/ad_provider.h"
#include "platform/analytics.h"
#include "platform/url_opener.h"
#include "scenes/ingame_scene.h"
#include "world/field_manager.h"

namespace {

using Response = AdsManager::AdsResponseType;
using Outcome = platform::LocalAdProvider::Outcome;
using script_verbs::memberNamed;

// The answers the last show-advert heard, in order.
std::shared_ptr<std::vector<Response>>& lastAnswers() {
    static std::shared_ptr<std::vector<Response>> answers;
    static const bool registered = engine::StaticReset::add([] { lastAnswers().reset(); });
    (void)registered;
    return answers;
}

void keepEvents() {
    if (!PluginManager::isLoggingEvents()) PluginManager::startEventLog();
}

platform::LocalAdProvider* localAdverts() { return dynamic_cast<platform::LocalAdProvider*>(&platform::AdProvider::current()); }

// The placement ids of the advert types.
bool isPlacement(const std::string& placement) {
    for (int t = 0; t < static_cast<int>(AdsManager::AdsType::Length); ++t)
        if (AdsManager::getPlacementID(static_cast<AdsManager::AdsType>(t)) == placement) return true;
    return false;
}

// Whether the analytics file holds an event line of that action (and label, when given).
bool fileHoldsEvent(const std::string& action, const std::string* label) {
    const auto text = engine::Files::readAll(engine::Files::dataPath() + "/" + platform::AnalyticsTracker::kFileName, 64 << 20);
    if (!text) return false;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
        if (!json.is_object() || json.value("kind", "") != "event" || json.value("action", "") != action) continue;
        if (label == nullptr || json.value("label", "") == *label) return true;
    }
    return false;
}

}  // namespace

void ScriptVerbs::addAdvertCommands() {
    engine::Script::addCommand("advert-outcome", [](const std::string& args) -> std::string {
        keepEvents();
        std::istringstream in(args);
        std::string placement;
        std::string what;
        if (!(in >> placement >> what) || !isPlacement(placement))
            return "advert-outcome needs a placement (rebirth, worldmapwarp...) and ready, not-ready, finished, skipped, failed or never";
        platform::LocalAdProvider* adverts = localAdverts();
        if (adverts == nullptr) return "the advert service is not the local one";
        if (what == "ready" || what == "not-ready") {
            adverts->setReady(placement, what == "ready");
            if (what == "ready") adverts->setOutcome(placement, Outcome::Watched);
        } else if (what == "finished") {
            adverts->setOutcome(placement, Outcome::Finished);
        } else if (what == "skipped") {
            adverts->setOutcome(placement, Outcome::Skipped);
        } else if (what == "failed") {
            adverts->setOutcome(placement, Outcome::Failed);
        } else if (what == "never") {
            adverts->setOutcome(placement, Outcome::Never);
        } else {
            return "advert-outcome takes ready, not-ready, finished, skipped, failed or never, not '" + what + "'";
        }
        return {};
    });
    engine::Script::addCommand("show-advert", [](const std::string& args) -> std::string {
        keepEvents();
        const auto type = memberNamed<AdsManager::AdsType>(args);
        if (!type) return "show-advert needs an advert type (show-advert Rebirth), not '" + args + "'";
        auto answers = std::make_shared<std::vector<Response>>();
        lastAnswers() = answers;
        AdsManager::showAds(*type, [answers, name = args](Response response) {
            answers->push_back(response);
            std::printf("velor: advert %s answered %s\n", name.c_str(), std::string(record::enumName(response)).c_str());
        });
        return {};
    });
    engine::Script::addCommand("expect-advert-answer", [](const std::string& args) -> std::string {
        keepEvents();
        if (args != "Success" && args != "Fail" && args != "none") return "expect-advert-answer takes Success, Fail or none";
        const std::shared_ptr<std::vector<Response>>& answers = lastAnswers();
        if (answers == nullptr) return "no show-advert came before";
        if (answers->size() > 1) return "the advert answered " + std::to_string(answers->size()) + " times";
        const std::string found = answers->empty() ? "none" : std::string(record::enumName(answers->front()));
        if (found != args) return "expected the advert's answer " + args + ", found " + found;
        return {};
    });
    engine::Script::addCommand("expect-analytics", [](const std::string& args) -> std::string {
        keepEvents();
        std::istringstream in(args);
        std::string action;
        if (!(in >> action)) return "expect-analytics needs an action (expect-analytics Rebirth)";
        std::string label;
        std::getline(in >> std::ws, label);
        const std::string* wanted = label.empty() ? nullptr : &label;
        bool inMemory = false;
        for (const PluginManager::EventData& event : PluginManager::loggedEvents)
            inMemory = inMemory || (event.action == action && (wanted == nullptr || event.label == *wanted));
        const bool inFile = fileHoldsEvent(action, wanted);
        if (inMemory && inFile) return {};
        const std::string what = "an analytics event " + action + (wanted ? " labelled '" + label + "'" : std::string());
        if (!inMemory && !inFile) return "expected " + what + ", found none";
        return "expected " + what + (inMemory ? " in the analytics file, found it only in memory" : " in memory, found it only in the file");
    });
    engine::Script::addCommand("warp-by-advert", [](const std::string& name) -> std::string {
        keepEvents();
        const FieldManager::FieldType field = IngameScene::fieldByName(name);
        if (field == FieldManager::FieldType::None) return "warp-by-advert needs a field name (warp-by-advert Field1_1), not '" + name + "'";
        const auto record = CharacterManager::currentCharacterRecord();
        if (record == nullptr) return "no character is current";
        FieldManager::warp(record, field, true);
        return {};
    });
    engine::Script::addCommand("open-page", [](const std::string& args) -> std::string {
        keepEvents();
        if (args == "community") PluginManager::openCommunity();
        else if (args == "chance") PluginManager::openChanceInformation();
        else return "open-page takes community or chance, not '" + args + "'";
        return {};
    });
    engine::Script::addCommand("expect-page", [](const std::string& url) -> std::string {
        keepEvents();
        if (url.empty()) return "expect-page needs the page's address";
        const auto* recorder = dynamic_cast<const platform::RecordingUrlOpener*>(&platform::UrlOpener::current());
        if (recorder == nullptr) return "the URL opener does not record (not a headless run)";
        if (recorder->opened().empty()) return "expected the page " + url + ", found none opened";
        if (recorder->opened().back() != url) return "expected the page " + url + ", found " + recorder->opened().back();
        return {};
    });
}
