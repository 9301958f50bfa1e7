/*
 * Keeps the pointer to the backend in use and turns each local call into a closure that deliver()
 * runs later. Whether a call fails is settled when it is made, but values is touched only when its
 * closure runs.
 */
#include "platform/backend.h"

#include <utility>

namespace platform {

namespace {

Backend*& currentBackend() {
    static Backend* backend = nullptr;
    return backend;
}

LocalBackend& localBackend() {
    static LocalBackend backend;
    return backend;
}

}  // namespace

Backend& Backend::current() {
    Backend* backend = currentBackend();
    return backend != nullptr ? *backend : localBackend();
}

void Backend::setCurrent(Backend* backend) { currentBackend() = backend; }

void LocalBackend::setValue(const std::string& key, const std::string& value, bool /*isPrivate*/, std::function<void(bool)> done) {
    const bool fails = failWhen && failWhen(key);
    m_pending.emplace_back([this, key, value, fails, done = std::move(done)] {
        if (!fails) values[key] = value;
        if (done) done(!fails);
    });
}

void LocalBackend::getValue(const std::string& key, std::function<void(bool, std::string)> done) {
    const bool fails = failWhen && failWhen(key);
    m_pending.emplace_back([this, key, fails, done = std::move(done)] {
        std::string value;
        if (!fails) {
            const auto it = values.find(key);
            if (it != values.end()) value = it->second;
        }
        if (done) done(!fails, std::move(value));
    });
}

std::size_t LocalBackend::deliver(bool reversed) {
    std::vector<std::function<void()>> now = std::move(m_pending);
    m_pending.clear();
    if (reversed) {
        // Order changes results: a setValue followed by a getValue of the same new key, run in
        // reverse, answers the read with success and an empty value, because the store has not
        // happened yet.
        for (auto it = now.rbegin(); it != now.rend(); ++it) (*it)();
    } else {
        for (auto& answer : now) answer();
    }
    return now.size();
}

}  // namespace platform
