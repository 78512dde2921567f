// Trees drawn ahead in slices: each command of each tree is drawn once, in order, tree after
// tree, however the backend cuts the slices; a queue nobody draws takes nothing.
#include "HeadlessTest.h"
#include "RecordingRenderer.h"

#include "platform/headless/HeadlessBackend.h"
#include "scene/DrawAhead.h"
#include "scene/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Draws at most `perSlice` commands a slice, into a recording.
class SlicingBackend : public fw::HeadlessBackend {
public:
    explicit SlicingBackend(size_t perSlice) : perSlice_(perSlice) {}
    size_t drawAhead(const fw::DrawList& list, size_t from, double) override {
        const size_t to = std::min(list.size(), from + perSlice_);
        list.replay(drawn, from, to);
        ++slices;
        return to;
    }
    fwtest::RecordingRenderer drawn;
    int slices = 0;

private:
    size_t perSlice_;
};

// A node holding one small colour patch for each shade (its red channel), side by side.
fw::Node* patches(const std::vector<uint8_t>& shades) {
    fw::Node* tree = fw::Node::create();
    float x = 0;
    for (uint8_t shade : shades) {
        fw::ColorLayer* patch = fw::ColorLayer::create({shade, 0, 0, 255}, 10, 10);
        patch->setPosition(x, 0);
        x += 20;
        tree->addChild(patch);
    }
    return tree;
}

using DrawAheadTest = fwtest::HeadlessTest;

TEST_F(DrawAheadTest, EveryTreeIsDrawnWholeAndInOrderWhateverTheSlices) {
    for (size_t perSlice : {1, 2, 10}) {
        SlicingBackend backend(perSlice);
        fw::DrawAhead ahead;
        ahead.add([] { return patches({1, 2, 3}); });
        ahead.add([] { return nullptr; });  // a layout that did not load
        ahead.add([] { return patches({4, 5}); });
        int slices = 0;
        while (ahead.drawSlice(backend)) ASSERT_LT(++slices, 100);
        EXPECT_TRUE(ahead.isEmpty());

        std::vector<int> shades;
        for (const auto& quad : backend.drawn.quads) shades.push_back(quad.tint.r);
        EXPECT_EQ(shades, (std::vector<int>{1, 2, 3, 4, 5})) << perSlice << " a slice";
        EXPECT_EQ(backend.slices, perSlice == 1 ? 5 : perSlice == 2 ? 3 : 2);
        EXPECT_FALSE(ahead.drawSlice(backend)) << "nothing left";
    }
}

TEST_F(DrawAheadTest, AQueueItsHostDoesNotDrawTakesNothing) {
    fw::DrawAhead ahead(false);
    ahead.add([] { return patches({1}); });
    EXPECT_TRUE(ahead.isEmpty());
    ahead.setDrawn(true);
    ahead.add([] { return patches({1}); });
    EXPECT_FALSE(ahead.isEmpty());
}

}  // namespace
