#pragma once

#include <cstdint>
#include <string>

#include "engine/time/date_time.h"

// The operator's scrolling notices. Stand-in: holds the notices' record only; nothing scrolls them
// (comes with the notice ticker).
class NoticeManager {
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
};
