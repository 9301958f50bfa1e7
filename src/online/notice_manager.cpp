/*
 * Runs the in-game ticker frame by frame: onFrame moves the text, ends or repeats a pass, then
 * looks for notices that have come due. Due notices enter m_reservedNoticeList as indices into the
 * record's list, and nextNotice and openNotice work from its front. The passes left are kept in
 * noticeArriveCount of the loaded record itself, so showing a notice changes the record.
 * recordStored has to be called when the record is replaced, because the indices mean nothing in
 * another list.
 */
#include "online/notice_manager.h"

#include "core/game_manager.h"
#include "core/game_scene_manager.h"
#include "engine/scene/game_object.h"
#include "engine/ui/clip_player.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "online/server_manager.h"

namespace {

std::vector<NoticeManager::NoticeData>* loadedNotices() {
    auto& information = ServerManager::currentServerData.gameInformation;
    return information ? &information->notice : nullptr;
}

}  // namespace

const NoticeManager::NoticeData* NoticeManager::currentNotice() const {
    const std::vector<NoticeData>* notices = loadedNotices();
    // A shorter record can arrive before onFrame drops the old index, so the range is checked too.
    if (notices == nullptr || !m_currentNotice || *m_currentNotice >= notices->size()) return nullptr;
    return &(*notices)[*m_currentNotice];
}

void NoticeManager::onFrame() {
    if (GameSceneManager::currentSceneType != GameSceneManager::SceneType::Ingame) return;
    std::vector<NoticeData>* notices = loadedNotices();
    if (notices == nullptr) return;
    if (m_seenRecord != m_recordSerial) {
        // The places belong to the record they were taken from.
        m_seenRecord = m_recordSerial;
        m_currentNotice.reset();
        m_reservedNoticeList.clear();
    }

    if (m_currentNotice && *m_currentNotice < notices->size()) {
        engine::ui::RectTransform* rect = descriptionTextRectTransform.get();
        if (rect != nullptr) {
            engine::Vector2 position = rect->anchoredPosition();
            if (!GameManager::isPause) position.x -= kScrollSpeed * GameManager::deltaTime();
            rect->setAnchoredPosition(position);
            if (position.x <= kEndX) {
                NoticeData& notice = (*notices)[*m_currentNotice];
                // The count was lowered when this pass began, so 0 marks the last one. A notice
                // with 2 opens at 1, repeats at 0 and leaves at the next end: two passes.
                if (notice.noticeArriveCount < 1) {
                    nextNotice(*notices);
                } else {
                    --notice.noticeArriveCount;
                    rect->setAnchoredPosition({kStartX, position.y});
                    ++m_passCount;
                }
            }
        }
    }

    const engine::DateTime now = ServerManager::now();
    bool queued = false;
    for (std::size_t i = 0; i < notices->size(); ++i) {
        NoticeData& notice = (*notices)[i];
        // Both bounds are exclusive. A window left at closedDate on both sides never matches, as
        // no time lies both after and before the same moment.
        if (notice.isShow || !(notice.noticeStartDate < now && now < notice.noticeStartEndDate)) continue;
        notice.isShow = true;
        m_reservedNoticeList.push_back(i);
        queued = true;
    }
    if (queued) nextNotice(*notices);
}

void NoticeManager::nextNotice(std::vector<NoticeData>& notices) {
    while (!m_reservedNoticeList.empty()) {
        const std::size_t first = m_reservedNoticeList.front();
        if (first < notices.size() && notices[first].noticeArriveCount > 0) {
            openNotice(notices, first);
            return;
        }
        // A finished notice is still first when its last pass ends, and is dropped here; one that
        // came with a count of 0 goes the same way without being opened.
        m_reservedNoticeList.erase(m_reservedNoticeList.begin());
    }
    m_currentNotice.reset();
    if (engine::ui::ClipPlayer* clips = noticeAnimation.get()) {
        clips->stop();
        clips->play(kCloseClip);
    }
}

void NoticeManager::openNotice(std::vector<NoticeData>& notices, std::size_t index) {
    if (engine::GameObject* ticker = noticeObject.get()) {
        ticker->setActive(false);
        ticker->setActive(true);
    }
    m_currentNotice = index;
    NoticeData& notice = notices[index];
    --notice.noticeArriveCount;
    if (engine::ui::Text* text = descriptionText.get()) text->setText(notice.body);
    if (engine::ui::RectTransform* rect = descriptionTextRectTransform.get()) rect->setAnchoredPosition({kStartX, 0.0f});
    ++m_passCount;
}
