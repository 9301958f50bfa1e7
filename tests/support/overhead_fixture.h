#pragma once

#include <memory>
#include <string>

#include "core/cached_manager.h"
#include "core/game_manager.h"
#include "core/object_pool.h"
#include "data/save_records.h"
#include "engine/render/camera.h"
#include "engine/scene/templates.h"
#include "engine/ui/canvas.h"
#include "support/headless_fixture.h"
#include "units/character_object.h"

namespace test {

// A scene with the game manager, the pools and the world canvas whose parents hold the gauges,
// name labels and bubbles over units.
class OverheadTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        managers = &scene().createObject("Managers");
        managers->addComponent<GameManager>();
        managers->addComponent<ObjectPool>();
        cached = &managers->addComponent<CachedManager>();
        auto& camera = scene().createObject("Camera").addComponent<engine::Camera>();
        camera.isMain = true;
        camera.transform().setLocalPosition({0, 0, -10});
        auto& canvasObject = scene().createObject("WorldCanvas");
        auto& canvas = canvasObject.addComponent<engine::ui::Canvas>();
        canvas.renderMode = engine::ui::Canvas::RenderMode::WorldSpace;
        canvasObject.transform().setLocalScale(engine::Vector3::one() * 0.01f);
        cached->hpGaugeParentRectTransform = &engine::ui::rectOf(scene().createObject("Gauges", &canvasObject));
        cached->nameTextParentRectTransform = &engine::ui::rectOf(scene().createObject("Names", &canvasObject));
        cached->chatBubbleParentRectTransform = &engine::ui::rectOf(scene().createObject("Bubbles", &canvasObject));
    }
    // The pool named after the template's last part ("UI/@ChatBubble" gives "@ChatBubble").
    template <class T>
    void pool(const std::string& templateName, int count) {
        ObjectPool::CreatePool<T>(*engine::Templates::base(templateName), count, false);
    }

    // A character whose record carries its name.
    CharacterObject& character(const char* name) {
        auto& c = scene().createObject(name).addComponent<CharacterObject>();
        c.currentCharacterData = std::make_shared<DataManager::CharacterData>();
        c.currentCharacterData->characterName = name;
        return c;
    }

    engine::GameObject* managers = nullptr;
    CachedManager* cached = nullptr;
};

}  // namespace test
