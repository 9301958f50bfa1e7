/*
 * Gathers scene references and shared sprites in one singleton, so that other code reads them from
 * here instead of searching the scene. It holds data only and has no logic of its own. A reader
 * fetches the instance, then the field, and has to expect either to be empty: CameraFollow tests
 * both before it uses ingameCamera and otherwise falls back to its own camera.
 */
#pragma once

#include <memory>

#include "core/fade_ui.h"
#include "core/singleton.h"
#include "core/velor_canvas_scaler.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

// References to scene objects and sprites that many parts of the game read; all set in the scene.
class CachedManager : public Singleton<CachedManager> {
    VELOR_CLASS(CachedManager)
public:
    using SpriteRef = std::shared_ptr<const engine::Sprite>;
    using RectRef = engine::Ref<engine::ui::RectTransform>;

    // Cameras.
    engine::Ref<engine::Camera> ingameCamera;
    engine::Ref<engine::Camera> uiCamera;

    // Canvases and their layout nodes.
    engine::Ref<engine::ui::Canvas> mainUICanvas;
    engine::Ref<engine::ui::Canvas> statucUICanvas;
    engine::Ref<Velor::UI::VelorCanvasScaler> mainUICnavasScaler;
    // The RectRef fields point at layout nodes inside the scene and are read through get(), like
    // the other engine::Ref fields.
    RectRef mainUICanvasRectTransform;
    RectRef mainUICenterRectTransform;
    RectRef hpGaugeParentRectTransform;
    RectRef popupUICanvasRectTransform;
    RectRef staticUICanvasRectTransform;
    RectRef nameTextParentRectTransform;
    RectRef chatBubbleParentRectTransform;

    // Scene nodes; allBlockObject blocks all input while shown.
    engine::Ref<engine::GameObject> ingameScenePopupUIObject;
    engine::Ref<engine::GameObject> ingameSceneUICanvasObject;
    engine::Ref<engine::GameObject> loadingTextObject;
    engine::Ref<engine::GameObject> allBlockObject;

    // Fades: the static one for scene changes and leaving play.
    engine::Ref<FadeUI> staticFadeUI;
    engine::Ref<FadeUI> ingameFadeUI;

    // Parents of spawned monsters and drops.
    engine::Ref<engine::GameObject> monsterTransform;
    engine::Ref<engine::GameObject> dropItemTransform;

    // Sprites.
    SpriteRef tabSelectedImage;
    // Sprites are held by shared_ptr, so each stays alive as long as this manager or another
    // holder keeps it. A field that was not set is a null pointer.
    SpriteRef newTabSelectedImage;
    SpriteRef newTabNoSelectedImage;
    SpriteRef weaponTabIconOn;
    SpriteRef weaponTabIconOff;
    SpriteRef armorTabIconOn;
    SpriteRef armorTabIconOff;
    SpriteRef accessoryTabIconOn;
    SpriteRef accessoryTabIconOff;
    SpriteRef consumableTabIconOn;
    SpriteRef consumableTabIconOff;
    SpriteRef etcTabIconOn;
    SpriteRef etcTabIconOff;
    SpriteRef gradeTabIconOn;
    SpriteRef gradeTabIconOff;
    SpriteRef characterSkinTabIconOn;
    SpriteRef characterSkinTabIconOff;
    SpriteRef goldIcon;
    SpriteRef diamondIcon;
    SpriteRef skillPointIcon;
    SpriteRef mileageIcon;
    SpriteRef inventoryCountIcon;
    SpriteRef defaultPostBoxIcon;
    SpriteRef checkOnSprite;
    SpriteRef autoIcon;
    SpriteRef defaultFrameImage;
    SpriteRef defaultBackgroundImage;
    SpriteRef newQuestBubbleSprite;
    SpriteRef questProgressingBubbleSprite;
    SpriteRef questCompleteBubbleSprite;
    // Nine gauge sprites in three sets, low, normal and high, each made of a left, a centre and a
    // right piece.
    SpriteRef lowStatGaugeLeftSprite;
    SpriteRef lowStatGaugeCenterSprite;
    SpriteRef lowStatGaugeRightSprite;
    SpriteRef normalStatGaugeLeftSprite;
    SpriteRef normalStatGaugeCenterSprite;
    SpriteRef normalStatGaugeRightSprite;
    SpriteRef highStatGaugeLeftSprite;
    SpriteRef highStatGaugeCenterSprite;
    SpriteRef highStatGaugeRightSprite;
};
