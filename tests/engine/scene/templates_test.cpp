/*
 * Covers templates: named build functions that fill a root object, from which separate trees are
 * made. instantiate puts a new tree into a scene and its hooks run, build hands back a detached
 * tree, and base returns one shared tree that stays outside the scene. Pointer holds a handle to a
 * child of its own tree, which shows whether a copy refers to itself or to another copy.
 */
#include <gtest/gtest.h>

#include "engine/scene/templates.h"
#include "support/headless_fixture.h"

namespace {

// A component that keeps a handle to another object of its own tree.
struct Pointer : engine::Behaviour {
    VELOR_CLASS(Pointer)
public:
    engine::Ref<engine::GameObject> target;
    int created = 0;
    void onCreate() override { ++created; }
};

void buildGauge(engine::GameObject& root) {
    auto& bar = root.createChild("Bar");
    bar.transform().setLocalPosition({1, 2, 0});
    root.addComponent<Pointer>().target = &bar;
}

// Registers the template during static initialisation, before the tests run. The result is kept so
// that a test can assert it.
const bool registered = engine::Templates::add("@TestGauge", buildGauge);

class TemplatesTest : public test::HeadlessTest {};

TEST_F(TemplatesTest, EachCopyIsItsOwnTreeWithReferencesIntoItself) {
    ASSERT_TRUE(registered);
    auto* a = engine::Templates::instantiate("@TestGauge", scene());
    auto* b = engine::Templates::instantiate("@TestGauge", scene());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // buildGauge never names the root; the name comes from the template.
    EXPECT_EQ(a->name(), "@TestGauge");
    auto* pa = a->getComponent<Pointer>();
    auto* pb = b->getComponent<Pointer>();
    EXPECT_EQ(pa->target.get(), a->find("Bar"));
    EXPECT_EQ(pb->target.get(), b->find("Bar"));
    EXPECT_NE(pa->target.get(), pb->target.get());
    // Adoption runs the hooks of a new object.
    EXPECT_EQ(pa->created, 1);
    EXPECT_TRUE(a->activeInHierarchy());
}

TEST_F(TemplatesTest, BaseTemplateStaysOutsideTheSceneAndGetsNoHooks) {
    auto* base = engine::Templates::base("@TestGauge");
    ASSERT_NE(base, nullptr);
    // Repeated calls return the same tree, so a change made to it would be seen by later callers.
    EXPECT_EQ(engine::Templates::base("@TestGauge"), base);
    EXPECT_EQ(base->scene(), nullptr);
    EXPECT_FALSE(base->activeInHierarchy());
    EXPECT_EQ(base->getComponent<Pointer>()->created, 0);
    // Scene queries do not see it; the registry of every component does.
    EXPECT_TRUE(scene().findAll<Pointer>().empty());
    bool listed = false;
    for (auto* c : engine::Behaviour::all()) listed = listed || c == base->getComponent<Pointer>();
    EXPECT_TRUE(listed);
}

TEST_F(TemplatesTest, UnknownNamesGiveNothing) {
    EXPECT_FALSE(engine::Templates::exists("@Nope"));
    EXPECT_EQ(engine::Templates::instantiate("@Nope", scene()), nullptr);
    EXPECT_EQ(engine::Templates::base("@Nope"), nullptr);
}

TEST_F(TemplatesTest, DetachedChildDestroyIsImmediate) {
    auto tree = engine::Templates::build("@TestGauge");
    engine::Ref<engine::GameObject> bar(tree->find("Bar"));
    engine::GameObject::destroy(tree->find("Bar"));
    // No frame has run: with no scene involved, the child has left the tree by the time destroy
    // returns.
    EXPECT_FALSE(bar);
    EXPECT_EQ(tree->childCount(), 0u);
}

}  // namespace
