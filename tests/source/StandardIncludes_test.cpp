// Every header of the game, its tests and its tools includes the standard header of each
// standard name it uses, itself or through one of our headers it includes.
//
// The build's header check parses every header on its own, but with the standard headers
// nearly every header uses precompiled (parsing them is most of its time), so a header that
// leans on one of them without including it still compiles there. This check sees that instead. Names that every
// standard container brings along (std::size_t, std::move, std::min, std::begin...) are not
// checked: no compiler we build with would catch them either.
#include "SourceText.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace ysmar::test {
namespace {

namespace fs = std::filesystem;

// The standard headers that declare a name (the first one is the one to include).
const std::map<std::string, std::vector<std::string>>& providers() {
    // The table is built once, on the first call, by a lambda that runs right away.
    static const std::map<std::string, std::vector<std::string>> table = [] {
        std::map<std::string, std::vector<std::string>> t;
        // Every name given in one call gets the same list of headers; a name added again would
        // take the later list.
        auto add = [&t](std::vector<std::string> headers, std::initializer_list<const char*> names) {
            for (const char* name : names) {
                t[name] = headers;
            }
        };
        const std::vector<std::string> containers = {"array", "deque", "list", "map", "set", "string",
                                                     "unordered_map", "unordered_set", "vector"};
        add({"memory"}, {"shared_ptr", "unique_ptr", "weak_ptr", "make_shared", "make_unique",
                         "enable_shared_from_this", "static_pointer_cast", "dynamic_pointer_cast",
                         "const_pointer_cast"});
        add({"string"}, {"string", "to_string", "stoi", "stol", "stoul", "stoll", "stoull", "stod", "stof"});
        // Headers after the first are alternatives that also count as including the name; a
        // failure names only the first, here <string>.
        add({"string", "istream"}, {"getline"});
        add({"string_view", "string"}, {"string_view"});
        add({"vector"}, {"vector"});
        add({"functional"}, {"function", "invoke", "bind", "ref", "cref", "reference_wrapper"});
        // less and greater are accepted through any of these five headers, though a failure asks
        // for <functional>.
        add({"functional", "map", "set", "queue", "algorithm"}, {"less", "greater"});
        add({"cstdint"}, {"int8_t", "int16_t", "int32_t", "int64_t", "uint8_t", "uint16_t", "uint32_t",
                          "uint64_t", "intptr_t", "uintptr_t"});
        add({"array"}, {"array"});
        add({"filesystem"}, {"filesystem"});
        add({"optional"}, {"optional", "nullopt", "make_optional"});
        add({"utility", "map", "unordered_map"}, {"pair", "make_pair"});
        add({"cstddef"}, {"byte"});
        add({"map"}, {"map", "multimap"});
        add({"set"}, {"set", "multiset"});
        add({"unordered_map"}, {"unordered_map"});
        add({"unordered_set"}, {"unordered_set"});
        add({"algorithm"}, {"sort", "stable_sort", "find", "find_if", "find_if_not", "count", "count_if",
                            "min_element", "max_element", "minmax_element", "clamp", "remove", "remove_if",
                            "any_of", "all_of", "none_of", "fill", "fill_n", "copy", "copy_if", "copy_n",
                            "reverse", "lower_bound", "upper_bound", "unique", "transform", "for_each",
                            "equal", "replace", "rotate", "shuffle", "binary_search", "partition"});
        add({"stdexcept"}, {"runtime_error", "logic_error", "invalid_argument", "out_of_range", "range_error",
                            "overflow_error", "length_error", "domain_error"});
        add({"cstdlib"}, {"getenv", "exit", "strtol", "strtoul", "strtod", "atoi", "malloc", "free", "rand",
                          "abort", "system", "qsort"});
        // abs counts through <cmath> or <cstdlib>, since each declares overloads of it.
        add({"cmath", "cstdlib"}, {"abs"});
        add({"cmath"}, {"floor", "ceil", "sqrt", "pow", "sin", "cos", "tan", "atan", "atan2", "fabs", "round",
                        "lround", "hypot", "fmod", "exp", "log", "log2", "isnan", "isfinite", "trunc", "lerp"});
        add({"span"}, {"span", "dynamic_extent"});
        add({"fstream"}, {"ifstream", "ofstream", "fstream"});
        add({"queue"}, {"queue", "priority_queue"});
        add({"stack"}, {"stack"});
        add({"limits"}, {"numeric_limits"});
        add({"chrono"}, {"chrono"});
        add({"mutex"}, {"mutex", "lock_guard", "unique_lock", "scoped_lock", "recursive_mutex"});
        add({"variant"}, {"variant", "get_if", "holds_alternative", "visit", "monostate"});
        add({"deque"}, {"deque"});
        add({"list"}, {"list"});
        add({"typeinfo"}, {"type_info"});
        add({"typeindex"}, {"type_index"});
        add({"type_traits"}, {"is_same_v", "is_same", "enable_if_t", "enable_if", "decay_t", "remove_cvref_t",
                              "remove_reference_t", "is_base_of_v", "conditional_t", "is_integral_v",
                              "is_enum_v", "underlying_type_t", "is_convertible_v", "is_invocable_v",
                              "invoke_result_t", "true_type", "false_type", "integral_constant"});
        add({"thread"}, {"thread", "this_thread"});
        add({"sstream"}, {"stringstream", "ostringstream", "istringstream"});
        // A header that includes any of these five has std::ostream; <iosfwd> gives the
        // declaration that references and pointers need.
        add({"ostream", "iosfwd", "iostream", "sstream", "fstream"}, {"ostream"});
        add({"istream", "iosfwd", "iostream", "sstream", "fstream"}, {"istream"});
        add({"iostream"}, {"cout", "cerr", "cin"});
        std::vector<std::string> lists = {"initializer_list"};
        lists.insert(lists.end(), containers.begin(), containers.end());
        // initializer_list is accepted through its own header or any of the nine containers, each
        // of which brings it in.
        add(lists, {"initializer_list"});
        add({"cstring"}, {"memcpy", "memset", "memcmp", "memmove", "strlen", "strcmp", "strncmp", "strchr"});
        add({"cstdio"}, {"printf", "fprintf", "snprintf", "sprintf", "FILE", "fopen", "fclose", "fputs", "puts",
                         "fwrite", "fread", "fflush"});
        add({"condition_variable"}, {"condition_variable"});
        add({"atomic"}, {"atomic", "atomic_bool", "atomic_int"});
        add({"tuple"}, {"tuple", "tie", "make_tuple", "apply", "forward_as_tuple"});
        add({"numeric"}, {"accumulate", "iota", "gcd", "lcm", "reduce"});
        add({"random"}, {"mt19937", "mt19937_64", "uniform_int_distribution", "uniform_real_distribution",
                         "random_device", "minstd_rand"});
        add({"any"}, {"any", "any_cast"});
        add({"bitset"}, {"bitset"});
        add({"numbers"}, {"numbers"});
        add({"regex"}, {"regex", "regex_match", "regex_search", "smatch", "sregex_iterator"});
        return t;
    }();
    return table;
}

// What one header says on its own, before any of its includes are followed.
struct Header {
    std::set<std::string> standard;    // #include <...>
    std::vector<fs::path> ours;        // #include "...", found
    std::set<std::string> usedNames;   // std::NAME in the code
};

// Reads headers under a source root and caches, by path, both what each one says and the standard
// headers it brings in through all its includes. Paths must be canonical (as find() returns them)
// so that a header reached as a file and through an include shares one cache entry.
class Headers {
public:
    explicit Headers(fs::path root) : root_(std::move(root)) {}

    // Our headers, by path under the source tree.
    std::vector<fs::path> all() const {
        std::vector<fs::path> out;
        // Only these four top-level folders are scanned, and one that does not exist is skipped.
        for (const char* dir : {"src", "tests", "tools", "fuzz"}) {
            if (!fs::is_directory(root_ / dir)) {
                continue;
            }
            for (const auto& entry : fs::recursive_directory_iterator(root_ / dir)) {
                if (entry.is_regular_file() && entry.path().extension() == ".h") {
                    out.push_back(entry.path());
                }
            }
        }
        // Sorted so that failures come out in the same order on every run.
        std::sort(out.begin(), out.end());
        return out;
    }

    // The standard headers a header brings in, itself or through ours.
    const std::set<std::string>& standardIncludes(const fs::path& header) {
        // Each header's closure is worked out once and then served from the cache.
        if (auto at = closure_.find(header); at != closure_.end()) {
            return at->second;
        }
        // std::map keeps references valid across insertions, so `more` and the returned reference
        // stay usable while deeper calls add entries. With A including B and B including A,
        // working out A stores an empty set for A first, so B takes nothing from A and the
        // recursion stops.
        closure_[header] = {};  // an include cycle ends here
        // The second read() comes from the cache.
        std::set<std::string> all = read(header).standard;
        for (const auto& own : read(header).ours) {
            const auto& more = standardIncludes(own);
            all.insert(more.begin(), more.end());
        }
        // Replaces the empty placeholder with the full set.
        return closure_[header] = std::move(all);
    }

    const Header& read(const fs::path& header) {
        if (auto at = parsed_.find(header); at != parsed_.end()) {
            return at->second;
        }
        Header h;
        const std::string text = readText(header);
        // Group 1 is the opening bracket or quote, group 2 the name: "#include <vector>" gives <
        // and vector. Includes are read from the raw text because code() would empty the quoted
        // names.
        static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) {
                continue;
            }
            if (m[1] == "<") {
                h.standard.insert(m[2]);
            } else if (auto found = find(header, m[2]); !found.empty()) {
                h.ours.push_back(found);
            }
        }
        // Names come from code(text), so std:: in comments and strings does not count; \b keeps a
        // longer word ending in std from matching. Only the first name after std:: is taken:
        // std::chrono::seconds gives chrono, std::filesystem::path gives filesystem.
        static const std::regex name(R"(\bstd::(\w+))");
        const std::string body = code(text);
        for (std::sregex_iterator it(body.begin(), body.end(), name), end; it != end; ++it) {
            h.usedNames.insert((*it)[1]);
        }
        return parsed_[header] = std::move(h);
    }

private:
    // One of our headers named by a quoted include: beside the includer, or under one of the
    // include folders of the build.
    fs::path find(const fs::path& includer, const std::string& name) const {
        // The includer's own folder is searched first, then the build's include folders in this
        // order; the first file found wins.
        for (const fs::path& dir : {includer.parent_path(), root_ / "src", root_ / "tests", root_ / "fuzz",
                                    root_ / "tools", root_}) {
            if (fs::is_regular_file(dir / name)) {
                // Canonical, so the same file reached through different spellings is read and
                // cached once.
                return fs::weakly_canonical(dir / name);
            }
        }
        return {};
    }

    fs::path root_;
    // The parsed headers by canonical path, filled by read().
    std::map<fs::path, Header> parsed_;
    // The standard headers each header brings in through all its includes, filled by
    // standardIncludes().
    std::map<fs::path, std::set<std::string>> closure_;
};

// The names of `header` whose standard header it does not bring in, as "std::NAME needs <HEADER>".
std::vector<std::string> missing(Headers& headers, const fs::path& header) {
    std::vector<std::string> out;
    // Names that providers() does not list are not checked at all.
    const auto& included = headers.standardIncludes(header);
    for (const auto& used : headers.read(header).usedNames) {
        const auto at = providers().find(used);
        if (at == providers().end()) {
            continue;
        }
        const auto& from = at->second;
        // Fails only when none of the accepted headers is in the closure: Lean.h below uses
        // shared_ptr and brings in only <vector>, so it gets "std::shared_ptr needs <memory>".
        if (std::none_of(from.begin(), from.end(), [&](const std::string& h) { return included.count(h) != 0; })) {
            out.push_back("std::" + used + " needs <" + from.front() + ">");
        }
    }
    return out;
}

TEST(StandardIncludes, EveryHeaderIncludesTheStandardHeadersOfTheNamesItUses) {
    const fs::path root = sourceDir();
    ASSERT_TRUE(fs::is_directory(root / "src")) << "no source tree at " << root;
    Headers headers(root);
    const auto all = headers.all();
    // A tree this small would mean the wrong root was scanned, which would pass with nothing
    // checked.
    EXPECT_GT(all.size(), 300u);
    for (const auto& header : all) {
        // Canonical, like the paths find() returns, so the header and its includes share the cache
        // entries.
        for (const auto& problem : missing(headers, fs::weakly_canonical(header))) {
            // One failure for each missing name, so that one run lists all of them.
            ADD_FAILURE() << fs::relative(header, root).string() << ": " << problem;
        }
    }
}

// The check itself, on a small tree: a name is found through our own includes, not in
// comments or strings, and a missing header is named.
TEST(StandardIncludes, SeesThroughOurIncludesAndSkipsCommentsAndStrings) {
    TempDir dir;
    fs::create_directories(dir.path() / "src" / "a");
    // The stream is a temporary, so the file is flushed and closed before the next write.
    auto write = [&](const char* name, const char* text) { std::ofstream(dir.path() / "src" / name) << text; };
    write("a/Base.h", "#pragma once\n#include <vector>\n#include <string>\nstruct Base { std::vector<int> v; };\n");
    // The quoted include "a/Base.h" is not beside Derived.h (that would be src/a/a/Base.h) but is
    // under src/, so std::vector and std::string come through Base.h; std::map, std::optional and
    // std::variant sit in a comment, a block comment and a string and must not count.
    write("a/Derived.h",
          "#pragma once\n#include \"a/Base.h\"\n// std::map in a comment\n/* std::optional\n */\n"
          "struct Derived : Base { std::string s = \"std::variant\"; std::vector<int> w; };\n");
    // The quote in the character literal must not open a string, or std::shared_ptr would be
    // hidden; the header brings in no <memory>.
    write("a/Lean.h", "#pragma once\n#include <vector>\nstruct Lean { std::shared_ptr<int> p; char c = '\"'; };\n");
    Headers headers(dir.path());
    // The three headers under src/ are the only ones found.
    EXPECT_EQ(headers.all().size(), 3u);
    EXPECT_TRUE(missing(headers, fs::weakly_canonical(dir.path() / "src/a/Derived.h")).empty());
    EXPECT_EQ(missing(headers, fs::weakly_canonical(dir.path() / "src/a/Lean.h")),
              std::vector<std::string>{"std::shared_ptr needs <memory>"});
}

}  // namespace
}  // namespace ysmar::test
