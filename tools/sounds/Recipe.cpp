/*
 * Turns recipe text files into Lines and named Blocks and checks key=value settings. readLines
 * strips comments, splits each line at whitespace, drops empty lines and tags each kept line with
 * "file:line"; readBlocks groups those lines under the latest "[name]" header. Params holds one
 * line's key=value words; num and str record each key they are asked for, even when it was not
 * given, so that finish can reject any given key that no reader asked for.
 */
#include "Recipe.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace sounds {

// Built from each line's normalised text, so changes only in spacing or comments give the same
// result, for example "[hit]\nlayer freq=200\n".
std::string Block::text() const {
    std::string out = "[" + name + "]\n";
    for (const auto& line : lines)
        out += line.text + "\n";
    return out;
}

std::vector<Line> readLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in)
        throw RecipeError("cannot read " + file.string());
    std::vector<Line> lines;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        // number counts every physical line, skipped ones too, so the "file:line" tag points at
        // the real line.
        ++number;
        // '#' starts a comment at the start of a line or after a blank; inside a word it is a
        // sharp ("F#", "G#3").
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(text[i - 1])))) {
                text.erase(i);
                break;
            }
        std::istringstream words(text);
        Line line;
        for (std::string w; words >> w;)
            line.words.push_back(w);
        if (line.words.empty())
            continue;
        // Only the file name goes into the tag, not its directory.
        line.where = file.filename().string() + ":" + std::to_string(number);
        for (const auto& w : line.words)
            line.text += (line.text.empty() ? "" : " ") + w;
        lines.push_back(std::move(line));
    }
    return lines;
}

std::map<std::string, Block> readBlocks(const std::filesystem::path& file) {
    std::map<std::string, Block> blocks;
    Block* current = nullptr;
    for (auto& line : readLines(file)) {
        const std::string& first = line.words[0];
        // A header needs at least one character between the brackets: "[boss]" names block "boss",
        // while "[]" is treated as an ordinary line.
        if (first.size() > 2 && first.front() == '[' && first.back() == ']') {
            if (line.words.size() != 1)
                throw RecipeError(line.where + ": a block header stands alone");
            const std::string name = first.substr(1, first.size() - 2);
            if (blocks.count(name))
                throw RecipeError(line.where + ": block [" + name + "] given twice");
            // std::map nodes do not move when others are inserted, so current stays valid for the
            // rest of the file.
            current = &blocks[name];
            current->name = name;
            current->where = line.where;
            continue;
        }
        // Any content line before the first header is an error.
        if (!current)
            throw RecipeError(line.where + ": line outside any [block]");
        current->lines.push_back(std::move(line));
    }
    return blocks;
}

double parseNumber(const std::string& text, const std::string& where) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The whole word must be consumed: "1.5" is accepted, while "1.5s" and "" throw.
    if (text.empty() || end != text.c_str() + text.size())
        throw RecipeError(where + ": \"" + text + "\" is not a number");
    return v;
}

Params::Params(const std::vector<std::string>& words, size_t first, std::string where)
    : where_(std::move(where)) {
    // first skips the leading command words, e.g. 1 skips "layer".
    for (size_t i = first; i < words.size(); ++i) {
        const auto eq = words[i].find('=');
        // "=5" is rejected; "k=" is accepted with an empty value, which num would then reject as
        // not a number.
        if (eq == std::string::npos || eq == 0)
            throw RecipeError(where_ + ": expected key=value, found \"" + words[i] + "\"");
        const std::string key = words[i].substr(0, eq);
        if (values_.count(key))
            throw RecipeError(where_ + ": \"" + key + "\" given twice");
        values_[key] = words[i].substr(eq + 1);
    }
}

double Params::num(const std::string& key, double fallback) {
    // The key counts as read even when it was absent and the fallback is returned.
    used_.insert(key);
    auto it = values_.find(key);
    return it == values_.end() ? fallback : parseNumber(it->second, where_ + " (" + key + ")");
}

std::string Params::str(const std::string& key, const std::string& fallback) {
    used_.insert(key);
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

// Call only after every num and str for the line, or a valid key that has not been read yet is
// reported as unknown.
void Params::finish() const {
    for (const auto& [key, value] : values_)
        if (!used_.count(key))
            throw RecipeError(where_ + ": unknown setting \"" + key + "\"");
}

}  // namespace sounds
