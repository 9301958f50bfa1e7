// The online start-up: "online-settled" (a check for wait-until: the start-up ended or waits on a
// dialog), "expect-online started|guest|stopped" (every gate passed signed in, or as a guest, or
// held or ended at a gate), "answer-dialog ok|cancel" (the newest open dialog's yes or no button),
// "expect-linked yes|no" (the save is linked to the signed-in backend id), "expect-game-information
// FIELD VALUE" (a field of the operator's record as loaded), "focus-cycle" (the window loses and
// regains the focus: the time client asks again), "expect-paused yes|no" (the game stands still),
// "expect-server-time known|unknown", "time-server HOST:PORT" (where the next time request goes)
// and "expect-url-opened community|store [N]" (the page was opened, at least once or exactly N times).
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/script_verbs/script_verbs.h"
#include "app/script_verbs/verb_support.h"
#include "core/game_manager.h"
#include "core/server_time_manager.h"
#include "data/data_manager.h"
#include "data/save_records.h"
#include "engine/app/runtime.h"
#include "engine/app/script.h"
#include "online/plugin_manager.h"
#include "online/server_manager.h"
#include "platform/url_opener.h"
#include "scenes/online_start_up.h"
#include "ui/framework/ui_window_dialog.h"

namespace {

// Gives the very words the scripts pass, so the checks below can compare the result with their
// argument directly.
std::string yesNo(bool value) { return value ? "yes" : "no"; }

// %g keeps six significant digits and drops trailing zeros, so a script must write numbers that
// way: 2.0 reads "2", 1.5 reads "1.5" and 1000000 reads "1e+06". The longest such text fits well
// within the 32 bytes.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The record's fields a script reads, as text.
const std::map<std::string, std::function<std::string(const ServerManager::GameInformationData&)>>& informationFields() {
    using Info = ServerManager::GameInformationData;
    // Built on the first call and kept for the run. The entries hold readers, not values, so a
    // record loaded later is read afresh. "notices" gives the number of notices, not their text. A
    // field added here is at once accepted by expect-game-information and listed in its error
    // message.
    static const std::map<std::string, std::function<std::string(const Info&)>> fields = {
        {"is_android_maintenance", [](const Info& i) { return yesNo(i.is_android_maintenance); }},
        {"android_min_version", [](const Info& i) { return i.android_min_version; }},
        {"android_target_version", [](const Info& i) { return i.android_target_version; }},
        {"isDungeonOn", [](const Info& i) { return yesNo(i.isDungeonOn()); }},
        {"isChalangeTop", [](const Info& i) { return yesNo(i.isChalangeTop()); }},
        {"isBossRaid", [](const Info& i) { return yesNo(i.isBossRaid()); }},
        {"isSafeOn", [](const Info& i) { return yesNo(i.isSafeOn()); }},
        {"is_exp_event_on", [](const Info& i) { return yesNo(i.is_exp_event_on); }},
        {"expEventMultiply", [](const Info& i) { return number(i.expEventMultiply); }},
        {"goldEventMultiply", [](const Info& i) { return number(i.goldEventMultiply); }},
        {"dropEventMultiply", [](const Info& i) { return number(i.dropEventMultiply); }},
        {"boss_raid_ranking_refresh_time", [](const Info& i) { return number(i.boss_raid_ranking_refresh_time); }},
        {"notices", [](const Info& i) { return std::to_string(i.notice.size()); }},
    };
    return fields;
}

}  // namespace

void ScriptVerbs::addOnlineCommands() {
    engine::Script::addCommand("online-settled", [](const std::string&) -> std::string {
        return OnlineStartUp::isSettled() ? std::string() : "the online start-up is still under way";
    });
    engine::Script::addCommand("expect-online", [](const std::string& want) -> std::string {
        // Stays so in any state other than Started and Stopped. No accepted argument equals it, so
        // the expectation fails while the start-up still runs.
        std::string found = "under way";
        // A guest start and a signed-in start share one state and differ only in isGuest, so
        // "started" does not pass for a guest, nor "guest" for a signed-in player.
        if (OnlineStartUp::state() == OnlineStartUp::State::Started) found = ServerManager::isGuest ? "guest" : "started";
        else if (OnlineStartUp::state() == OnlineStartUp::State::Stopped) found = "stopped";
        if (want != "started" && want != "guest" && want != "stopped") return "expect-online takes started, guest or stopped";
        return found == want ? std::string() : "expected the online start-up " + want + ", found " + found;
    });
    engine::Script::addCommand("answer-dialog", [](const std::string& answer) -> std::string {
        if (answer != "ok" && answer != "cancel") return "answer-dialog takes ok or cancel";
        UIWindowDialog* dialog = script_verbs::newestOpenDialog();
        if (dialog == nullptr) return "no dialog is open to answer";
        if (answer == "ok") {
            // Yes is pressed on a dialog of any type, while cancel first has to check the type.
            dialog->OnClickYes();
            return {};
        }
        // Only these two types count as having a cancel button. For the others the command fails
        // rather than running the handler of a button the player could not press.
        const auto type = dialog->currentDialogType();
        if (type != UIWindowDialog::DialogType::DelegateOKAndCancelUI && type != UIWindowDialog::DialogType::ValueDelegateOKAndCancelUI)
            return "the newest dialog has no cancel button";
        dialog->OnClickNo();
        return {};
    });
    engine::Script::addCommand("expect-linked", [](const std::string& want) -> std::string {
        if (want != "yes" && want != "no") return "expect-linked takes yes or no";
        const DataManager::GameData* save = DataManager::currentGameData.get();
        if (save == nullptr) return "no save is loaded";
        // The backend id is empty while nobody is signed in, and an unlinked save may hold an
        // empty account as well. Without the first test those two would compare equal and count as
        // linked.
        const bool linked = !ServerManager::userID.empty() && save->linkedAccountId == ServerManager::userID;
        if (yesNo(linked) == want) return {};
        // The quotes make an empty id visible in the message.
        return "expected linked " + want + ": the save's account is '" + save->linkedAccountId + "', the backend id '" + ServerManager::userID + "'";
    });
    engine::Script::addCommand("expect-game-information", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        // A missing value stays empty and then matches only a field whose text is empty. The value
        // is a single word, so a text with spaces cannot be matched.
        std::string field, value;
        in >> field >> value;
        const auto& fields = informationFields();
        const auto found = fields.find(field);
        // The name is checked before the record, so a misspelled field is reported as such even
        // when no information is loaded yet.
        if (found == fields.end()) {
            std::string names;
            // The space goes in front of each name but the first; the map keeps the names sorted.
            for (const auto& [name, read] : fields) names += (names.empty() ? "" : " ") + name;
            return "no game information field '" + field + "' (" + names + ")";
        }
        const auto& information = ServerManager::currentServerData.gameInformation;
        if (!information) return "no game information is loaded";
        const std::string shown = found->second(*information);
        // The comparison is between texts, not numbers: for a multiplier of 1.5 the script must
        // say 1.5, as 1.50 fails.
        return shown == value ? std::string() : "expected " + field + " " + value + ", found " + shown;
    });
    engine::Script::addCommand("focus-cycle", [](const std::string&) -> std::string {
        engine::Runtime* runtime = engine::Runtime::current();
        if (runtime == nullptr) return "no runtime";
        // The loss has to come first: on a window that already has the focus, setting it to true
        // alone would be no change.
        runtime->setFocus(false);
        runtime->setFocus(true);
        return {};
    });
    engine::Script::addCommand("expect-paused", [](const std::string& want) -> std::string {
        if (want != "yes" && want != "no") return "expect-paused takes yes or no";
        // Both must hold. The pause flag with time still running, or a zero time scale without the
        // flag, counts as not paused.
        const bool paused = GameManager::isPause && GameManager::timeScale == 0.0f;
        return yesNo(paused) == want ? std::string() : "expected paused " + want + ", found " + yesNo(paused);
    });
    engine::Script::addCommand("expect-server-time", [](const std::string& want) -> std::string {
        if (want != "known" && want != "unknown") return "expect-server-time takes known or unknown";
        const std::string found = ServerManager::isCanUseServerTime() ? "known" : "unknown";
        return found == want ? std::string() : "expected the server time " + want + ", found " + found;
    });
    engine::Script::addCommand("time-server", [](const std::string& where) -> std::string {
        // The last colon splits the text, so a host with colons of its own stays whole: "::1:8123"
        // gives host "::1" and port 8123.
        const std::size_t colon = where.rfind(':');
        int port = 0;
        // A colon in first place means an empty host. The port's range is checked while it is
        // still an int, because the cast below would wrap 65536 to 0.
        if (colon == std::string::npos || colon == 0 || std::sscanf(where.c_str() + colon + 1, "%d", &port) != 1 || port < 1 || port > 65535)
            return "time-server takes HOST:PORT";
        // Only the address changes here and nothing is sent; a focus-cycle afterwards makes the
        // client ask there.
        Velor::Utils::ServerTimeManager::timeServer = {where.substr(0, colon), static_cast<std::uint16_t>(port)};
        return {};
    });
    engine::Script::addCommand("expect-url-opened", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string page;
        // Stays -1 when no count follows the page, which below means at least once. A count of 0
        // is a real expectation: "store 0" passes only if the store page was not opened.
        int want = -1;
        in >> page >> want;
        std::string url;
        if (page == "community") url = PluginManager::communityUrl;
        else if (page == "store") url = OnlineStartUp::storePageUrl;
        else return "expect-url-opened takes community or store";
        // Only the recording opener keeps a list. With another opener the check fails, even for a
        // count of 0, instead of taking the lack of a list for no opened page.
        const auto* recorder = dynamic_cast<const platform::RecordingUrlOpener*>(&platform::UrlOpener::current());
        if (recorder == nullptr) return "the URLs are not recorded in this run";
        // Counts entries equal to the whole URL, so a longer address that merely begins with it is
        // not counted.
        const auto count = static_cast<int>(std::count(recorder->opened().begin(), recorder->opened().end(), url));
        if (want < 0 ? count > 0 : count == want) return {};
        return "expected the " + page + " page opened " + (want < 0 ? std::string("at least once") : std::to_string(want) + " times") +
               ", found " + std::to_string(count);
    });
}
