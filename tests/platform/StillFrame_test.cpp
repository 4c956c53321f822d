// A frame whose picture cannot have changed is not drawn again: the host hands back the last
// image marked unchanged. Every change the renderer would see must draw anew.
#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"
#include "platform/StageHost.h"
#include "platform/Tilesheet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

using namespace ysmar::platform;

namespace {

constexpr int W = 64;
constexpr int H = 48;

// A small stage with one of each kind of content the renderer draws.
struct Scene {
    StageHost host{W, H};
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> box = std::make_shared<Sprite>();
    std::shared_ptr<BitmapData> fillImage = std::make_shared<BitmapData>(4, 4, false, 0xFF3366AA);
    std::shared_ptr<Sprite> patterned = std::make_shared<Sprite>();
    std::shared_ptr<BitmapData> sheetImage = std::make_shared<BitmapData>(16, 8, true, 0xFFCC8800);
    std::shared_ptr<Tilesheet> sheet = std::make_shared<Tilesheet>(sheetImage);
    std::shared_ptr<Sprite> tiles = std::make_shared<Sprite>();
    std::shared_ptr<BitmapData> pictureImage = std::make_shared<BitmapData>(6, 6, false, 0xFF22AA22);
    std::shared_ptr<Bitmap> picture = std::make_shared<Bitmap>(pictureImage);
    std::shared_ptr<Sprite> masked = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> mask = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> hidden = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> hiddenChild = std::make_shared<Sprite>();

    Scene() {
        host.stage()->addChild(root);
        box->graphics().beginFill(0xAA2222);
        box->graphics().drawRect(0, 0, 10, 8);
        box->graphics().endFill();
        box->setX(2);
        box->setY(2);
        root->addChild(box);
        patterned->graphics().beginBitmapFill(fillImage);
        patterned->graphics().drawRect(0, 0, 12, 12);
        patterned->graphics().endFill();
        patterned->setX(14);
        root->addChild(patterned);
        sheet->addTileRect({0, 0, 8, 8});
        sheet->addTileRect({8, 0, 8, 8});
        sheet->drawTiles(tiles->graphics(), {0, 0, 0, 8, 0, 1});
        tiles->setY(20);
        root->addChild(tiles);
        picture->setX(30);
        picture->setY(4);
        root->addChild(picture);
        masked->graphics().beginFill(0x8888FF);
        masked->graphics().drawRect(0, 0, 20, 20);
        masked->graphics().endFill();
        masked->setX(40);
        masked->setY(24);
        mask->graphics().beginFill(0);
        mask->graphics().drawRect(0, 0, 8, 8);
        mask->graphics().endFill();
        mask->setX(42);
        mask->setY(26);
        root->addChild(mask);
        masked->setMask(mask);
        root->addChild(masked);
        hiddenChild->graphics().beginFill(0xFFFFFF);
        hiddenChild->graphics().drawRect(0, 0, 5, 5);
        hiddenChild->graphics().endFill();
        hidden->addChild(hiddenChild);
        hidden->setVisible(false);
        root->addChild(hidden);
    }

    // What a renderer that remembers nothing draws now.
    BitmapData fresh() const {
        BitmapData image(host.stage()->stageWidth(), host.stage()->stageHeight(), false,
                         0xFF000000u | host.stage()->color());
        Renderer renderer;
        renderer.render(*host.stage(), image, Matrix());
        return image;
    }
};

bool samePixels(const FrameImage& a, const BitmapData& b) {
    return a.width == b.width() && a.height == b.height() &&
           std::memcmp(a.pixels, b.pixels(), sizeof(std::uint32_t) * static_cast<std::size_t>(a.width * a.height)) == 0;
}

}  // namespace

TEST(StillFrame, AFrameIsDrawnAgainExactlyWhenSomethingItShowsChanged) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;
        bool redraws;
    };
    const Case cases[] = {
        {"nothing", [](Scene&) {}, false},
        {"a position set to what it was", [](Scene& s) { s.box->setX(2); }, false},
        {"an alpha set to what it was", [](Scene& s) { s.box->setAlpha(1); }, false},
        {"a child of a hidden sprite moves", [](Scene& s) { s.hiddenChild->setX(9); }, false},
        {"a sprite moves", [](Scene& s) { s.box->setX(5); }, true},
        {"a sprite is scaled", [](Scene& s) { s.box->setScaleX(2); }, true},
        {"an alpha", [](Scene& s) { s.box->setAlpha(0.5); }, true},
        {"a colour transform", [](Scene& s) { s.box->setColorTransform(ColorTransform(1, 0, 1)); }, true},
        {"a sprite is hidden", [](Scene& s) { s.box->setVisible(false); }, true},
        {"a hidden sprite shows", [](Scene& s) { s.hidden->setVisible(true); }, true},
        {"a drawing is redrawn",
         [](Scene& s) {
             s.box->graphics().clear();
             s.box->graphics().beginFill(0x22AA22);
             s.box->graphics().drawRect(0, 0, 10, 8);
         },
         true},
        {"a pixel of a fill's bitmap", [](Scene& s) { s.fillImage->setPixel32(1, 1, 0xFFFFFFFF); }, true},
        {"a tile sheet's bitmap", [](Scene& s) { s.sheetImage->fillRect({0, 0, 4, 4}, 0xFF00FFFF); }, true},
        {"a bitmap drawn into", [](Scene& s) { s.pictureImage->draw(*s.box); }, true},
        {"a bitmap replaced",
         [](Scene& s) { s.picture->setBitmapData(std::make_shared<BitmapData>(6, 6, false, 0xFF0000FF)); },
         true},
        {"a child added", [](Scene& s) { s.root->addChild(std::make_shared<Bitmap>(s.pictureImage)); }, true},
        {"a child removed", [](Scene& s) { s.root->removeChild(s.patterned); }, true},
        {"children reordered", [](Scene& s) { s.root->setChildIndex(s.patterned, 0); }, true},
        {"a mask moves", [](Scene& s) { s.mask->setX(45); }, true},
        {"the stage's colour", [](Scene& s) { s.host.stage()->setColor(0x404040); }, true},
        {"the window's size", [](Scene& s) { s.host.resize(W + 8, H); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        EXPECT_FALSE(scene.host.render().unchanged) << "the first frame is drawn";
        EXPECT_TRUE(scene.host.render().unchanged);
        c.change(scene);
        const FrameImage image = scene.host.render();
        EXPECT_EQ(image.unchanged, !c.redraws);
        EXPECT_TRUE(samePixels(image, scene.fresh())) << "the image shows the stage as it is";
        EXPECT_TRUE(scene.host.render().unchanged) << "and stays unchanged until the next change";
    }
}

TEST(StillFrame, AnEqualDrawingOnAnotherObjectStillRedraws) {
    // Drawings and bitmaps are told apart by more than their content's version: a new object
    // that replaces an old one at the same place is a change.
    Scene scene;
    scene.host.render();
    auto replacement = std::make_shared<Sprite>();
    replacement->graphics().beginFill(0x2222AA);
    replacement->graphics().drawRect(0, 0, 10, 8);
    replacement->graphics().endFill();
    replacement->setX(2);
    replacement->setY(2);
    scene.root->removeChild(scene.box);
    scene.box.reset();
    scene.root->addChildAt(replacement, 0);
    const FrameImage image = scene.host.render();
    EXPECT_FALSE(image.unchanged);
    EXPECT_TRUE(samePixels(image, scene.fresh()));
}
