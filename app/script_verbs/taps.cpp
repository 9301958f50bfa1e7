// Taps on the field: "tap X Y" (a touch begins at that world point and ends in the next frame) and
// "expect-effect-count POOL N" (exactly N effects of that pool are shown).
#include "app/script_verbs/script_verbs.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/cached_manager.h"
#include "core/camera_follow.h"
#include "core/i18n_manager.h"
#include "core/object_pool.h"
#include "core/pooled_ref.h"
#include "core/record/enum_names.h"
#include "core/util/util_format.h"
#include "data/data_manager.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "engine/app/runtime.h"
#include "engine/app/script.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/text.h"
#include "items/inventory_manager.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "online/server_manager.h"
#include "scenes/ingame_scene.h"
#include "skills/buff_manager.h"
#include "skills/skill_manager.h"
#include "units/character_name_text_object.h"
#include "units/character_object.h"
#include "units/chat_bubble_object.h"
#include "units/chat_manager.h"
#include "units/damage_text_object.h"
#include "units/ord_energy_object.h"
#include "units/wizard_object.h"
#include "world/field_manager.h"
#include "world/field_object.h"
#include "world/ground_manager.h"
#include "world/ground_object.h"

// Both commands follow the convention that an empty string means success and other text is the
// reason for failing.
void ScriptVerbs::addTapCommands() {
    engine::Script::addCommand("tap", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        float x = 0;
        float y = 0;
        // Both coordinates must read as numbers, so "tap -10" stops here, before a touch is
        // injected.
        if (!(in >> x >> y)) return "tap needs a world point (tap -10 0.5)";
        CachedManager* cached = CachedManager::instance();
        const engine::Camera* camera = cached != nullptr ? cached->ingameCamera.get() : nullptr;
        engine::Runtime* runtime = engine::Runtime::current();
        if (camera == nullptr || runtime == nullptr) return "tap needs the in-game camera";
        // The world point, taken at depth 0, is projected once with the camera as it stands now.
        // Both touch states reuse this screen position, so a camera that moves between the two
        // frames cannot turn the tap into a drag.
        const engine::Vector2 at = camera->worldToScreen({x, y, 0.0f}).xy();
        engine::Input::FrameState down;
        // The same finger id, 0, is used for the start and the end, which makes them one touch.
        down.touches.push_back({0, engine::TouchPhase::Began, at});
        engine::Input::FrameState up;
        up.touches.push_back({0, engine::TouchPhase::Ended, at});
        // Order matters: the start goes in before the end, and each is its own frame state, so the
        // press and the release are not merged into one frame.
        runtime->backend().inject(std::move(down));
        runtime->backend().inject(std::move(up));
        // A last state without touches follows, so the ended touch is not the final injected
        // input.
        runtime->backend().inject(engine::Input::FrameState{});
        return {};
    });
    engine::Script::addCommand("expect-effect-count", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string pool;
        std::size_t expected = 0;
        if (!(in >> pool >> expected)) return "expect-effect-count needs a pool and a count (expect-effect-count @Effect_Teleport_In 1)";
        const ObjectPool* pools = ObjectPool::instance();
        // Without a pool instance the count is 0, so expecting 0 passes then and expecting 1
        // fails.
        const std::size_t shown = pools != nullptr ? pools->usingCount(pool) : 0;
        // The match is exact: with 2 shown and 1 expected, the verb fails with "2 of POOL are
        // shown, not 1".
        if (shown == expected) return {};
        return std::to_string(shown) + " of " + pool + " are shown, not " + std::to_string(expected);
    });
}
