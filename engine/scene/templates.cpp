/*
 * Keeps builder functions by name and runs them to produce object trees. build makes a fresh
 * detached tree on each call, instantiate passes such a tree to a scene, and base keeps one tree
 * per name for reuse. Both maps live in one shared state, and replacing a builder also drops the
 * tree cached under its name.
 */
#include "engine/scene/templates.h"

#include <map>

#include "engine/core/static_reset.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {
struct Entry {
    TemplateBuilder builder;
    bool placeholder = false;
};

struct TemplateState {
    // The transparent comparator lets a string_view be looked up without building a std::string.
    std::map<std::string, Entry, std::less<>> builders;
    std::map<std::string, std::unique_ptr<GameObject>, std::less<>> built;
};

TemplateState& state() {
    // Never destroyed: the base trees hold components, and the handle table may be gone at exit.
    static TemplateState& s = *new TemplateState;
    return s;
}

const bool registered = StaticReset::add([] { Templates::clearBuilt(); });
}  // namespace

bool Templates::add(std::string name, TemplateBuilder builder) {
    auto& s = state();
    // The cached tree came from the old builder, so the next base() call rebuilds it. This frees
    // the tree, and pointers earlier returned by base() for this name dangle. It also has to run
    // before name is moved from.
    s.built.erase(name);
    s.builders[std::move(name)] = Entry{std::move(builder), false};
    return true;
}

bool Templates::addPlaceholder(std::string name, TemplateBuilder builder) {
    auto& s = state();
    auto it = s.builders.find(name);
    // A real builder stays, whichever registration ran first; a placeholder is replaced by a newer
    // one.
    if (it != s.builders.end() && !it->second.placeholder) return true;
    s.built.erase(name);
    s.builders[std::move(name)] = Entry{std::move(builder), true};
    return true;
}

bool Templates::isPlaceholder(std::string_view name) {
    auto& s = state();
    auto it = s.builders.find(name);
    return it != s.builders.end() && it->second.placeholder;
}

bool Templates::exists(std::string_view name) { return state().builders.count(name) != 0; }

std::vector<std::string> Templates::names() {
    std::vector<std::string> out;
    for (const auto& [name, builder] : state().builders) out.push_back(name);
    return out;
}

std::unique_ptr<GameObject> Templates::build(std::string_view name) {
    auto& s = state();
    auto it = s.builders.find(name);
    if (it == s.builders.end()) return nullptr;
    // The builder's own name may contain a folder; the object is named after its last part.
    const std::size_t slash = name.rfind('/');
    // "UI/UIWindowDialog" gives an object named "UIWindowDialog"; "@Monster" has no slash and is
    // used whole.
    auto root = GameObject::createDetached(std::string(slash == std::string_view::npos ? name : name.substr(slash + 1)));
    it->second.builder(*root);
    return root;
}

GameObject* Templates::instantiate(std::string_view name, Scene& scene, GameObject* parent) {
    auto tree = build(name);
    if (!tree) return nullptr;
    return &scene.adopt(std::move(tree), parent);
}

GameObject* Templates::base(std::string_view name) {
    auto& s = state();
    if (auto it = s.built.find(name); it != s.built.end()) return it->second.get();
    auto tree = build(name);
    if (!tree) return nullptr;
    GameObject* raw = tree.get();
    s.built.emplace(std::string(name), std::move(tree));
    return raw;
}

std::string Templates::nameOf(const GameObject& object) {
    // Matches by address, so a copy from build or instantiate yields an empty string even though
    // it came from the same template.
    for (const auto& [name, built] : state().built)
        if (built.get() == &object) return name;
    return {};
}

void Templates::clearBuilt() { state().built.clear(); }

}  // namespace engine
