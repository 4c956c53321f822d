#include "ui/TitleFixture.h"

#include "platform/FileSettingsStore.h"
#include "platform/Files.h"
#include "platform/KeyboardEvent.h"
#include "saves/LoginWindow.h"
#include "saves/TLDB.h"
#include "saves/TldbServer.h"
#include "skill/Skill.h"
#include "skill/Spell.h"
#include "support/Patience.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace ysmar;
using namespace ysmar::test;
using nlohmann::json;
using platform::KeyboardEvent;
using tldb::TLDB;

namespace {

// The game started from its splash over a settings file on disk, as a player starts it, with
// the online service's test server beside it.
class DamagedSettingsTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        ASSERT_TRUE(haveTables) << "the built tables are needed (THALORIC_CONTENT_DIR)";
        ASSERT_GT(server.start(), 0);
        TLDB::reset();
    }
    void TearDown() override {
        TLDB::reset();
        server.stop();
        TitleTest::TearDown();
    }

    std::filesystem::path config() const { return home.path() / ".config" / "thaloric"; }
    std::filesystem::path file() const { return config() / "settings.json"; }

    // A player's settings: a window, quiet music, a slow battle, the tutorial done, an account
    // saved for the test server.
    json playerSettings() const {
        return {{"fullscreen", false},
                {"bgm_vol", 0.4},
                {"sfx_vol", 0.6},
                {"battle_speed", 20},
                {"help", 999},
                {"tldb_user", "kel"},
                {"tldb_pass", TldbServer::md5("secret")},
                {"tldb_url", server.base()}};
    }

    // The game from its splash to the title, over the settings file as it is.
    std::shared_ptr<MainMenu> start() {
        if (Main::instance) {
            if (auto p = Main::instance->parent()) {
                p->removeChild(Main::instance);
            }
        }
        Screens::reset();
        TLDB::reset();
        Main::resetStatics();
        // A stage of its own: the last one still calls the game it had on a resize.
        window.reset();
        host = std::make_unique<platform::StageHost>(640, 448);
        window = std::make_unique<platform::HeadlessDriver>(*host, 640, 448);
        host->stage()->setWindowControl(window.get());
        skill::Skill::list.clear();
        skill::Spell::list.clear();
        platform::SettingsStore::setOpener([this](const std::string& name) {
            return std::make_shared<platform::FileSettingsStore>(name, config());
        });
        startMain();
        return toTitle();
    }

    // The pages of the note on top, read through to its end and closed; "" when none shows.
    // Blanks and line breaks are left out, so the text does not hang on where lines break.
    std::string readNote() {
        frames(12);
        auto box = topBox();
        if (!box) {
            return "";
        }
        std::string all;
        for (int page = 0; page < 10 && !box->isClosing(); ++page) {
            all += box->text();
            box->close();
        }
        frames(14);
        return squeezed(all);
    }
    static std::string squeezed(std::string s) {
        std::erase_if(s, [](char c) { return c == ' ' || c == '\n'; });
        return s;
    }

    // The settings file as JSON.
    json written() const { return json::parse(readText(file())); }

    // Frames with the server's thread given time, until the condition holds; bounded.
    bool waitUntil(const std::function<bool()>& done) {
        const auto start = std::chrono::steady_clock::now();
        while (!done()) {
            if (std::chrono::steady_clock::now() - start > kPatience) {
                return false;
            }
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    TempDir home;
    ScopedEnv homeEnv{"HOME", home.path().string()};
    TldbServer server{{{"kel", "secret"}}};
};

}  // namespace

TEST_F(DamagedSettingsTest, TheGameStartsWithOneNoteAndKeepsEverySettingThatRead) {
    const std::string whole = playerSettings().dump();
    const std::string lost =
        "The settings could not be read. Every setting is back to its default."
        "The old settings file was kept as ~/.config/thaloric/settings.json.damaged-1.";
    struct Case {
        const char* what;
        std::string content;
        // The settings the note names as unread; empty for a file unread as a whole.
        std::string unread;
    };
    auto with = [&](const char* key, json value) {
        json j = playerSettings();
        j[key] = std::move(value);
        return j.dump();
    };
    const Case cases[] = {
        {"cut in half", whole.substr(0, whole.size() / 2), ""},
        {"a 10 MB string", with("notes", std::string(10'000'000, 'n')), ""},
        {"a 1 MB address past the size cap", with("tldb_url", "http://" + std::string(1'100'000, 'h')), ""},
        {"not JSON", "{\"fullscreen\": false,, }", ""},
        {"text for a number", with("battle_speed", "fast"), "battle_speed"},
        {"a list for a number", with("bgm_vol", json::array({0.5})), "bgm_vol"},
        {"an object for a number", with("sfx_vol", json{{"v", 1}}), "sfx_vol"},
        {"null for a number", with("help", nullptr), "help"},
        {"a number for true or false", with("fullscreen", 0), "fullscreen"},
        {"a fraction for a whole number", with("help", 2.5), "help"},
        {"a number for text", with("tldb_user", 5), "tldb_user"},
        {"a speed out of its range", with("battle_speed", 1000), "battle_speed"},
        {"a volume out of its range", with("sfx_vol", -0.5), "sfx_vol"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(config());
        std::filesystem::create_directories(config());
        platform::Files::writeFile(file(), c.content);
        auto title = start();
        ASSERT_TRUE(title) << "the game did not reach its title";

        // Told once, on the title, in the game's own words; then the title's menu is there.
        const bool whole_file = c.unread.empty();
        EXPECT_EQ(readNote(),
                  squeezed(whole_file ? lost
                                      : "These settings could not be read and are back to their defaults: " +
                                            c.unread + "."));
        EXPECT_TRUE(Main::menus.empty());
        EXPECT_TRUE(title->menu()->parent());
        if (whole_file) {
            EXPECT_TRUE(readText(config() / "settings.json.damaged-1") == c.content);
        } else {
            EXPECT_FALSE(platform::Files::exists(config() / "settings.json.damaged-1"));
        }
        // The window mode is the player's unless the file could not be read at all.
        EXPECT_EQ(Main::fullscreen_mode, whole_file || c.unread == "fullscreen");

        // The next write keeps every setting that read, and nothing that did not.
        Main::setHelp(5);
        json expected = json::object();
        if (!whole_file) {
            expected = json::parse(c.content);
            expected.erase(c.unread);
        }
        expected["help"] = 5;
        EXPECT_EQ(written(), expected);

        // Started again: nothing more to tell.
        ASSERT_TRUE(start());
        EXPECT_EQ(readNote(), "");
        EXPECT_FALSE(platform::Files::exists(config() / "settings.json.damaged-2"));
    }
}

TEST_F(DamagedSettingsTest, AnUnusableAddressSendsNothingAnywhereAndKeepsTheAccount) {
    const std::string port = std::to_string(server.port());
    const std::string here = "http://127.0.0.1:" + port;
    const std::string path = "/Thaloric/tldb/";
    struct Case {
        const char* what;
        json url;
        bool usable;
    };
    // Labels of 63 characters: a host of 327 characters in all has no label too long.
    std::string longHost;
    for (int i = 0; i < 5; ++i) {
        longHost += std::string(63, 'h') + ".";
    }
    longHost += "example";
    const Case cases[] = {
        {"the test server's", server.base(), true},
        {"a name before the host", "http://kel@127.0.0.1:" + port + path, true},
        // The scheme in any case, a name and a short IPv4 form, as the HTTP client reads them.
        {"the scheme in capitals", "HTTP://127.0.0.1:" + port + path, true},
        // One slash after the scheme: libcurl reads the host, and the client takes what the
        // settings take.
        {"one slash after the scheme", "http:/127.0.0.1:" + port + path, true},
        {"one slash after the scheme in capitals", "HTTP:/127.0.0.1:" + port + path, true},
        {"localhost", "http://localhost:" + port + path, true},
        {"127.1, which the client reads as 127.0.0.1", "http://127.1:" + port + path, true},
        // No host, or no port a connection can be made to: the HTTP client would refuse them.
        {"no host before the port", "http://:" + port + path, false},
        {"a name and no host", "http://kel@" + path, false},
        {"a name, no host and a port", "http://kel@:" + port + path, false},
        {"a second name", "http://kel@kel@127.0.0.1:" + port + path, false},
        {"a host no host name can be", "http://127.0.0.1\"x:" + port + path, false},
        {"an escaped space in the host", "http://127.0.0.1%20:" + port + path, false},
        {"empty brackets", "http://[]:" + port + path, false},
        // Brackets that hold no IPv6 address, which the HTTP client refuses.
        {"a lone colon in brackets", "http://[:]:" + port + path, false},
        {"dots in brackets", "http://[...]:" + port + path, false},
        {"an IPv4 address in brackets", "http://[127.0.0.1]:" + port + path, false},
        {"an IPv6 zone id", "http://[fe80::1%25lo]:" + port + path, false},
        // Hosts the client takes but no resolver does.
        {"a dot", "http://.:" + port + path, false},
        {"two dots", "http://..:" + port + path, false},
        {"a hyphen", "http://-:" + port + path, false},
        {"a name that starts with a hyphen", "http://-example.net:" + port + path, false},
        {"an empty label", "http://a..b:" + port + path, false},
        {"a label of 64 characters", "http://" + std::string(64, 'h') + ".example:" + port + path, false},
        {"a host of 327 characters", "http://" + longHost + ":" + port + path, false},
        {"a part past 255", "http://999.1.1.1:" + port + path, false},
        {"a UTF-8 name",
         "http://b\xC3\xBC"
         "cher.example:" +
             port + path,
         false},
        {"a port past 65535 that wraps to the server's",
         "http://127.0.0.1:" + std::to_string(server.port() + 65536) + path, false},
        {"port 0", "http://127.0.0.1:0" + path, false},
        {"a port followed by letters", here + "x" + path, false},
        {"two ports", here + ":" + port + path, false},
        {"ftp", "ftp://127.0.0.1:" + std::to_string(server.port()) + "/Thaloric/tldb/", false},
        {"file", "file:///Thaloric/tldb/", false},
        {"file with a host", "file://127.0.0.1:" + port + path, false},
        {"javascript", "javascript:/127.0.0.1:" + port + path, false},
        {"a CR and LF", here + "\r\nX-Sent: 1/Thaloric/tldb/", false},
        {"a LF", here + "/Thaloric/tldb/\n", false},
        {"a 1 MB address", here + "/" + std::string(1'000'000, 'a') + "/Thaloric/tldb/", false},
        {"a number", 8642, false},
        {"true", true, false},
        {"a list", json::array({server.base()}), false},
        {"an object", json{{"url", server.base()}}, false},
        {"null", nullptr, false},
    };
    using Entry = void (*)();
    const Entry entries[] = {&TLDB::downloadSave, &TLDB::uploadSave, &TLDB::openMenu};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        json settings = playerSettings();
        settings["tldb_url"] = c.url;
        std::filesystem::remove_all(config());
        std::filesystem::create_directories(config());
        platform::Files::writeFile(file(), settings.dump());
        ASSERT_TRUE(start());
        EXPECT_EQ(readNote(), "");  // the address is the online entries' to judge
        server.clearLog();

        for (Entry entry : entries) {
            entry();
            if (c.usable) {
                // The saved account logs in silently, at the address the player chose.
                EXPECT_EQ(TLDB::openRequests(), 1u);
                EXPECT_TRUE(waitUntil([] { return TLDB::openRequests() == 0; }));
                frames(14);
                EXPECT_TRUE(TLDB::logged_in);
                Main::closeAll();
                TLDB::reset();
                frames(14);
                continue;
            }
            // Not a request started, to any host; the entry says why, naming the setting.
            EXPECT_EQ(TLDB::openRequests(), 0u);
            frames(12);
            auto box = topBox();
            ASSERT_TRUE(box);
            EXPECT_EQ(box->text(), "The tldb_url setting is not a\nvalid TLDB/Net address.");
            EXPECT_TRUE(std::none_of(Main::menus.begin(), Main::menus.end(), [](const auto& w) {
                return std::dynamic_pointer_cast<tldb::LoginWindow>(w) != nullptr;
            }));
            host->keyUp(KeyboardEvent::ESCAPE, 0);
            frames(14);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const auto log = server.log();
        if (c.usable) {
            EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                    [](const auto& r) { return r.path.ends_with("login.php"); }),
                      3);
        } else {
            EXPECT_TRUE(log.empty());
        }
        // The account stays saved, and the address stays as the player wrote it.
        Main::setHelp(5);
        settings["help"] = 5;
        EXPECT_EQ(written(), settings);
    }
}
