#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/behaviour.h"

namespace engine {

// A sound by name with its length in seconds; the samples themselves belong to the output.
struct AudioClip {
    std::string name;
    float length = 0;
    std::string file;  // path of the sound file, when there is one
};

// Clips by name, registered from the game's clip lists.
class AudioClips {
public:
    static std::shared_ptr<const AudioClip> add(AudioClip clip);
    static std::shared_ptr<const AudioClip> find(std::string_view name);
    static std::vector<std::string> names();
    static void clear();
};

class AudioSource;

// Where sources are heard. Headless runs have none: sources only keep their time.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void started(const AudioSource& source) = 0;
    virtual void stopped(const AudioSource& source) = 0;
    virtual void volumeChanged(const AudioSource& source) = 0;

    static AudioOutput* current();
    static void setCurrent(AudioOutput* output);
};

// Plays one clip at a time, once or looping; its play time advances with unscaled time in the
// frame's animation phase, and a clip played once stops at its end.
class AudioSource : public Behaviour {
    VELOR_CLASS(AudioSource)
public:
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void setClip(std::shared_ptr<const AudioClip> clip);
    bool loop = false;
    float volume() const { return volume_; }
    void setVolume(float volume);

    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the clip.
    float time() const { return time_; }
    // How many times play() started the clip.
    int startCount() const { return starts_; }

    void onActivate() override;
    void onDeactivate() override;

private:
    void advance(float dt);

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1;
    bool playing_ = false;
    float time_ = 0;
    int starts_ = 0;
    int systemId_ = 0;
};

}  // namespace engine
