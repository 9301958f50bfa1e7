#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/core/object.h"
#include "engine/time/date_time.h"

namespace engine {
class GameObject;
namespace ui {
class ClipPlayer;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

// The operator's notices of the game information record, scrolled across the ticker at the top of
// the in-game screen while their window is open, each as many times as it says, once a run.
class NoticeManager : public Singleton<NoticeManager> {
    VELOR_CLASS(NoticeManager)
public:
    // One notice of the game information record.
    struct NoticeData {
        // The text shown.
        std::string body;
        // The window: a start and an end joined by "-".
        std::string notice_date;
        // Set once the notice has been queued.
        bool isShow = false;
        // How many times it scrolls.
        std::int32_t noticeArriveCount = 1;

        // The window of notice_date, read when the record is stored.
        engine::DateTime noticeStartDate = closedDate();
        engine::DateTime noticeStartEndDate = closedDate();
    };

    // The date of a window that does not read: 1980-01-01, long passed.
    static engine::DateTime closedDate() { return engine::DateTime(1980, 1, 1); }

    // Units a second of game time the text moves left, and where a pass starts and ends.
    static constexpr float kScrollSpeed = 85.0f;
    static constexpr float kStartX = 900.0f;
    static constexpr float kEndX = -900.0f;
    // The ticker's clips: its opening (played whenever it is switched on) and its closing.
    static constexpr const char* kOpenClip = "OpenNotice";
    static constexpr const char* kCloseClip = "CloseNotice";

    // The notice on the ticker, as its place in the record's list; nothing when the ticker is empty.
    std::optional<std::size_t> m_currentNotice;
    // The notices due to be shown, first = next (the one on the ticker stays first while it scrolls).
    std::vector<std::size_t> m_reservedNoticeList;

    // The ticker, switched off and on to restart its opening; its clips; the text and its rectangle.
    engine::Ref<engine::GameObject> noticeObject;
    engine::Ref<engine::ui::ClipPlayer> noticeAnimation;
    engine::Ref<engine::ui::Text> descriptionText;
    engine::Ref<engine::ui::RectTransform> descriptionTextRectTransform;

    // The notice on the ticker in the loaded record, or null.
    const NoticeData* currentNotice() const;
    // Passes begun since the scene started (each opening and each further pass).
    int passCount() const { return m_passCount; }
    // A new game information record was stored: the ticker starts over with it.
    static void recordStored() { ++m_recordSerial; }

    // Only in the in-game scene with a record: scrolls, queues the notices whose window holds the
    // server clock now, and moves on to the next.
    void onFrame() override;

private:
    void nextNotice(std::vector<NoticeData>& notices);
    void openNotice(std::vector<NoticeData>& notices, std::size_t index);

    int m_passCount = 0;
    std::uint64_t m_seenRecord = 0;
    static inline std::uint64_t m_recordSerial = 0;
};
