/*
 * Plays one animation at a time on a skeleton and blends it in from the one it replaces.
 * setAnimation swaps the current entry, update moves the clocks of that entry and the one it mixes
 * from, and apply turns the clocks into bone, colour and attachment values. What happens on the
 * way goes into one queue that deliver empties, so handlers run outside update and may change the
 * track. Queued entries share ownership of their skeleton data, so the keys they point at outlive
 * a rebind.
 */
#include "engine/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/skeleton/skeleton.h"

namespace engine {

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

void AnimationState::rebind(std::shared_ptr<const SkeletonData> data) {
    clearTrack();
    data_ = std::move(data);
    timeScale_ = 1.0f;
}

// With a duration of 1 and 2.5 seconds run, a looping entry gives 0.5 and any other gives 1.
float TrackEntry::animationTime() const {
    const double duration = animation_->duration;
    return static_cast<float>(loop_ ? std::fmod(time_, duration) : std::min(time_, duration));
}

void AnimationState::stopCurrent() {
    if (!current_) return;
    current_->current_ = false;
    // Dropping the older mix keeps the blend to two entries: an animation replaced in mid-mix
    // blends out from its own pose alone. This has to come before the move, which empties
    // current_.
    current_->mixingFrom_.reset();
    queue_.push_back({Kind::End, std::move(current_), nullptr});
    current_.reset();
}

TrackEntry* AnimationState::setAnimation(std::string_view animationName, bool loop) {
    const AnimationData* animation = data_ ? data_->findAnimation(animationName) : nullptr;
    // The lookup comes before anything is touched, so an unknown name, or a state without data,
    // leaves the entry and the queue as they were.
    if (animation == nullptr) return nullptr;
    std::shared_ptr<TrackEntry> replaced = current_;
    stopCurrent();
    auto entry = std::make_shared<TrackEntry>();
    entry->data_ = data_;
    entry->animation_ = animation;
    entry->loop_ = loop;
    if (replaced) {
        entry->mixDuration_ = data_->mixDuration(replaced->animation_->name, animation->name);
        // mixingFrom_ is set only for a duration above 0, which lets apply divide by it.
        if (entry->mixDuration_ > 0.0f) entry->mixingFrom_ = std::move(replaced);
    }
    current_ = entry;
    queue_.push_back({Kind::Start, std::move(entry), nullptr});
    return current_.get();
}

void AnimationState::clearTrack() { stopCurrent(); }

// Rotation and translation keys add to the set-up pose and scale keys multiply it, while a colour
// key replaces the slot's colour. A bone set up at 30 degrees with a key of 15 ends at 45. Indices
// are used unchecked, so the animation must fit the skeleton's bones and slots.
void AnimationState::sample(const Skeleton& skeleton, const AnimationData& animation, float time,
                            std::vector<BoneLocal>& bones, std::vector<Color>& colors) {
    const SkeletonData& data = *skeleton.data();
    bones.resize(data.bones.size());
    for (std::size_t i = 0; i < data.bones.size(); ++i) {
        const BoneData& b = data.bones[i];
        bones[i] = {b.position, b.rotation, b.scale};
    }
    colors.resize(data.slots.size());
    for (std::size_t i = 0; i < data.slots.size(); ++i) colors[i] = data.slots[i].color;
    for (const BoneTimeline& t : animation.bones) {
        BoneLocal& bone = bones[static_cast<std::size_t>(t.bone)];
        const Vector2 v = t.valueAt(time);
        switch (t.kind) {
            case BoneTimeline::Kind::Rotate: bone.rotation += v.x; break;
            case BoneTimeline::Kind::Translate: bone.position += v; break;
            case BoneTimeline::Kind::Scale: bone.scale = {bone.scale.x * v.x, bone.scale.y * v.y}; break;
        }
    }
    for (const SlotColorTimeline& t : animation.colors) colors[static_cast<std::size_t>(t.slot)] = t.valueAt(time);
}

void AnimationState::update(float delta) {
    if (!current_) return;
    TrackEntry& e = *current_;
    const double step = std::max(0.0, static_cast<double>(delta) * timeScale_);
    if (e.mixingFrom_) {
        e.mixingFrom_->time_ += step;
        e.mixTime_ += step;
        if (e.mixTime_ >= e.mixDuration_) e.mixingFrom_.reset();
    }
    // On the first advance an event at time 0 is due too.
    const double from = e.advanced_ ? e.time_ : -std::numeric_limits<double>::infinity();
    const double to = e.time_ + step;
    e.time_ = to;
    e.advanced_ = true;
    const double duration = e.animation_->duration;
    // A time t is reached in this advance when t - epsilon lies in (from, to].
    auto reached = [&](double t) { return t - kTimeEpsilon > from && t - kTimeEpsilon <= to; };

    if (!e.loop_) {
        if (e.completed_ > 0) return;
        // Going from 0.4 to 0.499995 already raises a key at 0.5; the next advance starts at
        // 0.499995 and leaves it out, so it is raised once.
        for (const EventKey& key : e.animation_->events) {
            if (reached(key.time)) queue_.push_back({Kind::Event, current_, &key});
        }
        if (reached(duration)) {
            e.completed_ = 1;
            queue_.push_back({Kind::Complete, current_, nullptr});
        }
        return;
    }
    // Going from 0.9 to 2.1 with a duration of 1 visits cycles 0 to 2 and passes two loop ends. An
    // infinite value can't be cast to an integer, hence the separate case for the first advance.
    const long long firstCycle = std::isinf(from) ? 0 : static_cast<long long>(std::floor((from - kTimeEpsilon) / duration));
    const long long lastCycle = static_cast<long long>(std::floor((to + kTimeEpsilon) / duration));
    for (long long c = std::max(0LL, firstCycle); c <= lastCycle; ++c) {
        const double base = static_cast<double>(c) * duration;
        for (const EventKey& key : e.animation_->events) {
            if (reached(base + key.time)) queue_.push_back({Kind::Event, current_, &key});
        }
        // An event at the full duration is queued before the loop end, one at time 0 of the next
        // cycle after it.
        if (reached(base + duration)) {
            ++e.completed_;
            queue_.push_back({Kind::Complete, current_, nullptr});
        }
    }
}

void AnimationState::apply(Skeleton& skeleton) const {
    // Undoes the attachment keys of earlier frames, since the current animation sets just the
    // slots it has keys for.
    skeleton.restoreSlotAttachments();
    if (!current_) {
        skeleton.setPoseAnimation({}, 0.0f);
        skeleton.setBonesToSetupPose();
        for (std::size_t i = 0; i < skeleton.data()->slots.size(); ++i)
            skeleton.setSlotColor(static_cast<int>(i), skeleton.data()->slots[i].color);
        skeleton.updateWorldTransform();
        return;
    }
    const TrackEntry& e = *current_;
    const float t = e.animationTime();
    skeleton.setPoseAnimation(e.animation_->name, t);
    std::vector<BoneLocal>& bones = skeleton.boneLocals();
    sample(skeleton, *e.animation_, t, toBones_, toColors_);
    if (e.mixingFrom_) {
        const TrackEntry& from = *e.mixingFrom_;
        sample(skeleton, *from.animation_, from.animationTime(), fromBones_, fromColors_);
        const float k = static_cast<float>(std::clamp(e.mixTime_ / e.mixDuration_, 0.0, 1.0));
        for (std::size_t i = 0; i < bones.size(); ++i) {
            const BoneLocal& a = fromBones_[i];
            const BoneLocal& b = toBones_[i];
            // Turn the short way round.
            const float turn = std::remainder(b.rotation - a.rotation, 360.0f);
            // From 350 to 10 degrees the turn is 20, not -340, so halfway the bone stands at 360.
            bones[i] = {a.position + (b.position - a.position) * k, a.rotation + turn * k, a.scale + (b.scale - a.scale) * k};
        }
        for (std::size_t i = 0; i < toColors_.size(); ++i) {
            const Color& a = fromColors_[i];
            const Color& b = toColors_[i];
            skeleton.setSlotColor(static_cast<int>(i), {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k,
                                                        a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k});
        }
    } else {
        bones = toBones_;
        for (std::size_t i = 0; i < toColors_.size(); ++i) skeleton.setSlotColor(static_cast<int>(i), toColors_[i]);
    }
    for (const AttachmentTimeline& timeline : e.animation_->attachments) {
        if (const std::string* name = timeline.valueAt(t)) skeleton.setSlotAttachment(timeline.slot, *name);
    }
    skeleton.updateWorldTransform();
}

void AnimationState::deliver() {
    while (!queue_.empty()) {
        // The notification leaves the queue before its handler runs, so the handler can queue
        // more, and n keeps the entry alive during the call.
        Notification n = std::move(queue_.front());
        queue_.pop_front();
        switch (n.kind) {
            case Kind::Start: start.invoke(*n.entry); break;
            case Kind::Event: event.invoke(*n.entry, *n.key); break;
            case Kind::Complete: complete.invoke(*n.entry); break;
            case Kind::End: end.invoke(*n.entry); break;
        }
    }
}

}  // namespace engine
