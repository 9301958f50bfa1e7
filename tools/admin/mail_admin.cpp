/*
 * Checks the words of a mail command and runs the result against the local backend's mailbox.
 * parseMail fills a MailCommand or refuses at the first problem, using the helpers above it to
 * judge item codes and messages, and it writes nothing. runMail trusts those checks and only
 * passes the fields on, so commands should come from parseMail. An empty recipient carries meaning
 * through both: every player when adding, every post when listing.
 */
#include "tools/admin/mail_admin.h"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <ostream>
#include <string_view>

#include "data/game_resources_manager_types.h"
#include "engine/time/date_time.h"
#include "items/inventory_manager_types.h"
#include "items/item_code_string.h"
#include "items/item_manager_types.h"
#include "items/shop_manager_types.h"
#include "platform/local_backend_service.h"
#include "tools/admin/admin_text.h"

namespace admin {

namespace {

// Whether the game reads the code as a reward (an equipment code string for any job).
bool isKnownItemCode(const std::string& code) {
    using item_code_string::memberNamed;
    // Plain codes must be the name of a member in one of these five enums; the first match settles
    // it.
    if (memberNamed<GameResourcesManagerTypes::GameResourceType>(code) || memberNamed<InventoryManagerTypes::InventoryConsumableItemType>(code) ||
        memberNamed<InventoryManagerTypes::InventoryEtcItemType>(code) || memberNamed<ItemManagerTypes::ItemType>(code) ||
        memberNamed<ShopManagerTypes::ShopProductType>(code))
        return true;
    // An equipment code string by its form: seven fields, the first naming a family. Its level and
    // reinforcement ranges come from the balance tables, which this tool does not load.
    std::size_t fields = 1;
    // Fields are one more than the colons, so seven fields means exactly six colons.
    for (const char c : code) fields += c == ':' ? 1 : 0;
    // Without a colon find gives npos and head is the whole code, which the field count then
    // refuses.
    const std::string head = code.substr(0, code.find(':'));
    const bool family = head.find("MyWeapon") != std::string::npos || memberNamed<item_code_string::WeaponKind::WeaponClassType>(head) ||
                        memberNamed<item_code_string::ArmorKind::ArmorSlotType>(head) ||
                        memberNamed<item_code_string::AccessoryKind::AccessorySlotType>(head);
    return fields == 7 && family;
}

// Tabs and line breaks count as control characters too. The cast lets UTF-8 bytes from 0x80 up
// through where char is signed.
bool hasControl(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    return false;
}

// Why the game would skip the message, or empty.
std::string messageProblem(std::string_view text) {
    if (hasControl(text)) return "holds control characters";
    std::size_t entry = 1;
    // Walks the entries between "#" marks, counting from 1. "en,Hi,Text#de,Hallo" passes entry 1
    // with two commas, then reports entry 2 as having 2 pieces. A comma inside a title or message
    // counts as a separator, and a trailing "#" leaves an empty last entry that is refused.
    for (std::size_t from = 0;; ++entry) {
        const std::size_t end = text.find('#', from);
        const std::string_view piece = text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
        std::size_t commas = 0;
        for (const char c : piece) commas += c == ',' ? 1 : 0;
        if (commas != 2)
            return "entry " + std::to_string(entry) + " has " + std::to_string(commas + 1) +
                   " pieces; each entry is LANGUAGE,TITLE,MESSAGE, entries joined by #";
        if (end == std::string_view::npos) return {};
        from = end + 1;
    }
}

}  // namespace

std::optional<MailCommand> parseMail(const std::vector<std::string>& words, std::string& argument, std::string& reason) {
    MailCommand command;
    const auto refuse = [&](const std::string& a, const std::string& r) {
        argument = a;
        reason = r;
        return std::nullopt;
    };
    if (words.size() < 2) return refuse("mail", "missing; expected mail add, mail list or mail remove UID");
    command.action = words[1];
    // Handled before the option loop because remove takes a bare UID rather than options.
    if (command.action == "remove") {
        if (words.size() != 3) return refuse("mail remove", "the form is mail remove UID");
        if (!platform::LocalBackendService::isAcceptableKey(words[2]) || words[2].empty())
            return refuse(printable(words[2]), "a uid is 1 to 256 bytes without control characters");
        command.uid = words[2];
        return command;
    }
    if (command.action != "add" && command.action != "list") return refuse("mail " + command.action, "unknown command; expected mail add, list or remove");
    bool all = false;
    bool hasItem = false;
    bool hasCount = false;
    for (std::size_t i = 2; i < words.size(); ++i) {
        const std::string& option = words[i];
        const bool takesValue = option == "--to" || option == "--item" || option == "--count" || option == "--expire-sec" || option == "--message";
        // --to is the one option that list shares with add; the others are refused under list.
        const bool forAdd = option != "--to";
        // --all takes no value, so it is dealt with before the step that reads one. Under list it
        // falls through to the unknown option refusal.
        if (option == "--all" && command.action == "add") {
            all = true;
            continue;
        }
        if (!takesValue || (forAdd && command.action != "add"))
            return refuse(printable(option), command.action == "add" ? "unknown option; the form is mail add (--to UUID | --all) --item CODE --count N "
                                                                       "[--expire-sec S] [--message TEXT]"
                                                                     : "unknown option; the form is mail list [--to UUID]");
        if (i + 1 >= words.size()) return refuse(option, "expected a value after it, found nothing");
        const std::string& value = words[++i];
        if (option == "--to") {
            if (value.empty() || !platform::LocalBackendService::isAcceptableKey(value))
                return refuse(printable(value), "a player id is 1 to 256 bytes without control characters");
            command.recipient = value;
        } else if (option == "--item") {
            if (!isKnownItemCode(value)) return refuse(printable(value), "no item code the game recognises");
            command.itemCode = value;
            hasItem = true;
        } else if (option == "--count") {
            const auto n = wholeNumber(value, 1, 2147483647);
            if (!n) return refuse(printable(value), "a count is a whole number from 1 to 2147483647");
            command.itemCount = *n;
            hasCount = true;
        } else if (option == "--expire-sec") {
            const auto n = wholeNumber(value, 1, platform::LocalBackendService::kMaxMailSeconds);
            if (!n) return refuse(printable(value), "an expiry is a whole number of seconds from 1 to 315360000 (ten years)");
            command.expireSeconds = *n;
        } else {
            // An empty message equals the default of no message. It has to skip the check, which
            // would see one entry with one piece and refuse it.
            if (!value.empty())
                if (const std::string problem = messageProblem(value); !problem.empty()) return refuse("--message", problem);
            command.message = value;
        }
    }
    // list needs none of the required options below, and without --to its recipient stays empty,
    // which selects every post.
    if (command.action == "list") return command;
    // True when both or neither were given: with both it compares true to true, with neither false
    // to false. This relies on --to refusing an empty id above, so a non-empty recipient proves
    // that --to was given.
    if (all == !command.recipient.empty()) return refuse("mail add", "give exactly one of --to UUID and --all");
    if (!hasItem) return refuse("mail add", "missing --item CODE");
    if (!hasCount) return refuse("mail add", "missing --count N");
    return command;
}

// Any action other than add or remove is run as list.
int runMail(const MailCommand& command, platform::LocalBackendService& service, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto failed = [&err](const std::string& why) {
        err << "velor_admin: " << why << "\n";
        return 1;
    };
    if (command.action == "add") {
        const auto uid = service.addMail(command.recipient, command.itemCode, command.itemCount, command.message, command.expireSeconds, error);
        if (!uid) return failed(error);
        out << *uid << "\n";
        return 0;
    }
    if (command.action == "remove") {
        if (service.removeMail(command.uid, error)) return 0;
        // An empty error after a failed removal means that no post has this uid; otherwise the
        // text is the database's failure.
        return failed(error.empty() ? "no post '" + command.uid + "'" : error);
    }
    const auto posts = service.mail(command.recipient, error);
    if (!posts) return failed(error);
    for (const auto& post : *posts) {
        // expireAt is in milliseconds since 1970, unlike the command's expireSeconds, which is a
        // length of time; 0 means no expiry in both.
        const std::string expiry =
            post.expireAt == 0 ? "never"
                               : engine::DateTime::fromTimePoint(std::chrono::system_clock::time_point(std::chrono::milliseconds(post.expireAt))).toString();
        out << post.uid << "\t" << (post.recipient.empty() ? "*" : printable(post.recipient)) << "\t" << printable(post.itemCode) << "\t"
            << post.itemCount << "\t" << expiry << "\t" << post.uses << "\t" << printable(post.message) << "\n";
    }
    return 0;
}

}  // namespace admin
