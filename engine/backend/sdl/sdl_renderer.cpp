/*
 * Draws a scene through an SDL renderer: first the world as one sorted list, then the canvases as
 * trees, parents before children. Sprites without a loadable picture get a colour made from their
 * name, and skeletons without shapes a simple figure. Geometry goes through toPixels, because
 * screen y grows upwards and SDL's downwards. Sprite textures, fonts and text textures are cached
 * and owned here, so this object has to go before the SDL renderer and TTF do. Old text textures
 * are dropped at the end of draw, so pointers to them hold while a frame is being drawn.
 */
#include "engine/backend/sdl/sdl_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/app/screen.h"
#include "engine/io/files.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"

namespace engine {

namespace {
// Korean first (it has Latin letters too), then a Latin-only fallback.
constexpr const char* kFontCandidates[] = {
    "/usr/share/fonts/truetype/nanum/NanumGothic.ttf",
    "/usr/share/fonts/truetype/nanum/NanumBarunGothic.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

SDL_Color toSdl(Color c) {
    // Clamps first, since a value above 1 would not fit the byte; adding 0.5 rounds, so 0.5
    // becomes 128.
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// A placeholder colour for a sprite with no picture: its name picks a stable hue. Names that differ
// only in a trailing number (the frames of an animation) step the hue by the golden ratio, so that
// neighbouring frames look different.
Color placeholderTint(const std::string& name) {
    // Splits off the trailing digits: "run12" is hashed as "run" and gives number 12. A name made
    // of digits alone leaves an empty stem.
    std::size_t stem = name.size();
    while (stem > 0 && name[stem - 1] >= '0' && name[stem - 1] <= '9') --stem;
    unsigned h = 2166136261u;
    for (std::size_t i = 0; i < stem; ++i) h = (h ^ static_cast<unsigned char>(name[i])) * 16777619u;
    // Mixes the high bits into the low ones, because the hue is taken from the low 16 bits alone.
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    double hue = (h & 0xFFFFu) / 65536.0;
    unsigned number = 0;
    // Reading nine digits at most keeps number within 32 bits; further digits are ignored.
    for (std::size_t i = stem; i < name.size() && i < stem + 9; ++i) number = number * 10 + static_cast<unsigned>(name[i] - '0');
    // Starting from hue 0, number 1 gives 0.618 and number 2 gives 0.236 of a turn. Times 6, the
    // whole part picks a sector of the colour wheel and the fraction the place inside it.
    hue = std::fmod(hue + 0.6180339887 * number, 1.0) * 6.0;
    // HSV with saturation 0.55 and value 0.85.
    const float v = 0.85f;
    const float lo = v * 0.45f;
    const float f = static_cast<float>(hue - std::floor(hue));
    const float down = v - (v - lo) * f;
    const float up = lo + (v - lo) * f;
    // Hue 1.5 is sector 1 with f 0.5: red has fallen halfway from 0.85 to 0.3825, which is 0.616,
    // while green stays at 0.85 and blue at 0.3825.
    switch (static_cast<int>(hue)) {
        case 0: return {v, up, lo, 1.0f};
        case 1: return {down, v, lo, 1.0f};
        case 2: return {lo, v, up, 1.0f};
        case 3: return {lo, down, v, 1.0f};
        case 4: return {up, lo, v, 1.0f};
        default: return {v, lo, down, 1.0f};
    }
}

// Triangles covering a simple polygon, by clipping ears; indices into the points, from `base`.
void triangulate(const std::vector<Vector2>& points, int base, std::vector<int>& out) {
    // The corners not yet cut off, in order. For the square (0,0), (1,0), (1,1), (0,1) corner 0 is
    // the first ear: triangle 3, 0, 1 is written, and 1, 2, 3 remains for the last line. Fewer
    // than three points give no triangles.
    std::vector<int> left(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) left[i] = static_cast<int>(i);
    auto cross = [](Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    float area = 0.0f;
    // Sums to twice the signed area. Its sign tells which way the points run, and turn makes the
    // tests below work for both directions.
    for (std::size_t i = 0; i < points.size(); ++i) area += cross({}, points[i], points[(i + 1) % points.size()]);
    const float turn = area >= 0.0f ? 1.0f : -1.0f;
    while (left.size() > 3) {
        bool clipped = false;
        for (std::size_t i = 0; i < left.size() && !clipped; ++i) {
            const int a = left[(i + left.size() - 1) % left.size()];
            const int b = left[i];
            const int c = left[(i + 1) % left.size()];
            const Vector2 pa = points[static_cast<std::size_t>(a)];
            const Vector2 pb = points[static_cast<std::size_t>(b)];
            const Vector2 pc = points[static_cast<std::size_t>(c)];
            // A corner that bends inwards or lies flat is no ear.
            if (cross(pa, pb, pc) * turn <= 0.0f) continue;
            bool empty = true;
            for (int p : left) {
                if (p == a || p == b || p == c) continue;
                const Vector2 q = points[static_cast<std::size_t>(p)];
                // On the same side of all three edges means inside; a point lying on an edge
                // counts as inside too, so such a corner is not cut off.
                if (cross(pa, pb, q) * turn >= 0.0f && cross(pb, pc, q) * turn >= 0.0f && cross(pc, pa, q) * turn >= 0.0f) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            out.insert(out.end(), {base + a, base + b, base + c});
            // Changes the list being walked; setting clipped ends the inner loop at once, and the
            // search starts again from the first corner.
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        // A polygon that crosses itself has no ear left: a fan closes what remains.
        if (!clipped) break;
    }
    // Writes the final triangle when three corners are left, or the fan when more are.
    for (std::size_t i = 1; i + 1 < left.size(); ++i) out.insert(out.end(), {base + left[0], base + left[i], base + left[i + 1]});
}

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The colour with its red, green and blue averaged (the non-default sprite shader).
Color greyed(Color c) {
    // Equal weights: (1, 0.5, 0) becomes 0.5 in all three, with alpha kept.
    const float grey = (c.r + c.g + c.b) / 3.0f;
    return {grey, grey, grey, c.a};
}
}  // namespace

SdlSceneRenderer::SdlSceneRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    for (const char* path : kFontCandidates)
        if (Files::exists(path)) {
            // The first candidate that exists wins, so the order of the list is the order of
            // preference.
            fontPath_ = path;
            break;
        }
    // Opens one size up front, before fontsLoaded() is asked below.
    if (!fontPath_.empty()) font(24);
    // Labels measure themselves with the font they are drawn with (sizes in canvas units).
    if (fontsLoaded())
        ui::Text::setMeasurer([this](std::string_view text, int size) {
            // The measurer keeps this, so the destructor must take it back before the fonts close.
            TTF_Font* f = font(size);
            // An estimate when that size cannot be opened: three bytes at size 20 measure 30 by
            // 24.
            if (f == nullptr) return Vector2{static_cast<float>(text.size()) * size * 0.5f, size * 1.2f};
            int w = 0;
            int h = 0;
            if (!text.empty()) TTF_SizeUTF8(f, std::string(text).c_str(), &w, &h);
            // The height is the font's line spacing and does not depend on the text, so an empty
            // label still measures one line high with width 0.
            return Vector2{static_cast<float>(w), static_cast<float>(TTF_FontLineSkip(f))};
        });
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlSceneRenderer::~SdlSceneRenderer() {
    ui::Text::setMeasurer(nullptr);
    for (auto& [key, t] : textCache_) SDL_DestroyTexture(t.texture);
    // Files that failed to load are in this cache too, with a null texture.
    for (auto& [file, t] : spriteTextures_)
        if (t.texture != nullptr) SDL_DestroyTexture(t.texture);
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
}

// Returns a texture owned by the cache, or null. A failure is stored like a success, so a missing
// file is not looked for on disk again in each frame.
SDL_Texture* SdlSceneRenderer::spriteTexture(const std::string& file, int& w, int& h) {
    auto it = spriteTextures_.find(file);
    if (it == spriteTextures_.end()) {
        SpriteTexture loaded;
        // The manifest only names plain files inside sprites/.
        if (Files::isSafePathComponent(file)) {
            const std::string path = Resources::root() + "/sprites/" + file;
            if (SDL_Surface* surface = IMG_Load(path.c_str())) {
                loaded.texture = SDL_CreateTextureFromSurface(renderer_, surface);
                loaded.w = surface->w;
                loaded.h = surface->h;
                SDL_FreeSurface(surface);
                if (loaded.texture != nullptr) SDL_SetTextureBlendMode(loaded.texture, SDL_BLENDMODE_BLEND);
            }
        }
        it = spriteTextures_.emplace(file, loaded).first;
    }
    w = it->second.w;
    h = it->second.h;
    return it->second.texture;
}

// Draws the part of the sprite between from and to over four corners, given as bottom left, top
// left, top right, bottom right. False means no usable picture, and the caller then draws its
// placeholder.
bool SdlSceneRenderer::spriteQuad(const Vector2 corners[4], const Sprite& sprite, Color tint, Vector2 from, Vector2 to) {
    if (sprite.texture.empty()) return false;
    int w = 0;
    int h = 0;
    SDL_Texture* texture = spriteTexture(sprite.texture, w, h);
    if (texture == nullptr || w <= 0 || h <= 0) return false;
    const SDL_Color c = toSdl(tint);
    // Fully transparent counts as drawn; false here would make the caller fill in the placeholder.
    if (c.a == 0) return true;
    // from and to are fractions of the sprite's rectangle, from its bottom left; texture rows run down.
    const float u0 = (sprite.x + from.x * sprite.width) / static_cast<float>(w);
    const float u1 = (sprite.x + to.x * sprite.width) / static_cast<float>(w);
    // sprite.y counts from the top of the texture, hence the 1 - y. A 32 high sprite at y 0 in a
    // 64 high texture has v0 0 and v1 0.5; its lower half alone (from.y 0, to.y 0.5) has v0 0.25
    // and v1 0.5.
    const float v0 = (sprite.y + (1.0f - to.y) * sprite.height) / static_cast<float>(h);
    const float v1 = (sprite.y + (1.0f - from.y) * sprite.height) / static_cast<float>(h);
    const SDL_FPoint uv[4] = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = toPixels(corners[i]);
        v[i].position = {p.x, p.y};
        v[i].color = c;
        v[i].tex_coord = uv[i];
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, v, 4, indices, 6);
    return true;
}

TTF_Font* SdlSceneRenderer::font(int size) {
    // Clamped before the lookup, so sizes 300 and 200 share one font. A size that fails to open is
    // not stored and is tried again on the next call.
    size = std::clamp(size, 6, 200);
    if (auto it = fonts_.find(size); it != fonts_.end()) return it->second;
    if (fontPath_.empty()) return nullptr;
    TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), size);
    if (f != nullptr) fonts_[size] = f;
    return f;
}

// Returns a texture owned by the cache, or null for empty text or a failure. Callers must not
// destroy it, and can rely on w and h just when the result is not null.
SDL_Texture* SdlSceneRenderer::textTexture(const std::string& text, int size, Color color, int& w, int& h) {
    const SDL_Color c = toSdl(color);
    // Size and colour come before the text, so digits or colons inside the text cannot make two
    // different keys equal.
    std::string key = std::to_string(size) + ":" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) +
                      "," + std::to_string(c.a) + ":" + text;
    if (auto it = textCache_.find(key); it != textCache_.end()) {
        // Marks the entry as used in this frame, which keeps draw from dropping it.
        it->second.lastUsed = frame_;
        w = it->second.w;
        h = it->second.h;
        return it->second.texture;
    }
    TTF_Font* f = font(size);
    if (f == nullptr || text.empty()) return nullptr;
    // Rendered opaque; the colour's alpha is put on the texture below, so it takes effect once.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{c.r, c.g, c.b, 255});
    if (surface == nullptr) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    w = surface->w;
    h = surface->h;
    SDL_FreeSurface(surface);
    if (texture == nullptr) return nullptr;
    SDL_SetTextureAlphaMod(texture, c.a);
    textCache_[key] = {texture, w, h, frame_};
    return texture;
}

// At height 720 a screen y of 700 becomes pixel row 20.
Vector2 SdlSceneRenderer::toPixels(Vector2 screen) const { return {screen.x, static_cast<float>(Screen::height()) - screen.y}; }

// The corners must go round the outline, as the two triangles 0-1-2 and 0-2-3 share the diagonal
// from 0 to 2.
void SdlSceneRenderer::fillQuad(const Vector2 corners[4], Color color) {
    const SDL_Color c = toSdl(color);
    if (c.a == 0) return;
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = toPixels(corners[i]);
        v[i].position = {p.x, p.y};
        v[i].color = c;
        v[i].tex_coord = {0, 0};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void SdlSceneRenderer::draw(Scene& scene) {
    // Counted up before drawing, so that texts used now carry this frame's number when the cache
    // is swept below.
    ++frame_;
    // SdlBackend::screenshot compares pixels with this same colour, so both have to change
    // together.
    SDL_SetRenderDrawColor(renderer_, 24, 28, 36, 255);
    SDL_RenderClear(renderer_);
    drawWorld(scene);
    for (ui::Canvas* canvas : ui::Canvas::activeInDrawOrder()) drawCanvasNode(canvas->gameObject(), 1.0f, ClipRect{});
    // Lifts the clip left by the last canvas node; the next frame's world would otherwise be cut
    // to it.
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Texts not drawn for a while are let go.
    for (auto it = textCache_.begin(); it != textCache_.end();) {
        // A text last drawn in frame 100 goes in frame 221, about two seconds later at 60 frames
        // per second.
        if (frame_ - it->second.lastUsed > 120) {
            SDL_DestroyTexture(it->second.texture);
            it = textCache_.erase(it);
        } else {
            ++it;
        }
    }
}

template <class ToScreen>
void SdlSceneRenderer::drawSkeleton(const SkeletonView& view, float alpha, ToScreen toScreen) {
    // toScreen takes world points to screen points, which lets world and canvas skeletons share
    // this code. Nothing is drawn for an invalid view or a pose without bones.
    if (view.skeleton() == nullptr || !view.isValid()) return;
    const SkeletonPose pose = view.pose();
    if (pose.bones.empty()) return;
    const Transform& t = view.transform();
    auto at = [&](Vector2 p) { return toScreen(t.transformPoint({p.x, p.y, 0})); };
    const bool grey = view.shader != "Default";
    // The order of colour steps for shapes and figure alike: grey if asked for, then the inherited
    // alpha, then bytes.
    auto shade = [&](Color c) {
        if (grey) c = greyed(c);
        c.a *= alpha;
        return toSdl(c);
    };
    if (pose.shapes.empty()) {
        // The colour is already shaded here, so the figure must not apply alpha again.
        drawSkeletonFigure(pose, shade(pose.color), at);
        return;
    }
    // Every shape of the skeleton in one batch, in slot order: its inside in triangles (the gradient
    // runs from its bottom to its top) over its outline colour.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<Vector2> edge;
    std::vector<int> triangles;
    for (const PosedShape& posed : pose.shapes) {
        const ShapeData& shape = *posed.shape;
        shape.boundary(edge);
        if (edge.size() < 3) continue;
        // The mean of the boundary points, used further down as the target for the inset.
        Vector2 centre;
        float low = edge[0].y;
        float high = edge[0].y;
        for (const Vector2& p : edge) {
            centre += p;
            low = std::min(low, p.y);
            high = std::max(high, p.y);
        }
        centre = centre / static_cast<float>(edge.size());
        const Color bottom = multiply(shape.fill, posed.color);
        const Color top = shape.hasGradient ? multiply(shape.gradient, posed.color) : bottom;
        auto fillAt = [&](float y) {
            // A flat shape would divide by zero, so it takes the bottom colour. With low 0 and
            // high 10, y 5 gives an even mix of both colours.
            const float f = high > low ? (y - low) / (high - low) : 0.0f;
            return shade({bottom.r + (top.r - bottom.r) * f, bottom.g + (top.g - bottom.g) * f,
                          bottom.b + (top.b - bottom.b) * f, bottom.a + (top.a - bottom.a) * f});
        };
        auto vertex = [&](Vector2 local, SDL_Color c) {
            const Vector2 px = toPixels(at(posed.bone.apply(local)));
            vertices.push_back({{px.x, px.y}, c, {0.0f, 0.0f}});
            return static_cast<int>(vertices.size()) - 1;
        };
        // The outline is the whole shape in its colour under the fill, which is inset by its width.
        triangles.clear();
        triangulate(edge, 0, triangles);
        // Adds the current edge points as new vertices and shifts the triangle indices by the
        // number already there, so many shapes fit in one batch.
        auto fillShape = [&](auto colourAt) {
            const int first = static_cast<int>(vertices.size());
            for (const Vector2& p : edge) vertex(p, colourAt(p));
            for (int i : triangles) indices.push_back(first + i);
        };
        if (shape.outlineWidth > 0.0f) {
            // Goes into the batch before the fill, which then covers all but a rim of it.
            const SDL_Color line = shade(multiply(shape.outline, posed.color));
            fillShape([&](Vector2) { return line; });
            for (Vector2& p : edge) {
                const Vector2 in = centre - p;
                const float d = in.magnitude();
                // Moves the point towards the centre by the outline width: 4 away with width 1
                // goes a quarter of the way. The cap of 1 stops it at the centre instead of
                // passing it. The number and order of points stay the same, so the triangles found
                // above still fit, and low and high keep the gradient spread over the full shape.
                if (d > 0.0f) p = p + in * std::min(1.0f, shape.outlineWidth / d);
            }
        }
        fillShape([&](Vector2 p) { return fillAt(p.y); });
    }
    if (!indices.empty())
        SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
}

template <class At>
void SdlSceneRenderer::drawSkeletonFigure(const SkeletonPose& pose, SDL_Color color, At at) {
    // Needs at least one bone; drawSkeleton returns earlier when there is none.
    float minX = pose.bones[0].second.x, maxX = minX, minY = pose.bones[0].second.y, maxY = minY;
    for (const auto& [name, p] : pose.bones) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const Color body{color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
    // The lower limits keep the proportions above zero when the bones share a point or lie in a
    // line.
    const float width = std::max(0.3f, maxX - minX);
    const float height = std::max(0.4f, maxY - minY);
    // With bones from (0,0) to (1,2) the torso spans x -0.1 to 1.1 and y 0 to 1.5, and the head x
    // 0.2 to 0.8 and y 1.5 to 2.2.
    const float bodyTop = minY + height * 0.75f;
    const float x0 = minX - width * 0.1f;
    const float x1 = maxX + width * 0.1f;
    const Vector2 torso[4] = {at({x0, minY}), at({x0, bodyTop}), at({x1, bodyTop}), at({x1, minY})};
    fillQuad(torso, body);
    // A little lighter than the body so the head stands out: 0.5 becomes 0.7, and 1 is the limit.
    Color head{std::min(1.0f, body.r * 1.2f + 0.1f), std::min(1.0f, body.g * 1.2f + 0.1f), std::min(1.0f, body.b * 1.2f + 0.1f), body.a};
    const float h1 = maxY + height * 0.1f;
    const float cx = (minX + maxX) * 0.5f;
    const float hw = std::max(0.12f, width * 0.3f);
    const Vector2 skull[4] = {at({cx - hw, bodyTop}), at({cx - hw, h1}), at({cx + hw, h1}), at({cx + hw, bodyTop})};
    fillQuad(skull, head);
}

void SdlSceneRenderer::drawSprite(const SpriteRenderer& s, const Camera& camera) {
    // Needs a sprite; drawWorld lists renderers without one nowhere, so the pointer is set here.
    const Sprite& sprite = *s.sprite();
    const Bounds b = s.bounds();
    // Two opposite corners of the bounds are projected, which gives an upright box on screen.
    const Vector3 lo = camera.worldToScreen(b.min());
    const Vector3 hi = camera.worldToScreen(b.max());
    const bool grey = s.shader != "Default";
    const Color tint = grey ? greyed(s.color) : s.color;
    Color placeholder = multiply(placeholderTint(sprite.name), s.color);
    if (grey) placeholder = greyed(placeholder);
    // How many pictures fit across and up: one when stretched, else the draw size over the sprite's own.
    Vector2 count{1, 1};
    if (s.drawMode == SpriteRenderer::DrawMode::Tiled && sprite.width > 0 && sprite.height > 0) {
        const Vector2 drawn = s.size();
        count = {std::fabs(drawn.x) * kPixelsPerUnit / sprite.width, std::fabs(drawn.y) * kPixelsPerUnit / sprite.height};
    }
    const Vector2 offset = s.material().mainTextureOffset;
    // One whole picture without offset needs no cutting. A stretched sprite with an offset goes on
    // below, because its picture wraps.
    if (count.x == 1 && count.y == 1 && offset.x == 0 && offset.y == 0) {
        const Vector2 quad[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
        if (!spriteQuad(quad, sprite, tint)) fillQuad(quad, placeholder);
        return;
    }
    // Cut the box where the (offset) picture wraps; each piece shows its part of the picture.
    auto cuts = [](float n, float shift) {
        std::vector<std::pair<float, float>> out;  // (position in pictures, picture fraction there)
        // Brings the offset into 0 to 1, also from below: -0.25 becomes 0.75.
        const float start = shift - std::floor(shift);
        float t = 0;
        // For n 2.5 and shift 0.25 the cuts are (0, 0.25), (0.75, 0), (1.75, 0) and the end at
        // 2.5: three quarters of a picture, a whole one, and three quarters again. The limit of
        // 512 bounds the work for huge sizes. With n 0 just the end is written, so no piece is
        // drawn and nothing divides by zero.
        while (t < n - 1e-4f && out.size() < 512) {
            float f = std::fmod(start + t, 1.0f);
            // Rounding can leave a fraction just under 1, which would start a sliver of a piece;
            // it is taken as the start of the next picture.
            if (f > 1.0f - 1e-4f) f = 0.0f;
            out.emplace_back(t, f);
            t = std::min(n, t + (1.0f - out.back().second));
        }
        out.emplace_back(n, 0.0f);
        return out;
    };
    const auto xs = cuts(count.x, offset.x);
    const auto ys = cuts(count.y, offset.y);
    for (std::size_t i = 0; i + 1 < xs.size(); ++i)
        for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
            const float x0 = lo.x + (hi.x - lo.x) * xs[i].first / count.x;
            const float x1 = lo.x + (hi.x - lo.x) * xs[i + 1].first / count.x;
            const float y0 = lo.y + (hi.y - lo.y) * ys[j].first / count.y;
            const float y1 = lo.y + (hi.y - lo.y) * ys[j + 1].first / count.y;
            const Vector2 from{xs[i].second, ys[j].second};
            // Uses the length of the piece, not the next cut's fraction, which is 0 at a wrap:
            // from 0.25 with length 0.75 it ends at 1.
            const Vector2 to{from.x + (xs[i + 1].first - xs[i].first), from.y + (ys[j + 1].first - ys[j].first)};
            const Vector2 quad[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
            if (spriteQuad(quad, sprite, tint, from, to)) continue;
            // Without a picture, every other tile a little darker so the tiling shows.
            const int tile = static_cast<int>(std::floor(xs[i].first + offset.x)) + static_cast<int>(std::floor(ys[j].first + offset.y));
            Color c = placeholder;
            // Column plus row number, odd ones darker, gives a checkerboard. Testing for != 0 also
            // catches -1, the remainder of a negative odd number.
            if (tile % 2 != 0) c = {c.r * 0.85f, c.g * 0.85f, c.b * 0.85f, c.a};
            fillQuad(quad, c);
        }
}

void SdlSceneRenderer::drawTextMesh(const TextMesh& t, const Camera& camera) {
    int w = 0;
    int h = 0;
    const Vector3 at = camera.worldToScreen(t.transform().position());
    // Ten times characterSize in world units, turned into pixels by the camera's visible height:
    // 0.1 at height 720 and orthographicSize 5 gives 72. Never below 8, and font() sets the upper
    // limit.
    const int size = std::max(8, static_cast<int>(t.characterSize * 10.0f * Screen::height() / (2.0f * camera.orthographicSize)));
    if (SDL_Texture* tex = textTexture(t.text, size, t.color, w, h)) {
        const Vector2 p = toPixels(at.xy());
        // Centred on the object's position, so half the texture's size is taken off each way.
        SDL_FRect dst{p.x - w * 0.5f, p.y - h * 0.5f, static_cast<float>(w), static_cast<float>(h)};
        SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
    }
}

void SdlSceneRenderer::drawParticles(const ParticleSystem& particles, const Camera& camera) {
    // A few sparks in the start colour, spread over the emission shape, drifting up and fading
    // as the system's time runs on; each a small diamond, a glint rather than a box.
    constexpr int kSparks = 10;
    constexpr float kSparkSize = 0.07f;
    // Share of the duration that has passed, held within 0 to 1; a duration of 0 counts as the
    // start.
    const float phase = particles.duration > 0.0f ? std::clamp(particles.time() / particles.duration, 0.0f, 1.0f) : 0.0f;
    Color color = particles.startColor;
    // Fades to 30 percent of the start alpha, not to nothing.
    color.a *= 1.0f - 0.7f * phase;
    const Vector3 centre = particles.transform().position();
    const Vector3 size = particles.transform().lossyScale();
    for (int i = 0; i < kSparks; ++i) {
        // Places come from the index and the phase, with no random numbers and no stored sparks,
        // so the same time draws the same picture. Both u and v lie between -0.5 and 0.5; spark 0
        // starts at u -0.5, spark 1 at 0.118.
        const float u = std::fmod(0.6180339887f * static_cast<float>(i) + 0.5f * phase, 1.0f) - 0.5f;
        const float v = std::fmod(0.3819660113f * static_cast<float>(i * 3) + 0.25f, 1.0f) - 0.5f;
        const Vector3 at{centre.x + u * particles.shapeScale.x * std::fabs(size.x), centre.y + v * particles.shapeScale.y * std::fabs(size.y) + 0.3f * phase,
                         centre.z};
        const Vector3 lo = camera.worldToScreen(at - Vector3{kSparkSize, kSparkSize, 0.0f});
        const Vector3 hi = camera.worldToScreen(at + Vector3{kSparkSize, kSparkSize, 0.0f});
        const float midX = (lo.x + hi.x) * 0.5f;
        const float midY = (lo.y + hi.y) * 0.5f;
        const Vector2 diamond[4] = {{midX, lo.y}, {lo.x, midY}, {midX, hi.y}, {hi.x, midY}};
        fillQuad(diamond, color);
    }
}

void SdlSceneRenderer::drawWorld(Scene& scene) {
    Camera* camera = Camera::main();
    // Without a main camera the world is left out, while draw still goes on to the canvases.
    if (camera == nullptr) return;
    // Sprites, skeletons and texts together: by sorting order, then further away (larger z) first;
    // at equal order and depth sprites go first, then skeletons, then texts.
    struct Item {
        float z;
        int order;
        int kind;
        Behaviour* what;
    };
    // Holds plain pointers for this one pass. kind has to match the type behind what, because the
    // drawing loop below casts by it alone.
    std::vector<Item> items;
    for (SpriteRenderer* s : scene.findAll<SpriteRenderer>(false))
        if (s->sprite()) items.push_back({s->transform().position().z, s->sortingOrder, 0, s});
    for (SkeletonView* view : SkeletonView::all())
        if (view != nullptr && !view->isUI() && view->isActiveAndEnabled() && view->visible && view->scene() == &scene)
            items.push_back({view->transform().position().z, view->sortingOrder, 1, view});
    for (TextMesh* t : scene.findAll<TextMesh>(false)) items.push_back({t->transform().position().z, 0, 2, t});
    // World particle systems (a window's own are left out) over the effects.
    for (ParticleSystem* p : scene.findAll<ParticleSystem>(false))
        if (p->isActiveAndEnabled() && p->isPlaying() && ui::canvasOf(p->gameObject()) == nullptr)
            items.push_back({p->transform().position().z, kParticleSortingOrder, 3, p});
    // Of two items with order 0, the one at z 5 is drawn before the one at z 1 and so lies beneath
    // it. The stable sort keeps complete ties in the order they were collected, which stops them
    // from swapping.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.kind < b.kind;
    });
    for (const Item& item : items) {
        if (item.kind == 0)
            drawSprite(*static_cast<SpriteRenderer*>(item.what), *camera);
        else if (item.kind == 1)
            drawSkeleton(*static_cast<SkeletonView*>(item.what), 1.0f, [camera](Vector3 w) { return camera->worldToScreen(w).xy(); });
        else if (item.kind == 2)
            drawTextMesh(*static_cast<TextMesh*>(item.what), *camera);
        else
            drawParticles(*static_cast<ParticleSystem*>(item.what), *camera);
    }
}

// Draws a node and then its children on top. alpha and clip are passed by value, so what a node
// changes reaches its descendants but not its siblings.
void SdlSceneRenderer::drawCanvasNode(GameObject& node, float alpha, ClipRect clip) {
    if (!node.activeInHierarchy()) return;
    // Groups multiply: 0.5 inside 0.5 leaves 0.25.
    if (auto* g = node.getComponent<ui::CanvasGroup>(); g != nullptr && g->enabled()) alpha *= g->alpha;
    if (alpha <= 0.001f) return;
    ui::Canvas* canvas = ui::canvasOf(node);
    auto* rect = node.getComponent<ui::RectTransform>();
    if (canvas == nullptr || rect == nullptr) {
        // A node without a rectangle or canvas draws nothing itself but still passes alpha and
        // clip on.
        for (std::size_t i = 0; i < node.childCount(); ++i) drawCanvasNode(*node.child(i), alpha, clip);
        return;
    }
    const auto world = rect->worldCorners();
    Vector2 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = canvas->worldToScreen(world[i]);

    if (auto* m = node.getComponent<ui::Mask>(); m != nullptr && m->enabled()) {
        // The clip is an upright rectangle around the four corners, also for a turned mask.
        float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
        for (const Vector2& c : corners) {
            minX = std::min(minX, c.x);
            maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y);
            maxY = std::max(maxY, c.y);
        }
        const Vector2 topLeft = toPixels({minX, maxY});
        SDL_Rect r{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y), static_cast<int>(maxX - minX), static_cast<int>(maxY - minY)};
        if (clip.on) {
            SDL_Rect both{};
            // Nested masks narrow each other. With no overlap the rectangle is empty but the clip
            // stays on, so it does not turn into "no clip".
            if (!SDL_IntersectRect(&clip.rect, &r, &both)) both = SDL_Rect{0, 0, 0, 0};
            r = both;
        }
        clip = ClipRect{true, r};
    }
    // Set for each node, as a sibling's subtree drawn before may have left another clip behind.
    SDL_RenderSetClipRect(renderer_, clip.on ? &clip.rect : nullptr);

    if (auto* image = node.getComponent<ui::Image>(); image != nullptr && image->isActiveAndEnabled()) {
        Color tint = image->color;
        tint.a *= alpha;
        const float f = image->type == ui::Image::Type::Filled ? image->fillAmount() : 1.0f;
        // A whole image with a loaded picture draws it; otherwise its placeholder colour fills it.
        const bool drawn = f >= 1.0f && image->sprite() && spriteQuad(corners, *image->sprite(), tint);
        // An image with no sprite at all keeps its plain colour.
        if (!drawn && image->sprite()) tint = multiply(tint, placeholderTint(image->sprite()->name));
        auto lerp = [](Vector2 a, Vector2 b, float t) { return a + (b - a) * t; };
        if (drawn) {
            // The picture is on screen.
        } else if (f >= 1.0f || image->fillMethod == ui::Image::FillMethod::Horizontal || image->fillMethod == ui::Image::FillMethod::Vertical) {
            Vector2 q[4] = {corners[0], corners[1], corners[2], corners[3]};
            if (f < 1.0f && image->fillMethod == ui::Image::FillMethod::Horizontal) {
                // Origin 0 keeps the left edge and pulls the right one in: f 0.25 leaves the left
                // quarter. Any other origin keeps the right edge.
                if (image->fillOrigin == 0) {
                    q[2] = lerp(corners[1], corners[2], f);
                    q[3] = lerp(corners[0], corners[3], f);
                } else {
                    q[0] = lerp(corners[3], corners[0], f);
                    q[1] = lerp(corners[2], corners[1], f);
                }
            } else if (f < 1.0f) {
                // The bottom edge stays and the top comes down to the share f of the height.
                q[1] = lerp(corners[0], corners[1], f);
                q[2] = lerp(corners[3], corners[2], f);
            }
            fillQuad(q, tint);
        } else if (f > 0.0f) {
            // Radial fill: a fan from the centre, starting at the top.
            const Vector2 centre = (corners[0] + corners[2]) * 0.5f;
            const float rx = Vector2::distance(corners[0], corners[3]) * 0.5f;
            const float ry = Vector2::distance(corners[0], corners[1]) * 0.5f;
            // More sweep gets more slices, two at least: f 0.5 gives 24 slices of 7.5 degrees.
            const int steps = std::max(2, static_cast<int>(48 * f));
            const float dir = image->fillClockwise ? -1.0f : 1.0f;
            for (int i = 0; i < steps; ++i) {
                // Starts at a quarter turn, which is the top because y grows upwards here; a
                // negative dir therefore runs clockwise.
                const float a0 = static_cast<float>(M_PI) * 0.5f + dir * 2.0f * static_cast<float>(M_PI) * f * i / steps;
                const float a1 = static_cast<float>(M_PI) * 0.5f + dir * 2.0f * static_cast<float>(M_PI) * f * (i + 1) / steps;
                const Vector2 p0{centre.x + rx * std::cos(a0), centre.y + ry * std::sin(a0)};
                const Vector2 p1{centre.x + rx * std::cos(a1), centre.y + ry * std::sin(a1)};
                // fillQuad wants four corners; repeating p1 leaves its second triangle without
                // area.
                const Vector2 tri[4] = {centre, p0, p1, p1};
                fillQuad(tri, tint);
            }
        }
    }
    // Text and then the skeleton come after the image, so they lie over a background on the same
    // node.
    if (auto* text = node.getComponent<ui::Text>(); text != nullptr && text->isActiveAndEnabled()) drawText(*text, alpha);
    if (auto* figure = node.getComponent<UISkeleton>(); figure != nullptr && figure->isActiveAndEnabled())
        drawSkeleton(*figure, alpha, [canvas](Vector3 w) { return canvas->worldToScreen(w); });

    for (std::size_t i = 0; i < node.childCount(); ++i) drawCanvasNode(*node.child(i), alpha, clip);
}

void SdlSceneRenderer::drawText(const ui::Text& text, float alpha) {
    ui::Canvas* canvas = ui::canvasOf(text.gameObject());
    if (canvas == nullptr) return;
    const float scale = canvas->scaleFactor();
    // Lines of runs, each run drawn as one texture.
    struct Piece {
        SDL_Texture* texture;
        int w;
        int h;
    };
    std::vector<std::vector<Piece>> lines;
    for (const auto& line : text.lines()) {
        lines.emplace_back();
        for (const ui::TextRun& run : line) {
            Color c = run.color.value_or(text.color);
            c.a *= alpha;
            // Rendered at its size on screen instead of being stretched: 20 at scale 1.5 asks for
            // 30.
            const int size = static_cast<int>(std::lround(run.size.value_or(text.fontSize) * scale));
            int w = 0;
            int h = 0;
            // An empty or failed run adds no piece, but its line stays in the list and keeps its
            // place.
            if (SDL_Texture* t = textTexture(run.text, size, c, w, h)) lines.back().push_back({t, w, h});
        }
    }
    const auto world = text.rectTransform().worldCorners();
    // Corners 0 and 2 lie opposite each other; the min and max below put them in order whichever
    // way they come.
    const Vector2 bl = toPixels(canvas->worldToScreen(world[0]));
    const Vector2 tr = toPixels(canvas->worldToScreen(world[2]));
    const float left = std::min(bl.x, tr.x), right = std::max(bl.x, tr.x);
    const float top = std::min(bl.y, tr.y), bottom = std::max(bl.y, tr.y);
    // Read as a 3 by 3 grid, column by a % 3 and row by a / 3: value 5 gives 1.0 across (right)
    // and 0.5 down (middle).
    const int a = static_cast<int>(text.alignment);
    const float hShare = (a % 3) * 0.5f;
    const float vShare = (a / 3) * 0.5f;
    float total = 0;
    std::vector<std::pair<float, float>> sizes;
    const float emptyLine = text.fontSize * scale * 1.2f;
    for (const auto& line : lines) {
        float w = 0;
        float h = 0;
        for (const Piece& p : line) {
            w += static_cast<float>(p.w);
            h = std::max(h, static_cast<float>(p.h));
        }
        // A line without pieces still takes up height, so blank lines separate paragraphs.
        if (h == 0) h = emptyLine;
        sizes.emplace_back(w, h);
        total += h;
    }
    // A box 100 high with 60 of text in the middle starts 20 below the top. Text taller than the
    // box gives a negative offset and spills over.
    float y = top + (bottom - top - total) * vShare;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        float x = left + (right - left - sizes[i].first) * hShare;
        for (const Piece& p : lines[i]) {
            // Pieces stand on the bottom of their line: one 20 high in a line of 30 is moved down
            // by 10.
            SDL_FRect dst{x, y + (sizes[i].second - static_cast<float>(p.h)), static_cast<float>(p.w), static_cast<float>(p.h)};
            SDL_RenderCopyF(renderer_, p.texture, nullptr, &dst);
            x += static_cast<float>(p.w);
        }
        y += sizes[i].second;
    }
}

}  // namespace engine
