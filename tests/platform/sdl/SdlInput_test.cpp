/*
 * Tests the SDL input translation. gameKeyCode maps SDL keys to the game's key codes,
 * gameCharCodes turns typed UTF-8 text into character codes, and deliverInput forwards key, text
 * and mouse events to a HostApp. Two hint parsers read the double-click time and distance.
 * RecordingApp stands in for the game and logs each input call as one line, so a whole sequence
 * can be checked with a single comparison. The event builders zero the whole SDL_Event and then
 * set only the fields each test needs.
 */
#include <gtest/gtest.h>

#include "platform/sdl/SdlInput.h"

#include <string>
#include <vector>

using ysmar::platform::FrameImage;
using ysmar::platform::HostApp;
using ysmar::platform::Placement;
using namespace ysmar::platform::sdl;

namespace {

// Writes down every input call as one line.
class RecordingApp : public HostApp {
public:
    // One line per input call, in arrival order.
    std::vector<std::string> calls;

    // Frame and layout callbacks do nothing; only input is recorded.
    void resize(int, int) override {}
    void advanceFrame() override {}
    FrameImage render() override { return {}; }
    Placement placement() const override { return {}; }
    void mouseDown(double x, double y) override { add("down", x, y); }
    void mouseUp(double x, double y) override { add("up", x, y); }
    void mouseMove(double x, double y) override { add("move", x, y); }
    void keyDown(int keyCode, int charCode) override { add("keyDown", keyCode, charCode); }
    void keyUp(int keyCode, int charCode) override { add("keyUp", keyCode, charCode); }

private:
    // Coordinates are cut to int so lines read like "down 100 200"; key and char codes pass
    // through the same path.
    void add(const char* what, double a, double b) {
        calls.push_back(std::string(what) + " " + std::to_string(static_cast<int>(a)) + " " +
                        std::to_string(static_cast<int>(b)));
    }
};

SDL_Event keyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
    // Zero-initialised, so the modifiers, scancode and every other unset field are 0.
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event textEvent(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // SDL_strlcpy truncates to the fixed text buffer and NUL-terminates.
    SDL_strlcpy(e.text.text, text, sizeof(e.text.text));
    return e;
}

SDL_Event buttonEvent(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

}  // namespace

// Both Enter keys give 13. Every key outside the listed set, letters and keypad digits included,
// gives 0.
TEST(SdlInput, KeyCodesOfTheKeysTheGameUsesAndZeroForTheRest) {
    const struct {
        SDL_Keycode key;
        int code;
    } cases[] = {
        {SDLK_BACKSPACE, 8}, {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13}, {SDLK_ESCAPE, 27}, {SDLK_LEFT, 37},
        {SDLK_UP, 38},       {SDLK_RIGHT, 39},  {SDLK_DOWN, 40},     {SDLK_DELETE, 46}, {SDLK_a, 0},
        {SDLK_SPACE, 0},     {SDLK_TAB, 0},     {SDLK_F1, 0},        {SDLK_LSHIFT, 0},  {SDLK_KP_4, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gameKeyCode(c.key), c.code) << SDL_GetKeyName(c.key);
    }
}

// Text goes in and code points come out. Printable ASCII and valid non-ASCII characters are kept;
// control characters and malformed UTF-8 are dropped.
TEST(SdlInput, TypedTextKeepsPrintableAsciiAndLetters) {
    EXPECT_EQ(gameCharCodes("Az 09~!"), (std::vector<int>{'A', 'z', ' ', '0', '9', '~', '!'}));
    // Letters past ASCII come as their code points; tabs and DEL are dropped.
    EXPECT_EQ(gameCharCodes("h\xC3\xA9llo\t\x7F\xE2\x82\xAC!"),
              (std::vector<int>{'h', 0xE9, 'l', 'l', 'o', 0x20AC, '!'}));
    // C1 controls, overlong forms, surrogates and broken sequences give nothing.
    EXPECT_EQ(gameCharCodes("\xC2\x85\xC0\xAF"
                            "a\xED\xA0\x80\xE2\x82!\xF0\x9F\x98\x80"),
              (std::vector<int>{'a', '!', 0x1F600}));
    EXPECT_TRUE(gameCharCodes("").empty());
    // A null pointer is accepted and treated like empty text.
    EXPECT_TRUE(gameCharCodes(nullptr).empty());
}

// Key events become keyDown/keyUp with charCode 0, auto-repeats included. Text events become one
// keyDown per character, with key code 0. SDLK_a maps to key code 0, so its press and release add
// no calls, and typing "a" leaves only "keyDown 0 97". The three-character text event gives 66,
// 252 and 63 in order.
TEST(SdlInput, KeysAndTextBecomeKeyDownAndKeyUpCalls) {
    RecordingApp app;
    // Held Left: the press, two auto-repeats, the release.
    EXPECT_TRUE(deliverInput(keyEvent(SDL_KEYDOWN, SDLK_LEFT), app));
    EXPECT_TRUE(deliverInput(keyEvent(SDL_KEYDOWN, SDLK_LEFT, true), app));
    EXPECT_TRUE(deliverInput(keyEvent(SDL_KEYDOWN, SDLK_LEFT, true), app));
    EXPECT_TRUE(deliverInput(keyEvent(SDL_KEYUP, SDLK_LEFT), app));
    // Typing "a": the key itself says nothing, the text carries the character.
    EXPECT_TRUE(deliverInput(keyEvent(SDL_KEYDOWN, SDLK_a), app));
    EXPECT_TRUE(deliverInput(textEvent("a"), app));
    EXPECT_TRUE(deliverInput(keyEvent(SDL_KEYUP, SDLK_a), app));
    // A composed text event with several characters, one of them not ASCII.
    EXPECT_TRUE(deliverInput(textEvent("B\xC3\xBC?"), app));
    EXPECT_TRUE(deliverInput(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE), app));
    EXPECT_TRUE(deliverInput(keyEvent(SDL_KEYUP, SDLK_ESCAPE), app));
    EXPECT_EQ(app.calls, (std::vector<std::string>{
                             "keyDown 37 0", "keyDown 37 0", "keyDown 37 0", "keyUp 37 0", "keyDown 0 97",
                             "keyDown 0 66", "keyDown 0 252", "keyDown 0 63", "keyDown 27 0", "keyUp 27 0"}));
}

// Only the left button is forwarded. The right and middle clicks still return true but add no
// call. Motion and release keep coordinates outside the window, such as 700, -20.
TEST(SdlInput, LeftButtonAndMotionOnlyAtWindowPositions) {
    RecordingApp app;
    EXPECT_TRUE(deliverInput(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5), app));
    EXPECT_TRUE(deliverInput(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200), app));
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 700;
    move.motion.y = -20;  // dragged outside the window while captured
    EXPECT_TRUE(deliverInput(move, app));
    EXPECT_TRUE(deliverInput(buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 1, 1), app));
    EXPECT_TRUE(deliverInput(buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 700, -20), app));
    EXPECT_EQ(app.calls, (std::vector<std::string>{"down 100 200", "move 700 -20", "up 700 -20"}));

    SDL_Event other{};
    other.type = SDL_WINDOWEVENT;
    // Events that are not input return false and record nothing.
    EXPECT_FALSE(deliverInput(other, app));
    EXPECT_EQ(app.calls.size(), 3u);
}

// The double-click time as SDL's hint gives it (milliseconds); anything unusable leaves the
// stage's default of half a second.
TEST(SdlInput, TheDoubleClickTimeOfTheHintOrNone) {
    // Whole milliseconds from 1 to 2000 are accepted and divided by 1000, so 400 becomes 0.4.
    // Unset, empty, 0, out of range, units, fractions and overflowing digits all give 0, meaning
    // no override.
    struct Case {
        const char* hint;
        double seconds;
    };
    for (const Case& c : {Case{"400", 0.4}, Case{"1", 0.001}, Case{"2000", 2.0}, Case{nullptr, 0},
                          Case{"", 0}, Case{"0", 0}, Case{"2001", 0}, Case{"-300", 0}, Case{"300ms", 0},
                          Case{"0.5", 0}, Case{"99999999999999999999", 0}}) {
        EXPECT_DOUBLE_EQ(doubleClickSeconds(c.hint), c.seconds) << (c.hint ? c.hint : "(unset)");
    }
}

// The double-click distance as SDL's radius hint gives it (pixels); anything unusable leaves
// the stage's default.
TEST(SdlInput, TheDoubleClickDistanceOfTheHintOrNone) {
    struct Case {
        const char* hint;
        double pixels;
    };
    // Whole pixels from 0 to 1000 are accepted. Because 0 is a real radius here, anything unusable
    // returns -1 instead.
    for (const Case& c : {Case{"32", 32}, Case{"0", 0}, Case{"1000", 1000}, Case{nullptr, -1},
                          Case{"", -1}, Case{"1001", -1}, Case{"-4", -1}, Case{"8px", -1},
                          Case{"99999999999999999999", -1}}) {
        EXPECT_DOUBLE_EQ(doubleClickDistance(c.hint), c.pixels) << (c.hint ? c.hint : "(unset)");
    }
}
