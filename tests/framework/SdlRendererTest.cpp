#include "base/Ref.h"
#include "platform/sdl/SdlRenderer.h"
#include "scene/DrawList.h"
#include "scene/Texture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

namespace {

// A tall output, 100 × 200, showing a 50 × 50 design letter-boxed in its middle 100 × 100.
class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 100, 200, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr);
        renderer = new fw::SdlRenderer(sdl);
        renderer->beginFrame({0, 50, 100, 100}, {50, 50});
    }
    void TearDown() override {
        // The pictures the tests made die first, telling the renderers to drop their copies.
        fw::AutoreleasePool::current().clear();
        delete renderer;
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }

    // Red, green of the output pixel (x, y), y down.
    std::pair<int, int> pixel(int x, int y) const {
        SDL_RenderPresent(sdl);
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        return {row[x * 4], row[x * 4 + 1]};
    }

    // A red square far larger than the design, around it.
    void fillPastTheDesign() {
        renderer->fillRect({300, 300}, {1, 0, 0, 1, -100, -100}, {255, 0, 0, 255});
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    fw::SdlRenderer* renderer = nullptr;
};

TEST_F(SdlRendererTest, NothingIsDrawnIntoTheLetterBoxBars) {
    fillPastTheDesign();
    EXPECT_EQ(pixel(50, 100), std::pair(255, 0)) << "inside the design";
    for (int y : {0, 49, 150, 199}) EXPECT_EQ(pixel(50, y), std::pair(0, 0)) << "bar row " << y;
}

TEST_F(SdlRendererTest, AClipReachingPastTheDesignStaysInsideIt) {
    // A scroll view's window that reaches above the design, then the clip lifted again.
    renderer->setClip({0, 25, 50, 100});
    fillPastTheDesign();
    EXPECT_EQ(pixel(50, 20), std::pair(0, 0));
    EXPECT_EQ(pixel(50, 60), std::pair(255, 0));
    EXPECT_EQ(pixel(50, 120), std::pair(0, 0)) << "below the window";
    renderer->clearClip();
    fillPastTheDesign();
    EXPECT_EQ(pixel(50, 120), std::pair(255, 0));
    EXPECT_EQ(pixel(50, 160), std::pair(0, 0));
}

// A 40 × 20 picture, opaque red except a transparent one-texel rim.
fw::Texture* rimmedPicture() {
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(image, nullptr, SDL_MapRGBA(image->format, 0, 0, 0, 0));
    SDL_Rect inside{1, 1, 38, 18};
    SDL_FillRect(image, &inside, SDL_MapRGBA(image->format, 255, 0, 0, 255));
    return fw::Texture::createFromImage(image, "rimmed");
}

TEST_F(SdlRendererTest, APicturesOpaqueInsideIsFoundWhenItIsUploaded) {
    fw::Texture* picture = rimmedPicture();
    renderer->drawTexture(picture, {0, 0, 40, 20}, false, {40, 20}, {1, 0, 0, 1, 5, 15},
                          {255, 255, 255, 255}, false, false);
    EXPECT_EQ(pixel(50, 100), std::pair(255, 0));
    EXPECT_EQ(picture->getOpaqueRect(), fw::Rect(1, 1, 38, 18));
}

TEST_F(SdlRendererTest, AWindowsRendererFreesEachPictureOnceUploadedAndStillDrawsIt) {
    for (bool releases : {false, true}) {
        fw::SdlRenderer window(sdl, releases);
        window.beginFrame({0, 50, 100, 100}, {50, 50});
        fw::Texture* picture = rimmedPicture();
        picture->retain();
        for (int frame = 0; frame < 2; ++frame) {
            window.drawTexture(picture, {0, 0, 40, 20}, false, {40, 20}, {1, 0, 0, 1, 5, 15},
                               {255, 255, 255, 255}, false, false);
            EXPECT_EQ(pixel(50, 100), std::pair(255, 0)) << "frame " << frame;
        }
        EXPECT_EQ(picture->getImage() == nullptr, releases);
        EXPECT_EQ(picture->getPixelSize(), fw::Size(40, 20));
        picture->release();
    }
}

TEST_F(SdlRendererTest, BatchedPicturesKeepTheirPlaceAmongOtherDrawing) {
    renderer->setBatching(true);
    fw::Texture* picture = rimmedPicture();
    auto drawPicture = [&](float x, float y) {
        renderer->drawTexture(picture, {0, 0, 40, 20}, false, {40, 20}, {1, 0, 0, 1, x, y},
                              {255, 255, 255, 255}, false, false);
    };
    drawPicture(-15, 15);  // left half, then hidden by the fill
    renderer->fillRect({50, 50}, fw::Transform::identity(), {0, 255, 0, 255});
    drawPicture(25, 15);  // right half, over the fill
    drawPicture(25, 0);   // the same texture: one batch with the one before
    renderer->flush();
    EXPECT_EQ(pixel(20, 100), std::pair(0, 255)) << "the picture drawn before the fill";
    EXPECT_EQ(pixel(75, 100), std::pair(255, 0)) << "the picture drawn after it";
    EXPECT_EQ(pixel(75, 140), std::pair(255, 0)) << "the next picture of the batch";
}

TEST_F(SdlRendererTest, PicturesAtAWholeScaleStaySharpAndOthersBlend) {
    // 8 × 8 texels, black on the left and white on the right, drawn 8 design points wide.
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(image, nullptr, SDL_MapRGBA(image->format, 0, 0, 0, 255));
    SDL_Rect right{4, 0, 4, 8};
    SDL_FillRect(image, &right, SDL_MapRGBA(image->format, 255, 255, 255, 255));
    fw::Texture* picture = fw::Texture::createFromImage(image, "edge");
    struct Case {
        float viewport;  // the output pixels of the 50-point design
        bool sharp;
    };
    for (Case c : {Case{100, true}, Case{75, false}, Case{50, true}, Case{65, false}}) {
        SCOPED_TRACE(c.viewport);
        renderer->beginFrame({0, 0, c.viewport, c.viewport}, {50, 50});
        renderer->drawTexture(picture, {0, 0, 8, 8}, false, {8, 8}, {1, 0, 0, 1, 10, 30},
                              {255, 255, 255, 255}, false, false);
        // The output row through the middle of the picture: grey where texels were blended.
        const int row = static_cast<int>((50 - 34) * c.viewport / 50);
        int grey = 0;
        for (int x = 0; x < static_cast<int>(c.viewport); ++x) {
            int red = pixel(x, row).first;
            grey += red != 0 && red != 255;
        }
        EXPECT_EQ(grey == 0, c.sharp) << grey << " grey pixels";
    }
}

TEST_F(SdlRendererTest, APictureStretchedFrameAfterFrameComesFromAKeptCopyThatLooksTheSame) {
    // Colours and coverage changing texel by texel, so any other stretch or blend shows.
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            SDL_Rect texel{x, y, 1, 1};
            SDL_FillRect(image, &texel,
                         SDL_MapRGBA(image->format, static_cast<Uint8>(x * 32),
                                     static_cast<Uint8>(255 - y * 32), 90,
                                     static_cast<Uint8>(80 + x * 20 + y * 2)));
        }
    fw::Texture* picture = fw::Texture::createFromImage(image, "gradient");
    // The design drawn 1.5 times its size; the picture, 8 × 8 texels, 11 points wide, upright
    // or turned a little.
    float cosine = 1, sine = 0;
    auto drawFrame = [&](float width) {
        renderer->beginFrame({0, 0, 75, 75}, {50, 50});
        renderer->fillRect({50, 50}, fw::Transform::identity(), {40, 40, 200, 255});
        renderer->drawTexture(picture, {0, 0, 8, 8}, false, {width, width},
                              {cosine, -sine, sine, cosine, 10, 30}, {255, 255, 255, 200}, false,
                              false);
        std::vector<std::pair<int, int>> rows;
        for (int y = 25; y < 47; y += 3)
            for (int x = 12; x < 35; ++x) rows.push_back(pixel(x, y));
        return rows;
    };
    for (float degrees : {0.0f, 30.0f}) {
        SCOPED_TRACE(degrees);
        cosine = std::cos(degrees * std::numbers::pi_v<float> / 180);
        sine = std::sin(degrees * std::numbers::pi_v<float> / 180);
        const auto stretched = drawFrame(11);
        EXPECT_EQ(renderer->keptScaledCopies(), degrees == 0 ? 0u : 1u)
            << "drawn once: it may be growing";
        EXPECT_EQ(drawFrame(11), stretched);
        EXPECT_EQ(renderer->keptScaledCopies(), 1u) << "turned or not, the same copy";
    }
    // A picture growing frame by frame is stretched each time; the unused copy goes.
    for (int frame = 1; frame <= 61; ++frame) drawFrame(11 + static_cast<float>(frame));
    EXPECT_EQ(renderer->keptScaledCopies(), 0u);
    drawFrame(11);
    drawFrame(11);
    EXPECT_EQ(renderer->keptScaledCopies(), 1u);
    fw::AutoreleasePool::current().clear();
    EXPECT_EQ(renderer->keptScaledCopies(), 0u) << "the picture is gone, and its copy";
}

TEST_F(SdlRendererTest, DrawingAheadStopsWhereAskedAndLeavesTheFramesBlendingAsItWas) {
    fw::Texture* picture = rimmedPicture();
    fw::DrawList ahead;
    ahead.setBlendMode(fw::BlendMode::Additive);
    ahead.drawTexture(picture, {0, 0, 40, 20}, false, {40, 20}, {1, 0, 0, 1, 5, 15},
                      {255, 255, 255, 255}, false, false);
    int asked = 0;
    EXPECT_EQ(
        renderer->drawAhead(ahead, 0, {0, 50, 100, 100}, {50, 50}, [&] { return asked++ > 0; }), 1u)
        << "stopped after the blending, before the picture";

    // The frame goes on blending its pictures over what is drawn: a half-faded red over green.
    renderer->beginFrame({0, 50, 100, 100}, {50, 50});
    renderer->fillRect({50, 50}, fw::Transform::identity(), {0, 255, 0, 255});
    renderer->drawTexture(picture, {0, 0, 40, 20}, false, {40, 20}, {1, 0, 0, 1, 5, 15},
                          {255, 255, 255, 128}, false, false);
    renderer->flush();
    const auto [red, green] = pixel(50, 100);
    EXPECT_NEAR(red, 128, 2);
    EXPECT_NEAR(green, 127, 2) << "added instead of blended";
    EXPECT_EQ(renderer->drawAhead(ahead, 1, {0, 50, 100, 100}, {50, 50}, [] { return false; }),
              ahead.size());
}

}  // namespace
