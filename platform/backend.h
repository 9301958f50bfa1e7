#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The hosted backend's key-value storage, as the game calls it. Answers may come later and in any
// order; every call gets exactly one answer.
class Backend {
public:
    virtual ~Backend() = default;
    // Stores value under key; done hears whether it was stored.
    virtual void setValue(const std::string& key, const std::string& value, bool isPrivate, std::function<void(bool)> done) = 0;
    // Reads the value under key; done hears whether the read succeeded and the value (empty when
    // nothing is stored under the key).
    virtual void getValue(const std::string& key, std::function<void(bool, std::string)> done) = 0;

    // The backend the game uses; a LocalBackend until start-up sets another.
    static Backend& current();
    // Takes no ownership; nullptr goes back to the built-in local backend.
    static void setCurrent(Backend* backend);
};

// The local backend. Stand-in: values live in memory for one run, answers are queued and handed out
// by deliver() (the game delivers them one frame later), and any call can be made to fail (comes
// with the hosted backend).
class LocalBackend : public Backend {
public:
    void setValue(const std::string& key, const std::string& value, bool isPrivate, std::function<void(bool)> done) override;
    void getValue(const std::string& key, std::function<void(bool, std::string)> done) override;

    // Runs the queued answers, last queued first when reversed (answers arrive in any order).
    // Answers queued while delivering wait for the next call. Returns how many ran.
    std::size_t deliver(bool reversed = false);
    std::size_t pendingCount() const { return m_pending.size(); }

    // When set, the game delivers the answers one frame after the call; tests clear it to deliver
    // them themselves.
    bool autoDeliver = true;
    // Makes a call fail when the predicate says so for its key; empty clears it.
    std::function<bool(const std::string& key)> failWhen;
    // Every value stored, by key.
    std::map<std::string, std::string> values;

private:
    std::vector<std::function<void()>> m_pending;
};

}  // namespace platform
