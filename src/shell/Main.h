#pragma once

#include "platform/BitmapData.h"
#include "platform/Event.h"
#include "platform/Graphics.h"
#include "platform/KeyboardEvent.h"
#include "platform/MouseEvent.h"
#include "platform/SettingsStore.h"
#include "platform/Sound.h"
#include "platform/SoundChannel.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "platform/Tilesheet.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace ysmar {

namespace ui {
class ClickGuard;
class Window;
}  // namespace ui
namespace world {
class Area;
class AreaRenderer;
}  // namespace world
class Ysmar;
class Follower;
class FollowerType;
class Battle;
class BattleRenderer;
namespace map {
class MapRenderer;
}
namespace platform {
class ByteArray;
}

// The root of the game: the display object that holds the scaled view (`inner`) and the
// letterbox bars (`top`), and, in its statics, the whole game state and the helpers every
// screen uses.
class Main : public platform::Sprite {
public:
    using WindowPtr = std::shared_ptr<ui::Window>;

    static constexpr int WIDTH = 320;
    static constexpr int HEIGHT = 224;
    static constexpr int TILE_SIZE = 32;
    static constexpr int HALF_TILE = 16;
    static constexpr int ATTR_ST = 8;
    static constexpr int MISC_ST = 36;
    static constexpr int FOLLOWER_ST = 48;
    static constexpr int VERSION = 13;
    static constexpr std::uint32_t LINK_COLOR = 0xFFE981;
    static constexpr std::uint32_t GREY_COLOR = 0x666666;
    static constexpr const char* APP_VERSION = "1.1.2";

    // --- Shell state ---------------------------------------------------------------------
    static inline std::shared_ptr<Main> instance;
    static inline int ct = 0;
    static inline double scale = 1;
    // The window stack, bottom first. A null entry is the online client's busy marker.
    static inline std::vector<WindowPtr> menus;
    static inline WindowPtr open_menu;
    // What setView took off the screen, released at the start of the next frame.
    static inline std::vector<std::shared_ptr<platform::DisplayObject>> leaving;
    static inline std::array<int, 4> key_dir{0, 0, 0, 0};
    static inline std::array<int, 4> _key_dir{0, 0, 0, 0};
    static inline bool mouse_pressed = false;
    static inline std::shared_ptr<platform::SettingsStore> settings;
    // What start-up could not read of the settings, told once when the title first shows:
    // the pages of the note, or none.
    static inline std::vector<std::string> settings_note;
    static inline bool fullscreen_mode = true;
    static inline int SHOW_HELP = 0;

    // --- Sound -----------------------------------------------------------------------------
    static inline double SFX_VOL = 1;
    static inline double BGM_VOL = 1;
    static inline double bgm_vol = 1;
    static inline std::optional<std::string> cur_bgm;
    static inline int bgm_loops = platform::Sound::kLoopForever;
    static inline std::shared_ptr<platform::SoundChannel> bgmc;
    static inline bool fade_music = false;
    static inline std::map<std::string, std::shared_ptr<platform::Sound>> music_cache;
    static inline std::map<std::string, double> sound_volume;

    // --- Core sprite sheet -----------------------------------------------------------------
    static inline std::shared_ptr<platform::Tilesheet> core;
    static inline std::shared_ptr<platform::BitmapData> core_img;
    static inline int FRAME_X = 0;
    static inline int FRAME_Y = 0;
    static inline int EQUIPMENT_ST = 0;
    static inline int ITEM_ST = 0;
    static inline int SKILL_BG = 0;
    static inline int SKILL_ST = 0;
    static inline int PROJECTILE_ST = 0;
    static inline int CUSTOM_FOLLOWER_ST = 0;
    static inline int TILE_ST = 0;
    static inline int AUTO_TILE_ST = 0;

    // --- The game in play (replaced whole by initPlayer and load) ------------------------------
    using FollowerList = std::vector<std::shared_ptr<Follower>>;
    // The player's god; null on the title screen.
    static inline std::shared_ptr<Ysmar> player;
    // The active party (at most 6), the reserves (at most 6) and every other owned follower.
    static inline FollowerList player_team;
    static inline FollowerList player_reserves;
    static inline FollowerList player_list;
    // Owned count per entry of Item::list, Equipment::list and Book::list.
    static inline std::vector<int> item_list;
    static inline std::vector<int> equipment_list;
    static inline std::vector<int> book_list;
    // Bestiary: knowledge level and number owned, per species id.
    static inline std::vector<int> known_follower;
    static inline std::vector<int> own_follower;
    static inline int gold = 0;
    // The platform clock (seconds) when the game was started or loaded, and the play time
    // carried over from the loaded game.
    static inline double stTime = 0;
    static inline double loadTime = 0;
    // Length of the save record's header (what a slot preview reads).
    static inline int header_pos = 0;

    // --- Members ---------------------------------------------------------------------------
    bool inited = false;
    std::shared_ptr<platform::Sprite> inner;
    std::shared_ptr<platform::Sprite> top;

    Main();
    ~Main() override;

    // Start-up: opens the settings store, chooses full screen or a window, and puts the
    // one Main on the stage.
    static void main(const std::shared_ptr<platform::Stage>& stage);
    // Every setting the game reads must hold its type and range; one that does not is
    // removed from the store (a trace line each), so that it takes its default and the
    // store, written back at once, keeps every setting that did read. The address of the
    // online service is left to the client, which refuses it when it is not usable. Returns
    // the pages of the note for the player: nothing when all was read.
    static std::vector<std::string> checkSettings(platform::SettingsStore& store);

    // Fits the logical screen into the stage; also the stage's resize handler.
    virtual void resize();
    double getScale() const;
    double getRotation() const;
    const std::shared_ptr<platform::Sprite>& getInner() const { return inner; }
    virtual void init();
    // The guard on the game's stage, which windows tell when they open and close; null before
    // the game is on a stage.
    static std::shared_ptr<ui::ClickGuard> clickGuard();
    virtual void doInit();
    // The first switch from the splash to the title screen (at the darkest frame of the
    // fade started at frame 48).
    virtual void toMainMenu();
    // Reads every data table and sets the core sheet's category starts from their sizes.
    // Returns what keeps the game from starting (each also a trace line): a table that is
    // missing or unreadable (named by its file), and a skill or spell file that does not hold
    // the records the game's effects are written for.
    static std::vector<std::string> loadTables();
    // Shows why the game cannot start, page by page, and quits when the player closes it;
    // the program then exits with a failure status.
    void showStartFailure(const std::vector<std::string>& problems);
    // What the program exits with: 1 once start-up has failed, else 0.
    static inline int exit_status = 0;
    virtual void openMenu();
    // Replaces the current view, drops every open window without asking it, and shows the
    // quick-menu button above map, area and battle views.
    virtual void setView(std::shared_ptr<platform::DisplayObject> view, bool button = true);
    std::shared_ptr<platform::DisplayObject> getView() const;

    // --- Areas and battles ------------------------------------------------------------------
    // Shows the area with the party walker on cell (x, y), through a mosaic when transition.
    virtual void enterArea(std::shared_ptr<world::Area> area, int x, int y, bool transition = true);
    // Back from an area to the overworld map, every follower and the god healed; saves the
    // game when autosave.
    virtual void leaveArea(bool autosave = true);
    // Whether the current view is an area view, and that view (null when it is not one).
    static bool isArea();
    static std::shared_ptr<world::AreaRenderer> getArea();

    // --- Views ------------------------------------------------------------------------------
    static bool isMap();
    static bool isBattle();
    static std::shared_ptr<map::MapRenderer> getMap();
    static std::shared_ptr<BattleRenderer> getBattle();

    // --- Saved games (the whole-game record) -----------------------------------------------
    // Writes the game in play at the stream's position and sets header_pos. Throws
    // std::logic_error when no game is in play.
    virtual void save(platform::ByteArray& bytes);
    // Reads a whole record from the stream's position into fresh state and only when all of
    // it has been read makes it the game in play and shows the map. False, with the running
    // game untouched, for a record of an unknown version, cut short or naming what the tables
    // do not hold.
    virtual bool load(platform::ByteArray& bytes);
    static bool canLoad(int version) { return version == VERSION; }

    // --- Save files ----------------------------------------------------------------------------
    // The folder of the saves, the autosave and the custom species file:
    // $XDG_DATA_HOME/thaloric, else ~/.local/share/thaloric.
    static std::filesystem::path getDataDir();
    // Only these names reach the file layer as saves: "autosave" and "save" + three digits.
    static bool isSaveName(std::string_view name);
    // The whole file; nullopt (with a trace line) when it is missing, unreadable, or holds more
    // than maxBytes (never more than that is read, whatever the file's size said).
    static std::optional<platform::ByteArray> loadBytes(
        const std::filesystem::path& path, std::size_t maxBytes = std::numeric_limits<std::size_t>::max());
    // Replaces the file atomically in a folder that exists (none is made); false (with a trace
    // line) when the write failed.
    static bool saveBytes(const std::filesystem::path& path, const platform::ByteArray& bytes);
    // A save file's bytes as stored (compressed); nullopt for a refused name or an unreadable file.
    static std::optional<platform::ByteArray> loadFile(const std::string& name);
    // Writes a save file (creating the folder); false for a refused name or a failed write.
    static bool saveFile(const std::string& name, const platform::ByteArray& bytes);
    // The save names in the folder, sorted with compareStr; empty when there is none.
    static std::vector<std::string> listSaves();
    static void compress(platform::ByteArray& bytes);
    // Decompresses in place; bytes that are not a zlib stream stay as they were.
    static void uncompress(platform::ByteArray& bytes);
    // The same, and bytes that would inflate to more than maxOutput stay as they were too.
    static void uncompress(platform::ByteArray& bytes, std::size_t maxOutput);
    // The game in play written to a save file (new stream, save, compress, saveFile).
    static bool saveGame(const std::string& name);
    // A save file read and loaded (loadFile, uncompress, load); false with the game untouched.
    static bool loadGame(const std::string& name);
    // Writes the autosave; false when no game is in play or the write failed.
    static bool autosave();
    // The custom species file: nullopt when it is missing.
    static std::optional<platform::ByteArray> loadData(const std::string& name);
    static bool saveData(const std::string& name, const platform::ByteArray& bytes);
    // The species of the custom species file that can be read, numbered from 131 in file
    // order: a record naming what the tables do not hold is stepped over, a cut tail dropped.
    static std::vector<std::shared_ptr<FollowerType>> getAddTypes();
    // The same over the file's bytes (from the stream's position to its end); `damaged` (when
    // given) tells whether anything was stepped over or dropped.
    static std::vector<std::shared_ptr<FollowerType>> readAddTypes(platform::ByteArray& bytes,
                                                                   bool* damaged = nullptr);
    // Appends a species to the custom species file: the species that can be read and the new
    // one. A file that could not be read whole is first kept aside under a name of its own
    // (custom_followers.damaged-N), and nothing is written when that fails. False when nothing
    // was written.
    static bool addFollowerType(const std::shared_ptr<FollowerType>& type);

    // --- Game flow ----------------------------------------------------------------------------
    // A new game: the god, the first follower of the species index, the starting stock, the
    // bestiary, the custom species of the file, then the map view.
    virtual void initPlayer(const std::string& name, int gender, int alignment, int species);
    // The second tutorial hint of an area (after the first one has ended).
    virtual void nextHelp();
    // A mosaic, no game in play, and the title screen.
    virtual void returnToTitle();
    // The game is lost: a mosaic and the game-over screen.
    virtual void gameOver();

    // --- Battles --------------------------------------------------------------------------------
    // Shows a prepared battle; `onEnd` runs once the battle view has shown the result.
    virtual void startBattle(const std::shared_ptr<Battle>& battle, int location, std::function<void()> onEnd,
                             bool boss = false, const std::string& label = "");
    // The rewards, the party rebuilt, the converted enemies taken in, and the report; then
    // `next` (or onGameOver when no follower is left).
    virtual void endBattle(const std::shared_ptr<Battle>& battle, std::function<void()> next,
                           std::function<void()> onGameOver = {});
    // Takes a converted enemy into the player's followers; appends the new follower to
    // newSpecies when the player owned none of its species.
    virtual void convertFollower(const Follower& enemy, FollowerList& newSpecies);
    // How many report lines from `start` fit a page of `max` without parting an indented
    // line from the line above it; always at least 1 while lines remain.
    static int numLines(const std::vector<std::string>& lines, int start, int max);
    static std::string createString(const std::vector<std::string>& lines, int start, int count);

    // --- Party and bestiary bookkeeping ---------------------------------------------------------
    static void ownFollower(const Follower& follower);
    static void loseFollower(const Follower& follower);
    static void viewFollower(const Follower& follower);
    static void _viewFollower(int id, int level);
    // The same rules over given arrays (the save reader counts into fresh ones).
    static void countOwned(const Follower& follower, std::vector<int>& known, std::vector<int>& own);
    static void raiseKnown(std::vector<int>& known, int id, int level);
    // Whether a follower of this species of origin is kept out of both counts.
    static bool isUncounted(int originId);
    static void setActive(FollowerList team);
    // As setActive; a team without hit points swaps with the reserves, and when those have
    // none either the game is lost (false).
    static bool setActiveSwap(FollowerList team);
    static void damageActiveFollowers(double amount, int element);
    static void setReserve(FollowerList reserves) { player_reserves = std::move(reserves); }
    static void setFollowerList(FollowerList list) { player_list = std::move(list); }
    // Adds to an inventory count, which stops at 127 (a count is one signed byte in a save).
    static void addToInventory(std::vector<int>& counts, std::size_t index, int amount = 1);
    static const std::shared_ptr<Ysmar>& getPlayer() { return player; }
    static FollowerList& getPlayerTeam() { return player_team; }
    static FollowerList& getPlayerReserves() { return player_reserves; }
    static FollowerList& getPlayerList() { return player_list; }
    static std::vector<int>& getItems() { return item_list; }
    static std::vector<int>& getEquipment() { return equipment_list; }
    static std::vector<int>& getBooks() { return book_list; }
    static int getKnownFollower(int id);
    static int getOwnFollower(int id);
    // Seconds played: clock now - stTime + loadTime.
    static double getPlayTime();
    static double getTime();
    // The battle's spell buttons (none outside the battle screen's own panel).
    static std::nullptr_t getSpellButtons() { return nullptr; }

    // --- Frame loop and window stack -------------------------------------------------------
    static void incCt(platform::Event& e);
    static void openMenuLater(WindowPtr window);
    // Puts the window queued by openMenuLater on the screen now (the next frame would).
    static void showQueued();
    static void pause(WindowPtr window);
    static void unpause(const WindowPtr& window);
    static bool isPaused() { return !menus.empty(); }
    static bool isPaused2() { return !menus.empty() && !(menus.size() == 1 && !menus[0]); }
    static WindowPtr peekLast() { return peek(1); }
    static WindowPtr peekSecond() { return peek(2); }
    static WindowPtr peekThird() { return peek(3); }
    static void hideFirst();
    static void closeLast();
    static void closeAll();
    // Closes windows from the top down to (and including) the nearest one of type W.
    template <class W>
    static void closeTo() {
        closeToMatching([](const ui::Window& w) { return dynamic_cast<const W*>(&w) != nullptr; });
    }
    static void closeToMatching(const std::function<bool(const ui::Window&)>& isTarget);
    // Removes the entry (by identity) from the stack; nothing when it is not there.
    static void removeMenu(const ui::Window* window);
    static WindowPtr getWindow(const platform::DisplayObject* object);
    static void removeAllChildren(platform::Sprite& container);

    // --- Input ------------------------------------------------------------------------------
    static void key_down(platform::KeyboardEvent& e);
    static void key_up(platform::KeyboardEvent& e);
    static void mouse_down(platform::MouseEvent& e);
    static void mouse_up(platform::MouseEvent& e);
    static bool inputPressed();
    // The four stage listeners of the input state (installed once by toMainMenu).
    static void installInput(platform::Stage& stage);

    // --- Sound and music --------------------------------------------------------------------
    static void initSoundVolume();
    static std::shared_ptr<platform::Sound> getSound(const std::string& word);
    static std::shared_ptr<platform::Sound> getCachedSound(const std::string& word);
    static double getSoundVolume(const std::string& word);
    static std::shared_ptr<platform::SoundChannel> playSFX(const std::string& word, int loops = 0);
    static void playBGM(const std::string& word, int loops = platform::Sound::kLoopForever,
                        std::function<void()> onComplete = {});
    static std::shared_ptr<platform::SoundChannel> playCur();
    static void stopBGM();
    static double getSFXVol() { return SFX_VOL; }
    static double getBGMVol() { return BGM_VOL; }
    static void setSFXVol(double v);
    static void setBGMVol(double v);
    static double maxBGMVol(double v = -1);

    // --- Settings ---------------------------------------------------------------------------
    static const std::shared_ptr<platform::SettingsStore>& getSettings() { return settings; }
    static bool isFullscreen() { return fullscreen_mode; }
    static void setFullscreen(bool on);
    static void setSpeed(int frames);
    static void setHelp(int stage);

    // --- Core sprite sheet ------------------------------------------------------------------
    // Category starts from the table sizes (species as built in, equipment, items, books,
    // skills, custom parts, and the tile catalogue's auto-tile start).
    static void computeCategoryStarts(int followerTypes, int equipment, int items, int books, int skills,
                                      int customParts, int tileAutotileStart);
    static const std::shared_ptr<platform::BitmapData>& getCore();
    static void drawCore(platform::Graphics& graphics, const std::vector<double>& data);
    static std::shared_ptr<platform::Sprite> createCoreSprite(int id);
    static void drawCoreRev(platform::Graphics& graphics, int id, double x, double y);
    static int getAttr(int i) { return i + ATTR_ST; }
    static int getMisc(int i) { return i + MISC_ST; }
    static int getBaseFollowerImage(int i) { return i + FOLLOWER_ST; }
    static int getEquipmentImage(int i) { return i + EQUIPMENT_ST; }
    static int getItemImage(int i) { return i + ITEM_ST; }
    static int getSkillBG(int i) { return i + SKILL_BG; }
    static int getSkillImage(int i) { return i + SKILL_ST; }
    static int getProjectile(int i) { return i + PROJECTILE_ST; }
    static int getCustomFollowerImage(int i) { return i + CUSTOM_FOLLOWER_ST; }
    static int getTile(int i) { return i + TILE_ST; }
    static int getAutoTile(int tile, int part) { return AUTO_TILE_ST + tile * 24 + part; }
    static int getCoreTileIndex(int id) { return id - 29; }
    // The skill background for an element type (no type: nullopt).
    static int getBGForType(std::optional<int> type);
    // Cuts a core sheet over an image (the first getCore does this with data/core.png).
    static std::shared_ptr<platform::Tilesheet> cutCore(const std::shared_ptr<platform::BitmapData>& image);

    // --- Utilities --------------------------------------------------------------------------
    // Weighted random choice over cumulative weights: the first index whose cumulative
    // weight reaches r x total. A negative r draws one from the platform's random source.
    static int drawCDF(std::span<const double> cdf, double r = -1);
    template <typename T>
    static void shuffle(std::vector<T>& array) {
        std::size_t n = array.size();
        while (n > 1) {
            auto d = static_cast<std::size_t>(uniform() * static_cast<double>(n));
            --n;
            std::swap(array[n], array[d]);
        }
    }
    static bool containsInt(std::span<const int> array, int value);
    // Whether the stage point lies in the 32 by 32 box of the object's own coordinates.
    static bool containsPoint(const platform::DisplayObject& object, double x, double y);
    static int compareStr(std::string_view a, std::string_view b);
    static std::string noCommas(long long n);
    static std::string addCommas(long long n);
    static std::string oneDecimal(double x);
    static std::uint32_t getColor(std::uint32_t rgb, int alpha) {
        return (rgb & 0xFFFFFF) | (static_cast<std::uint32_t>(alpha & 0xff) << 24);
    }
    static std::uint32_t getTransparent() { return 0; }
    static bool isLobby() { return false; }
    static void _trace(std::string_view) {}
    // The platform's uniform random number in [0, 1).
    static double uniform();

    // An image from the assets. A missing or broken one is reported and replaced by a
    // plain placeholder of the given size, so the game keeps running.
    static std::shared_ptr<platform::BitmapData> loadImage(const std::string& path, int fallbackWidth,
                                                           int fallbackHeight);

    // Back to the state of a fresh start (tests, and the program's end): nothing of a game
    // stays behind, neither the one in play, the story and its scenes, nor what the start-up
    // loaded (the data tables, the map's points, the tile ids the areas took, the pictures cut
    // from the asset folder). A test that needs tables or points installs its own.
    static void resetStatics();

    // --- Title, credits and the in-game menu -----------------------------------------------
    // The in-game menu's choice: opens the screen of entry `index`.
    virtual void selectMenu(int index);
    // A mosaic and the scrolling credits; `onEnd` runs when they are over or skipped.
    static void showCredits(std::function<void()> onEnd);
    // The end of the program (the title's "Exit").
    static void exitGame();

private:
    static WindowPtr peek(std::size_t fromEnd);
    std::shared_ptr<ui::ClickGuard> clickGuard_;
    static void escape();
    void added(platform::Event& e);
    void onStageResize(platform::Event& e);
};

}  // namespace ysmar
