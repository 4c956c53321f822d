#pragma once

#include "platform/BitmapData.h"

#include <gtest/gtest.h>

#include <string>

namespace ysmar::test {

// Compares an image exactly with the committed PNG at sourceDir()/relativePath.
// With THALORIC_UPDATE_GOLDEN=1 in the environment the PNG is (re)written instead.
// On a mismatch NAME.actual.png and NAME.diff.png (differing pixels red, the rest dimmed)
// are left in a fresh folder under the system's temporary folder, named in the message.
::testing::AssertionResult matchesGolden(const platform::BitmapData& image, const std::string& relativePath);

}  // namespace ysmar::test
