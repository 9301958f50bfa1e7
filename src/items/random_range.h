#pragma once

#include <functional>

#include "engine/util/random.h"

// One integer draw in [min, max), as engine::Random::range makes it. The item rules take one so
// that a test can choose their rolls.
using RandomRange = std::function<int(int min, int max)>;

// The engine's plain draw, the rules' default.
inline int engineRandomRange(int min, int max) { return engine::Random::range(min, max); }
