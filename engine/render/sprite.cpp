/*
 * Keeps one process-wide table of shared sprites by name; add fills it, find and names read it,
 * and a static reset empties it.
 */
#include "engine/render/sprite.h"

#include <map>

#include "engine/core/static_reset.h"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<const Sprite>, std::less<>>& table() {
    static std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> t;
    return t;
}
const bool registered = StaticReset::add([] { Sprites::clear(); });
}  // namespace

std::shared_ptr<const Sprite> Sprites::add(Sprite sprite) {
    auto shared = std::make_shared<const Sprite>(std::move(sprite));
    // A repeated name replaces the table's entry, while holders of the earlier pointer keep their
    // sprite alive.
    table()[shared->name] = shared;
    return shared;
}

std::shared_ptr<const Sprite> Sprites::find(std::string_view name) {
    auto& t = table();
    // The table's std::less<> allows this lookup without building a std::string.
    auto it = t.find(name);
    return it == t.end() ? nullptr : it->second;
}

std::vector<std::string> Sprites::names() {
    std::vector<std::string> out;
    for (const auto& [name, s] : table()) out.push_back(name);
    return out;
}

void Sprites::clear() { table().clear(); }

}  // namespace engine
