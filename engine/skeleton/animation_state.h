#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/util/action.h"

namespace engine {

// One animation set on track 0: what plays, whether it loops and how far it has run.
class TrackEntry {
public:
    const AnimationData& animation() const { return *animation_; }
    const std::string& animationName() const { return animation_->name; }
    bool loop() const { return loop_; }
    // Seconds the entry has run (speed applied), across loops.
    double trackTime() const { return time_; }
    // Loop ends passed (at most 1 for an entry that does not loop).
    int completedLoops() const { return completed_; }
    // False once the entry has been replaced or cleared.
    bool isCurrent() const { return current_; }
    // The entry this one blends in from, while the mix lasts, else null.
    const TrackEntry* mixingFrom() const { return mixingFrom_.get(); }
    float mixDuration() const { return mixDuration_; }
    // Seconds of the mix run so far.
    double mixTime() const { return mixTime_; }
    // The entry's local time in its animation: wrapped when it loops, held at the end when not.
    float animationTime() const;

private:
    friend class AnimationState;
    std::shared_ptr<const SkeletonData> data_;
    const AnimationData* animation_ = nullptr;
    bool loop_ = false;
    bool advanced_ = false;
    bool current_ = true;
    double time_ = 0.0;
    int completed_ = 0;
    std::shared_ptr<TrackEntry> mixingFrom_;
    float mixDuration_ = 0.0f;
    double mixTime_ = 0.0;
};

// The animation state of one skeleton: track 0, a speed, and four notifications.
//
// Notifications are queued and delivered by deliver(), which the skeleton system calls once per
// frame right after update(): setAnimation and clearTrack queue the end of the entry they stop and
// the start of the new one; update queues the events and loop ends the entry passes. Handlers run
// in queue order; what they queue is delivered in the same deliver() call.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    const std::shared_ptr<const SkeletonData>& data() const { return data_; }
    // Starts over with other data: clears the track (queueing its end) and resets the speed to 1.
    void rebind(std::shared_ptr<const SkeletonData> data);

    // Replaces what plays on track 0 with the named animation from time 0, blending from the
    // replaced one's pose over the data's mix time. Null, and no change, when the data has no
    // animation of that name.
    TrackEntry* setAnimation(std::string_view animationName, bool loop);
    // What plays on track 0, or null.
    TrackEntry* current() const { return current_.get(); }
    // Stops track 0 (queueing the end of its entry).
    void clearTrack();

    // Speed of the whole state; negative values count as 0.
    float timeScale() const { return timeScale_; }
    void setTimeScale(float timeScale) { timeScale_ = timeScale < 0.0f ? 0.0f : timeScale; }

    // Advances track 0 (and the entry it mixes from) by delta x timeScale seconds and queues what
    // happened; an entry being mixed out raises no events.
    void update(float delta);
    // Poses the skeleton: the current animation at its local time over the set-up pose, blended
    // with the replaced one's while the mix lasts; then its world transforms.
    void apply(Skeleton& skeleton) const;
    // Delivers every queued notification, including those queued by handlers meanwhile.
    void deliver();
    bool hasPending() const { return !queue_.empty(); }

    Action<const TrackEntry&> start;
    Action<const TrackEntry&> complete;  // each loop end, or the end of an entry that does not loop
    Action<const TrackEntry&> end;       // the entry stopped being applied (replaced or cleared)
    Action<const TrackEntry&, const EventKey&> event;

    // Times within this much of an event or loop end count as reaching it (float frame times).
    static constexpr double kTimeEpsilon = 1e-5;

private:
    enum class Kind { Start, Event, Complete, End };
    struct Notification {
        Kind kind;
        std::shared_ptr<TrackEntry> entry;
        const EventKey* key;
    };
    void stopCurrent();
    // The set-up pose with the animation's keys at that time applied.
    static void sample(const Skeleton& skeleton, const AnimationData& animation, float time, std::vector<BoneLocal>& bones,
                       std::vector<Color>& colors);

    std::shared_ptr<const SkeletonData> data_;
    std::shared_ptr<TrackEntry> current_;
    float timeScale_ = 1.0f;
    std::deque<Notification> queue_;
    // Scratch poses of the mix, kept to spare allocations every frame.
    mutable std::vector<BoneLocal> fromBones_;
    mutable std::vector<BoneLocal> toBones_;
    mutable std::vector<Color> fromColors_;
    mutable std::vector<Color> toColors_;
};

}  // namespace engine
