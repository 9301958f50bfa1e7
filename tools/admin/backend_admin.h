#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace admin {

// velor_admin, the operator's tool for the local backend's database in a data folder:
//   velor_admin [--data-dir DIR] game-info set FILE | game-info show | kv get KEY | kv list [PREFIX] | players list
//               | mail add ... | mail list [--to UUID] | mail remove UID (tools/admin/mail_admin.h)
//               | coupon add CODE --grant TEXT ... | coupon list (tools/admin/coupon_admin.h)
//               | ranking add TABLE UUID SCORE PLAYERDATA [--nickname N] [--country C] | ranking list TABLE | ranking clear TABLE
// Runs one command with the arguments after the program's name, printing to out and err. Exits
// 0 when done, 2 on bad input (one line on err naming the argument and the reason; nothing
// written), 1 when the database fails or holds nothing under the key asked.
int runBackendAdmin(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace admin
