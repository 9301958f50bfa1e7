#pragma once

#include <string>
#include <vector>

namespace platform {

// Hands a URL to whatever the system opens such URLs with.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the URL was handed over; a URL that isAllowed refuses is never handed over.
    virtual bool open(const std::string& url) = 0;

    // Only "https:" and "mailto:" addresses (the scheme in any case) with something after the
    // scheme and no control characters: "file:", "javascript:", "http:" and anything that could
    // read as an option of the opener program are refused.
    static bool isAllowed(const std::string& url);

    // The opener the game uses; a RecordingUrlOpener until the desktop start-up sets another.
    static UrlOpener& current();
    // Takes no ownership; nullptr goes back to the built-in recorder.
    static void setCurrent(UrlOpener* opener);
};

// Runs the system opener program with the URL as its one argument, never through a shell.
class DesktopUrlOpener : public UrlOpener {
public:
    explicit DesktopUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    // Waits for the opener program to exit; false when it could not start or failed.
    bool open(const std::string& url) override;

private:
    std::string program_;
};

// Keeps every URL instead of opening it (headless runs and tests).
class RecordingUrlOpener : public UrlOpener {
public:
    bool open(const std::string& url) override {
        if (!isAllowed(url)) return false;
        opened_.push_back(url);
        return true;
    }
    const std::vector<std::string>& opened() const { return opened_; }
    void clear() { opened_.clear(); }

private:
    std::vector<std::string> opened_;
};

}  // namespace platform
