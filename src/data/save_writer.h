#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class SaveStore;

// How one write handed to the save writer ended.
struct SaveWriteOutcome {
    std::uint64_t ticket = 0;
    std::string key;
    bool written = false;
    std::string error;
    // A failure whose reason differs from every one told for its file since the file was last
    // written: the one to tell. Repeats of a told reason are false.
    bool isNewFailure = false;
    // Failed writes of this file in a row, this one included; 0 when written.
    int failuresInRow = 0;
};

// Writes files on a thread of its own, one at a time, so that no frame waits for a disk: the
// account save through its save store (the caller hands over the record's byte form; the Base64
// text, the verifying decode, the write, the sync and the renames happen on the writer), and any
// other file handed over with the write that makes it.
//
// Each file (its key) has at most one write waiting: a newer one replaces it and keeps its place
// in the queue, so the newest state of a file wins and the writes of one file run in the order
// given. A write that comes within `quiet` of the last one of its file is part of a burst: it is
// held until `quiet` passes without another, but never longer than `longestHold`, so a burst of
// saves costs one write at its start and one after it. Waiting for the writer ends every hold at
// once. Outcomes are collected by the caller's thread.
class SaveWriter {
public:
    using Outcome = SaveWriteOutcome;
    // A write, run on the writer's thread: true when the file is on disk, else false with the reason.
    using Write = std::function<bool(std::string& error)>;
    // A report of an outcome, run on the thread that takes the outcomes.
    using Report = std::function<void(const Outcome&)>;
    // Frames of a burst come milliseconds apart; the saves of play, seconds apart.
    struct Timing {
        std::chrono::milliseconds quiet{250};
        std::chrono::milliseconds longestHold{10000};
    };

    // The store is the one submit(bytes) writes through; it may be null for a writer of other files.
    explicit SaveWriter(std::shared_ptr<SaveStore> store = nullptr);
    SaveWriter(std::shared_ptr<SaveStore> store, Timing timing);
    // Waits for the writer up to the given time, then lets it go on by itself if still busy.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Queues the account snapshot for the store; returns its ticket.
    std::uint64_t submit(std::vector<std::uint8_t> bytes, Report report = nullptr);
    // Queues a write of the file named by key; returns its ticket. Replaces a write of that key not
    // yet begun (whose report then never runs).
    std::uint64_t submit(const std::string& key, Write write, Report report = nullptr);
    // True while a write of that key waits or runs.
    bool isPending(const std::string& key) const;
    // Waits until nothing is queued or being written; false when the time ran out first.
    bool waitIdle(std::chrono::milliseconds timeout);
    // The outcomes finished since the last call, oldest first (replaced writes give none); the
    // report of each runs first, on this thread.
    std::vector<Outcome> takeOutcomes();
    bool idle() const;

    // How long the destructor waits for a write in progress.
    static constexpr std::chrono::milliseconds kQuitWait{10000};

private:
    struct Shared;
    static void run(std::shared_ptr<Shared> shared);

    std::shared_ptr<SaveStore> m_store;
    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
};
