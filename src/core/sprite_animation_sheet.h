#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"
#include "engine/render/sprite.h"

// The sheet of sprite-frame animations (assets/sprites/animations.tsv, resource
// "SpriteAnimationSheet"): one row per animation, tab-separated, with the header
// "object animation frames duration loop width height pivotX pivotY file" and '#' comment lines.
// Its frames are the sprites "object-animation_1" .. "object-animation_<frames>", each width x
// height pixels with the pivot in pixels from its bottom left, cut left to right from the PNG strip
// `file` under sprites/ (empty: each frame is a placeholder of its size). duration is the seconds
// per frame and loop "loop" or "once": what the objects playing it start with.
class SpriteAnimationSheet {
public:
    struct Row {
        std::string object;
        std::string animation;
        int frames = 0;
        float duration = 0.1f;
        bool loop = true;
        float width = 0;
        float height = 0;
        engine::Vector2 pivot{};
        std::string file;
        int line = 0;
    };

    // The rows, or nothing with every problem appended to errors as "<fileName>:<line>: <reason>".
    static std::optional<std::vector<Row>> parse(std::string_view text, std::string_view fileName,
                                                 std::vector<std::string>& errors);
    // Why the PNG bytes cannot be the row's strip (not a PNG, or too small for its frames side by
    // side), or "" when they can.
    static std::string checkPicture(const Row& row, std::string_view png);
    // "object-animation_<frame>" (frames count from 1).
    static std::string frameName(const Row& row, int frame);
    // The row's frames in order.
    static std::vector<engine::Sprite> frameSprites(const Row& row);

    // The rows of the resource, read once; empty when it is missing or damaged (see loadError).
    static const std::vector<Row>& rows();
    static const std::string& loadError();
    // The row of that object and animation, or nullptr.
    static const Row* find(std::string_view object, std::string_view animation);
};
