/*
 * Opens the mailbox through two chained server calls, turns the merged post list into row texts
 * and drops posts that run out while the window is open. The list itself belongs to
 * PostBoxManager; refreshUI only takes a snapshot of it, so after a change the list must be
 * rebuilt with refreshPostBoxSlotData before the redraw. Expiry is measured against the server's
 * clock.
 */
#include "ui/items/ui_window_post_box.h"

#include <optional>

#include "core/i18n_manager.h"
#include "core/util/util_format.h"
#include "data/save_records.h"
#include "online/post_box_manager.h"
#include "online/server_manager.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/windows/ui_window_loading.h"

namespace {

// When the post of a row expires, or nothing.
std::optional<engine::DateTime> expiryOf(const PostBoxManager::PostBoxSlotData& row) {
    // A row is read through either its local or its server post, and isLocalPost decides which
    // pointer is used.
    if (row.isLocalPost()) return row.localPostBoxData->exqireDate;
    return row.serverPostBoxData->exqireTime;
}

void problemDialog() { UIWindowDialog::openDialog("PROBLEM_TO_SERVER_TRY_AGAIN", UIWindowDialog::DialogType::CloseUI, true); }

}  // namespace

std::string UIWindowPostBox::remainTimeText(engine::TimeSpan left) {
    return I18NManager::Get("POST_REMAIN_TIME") + "\n" + Util::convertTimeSpanToStringByTranslated(left);
}

void UIWindowPostBox::openUI() {
    // Stops a second chain of calls while the first still waits. The success path and both failure
    // paths below clear the flag, or the mailbox could not be opened again.
    if (m_isOpening) return;
    if (ServerManager::isGuest) {
        UIWindowDialog::openDialog("CANNOT_USE_POSTBOX_FOR_GUEST", UIWindowDialog::DialogType::CloseUI, true);
        return;
    }
    const DataManager::GameData* save = DataManager::currentGameData.get();
    // Having no loaded save is treated like a save of another account.
    if (save == nullptr || ServerManager::userID != save->linkedAccountId) {
        UIWindowDialog::openDialog("CANNOT_USE_FOR_DIFFERENT_ACCOUNT", UIWindowDialog::DialogType::CloseUI, true);
        return;
    }
    m_isOpening = true;
    if (UIWindowLoading* loading = UIWindowLoading::instance()) loading->openLoadingUI();
    // The answers may arrive after the window is gone, so the callbacks test this reference before
    // touching a member.
    const engine::Ref<UIWindowPostBox> self(this);
    ServerManager::callAPI(ServerManager::APIType::Init, [self](bool started) {
        if (!self) return;
        if (!started) {
            self->m_isOpening = false;
            problemDialog();
            return;
        }
        // The listing is requested only after Init has succeeded.
        ServerManager::callAPI(ServerManager::APIType::PostBox_Init, [self](bool listed) {
            if (!self) return;
            self->m_isOpening = false;
            if (!listed) {
                problemDialog();
                return;
            }
            PostBoxManager::refreshPostBoxSlotData();
            self->open();
            self->refreshUI();
        });
    });
}

void UIWindowPostBox::refreshUI() {
    StandInCallLog::record("UIWindowPostBox::refreshUI");
    m_rows.clear();
    const engine::DateTime now = ServerManager::utcNow();
    for (const PostBoxManager::PostBoxSlotData& row : PostBoxManager::totalPostBoxData) {
        RowText text;
        if (row.isLocalPost()) {
            text.title = row.localPostBoxData->title.value_or("");
            text.description = row.localPostBoxData->description.value_or("");
            text.hasReward = row.localPostBoxData->rewardData != nullptr;
        } else {
            text.title = row.serverPostBoxData->currentTitle();
            text.description = row.serverPostBoxData->currentMessage();
            text.hasReward = row.serverPostBoxData->currentItemData() != nullptr;
        }
        // All rows are measured against the same now; a post without an expiry keeps an empty
        // remainTime.
        if (const auto expiry = expiryOf(row)) text.remainTime = remainTimeText(*expiry - now);
        m_rows.push_back(std::move(text));
    }
}

void UIWindowPostBox::onFrame() {
    UIWindow::onFrame();
    if (isOpen != true) return;
    const engine::DateTime now = ServerManager::utcNow();
    bool removed = false;
    // A copy: removing a post rebuilds the list through the HUD's red dots.
    const std::vector<PostBoxManager::PostBoxSlotData> rows = PostBoxManager::totalPostBoxData;
    for (const PostBoxManager::PostBoxSlotData& row : rows) {
        const auto expiry = expiryOf(row);
        // A post goes only when the time left is below zero: at exactly 0 ticks it stays for this
        // frame, at -1 it is due for removal.
        if (!expiry || (*expiry - now).ticks() >= 0) continue;
        // The backend may already have used it: its answer credits it and takes it out.
        if (!row.isLocalPost() && row.serverPostBoxData != nullptr && row.serverPostBoxData->isUseUnderWay) continue;
        if (row.isLocalPost()) PostBoxManager::removePost(row.localPostBoxData);
        else PostBoxManager::removePost(row.serverPostBoxData);
        removed = true;
    }
    if (!removed) return;
    // One rebuild and one redraw serve all posts removed in this frame.
    PostBoxManager::refreshPostBoxSlotData();
    refreshUI();
}
