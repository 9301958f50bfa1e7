#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/templates.h"
#include "support/headless_fixture.h"
#include "world/field_manager.h"
#include "world/field_object.h"
#include "world/field_template_loader.h"
#include "world/ground_manager.h"
#include "world/ground_object.h"

namespace test {

// A small field with platforms on three storeys, a slope and platforms that are only reached by
// jumping off an end. Surfaces (x span, top):
//   Floor   storey 0  -15 .. 15     -2.8
//   Low     storey 1  -8.5 .. -3.5  -1.8
//   Middle  storey 2  -4.5 .. 0.5   -0.8
//   Top     storey 3   0 .. 5        0.2
//   Ledge   storey 3   5.575 .. 7.425  0.2   (from Top by an edge jump)
//   Ramp    storey 1   6 .. 10      -2.8 rising to -1.8 (a slope)
//   High    storey 2   9.55 .. 12.45  -0.8   (from the top of Ramp)
inline const char* const kThreeStoreyFieldText =
    "field ThreeStorey\n"
    "size 30 8\n"
    "world Rirozu\n"
    "in-portal -13.5 -2.8\n"
    "out-portal 13.5 -2.8\n"
    "floor Floor -3.3 1\n"
    "platform Low    1 -6  4\n"
    "platform Middle 2 -2  4\n"
    "platform Top    3 2.5 4\n"
    "platform Ledge  3 6.5 1\n"
    "platform Ramp   1 8   4 edge -2,-0.8 2,0.2\n"
    "platform High   2 11  2\n"
    "spawner 2.5 0.2\n"
    "spawner -10 -2.8\n";

// The three-storey field set up as the current field, with the field and ground managers.
class ThreeStoreyFieldTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::GameObject& managers = scene().createObject("Managers");
        fields = &managers.addComponent<FieldManager>();
        grounds = &managers.addComponent<GroundManager>();
        load("ThreeStorey", kThreeStoreyFieldText);
    }

    // Makes the template of that text (named name) the current field in place of the last one.
    void load(const std::string& name, const char* text) {
        if (fields->currentFieldObject) fields->clearField();
        std::string error;
        ASSERT_TRUE(FieldTemplateLoader::registerText(name + ".field", text, error)) << error;
        engine::GameObject* root = engine::Templates::instantiate(std::string(FieldTemplateLoader::kFolder) + "@" + name, scene());
        ASSERT_NE(root, nullptr);
        field = root->getComponent<FieldObject>();
        ASSERT_NE(field, nullptr);
        fields->currentFieldObject = field;
        field->initField(FieldManager::FieldType::Field1_1);
    }

    // The platform of that name.
    GroundObject* ground(const std::string& name) {
        for (const auto& g : grounds->m_totalFieldGroundList)
            if (g && g->gameObject().name() == name) return g.get();
        ADD_FAILURE() << "no platform " << name;
        return nullptr;
    }

    FieldManager* fields = nullptr;
    GroundManager* grounds = nullptr;
    FieldObject* field = nullptr;
};

}  // namespace test
