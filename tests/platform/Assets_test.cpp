/*
 * Tests Assets lookups against a manifest in a temporary folder. A request resolves only if the
 * manifest lists it as a plain path inside the root and the file exists. Every other request,
 * including the empty string, fails in `exists` and throws `AssetError`, which carries the
 * requested path and is also reported on stderr as "asset missing: <path>". A root without a
 * manifest fails every lookup, and the last test checks the real built content when it is present.
 */
#include <gtest/gtest.h>

#include "platform/Assets.h"
#include "platform/BitmapData.h"
#include "platform/Files.h"
#include "support/TempDir.h"

#include <sstream>

using ysmar::platform::AssetError;
using ysmar::platform::Assets;
using ysmar::platform::Files;
using ysmar::test::TempDir;

namespace {

// An asset folder with a manifest, used as the asset root for one test.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Files::createDirectory(dir / "data");
        Files::createDirectory(dir / "sound");
        Files::writeFile(dir / "data" / "volume.xml", std::string("<volumes/>"));
        // The eight-byte PNG signature alone: it can be read as bytes, but it cannot be decoded as
        // an image.
        Files::writeFile(dir / "data" / "core.png", std::string("\x89PNG\r\n\x1a\n", 8));  // cut short
        ASSERT_TRUE(ysmar::platform::BitmapData(3, 2).savePng(dir / "data" / "font.png"));
        Files::writeFile(dir / "sound" / "drop.ogg", std::string("OggS"));
        // It exists on disk but is absent from the manifest, so it must still be refused.
        Files::writeFile(dir / "data" / "unlisted", std::string("x"));
        // Lies outside data and can only be reached through the escaping manifest entries.
        Files::writeFile(dir / "secret", std::string("outside"));
        // The manifest mixes a comment line, a CRLF ending, a padded entry and a blank line, which
        // FindsListedAssets shows still resolve, with four entries that leave the root or are not
        // in plain form; those must fail even though they are listed.
        Files::writeFile(dir / "manifest", std::string("# assets of the test\n"
                                                       "data/volume.xml\r\n"
                                                       "  data/core.png  \n"
                                                       "data/font.png\n"
                                                       "\n"
                                                       "sound/drop.ogg\n"
                                                       "data/listed-but-missing\n"
                                                       "../secret\n"
                                                       "/etc/passwd\n"
                                                       "data/../secret\n"
                                                       "data//core.png\n"));
        Assets::setRoot(dir.path());
    }
    // Sets the root back to its default, the program's folder, so later tests do not look in a
    // deleted temporary folder.
    void TearDown() override { Assets::resetRoot(); }

    TempDir dir;
};

}  // namespace

TEST_F(AssetsTest, FindsListedAssets) {
    EXPECT_EQ(Assets::getText("data/volume.xml"), "<volumes/>");
    EXPECT_EQ(Assets::getImageBytes("data/core.png").size(), 8u);
    EXPECT_EQ(Assets::getSoundPath("sound/drop.ogg"), dir / "sound" / "drop.ogg");
    EXPECT_TRUE(Assets::exists("data/core.png"));
    auto font = Assets::getImage("data/font.png");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->width(), 3);
    EXPECT_EQ(font->height(), 2);
    EXPECT_EQ(Assets::root(), dir.path());
}

TEST_F(AssetsTest, MissingUnlistedAndEscapingAssetsAreClearErrors) {
    for (const char* path : {"data/listed-but-missing", "data/unlisted", "../secret", "/etc/passwd",
                             "data/../secret", "data//core.png", "sound/nothing.ogg", ""}) {
        EXPECT_FALSE(Assets::exists(path)) << path;
        // stderr is captured so the "asset missing" report can be checked for each path.
        testing::internal::CaptureStderr();
        try {
            Assets::getBytes(path);
            ADD_FAILURE() << "no error for " << path;
        } catch (const AssetError& e) {
            // The error carries the path exactly as requested, not a resolved or cleaned form.
            EXPECT_EQ(e.path(), path);
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
        }
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(std::string("asset missing: ") + path), std::string::npos) << err;
    }
    EXPECT_THROW(Assets::getSoundPath("sound/missing.ogg"), AssetError);
    testing::internal::CaptureStderr();
    // Being listed is not enough for getImage: the bytes must also decode as an image, and the
    // failure names the asset on stderr.
    EXPECT_THROW(Assets::getImage("data/core.png"), AssetError);  // listed, but not a whole PNG
    EXPECT_NE(testing::internal::GetCapturedStderr().find("data/core.png"), std::string::npos);
}

TEST_F(AssetsTest, AMissingManifestFailsEveryLookupClearly) {
    TempDir empty;
    Files::writeFile(empty / "data.bin", std::string("x"));
    // The new root has a real file but no manifest, so the lookup fails for lack of the list
    // rather than of the file.
    Assets::setRoot(empty.path());
    testing::internal::CaptureStderr();
    try {
        Assets::getBytes("data.bin");
        ADD_FAILURE() << "no error";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("asset list"), std::string::npos) << e.what();
    }
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("manifest"), std::string::npos) << err;

    // The default root is the program's own folder.
    Assets::resetRoot();
    EXPECT_EQ(Assets::root(), Files::programDirectory());
}

TEST(Assets, EveryAssetTheContentBuildListedResolves) {
    const auto root = ysmar::test::contentDir();
    if (!Files::exists(root / "manifest")) {
        GTEST_SKIP() << "no built content in " << root << " (make content)";
    }
    Assets::setRoot(root);
    auto bytes = Files::readFile(root / "manifest");
    std::istringstream lines(std::string(bytes.begin(), bytes.end()));
    std::string line;
    int listed = 0;
    // Skips only blank lines and lines starting with '#'; every other line must resolve exactly as
    // written.
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        EXPECT_TRUE(Assets::exists(line)) << line;
        ++listed;
    }
    // Requiring at least one entry keeps an empty manifest from passing without checking anything.
    EXPECT_GT(listed, 0);
    // A plain TEST has no TearDown, so the root is reset here.
    Assets::resetRoot();
}
