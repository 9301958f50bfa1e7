/*
 * Checks the manager base classes and the registry behind them: when an instance becomes
 * available, and which managers the start and end chains call, in what order. Test managers write
 * a line for each call through note() into the fixture's log, so a sequence of calls is compared
 * as a list of strings. The game's own managers are then added to show which of them join the
 * chains and which are only registered.
 */
#include <gtest/gtest.h>

#include <string>

#include "characters/character_manager.h"
#include "core/manager_registry.h"
#include "core/manager_singleton.h"
#include "core/singleton.h"
#include "modes/quest_manager.h"
#include "monsters/pet_manager.h"
#include "skills/skill_manager.h"
#include "support/headless_fixture.h"

namespace {

// Borrowed from the running fixture and null outside SetUp to TearDown; note() then drops the
// line.
test::Log* gLog = nullptr;

void note(const std::string& line) {
    if (gLog != nullptr) gLog->add(line);
}

class ManagerA : public ManagerSingleton<ManagerA> {
    VELOR_CLASS(ManagerA)
public:
    void onCreate() override {
        // The base goes first so that the values below are taken after this manager's own
        // registration.
        ManagerSingleton<ManagerA>::onCreate();
        foundAtCreation = ManagerRegistry::m_totalManagerInstanceList.size();
        loadedAtCreation = ManagerRegistry::isLoadedAllManager();
    }
    void startGame() override { note("A start"); }
    void endGame() override { note("A end"); }
    std::size_t foundAtCreation = 0;
    // Starts as true so that the expected false can only come from onCreate having run.
    bool loadedAtCreation = true;
};

class ManagerB : public ManagerSingleton<ManagerB> {
    VELOR_CLASS(ManagerB)
public:
    void startGame() override { note("B start"); }
    void endGame() override { note("B end"); }
};

class RecordingCharacters : public CharacterManager {
    VELOR_CLASS(RecordingCharacters)
public:
    void startGame() override { note("characters start"); }
};

class CountingSingleton : public Singleton<CountingSingleton> {
    VELOR_CLASS(CountingSingleton)
public:
    void init() override { ++initCount; }
    int initCount = 0;
};

class ManagerBasesTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        gLog = &log;
    }
    void TearDown() override {
        // Cleared before the base tears down, so that a manager called during that step cannot
        // write to the log.
        gLog = nullptr;
        HeadlessTest::TearDown();
    }
    test::Log log;
};

TEST_F(ManagerBasesTest, ChainsRunInCreationOrderAndTheSearchSeesManagersNotYetCreated) {
    engine::GameObject& root = scene().createObject("Managers");
    // While the root is inactive both components can be added without either being created.
    // Activation then creates A first, at a moment when B exists but is not yet registered.
    root.setActive(false);
    auto* a = &root.addComponent<ManagerA>();
    auto* b = &root.addComponent<ManagerB>();
    EXPECT_EQ(ManagerA::instance(), nullptr);
    root.setActive(true);

    // The search already counts B, hence 2, yet not all managers are loaded until B has had its
    // turn.
    EXPECT_EQ(a->foundAtCreation, 2u);
    EXPECT_FALSE(a->loadedAtCreation);
    EXPECT_TRUE(ManagerRegistry::isLoadedAllManager());
    EXPECT_EQ(ManagerA::instance(), a);
    EXPECT_EQ(ManagerB::instance(), b);
    ASSERT_EQ(ManagerRegistry::currentRegistredInstaceList.size(), 2u);

    ManagerRegistry::totalManagerStartGameAction.invoke();
    ManagerRegistry::totalManagerEndGameAction.invoke();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"A start", "B start", "A end", "B end"}));
}

TEST_F(ManagerBasesTest, ManagersCalledByNameNeverJoinTheChains) {
    engine::GameObject& root = scene().createObject("Managers");
    root.addComponent<RecordingCharacters>();
    root.addComponent<PetManager>();
    root.addComponent<QuestManager>();
    // All three are registered, as the count of 3 below shows, but the chains stay empty; their
    // calls have to be made by name.
    EXPECT_TRUE(ManagerRegistry::totalManagerStartGameAction.empty());
    EXPECT_TRUE(ManagerRegistry::totalManagerEndGameAction.empty());
    EXPECT_EQ(ManagerRegistry::currentRegistredInstaceList.size(), 3u);

    root.addComponent<SkillManager>();
    EXPECT_EQ(ManagerRegistry::totalManagerStartGameAction.count(), 1u);
    EXPECT_EQ(ManagerRegistry::totalManagerEndGameAction.count(), 1u);
    ManagerRegistry::totalManagerStartGameAction.invoke();
    // RecordingCharacters would have logged a line had the chain reached it.
    EXPECT_TRUE(log.lines.empty());

    // A derived class is found through its base's instance.
    ASSERT_NE(CharacterManager::instance(), nullptr);
    CharacterManager::instance()->startGame();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"characters start"}));
}

TEST_F(ManagerBasesTest, AManagerThatIsNeverCreatedIsEmptyAndUnchained) {
    EXPECT_EQ(SkillManager::instance(), nullptr);
    frames(1);
    EXPECT_EQ(SkillManager::instance(), nullptr);
    EXPECT_TRUE(ManagerRegistry::totalManagerStartGameAction.empty());
    ManagerRegistry::totalManagerEndGameAction.invoke();
}

TEST_F(ManagerBasesTest, ADestroyedManagerDropsOutOfTheChainsWithoutACrash) {
    engine::GameObject& root = scene().createObject("Managers");
    root.addComponent<ManagerA>();
    root.addComponent<ManagerB>();
    engine::GameObject::destroy(&root);
    frames(1);
    // If the chains still held the destroyed managers, this would call into freed objects or log
    // "A start".
    ManagerRegistry::totalManagerStartGameAction.invoke();
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ManagerBasesTest, SingletonIsEmptyUntilItsObjectIsActiveThenResolvesOnActivation) {
    engine::GameObject& holder = scene().createObject("Holder");
    holder.setActive(false);
    auto* single = &holder.addComponent<CountingSingleton>();
    EXPECT_EQ(CountingSingleton::instance(), nullptr);
    holder.setActive(true);
    // Activation runs init once; asking for the instance afterwards must not run it again.
    EXPECT_EQ(single->initCount, 1);
    EXPECT_EQ(CountingSingleton::instance(), single);
    EXPECT_EQ(single->initCount, 1);
}

}  // namespace
