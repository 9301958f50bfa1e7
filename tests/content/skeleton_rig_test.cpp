/*
 * Plays the generated skeleton rigs in fixed time steps and measures the posed bones. The game's
 * enums supply the list of rigs, so a new character, monster or NPC kind is tested as soon as its
 * enum value exists, and fails until its rig does. Two tests walk rigs(), which also says what
 * animations a rig must have; the other two build their paths from names() directly. Where a rig
 * is played, the order is fixed: set the animation, update the state, apply it to the skeleton,
 * then read the bones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "characters/character_manager.h"
#include "core/animation_manager.h"
#include "core/record/enum_names.h"
#include "engine/skeleton/animation_state.h"
#include "modes/npc_manager.h"
#include "monsters/monster_manager.h"
#include "support/headless_fixture.h"

// The generated rigs move as the game needs: every animation poses shapes, attacks land at the front
// of their swing, walks match the move speed.
namespace {

using State = StateManager::State;

// Lists the enum's value names without the None and Length entries. The spelling matters, since
// the callers append each name to a folder to get the rig's path.
template <class E>
std::vector<std::string> names() {
    std::vector<std::string> out;
    for (std::string_view name : record::EnumInfo<E>::names)
        if (name != "None" && name != "Length") out.emplace_back(name);
    return out;
}

struct Rig {
    std::string path;
    std::vector<std::string> animations;
};

std::vector<Rig> rigs() {
    std::vector<Rig> out;
    std::vector<std::string> unit{"idle", "move", "attack1", "damage", "die", "jump"};
    for (const auto& name : names<CharacterManager::CharacterType>()) {
        auto list = unit;
        for (int i = 0; i < 3; ++i) list.push_back(AnimationManager::getAnimationName(State::CastSkill, i));
        out.push_back({"characters/" + name, list});
    }
    for (const auto& name : names<MonsterManager::MonsterType>()) {
        auto list = unit;
        list.push_back("skill1");
        // The optional is dereferenced unchecked because the name comes from the same enum's name
        // list. Bosses need skillcast on top of skill1.
        if (MonsterManager::isBossMonster(*record::enumFromName<MonsterManager::MonsterType>(name))) list.push_back("skillcast");
        out.push_back({"monsters/" + name, list});
    }
    for (const auto& name : names<NPCManager::NPCType>()) out.push_back({"npcs/" + name, {"idle", "move"}});
    return out;
}

// How far ahead of the centre the weapon reaches: its bone's start or its tip, whichever is further.
float reach(const engine::Skeleton& s) {
    const auto& data = *s.data();
    const int weapon = data.findBoneIndex("weapon");
    const engine::BoneTransform& t = s.boneTransform(weapon);
    const float length = data.bones[static_cast<std::size_t>(weapon)].length;
    // The x of the bone's far end: its start plus its x direction times its length. With x 10, a
    // -0.5 and length 20 the tip is at 0, so the start counts below.
    const float tip = t.position.x + t.a * length;
    return std::max(t.position.x, tip) - s.bonePosition("center")->x;
}

class SkeletonRigTest : public test::HeadlessTest {};

TEST_F(SkeletonRigTest, EveryAnimationPosesShapes) {
    for (const Rig& rig : rigs()) {
        SCOPED_TRACE(rig.path);
        auto data = engine::SkeletonData::load(rig.path);
        ASSERT_NE(data, nullptr);
        engine::Skeleton skeleton(data);
        ASSERT_TRUE(skeleton.setSkin("default") || skeleton.setSkin(data->skins.front().name));
        skeleton.setSlotsToSetupPose();
        engine::AnimationState state(data);
        for (const std::string& name : rig.animations) {
            SCOPED_TRACE(name);
            const engine::AnimationData* animation = data->findAnimation(name);
            ASSERT_NE(animation, nullptr);
            EXPECT_FALSE(animation->bones.empty());  // keyed, not a still
            state.setAnimation(name, false);
            // The state moves before the first apply, so time 0 is not sampled and the last sample
            // may lie past the end: a 0.12 s animation is posed at 0.05, 0.10 and 0.15. A duration
            // of 0 still gets one sample.
            for (float t = 0.0f; t <= animation->duration; t += 0.05f) {
                state.update(0.05f);
                state.apply(skeleton);
                const engine::SkeletonPose pose = skeleton.pose();
                ASSERT_FALSE(pose.shapes.empty());
                for (const auto& b : pose.transforms) ASSERT_TRUE(std::isfinite(b.position.x) && std::isfinite(b.position.y));
            }
        }
    }
}

TEST_F(SkeletonRigTest, AttacksLandAtTheFrontOfTheSwing) {
    for (const Rig& rig : rigs()) {
        if (rig.path.rfind("npcs/", 0) == 0) continue;
        SCOPED_TRACE(rig.path);
        auto data = engine::SkeletonData::load(rig.path);
        ASSERT_NE(data, nullptr);
        const engine::AnimationData& attack = *data->findAnimation("attack1");
        const auto at = std::find_if(attack.events.begin(), attack.events.end(),
                                     [](const engine::EventKey& e) { return e.name == "hit" || e.name == "fire"; });
        ASSERT_NE(at, attack.events.end());
        const float height = data->findBone("top")->position.y;
        for (bool flip : {false, true}) {
            engine::Skeleton skeleton(data);
            skeleton.setFlipX(flip);
            engine::AnimationState state(data);
            state.setAnimation("attack1", false);
            const float sign = flip ? -1.0f : 1.0f;
            float front = -1e9f;
            float atEvent = 0.0f;
            float ran = 0.0f;
            const float step = 1.0f / 240.0f;
            // Advancing by nothing makes the first sample the pose at time 0. From there ran and
            // the state grow by the same step, so ran can be compared with the event's time.
            state.update(0.0f);
            while (ran <= attack.duration) {
                state.apply(skeleton);
                const float r = sign * reach(skeleton);
                front = std::max(front, r);
                // Half a step to either side picks the sample nearest the event: one at 0.25 s is
                // met after 60 steps. If no sample comes that close, atEvent stays 0 and the first
                // check below fails.
                if (std::fabs(ran - at->time) < step * 0.5f) atEvent = r;
                state.update(step);
                ran += step;
            }
            EXPECT_GT(atEvent, 0.0f) << "behind the centre at the event";
            EXPECT_GE(atEvent, front - 0.03f * height) << "the swing reaches further after the event";
        }
    }
}

TEST_F(SkeletonRigTest, WalkCycleCoversWhatTheUnitWalks) {
    // At MoveSpeed v the game plays "move" at v / 2.5 and the unit walks v units a second: a cycle
    // always covers 2.5 x its duration, two sweeps of a foot.
    for (const auto& name : names<CharacterManager::CharacterType>()) {
        SCOPED_TRACE(name);
        auto data = engine::SkeletonData::load("characters/" + name);
        ASSERT_NE(data, nullptr);
        const float duration = data->findAnimation("move")->duration;
        engine::Skeleton skeleton(data);
        engine::AnimationState state(data);
        state.setAnimation("move", true);
        const int leg = data->findBoneIndex("leg_front");
        const float length = data->bones[static_cast<std::size_t>(leg)].length;
        float lo = 1e9f;
        float hi = -1e9f;
        state.update(0.0f);
        for (int i = 0; i <= 100; ++i) {
            state.apply(skeleton);
            const engine::BoneTransform& t = skeleton.boneTransform(leg);
            // Measured from the hip, so that a sway of the whole body does not count as foot
            // travel.
            const float foot = t.position.x + t.a * length - skeleton.bonePosition("hip")->x;
            lo = std::min(lo, foot);
            hi = std::max(hi, foot);
            state.update(duration / 100.0f);
        }
        // For a 0.8 s cycle the foot must sweep about 2.5 x 0.8 / 2 = 1.0. The tolerance is 5% of
        // the measured sweep: 1.04 passes (off by 0.04, allowed 0.052), 1.06 fails.
        EXPECT_NEAR(hi - lo, 2.5f * duration / 2.0f, 0.05f * (hi - lo));
    }
}

TEST_F(SkeletonRigTest, MonsterKindsLookApart) {
    std::set<std::tuple<int, int, int>> seen;
    for (const auto& name : names<MonsterManager::MonsterType>()) {
        auto data = engine::SkeletonData::load("monsters/" + name);
        ASSERT_NE(data, nullptr);
        // Colours are compared as rounded 8-bit channels: 0.500 and 0.501 both become 128, so two
        // tints that close count as the same.
        const engine::Color c = data->findSkin("default")->color;
        EXPECT_TRUE(seen.insert({std::lround(c.r * 255), std::lround(c.g * 255), std::lround(c.b * 255)}).second) << name;
    }
}

}  // namespace
