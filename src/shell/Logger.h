#pragma once

#include <string_view>

namespace ysmar {

class Battle;

// Hooks for play statistics. The game reports nothing anywhere: every hook does nothing.
class Logger {
public:
    static void send() {}
    static void newGame() {}
    static void loadGame(int) {}
    static void startBattle(const Battle*, std::string_view) {}
    static void endBattle(const Battle*) {}
};

}  // namespace ysmar
