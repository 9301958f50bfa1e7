// Compiles the field templates of assets/fields into the resource "FieldTemplates". Usage:
//   field_compiler --out FILE TEMPLATE.field...
// Each file holds one template named after the file. Every problem is printed as
// "file:line: reason" and fails the run; nothing is written then. Templates without area lines
// get their area cells baked from the platform layout; the routes between platforms are always
// baked here, and every template is then checked by the field validator. Templates that place
// any NPC must place every one of the forty.

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/files.h"
#include "tools/fields/field_validator.h"
#include "tools/tool_args.h"
#include "world/field_route_baker.h"
#include "world/field_template.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: field_compiler --out FILE TEMPLATE.field...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const auto args = ToolArgs::parse(argc, argv, {"--out"});
    if (!args) return usage();
    const std::string outPath = args->option("--out");
    const std::vector<std::string>& files = args->inputs;

    std::vector<std::string> errors;
    std::string text;
    std::set<std::string> seen;
    std::size_t count = 0;
    // The compiled templates with their files, for the checks across templates.
    std::vector<std::pair<std::string, FieldTemplate>> compiled;
    for (const auto& path : files) {
        const auto source = engine::Files::readAll(path);
        if (!source) {
            errors.push_back(path + ": cannot be read");
            continue;
        }
        const std::size_t before = errors.size();
        auto fields = FieldTemplate::parse(path, *source, errors);
        if (errors.size() != before) continue;
        const std::string stem = std::filesystem::path(path).stem().string();
        if (fields.size() != 1 || fields.front().name != stem) {
            errors.push_back(path + ":1: the file must hold exactly one template, named " + stem);
            continue;
        }
        FieldTemplate& field = fields.front();
        if (!seen.insert(field.name).second) {
            errors.push_back(path + ":1: field " + field.name + " is defined twice");
            continue;
        }
        if (!field.moves.empty() || !field.routes.empty()) {
            errors.push_back(path + ":" + std::to_string(field.line) + ": routes are baked by the compiler; remove the 'moves' and 'route' lines");
            continue;
        }
        if (field.areas.empty()) field.bakeAreas();
        FieldRouteBaker(field).bake(field);
        const auto problems = FieldValidator::check(path, field);
        if (!problems.empty()) {
            errors.insert(errors.end(), problems.begin(), problems.end());
            continue;
        }
        text += "# " + std::filesystem::path(path).filename().string() + "\n" + field.write();
        ++count;
        compiled.emplace_back(path, std::move(field));
    }
    // A set of templates that places NPCs places all forty.
    if (errors.empty()) {
        std::vector<FieldValidator::Placed> placed;
        bool anyNpc = false;
        for (const auto& [path, field] : compiled) {
            placed.push_back({path, &field});
            anyNpc = anyNpc || !field.npcs.empty();
        }
        if (anyNpc)
            for (auto& e : FieldValidator::checkNpcPlacements(placed)) errors.push_back(std::move(e));
    }
    if (errors.empty()) {
        // The written form must read back to the same templates.
        std::vector<std::string> back;
        const auto reread = FieldTemplate::parse("FieldTemplates", text, back);
        if (!back.empty() || reread.size() != count) errors.push_back("FieldTemplates: the written templates do not read back");
        for (const auto& e : back) errors.push_back(e);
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
    std::printf("field_compiler: %zu templates, %zu bytes\n", count, text.size());
    return 0;
}
