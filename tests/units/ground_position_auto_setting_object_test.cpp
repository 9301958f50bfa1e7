/*
 * Places objects over the three-storey test field and checks which of them are moved onto the
 * surface below. Activation enters an object in a static list, and refreshAll moves the listed
 * objects; laying out a field through the ground manager has the same effect. An object that skips
 * the base activation stays out of the list and keeps its position.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/three_storey_field.h"
#include "units/ground_position_auto_setting_object.h"

namespace {

using engine::Vector3;
using test::ThreeStoreyFieldTest;

// An object that must not be snapped: it never registers.
class UnsnappedObject : public GroundPositionAutoSettingObject {
    VELOR_CLASS(UnsnappedObject)
public:
    // The empty body keeps the base class's activation from running, and with it the registration.
    void onActivate() override {}
};

class SnappingTest : public ThreeStoreyFieldTest {
protected:
    template <class T = GroundPositionAutoSettingObject>
    T& place(Vector3 at) {
        engine::GameObject& object = scene().createObject("Snapped");
        // Set before the component is added, so the object already stands at its place when it is
        // activated.
        object.transform().setPosition(at);
        return object.addComponent<T>();
    }
    static std::size_t listed() { return GroundPositionAutoSettingObject::totalGroundPositionAutoObjectList.size(); }
};

TEST_F(SnappingTest, ObjectsWithinHalfAUnitAboveTheSurfaceArePutOnIt) {
    struct Case {
        Vector3 at;
        Vector3 after;
    };
    const std::vector<Case> cases = {
        {{-6, -1.3f, 2}, {-6, -1.8f, 0}},     // 0.5 above Low
        {{-6, -1.2f, 2}, {-6, -1.2f, 2}},     // 0.6 above: left alone
        {{-6, -1.85f, 0}, {-6, -1.8f, 0}},    // just below the surface
        {{8, -1.9f, 0}, {8, -2.3f, 0}},       // onto the slope at its height
        {{-12, -2.5f, 1}, {-12, -2.8f, 0}},   // the floor
        {{20, 0, 0}, {20, 0, 0}},             // no platform below
        {{0, -4.5f, 0}, {0, -4.5f, 0}},       // below the floor
    };
    std::vector<GroundPositionAutoSettingObject*> objects;
    for (const Case& c : cases) objects.push_back(&place(c.at));
    GroundPositionAutoSettingObject::refreshAll();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Vector3 p = objects[i]->transform().position();
        EXPECT_NEAR(p.x, cases[i].after.x, 1e-5f) << i;
        EXPECT_NEAR(p.y, cases[i].after.y, 1e-5f) << i;
        // Depth tells a snap from an object left alone: a snapped one goes to z 0, while the one
        // 0.6 above Low keeps its z of 2.
        EXPECT_NEAR(p.z, cases[i].after.z, 1e-5f) << i;
    }
}

TEST_F(SnappingTest, TheRegistryHoldsEachObjectOnceKeepsPooledOnesAndDropsDestroyedOnes) {
    GroundPositionAutoSettingObject& pooled = place({-6, -1.5f, 0});
    GroundPositionAutoSettingObject& gone = place({-4, -1.5f, 0});
    UnsnappedObject& npc = place<UnsnappedObject>({-5, -1.5f, 0});
    EXPECT_EQ(listed(), 2u);
    // Activated again: still listed once.
    pooled.gameObject().setActive(false);
    pooled.gameObject().setActive(true);
    EXPECT_EQ(listed(), 2u);
    // A deactivated (pooled) object stays listed and is still snapped.
    pooled.gameObject().setActive(false);
    engine::GameObject::destroy(&gone.gameObject());
    // Destruction gets a frame to take effect before refreshAll runs over the list.
    frames(1);
    GroundPositionAutoSettingObject::refreshAll();
    EXPECT_EQ(listed(), 1u);
    EXPECT_EQ(GroundPositionAutoSettingObject::totalGroundPositionAutoObjectList.front().get(), &pooled);
    EXPECT_FLOAT_EQ(pooled.transform().position().y, -1.8f);
    // Both stood at -1.5, 0.3 above Low's -1.8; the registered one came down and the other did
    // not.
    EXPECT_FLOAT_EQ(npc.transform().position().y, -1.5f);
}

TEST_F(SnappingTest, LayingOutAFieldSnapsTheRegisteredObjects) {
    GroundPositionAutoSettingObject& unit = place({2.5f, 0.6f, 0});
    // There is no refreshAll call here: the layout itself must bring the unit down the 0.4 from
    // 0.6 to 0.2.
    grounds->refreshGroundObjectList(*field);
    EXPECT_FLOAT_EQ(unit.transform().position().y, 0.2f);
    EXPECT_EQ(grounds->m_totalFieldGroundList.size(), 7u);
    EXPECT_EQ(grounds->m_totalFieldGroundList.back().get(), field->bottomGroundObject.get());
}

}  // namespace
