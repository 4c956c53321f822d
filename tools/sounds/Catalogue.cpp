/*
 * Builds a Catalogue from a sound list and two recipe files, rejecting any list line that does not
 * parse or does not agree with its recipe. The effect and song blocks are read first, so that each
 * list line can be checked against them as soon as it is read. Each failure throws RecipeError
 * with the line's place. recipeOf later turns an entry's recipe word back into its block.
 */
#include "Catalogue.h"

#include "Music.h"

#include <set>

namespace sounds {

namespace {

// A recipe counts as looping when any of its "sound" lines carries a word beginning with "loop=".
bool recipeLoops(const Block& b) {
    for (const auto& line : b.lines)
        if (line.words[0] == "sound")
            for (size_t i = 1; i < line.words.size(); ++i)
                if (line.words[i].rfind("loop=", 0) == 0)
                    return true;
    return false;
}

}  // namespace

const Block& Catalogue::recipeOf(const Entry& e) const {
    const bool song = e.recipe.rfind("song:", 0) == 0;
    // Everything after the first colon is the recipe name, so "song:battle" looks up "battle";
    // at() throws when the name is absent.
    const std::string name = e.recipe.substr(e.recipe.find(':') + 1);
    return song ? songs.at(name) : effects.at(name);
}

Catalogue Catalogue::load(const std::filesystem::path& list, const std::filesystem::path& effects,
                          const std::filesystem::path& songs) {
    Catalogue cat;
    cat.effects = readBlocks(effects);
    cat.songs = readBlocks(songs);
    std::set<std::string> names;
    for (const auto& line : readLines(list)) {
        const auto& w = line.words;
        if (w.size() < 5)
            throw RecipeError(line.where + ": expected NAME KIND VOLUME PLAY SOURCE [FALLBACK]");
        Entry e;
        e.where = line.where;
        e.text = line.text;
        e.name = w[0];
        for (char c : e.name)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
                throw RecipeError(line.where + ": a sound's word is letters, digits and '_'");
        // The set keeps every name seen so far, so a repeated name fails on its second line.
        if (!names.insert(e.name).second)
            throw RecipeError(line.where + ": \"" + e.name + "\" listed twice");
        if (w[1] != "sfx" && w[1] != "music")
            throw RecipeError(line.where + ": kind is sfx or music");
        e.music = w[1] == "music";
        e.volume = parseNumber(w[2], line.where);
        // Accepted range is above 0 up to 100 inclusive.
        if (e.volume <= 0 || e.volume > 100)
            throw RecipeError(line.where + ": volume is a percentage (1 to 100)");
        if (w[3] != "loop" && w[3] != "once")
            throw RecipeError(line.where + ": play is loop or once");
        e.loop = w[3] == "loop";
        size_t i = 4;
        // Sources run from the fifth word until the first word containing '=', which starts the
        // parameters. A flare source is taken only before any recipe and only once; a second
        // recipe, or a flare after the recipe, is rejected. For example "rain sfx 60 loop
        // flare:a/b.ogg synth:rain fade=2" gives flare "a/b.ogg", recipe "synth:rain", and
        // parameters from index 6.
        for (; i < w.size() && w[i].find('=') == std::string::npos; ++i) {
            const std::string& src = w[i];
            if (src.rfind("flare:", 0) == 0 && e.flare.empty() && e.recipe.empty()) {
                e.flare = src.substr(6);
                if (e.flare.empty() || e.flare.find("..") != std::string::npos || e.flare[0] == '/')
                    throw RecipeError(line.where + ": bad flare path");
            } else if ((src.rfind("synth:", 0) == 0 || src.rfind("song:", 0) == 0) && e.recipe.empty()) {
                e.recipe = src;
            } else {
                throw RecipeError(line.where + ": unexpected source \"" + src + "\"");
            }
        }
        // Params reads the remaining name=value words from index i, with the defaults given here.
        Params p(w, i, line.where);
        e.start = p.num("start", 0);
        e.trim = p.num("trim", 0);
        e.fade = p.num("fade", 0);
        e.gain = p.num("gain", 1);
        p.finish();
        if (e.recipe.empty())
            throw RecipeError(line.where + ": every sound needs a made stand-in (synth:NAME or song:NAME)");
        const bool song = e.recipe.rfind("song:", 0) == 0;
        const std::string rname = e.recipe.substr(e.recipe.find(':') + 1);
        const auto& table = song ? cat.songs : cat.effects;
        auto it = table.find(rname);
        if (it == table.end())
            throw RecipeError(line.where + ": no recipe [" + rname + "]");
        // The list's loop/once word must match whether the recipe itself loops; songs and effects
        // use different tests.
        const bool loops = song ? songLoops(it->second) : recipeLoops(it->second);
        if (loops != e.loop)
            throw RecipeError(line.where + ": \"" + e.name + "\" is listed as " + (e.loop ? "loop" : "once") +
                              " but its recipe [" + rname + "] " + (loops ? "loops" : "plays once"));
        cat.entries.push_back(e);
    }
    // A list with no sound lines at all is an error, not an empty catalogue.
    if (cat.entries.empty())
        throw RecipeError(list.string() + ": no sounds listed");
    return cat;
}

}  // namespace sounds
