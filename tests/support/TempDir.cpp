/*
 * Makes and removes per-test folders, and reads the source and content locations from the
 * environment that ctest sets.
 */
#include "support/TempDir.h"

#include "platform/Files.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace ysmar::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "thaloric-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so afterwards the string holds the created folder's
    // name.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    // Removal errors are ignored through the error code instead of being thrown from the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

static std::filesystem::path fromEnv(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable and an empty one both count as missing.
    if (!value || !*value) {
        throw std::runtime_error(std::string(name) + " is not set; run the tests through ctest");
    }
    return value;
}

std::filesystem::path sourceDir() { return fromEnv("THALORIC_SOURCE_DIR"); }
std::filesystem::path contentDir() { return fromEnv("THALORIC_CONTENT_DIR"); }

std::string readText(const std::filesystem::path& file) {
    const auto bytes = platform::Files::readFile(file);
    return {bytes.begin(), bytes.end()};
}

}  // namespace ysmar::test
