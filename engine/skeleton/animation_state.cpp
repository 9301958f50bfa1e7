#include "engine/skeleton/animation_state.h"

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

void AnimationState::stopCurrent() {
    if (!current_) return;
    current_->current_ = false;
    queue_.push_back({Kind::End, std::move(current_), nullptr});
    current_.reset();
}

TrackEntry* AnimationState::setAnimation(std::string_view animationName, bool loop) {
    const AnimationData* animation = data_ ? data_->findAnimation(animationName) : nullptr;
    if (animation == nullptr) return nullptr;
    stopCurrent();
    auto entry = std::make_shared<TrackEntry>();
    entry->data_ = data_;
    entry->animation_ = animation;
    entry->loop_ = loop;
    current_ = entry;
    queue_.push_back({Kind::Start, std::move(entry), nullptr});
    return current_.get();
}

void AnimationState::clearTrack() { stopCurrent(); }

void AnimationState::update(float delta) {
    if (!current_) return;
    TrackEntry& e = *current_;
    const double step = std::max(0.0, static_cast<double>(delta) * timeScale_);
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
        for (const EventKey& key : e.animation_->events) {
            if (reached(key.time)) queue_.push_back({Kind::Event, current_, &key});
        }
        if (reached(duration)) {
            e.completed_ = 1;
            queue_.push_back({Kind::Complete, current_, nullptr});
        }
        return;
    }
    const long long firstCycle = std::isinf(from) ? 0 : static_cast<long long>(std::floor((from - kTimeEpsilon) / duration));
    const long long lastCycle = static_cast<long long>(std::floor((to + kTimeEpsilon) / duration));
    for (long long c = std::max(0LL, firstCycle); c <= lastCycle; ++c) {
        const double base = static_cast<double>(c) * duration;
        for (const EventKey& key : e.animation_->events) {
            if (reached(base + key.time)) queue_.push_back({Kind::Event, current_, &key});
        }
        if (reached(base + duration)) {
            ++e.completed_;
            queue_.push_back({Kind::Complete, current_, nullptr});
        }
    }
}

void AnimationState::apply(Skeleton& skeleton) const {
    if (!current_) {
        skeleton.setPoseAnimation({}, 0.0f);
        return;
    }
    const double duration = current_->animation_->duration;
    const double t = current_->loop_ ? std::fmod(current_->time_, duration) : std::min(current_->time_, duration);
    skeleton.setPoseAnimation(current_->animation_->name, static_cast<float>(t));
}

void AnimationState::deliver() {
    while (!queue_.empty()) {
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
