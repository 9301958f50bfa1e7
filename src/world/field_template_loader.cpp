/*
 * Turns field templates into registered scene templates and builds a field's objects from them on
 * demand. registerAll loads the text resource and passes it to registerText, which parses it,
 * bakes missing areas and routes, and registers a builder under the name that templateName gives.
 * When the builder runs, build puts a FieldObject on the root and fills it part by part. The
 * finished templates also stay in a map that registeredTemplate reads, next to a list of their
 * names in order of first registration.
 */
#include "world/field_template_loader.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "core/fade_ui.h"
#include "core/sprite_animation.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/templates.h"
#include "engine/skeleton/skeleton_view.h"
#include "modes/npc_object.h"
#include "monsters/monster_spawner.h"
#include "units/moving_object.h"
#include "world/butter_fly_object.h"
#include "world/cloud_object.h"
#include "world/field_component_object.h"
#include "world/field_object.h"
#include "world/field_route_baker.h"
#include "world/ground_object.h"

namespace {
using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vector2;
using Piece = WorldManagerTypes::WorldComponentType;

std::vector<std::string>& names() {
    static std::vector<std::string> list;
    return list;
}

std::map<std::string, std::shared_ptr<const FieldTemplate>, std::less<>>& templates() {
    static std::map<std::string, std::shared_ptr<const FieldTemplate>, std::less<>> byName;
    return byName;
}

// The atlas's sprite of that name, else a placeholder of the given size (pixels; pivot in pixels).
std::shared_ptr<const engine::Sprite> sprite(const char* name, float width, float height, Vector2 pivot) {
    if (auto found = engine::Sprites::find(name)) return found;
    return engine::Sprites::add({name, "", 0, 0, width, height, pivot});
}

SpriteRenderer& addSprite(GameObject& parent, const char* objectName, const char* spriteName, float w, float h, Vector2 pivot, int order) {
    GameObject& child = parent.createChild(objectName);
    auto& renderer = child.addComponent<SpriteRenderer>();
    renderer.setSprite(sprite(spriteName, w, h, pivot));
    renderer.sortingOrder = order;
    return renderer;
}

// Units and props are drawn at -10: the ground behind them, the ground strips of the world's art in
// front of the floor's placeholder.
constexpr int kFloorOrder = -13;
constexpr int kPlatformOrder = -11;
// NPCs stand among the units.
constexpr int kNpcOrder = -10;
// Butterflies flutter in front of the units and props.
constexpr int kButterflyOrder = -9;

// Where a scenery piece sits among the others: the backdrop furthest back, props among the units
// (a negative order behind them, a positive one in front).
int decorationSortingOrder(Piece type) {
    switch (type) {
        case Piece::BackgroundSolid: return -40;
        case Piece::Sky: return -30;
        case Piece::Back_Background: return -25;
        case Piece::Middle_Background: return -22;
        case Piece::Front_Background: return -20;
        case Piece::Bottom_TopGround:
        case Piece::Bottom_BottomGround: return -12;
        case Piece::MainHouse: return -5;
        default: break;
    }
    const auto value = static_cast<std::int32_t>(type);
    const auto first = static_cast<std::int32_t>(Piece::Object1);
    // The offset from Object1 decides: 0 and 1 give -2, 2 gives 2, and the pattern repeats every
    // three. Object1 to Object19 therefore have to stay consecutive in the enum.
    if (value >= first && value <= static_cast<std::int32_t>(Piece::Object19)) return (value - first) % 3 == 2 ? 2 : -2;
    return -8;
}

// Backgrounds and ground strips repeat their picture across their width.
bool isTiledDecoration(Piece type) {
    // The tiles of a platform are not listed, because their renderers exist before addPiece runs;
    // buildPlatforms sets their draw mode itself.
    return type == Piece::Back_Background || type == Piece::Middle_Background || type == Piece::Front_Background ||
           type == Piece::Bottom_TopGround || type == Piece::Bottom_BottomGround;
}

GameObject& portal(GameObject& root, const char* name, Vector2 at) {
    GameObject& object = root.createChild(name);
    object.transform().setPosition({at.x, at.y, 0});
    auto& renderer = object.addComponent<SpriteRenderer>();
    renderer.setSprite(sprite("FieldPortal", 80, 140, {40, 0}));
    renderer.sortingOrder = 1;
    return object;
}

// A scenery piece on the object, listed for the field's set-up (a sprite renderer is added when
// the object has none).
FieldComponentObject& addPiece(FieldObject& field, GameObject& object, Piece type, float width) {
    // A renderer that is already there keeps its order and draw mode, which is how platform tiles
    // stay at kPlatformOrder. The sky parent gets none, as it has no picture of its own here.
    if (type != Piece::SkyParent && object.getComponent<SpriteRenderer>() == nullptr) {
        auto& renderer = object.addComponent<SpriteRenderer>();
        renderer.sortingOrder = decorationSortingOrder(type);
        if (isTiledDecoration(type)) renderer.drawMode = SpriteRenderer::DrawMode::Tiled;
    }
    auto& piece = object.addComponent<FieldComponentObject>();
    piece.parentField = &field;
    piece.currentWorldComponentType = type;
    piece.fixedWidth = width;
    piece.Reset();
    piece.refreshComponent();
    // The field's set-up works from this list, so the order of addPiece calls counts;
    // buildDecorations relies on it for the sky.
    field.totalFieldComponentList.push_back(&piece);
    return piece;
}
}  // namespace

void FieldTemplateLoader::build(const FieldTemplate& t, GameObject& root) {
    auto& field = root.addComponent<FieldObject>();
    field.fieldArea = t.size;
    field.worldType = t.world;
    field.inPortal = &portal(root, "InPortal", t.inPortal);
    field.outPortal = &portal(root, "OutPortal", t.outPortal);

    // Maps names to the ground components and lives only for this call. buildFloor and
    // buildPlatforms fill it, so they run before buildAreas and buildRoutes; buildDecorations in
    // turn needs the bottomGroundObject that buildFloor sets.
    Grounds grounds;
    GameObject& groundParent = root.createChild("Grounds");
    buildFloor(t, groundParent, field, grounds);
    buildPlatforms(t, groundParent, field, grounds);
    buildAreas(t, field, grounds);
    buildRoutes(t, field, grounds);
    buildSpawners(t, root, field);
    buildNpcs(t, root, field);
    buildDecorations(t, root, field);
    buildClouds(t, root, field);
    buildButterflies(t, root);
}

void FieldTemplateLoader::buildFloor(const FieldTemplate& t, GameObject& groundParent, FieldObject& field, Grounds& grounds) {
    if (!t.floor) return;
    GameObject& object = groundParent.createChild(t.floor->name);
    // The floor is centred on x = 0 and as wide as the field, the same span that the template's
    // width check and area grid use. y is its middle, so the surface lies half the thickness
    // higher.
    object.transform().setPosition({0, t.floor->y, 0});
    object.addComponent<engine::BoxCollider2D>().size = {t.size.x, t.floor->height};
    auto& ground = object.addComponent<GroundObject>();
    ground.isBottomGround = true;
    // The floor is storey 0: below every platform for jumps, drops and waypoints.
    ground.currentFloor = 0;
    ground.parentField = &field;
    SpriteRenderer& main = addSprite(object, "Sprite", "FieldFloor", 100, 100, {50, 50}, kFloorOrder);
    main.setSize({t.size.x, t.floor->height});
    ground.tagetSpriteRenderer = &main;
    // The floor is reached through bottomGroundObject; it is not added to totalGroundObjectList,
    // which gets the platforms.
    field.bottomGroundObject = &ground;
    grounds[t.floor->name] = &ground;
}

void FieldTemplateLoader::buildPlatforms(const FieldTemplate& t, GameObject& groundParent, FieldObject& field, Grounds& grounds) {
    constexpr float h = FieldTemplate::kPlatformHeight;
    for (const FieldTemplate::Platform& p : t.platforms) {
        GameObject& object = groundParent.createChild(p.name);
        // Storey 1 lies at y = -2, storey 3 at 0. FieldTemplate::bakeAreas repeats this formula,
        // so a change here has to be made there too.
        object.transform().setPosition({p.x, static_cast<float>(p.storey - 3), 0});
        if (p.edge.empty()) {
            auto& box = object.addComponent<engine::BoxCollider2D>();
            // Without a fixed collider the box starts at 1 by 0.5, and its final size is left to
            // the layout.
            box.size = p.fixedCollider.value_or(Vector2{1, h});
        } else {
            object.addComponent<engine::EdgeCollider2D>().points = p.edge;
        }
        auto& ground = object.addComponent<GroundObject>();
        ground.parentField = &field;
        ground.currentFloor = p.storey;
        ground.groundXGridPosition = p.x;
        ground.groundSize = p.size;
        // True when the template fixes the collider, whose size the layout then leaves alone. It
        // is false for slopes, since parse refuses a fixed collider on them.
        ground.isCanEditColliderSize = p.fixedCollider.has_value();
        SpriteRenderer& main = addSprite(object, "Sprite", "FieldPlatform", 100, h * 100, {50, h * 50}, kPlatformOrder);
        ground.tagetSpriteRenderer = &main;
        SpriteRenderer& bottom = addSprite(object, "GroundBottomCenterImage", "FieldPlatformBottom", 100, 70, {50, 35}, kPlatformOrder);
        // Half the platform's height plus half of the bottom picture's 0.7 units: -(0.25 + 0.35) =
        // -0.6, so at 100 pixels to a unit its top edge meets the main sprite's lower edge.
        bottom.gameObject().transform().setLocalPosition({0, -(h / 2 + 0.35f), 0});
        ground.sprites.push_back(&bottom);
        // The world's ground tiles, repeated across the platform at the placeholder's height.
        for (const auto& [renderer, type] : {std::pair{&main, Piece::Tile_CenterGround}, std::pair{&bottom, Piece::Tile_BottomCenterGround}}) {
            renderer->drawMode = SpriteRenderer::DrawMode::Tiled;
            renderer->setSize(renderer->size());
            ground.totalCullingObjects.emplace_back(&addPiece(field, renderer->gameObject(), type, -1.0f));
        }
        field.totalGroundObjectList.push_back(&ground);
        grounds[p.name] = &ground;
    }
}

void FieldTemplateLoader::buildAreas(const FieldTemplate& t, FieldObject& field, const Grounds& grounds) {
    for (const FieldTemplate::Area& a : t.areas) {
        FieldManager::FieldAreaData area;
        area.areaIndex = a.index;
        // Names that match no ground are skipped. A cell without platforms still gets its entry,
        // so areaData keeps one entry for each area of the template.
        for (const std::string& name : a.platforms)
            if (const auto it = grounds.find(name); it != grounds.end()) area.includedGroundList.push_back(it->second);
        field.areaData.push_back(std::move(area));
    }
}

void FieldTemplateLoader::buildRoutes(const FieldTemplate& t, FieldObject& field, Grounds& grounds) {
    auto groundsOf = [&](const std::vector<std::string>& list) {
        std::vector<engine::Ref<GroundObject>> out;
        for (const std::string& name : list)
            if (const auto it = grounds.find(name); it != grounds.end()) out.emplace_back(it->second);
        return out;
    };
    // Goes through the grounds rather than the moves, so that a ground's moves and routes end up
    // together in one entry. The lookup with [] finds these names, since buildFloor and
    // buildPlatforms have entered them all.
    for (const std::string& name : t.groundNames()) {
        GroundManager::GroundSavablePathData entry;
        entry.currentGround = grounds[name];
        for (const FieldTemplate::Moves& m : t.moves)
            if (m.from == name) entry.movableGroundList = groundsOf(m.targets);
        for (const FieldTemplate::Route& r : t.routes)
            if (r.from == name) entry.pathDataList.push_back({grounds[r.target], groundsOf(r.grounds)});
        // A ground with neither moves nor routes gets no entry, so code that reads pathData must
        // not expect one for every ground.
        if (!entry.movableGroundList.empty() || !entry.pathDataList.empty()) field.pathData.push_back(std::move(entry));
    }
}

void FieldTemplateLoader::buildSpawners(const FieldTemplate& t, GameObject& root, FieldObject& field) {
    GameObject& spawners = root.createChild("MonsterSpawners");
    for (std::size_t i = 0; i < t.spawners.size(); ++i) {
        GameObject& object = spawners.createChild("MonsterSpawner" + std::to_string(i + 1));
        object.transform().setPosition({t.spawners[i].x, t.spawners[i].y, 0});
        auto& spawner = object.addComponent<MonsterSpawner>();
        spawner.m_parentField = &field;
        field.totalMonsterSpawnerList.push_back(&spawner);
    }
}

void FieldTemplateLoader::buildNpcs(const FieldTemplate& t, GameObject& root, FieldObject& field) {
    GameObject& npcs = root.createChild("NPCs");
    for (const FieldTemplate::Npc& n : t.npcs) {
        // The object is named after its type, and the picture lookup below builds on that: it asks
        // for 'FieldNPC_' followed by this name.
        GameObject& object = npcs.createChild(std::string(record::enumName(n.type)));
        object.transform().setPosition({n.position.x, n.position.y, 0});
        auto& npc = object.addComponent<NPCObject>();
        npc.currentNPCType = n.type;
        // The skeleton initNPC fills with the type's; the picture stands in for a type without one.
        GameObject& skeleton = object.createChild("Skeleton");
        auto& view = skeleton.addComponent<engine::WorldSkeleton>();
        view.sortingOrder = kNpcOrder;
        npc.cachedSkeleton = &view;
        npc.cachedSkeletonTransform = &skeleton;
        auto& renderer = object.addComponent<SpriteRenderer>();
        // Each NPC its own picture; one of any villager where the atlas has none for it.
        auto picture = engine::Sprites::find("FieldNPC_" + object.name());
        renderer.setSprite(picture ? picture : sprite("FieldNPC", 60, 110, {30, 0}));
        renderer.sortingOrder = kNpcOrder;
        npc.cachedPicture = &renderer;
        field.totalNPCObjectList.push_back(&npc);
    }
}

void FieldTemplateLoader::buildDecorations(const FieldTemplate& t, GameObject& root, FieldObject& field) {
    GameObject& decorations = root.createChild("Decorations");
    // The sky hangs under the sky parent, which stretches it over the field (a template without one
    // gets one at the origin). The parent is listed first, so it is stretched before the sky takes
    // its culling rectangle.
    const auto ofType = [&t](Piece type) {
        // Finds the first piece of a type, or end. Further sky parents in a template are passed
        // over by the loop below and have no effect.
        return std::find_if(t.decorations.begin(), t.decorations.end(), [type](const FieldTemplate::Decoration& d) { return d.type == type; });
    };
    GameObject* skyParent = nullptr;
    // Entered if the template has a sky parent or a sky, so skyParent is set whenever the loop
    // hangs a Sky under it. authored guards the uses of parent, which is the end iterator when
    // only a sky is given.
    if (const auto parent = ofType(Piece::SkyParent); parent != t.decorations.end() || ofType(Piece::Sky) != t.decorations.end()) {
        const bool authored = parent != t.decorations.end();
        skyParent = &decorations.createChild("SkyParent");
        skyParent->transform().setPosition(authored ? engine::Vector3{parent->position.x, parent->position.y, 0} : engine::Vector3{});
        addPiece(field, *skyParent, Piece::SkyParent, authored ? parent->width : -1.0f);
    }
    for (const FieldTemplate::Decoration& d : t.decorations) {
        if (d.type == Piece::SkyParent) continue;
        GameObject& object = d.type == Piece::Sky ? skyParent->createChild("Sky") : decorations.createChild(std::string(record::enumName(d.type)));
        object.transform().setPosition({d.position.x, d.position.y, 0});
        FieldComponentObject& piece = addPiece(field, object, d.type, d.width);
        // The ground strips are the floor's pictures: it takes their rectangles once they are stretched.
        if (GroundObject* floor = field.bottomGroundObject.get(); floor != nullptr && (d.type == Piece::Bottom_TopGround || d.type == Piece::Bottom_BottomGround))
            floor->totalCullingObjects.emplace_back(&piece);
    }
}

// Clouds drift and fade (the three cloud pieces in turn; the field set-up places them).
void FieldTemplateLoader::buildClouds(const FieldTemplate& t, GameObject& root, FieldObject& field) {
    GameObject& clouds = root.createChild("Clouds");
    for (std::size_t i = 0; i < t.clouds.size(); ++i) {
        GameObject& object = clouds.createChild("Cloud");
        object.transform().setPosition({t.clouds[i].x, t.clouds[i].y, 0});
        // The first three clouds take Cloud1 and the two types after it, and the fourth starts
        // again at Cloud1, so the three have to be consecutive in the enum.
        FieldComponentObject& piece = addPiece(field, object, static_cast<Piece>(static_cast<std::int32_t>(Piece::Cloud1) + static_cast<std::int32_t>(i % 3)), -1.0f);
        piece.isStaticObject = false;
        auto& fade = object.addComponent<FadeUI>();
        // Has to follow addPiece, as the object has no sprite renderer before that call.
        fade.targetSpriteRenderer = piece.cachedSpriteRenderer;
        auto& cloud = object.addComponent<CloudObject>();
        cloud.parentField = &field;
        cloud.cachedFadeUI = &fade;
    }
}

// Butterflies wander around where they start. A butterfly's picture is created before its anchor
// so that it is active when the anchor sends it off.
void FieldTemplateLoader::buildButterflies(const FieldTemplate& t, GameObject& root) {
    GameObject& butterflies = root.createChild("ButterFlies");
    for (std::size_t i = 0; i < t.butterflies.size(); ++i) {
        const engine::Vector3 at{t.butterflies[i].x, t.butterflies[i].y, 0};
        // The picture and its anchor are siblings placed at the same point, not parent and child,
        // so moving the picture leaves the anchor where it is.
        GameObject& picture = butterflies.createChild("ButterFlyImage");
        picture.transform().setPosition(at);
        picture.addComponent<SpriteRenderer>().sortingOrder = kButterflyOrder;
        auto& mover = picture.addComponent<MovingObject>();
        auto& animation = picture.addComponent<SpriteAnimation>();
        animation.animationPrefix = "ButterFly";
        animation.isPlayOnActivate = false;
        animation.resetTargets();
        GameObject& anchor = butterflies.createChild("ButterFly");
        anchor.transform().setPosition(at);
        auto& butterfly = anchor.addComponent<ButterFlyObject>();
        butterfly.butterFlyImage = &mover;
        butterfly.cachedSpriteAnimation = &animation;
        butterfly.index = static_cast<int>(i % 3);
    }
}

// Gives the name under which the engine's template list holds the field. 'Dungeon_1' becomes
// kFolder followed by 'DungeonFields/@Dungeon_1'; a name with none of the prefixes gets '@'
// straight after kFolder. rfind from position 0 matches only at the start of the name.
std::string FieldTemplateLoader::templateName(const std::string& name) {
    // Dungeon stages, the tower floor and the raid arena live in their mode's folder.
    static constexpr std::pair<const char*, const char*> kModeFolders[] = {
        {"Dungeon_", "DungeonFields/"}, {"ChalangeTop_", "ChalangeTopFields/"}, {"BossRaid_", "BossRaidFields/"}};
    for (const auto& [prefix, folder] : kModeFolders)
        if (name.rfind(prefix, 0) == 0) return kFolder + std::string(folder) + "@" + name;
    return kFolder + std::string("@") + name;
}

// All or nothing: one problem in the text keeps all its templates from being registered, and error
// then holds one problem per line. On success error is left as it was.
bool FieldTemplateLoader::registerText(std::string_view fileName, std::string_view text, std::string& error) {
    std::vector<std::string> errors;
    std::vector<FieldTemplate> fields = FieldTemplate::parse(fileName, text, errors);
    if (!errors.empty()) {
        error.clear();
        for (const std::string& e : errors) error += (error.empty() ? "" : "\n") + e;
        return false;
    }
    for (FieldTemplate& f : fields) {
        // Areas and routes written in the text are kept; only missing ones are worked out. The
        // second test looks at routes alone, so a text with moves but no routes has the baker
        // write both.
        if (f.areas.empty()) f.bakeAreas();
        if (f.routes.empty()) FieldRouteBaker(f).bake(f);
        // Copied before f is moved from on the next line, because the name is still needed below.
        const std::string name = f.name;
        auto shared = std::make_shared<const FieldTemplate>(std::move(f));
        // The builder shares ownership of the template, so it can run long after this call, and it
        // keeps its own template if the name is registered again.
        engine::Templates::add(templateName(name), [shared](GameObject& root) { build(*shared, root); });
        templates()[name] = shared;
        // Registering a name again replaces its template in the map but keeps its place in the
        // list, so names stay unique.
        if (std::find(names().begin(), names().end(), name) == names().end()) names().push_back(name);
    }
    return true;
}

bool FieldTemplateLoader::registerAll(std::string& error) {
    const auto text = engine::Resources::loadText(kResourceName);
    if (!text) {
        error = std::string("the resource ") + kResourceName + " is missing";
        return false;
    }
    return registerText(kResourceName, *text, error);
}

// Hands out the live list, which grows with later registrations, so iterators into it may not
// survive another registerText.
const std::vector<std::string>& FieldTemplateLoader::registeredNames() { return names(); }

// Null for a name that was not registered. The result stays valid for as long as the caller holds
// it, even if the name is registered anew.
std::shared_ptr<const FieldTemplate> FieldTemplateLoader::registeredTemplate(const std::string& name) {
    const auto found = templates().find(name);
    return found != templates().end() ? found->second : nullptr;
}
