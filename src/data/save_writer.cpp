#include "data/save_writer.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

#include "core/nrbf/base64.h"
#include "data/save_store.h"

struct SaveWriter::Shared {
    std::shared_ptr<SaveStore> store;
    mutable std::mutex mutex;
    std::condition_variable wake;  // a snapshot came, or the writer is to stop
    std::condition_variable done;  // the writer went idle
    std::optional<std::pair<std::uint64_t, std::vector<std::uint8_t>>> pending;
    bool busy = false;
    bool stop = false;
    std::uint64_t nextTicket = 1;
    std::vector<Outcome> outcomes;
};

SaveWriter::SaveWriter(std::shared_ptr<SaveStore> store) : m_shared(std::make_shared<Shared>()) {
    m_shared->store = std::move(store);
    m_thread = std::thread(run, m_shared);
}

SaveWriter::~SaveWriter() {
    const bool finished = waitIdle(kQuitWait);
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->stop = true;
    }
    m_shared->wake.notify_all();
    // A write stuck in the file system keeps its own share of the store and ends by itself.
    if (finished) m_thread.join();
    else m_thread.detach();
}

std::uint64_t SaveWriter::submit(std::vector<std::uint8_t> bytes) {
    std::uint64_t ticket = 0;
    {
        std::lock_guard lock(m_shared->mutex);
        ticket = m_shared->nextTicket++;
        m_shared->pending.emplace(ticket, std::move(bytes));
    }
    m_shared->wake.notify_one();
    return ticket;
}

bool SaveWriter::waitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_shared->mutex);
    return m_shared->done.wait_for(lock, timeout, [&] { return !m_shared->busy && !m_shared->pending; });
}

bool SaveWriter::idle() const {
    std::lock_guard lock(m_shared->mutex);
    return !m_shared->busy && !m_shared->pending;
}

std::vector<SaveWriter::Outcome> SaveWriter::takeOutcomes() {
    std::lock_guard lock(m_shared->mutex);
    return std::exchange(m_shared->outcomes, {});
}

void SaveWriter::run(std::shared_ptr<Shared> shared) {
    std::unique_lock lock(shared->mutex);
    for (;;) {
        shared->wake.wait(lock, [&] { return shared->stop || shared->pending; });
        if (!shared->pending) return;  // stopping with nothing left to write
        auto [ticket, bytes] = std::move(*shared->pending);
        shared->pending.reset();
        shared->busy = true;
        lock.unlock();
        Outcome outcome;
        outcome.ticket = ticket;
        try {
            const std::string text = nrbf::toBase64(bytes);
            outcome.written = shared->store->write(text, &outcome.error);
        } catch (const std::exception& e) {
            outcome.error = e.what();
        }
        lock.lock();
        shared->busy = false;
        shared->outcomes.push_back(std::move(outcome));
        if (!shared->pending) shared->done.notify_all();
    }
}
