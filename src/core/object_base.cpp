/*
 * Each accessor hands its own Ref to the cached template, which returns a live component or asks
 * the game object again, so callers may get nullptr. The bodies sit here, where the component
 * types forward-declared in the header are complete.
 */
#include "core/object_base.h"

#include "engine/physics/collider2d.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/clip_player.h"
#include "engine/ui/rect_transform.h"
#include "ui/framework/button.h"

engine::ui::RectTransform* ObjectBase::cachedRectTransform() { return cached(m_rectTransform); }
engine::ui::ClipPlayer* ObjectBase::cachedAnimation() { return cached(m_animation); }
Button* ObjectBase::cachedButton() { return cached(m_button); }
engine::ui::CanvasGroup* ObjectBase::cachedCanvasGroup() { return cached(m_canvasGroup); }
engine::EdgeCollider2D* ObjectBase::cachedEdgeCollider2D() { return cached(m_edgeCollider); }
engine::BoxCollider2D* ObjectBase::cachedBoxCollider2D() { return cached(m_boxCollider); }
engine::Renderer* ObjectBase::cachedRenderer() { return cached(m_renderer); }
