#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/game_object.h"

namespace engine {

class Scene;

// What an editor would have saved as a template, built in code instead: a builder receives an
// empty detached root (already named after the template) and adds children and components.
// Because every copy is built afresh, references a builder wires inside the tree always point into
// that copy.
using TemplateBuilder = std::function<void(GameObject& root)>;

// Templates by name ("@Monster", "UI/UIWindowDialog"). Register from a static initialiser in the
// file that defines the template's classes:
//   static const bool registered = engine::Templates::add("@Monster", buildMonster);
class Templates {
public:
    // Registers (or replaces) a builder; returns true so it can initialise a static.
    static bool add(std::string name, TemplateBuilder builder);
    // Registers a placeholder builder that any add() under the same name replaces, whichever of the
    // two registrations runs first.
    static bool addPlaceholder(std::string name, TemplateBuilder builder);
    static bool isPlaceholder(std::string_view name);
    static bool exists(std::string_view name);
    static std::vector<std::string> names();

    // A new detached copy, or nullptr when no template has that name.
    static std::unique_ptr<GameObject> build(std::string_view name);
    // A new copy adopted by the scene under parent; its hooks run as for a new object.
    static GameObject* instantiate(std::string_view name, Scene& scene, GameObject* parent = nullptr);
    // The template object itself, built once and kept outside every scene (it never gets hooks).
    static GameObject* base(std::string_view name);
    // The name under which `object` is the template object (see base), or "" when it is none.
    static std::string nameOf(const GameObject& object);
    // Forgets the built template objects (the builders stay registered).
    static void clearBuilt();
};

}  // namespace engine
