/*
 * Translates SDL input for the game: SDL keys into the game's few key codes, UTF-8 text input into
 * character codes, SDL's double-click hints into seconds and pixels, and whole input events into
 * HostApp calls. deliverInput uses the key and text translators; the two hint readers share one
 * strict digits-only parser.
 */
#include "platform/sdl/SdlInput.h"

#include <optional>

namespace ysmar::platform::sdl {

int gameKeyCode(SDL_Keycode key) {
    switch (key) {
        case SDLK_BACKSPACE:
            return 8;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return 13;
        case SDLK_ESCAPE:
            return 27;
        case SDLK_LEFT:
            return 37;
        case SDLK_UP:
            return 38;
        case SDLK_RIGHT:
            return 39;
        case SDLK_DOWN:
            return 40;
        case SDLK_DELETE:
            return 46;
        default:
            return 0;
    }
}

std::vector<int> gameCharCodes(const char* utf8) {
    std::vector<int> codes;
    if (utf8 == nullptr) {
        return codes;
    }
    // Printable ASCII, and the code points of letters past it (from 160, no surrogates); a
    // control character or a broken sequence gives nothing.
    for (const char* p = utf8; *p != '\0';) {
        const auto c = static_cast<unsigned char>(*p);
        // UTF-8 lead bytes: F0-F4 start a 4-byte sequence, E0-EF a 3-byte one, C2-DF a 2-byte one.
        // Every other byte, continuation bytes and C0, C1, F5-FF included, counts as a single byte
        // and is kept only when printable ASCII.
        const int extra = c >= 0xF0 && c <= 0xF4   ? 3
                          : c >= 0xE0 && c <= 0xEF ? 2
                          : c >= 0xC2 && c <= 0xDF ? 1
                                                   : 0;
        if (extra == 0) {
            if (c >= 32 && c <= 126) {
                codes.push_back(c);
            }
            ++p;
            continue;
        }
        // The mask keeps the lead byte's payload bits: 0x1F for one extra byte, 0x0F for two, 0x07
        // for three. Example: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9 = 233, which is
        // kept.
        int cp = c & (0x3F >> extra);
        int k = 1;
        for (; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(p[k]);
            // The terminating NUL is not a continuation byte, so a sequence cut short stops here
            // without reading past the string.
            if ((b & 0xC0) != 0x80) {
                break;
            }
            cp = (cp << 6) | (b & 0x3F);
        }
        if (k <= extra) {
            ++p;  // broken: skip the lead byte
            continue;
        }
        p += 1 + extra;
        // The smallest code point each length may carry; a longer form than needed is rejected, as
        // E0 80 80 decoding to 0, below 0x800.
        const int least[] = {0, 0x80, 0x800, 0x10000};
        if (cp >= 160 && cp >= least[extra] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF)) {
            codes.push_back(cp);
        }
    }
    return codes;
}

namespace {

// A hint that holds a whole number from 0 to `largest`, or nullopt.
std::optional<long> wholeNumberHint(const char* hint, long largest) {
    if (!hint || *hint == '\0') {
        return std::nullopt;
    }
    long n = 0;
    for (const char* p = hint; *p != '\0'; ++p) {
        // Checking n before adding a digit stops a long digit string from overflowing: with
        // largest 2000, "20001" reaches 20001 and fails the final check, while a twenty-digit
        // string returns nullopt after its fifth digit.
        if (*p < '0' || *p > '9' || n > largest) {
            return std::nullopt;
        }
        n = n * 10 + (*p - '0');
    }
    return n <= largest ? std::optional<long>(n) : std::nullopt;
}

}  // namespace

double doubleClickSeconds(const char* hintMilliseconds) {
    const auto ms = wholeNumberHint(hintMilliseconds, 2000);
    // A hint of 0 ms is treated like an unusable one and gives 0.
    return ms && *ms > 0 ? static_cast<double>(*ms) / 1000.0 : 0;
}

double doubleClickDistance(const char* hintPixels) {
    const auto px = wholeNumberHint(hintPixels, 1000);
    // Unlike the time, 0 is a valid distance here; only an unset or unusable hint gives -1.
    return px ? static_cast<double>(*px) : -1;
}

bool deliverInput(const SDL_Event& event, HostApp& app) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const int code = gameKeyCode(event.key.keysym.sym);
            if (code != 0) {
                if (event.type == SDL_KEYDOWN) {
                    app.keyDown(code, 0);
                } else {
                    app.keyUp(code, 0);
                }
            }
            return true;
        }
        case SDL_TEXTINPUT:
            for (int c : gameCharCodes(event.text.text)) {
                // Each character goes out as a key press with key code 0, in the order typed.
                app.keyDown(0, c);
            }
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                if (event.type == SDL_MOUSEBUTTONDOWN) {
                    app.mouseDown(event.button.x, event.button.y);
                } else {
                    app.mouseUp(event.button.x, event.button.y);
                }
            }
            return true;
        case SDL_MOUSEMOTION:
            app.mouseMove(event.motion.x, event.motion.y);
            return true;
        default:
            return false;
    }
}

}  // namespace ysmar::platform::sdl
