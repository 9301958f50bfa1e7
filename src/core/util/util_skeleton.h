#pragma once

#include <memory>
#include <string>

#include "characters/character_manager_types.h"
#include "characters/character_skin_manager_types.h"
#include "engine/skeleton/skeleton_view.h"

namespace Util {

using SkeletonDataAsset = std::shared_ptr<const engine::SkeletonData>;

// Skeleton set-up for windows (UI views) and units (world views). Re-initialising a view rebuilds
// it from its data and then switches it off and on again. A missing view or data does nothing.

// Shows the data in its idle animation, unless the view already does.
void SetSkeletonDataAsset(engine::UISkeleton* view, const SkeletonDataAsset& data);
// Replaces the view's data when it differs.
void SetSkeletonDataAsset(engine::WorldSkeleton* view, const SkeletonDataAsset& data);
// Shows the data in that skin and its idle animation, unless the view already does.
void SetSkeletonDataAsset(engine::UISkeleton* view, const SkeletonDataAsset& data, const std::string& skinName);
// Replaces the view's data, with that initial skin, when the data differs.
void SetSkeletonDataAsset(engine::WorldSkeleton* view, const SkeletonDataAsset& data, const std::string& skinName);
// The job's skeleton in the skin's look: switched in place when the view already shows this data.
void SetSkeletonDataAsset(engine::UISkeleton* view, const SkeletonDataAsset& data,
                          CharacterManagerTypes::CharacterType characterType,
                          CharacterSkinManagerTypes::CharacterSkinType skinType);
void SetSkeletonDataAsset(engine::WorldSkeleton* view, const SkeletonDataAsset& data,
                          CharacterManagerTypes::CharacterType characterType,
                          CharacterSkinManagerTypes::CharacterSkinType skinType);

}  // namespace Util
