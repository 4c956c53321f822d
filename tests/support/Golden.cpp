/*
 * Compares a rendered image with a PNG under the source tree, or rewrites that PNG when
 * THALORIC_UPDATE_GOLDEN is 1. On a missing file, a size difference or differing pixels, it saves
 * the actual image, and a diff image when the sizes match, into a new temporary folder and names
 * that folder in the failure message.
 */
#include "support/Golden.h"

#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>

namespace ysmar::test {

namespace {

bool updating() {
    const char* v = std::getenv("THALORIC_UPDATE_GOLDEN");
    // Only the exact value "1" turns updating on.
    return v && std::string(v) == "1";
}

// A folder that outlives the test, so the images can be looked at afterwards.
std::filesystem::path failureFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "thaloric-golden-XXXXXX").string();
    // mkdtemp fills in the XXXXXX; if it fails, the images go into the temporary folder itself.
    if (!mkdtemp(pattern.data())) {
        return std::filesystem::temp_directory_path();
    }
    return pattern;
}

}  // namespace

::testing::AssertionResult matchesGolden(const platform::BitmapData& image, const std::string& relativePath) {
    std::filesystem::path golden = sourceDir() / relativePath;
    if (updating()) {
        std::filesystem::create_directories(golden.parent_path());
        if (!image.savePng(golden)) {
            return ::testing::AssertionFailure() << "cannot write " << golden;
        }
        return ::testing::AssertionSuccess();
    }
    auto expected = platform::BitmapData::loadPng(golden);
    std::string name = golden.stem().string();
    auto fail = [&](const std::string& why) {
        std::filesystem::path dir = failureFolder();
        image.savePng(dir / (name + ".actual.png"));
        // A diff is made only when the sizes match, since pixels are compared by position.
        if (expected && expected->width() == image.width() && expected->height() == image.height()) {
            platform::BitmapData diff(image.width(), image.height(), false, 0);
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    std::uint32_t a = image.getPixel32(x, y), e = expected->getPixel32(x, y);
                    // A matching pixel is shown at a quarter of its brightness, each channel
                    // shifted right 2 and masked so no bits spill over from the channel above, and
                    // the top byte dropped: 0xFFFFFF gives 0x3F3F3F. A differing pixel is pure
                    // red.
                    diff.setPixel32(x, y, a == e ? ((a >> 2) & 0x3F3F3F) : 0xFF0000);
                }
            }
            diff.savePng(dir / (name + ".diff.png"));
        }
        return ::testing::AssertionFailure() << why << " (" << golden << "); actual and diff images in "
                                             << dir << "; THALORIC_UPDATE_GOLDEN=1 rewrites the golden image";
    };
    if (!expected) {
        return fail("no golden image");
    }
    if (expected->width() != image.width() || expected->height() != image.height()) {
        return fail("size differs");
    }
    // Every differing pixel is counted, not just the first, so the message says how many differ.
    int differing = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.getPixel32(x, y) != expected->getPixel32(x, y)) {
                ++differing;
            }
        }
    }
    if (differing) {
        return fail(std::to_string(differing) + " pixels differ");
    }
    return ::testing::AssertionSuccess();
}

}  // namespace ysmar::test
