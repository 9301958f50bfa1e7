// The mailbox: "open-mailbox" (a check for wait-until: once the online start-up has started it
// opens the mailbox as its button does, passing once the window is open or a dialog shows),
// "expect-mail N [local M]" (the merged list holds N rows, M of them local posts), "expect-mail-title
// ROW TEXT" (row ROW, from 1, shows that title in the game's language; TEXT is the rest of the
// line), "receive-mail ROW" (receives the post of that row; a server post's answer comes a frame
// later) and "post-local TITLE CODE COUNT" (a local post of the item code string, saved with
// force; TITLE with blanks in double quotes).
#include <charconv>
#include <sstream>
#include <string>

#include "app/script_verbs/script_verbs.h"
#include "app/script_verbs/verb_support.h"
#include "data/save_records.h"
#include "engine/app/script.h"
#include "items/item_manager.h"
#include "online/post_box_manager.h"
#include "online/server_manager.h"
#include "scenes/online_start_up.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/items/ui_window_post_box.h"

namespace {

// open-mailbox's opening has been asked and not yet seen through.
bool openingAsked = false;

bool anyDialogOpen() {
    for (const auto& ref : UIWindowDialog::dialogInstances())
        if (const UIWindowDialog* dialog = ref.get(); dialog != nullptr && dialog->isOpen == true) return true;
    return false;
}

// A 1-based row of the merged list, or nullptr with the reason.
const PostBoxManager::PostBoxSlotData* rowNumbered(const std::string& word, std::string& error) {
    int row = 0;
    const auto [at, failure] = std::from_chars(word.data(), word.data() + word.size(), row);
    const auto& rows = PostBoxManager::totalPostBoxData;
    if (word.empty() || failure != std::errc{} || at != word.data() + word.size() || row < 1 || row > static_cast<int>(rows.size())) {
        error = "no mail row '" + word + "' (the mailbox lists " + std::to_string(rows.size()) + ")";
        return nullptr;
    }
    return &rows[static_cast<std::size_t>(row - 1)];
}

}  // namespace

void ScriptVerbs::addMailboxCommands() {
    engine::Script::addCommand("open-mailbox", [](const std::string&) -> std::string {
        UIWindowPostBox* window = UIWindowPostBox::instance();
        if (window == nullptr) return "the scene has no mailbox window";
        if (!openingAsked) {
            if (OnlineStartUp::state() != OnlineStartUp::State::Started) return "the online start-up has not started yet";
            if (anyDialogOpen()) return "a dialog is still open before the mailbox";
            openingAsked = true;
            window->openUI();
        }
        if (window->isOpen == true || anyDialogOpen()) {
            openingAsked = false;
            return {};
        }
        return "the mailbox is still opening";
    });
    engine::Script::addCommand("expect-mail", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        int rows = -1;
        std::string localWord;
        int locals = -1;
        if (!(in >> rows) || rows < 0 || ((in >> localWord) && (localWord != "local" || !(in >> locals))))
            return "expect-mail takes N [local M]";
        int foundLocals = 0;
        for (const auto& row : PostBoxManager::totalPostBoxData) foundLocals += row.isLocalPost() ? 1 : 0;
        const int found = static_cast<int>(PostBoxManager::totalPostBoxData.size());
        if (found == rows && (locals < 0 || foundLocals == locals)) return {};
        return "expected " + std::to_string(rows) + " mail rows" + (locals < 0 ? "" : " (" + std::to_string(locals) + " local)") + ", found " +
               std::to_string(found) + " (" + std::to_string(foundLocals) + " local)";
    });
    engine::Script::addCommand("expect-mail-title", [](const std::string& args) -> std::string {
        const std::size_t blank = args.find(' ');
        const std::string want = blank == std::string::npos ? std::string() : args.substr(blank + 1);
        std::string error;
        const auto* row = rowNumbered(args.substr(0, blank), error);
        if (row == nullptr) return error;
        const std::string title = row->isLocalPost() ? row->localPostBoxData->title.value_or("") : row->serverPostBoxData->currentTitle();
        return title == want ? std::string() : "mail row " + args.substr(0, blank) + " shows the title '" + title + "', not '" + want + "'";
    });
    engine::Script::addCommand("receive-mail", [](const std::string& args) -> std::string {
        std::string error;
        const auto* row = rowNumbered(args, error);
        if (row == nullptr) return error;
        if (row->isLocalPost()) return PostBoxManager::receivePost(row->localPostBoxData) ? std::string() : "the local post was not received";
        PostBoxManager::receivePost(row->serverPostBoxData);
        return {};
    });
    engine::Script::addCommand("post-local", [](const std::string& args) -> std::string {
        std::string title, rest;
        if (!script_verbs::splitText(args, title, rest)) return "post-local takes TITLE CODE COUNT";
        std::istringstream in(rest);
        std::string code;
        double count = 0.0;
        if (!(in >> code >> count)) return "post-local takes TITLE CODE COUNT";
        const auto item = ItemManager::convertStringToItemData(code, count);
        if (item == nullptr) return "no item code '" + code + "'";
        PostBoxManager::addPost(title, title, *item, true);
        DataManager::saveData(true);
        PostBoxManager::refreshPostBoxSlotData();
        return {};
    });
}
