// Every source file of the game, its tests, tools, benchmarks and fuzz targets includes a header
// of ours for each name of ours it uses, itself or through the headers it includes.
//
// The build compiles sixteen sources as one unit, so a source that leans on a header an earlier
// source of its batch included still compiles there, and fails only once the batches change or
// a build without them compiles it alone. Parsing every source alone in the build would cost
// about as much as the build's own parsing, so this check reads the sources as text instead. It
// knows the names our headers declare outside classes and functions (classes, structs, unions,
// enums, aliases, functions, variables, macros) and reports a source that uses one of them while
// no header it includes, directly or not, has it:
//
// - a name qualified with our namespaces (ui::Button, test::makeParty) needs a header that
//   declares that name outside any class;
// - a name written bare (contentDir()), in a namespace the source opens or uses, needs a header
//   that declares it, in a class too: it may be a member the source reaches through one;
// - a class named before :: (world::Events::list), constructed (`Area(...)`, `new Area`,
//   `std::make_shared<Area>`), cast to with a check (`std::dynamic_pointer_cast<Button>`) or
//   measured (`sizeof`) needs a header that defines it, not only one that declares it.
//
// Names the source declares itself (a local, a parameter, a helper, its enums' values) are its
// own; members reached through . or ->, names qualified by a class or by another library's
// namespace, and the names GoogleTest's TEST macros take are not checked. What it cannot see:
// which of two same-named declarations of ours a name means, a complete type needed otherwise
// (a member call through a pointer to a class the includes only declare), a name found only
// through its arguments' namespaces, names of the standard library and other libraries, and
// includes made under #if (all count as made).
#include "SourceText.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ysmar::test {
namespace {

namespace fs = std::filesystem;

// Words after which a name is used, not declared (`return makeParty(1)`, `const Button* b`).
const std::set<std::string>& usingWords() {
    static const std::set<std::string> words = {
        "return",   "case",      "throw",     "new",           "delete", "sizeof", "alignof",
        "const",    "constexpr", "consteval", "constinit",     "static", "inline", "virtual",
        "explicit", "extern",    "mutable",   "volatile",      "friend", "using",  "template",
        "operator", "co_return", "co_await",  "co_yield",      "else",   "do",     "goto",
        "noexcept", "public",    "private",   "protected",     "not",    "and",    "or",
        "typedef",  "decltype",  "requires",  "static_assert", "if",     "while",  "for",
        "switch",   "catch"};
    return words;
}

// GoogleTest's macros whose first arguments name a suite and a case, not anything declared.
bool namesACase(const std::string& word) {
    return word == "TEST" || word == "TEST_F" || word == "TEST_P" || word == "TYPED_TEST" ||
           word == "TYPED_TEST_P" || word == "INSTANTIATE_TEST_SUITE_P" || word == "TYPED_TEST_SUITE" ||
           word == "FRIEND_TEST";
}

bool isWord(const std::string& token) {
    return !token.empty() && (std::isalpha(static_cast<unsigned char>(token[0])) != 0 || token[0] == '_');
}

// A set of our headers, one bit per header.
class HeaderSet {
public:
    explicit HeaderSet(std::size_t size = 0) : bits_((size + 63) / 64) {}
    void add(std::size_t i) { bits_[i / 64] |= std::uint64_t{1} << (i % 64); }
    void add(const HeaderSet& other) {
        for (std::size_t w = 0; w < bits_.size(); ++w) {
            bits_[w] |= other.bits_[w];
        }
    }
    bool has(std::size_t i) const { return (bits_[i / 64] >> (i % 64) & 1) != 0; }
    bool meets(const HeaderSet& other) const {
        for (std::size_t w = 0; w < bits_.size(); ++w) {
            if ((bits_[w] & other.bits_[w]) != 0) {
                return true;
            }
        }
        return false;
    }

private:
    std::vector<std::uint64_t> bits_;
};

// What a header or a source says, as far as this check cares.
struct File {
    std::vector<std::string> tokens;
    std::vector<fs::path> includes;                         // our headers it includes by name
    std::map<std::string, std::set<std::string>> declared;  // outside classes: name, its namespaces
    std::set<std::string> defined;  // classes, structs, unions, enums and aliases, anywhere
    std::set<std::string> outer;    // the words outside functions and parameter lists (headers only)
};

// The name a class, struct, union or enum key at `i` introduces, with whether the statement
// defines it ("{", ":" or "final" after the name) or only declares it (";").
struct ClassName {
    std::string name;
    bool defines = false;
};
bool className(const std::vector<std::string>& t, std::size_t i, ClassName& out) {
    std::size_t j = i + 1;
    if (t[i] == "enum" && j < t.size() && (t[j] == "class" || t[j] == "struct")) {
        ++j;
    }
    while (j + 1 < t.size() && t[j] == "[" && t[j + 1] == "[") {  // [[nodiscard]]
        while (j < t.size() && t[j] != "]") {
            ++j;
        }
        j += 2;
    }
    if (j + 1 >= t.size() || !isWord(t[j])) {
        return false;
    }
    const std::string& after = t[j + 1];
    if (after != "{" && after != ":" && after != "final" && after != ";") {
        return false;
    }
    out = {t[j], after != ";"};
    return true;
}

// The namespace a head `namespace a::b {` at `i` opens inside `outer`, with the index of its
// brace; an alias or a using directive opens none (no brace).
std::string namespaceHead(const std::vector<std::string>& t, std::size_t i, const std::string& outer,
                          std::size_t& brace) {
    std::string path = outer;
    std::size_t j = i + 1;
    for (; j < t.size() && (isWord(t[j]) || t[j] == "::"); ++j) {
        if (isWord(t[j]) && t[j] != "inline") {
            path += (path.empty() ? "" : "::") + t[j];
        }
    }
    brace = j < t.size() && t[j] == "{" ? j : std::string::npos;
    return path;
}

// Reads what a header declares outside classes and functions (the names its classes, aliases,
// functions, variables and macros take, each with its namespace), the classes it defines and the
// words of its declarations (outside function bodies and parameter lists).
void readDeclarations(File& file) {
    const auto& t = file.tokens;
    // The namespace around each open brace's; "{" for a class's, "(" for any other brace.
    std::vector<std::string> scopes;
    std::string space;  // the namespace around, when no other brace is open
    int classes = 0;    // class bodies open
    int outside = 0;    // other braces open: function bodies, initialisers
    int parens = 0;
    std::size_t namespaceBrace = std::string::npos;
    std::string coming;
    bool classComing = false;
    bool typedefOpen = false;
    std::string lastWord;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const std::string& w = t[i];
        const std::string& prev = i > 0 ? t[i - 1] : std::string();
        const std::string& next = i + 1 < t.size() ? t[i + 1] : std::string();
        if (w == "#" && next == "define" && i + 2 < t.size() && isWord(t[i + 2])) {
            file.declared[t[i + 2]].insert("");
            file.outer.insert(t[i + 2]);
            continue;
        }
        if (w == "(" || w == "[") {
            ++parens;
        } else if (w == ")" || w == "]") {
            --parens;
        } else if (w == "{") {
            if (i == namespaceBrace) {
                scopes.push_back(space);
                space = coming;
            } else if (classComing && parens == 0) {
                scopes.push_back("{");
                ++classes;
            } else {
                scopes.push_back("(");
                ++outside;
            }
            classComing = false;
        } else if (w == "}" && !scopes.empty()) {
            if (scopes.back() == "{") {
                --classes;
            } else if (scopes.back() == "(") {
                --outside;
            } else {
                space = scopes.back();
            }
            scopes.pop_back();
        } else if (w == ";" && parens == 0) {
            classComing = false;
        }
        if (parens != 0) {
            continue;
        }
        if (outside == 0 && isWord(w)) {
            file.outer.insert(w);
        }
        const bool outsideClasses = outside == 0 && classes == 0;
        if ((w == "class" || w == "struct" || w == "union" || w == "enum") && prev != "enum") {
            ClassName c;
            if (className(t, i, c)) {
                if (outsideClasses) {
                    file.declared[c.name].insert(space);
                }
                if (c.defines) {
                    file.defined.insert(c.name);
                    classComing = true;
                }
            }
        } else if (prev == "using" && next == "=" && isWord(w)) {
            file.defined.insert(w);
            if (outsideClasses) {
                file.declared[w].insert(space);
            }
        }
        if (!outsideClasses) {
            continue;
        }
        if (w == "namespace") {
            coming = namespaceHead(t, i, space, namespaceBrace);
        } else if (w == "extern" && next == "\"" && i + 3 < t.size() && t[i + 3] == "{") {
            coming = space;
            namespaceBrace = i + 3;
        } else if (w == ";") {
            if (typedefOpen && !lastWord.empty()) {
                file.declared[lastWord].insert(space);
                file.defined.insert(lastWord);
            }
            typedefOpen = false;
        } else if (w == "typedef") {
            typedefOpen = true;
        } else if (isWord(w) && w != "operator" && usingWords().count(w) == 0 &&
                   ((isWord(prev) && usingWords().count(prev) == 0 && prev != "namespace") || prev == ">" ||
                    prev == "*" || prev == "&" || prev == "&&") &&
                   (next == "(" || next == "=" || next == ";" || next == "{" || next == "[")) {
            file.declared[w].insert(space);
        }
        if (isWord(w)) {
            lastWord = w;
        }
    }
}

// The names a source declares itself, anywhere: a name right after a type or a declaring word
// (`auto area`, `const Tile& tile`, `class Local`), the names of a structured binding, the names
// a lambda captures by a new name and the values of its own enums.
std::set<std::string> ownNames(const std::vector<std::string>& t) {
    std::set<std::string> own;
    for (std::size_t i = 1; i < t.size(); ++i) {
        const std::string& w = t[i];
        const std::string& prev = t[i - 1];
        const std::string& next = i + 1 < t.size() ? t[i + 1] : std::string();
        if (!isWord(w)) {
            continue;
        }
        const bool afterType = (isWord(prev) && usingWords().count(prev) == 0) || prev == ">" ||
                               prev == "*" || prev == "&" || prev == "&&";
        const bool captured = (prev == "[" || prev == ",") && next == "=";
        if ((afterType && next != "::") || captured) {  // not `void Button::layout()`
            own.insert(w);
        }
        std::size_t j = i + 1;
        if (w == "auto") {
            while (j < t.size() && (t[j] == "&" || t[j] == "&&")) {
                ++j;
            }
            if (j < t.size() && t[j] == "[") {
                for (++j; j < t.size() && t[j] != "]"; ++j) {
                    own.insert(t[j]);
                }
            }
        } else if (w == "enum") {
            while (j < t.size() && t[j] != "{" && t[j] != ";") {
                ++j;
            }
            for (; j + 1 < t.size() && t[j] != "}" && t[j] != ";"; ++j) {
                if ((t[j] == "{" || t[j] == ",") && isWord(t[j + 1])) {
                    own.insert(t[j + 1]);
                }
            }
        }
    }
    return own;
}

// The namespaces whose names a source may use bare: the ones it opens (with those around
// them), the ones it opens with a using directive, and the global one.
std::set<std::string> visibleNamespaces(const std::vector<std::string>& t) {
    std::set<std::string> visible = {""};
    std::vector<std::string> opened;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] != "namespace") {
            continue;
        }
        std::size_t brace = 0;
        const std::string path = namespaceHead(t, i, "", brace);
        if (i > 0 && t[i - 1] == "using") {
            opened.push_back(path);
        } else {
            for (std::size_t at = 0; at != std::string::npos; at = path.find("::", at + 2)) {
                visible.insert(path.substr(0, at));
            }
            visible.insert(path);
        }
    }
    // A using directive names its namespace from any namespace the source is in.
    const std::set<std::string> around = visible;
    for (const auto& path : opened) {
        for (const auto& outer : around) {
            visible.insert(outer.empty() ? path : outer + "::" + path);
        }
    }
    return visible;
}

// Whether the class named at t[start..at] is used as a whole type: named before ::, constructed
// (`X(...)`, `X{...}`, `new X`, `std::make_shared<X>`), cast to with a check
// (`dynamic_cast<X*>`, `std::dynamic_pointer_cast<X>`) or measured (`sizeof(X)`).
bool needsWhole(const std::vector<std::string>& t, std::size_t start, std::size_t at) {
    static const std::set<std::string> whole = {"make_shared",     "make_unique",
                                                "allocate_shared", "dynamic_pointer_cast",
                                                "dynamic_cast",    "static_pointer_cast"};
    const std::string next = at + 1 < t.size() ? t[at + 1] : std::string();
    const std::string before = start >= 1 ? t[start - 1] : std::string();
    const std::string before2 = start >= 2 ? t[start - 2] : std::string();
    return next == "::" || next == "(" || next == "{" || before == "new" ||
           (before == "<" && whole.count(before2) != 0) || (before == "(" && before2 == "sizeof");
}

class SourceTree {
public:
    explicit SourceTree(fs::path root) : root_(std::move(root)) {
        for (const char* dir : {"src", "tests", "tools", "bench", "fuzz"}) {
            if (!fs::is_directory(root_ / dir)) {
                continue;
            }
            for (const auto& entry : fs::recursive_directory_iterator(root_ / dir)) {
                if (!entry.is_regular_file()) {
                    continue;
                }
                const auto ext = entry.path().extension();
                if (ext == ".h") {
                    headers_.push_back(fs::weakly_canonical(entry.path()));
                } else if (ext == ".cpp") {
                    sources_.push_back(fs::weakly_canonical(entry.path()));
                }
            }
        }
        std::sort(headers_.begin(), headers_.end());
        std::sort(sources_.begin(), sources_.end());
        for (std::size_t i = 0; i < headers_.size(); ++i) {
            index_[headers_[i]] = i;
            File& h = read(headers_[i]);
            readDeclarations(h);
            for (const auto& [name, spaces] : h.declared) {
                declaredIn_.try_emplace(name, headers_.size()).first->second.add(i);
                namespacesOf_[name].insert(spaces.begin(), spaces.end());
                for (const auto& space : spaces) {
                    if (space == "ysmar" || space.rfind("ysmar::", 0) == 0) {
                        for (std::size_t at = 0, end = 0; end != std::string::npos; at = end + 2) {
                            end = space.find("::", at);
                            ours_.insert(space.substr(at, end == std::string::npos ? end : end - at));
                        }
                    }
                }
            }
            for (const auto& name : h.defined) {
                definedIn_.try_emplace(name, headers_.size()).first->second.add(i);
            }
        }
        for (std::size_t i = 0; i < headers_.size(); ++i) {
            for (const auto& token : read(headers_[i]).outer) {
                if (declaredIn_.count(token) != 0) {
                    appearsIn_.try_emplace(token, headers_.size()).first->second.add(i);
                }
            }
        }
    }

    const std::vector<fs::path>& sources() const { return sources_; }

    // The names of ours a source uses without including a header that has them, each with
    // what it lacks and where that is.
    std::vector<std::string> missing(const fs::path& source) {
        const File& file = read(source);
        HeaderSet included(headers_.size());
        for (const auto& header : file.includes) {
            included.add(closure(header));
        }
        const auto& t = file.tokens;
        const auto own = ownNames(t);
        const auto visible = visibleNamespaces(t);
        std::set<std::string> reported;
        std::vector<std::string> out;
        auto report = [&](const std::string& name, const std::string& what, const HeaderSet& where) {
            if (!reported.insert(name).second) {
                return;
            }
            std::string line = what + " (";
            bool first = true;
            for (std::size_t i = 0; i < headers_.size(); ++i) {
                if (where.has(i)) {
                    line += (first ? "" : ", ") + fs::relative(headers_[i], root_).string();
                    first = false;
                }
            }
            out.push_back(line + ")");
        };
        for (std::size_t i = 0; i < t.size(); ++i) {
            const std::string& w = t[i];
            if (namesACase(w) && i + 1 < t.size() && t[i + 1] == "(") {
                while (i < t.size() && t[i] != ")") {  // past the suite's and the case's names
                    ++i;
                }
                continue;
            }
            if (w == "namespace") {
                while (i + 1 < t.size() && (isWord(t[i + 1]) || t[i + 1] == "::")) {  // past its name
                    ++i;
                }
                continue;
            }
            const auto declared = declaredIn_.find(w);
            if (declared == declaredIn_.end() || own.count(w) != 0) {
                continue;
            }
            const std::string& prev = i > 0 ? t[i - 1] : std::string();
            if (prev == "." || prev == "->") {
                continue;
            }
            bool qualified = false;
            std::size_t start = i;  // where the name with its qualifiers starts
            if (prev == "::") {
                // Ours only when every qualifier before it is one of our namespaces.
                std::size_t j = i - 1;
                while (j >= 2 && t[j] == "::" && ours_.count(t[j - 1]) != 0) {
                    j -= 2;
                }
                if (t[j] == "::" && j > 0 && isWord(t[j - 1])) {
                    continue;
                }
                qualified = true;
                start = t[j] == "::" ? j : j + 1;
            } else {
                const auto& spaces = namespacesOf_[w];
                if (std::none_of(spaces.begin(), spaces.end(),
                                 [&](const std::string& space) { return visible.count(space) != 0; })) {
                    continue;  // none of ours this source could mean without a qualifier
                }
            }
            const auto appears = appearsIn_.find(w);
            const bool seen = appears != appearsIn_.end() && included.meets(appears->second);
            if (qualified ? !included.meets(declared->second) : !seen) {
                report(w, "uses " + w + ", declared in a header it does not include", declared->second);
                continue;
            }
            const auto defined = definedIn_.find(w);
            if (defined != definedIn_.end() && ours_.count(w) == 0 && !included.meets(defined->second) &&
                needsWhole(t, start, i)) {
                report(w, "uses " + w + " whole, whose class is defined in a header it does not include",
                       defined->second);
            }
        }
        return out;
    }

private:
    File& read(const fs::path& path) {
        if (auto at = files_.find(path); at != files_.end()) {
            return at->second;
        }
        File& file = files_[path];
        const std::string text = readText(path);
        file.tokens = tokens(code(text));
        // The quoted includes, read from the text itself: code() empties the names.
        std::size_t at = 0;
        while ((at = text.find("#include \"", at)) != std::string::npos) {
            at += 10;
            const auto end = text.find('"', at);
            if (end == std::string::npos) {
                break;
            }
            if (auto found = find(path, text.substr(at, end - at)); !found.empty()) {
                file.includes.push_back(found);
            }
        }
        return file;
    }

    // One of our headers named by a quoted include: beside the includer, or under one of the
    // include folders of the build.
    fs::path find(const fs::path& includer, const std::string& name) const {
        for (const fs::path& dir :
             {includer.parent_path(), root_ / "src", root_ / "tests", root_ / "fuzz",
              root_ / "tools/areas/lib", root_ / "tools/tables/lib", root_ / "tools/sounds"}) {
            if (fs::is_regular_file(dir / name)) {
                return fs::weakly_canonical(dir / name);
            }
        }
        return {};
    }

    // A header with every header it brings in.
    const HeaderSet& closure(const fs::path& header) {
        if (auto at = closures_.find(header); at != closures_.end()) {
            return at->second;
        }
        HeaderSet all(headers_.size());
        if (auto at = index_.find(header); at != index_.end()) {
            all.add(at->second);
        }
        closures_[header] = all;  // an include cycle ends here
        for (const auto& own : read(header).includes) {
            all.add(closure(own));
        }
        return closures_[header] = all;
    }

    fs::path root_;
    std::vector<fs::path> headers_;
    std::vector<fs::path> sources_;
    std::map<fs::path, std::size_t> index_;
    std::map<fs::path, File> files_;
    std::map<fs::path, HeaderSet> closures_;
    std::set<std::string> ours_;  // the names of our namespaces (ysmar and those inside it)
    std::map<std::string, HeaderSet> declaredIn_;
    std::map<std::string, std::set<std::string>> namespacesOf_;
    std::map<std::string, HeaderSet> definedIn_;
    std::map<std::string, HeaderSet> appearsIn_;
};

TEST(SourceIncludes, EverySourceIncludesTheHeadersOfTheNamesItUses) {
    const fs::path root = sourceDir();
    ASSERT_TRUE(fs::is_directory(root / "src")) << "no source tree at " << root;
    SourceTree tree(root);
    EXPECT_GT(tree.sources().size(), 500u);
    for (const auto& source : tree.sources()) {
        for (const auto& problem : tree.missing(source)) {
            ADD_FAILURE() << fs::relative(source, root).string() << ": " << problem;
        }
    }
}

// The check itself, on a small tree: each source with what it lacks.
TEST(SourceIncludes, FindsNamesOfHeadersASourceDoesNotInclude) {
    TempDir dir;
    fs::create_directories(dir.path() / "src" / "a");
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir.path() / "src" / name) << text;
    };
    write("a/Button.h",
          "#pragma once\nnamespace ysmar::ui {\nclass Button {\npublic:\n    static int count;\n};\n}\n");
    // Declares Button only, and has a parameter called contentDir.
    write("a/Window.h",
          "#pragma once\nnamespace ysmar::ui {\nclass Button;\nclass Window {\npublic:\n"
          "    void open(int contentDir);\n    Button* closeButton();\n};\n}  // namespace ysmar::ui\n");
    write("a/Dirs.h",
          "#pragma once\nnamespace ysmar::test {\nint contentDir();\n}\n#define THALORIC_DIRS 1\n");
    // A fixture whose member shares its name with a function of Party.h.
    write("a/Fixture.h",
          "#pragma once\n#include \"a/Window.h\"\nnamespace ysmar::test {\nclass Fixture {\nprotected:\n"
          "    void makeParty(int n) { (void)n; }\n};\n}\n");
    write("a/Party.h",
          "#pragma once\nnamespace ysmar::test {\ninline void makeParty(int n) { (void)n; }\n}\n");
    const fs::path a = fs::weakly_canonical(dir.path() / "src" / "a");
    const struct {
        const char* name;
        const char* text;
        std::vector<std::string> missing;
    } cases[] = {
        {"Good.cpp",
         "#include \"a/Button.h\"\n#include \"a/Fixture.h\"\nnamespace ysmar::ui {\n"
         "int f() { Window w; return Button::count + ysmar::ui::Button::count; }\n}\n",
         {}},
        {"Through.cpp", "#include \"a/Fixture.h\"\nysmar::ui::Window* window = nullptr;\n", {}},
        {"Member.cpp",
         "#include \"a/Fixture.h\"\nnamespace ysmar::test {\nstruct T : Fixture {\n"
         "    void run() { makeParty(1); }\n};\n}\n",
         {}},
        {"Own.cpp",
         "namespace ysmar::test {\nint g() { const int contentDir = 3; return contentDir; }\n"
         "int h(int makeParty) { auto [x, y] = pair(); return makeParty + x + y; }\n}\n",
         {}},
        // Names not ours to check: in comments and strings, of another library, of a namespace
        // the source does not use, members.
        {"Elsewhere.cpp",
         "// ui::Button::count\nconst char* s = \"contentDir()\";\nint w = other::Window::size();\n"
         "namespace elsewhere {\nint u() { return Window(); }\n}\nint v(S s) { return s.contentDir; }\n",
         {}},
        {"Qualified.cpp",
         "#include \"a/Fixture.h\"\nvoid g() { ysmar::test::makeParty(1); }\n",
         {"uses makeParty, declared in a header it does not include (src/a/Party.h)"}},
        {"Bare.cpp",
         "#include \"a/Window.h\"\nnamespace ysmar::test {\nint f() { return contentDir(); }\n}\n",
         {"uses contentDir, declared in a header it does not include (src/a/Dirs.h)"}},
        {"Declared.cpp",
         "#include \"a/Window.h\"\nint f() { return ysmar::ui::Button::count; }\n",
         {"uses Button whole, whose class is defined in a header it does not include (src/a/Button.h)"}},
        {"Made.cpp",
         "#include \"a/Window.h\"\n#include <memory>\nauto b = std::make_shared<ysmar::ui::Button>();\n"
         "ysmar::ui::Button* p = nullptr;\n",
         {"uses Button whole, whose class is defined in a header it does not include (src/a/Button.h)"}},
        // Its own class's header left out.
        {"Layout.cpp",
         "namespace ysmar::ui {\nvoid Window::layout() {}\n}\n",
         {"uses Window, declared in a header it does not include (src/a/Window.h)"}},
        // After a raw string with a quote inside and a number with separators.
        {"Macro.cpp",
         "const char* r = R\"(a\")\";\nint n = 1'000;\nint x = THALORIC_DIRS;\n",
         {"uses THALORIC_DIRS, declared in a header it does not include (src/a/Dirs.h)"}},
        {"Test.cpp", "#include \"a/Window.h\"\nTEST(Button, Opens) { ysmar::ui::Window w; }\n", {}},
    };
    for (const auto& c : cases) {
        write(std::string("a/") + c.name, c.text);
    }
    SourceTree tree(dir.path());
    EXPECT_EQ(tree.sources().size(), std::size(cases));
    for (const auto& c : cases) {
        EXPECT_EQ(tree.missing(a / c.name), c.missing) << c.name;
    }
}

}  // namespace
}  // namespace ysmar::test
