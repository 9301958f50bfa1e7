#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Stand-in: keeps each mail the game prepares as a text file in the data folder's "outbox", where
// the player can read and send it (comes with the phone's mail application).
class MailOutbox {
public:
    static constexpr const char* kFolder = "outbox";

    // Writes "To: ", "Subject: ", a blank line and the body (UTF-8) to
    // "outbox/<UTC yyyyMMdd-HHmmss>-<n>.txt" (n from 1, the first free one); its name, or nothing
    // with the reason in error.
    static std::optional<std::string> write(std::string_view to, std::string_view subject, std::string_view body,
                                            std::string* error = nullptr);
    // The path of the newest mail of the outbox (the latest name), or nothing when it is empty.
    static std::optional<std::string> newest();
};

}  // namespace platform
