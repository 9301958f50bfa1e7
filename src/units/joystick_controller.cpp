#include "units/joystick_controller.h"

#include "engine/core/static_reset.h"

int JoystickController::receivedOrderCountOnCurrentFrame = 0;

namespace {

const bool counterReset = engine::StaticReset::add([] { JoystickController::receivedOrderCountOnCurrentFrame = 0; });

}  // namespace
