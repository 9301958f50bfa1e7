/*
 * Exercises the object tree: sibling order, transforms through parents, reparenting, lookup by
 * path, component and scene queries, and destruction. Objects are created in the fixture's scene,
 * with a parent pointer where one is needed, and expected placements are worked out by hand.
 * Whether an object is active depends on its parents too, and queries differ in whether they skip
 * inactive objects. Destruction has two stages: handles read null at once, and the memory is freed
 * when a frame runs.
 */
#include <gtest/gtest.h>

#include "support/headless_fixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Compares axis by axis with no wrap-around for angles, so 359.99 and 0 degrees would not match.
// Expected Euler angles must lie in the range the engine reports, such as 315 rather than -45.
void expectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class HierarchyTest : public test::HeadlessTest {};

TEST_F(HierarchyTest, SiblingOrderIsReadableAndSettable) {
    auto& parent = scene().createObject("p");
    std::vector<GameObject*> kids;
    for (const char* n : {"a", "b", "c", "d"}) kids.push_back(&scene().createObject(n, &parent));
    auto names = [&] {
        std::string s;
        for (std::size_t i = 0; i < parent.childCount(); ++i) s += parent.child(i)->name();
        return s;
    };
    EXPECT_EQ(names(), "abcd");
    EXPECT_EQ(kids[2]->siblingIndex(), 2u);

    struct Move {
        std::size_t from;
        std::size_t to;
        const char* after;
    };
    // Each move starts from the order the previous one left. The object is taken out first and
    // then inserted at the target index: moving 0 to 2 turns abcd into bcd, then bcad. An index
    // past the end, such as 99, means the last place.
    for (const Move& m : {Move{0, 2, "bcad"}, Move{3, 0, "dbca"}, Move{1, 99, "dcab"}, Move{2, 2, "dcab"}}) {
        parent.child(m.from)->setSiblingIndex(m.to);
        EXPECT_EQ(names(), m.after) << m.from << "->" << m.to;
    }
    parent.child(0)->setAsLastSibling();
    EXPECT_EQ(names(), "cabd");
    parent.child(3)->setAsFirstSibling();
    EXPECT_EQ(names(), "dcab");
}

TEST_F(HierarchyTest, WorldPlacementThroughRotatedScaledParents) {
    auto& parent = scene().createObject("p");
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalEulerAngles({0, 0, 90});
    parent.transform().setLocalScale({2, 2, 1});
    auto& child = scene().createObject("c", &parent);
    child.transform().setLocalPosition({1, 0, 0});
    child.transform().setLocalEulerAngles({0, 0, 30});

    // Scale applies first, then rotation, then translation: (1, 0) becomes (2, 0), turns by 90
    // degrees into (0, 2) and lands at (10, 2). The z angles add up to 90 + 30 = 120.
    expectNear(child.transform().position(), {10, 2, 0});
    expectNear(child.transform().eulerAngles(), {0, 0, 120});
    expectNear(child.transform().lossyScale(), {2, 2, 1});
    expectNear(child.transform().inverseTransformPoint(child.transform().position()), {0, 0, 0});

    // The same chain backwards: (10, 4) minus the parent's position is (0, 4), turned back it is
    // (4, 0), and halved by the scale (2, 0).
    child.transform().setPosition({10, 4, 0});
    expectNear(child.transform().localPosition(), {2, 0, 0});
}

TEST_F(HierarchyTest, RightAxisFacesAlongAVectorUnderARotatedParent) {
    auto& parent = scene().createObject("p");
    parent.transform().setLocalEulerAngles({0, 0, 90});
    auto& child = scene().createObject("c", &parent);
    expectNear(child.transform().right(), {0, 1, 0});
    // The vector is in world space, where (1, 1) points at 45 degrees. Under a parent turned by 90
    // the local angle is 45 - 90 = -45, reported as 315.
    child.transform().setRight({1, 1, 0});
    expectNear(child.transform().eulerAngles(), {0, 0, 45});
    expectNear(child.transform().localEulerAngles(), {0, 0, 315});
    // The length does not matter: the axis read back is a unit vector.
    child.transform().setRight({-2, 0, 0});
    expectNear(child.transform().right(), {-1, 0, 0});
    child.transform().setRight({0, 0, 0});  // no direction: unchanged
    expectNear(child.transform().right(), {-1, 0, 0});
}

TEST_F(HierarchyTest, ReparentKeepsWorldPlacementOrLocalValues) {
    auto& a = scene().createObject("a");
    a.transform().setLocalPosition({5, 5, 0});
    a.transform().setLocalEulerAngles({0, 0, 45});
    auto& b = scene().createObject("b");
    b.transform().setLocalPosition({-3, 1, 0});
    b.transform().setLocalScale({0.5f, 0.5f, 1});
    auto& item = scene().createObject("item", &a);
    item.transform().setLocalPosition({1, 1, 0});

    const Vector3 world = item.transform().position();
    const Vector3 euler = item.transform().eulerAngles();
    // By default the world placement is kept and the local values are worked out anew. b scales by
    // 0.5, so item needs a local scale of 2 and a local x of (5 + 3) / 0.5 = 16.
    item.setParent(&b);
    EXPECT_EQ(item.parent(), &b);
    EXPECT_EQ(a.childCount(), 0u);
    expectNear(item.transform().position(), world);
    expectNear(item.transform().eulerAngles(), euler);
    expectNear(item.transform().lossyScale(), {1, 1, 1});

    // With false the local values stay and the object moves instead: what was a position relative
    // to b is now its world position.
    item.setParent(nullptr, false);
    EXPECT_EQ(item.parent(), nullptr);
    expectNear(item.transform().position(), item.transform().localPosition());

    // Cycles are refused.
    item.setParent(&a);
    // item is already below a, so this would close a loop. The call is ignored and both parents
    // stay as they were.
    a.setParent(&item);
    a.setParent(&a);
    EXPECT_EQ(item.parent(), &a);
    EXPECT_EQ(a.parent(), nullptr);
}

TEST_F(HierarchyTest, ReparentUnderInactiveParentDeactivates) {
    auto& off = scene().createObject("off");
    off.setActive(false);
    auto& item = scene().createObject("item");
    EXPECT_TRUE(item.activeInHierarchy());
    item.setParent(&off);
    EXPECT_FALSE(item.activeInHierarchy());
    // Only the inherited state had changed. item's own switch stayed on, so leaving the inactive
    // parent wakes it without a setActive call.
    item.setParent(nullptr);
    EXPECT_TRUE(item.activeInHierarchy());
}

TEST_F(HierarchyTest, FindByPathAndRename) {
    auto& canvas = scene().createObject("Canvas");
    auto& window = scene().createObject("Window", &canvas);
    scene().createObject("Title", &window);
    EXPECT_EQ(scene().find("Canvas/Window/Title"), window.child(0));
    EXPECT_EQ(canvas.find("Window"), &window);
    EXPECT_EQ(scene().find("Canvas/Missing"), nullptr);
    // Lookup must follow the new name at once, with no stale result from the finds above.
    window.setName("Dialog");
    EXPECT_EQ(scene().find("Canvas/Dialog"), &window);
}

struct Base : engine::Behaviour {
    VELOR_CLASS(Base)
};
struct Derived : Base {
    VELOR_CLASS(Derived)
};
struct Other : engine::Behaviour {
    VELOR_CLASS(Other)
};
// An interface implemented by some components.
struct Startable {
    virtual ~Startable() = default;
    virtual int order() const = 0;
};
// Derives from Startable beside Behaviour, so findAll<Startable> has to match components through a
// type that is not itself a component class.
struct Manager : engine::Behaviour, Startable {
    VELOR_CLASS(Manager)
public:
    int created = 0;
    void onCreate() override { ++created; }
    int order() const override { return 1; }
};

TEST_F(HierarchyTest, ComponentQueriesAcceptDerivedClassesAndInactiveObjects) {
    auto& root = scene().createObject("root");
    auto& hidden = scene().createObject("hidden", &root);
    hidden.setActive(false);
    auto& d = hidden.addComponent<Derived>();
    root.addComponent<Other>();
    auto& b = root.addComponent<Base>();

    EXPECT_EQ(root.getComponent<Base>(), &b);
    EXPECT_EQ(hidden.getComponent<Base>(), &d);
    EXPECT_EQ(root.getComponentsInChildren<Base>(false), (std::vector<Base*>{&b}));
    // root's own component comes before its child's, although the Derived on the child was added
    // first. The flag decides whether inactive objects are included.
    EXPECT_EQ(root.getComponentsInChildren<Base>(true), (std::vector<Base*>{&b, &d}));
    EXPECT_EQ(hidden.getComponentInParent<Other>(), root.getComponent<Other>());
    EXPECT_EQ(d.className(), "Derived");
    // The name comes from the object's real class even through a base reference, while
    // staticClassName needs no object.
    EXPECT_EQ(static_cast<engine::Behaviour&>(d).className(), "Derived");
    EXPECT_EQ(Base::staticClassName(), "Base");
}

TEST_F(HierarchyTest, SceneQueriesByClassAndInterface) {
    auto& off = scene().createObject("off");
    off.setActive(false);
    auto& sleeping = off.addComponent<Manager>();  // never active: onCreate has not run
    auto& awake = scene().createObject("on").addComponent<Manager>();
    scene().createObject("x").addComponent<Derived>();

    EXPECT_EQ(scene().findFirst<Manager>(), &awake);
    // findAll includes inactive objects unless told not to, whereas findFirst above passed over
    // the sleeping one although it was created earlier.
    EXPECT_EQ(scene().findAll<Manager>(), (std::vector<Manager*>{&sleeping, &awake}));
    EXPECT_EQ(scene().findAll<Manager>(false), (std::vector<Manager*>{&awake}));
    auto startables = scene().findAll<Startable>();
    ASSERT_EQ(startables.size(), 2u);
    EXPECT_EQ(sleeping.created, 0);
    // Counts the Derived component, since it is also a Base.
    EXPECT_EQ(scene().findAll<Base>().size(), 1u);
    EXPECT_EQ(scene().findFirst<Other>(), nullptr);
}

TEST_F(HierarchyTest, DestroyedObjectsReadNullThroughHandles) {
    auto& parent = scene().createObject("p");
    auto& child = scene().createObject("c", &parent);
    auto& comp = child.addComponent<Other>();
    engine::Ref<GameObject> parentRef(&parent);
    engine::Ref<GameObject> childRef(&child);
    engine::Ref<Other> compRef(&comp);
    EXPECT_EQ(childRef.get(), &child);

    GameObject::destroy(&parent);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(scene().findAll<Other>().size(), 0u);
    EXPECT_EQ(scene().rootCount(), 0u);
    frames(1);  // frees the memory

    // New objects reuse slots and memory but never answer to the old handles.
    for (int i = 0; i < 16; ++i) {
        auto& fresh = scene().createObject("fresh");
        // This gives compRef a candidate of its own type. A handle that compared only an address
        // or a slot could come back to life here.
        fresh.addComponent<Other>();
        EXPECT_FALSE(parentRef);
        EXPECT_FALSE(childRef);
        EXPECT_FALSE(compRef);
        GameObject::destroy(&fresh);
        frames(1);
    }
}

TEST_F(HierarchyTest, DestroyRunsDeactivateOnceForActiveComponents) {
    struct Counter : engine::Behaviour {
        int* deactivations = nullptr;
        void onDeactivate() override { ++*deactivations; }
    };
    int count = 0;
    auto& live = scene().createObject("live");
    live.addComponent<Counter>().deactivations = &count;
    auto& dormant = scene().createObject("dormant", &live);
    dormant.setActive(false);
    dormant.addComponent<Counter>().deactivations = &count;
    GameObject::destroy(&live);
    // No frame has run since the first call, so the memory still exists and the pointer may be
    // passed again. The count stays 1: live gets its one onDeactivate, and dormant was never
    // activated, so it gets none.
    GameObject::destroy(&live);
    EXPECT_EQ(count, 1);
}

}  // namespace
