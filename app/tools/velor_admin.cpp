// The operator's tool for the local backend's database in a data folder.
//   velor_admin [--data-dir DIR] game-info set FILE | game-info show | kv get KEY | kv list [PREFIX] | players list
//               | mail add (--to UUID | --all) --item CODE --count N [--expire-sec S] [--message TEXT]
//               | mail list [--to UUID] | mail remove UID
// Exits 2 on bad input (one line naming the argument and the reason, nothing written) and 1 when
// the database fails or holds nothing under the key asked.
#include <iostream>
#include <string>
#include <vector>

#include "tools/admin/backend_admin.h"

int main(int argc, char** argv) {
    return admin::runBackendAdmin(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
