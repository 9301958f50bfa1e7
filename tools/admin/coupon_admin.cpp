/*
 * Turns the words of a coupon command into a checked CouponCommand and then carries it out on the
 * local backend. parseCoupon does the input checking, with couponGrantProblem for the grant, and
 * writes nothing, so a refusal leaves the database as it was. runCoupon does not check the command
 * again, so it must be given one that parseCoupon returned. Bad input comes back through
 * parseCoupon's two text arguments, while database failures go to err from runCoupon.
 */
#include "tools/admin/coupon_admin.h"

#include <charconv>
#include <chrono>
#include <ostream>
#include <string_view>

#include "engine/time/date_time.h"
#include "engine/time/date_time_text.h"
#include "platform/local_backend_service.h"
#include "tools/admin/admin_text.h"

namespace admin {

namespace {

constexpr const char* kAddForm = "the form is coupon add CODE --grant TEXT [--count N] [--uses N] [--until DATE]";

std::string utcText(std::int64_t ms) {
    return engine::DateTime::fromTimePoint(std::chrono::system_clock::time_point(std::chrono::milliseconds(ms))).toString();
}

}  // namespace

// Text without a "#" passes once it is non-empty and free of control characters; its name is not
// looked up. Otherwise each piece after the first "#" is checked, numbered from 1. "OWNER#A,1#"
// passes piece 1, "A,1", then finds piece 2 empty, without a comma, and is refused.
std::string couponGrantProblem(const std::string& grant) {
    if (grant.empty()) return "the grant is empty";
    // The cast keeps UTF-8 bytes from 0x80 up, negative where char is signed, from counting as
    // control characters.
    for (const char c : grant)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "the grant holds control characters";
    const std::size_t first = grant.find('#');
    if (first == std::string::npos) return {};
    std::size_t piece = 1;
    for (std::size_t from = first + 1;; ++piece) {
        const std::size_t end = grant.find('#', from);
        const std::string_view item = std::string_view(grant).substr(from, end == std::string::npos ? std::string::npos : end - from);
        const std::size_t comma = item.find(',');
        if (comma == std::string_view::npos)
            return "owner piece " + std::to_string(piece) + " '" + std::string(item) + "' has no count; each piece is CODE,COUNT";
        if (!wholeNumber(item.substr(comma + 1), 1, 2147483647))
            return "owner piece " + std::to_string(piece) + " '" + std::string(item) + "' has no count from 1 to 2147483647";
        if (end == std::string::npos) return {};
        from = end + 1;
    }
}

std::optional<CouponCommand> parseCoupon(const std::vector<std::string>& words, std::string& argument, std::string& reason) {
    CouponCommand command;
    const auto refuse = [&](const std::string& a, const std::string& r) {
        argument = a;
        reason = r;
        return std::nullopt;
    };
    if (words.size() < 2) return refuse("coupon", "missing; expected coupon add CODE ... or coupon list");
    command.action = words[1];
    if (command.action == "list") {
        if (words.size() != 2) return refuse(printable(words[2]), "unexpected argument; the form is coupon list");
        return command;
    }
    if (command.action != "add") return refuse("coupon " + printable(command.action), "unknown command; expected coupon add or coupon list");
    // A word starting with "--" here means CODE was left out, so an option is not stored as the
    // code.
    if (words.size() < 3 || words[2].rfind("--", 0) == 0) return refuse("coupon add", std::string("missing CODE; ") + kAddForm);
    command.code = words[2];
    if (!platform::LocalBackendService::isAcceptableCouponCode(command.code))
        return refuse(printable(command.code), "a coupon code is 1 to 64 bytes without control characters");
    bool hasGrant = false;
    // Options come in any order, and a repeated one overwrites the earlier value.
    for (std::size_t i = 3; i < words.size(); ++i) {
        const std::string& option = words[i];
        if (option != "--grant" && option != "--count" && option != "--uses" && option != "--until")
            return refuse(printable(option), std::string("unknown option; ") + kAddForm);
        if (i + 1 >= words.size()) return refuse(option, "expected a value after it, found nothing");
        // The next word is the value whatever it looks like, even one starting with "--"; the step
        // of i keeps it from being read as an option.
        const std::string& value = words[++i];
        if (option == "--grant") {
            if (const std::string problem = couponGrantProblem(value); !problem.empty()) return refuse(printable(value), problem);
            command.grant = value;
            hasGrant = true;
        } else if (option == "--count") {
            const auto n = wholeNumber(value, 1, 2147483647);
            if (!n) return refuse(printable(value), "a count is a whole number from 1 to 2147483647");
            command.count = *n;
        } else if (option == "--uses") {
            const auto n = wholeNumber(value, 1, 2147483647);
            if (!n) return refuse(printable(value), "uses are a whole number from 1 to 2147483647");
            command.uses = *n;
        } else {
            const auto date = engine::parseDateTimeText(value);
            if (!date) return refuse(printable(value), "a date is yyyy/MM/dd, yyyy/MM/dd HH:mm or yyyy/MM/dd HH:mm:ss (UTC)");
            // Keeps the parsed ticks but marks them as UTC, so the operator's time zone does not
            // shift the date.
            const auto utc = engine::DateTime(date->ticks(), engine::DateTimeKind::Utc);
            command.validUntil = std::chrono::duration_cast<std::chrono::milliseconds>(utc.toTimePoint().time_since_epoch()).count();
            // 0 already stands for "always", so 1970/01/01 would make a coupon without an end; one
            // second later gives 1000 and is accepted.
            if (command.validUntil <= 0) return refuse(printable(value), "a date after 1970");
        }
    }
    if (!hasGrant) return refuse("coupon add", std::string("missing --grant TEXT; ") + kAddForm);
    return command;
}

int runCoupon(const CouponCommand& command, platform::LocalBackendService& service, std::ostream& out, std::ostream& err) {
    std::string error;
    if (command.action == "add") {
        platform::LocalBackendService::CouponEntry coupon;
        coupon.code = command.code;
        coupon.itemCode = command.grant;
        coupon.itemCount = command.count;
        coupon.usesLeft = command.uses;
        coupon.validUntil = command.validUntil;
        if (service.addCoupon(coupon, error)) return 0;
        err << "velor_admin: " << error << "\n";
        return 1;
    }
    const auto coupons = service.coupons(error);
    // No result means the database failed; an empty list is a success that prints nothing.
    if (!coupons) {
        err << "velor_admin: " << error << "\n";
        return 1;
    }
    // A negative usesLeft, such as the default -1, prints "unlimited"; 0 prints as 0, a coupon
    // used up.
    for (const auto& c : *coupons)
        out << printable(c.code) << "\t" << printable(c.itemCode) << "\t" << c.itemCount << "\t"
            << (c.usesLeft < 0 ? std::string("unlimited") : std::to_string(c.usesLeft)) << "\t"
            << (c.validUntil == 0 ? std::string("always") : utcText(c.validUntil)) << "\t" << c.uses << "\n";
    return 0;
}

}  // namespace admin
