// Compiles the balance sheets of assets/balance into the resource "BalanceData". Usage:
//   balance_compiler --out FILE SHEET.tsv...
// Every problem is printed as "file:line: reason" and fails the run; nothing is written then.

#include <cstdio>
#include <string>
#include <vector>

#include "data/balance_manager.h"
#include "engine/io/files.h"
#include "tools/sheets/balance_sheet_compiler.h"
#include "tools/tool_args.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: balance_compiler --out FILE SHEET.tsv...\n");
    // Status 2 marks a wrong command line, apart from the 1 returned for faulty sheets or a failed
    // write.
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const auto args = ToolArgs::parse(argc, argv, {"--out"});
    if (!args) return usage();
    const std::string outPath = args->option("--out");
    const std::vector<std::string>& sheets = args->inputs;

    BalanceSheetCompiler compiler;
    std::vector<std::string> errors;
    for (const auto& path : sheets) {
        if (auto text = engine::Files::readAll(path)) {
            compiler.add(path, *text);
        } else {
            // The loop goes on so that one run names all unreadable paths. The build is skipped
            // then, because the unread sheets would be reported a second time as missing.
            errors.push_back(path + ": cannot be read");
        }
    }
    std::string text;
    if (errors.empty()) {
        const auto data = compiler.build();
        // Replaces the list without loss, since it was empty on entering this branch. It also
        // brings in what add() recorded, such as two sheets with the same file name.
        errors = compiler.errors();
        if (data) {
            text = BalanceManager::writeBalanceData(data);
            std::string reason;
            const auto back = BalanceManager::readBalanceData(text, reason);
            // The text is parsed again and compared with the tables in memory, so a value the
            // format cannot carry stops the run before the output file is touched. Testing back
            // first keeps the comparison from dereferencing an empty result.
            if (!back || !record::equals(*back, *data)) errors.push_back("BalanceData: the written tables do not read back: " + reason);
        }
    }
    if (!errors.empty()) {
        for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        return 1;
    }
    std::string error;
    if (!engine::Files::writeAllAtomic(outPath, text, &error)) {
        std::fprintf(stderr, "%s: cannot be written: %s\n", outPath.c_str(), error.c_str());
        return 1;
    }
    std::printf("balance_compiler: %zu sheets, %zu bytes\n", sheets.size(), text.size());
    return 0;
}
