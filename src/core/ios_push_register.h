#pragma once

namespace Velor::IOS {

// Push-notification registration; a phone-only hook with nothing to do here.
class IOSPushRegister {
public:
    static void registerPush() {}
};

}  // namespace Velor::IOS
