#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class LocalBackendService;
}

namespace admin {

// velor_admin's coupon commands:
//   coupon add CODE --grant TEXT [--count N] [--uses N] [--until DATE]
//   coupon list
// The grant is what the game reads from the answer: an item code string, a product or package
// name, or an owner text "OWNER#CODE,COUNT#...". A grant the game would read as unreadable is
// refused: an owner piece without a count (a trailing "#" included) or with a count outside 1 to
// 2,147,483,647. The count (default 1) follows the same rule; --uses (default unlimited) is at
// least 1; --until is a UTC date "yyyy/MM/dd[ HH:mm[:ss]]", the last moment the code is valid.
struct CouponCommand {
    std::string action;  // add or list
    std::string code;
    std::string grant;
    std::int64_t count = 1;
    std::int64_t uses = -1;
    std::int64_t validUntil = 0;  // ms since 1970; 0: always
};

// Why the game could not read the grant, or empty.
std::string couponGrantProblem(const std::string& grant);
// The checked words after "coupon" (words[0] is "coupon"), or nothing with the argument and the reason.
std::optional<CouponCommand> parseCoupon(const std::vector<std::string>& words, std::string& argument, std::string& reason);
// Runs it: add prints nothing, list one line a coupon (code, grant, count, uses left or "unlimited",
// valid until in UTC or "always", players who used it). 0 when done, 1 when the database fails or
// the code exists already.
int runCoupon(const CouponCommand& command, platform::LocalBackendService& service, std::ostream& out, std::ostream& err);

}  // namespace admin
