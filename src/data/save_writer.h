#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class SaveStore;

// Writes saves through a save store on a thread of its own, one at a time: the caller hands over
// the record's byte form and goes on; the Base64 text, the store's verifying decode, the write,
// the sync and the renames happen on the writer. A snapshot still waiting when a newer one comes
// is dropped for the newer one. Outcomes are collected by the caller's thread.
class SaveWriter {
public:
    // How one handed-over save ended.
    struct Outcome {
        std::uint64_t ticket = 0;
        bool written = false;
        std::string error;
    };

    explicit SaveWriter(std::shared_ptr<SaveStore> store);
    // Waits for the writer up to the given time, then lets it go on by itself if still busy.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Queues the snapshot for writing; returns its ticket. Replaces a snapshot not yet begun.
    std::uint64_t submit(std::vector<std::uint8_t> bytes);
    // Waits until nothing is queued or being written; false when the time ran out first.
    bool waitIdle(std::chrono::milliseconds timeout);
    // The outcomes finished since the last call, oldest first (dropped snapshots give none).
    std::vector<Outcome> takeOutcomes();
    bool idle() const;

    // How long the destructor waits for a write in progress.
    static constexpr std::chrono::milliseconds kQuitWait{10000};

private:
    struct Shared;
    static void run(std::shared_ptr<Shared> shared);

    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
};
