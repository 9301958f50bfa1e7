#pragma once

#include "engine/scene/scene.h"

namespace demo {
class StepCounter;
class Wanderer;
}  // namespace demo

// The engine's demonstration scene: a camera, a spinning box with a wandering dot, a walking
// warrior, a title and a button that counts its clicks. It stands in for the game's own scenes.
struct DemoScene {
    demo::StepCounter* counter = nullptr;
    demo::Wanderer* wanderer = nullptr;
    engine::GameObject* root = nullptr;

    // Fixed steps the scene has counted.
    int fixedSteps() const;
    // Moves the wandering dot's routine has made.
    int routineMoves() const;
    // The box's rotation in degrees.
    float rotation() const;
};

// Builds the scene in `scene`.
DemoScene buildDemoScene(engine::Scene& scene);

// A row of sprite-frame animations looping in the world and one on the canvas, each labelled with
// its name; "note-frame PATH" and "expect-frame-changed PATH" check that the frames move on.
void buildAnimationShowcase(engine::Scene& scene);
