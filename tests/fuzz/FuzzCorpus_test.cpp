/*
 * Runs every fuzz target's seeds and committed corpus files through `check`, which must return an
 * empty string. Each seed must also write back byte for byte. Corpus folders are read in sorted
 * order, and the environment flag rewrites the seeds into them first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "support/TempDir.h"

// The fuzz targets' seeds and committed corpora (fuzz/corpus/<target>/) run here on every
// build, so the write-back rule is checked without clang. With THALORIC_UPDATE_CORPUS=1 in
// the environment the seeds of our own writers are (re)written into the corpus folders.

namespace fs = std::filesystem;
using ysmar::fuzz::Target;

namespace {

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> fileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Only the exact value "1" counts; any other value, or none, leaves the corpus untouched.
bool updating() {
    const char* v = std::getenv("THALORIC_UPDATE_CORPUS");
    return v != nullptr && std::string(v) == "1";
}

// Seed i goes to "seed-i" and overwrites a file of that name, leaving other corpus files as they
// are.
void writeSeeds(const Target& target, const fs::path& dir) {
    fs::create_directories(dir);
    const auto seeds = target.seeds();
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        std::ofstream out(dir / ("seed-" + std::to_string(i)), std::ios::binary);
        out.write(reinterpret_cast<const char*>(seeds[i].data()),
                  static_cast<std::streamsize>(seeds[i].size()));
    }
}

}  // namespace

// Names must be unique, since each one is also its corpus folder's name.
TEST(FuzzCorpus, EveryTargetHasItsOwnName) {
    std::set<std::string> names;
    for (const auto& t : ysmar::fuzz::targets()) {
        EXPECT_TRUE(names.insert(t.name).second) << t.name;
    }
    EXPECT_GE(names.size(), 11u);
}

TEST(FuzzCorpus, SeedsAndCorpusKeepTheWriteBackRule) {
    for (const auto& target : ysmar::fuzz::targets()) {
        SCOPED_TRACE(target.name);
        if (target.setup) {
            target.setup();
        }
        // Our own records read, and read back to themselves.
        for (const auto& seed : target.seeds()) {
            EXPECT_EQ(ysmar::fuzz::check(target, seed.data(), seed.size()), "");
            ysmar::platform::ByteArray in(seed);
            ysmar::platform::ByteArray out;
            target.readWrite(in, out);
            // `readWrite` reads the seed into `out` through the target's own writer, and the
            // result must equal the input.
            EXPECT_EQ(out.bytes(), seed) << "a seed does not write back to itself";
        }
        const fs::path dir = ysmar::test::sourceDir() / "fuzz" / "corpus" / target.name;
        if (updating()) {
            writeSeeds(target, dir);
        }
        // Asserted after the optional rewrite, so a missing folder is created when updating.
        ASSERT_TRUE(fs::is_directory(dir)) << dir << "; THALORIC_UPDATE_CORPUS=1 writes the seeds";
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(dir)) {
            files.push_back(entry.path());
        }
        // Sorted so that failures are reported in the same order on every file system.
        std::sort(files.begin(), files.end());
        EXPECT_FALSE(files.empty());
        for (const auto& file : files) {
            const auto bytes = fileBytes(file);
            EXPECT_EQ(ysmar::fuzz::check(target, bytes.data(), bytes.size()), "") << file.filename();
        }
    }
}
