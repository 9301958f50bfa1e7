/*
 * Carries out one velor_admin command on the local backend's store. runBackendAdmin() has parse()
 * check the whole command line, including the contents of a game information file, and run() opens
 * the store just when that succeeded, so a refused command leaves the store untouched. The checked
 * values travel between the two in a Command, and run() relies on the word counts that parse() has
 * enforced. Mail and coupon commands are parsed and run by their own modules. Results go to out
 * and complaints to err, with exit code 2 for a refused command line and 1 for a failure in run()
 * itself.
 */
#include "tools/admin/backend_admin.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/io/files.h"
#include "online/server_manager.h"
#include "platform/local_backend_service.h"
#include "tools/admin/admin_text.h"
#include "tools/admin/coupon_admin.h"
#include "tools/admin/mail_admin.h"

namespace admin {

namespace {

// Both game-info commands use this key, so "kv get" with the same key shows the same text.
constexpr const char* kGameInformationKey = "GAME_INFORMATION";
constexpr const char* kUsage =
    "usage: velor_admin [--data-dir DIR] game-info set FILE | game-info show | kv get KEY | kv list [PREFIX] | players list\n"
    "       | mail add (--to UUID | --all) --item CODE --count N [--expire-sec S] [--message TEXT] | mail list [--to UUID]\n"
    "       | mail remove UID | ranking add TABLE UUID SCORE PLAYERDATA [--nickname N] [--country C] | ranking list TABLE\n"
    "       | ranking clear TABLE | coupon add CODE --grant TEXT [--count N] [--uses N] [--until DATE] | coupon list";

// Where the text stops being UTF-8 (overlong forms and surrogates included), or nothing.
std::optional<std::size_t> firstBadUtf8(std::string_view text) {
    // Decodes one character at a time, and a bad one is reported at its first byte. The bytes e2
    // 82 ac have a lead that announces three bytes and carries 2, and the following bytes make
    // that 0x82 and then 0x20ac.
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        unsigned least = 0;
        unsigned code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The lead byte gives the length, its own payload bits and the smallest code that needs
        // this length. A stray continuation byte, or a lead from 0xf8 up, fits none of the three
        // forms.
        if ((c & 0xe0) == 0xc0) length = 2, least = 0x80, code = c & 0x1f;
        else if ((c & 0xf0) == 0xe0) length = 3, least = 0x800, code = c & 0x0f;
        else if ((c & 0xf8) == 0xf0) length = 4, least = 0x10000, code = c & 0x07;
        else return i;
        // A character cut off by the end of the text is bad as well, and this test keeps the loop
        // below from reading past the end.
        if (i + length > text.size()) return i;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) return i;
            code = (code << 6) | (next & 0x3f);
        }
        // The smallest code catches overlong forms: c0 80 decodes to 0, which is under 0x80. ed a0
        // 80 gives 0xd800, a surrogate, and f4 90 80 80 gives 0x110000, past the last code.
        if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return i;
        i += length;
    }
    return std::nullopt;
}

// Printed as "argument: reason" when a check fails. The functions that fill it signal the failure
// by returning nothing, so its contents mean something just in that case.
struct Refusal {
    std::string argument;
    std::string reason;
};

// The operator's game information file as the stored text (compact JSON), or why it is refused.
std::optional<std::string> readGameInformation(const std::string& file, Refusal& refusal) {
    // Set first so that each refusal below names the file. After a success it is left filled and
    // is not read.
    refusal.argument = file;
    bool tooLarge = false;
    // The limit is the largest value the backend stores, so a file that is too big is refused
    // before it is parsed.
    const std::optional<std::string> text = engine::Files::readAll(file, platform::LocalBackendService::kMaxValueBytes, &tooLarge);
    // Asked before the test for missing text, so that an oversized file is reported by its size
    // and not as unreadable.
    if (tooLarge) {
        refusal.reason = "larger than 1 MiB";
        return std::nullopt;
    }
    if (!text) {
        refusal.reason = engine::Files::directoryExists(file) ? "a folder, not a file" : "cannot be read";
        return std::nullopt;
    }
    // Checked ahead of the parser to give the operator the offset of the bad byte, counted from 0.
    // It also matters for dump() at the end, which throws on text that is not UTF-8.
    if (const auto bad = firstBadUtf8(*text)) {
        refusal.reason = "not UTF-8 (byte " + std::to_string(*bad) + ")";
        return std::nullopt;
    }
    // The ordered form keeps the keys in the order of the file, where plain nlohmann::json would
    // sort them. Both share the same exception type, so the handler below catches this parser's
    // errors.
    nlohmann::ordered_json document;
    try {
        document = nlohmann::ordered_json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        refusal.reason = std::string("not JSON: ") + e.what();
        return std::nullopt;
    }
    if (!document.is_object()) {
        refusal.reason = std::string("not one JSON object but ") + (document.is_array() ? "an array" : "a single value");
        return std::nullopt;
    }
    // The game's own reader: a record it cannot use is never stored.
    std::string reason;
    if (!ServerManager::GameInformationData::read(*text, reason)) {
        refusal.reason = "Cannot load Game Information: " + reason;
        return std::nullopt;
    }
    // What is stored is the parsed document written out again, without the file's spacing and line
    // breaks.
    return document.dump();
}

// The checked command line.
struct Command {
    // Empty means that --data-dir was not given, and run() then keeps the default data path.
    std::string dataDir;
    // The words left once the options are taken out. For mail and coupon their own options stay in
    // here, for parseMail() and parseCoupon() to read.
    std::vector<std::string> words;
    std::string storedText;  // game-info set
    MailCommand mail;
    CouponCommand coupon;
    // ranking add
    std::optional<std::string> nickname;
    // The default also stands for "not given" in the last check of parse(), so the two have to
    // change together.
    std::string country = "None";
    std::int32_t score = 0;
};

// A whole decimal number in the 32-bit range, nothing else.
std::optional<std::int32_t> wholeScore(const std::string& text) {
    std::int32_t n = 0;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, n);
    // An empty text, a number out of range and trailing characters are all refused: 2147483647
    // passes, while 2147483648 and "12x" do not. A leading plus sign is refused too, since
    // from_chars does not accept one.
    if (text.empty() || ec != std::errc{} || at != end) return std::nullopt;
    return n;
}

// Works in two passes: the first takes the options out wherever they stand, the second checks the
// remaining words against the command's form. Nothing is written here, though game-info set reads
// its file.
std::optional<Command> parse(const std::vector<std::string>& args, Refusal& refusal) {
    Command command;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // After "mail" and "coupon" the options are the mail command's own (tools/admin/mail_admin.h).
        const bool mailWords = !command.words.empty() && (command.words[0] == "mail" || command.words[0] == "coupon");
        if (a == "--data-dir") {
            // An empty folder is refused because an empty dataDir would later read as the option
            // not being given.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                refusal = {a, "expected a folder after it, found nothing"};
                return std::nullopt;
            }
            // Stepping i forward uses up the value, so it is not taken for a command word in the
            // next round.
            command.dataDir = args[++i];
        } else if ((a == "--nickname" || a == "--country") && !mailWords) {
            if (i + 1 >= args.size()) {
                refusal = {a, "expected a text after it, found nothing"};
                return std::nullopt;
            }
            if (a == "--nickname") command.nickname = args[++i];
            else command.country = args[++i];
        } else if (a.size() > 1 && a[0] == '-' && !mailWords) {
            refusal = {a, "unknown option (--data-dir DIR, and for ranking add --nickname N and --country C)"};
            return std::nullopt;
        } else {
            command.words.push_back(a);
        }
    }
    const std::vector<std::string>& w = command.words;
    // Checks the number of words, command names included, and fills the refusal. "game-info show
    // extra" has three words where two are allowed and names "extra", while "game-info set" has
    // too few and names the command itself. It reads w[0], so it must not be called before the
    // test for an empty list below.
    const auto expectCount = [&](std::size_t least, std::size_t most, const char* form) {
        if (w.size() >= least && w.size() <= most) return true;
        const std::string said = w[0] + (w.size() > 1 ? " " + w[1] : "");
        refusal = {w.size() > most ? w[most] : said, std::string(w.size() > most ? "unexpected argument; the form is " : "missing argument; the form is ") + form};
        return false;
    };
    if (w.empty()) {
        refusal = {"COMMAND", "missing; expected game-info, kv, players, mail, ranking or coupon"};
        return std::nullopt;
    }
    // Empty when the command stands alone. That matches none of the full forms, so the branch near
    // the end can list what may follow.
    const std::string what = w.size() > 1 ? w[1] : "";
    if (w[0] == "game-info" && what == "set") {
        if (!expectCount(3, 3, "game-info set FILE")) return std::nullopt;
        // The file is read and checked while parsing, so a bad one is refused before the store is
        // opened.
        const auto text = readGameInformation(w[2], refusal);
        if (!text) return std::nullopt;
        command.storedText = *text;
    } else if (w[0] == "game-info" && what == "show") {
        if (!expectCount(2, 2, "game-info show")) return std::nullopt;
    } else if (w[0] == "kv" && (what == "get" || what == "list")) {
        if (what == "get" && !expectCount(3, 3, "kv get KEY")) return std::nullopt;
        if (what == "list" && !expectCount(2, 3, "kv list [PREFIX]")) return std::nullopt;
        // Three words mean a key for get or a prefix for list, and a prefix is held to the same
        // rule as a key.
        if (w.size() == 3 && !platform::LocalBackendService::isAcceptableKey(w[2])) {
            refusal = {printable(w[2]), "a key is at most 256 bytes without control characters"};
            return std::nullopt;
        }
    } else if (w[0] == "mail") {
        // Fills the argument and the reason itself, so there is nothing to add on failure.
        const auto mail = parseMail(w, refusal.argument, refusal.reason);
        if (!mail) return std::nullopt;
        command.mail = *mail;
    } else if (w[0] == "coupon") {
        const auto coupon = parseCoupon(w, refusal.argument, refusal.reason);
        if (!coupon) return std::nullopt;
        command.coupon = *coupon;
    } else if (w[0] == "players" && what == "list") {
        if (!expectCount(2, 2, "players list")) return std::nullopt;
    } else if (w[0] == "ranking" && (what == "add" || what == "list" || what == "clear")) {
        if (what == "add" && !expectCount(6, 6, "ranking add TABLE UUID SCORE PLAYERDATA [--nickname N] [--country C]")) return std::nullopt;
        if (what != "add" && !expectCount(3, 3, what == "list" ? "ranking list TABLE" : "ranking clear TABLE")) return std::nullopt;
        // Checks the table, and for add the uuid too: list and clear have three words, so the loop
        // ends after w[2]. With add's six words the limit of 4 keeps the score and the player data
        // out, which have their own checks below.
        for (std::size_t k = 2; k < std::min<std::size_t>(w.size(), 4); ++k)
            if (w[k].empty() || !platform::LocalBackendService::isAcceptableKey(w[k])) {
                refusal = {printable(w[k]), "a table id or uuid is 1 to 256 bytes without control characters"};
                return std::nullopt;
            }
        if (what == "add") {
            const auto score = wholeScore(w[4]);
            if (!score) {
                refusal = {printable(w[4]), "the score is a whole number in the 32-bit range"};
                return std::nullopt;
            }
            command.score = *score;
            // Six pieces need five separators, as in a:b:c:d:e:f. Just the colons are counted, so
            // a piece may be empty.
            if (std::count(w[5].begin(), w[5].end(), ':') != platform::LocalBackendService::kPlayerDataPieces - 1) {
                refusal = {printable(w[5]), "the player data is six pieces joined by ':'"};
                return std::nullopt;
            }
        }
    } else if (w[0] == "game-info" || w[0] == "kv" || w[0] == "players" || w[0] == "ranking") {
        // Reached when the first word is known but the second is missing or wrong, which is why
        // this branch has to come after the full forms.
        const char* forms = w[0] == "game-info" ? "set FILE or show"
                            : w[0] == "kv"      ? "get KEY or list [PREFIX]"
                            : w[0] == "ranking" ? "add, list or clear"
                                                : "list";
        refusal = {w[0] + (what.empty() ? "" : " " + what), std::string("unknown command; expected ") + w[0] + " " + forms};
        return std::nullopt;
    } else {
        refusal = {w[0], "unknown command (game-info, kv, players, mail, ranking, coupon)"};
        return std::nullopt;
    }
    // The options may stand before the command word, so it is not known until here whether they
    // belong to it. "--nickname N players list" is refused at this point.
    if ((command.nickname || command.country != "None") && !(w[0] == "ranking" && what == "add")) {
        refusal = {command.nickname ? "--nickname" : "--country", "only for ranking add"};
        return std::nullopt;
    }
    return command;
}

// Opens the store and carries out a command that parse() has accepted. The branches rely on it:
// each command handled here directly has at least two words, so w[1] can be read without a test.
int run(const Command& command, std::ostream& out, std::ostream& err) {
    const auto failed = [&err](const std::string& why) {
        err << "velor_admin: " << why << "\n";
        return 1;
    };
    // Has to come before dataPath() is read, since the folder and the store's file name are built
    // from it.
    if (!command.dataDir.empty()) engine::Files::setDataPath(command.dataDir);
    const std::string folder = engine::Files::dataPath();
    // The folder is made for reading commands too, so a first "kv list" on a new folder does not
    // fail for want of it.
    if (!engine::Files::createDirectories(folder)) return failed("cannot create the data folder " + folder);
    platform::LocalBackendService service(folder + "/" + platform::LocalBackendService::kFileName);
    // Notices are printed even when the store is usable, and to err, so they do not mix with a
    // listing on out.
    for (const std::string& notice : service.notices()) err << "velor_admin: " << notice << "\n";
    if (!service.isAvailable()) return 1;

    const std::vector<std::string>& w = command.words;
    if (w[0] == "mail") return runMail(command.mail, service, out, err);
    if (w[0] == "coupon") return runCoupon(command.coupon, service, out, err);
    std::string error;
    if (w[0] == "game-info" && w[1] == "set") {
        if (!service.put(kGameInformationKey, command.storedText, error)) return failed(error);
        return 0;
    }
    // "game-info set" has returned above, so game-info can just mean show here and shares the path
    // of "kv get".
    if (w[0] == "game-info" || (w[0] == "kv" && w[1] == "get")) {
        const std::string key = w[0] == "game-info" ? kGameInformationKey : w[2];
        const std::optional<std::string> value = service.value(key, error);
        // A failed read and a missing key both come without a value, and the error text tells them
        // apart. It is therefore tested first.
        if (!error.empty()) return failed(error);
        if (!value) return failed("nothing is stored under '" + key + "'");
        // The value goes out as stored, without printable(), so the output can be saved and used
        // again as it is.
        out << *value << "\n";
        return 0;
    }
    if (w[0] == "kv") {
        const auto keys = service.keys(w.size() > 2 ? w[2] : "", error);
        if (!keys) return failed(error);
        // Keys are escaped so that each stays on its line, with the size after a tab.
        for (const auto& entry : *keys) out << printable(entry.key) << "\t" << entry.size << "\n";
        return 0;
    }
    if (w[0] == "ranking" && w[1] == "add") {
        const nlohmann::json answer = service.recordRanking(w[2], w[3], command.country, command.score, w[5],
                                                            command.nickname ? &*command.nickname : nullptr);
        if (answer["status"] == platform::LocalBackendService::kSuccess) return 0;
        // The reason is the more telling text, but an answer need not carry one, and then the
        // status is shown instead.
        return failed(answer.contains("reason") ? answer["reason"].get<std::string>() : answer["status"].get<std::string>());
    }
    if (w[0] == "ranking" && w[1] == "list") {
        // Filled by the call but not printed in the listing.
        int total = 0;
        const auto entries = service.rankingEntries(w[2], -1, total, error);
        if (!entries) return failed(error);
        // The text columns go through printable(): a tab or line break inside a nickname would
        // otherwise shift the columns or split the row.
        for (const auto& e : *entries)
            out << e.ranking << "\t" << printable(e.uuid) << "\t" << e.score << "\t" << printable(e.country) << "\t" << printable(e.nickname)
                << "\t" << printable(e.playerData) << "\n";
        return 0;
    }
    // Add and list have returned above, so this is clear. It reports how many entries went.
    if (w[0] == "ranking") {
        const auto removed = service.clearRanking(w[2], error);
        if (!removed) return failed(error);
        out << "removed " << *removed << "\n";
        return 0;
    }
    // No other command gets this far, so this is "players list".
    const auto players = service.players(error);
    if (!players) return failed(error);
    for (const auto& p : *players)
        out << printable(p.uuid) << "\t" << printable(p.nickname) << "\t" << printable(p.language) << "\t" << p.versionCode << "\t"
            << p.firstStart << "\t" << p.lastStart << "\n";
    return 0;
}

}  // namespace

int runBackendAdmin(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Help counts just as the sole argument. It goes to out with exit code 0, and the store is not
    // opened.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << kUsage << "\n";
        return 0;
    }
    Refusal refusal;
    const std::optional<Command> command = parse(args, refusal);
    if (!command) {
        err << "velor_admin: " << refusal.argument << ": " << refusal.reason << "\n";
        // Tells a script that the command line was refused, apart from the 1 that run() gives for
        // a failed operation.
        return 2;
    }
    return run(*command, out, err);
}

}  // namespace admin
