/*
 * Tests a group that fades its sprites and texts together. resetData collects the renderers below
 * the root and stores their colours; setAlpha then writes each colour with its stored alpha
 * multiplied by the group's. The children have to exist before resetData runs, and a renderer
 * destroyed later is skipped.
 */
#include <gtest/gtest.h>

#include "core/sprite_group.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "support/headless_fixture.h"

namespace {

class SpriteGroupTest : public test::HeadlessTest {};

TEST_F(SpriteGroupTest, AlphaMultipliesTheStoredColours) {
    auto& root = scene().createObject("Group");
    auto& body = scene().createObject("Body", &root).addComponent<engine::SpriteRenderer>();
    body.color = {1.0f, 0.5f, 0.25f, 0.8f};
    auto& hidden = scene().createObject("Hidden", &root);
    hidden.setActive(false);
    auto& shadow = hidden.addComponent<engine::SpriteRenderer>();
    shadow.color = {0, 0, 0, 0.5f};
    auto& label = scene().createObject("Label", &root).addComponent<engine::TextMesh>();
    label.color = {1, 1, 1, 1};

    auto& group = root.addComponent<SpriteGroup>();
    group.resetData();
    ASSERT_EQ(group.spriteRendererDataList.size(), 3u);  // the inactive sprite too, the text last
    EXPECT_EQ(group.spriteRendererDataList[2].textMesh.get(), &label);

    struct Case {
        float target;
        float alpha;
        float body;
        float shadow;
        float label;
    };
    // Results come from the stored alpha, not the current one: after -1 has turned everything to
    // 0, a target of 2 still gives the body 0.8 * 2 = 1.6. Below 0 the target becomes 0; above 1
    // it is kept.
    for (const Case& c : {Case{0.5f, 0.5f, 0.4f, 0.25f, 0.5f}, Case{-1.0f, 0.0f, 0.0f, 0.0f, 0.0f}, Case{2.0f, 2.0f, 1.6f, 1.0f, 2.0f},
                          Case{1.0f, 1.0f, 0.8f, 0.5f, 1.0f}}) {
        SCOPED_TRACE(c.target);
        group.setAlpha(c.target);
        EXPECT_FLOAT_EQ(group.alpha, c.alpha);
        EXPECT_FLOAT_EQ(body.color.a, c.body);
        EXPECT_FLOAT_EQ(shadow.color.a, c.shadow);
        EXPECT_FLOAT_EQ(label.color.a, c.label);
        // Red, green and blue stay the stored ones.
        EXPECT_FLOAT_EQ(body.color.g, 0.5f);
    }

    // Entries whose renderer is gone are passed over.
    engine::GameObject::destroy(scene().find("Group/Body"));
    group.setAlpha(0.5f);
    EXPECT_FLOAT_EQ(shadow.color.a, 0.25f);
}

}  // namespace
