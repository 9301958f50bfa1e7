/*
 * Looks a resource up by name, first among in-memory overrides and then as a file below one root
 * folder. Both live in a single state object; a static reset drops the overrides but keeps the
 * root.
 */
#include "engine/resources/resources.h"

#include <cstdlib>
#include <map>

#include "engine/core/static_reset.h"
#include "engine/io/files.h"

#ifndef VELOR_DEFAULT_RESOURCE_DIR
#define VELOR_DEFAULT_RESOURCE_DIR "resources"
#endif

namespace engine {

namespace {
struct ResourceState {
    std::string root;
    std::map<std::string, std::string, std::less<>> overrides;
};

ResourceState& state() {
    static ResourceState s;
    return s;
}

const bool registered = StaticReset::add([] { Resources::clearOverrides(); });

// root/name with every component checked, or nothing.
std::optional<std::string> resolve(std::string_view name) {
    std::string path = Resources::root();
    if (name.empty()) return std::nullopt;
    while (!name.empty()) {
        const std::size_t slash = name.find('/');
        const std::string_view part = name.substr(0, slash);
        // Each component is joined on its own, so one refused part rejects the whole name. "a/b"
        // is joined as "a", then "b".
        auto joined = Files::join(path, part);
        if (!joined) return std::nullopt;
        path = std::move(*joined);
        // A trailing slash leaves an empty rest and ends the loop, so "a/" resolves like "a".
        name = slash == std::string_view::npos ? std::string_view{} : name.substr(slash + 1);
    }
    return path;
}
}  // namespace

const std::string& Resources::root() {
    auto& s = state();
    // The folder is worked out on first use and then kept, so later changes to the environment
    // variable have no effect until setRoot passes an empty string.
    if (s.root.empty()) {
        const char* env = std::getenv("VELOR_RESOURCES");
        s.root = env != nullptr && *env != '\0' ? env : VELOR_DEFAULT_RESOURCE_DIR;
    }
    return s.root;
}

void Resources::setRoot(std::string folder) { state().root = std::move(folder); }

std::optional<std::string> Resources::loadText(std::string_view name) {
    auto& s = state();
    if (auto it = s.overrides.find(name); it != s.overrides.end()) return it->second;
    auto path = resolve(name);
    if (!path) return std::nullopt;
    if (auto bytes = Files::readAll(*path)) return bytes;
    return Files::readAll(*path + ".txt");
}

bool Resources::exists(std::string_view name) {
    auto& s = state();
    // Follows the same order as loadText, but without reading the file.
    if (s.overrides.find(name) != s.overrides.end()) return true;
    auto path = resolve(name);
    return path && (Files::exists(*path) || Files::exists(*path + ".txt"));
}

void Resources::setOverride(std::string name, std::string content) { state().overrides[std::move(name)] = std::move(content); }

void Resources::clearOverrides() { state().overrides.clear(); }

}  // namespace engine
