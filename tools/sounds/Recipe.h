#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace sounds {

// An authoring mistake in one of the content files, reported with its file and line.
class RecipeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One line of a recipe file, split at blanks, with where it came from.
struct Line {
    std::vector<std::string> words;
    std::string where;  // "file:line"
    std::string text;   // the line as written (without its comment)
};

// A "[name]" block and the lines under it.
struct Block {
    std::string name;
    std::string where;
    std::vector<Line> lines;
    // The block's text, used to tell whether a sound must be made again.
    std::string text() const;
};

// Reads a file of lines; '#' starts a comment; blank lines are skipped.
std::vector<Line> readLines(const std::filesystem::path& file);
// Reads a file of "[name]" blocks.
std::map<std::string, Block> readBlocks(const std::filesystem::path& file);

// key=value words of a line. Every key must be read by the code that uses the line, so a
// misspelt key is an error instead of a silently ignored setting.
class Params {
public:
    Params(const std::vector<std::string>& words, size_t first, std::string where);
    double num(const std::string& key, double fallback);
    std::string str(const std::string& key, const std::string& fallback);
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    // Throws when a key was given that nobody read.
    void finish() const;
    const std::string& where() const { return where_; }

private:
    std::map<std::string, std::string> values_;
    mutable std::set<std::string> used_;
    std::string where_;
};

double parseNumber(const std::string& text, const std::string& where);

}  // namespace sounds
