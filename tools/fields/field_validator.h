#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "world/field_template.h"

// Checks that a field template can be played: a floor as wide as the field, the portals, spawn
// points and NPCs standing on ground, slope points running strictly left to right, every cell of
// the area grid listed, every platform (the out-portal's included) reachable from the in-portal's
// platform by the moves the route baker knows, and on a tower floor the first spawner in the
// field's left half and the second in its right half. Each problem reads "file:line: reason".
class FieldValidator {
public:
    // How far above a surface a placed object may stand (snapping puts it down from there).
    static constexpr float kStandingHeight = 0.5f;
    // The names of the challenge tower's floors start with it.
    static constexpr std::string_view kTowerFloorPrefix = "ChalangeTop_";

    static std::vector<std::string> check(std::string_view fileName, const FieldTemplate& field);

    // One template with the file it came from.
    struct Placed {
        std::string fileName;
        const FieldTemplate* field = nullptr;
    };
    // Every one of the 40 town NPCs is placed in at least one of the templates; a missing type is
    // reported against the first file.
    static std::vector<std::string> checkNpcPlacements(const std::vector<Placed>& fields);
};
