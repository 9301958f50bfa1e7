// Compiles the text sheets of assets/texts into the resources "I18NData", "LocalI18N" and
// "ChatSwearList", the name list into "AINameList" and the fixed simulated players into
// "FixedAINameList". Usage:
//   i18n_compiler --out DIR --local LOCAL.tsv --swear WORDS.txt --names NAMES.txt --fixed FIXED.txt SHEET.tsv...
// Every problem is printed as "file:line: reason" and fails the run; nothing is written then.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/i18n_data.h"
#include "engine/io/files.h"
#include "tools/sheets/i18n_sheet_reader.h"
#include "tools/tool_args.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: i18n_compiler --out DIR --local LOCAL.tsv --swear WORDS.txt --names NAMES.txt --fixed FIXED.txt "
                         "SHEET.tsv...\n");
    // Differs from the 1 used for faulty input, so a build script can tell a wrong call from a
    // wrong sheet.
    return 2;
}

// On failure the path is added to errors and out stays as it was. The callers use the result to
// skip parsing, so an unreadable file gives one message and not further ones about its empty text.
bool readFile(const std::string& path, std::string& out, std::vector<std::string>& errors) {
    auto bytes = engine::Files::readAll(path);
    if (!bytes) {
        errors.push_back(path + ": cannot be read");
        return false;
    }
    out = std::move(*bytes);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const auto args = ToolArgs::parse(argc, argv, {"--out", "--local", "--swear", "--names", "--fixed"});
    if (!args) return usage();
    const std::string outDir = args->option("--out");
    const std::string localPath = args->option("--local");
    const std::string swearPath = args->option("--swear");
    const std::string namesPath = args->option("--names");
    const std::string fixedPath = args->option("--fixed");
    const std::vector<std::string>& sheets = args->inputs;

    std::vector<std::string> errors;
    // The sheets share one reader, so their keys land in a single table. The local sheet gets a
    // reader of its own below, which keeps its keys out of I18NData and its errors and key count
    // separate.
    I18NSheetReader main;
    for (const auto& path : sheets) {
        std::string text;
        if (readFile(path, text, errors)) main.add(path, text);
    }
    // Copied once, after the last add(), because the reader gathers its errors across the sheets.
    // Copying inside the loop would repeat the earlier ones.
    errors.insert(errors.end(), main.errors().begin(), main.errors().end());

    I18NSheetReader local;
    std::string localText;
    if (readFile(localPath, localText, errors)) local.add(localPath, localText);
    errors.insert(errors.end(), local.errors().begin(), local.errors().end());

    std::string swearText, swearList;
    if (readFile(swearPath, swearText, errors)) prepareSwearList(swearPath, swearText, swearList, errors);
    std::string namesText, nameList;
    if (readFile(namesPath, namesText, errors)) prepareNameList(namesPath, namesText, nameList, errors);
    std::string fixedText, fixedList;
    // Has to follow prepareNameList, because it is handed the finished nameList along with the
    // fixed players' text. If the names could not be read the list is still empty here, but errors
    // is then filled and the run fails anyway.
    if (readFile(fixedPath, fixedText, errors)) prepareFixedNameList(fixedPath, fixedText, nameList, fixedList, errors);

    // Without a final line feed the local table gets no empty key.
    while (!localText.empty() && localText.back() == '\n') localText.pop_back();

    std::string i18nData;
    // Encoding starts only when the inputs had no problem. The result is decoded and compared with
    // the table it came from, so text that the format cannot carry is found here and not when the
    // resource is loaded.
    if (errors.empty()) {
        i18nData = writeI18NData(main.table());
        std::string reason;
        const auto back = readI18NData(i18nData, reason);
        if (!back || !(*back == main.table())) errors.push_back("I18NData: the written table does not read back: " + reason);
    }
    if (!errors.empty()) {
        for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        return 1;
    }

    // Comes after the last check, so a run with faulty input does not leave a new, empty directory
    // behind.
    engine::Files::createDirectories(outDir);
    // Pairs each resource name, which is also the file name inside outDir, with a pointer to its
    // content, so the texts are not copied. The strings must not change or go out of scope before
    // the loop ends.
    const std::pair<const char*, const std::string*> outputs[] = {
        {"I18NData", &i18nData}, {"LocalI18N", &localText}, {"ChatSwearList", &swearList}, {"AINameList", &nameList},
        {"FixedAINameList", &fixedList}};
    for (const auto& [name, content] : outputs) {
        std::string error;
        const std::string path = (std::filesystem::path(outDir) / name).string();
        if (!engine::Files::writeAllAtomic(path, *content, &error)) {
            std::fprintf(stderr, "%s: cannot be written: %s\n", path.c_str(), error.c_str());
            return 1;
        }
    }
    std::printf("i18n_compiler: %zu keys from %zu sheets, %zu local keys\n", main.table().size(), sheets.size(),
                local.table().size());
    return 0;
}
