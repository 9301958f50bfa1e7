#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>

#include "engine/math/vector.h"
#include "engine/render/color.h"
#include "engine/render/sprite.h"

namespace engine {

class Scene;
class GameObject;
class SkeletonView;
struct SkeletonPose;
class SpriteRenderer;
class ParticleSystem;
class TextMesh;
class Camera;
namespace ui {
class Text;
}

// Draws a scene into an SDL renderer: the world through the main camera, then the UI canvases.
class SdlSceneRenderer {
public:
    explicit SdlSceneRenderer(SDL_Renderer* renderer);
    ~SdlSceneRenderer();
    SdlSceneRenderer(const SdlSceneRenderer&) = delete;
    SdlSceneRenderer& operator=(const SdlSceneRenderer&) = delete;

    bool fontsLoaded() const { return !fonts_.empty(); }
    void draw(Scene& scene);

private:
    struct ClipRect {
        bool on = false;
        SDL_Rect rect{};
    };
    void drawWorld(Scene& scene);
    void drawCanvasNode(GameObject& node, float parentAlpha, ClipRect clip);
    void drawText(const ui::Text& text, float alpha);
    // A skeleton's shapes in slot order, posed, tinted and faded by `alpha`; `toScreen` maps a
    // world point to screen pixels.
    template <class ToScreen>
    void drawSkeleton(const SkeletonView& view, float alpha, ToScreen toScreen);
    // A skeleton without shapes as a simple figure: a body around its bones, a head at the top, in
    // the skin's colour; `at` maps a skeleton point to the screen.
    template <class At>
    void drawSkeletonFigure(const SkeletonPose& pose, SDL_Color color, At at);
    void fillQuad(const Vector2 corners[4], Color color);
    // Draws the sprite's picture over the quad (bottom left, top left, top right, bottom right);
    // false when the sprite has no picture loaded, so the caller draws its placeholder.
    bool spriteQuad(const Vector2 corners[4], const Sprite& sprite, Color tint, Vector2 from = {0, 0}, Vector2 to = {1, 1});
    // A world sprite over its box: stretched or tiled, its picture shifted by its material's offset.
    void drawSprite(const SpriteRenderer& sprite, const Camera& camera);
    void drawTextMesh(const TextMesh& text, const Camera& camera);
    // A world particle system as simple sparks in its start colour.
    void drawParticles(const ParticleSystem& particles, const Camera& camera);
    static constexpr int kParticleSortingOrder = 30;
    SDL_Texture* spriteTexture(const std::string& file, int& w, int& h);
    Vector2 toPixels(Vector2 screen) const;
    TTF_Font* font(int size);
    SDL_Texture* textTexture(const std::string& text, int size, Color color, int& w, int& h);

    SDL_Renderer* renderer_;
    std::string fontPath_;
    std::map<int, TTF_Font*> fonts_;
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int w = 0;
        int h = 0;
        int lastUsed = 0;
    };
    std::map<std::string, CachedText> textCache_;
    struct SpriteTexture {
        SDL_Texture* texture = nullptr;  // null: the file is missing or unreadable
        int w = 0;
        int h = 0;
    };
    std::map<std::string, SpriteTexture> spriteTextures_;
    int frame_ = 0;
};

}  // namespace engine
