#pragma once

#include "core/object_base.h"

namespace Velor::Utils {

// Keeps a window inside the phone's safe area; nothing to do on this platform.
class SafeAreaHelper : public ObjectBase {
    VELOR_CLASS(SafeAreaHelper)
public:
    void refreshSafeArea() {}
    void onActivate() override {}
};

}  // namespace Velor::Utils
