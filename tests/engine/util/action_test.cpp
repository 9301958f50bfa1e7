/*
 * Checks the order, removal and re-entrancy of multicast callbacks. A typed fixture runs the
 * shared cases against both Action and SyncAction, with handlers that append to one log reached
 * through gLog. Handlers are identified by object and member, by function, or by the address of a
 * key, and remove() must be given the same identity. Two plain tests follow, one for passing
 * several arguments and one that changes a SyncAction from a second thread during invokes.
 */
#include "engine/util/action.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::Action;
using engine::SyncAction;

// Global because a free function has no object through which to reach a log. The fixture sets it
// for the length of one test, and the handlers use it without a null check.
std::vector<std::string>* gLog = nullptr;

// Records every call in a shared log under its own name.
struct Listener {
    explicit Listener(std::string n = "") : name(std::move(n)) {}
    std::string name;
    void first(int v) { gLog->push_back(name + ".first" + std::to_string(v)); }
    void second(int v) { gLog->push_back(name + ".second" + std::to_string(v)); }
    // Const, so that binding a pointer to a const member function is covered as well.
    void inspect(int v) const { gLog->push_back(name + ".inspect" + std::to_string(v)); }
    virtual void hook(int v) { gLog->push_back(name + ".hook" + std::to_string(v)); }
    virtual ~Listener() = default;
};

struct DerivedListener : Listener {
    using Listener::Listener;
    void hook(int v) override { gLog->push_back(name + ".derived" + std::to_string(v)); }
};

void freeHandler(int v) { gLog->push_back("free" + std::to_string(v)); }

// The cases that Action and SyncAction share run against both.
template <class A>
class ActionTest : public ::testing::Test {
protected:
    void SetUp() override { gLog = &log; }
    void TearDown() override { gLog = nullptr; }

    // Returns only what this one invoke logged, since the log is emptied first. The copy stays
    // valid when the next run clears it.
    std::vector<std::string> run(int v = 1) {
        log.clear();
        action.invoke(v);
        return log;
    }

    std::vector<std::string> log;
    A action;
    Listener a{"a"};
    Listener b{"b"};
};

using ActionTypes = ::testing::Types<Action<int>, SyncAction<int>>;
TYPED_TEST_SUITE(ActionTest, ActionTypes);

TYPED_TEST(ActionTest, InvokesEveryKindOfHandlerInInsertionOrder) {
    int key = 0;
    // The fixture is a template, so its members are found only through this->.
    this->action.add(&this->b, &Listener::second);
    this->action.add(&freeHandler);
    this->action.add(&key, [](int v) { gLog->push_back("lambda" + std::to_string(v)); });
    this->action.add(&this->a, &Listener::inspect);
    this->action.add(&this->a, &Listener::first);
    EXPECT_EQ(this->action.count(), 5u);
    EXPECT_EQ(this->run(7),
              (std::vector<std::string>{"b.second7", "free7", "lambda7", "a.inspect7", "a.first7"}));
}

TYPED_TEST(ActionTest, VirtualMemberCallsTheOverrideOfADerivedObject) {
    DerivedListener d("d");
    // Bound through the base class's member pointer, but the call is still virtual and must reach
    // the derived override.
    this->action.add(&d, &Listener::hook);
    EXPECT_EQ(this->run(), (std::vector<std::string>{"d.derived1"}));
    EXPECT_TRUE(this->action.remove(&d, &Listener::hook));
    EXPECT_TRUE(this->action.empty());
}

TYPED_TEST(ActionTest, RemoveByObjectAndMemberKeepsOtherMembersAndObjects) {
    this->action.add(&this->a, &Listener::first);
    this->action.add(&this->a, &Listener::second);
    this->action.add(&this->b, &Listener::first);
    EXPECT_TRUE(this->action.remove(&this->a, &Listener::first));
    EXPECT_EQ(this->run(), (std::vector<std::string>{"a.second1", "b.first1"}));
    // Its only entry is already gone. The next call names an object and a member that are both in
    // use, but never as this pair.
    EXPECT_FALSE(this->action.remove(&this->a, &Listener::first));
    EXPECT_FALSE(this->action.remove(&this->b, &Listener::second));
    EXPECT_EQ(this->action.count(), 2u);
}

TYPED_TEST(ActionTest, DuplicatesRunTwiceAndRemoveTakesTheLastAdded) {
    this->action.add(&this->a, &Listener::first);
    this->action.add(&this->b, &Listener::first);
    this->action.add(&this->a, &Listener::first);
    EXPECT_EQ(this->run(), (std::vector<std::string>{"a.first1", "b.first1", "a.first1"}));
    EXPECT_TRUE(this->action.remove(&this->a, &Listener::first));
    // Had the first entry been removed, b would now come before a.
    EXPECT_EQ(this->run(), (std::vector<std::string>{"a.first1", "b.first1"}));
    EXPECT_TRUE(this->action.remove(&this->a, &Listener::first));
    EXPECT_EQ(this->run(), (std::vector<std::string>{"b.first1"}));
}

TYPED_TEST(ActionTest, FreeFunctionsAndKeyedCallablesAreRemovedByFunctionOrKey) {
    int key1 = 0;
    int key2 = 0;
    this->action.add(&key1, [](int) { gLog->push_back("k1 early"); });
    this->action.add(&freeHandler);
    this->action.add(&key2, [](int) { gLog->push_back("k2"); });
    this->action.add(&key1, [](int) { gLog->push_back("k1 late"); });
    // Both lambdas share this key. One call removes one entry, the later one, so "k1 early" stays.
    EXPECT_TRUE(this->action.remove(&key1));
    EXPECT_TRUE(this->action.remove(&freeHandler));
    EXPECT_FALSE(this->action.remove(&freeHandler));
    EXPECT_EQ(this->run(), (std::vector<std::string>{"k1 early", "k2"}));
    // A key never matches a member handler bound to the same object.
    this->action.add(&this->a, &Listener::first);
    // The cast picks the overload that takes a key. It must not fall back to the object's member
    // handler, so the two remaining lambdas and a.first make three.
    EXPECT_FALSE(this->action.remove(static_cast<const void*>(&this->a)));
    EXPECT_EQ(this->action.count(), 3u);
}

TYPED_TEST(ActionTest, ChangesDuringInvokeTakeEffectFromTheNextInvoke) {
    int key = 0;
    int adderKey = 0;
    // This handler removes itself and then goes on to use its captures, so invoke has to keep the
    // callable alive until it returns.
    this->action.add(&adderKey, [this, &key, &adderKey](int) {
        gLog->push_back("changer");
        this->action.remove(&this->b, &Listener::first);
        this->action.remove(&adderKey);
        this->action.add(&key, [](int) { gLog->push_back("added"); });
    });
    this->action.add(&this->b, &Listener::first);
    // An invoke works through the handlers present when it began: b still runs although it was
    // removed before its turn, and the new handler waits. The second run finds only the new one.
    EXPECT_EQ(this->run(), (std::vector<std::string>{"changer", "b.first1"}));
    EXPECT_EQ(this->run(), (std::vector<std::string>{"added"}));
}

TYPED_TEST(ActionTest, ClearDuringInvokeFinishesTheCurrentInvoke) {
    int key = 0;
    this->action.add(&key, [this](int) { this->action.clear(); });
    this->action.add(&this->a, &Listener::first);
    // The clear happens in the first handler, yet the second still gets its call.
    EXPECT_EQ(this->run(), (std::vector<std::string>{"a.first1"}));
    EXPECT_TRUE(this->action.empty());
    EXPECT_TRUE(this->run().empty());
}

TEST(ActionArgumentsTest, EveryHandlerGetsTheSameArguments) {
    // The string is passed by reference to all three handlers. If one of them used it up, the next
    // would log "4" instead of "x4".
    Action<const std::string&, int> action;
    std::vector<std::string> seen;
    int key = 0;
    for (int i = 0; i < 3; ++i) {
        action.add(&key, [&seen](const std::string& s, int n) { seen.push_back(s + std::to_string(n)); });
    }
    action.invoke("x", 4);
    EXPECT_EQ(seen, (std::vector<std::string>{"x4", "x4", "x4"}));
}

TEST(SyncActionTest, AddAndRemoveFromAnotherThreadWhileInvoking) {
    SyncAction<> action;
    std::atomic<int> steady{0};
    std::atomic<int> transient{0};
    int steadyKey = 0;
    // Stays registered throughout, so it must run exactly once for each invoke, whatever the other
    // thread does.
    action.add(&steadyKey, [&steady] { ++steady; });

    constexpr int kInvokes = 2000;
    constexpr int kChanges = 2000;
    std::atomic<bool> done{false};
    std::thread other([&] {
        // Only the addresses matter, as keys. They are reused every four rounds, which works
        // because each pair is removed before its turn comes again.
        int keys[4] = {};
        for (int i = 0; i < kChanges; ++i) {
            int* key = &keys[i % 4];
            action.add(key, [&transient] { ++transient; });
            // Every second round removes the entry just added and the one before it, so there are
            // never more than two, and none is left after an even number of rounds.
            if (i % 2 == 1) {
                EXPECT_TRUE(action.remove(&keys[(i - 1) % 4]));
                EXPECT_TRUE(action.remove(key));
            }
        }
        done = true;
    });
    for (int i = 0; i < kInvokes; ++i) action.invoke();
    // The thread uses locals of this test by reference, and the totals are final only once it has
    // ended.
    other.join();
    ASSERT_TRUE(done);

    EXPECT_EQ(steady.load(), kInvokes);
    EXPECT_EQ(action.count(), 1u);
    // An invoke can meet at most two transient handlers. There is no lower bound, because the
    // threads may happen never to overlap.
    EXPECT_LE(transient.load(), kInvokes * 2);
}

}  // namespace
