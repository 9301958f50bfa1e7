#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "world/field_template.h"

class FieldObject;
class GroundObject;

// Registers the compiled field templates (resource "FieldTemplates", built from assets/fields/ by
// tools/field_compiler) as engine templates (templateName), and builds their objects.
class FieldTemplateLoader {
public:
    static constexpr const char* kResourceName = "FieldTemplates";
    static constexpr const char* kFolder = "Ingame/Fields/";

    // Reads the resource and registers every template in it; false with a reason when the resource
    // is missing or does not read.
    static bool registerAll(std::string& error);
    // Registers the templates of a text in the template form; false with the reasons when any is bad.
    static bool registerText(std::string_view fileName, std::string_view text, std::string& error);
    // The engine template a field template registers as: "Ingame/Fields/@<name>", and for the
    // modes' fields "Ingame/Fields/DungeonFields/@Dungeon_...", "ChalangeTopFields/@ChalangeTop_..."
    // and "BossRaidFields/@BossRaid_...", where field travel looks for them.
    static std::string templateName(const std::string& name);
    // The names registered so far ("World_1", ...).
    static const std::vector<std::string>& registeredNames();
    // The template registered under that name ("World_1"), or null.
    static std::shared_ptr<const FieldTemplate> registeredTemplate(const std::string& name);

    // Builds a field's objects under its template root.
    static void build(const FieldTemplate& field, engine::GameObject& root);

private:
    // The grounds built so far by name, for the areas and routes that name them.
    using Grounds = std::map<std::string, GroundObject*>;

    // One section of the template each, in the order build runs them.
    static void buildFloor(const FieldTemplate& t, engine::GameObject& groundParent, FieldObject& field, Grounds& grounds);
    static void buildPlatforms(const FieldTemplate& t, engine::GameObject& groundParent, FieldObject& field, Grounds& grounds);
    static void buildAreas(const FieldTemplate& t, FieldObject& field, const Grounds& grounds);
    static void buildRoutes(const FieldTemplate& t, FieldObject& field, Grounds& grounds);
    static void buildSpawners(const FieldTemplate& t, engine::GameObject& root, FieldObject& field);
    static void buildNpcs(const FieldTemplate& t, engine::GameObject& root, FieldObject& field);
    static void buildDecorations(const FieldTemplate& t, engine::GameObject& root, FieldObject& field);
    static void buildClouds(const FieldTemplate& t, engine::GameObject& root, FieldObject& field);
    static void buildButterflies(const FieldTemplate& t, engine::GameObject& root);
};
