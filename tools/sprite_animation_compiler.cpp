// Checks the sprite-frame animation sheet and writes it as the resource "SpriteAnimationSheet".
//   sprite_animation_compiler --out FILE --sprites DIR SHEET.tsv
// Every problem is printed as "file:line: reason" and fails the run; nothing is written then.
// A row's PNG strip must be in DIR and hold all of its frames side by side.

#include <cstdio>
#include <string>
#include <vector>

#include "core/sprite_animation_sheet.h"
#include "engine/io/files.h"
#include "tools/tool_args.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: sprite_animation_compiler --out FILE --sprites DIR SHEET.tsv\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const auto args = ToolArgs::parse(argc, argv, {"--out", "--sprites"});
    if (!args || args->inputs.size() != 1) return usage();
    const std::string outPath = args->option("--out");
    const std::string spritesDir = args->option("--sprites");
    const std::string& sheetPath = args->inputs.front();

    std::vector<std::string> errors;
    const auto text = engine::Files::readAll(sheetPath);
    if (!text) errors.push_back(sheetPath + ": cannot be read");
    const auto rows = text ? SpriteAnimationSheet::parse(*text, sheetPath, errors) : std::nullopt;
    for (const SpriteAnimationSheet::Row& row : rows.value_or(std::vector<SpriteAnimationSheet::Row>{})) {
        if (row.file.empty()) continue;
        const std::string where = sheetPath + ":" + std::to_string(row.line) + ": ";
        const auto bytes = engine::Files::readAll(spritesDir + "/" + row.file);
        if (!bytes) errors.push_back(where + "the file '" + row.file + "' is not in " + spritesDir);
        else if (const std::string why = SpriteAnimationSheet::checkPicture(row, *bytes); !why.empty()) errors.push_back(where + why);
    }
    if (!errors.empty()) {
        for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        return 1;
    }
    std::string error;
    if (!engine::Files::writeAllAtomic(outPath, *text, &error)) {
        std::fprintf(stderr, "%s: cannot be written: %s\n", outPath.c_str(), error.c_str());
        return 1;
    }
    std::printf("sprite_animation_compiler: %zu animations\n", rows->size());
    return 0;
}
