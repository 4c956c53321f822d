#include "platform/sdl/SdlInput.h"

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
    // Every byte of a multi-byte UTF-8 sequence is 0x80 or above, so keeping bytes in
    // 32..126 keeps exactly the ASCII characters.
    for (const char* p = utf8; *p != '\0'; ++p) {
        const int c = static_cast<unsigned char>(*p);
        if (c >= 32 && c <= 126) {
            codes.push_back(c);
        }
    }
    return codes;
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
