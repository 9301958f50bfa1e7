#include "units/level_up_effect_object.h"

#include "core/resources_manager.h"
#include "core/util/util_scene.h"

namespace {

[[maybe_unused]] const bool registered = ResourcesManager::registerPooledClass<LevelUpEffectObject>();

}  // namespace

void LevelUpEffectObject::initLevelUpText(bool isMine) { Util::SetActiveSelf(titleObject.get(), !isMine); }
