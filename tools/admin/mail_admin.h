#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class LocalBackendService;
}

namespace admin {

// velor_admin's mailbox commands:
//   mail add (--to UUID | --all) --item CODE --count N [--expire-sec S] [--message TEXT]
//   mail list [--to UUID]
//   mail remove UID
// A post the game would skip is refused: an item code it does not recognise, a count outside 1 to
// 2,147,483,647, an expiry outside 1 second to ten years, a message whose entries
// ("LANGUAGE,TITLE,MESSAGE" joined by "#") are not three pieces each. An equipment code string is
// checked by its form only (seven fields, the first naming a family): its ranges are the balance
// tables', which the tool does not load.
struct MailCommand {
    std::string action;  // add, list or remove
    std::string recipient;  // empty: every player (add --all) or every post (list)
    std::string itemCode;
    std::int64_t itemCount = 0;
    std::int64_t expireSeconds = 0;  // 0: never
    std::string message;
    std::string uid;  // remove
};

// The checked words after "mail" (words[0] is "mail"), or nothing with the argument and the reason.
std::optional<MailCommand> parseMail(const std::vector<std::string>& words, std::string& argument, std::string& reason);
// Runs it on the open service: add prints the new uid, list one line a post (uid, recipient or
// "*", item code, count, expiry in UTC or "never", uses, message), remove prints nothing. 0 when
// done, 1 when the database fails or remove finds no such post.
int runMail(const MailCommand& command, platform::LocalBackendService& service, std::ostream& out, std::ostream& err);

}  // namespace admin
