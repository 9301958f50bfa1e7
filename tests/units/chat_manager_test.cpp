/*
 * Chat lines are spawned here for characters, and frames are then run by hand to see where the
 * bubble stands, how long it lasts and when it returns to its pool. ChatManager keeps one bubble
 * per speaker name, so the tests look bubbles up by name and compare that with the pool's count of
 * objects in use. A spawned bubble waits off screen until a frame places it, which is why checks
 * before and after the first frames() call differ. Time passes only through frames() and
 * seconds().
 */
#include "units/chat_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/overhead_fixture.h"
#include "units/chat_bubble_object.h"

namespace {

// The registration runs as a static initialiser, before any test body, so the template exists by
// the time a test builds a pool from "Test/@Speaker".
const bool speakerTemplate = engine::Templates::add("Test/@Speaker", [](engine::GameObject& root) { root.addComponent<CharacterObject>(); });

class ChatTest : public test::OverheadTest {
protected:
    void SetUp() override {
        OverheadTest::SetUp();
        pool<ChatBubbleObject>("UI/@ChatBubble", 2);
    }
    std::size_t inUse() const { return ObjectPool::instance()->usingCount("@ChatBubble"); }
    // A missing bubble becomes "(none)", so a failed comparison prints readable text instead of
    // dereferencing null.
    static std::string line(const std::string& name) {
        ChatBubbleObject* b = ChatManager::bubbleOf(name);
        return b == nullptr ? "(none)" : b->chatText->text();
    }
    // Sixty frames make a second. Adding 0.5 before the truncating cast rounds to the nearest
    // frame: 3.9 gives 234 even if the float product lands just under it.
    void seconds(float s) { frames(static_cast<std::uint64_t>(s * 60.0f + 0.5f)); }
};

TEST_F(ChatTest, ABubbleShowsNameAndLineOverTheHeadForFourSeconds) {
    CharacterObject& alice = character("Alice");
    alice.transform().setLocalPosition({1.0f, 2.0f, 0.0f});
    ChatManager::spawnChat("hello", &alice);
    EXPECT_EQ(line("Alice"), "Alice : hello");
    ChatBubbleObject* bubble = ChatManager::bubbleOf("Alice");
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->gameObject().parent(), &cached->chatBubbleParentRectTransform->gameObject());
    EXPECT_FLOAT_EQ(bubble->transform().localPosition().x, 1000.0f);  // off screen until its first frame
    frames(1);
    const engine::Vector3 head = alice.headPosition() + engine::Vector3{0.0f, 0.3f, 0.0f};
    EXPECT_FLOAT_EQ(bubble->transform().position().x, head.x);
    EXPECT_FLOAT_EQ(bubble->transform().position().y, head.y);
    // With the single frame above this makes 235 of the 240 frames in four seconds, so the bubble
    // must still be up; the next 12 bring it to 247, past the end.
    seconds(3.9f);
    EXPECT_EQ(inUse(), 1u);
    seconds(0.2f);
    EXPECT_EQ(inUse(), 0u);
    EXPECT_EQ(ChatManager::bubbleOf("Alice"), nullptr);
}

TEST_F(ChatTest, ANewLineOfTheSameNameReplacesTheOldAndShowsAFullFourSeconds) {
    CharacterObject& alice = character("Alice");
    CharacterObject& twin = character("Alice");  // same name, one slot
    CharacterObject& bob = character("Bob");
    ChatManager::spawnChat("first", &alice);
    ChatManager::spawnChat("hi", &bob);
    seconds(3.0f);
    // At this point Bob's line is 180 frames old. Alice's slot starts anew, so 90 frames later
    // Bob's is at 270 and gone while hers is at 90; another 156 take hers to 246.
    ChatManager::spawnChat("second", &twin);
    EXPECT_EQ(inUse(), 2u);
    EXPECT_EQ(line("Alice"), "Alice : second");
    EXPECT_EQ(ChatManager::bubbleOf("Alice")->targetCharacter(), &twin);
    seconds(1.5f);
    EXPECT_EQ(line("Bob"), "(none)");
    EXPECT_EQ(line("Alice"), "Alice : second");
    seconds(2.6f);
    EXPECT_EQ(line("Alice"), "(none)");
    EXPECT_EQ(inUse(), 0u);
    EXPECT_TRUE(ChatManager::totalChatBubbleObject.empty());
}

TEST_F(ChatTest, ALongLineMakesATallerBubble) {
    CharacterObject& alice = character("Alice");
    ChatManager::spawnChat("hi", &alice);
    ChatBubbleObject& shortOne = *ChatManager::bubbleOf("Alice");
    // The height is copied before the second spawn, because that spawn replaces the bubble of the
    // same name and shortOne may no longer show the short line.
    const float shortHeight = shortOne.bubbleImage->rectTransform().size().y;
    EXPECT_FLOAT_EQ(shortHeight, shortOne.chatText->preferredHeight() + ChatBubbleObject::kBubblePadding);
    ChatManager::spawnChat("a line long enough to wrap over several lines inside the bubble, and then some more words", &alice);
    ChatBubbleObject& longOne = *ChatManager::bubbleOf("Alice");
    const float longHeight = longOne.bubbleImage->rectTransform().size().y;
    EXPECT_FLOAT_EQ(longHeight, longOne.chatText->preferredHeight() + ChatBubbleObject::kBubblePadding);
    EXPECT_GT(longHeight, shortHeight);
    EXPECT_GT(longOne.chatText->lines().size(), 2u);
}

TEST_F(ChatTest, RecyclingByNameOrBubbleIsHarmlessTwice) {
    CharacterObject& alice = character("Alice");
    ChatManager::spawnChat("hello", &alice);
    ChatBubbleObject* bubble = ChatManager::bubbleOf("Alice");
    ChatManager::recycleChat(std::string("Alice"));
    EXPECT_EQ(inUse(), 0u);
    ChatManager::recycleChat(std::string("Alice"));
    ChatManager::recycleChat(std::string("Nobody"));
    // This pointer refers to a bubble that already went back by name. The free count of 2 below
    // shows it was not put into the pool a second time.
    ChatManager::recycleChat(bubble);
    EXPECT_EQ(inUse(), 0u);
    EXPECT_EQ(ObjectPool::instance()->freeCount("@ChatBubble"), 2u);
}

TEST_F(ChatTest, ABubbleOfASpeakerThatLeftOrCameBackAsSomeoneElseIsNeverShown) {
    // With one object in this pool, recycling and spawning again hands out the same speaker, which
    // the last case depends on.
    pool<CharacterObject>("Test/@Speaker", 1);
    struct Case {
        const char* what;
        void (*leave)(CharacterObject&);
    };
    const Case cases[] = {
        {"destroyed", [](CharacterObject& c) { engine::GameObject::destroy(&c.gameObject()); }},
        {"deactivated", [](CharacterObject& c) { c.gameObject().setActive(false); }},
        {"back in its pool", [](CharacterObject& c) { ObjectPool::Recycle(&c); }},
        {"handed out again for someone else",
         [](CharacterObject& c) {
             ObjectPool::Recycle(&c);
             // A fatal assertion needs a function returning void and leaves only this lambda, not
             // the test around it.
             ASSERT_EQ(ObjectPool::Spawn<CharacterObject>("@Speaker"), &c);
         }},
    };
    for (const Case& c : cases) {
        // The speaker's origin is read from the wording of the case: "pool" or "again" selects a
        // pooled one. Rewording a description can therefore change which path it takes.
        const bool pooled = std::string(c.what).find("pool") != std::string::npos || std::string(c.what).find("again") != std::string::npos;
        CharacterObject& speaker = pooled ? *ObjectPool::Spawn<CharacterObject>("@Speaker") : character("Speaker");
        speaker.currentCharacterData = std::make_shared<DataManager::CharacterData>();
        speaker.currentCharacterData->characterName = "Speaker";
        ChatManager::spawnChat("wait for me", &speaker);
        ChatBubbleObject* bubble = ChatManager::bubbleOf("Speaker");
        ASSERT_NE(bubble, nullptr) << c.what;
        c.leave(speaker);
        frames(1);
        EXPECT_EQ(ChatManager::bubbleOf("Speaker"), nullptr) << c.what;
        EXPECT_EQ(inUse(), 0u) << c.what;
        // The speaker left before the first frame, so the bubble must still have its off-screen x
        // of 1000 after being recycled.
        EXPECT_FLOAT_EQ(bubble->transform().position().x, 1000.0f) << c.what;  // never placed over a head
        if (pooled) ObjectPool::Recycle(&speaker);
    }
}

TEST_F(ChatTest, BubblesStandStillWithoutGameTimeButNotForThePauseAlone) {
    CharacterObject& alice = character("Alice");
    ChatManager::spawnChat("hello", &alice);
    // Ten seconds are 600 frames, well past the usual 240, yet no lifetime is used up at a time
    // scale of zero.
    GameManager::timeScale = 0.0f;
    seconds(10.0f);
    EXPECT_EQ(line("Alice"), "Alice : hello");
    GameManager::timeScale = 1.0f;
    GameManager::setPause(true);
    seconds(4.1f);
    EXPECT_EQ(line("Alice"), "(none)");
}

}  // namespace
