#include "saves/SlotFixture.h"

#include "platform/FileSettingsStore.h"
#include "platform/KeyboardEvent.h"
#include "platform/MainThread.h"
#include "platform/UrlEncoding.h"
#include "platform/Md5.h"
#include "platform/WebPage.h"
#include "platform/Zlib.h"
#include "saves/DownloadGame.h"
#include "saves/LoadGame.h"
#include "saves/LoginWindow.h"
#include "saves/SaveGame.h"
#include "saves/TLDB.h"
#include "saves/TLDBMenu.h"
#include "saves/TldbServer.h"
#include "saves/UploadGame.h"
#include "support/HeapInUse.h"
#include "support/Patience.h"
#include "ui/ChoiceDialog.h"
#include "ui/DialogBox.h"

#include <sys/stat.h>

#include <chrono>
#include <thread>

using namespace ysmar;
using namespace ysmar::test;
using platform::KeyboardEvent;
using tldb::TLDB;
using Fault = TldbServer::Fault;
using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

namespace {

const std::string kNonAsciiName = "Zoë Ærøskøbing";  // 14 letters
const std::string kNonAsciiPass = "пароль✓ß";

class OnlineTest : public SlotTest {
protected:
    // Limits roomy enough for a slow answer on a loaded machine, but below waitUntil's bound.
    static constexpr platform::HttpClient::Limits kRoomy{10'000, 20'000, 2 * 1024 * 1024};
    static_assert(kRoomy.totalTimeoutMs < std::chrono::milliseconds(kPatience).count());
    // Short limits for the request of a fault that never answers: it ends in about a second.
    static constexpr platform::HttpClient::Limits kShort{500, 1200, 2 * 1024 * 1024};

    void SetUp() override {
        SlotTest::SetUp();
        TLDB::reset();
        TLDB::setLimits(kRoomy);
        ASSERT_GT(server.start(), 0);
        store->set("tldb_url", server.base());
        platform::WebPage::setLauncher([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }

    void TearDown() override {
        TLDB::reset();
        server.stop();
        platform::WebPage::setLauncher({});
        SlotTest::TearDown();
    }

    // Frames until the condition holds, with the server's thread given time; bounded.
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

    // Steps until no request is open, then lets windows slide in.
    void settle() {
        EXPECT_TRUE(waitUntil([] { return TLDB::openRequests() == 0; })) << "a request stayed open";
        frames(14);
    }

    template <class W>
    std::shared_ptr<W> waitFor() {
        std::shared_ptr<W> w;
        waitUntil([&] { return (w = top<W>()) && w->parent(); });
        frames(12);
        return w;
    }

    // The in-game menu's entry i, opened with Escape.
    void menuEntry(int i) {
        host->keyUp(KeyboardEvent::ESCAPE, 0);
        frames(1);
        auto menu = waitFor<ui::ChoiceDialog>();
        ASSERT_TRUE(menu);
        const int first = menu->closeButton() ? 1 : 0;
        clickOn(*menu->getChildAt(first + 2 * i), 10, 6);
    }

    // Types UTF-8 text as the window backend delivers it: one code point a key.
    void type(const std::string& s) {
        for (std::size_t i = 0; i < s.size();) {
            const auto c = static_cast<unsigned char>(s[i]);
            int cp = c;
            int extra = 0;
            if (c >= 0xF0) {
                cp = c & 0x07;
                extra = 3;
            } else if (c >= 0xE0) {
                cp = c & 0x0F;
                extra = 2;
            } else if (c >= 0xC0) {
                cp = c & 0x1F;
                extra = 1;
            }
            for (int k = 1; k <= extra; ++k) {
                cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
            }
            i += 1 + extra;
            host->keyDown(0, cp);
        }
        frames(1);
    }
    // Enter pressed and released (a second press before the release is the key repeating).
    void enter() {
        host->keyDown(KeyboardEvent::ENTER, 0);
        host->keyUp(KeyboardEvent::ENTER, 0);
        frames(1);
    }

    // Logs in through the login window on top: the name, Enter, the password, Enter.
    void fillLogin(const std::string& name, const std::string& password, bool save = false) {
        auto w = waitFor<tldb::LoginWindow>();
        ASSERT_TRUE(w);
        if (save) {
            clickOn(*w->auto_, 20, 10);
            ASSERT_TRUE(w->savePassword());
        }
        clickOn(*w->uname, 10, 10);
        type(name);
        enter();
        frames(1);  // the focus moves on the next frame
        ASSERT_TRUE(w->pass->hasFocus());
        type(password);
        enter();
    }

    // Logged in through the in-game menu; the account menu is on top.
    std::shared_ptr<tldb::TLDBMenu> loggedIn(const std::string& name = "kel",
                                             const std::string& pass = "secret") {
        menuEntry(7);
        fillLogin(name, pass);
        settle();
        auto menu = waitFor<tldb::TLDBMenu>();
        EXPECT_TRUE(menu);
        return menu;
    }

    // The account menu's "Upload Save", and the upload list it brings.
    std::shared_ptr<tldb::UploadGame> uploadList(const std::shared_ptr<tldb::TLDBMenu>& menu) {
        clickOn(*menu->rows.at(0), 40, 10);
        settle();
        return waitFor<tldb::UploadGame>();
    }

    // The notice on top after the requests have ended.
    std::string notice() {
        settle();
        auto box = waitFor<ui::DialogBox>();
        return box ? box->text() : "";
    }

    // A request's whole text as it went on the wire (target, headers, body).
    static std::string wire(const TldbServer::Request& r) {
        std::string s = r.method + " " + r.target + "\n";
        for (const auto& [k, v] : r.headers) {
            s += k + ": " + v + "\n";
        }
        return s + r.body;
    }

    std::vector<TldbServer::Request> requests(const std::string& endpoint) const {
        std::vector<TldbServer::Request> out;
        for (const auto& r : server.log()) {
            if (r.path.ends_with(endpoint)) {
                out.push_back(r);
            }
        }
        return out;
    }

    // An upload body as the client builds it, for a record.
    static Bytes body(const platform::ByteArray& record) {
        return TLDB::uploadBody(record.bytes(), static_cast<std::size_t>(Main::header_pos)).value();
    }

    // The game in play as a player would check it, and as bytes.
    std::string inPlay() {
        return Main::player
                   ? Main::player->name + "/" + std::to_string(Main::gold) + "/" +
                         std::to_string(Main::player_team.size()) + (Main::isMap() ? "/map" : "/other")
                   : "none";
    }

    TldbServer server{{{"kel", "secret"}, {kNonAsciiName, kNonAsciiPass}, {"a b&c", "p&ss word"}}};
    std::vector<std::string> opened;
};

}  // namespace

TEST_F(OnlineTest, LogInThroughTheWindowWithGoodBadAndNonAsciiAccounts) {
    newGame("Kel", {0}, 10);
    frames(60);
    struct Case {
        std::string name;
        std::string pass;
        bool ok;
        std::string query;
    };
    const Case cases[] = {
        {"kel", "wrong", false, "user=kel&pass=" + platform::Md5::hex("wrong")},
        {"kel", "secret", true, "user=kel&pass=5ebe2294ecd0e0f08eab7690d2a6ee69"},
        {kNonAsciiName, kNonAsciiPass, true,
         "user=Zo%C3%AB%20%C3%86r%C3%B8sk%C3%B8bing&pass=" + platform::Md5::hex(kNonAsciiPass)},
        {"a b&c", "p&ss word", true, "user=a%20b%26c&pass=" + platform::Md5::hex("p&ss word")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " / " + c.pass);
        TLDB::reset();
        TLDB::setLimits(kRoomy);
        server.clearLog();
        menuEntry(7);
        fillLogin(c.name, c.pass);
        settle();
        const auto log = requests("login.php");
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].method, "GET");
        EXPECT_EQ(log[0].target, "/Thaloric/tldb/login.php?" + c.query);
        EXPECT_EQ(log[0].header("Cookie"), "");
        if (c.ok) {
            auto menu = top<tldb::TLDBMenu>();
            ASSERT_TRUE(menu);
            EXPECT_EQ(TLDB::username, c.name);
            EXPECT_TRUE(TLDB::cookies && TLDB::cookies->starts_with("PHPSESSID="));
            EXPECT_EQ(TLDB::cookies->size(), 10u + 32u);  // the attributes are not kept
            // "Save Password?" was not ticked: nothing is stored.
            EXPECT_FALSE(store->get("tldb_user"));
            EXPECT_FALSE(store->get("tldb_pass"));
        } else {
            EXPECT_EQ(notice(), "Bad username/password.");
            host->keyUp(KeyboardEvent::ESCAPE, 0);
            frames(14);
            EXPECT_TRUE(top<tldb::LoginWindow>());  // the window stays for another try
            EXPECT_FALSE(TLDB::logged_in);
        }
        Main::closeAll();
        frames(14);
    }
    // The password never went anywhere in the clear, nor percent-encoded.
    for (const auto& r : server.log()) {
        for (const auto& c : cases) {
            EXPECT_EQ(wire(r).find(c.pass), std::string::npos) << wire(r);
            EXPECT_EQ(wire(r).find(platform::UrlEncoding::encode(c.pass)), std::string::npos) << wire(r);
        }
    }
}

TEST_F(OnlineTest, EmptyFieldsAskFirstAndEnterTwiceLogsInOnce) {
    newGame("Kel", {0}, 10);
    frames(60);
    menuEntry(7);
    auto w = waitFor<tldb::LoginWindow>();
    ASSERT_TRUE(w);
    clickOn(*w->pass, 10, 10);
    enter();
    EXPECT_EQ(notice(), "You must enter a username.");
    host->keyUp(KeyboardEvent::ESCAPE, 0);
    frames(14);
    clickOn(*w->uname, 10, 10);
    type("kel");
    clickOn(*w->pass, 10, 10);
    enter();
    EXPECT_EQ(notice(), "You must enter a password.");
    host->keyUp(KeyboardEvent::ESCAPE, 0);
    frames(14);
    EXPECT_TRUE(server.log().empty());

    // While the answer is kept back: the window is held still, and a second Enter starts nothing.
    server.setFault(Fault::Held);
    clickOn(*w->pass, 10, 10);
    type("secret");
    enter();
    ASSERT_FALSE(Main::menus.empty());
    EXPECT_TRUE(Main::menus.back() == nullptr);  // the busy marker
    clickOn(*w->auto_, 20, 10);
    EXPECT_FALSE(w->savePassword());  // held still
    enter();
    enter();
    EXPECT_TRUE(waitUntil([&] { return server.held() >= 1; })) << "the request never came";
    server.release();
    settle();
    EXPECT_EQ(requests("login.php").size(), 1u);
    EXPECT_TRUE(waitFor<tldb::TLDBMenu>());
    EXPECT_EQ(std::count(Main::menus.begin(), Main::menus.end(), nullptr), 0);
}

TEST_F(OnlineTest, TheStoredAccountKeepsOnlyTheDigestInAPrivateFileAndLogsInSilently) {
    TempDir config;
    Main::settings = std::make_shared<platform::FileSettingsStore>("settings", config.path());
    Main::settings->set("tldb_url", server.base());
    Main::settings->flush();
    newGame("Kel", {0}, 10);
    frames(60);
    menuEntry(7);
    fillLogin(kNonAsciiName, kNonAsciiPass, true);
    settle();
    ASSERT_TRUE(top<tldb::TLDBMenu>());
    const auto file = config.path() / "settings.json";
    const std::string stored = readText(file);
    EXPECT_EQ(stored.find(kNonAsciiPass), std::string::npos);
    EXPECT_NE(stored.find(platform::Md5::hex(kNonAsciiPass)), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600);

    // A later run logs in from the stored account without asking.
    Main::closeAll();
    TLDB::reset();
    server.clearLog();
    menuEntry(7);
    settle();
    EXPECT_TRUE(waitFor<tldb::TLDBMenu>());
    ASSERT_EQ(requests("login.php").size(), 1u);
    EXPECT_NE(requests("login.php")[0].target.find(platform::Md5::hex(kNonAsciiPass)), std::string::npos);

    // Offline: nothing is forgotten, no connection notice, the login window asks.
    Main::closeAll();
    TLDB::reset();
    server.stop();
    menuEntry(7);
    settle();
    EXPECT_TRUE(waitFor<tldb::LoginWindow>());
    EXPECT_EQ(Main::settings->getString("tldb_pass"), platform::Md5::hex(kNonAsciiPass));

    // Refused by the service: the account is forgotten.
    Main::closeAll();
    frames(14);
    TldbServer other(std::map<std::string, std::string>{{"someone", "else"}});
    ASSERT_GT(other.start(), 0);
    Main::settings->set("tldb_url", other.base());
    TLDB::reset();
    menuEntry(7);
    settle();
    EXPECT_TRUE(waitFor<tldb::LoginWindow>());
    EXPECT_FALSE(Main::settings->get("tldb_user"));
    EXPECT_FALSE(Main::settings->get("tldb_pass"));
    EXPECT_EQ(readText(file).find("tldb_pass"), std::string::npos);
    other.stop();
}

TEST_F(OnlineTest, UploadNewOverwriteAfterTheQuestionThenDownloadTheSameRecord) {
    newGame("Kel", {0, 1, 2}, 300, 100);
    frames(60);
    const auto first = record();
    auto menu = loggedIn();
    ASSERT_TRUE(menu);
    auto list = uploadList(menu);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->inner()->numChildren(), 1);  // only "New Save Slot"
    clickOn(*row(*list, 0));
    EXPECT_EQ(notice(), "Game Successfully Uploaded!");

    // What the server keeps inflates to exactly the game's record, split where the header ends.
    auto kept = server.entries("kel");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0], body(first));
    auto joined = TLDB::joinDownload(kept[0]);
    ASSERT_TRUE(joined);
    EXPECT_EQ(*joined, first.bytes());
    auto posts = requests("upload_save.php");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].method, "POST");
    EXPECT_EQ(posts[0].target, "/Thaloric/tldb/upload_save.php?id=0");
    EXPECT_EQ(posts[0].header("Content-Type"), "application/octet-stream");
    EXPECT_EQ(posts[0].header("Cookie"), *TLDB::cookies);

    // A second game as a new entry, then the first again over it, after the question.
    Main::closeAll();
    frames(14);
    Main::gold = 999;
    menuEntry(7);
    list = uploadList(waitFor<tldb::TLDBMenu>());
    ASSERT_EQ(list->inner()->numChildren(), 2);
    EXPECT_EQ(lines(*row(*list, 0))[0], "SAVE001:Kel");
    clickOn(*row(*list, 1));
    EXPECT_EQ(notice(), "Game Successfully Uploaded!");
    ASSERT_EQ(server.entries("kel").size(), 2u);

    Main::closeAll();
    frames(14);
    Main::gold = 5;
    const auto third = record();
    menuEntry(7);
    list = uploadList(waitFor<tldb::TLDBMenu>());
    ASSERT_EQ(list->inner()->numChildren(), 3);
    server.clearLog();
    clickOn(*row(*list, 1));
    frames(2);
    EXPECT_TRUE(requests("upload_save.php").empty());  // not before the answer
    answer("Yes");
    EXPECT_EQ(notice(), "Game Successfully Uploaded!");
    ASSERT_EQ(requests("upload_save.php").size(), 1u);
    EXPECT_EQ(requests("upload_save.php")[0].target, "/Thaloric/tldb/upload_save.php?id=2");
    ASSERT_EQ(server.entries("kel").size(), 2u);
    EXPECT_EQ(*TLDB::joinDownload(server.entries("kel")[1]), third.bytes());

    // From the title's load screen: "Download Save", the first entry, and that game is in play.
    Main::closeAll();
    Main::instance->returnToTitle();
    frames(80);
    auto load = open<ui::LoadGame>(Main::listSaves());
    clickOn(*row(*load, load->inner()->numChildren() - 1));
    settle();
    auto down = waitFor<tldb::DownloadGame>();
    ASSERT_TRUE(down);
    ASSERT_EQ(down->inner()->numChildren(), 2);
    clickOn(*row(*down, 0));
    settle();
    frames(60);
    EXPECT_EQ(requests("download_save.php").back().target, "/Thaloric/tldb/download_save.php?id=1");
    ASSERT_TRUE(Main::player);
    EXPECT_TRUE(Main::isMap());
    EXPECT_EQ(record().bytes(), first.bytes());
}

TEST_F(OnlineTest, EveryServerFaultLeavesTheGameRunningAndUnchangedWithItsMessage) {
    newGame("Kel", {0, 1}, 77, 50);
    frames(60);
    // One game uploaded beforehand.
    server.setEntries("kel", {body(record())});
    Main::gold = 78;  // the game in play differs from the uploaded one

    enum class Step { Login, List, Upload, Download };
    struct Case {
        Fault fault;
        std::string endpoint;
        Step step;
        std::string message;  // "" : no notice; "list:N": the upload list with N rows
    };
    const std::string connect = "Unable to connect to TLDB/Net";
    const std::vector<Case> cases = {
        {Fault::Status500, "login.php", Step::Login, connect},
        {Fault::Status500, "list_saves.php", Step::List, connect},
        {Fault::Status500, "upload_save.php", Step::Upload, connect},
        {Fault::Status500, "download_save.php", Step::Download, connect},
        {Fault::Redirect, "", Step::Login, connect},
        {Fault::NoAnswer, "list_saves.php", Step::List, connect},
        {Fault::Slow, "", Step::List, "list:1"},
        {Fault::ListOneByte, "", Step::List, "list:0"},
        {Fault::ListOneByte, "", Step::Download, "No saves uploaded to TLDB/Net!"},
        {Fault::ListTen, "", Step::List, "list:9"},
        {Fault::ListOddByte, "", Step::List, "list:1"},
        {Fault::ListNegative, "", Step::List, "list:1"},
        {Fault::ListPastEnd, "", Step::List, "list:1"},
        {Fault::DownloadOneByte, "", Step::Download, "Unable to Download Game!"},
        {Fault::DownloadNegative, "", Step::Download, "Unable to Download Game!"},
        {Fault::DownloadPastEnd, "", Step::Download, "Unable to Download Game!"},
        {Fault::DownloadNotZlib, "", Step::Download, "Unable to Download Game!"},
        {Fault::DownloadBomb, "", Step::Download, "Unable to Download Game!"},
        {Fault::DownloadForeign, "", Step::Download, "Unable to Download Game!"},
        {Fault::DownloadOversize, "", Step::Download, connect},
        {Fault::UploadZero, "", Step::Upload, "Unable to Upload Game!"},
        {Fault::UploadTwo, "", Step::Upload, "Unable to Upload Game!"},
        {Fault::UploadDrop, "", Step::Upload, connect},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.fault)) + " on " + c.endpoint);
        TLDB::reset();
        TLDB::setLimits(kRoomy);
        server.setFault(Fault::None);
        const auto before = inPlay();
        const auto bytes = record().bytes();
        const auto kept = server.entries("kel");
        if (c.step != Step::Login) {
            menuEntry(7);
            fillLogin("kel", "secret");
            settle();
            ASSERT_TRUE(waitFor<tldb::TLDBMenu>());
        }
        if (c.fault == Fault::NoAnswer) {
            TLDB::setLimits(kShort);  // for the faulty request only: the session is kept
        }
        server.setFault(c.fault, c.endpoint);
        switch (c.step) {
            case Step::Login:
                menuEntry(7);
                fillLogin("kel", "secret");
                break;
            case Step::List:
                clickOn(*top<tldb::TLDBMenu>()->rows.at(0), 40, 10);
                break;
            case Step::Upload: {
                server.setFault(Fault::None);
                auto list = uploadList(top<tldb::TLDBMenu>());
                ASSERT_TRUE(list);
                server.setFault(c.fault, c.endpoint);
                clickOn(*row(*list, list->inner()->numChildren() - 1));  // a new entry
                break;
            }
            case Step::Download: {
                Main::closeAll();
                frames(14);
                auto load = open<ui::LoadGame>(std::vector<std::string>{});
                if (c.fault != Fault::ListOneByte) {
                    server.setFault(Fault::None);
                }
                clickOn(*row(*load, 0));
                settle();
                if (c.fault == Fault::ListOneByte) {
                    break;
                }
                auto down = waitFor<tldb::DownloadGame>();
                ASSERT_TRUE(down);
                server.setFault(c.fault, c.endpoint);
                clickOn(*row(*down, 0));
                break;
            }
        }
        if (c.message.starts_with("list:")) {
            settle();
            auto list = waitFor<tldb::UploadGame>();
            ASSERT_TRUE(list);
            const int n = std::stoi(c.message.substr(5));
            EXPECT_EQ(static_cast<int>(list->rows.size()), n);
            EXPECT_EQ(list->inner()->numChildren(), n + (n < 9 ? 1 : 0));
            EXPECT_EQ(list->winHeight(), 70 * n + (n < 9 ? 35 : 0));
        } else {
            EXPECT_EQ(notice(), c.message);
        }
        // Still running, the same game, no busy marker left, nothing lost on the server.
        EXPECT_EQ(std::count(Main::menus.begin(), Main::menus.end(), nullptr), 0);
        frames(30);
        EXPECT_EQ(inPlay(), before);
        EXPECT_EQ(record().bytes(), bytes);
        if (c.step != Step::Upload) {
            EXPECT_EQ(server.entries("kel"), kept);
        }
        for (const auto& r : server.log()) {
            EXPECT_FALSE(r.path.starts_with("/elsewhere")) << "a redirect was followed";
        }
        server.setFault(Fault::None);
        server.setEntries("kel", kept);
        Main::closeAll();
        frames(14);
    }
}

TEST_F(OnlineTest, TheRequestOfAServerThatNeverAnswersIsGivenUpByEscapeOrTheCloseButton) {
    newGame("Kel", {0, 1}, 77, 50);
    frames(60);
    server.setEntries("kel", {body(record())});
    Main::gold = 78;  // the game in play differs from the uploaded one

    enum class Step { Login, List, Download };
    struct Case {
        Step step;
        std::string endpoint;
        bool closeButton;  // else Escape
    };
    const Case cases[] = {
        {Step::Login, "login.php", false},
        {Step::Login, "login.php", true},
        {Step::List, "list_saves.php", false},
        {Step::List, "list_saves.php", true},
        {Step::Download, "download_save.php", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.endpoint + (c.closeButton ? " / close button" : " / Escape"));
        TLDB::reset();
        TLDB::setLimits(kRoomy);
        server.setFault(Fault::None);
        if (c.step != Step::Login) {
            menuEntry(7);
            fillLogin("kel", "secret");
            settle();
            ASSERT_TRUE(waitFor<tldb::TLDBMenu>());
        }
        server.setFault(Fault::Held, c.endpoint);
        std::shared_ptr<ui::Window> beneath;
        switch (c.step) {
            case Step::Login:
                menuEntry(7);
                beneath = waitFor<tldb::LoginWindow>();
                fillLogin("kel", "secret");
                break;
            case Step::List:
                beneath = top<tldb::TLDBMenu>();
                clickOn(*top<tldb::TLDBMenu>()->rows.at(0), 40, 10);
                break;
            case Step::Download: {
                Main::closeAll();
                frames(14);
                server.setFault(Fault::None);
                auto load = open<ui::LoadGame>(std::vector<std::string>{});
                clickOn(*row(*load, 0));
                settle();
                auto down = waitFor<tldb::DownloadGame>();
                ASSERT_TRUE(down);
                server.setFault(Fault::Held, c.endpoint);
                clickOn(*row(*down, 0));  // the lists close before their request
                break;
            }
        }
        ASSERT_TRUE(waitUntil([&] { return server.held() == 1; })) << "the request never came";
        ASSERT_FALSE(Main::menus.empty());
        ASSERT_EQ(Main::menus.back(), nullptr);  // the busy marker: every window is still
        const auto before = inPlay();
        const auto bytes = record().bytes();

        if (c.closeButton) {
            ASSERT_TRUE(beneath && beneath->closeButton());
            clickOn(*beneath->closeButton(), 8, 8);  // two frames
        } else {
            host->keyUp(KeyboardEvent::ESCAPE, 0);
            frames(1);
        }
        // Given up at once: no marker, the window beneath takes input again (or closes when its
        // close button was the way out), and nothing is waited for.
        EXPECT_EQ(std::count(Main::menus.begin(), Main::menus.end(), nullptr), 0);
        EXPECT_EQ(TLDB::openRequests(), 0u);
        EXPECT_FALSE(TLDB::loginPending());
        if (beneath) {
            EXPECT_EQ(beneath->isClosing(), c.closeButton);
            if (!c.closeButton) {
                EXPECT_EQ(Main::menus.back(), beneath);
            }
        } else {
            EXPECT_TRUE(Main::menus.empty());
        }
        const auto windows = Main::menus;
        const bool loggedIn = TLDB::logged_in;

        // The server answers after all: that answer changes nothing.
        server.release();
        ASSERT_TRUE(waitUntil([&] { return server.held() == 0; }));
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        waitUntil([&] { return std::chrono::steady_clock::now() > until; });
        frames(30);
        EXPECT_EQ(Main::menus, windows);
        EXPECT_EQ(TLDB::logged_in, loggedIn);
        EXPECT_FALSE(top<ui::DialogBox>());
        EXPECT_FALSE(top<tldb::UploadGame>());
        EXPECT_EQ(inPlay(), before);
        EXPECT_EQ(record().bytes(), bytes);
        if (c.step == Step::Login) {
            EXPECT_FALSE(TLDB::username);
            // A new try goes through as usual.
            server.setFault(Fault::None);
            if (!c.closeButton) {
                enter();
                settle();
                EXPECT_TRUE(waitFor<tldb::TLDBMenu>());
            }
        }
        server.setFault(Fault::None);
        Main::closeAll();
        frames(14);
    }
}

TEST_F(OnlineTest, AListingOfHeadersThatInflateToTensOfMegabytesHoldsNoMoreThanAPlainOne) {
    newGame("Kel", {0, 1, 2}, 300, 100);
    frames(60);
    server.setEntries("kel", std::vector<Bytes>(9, body(record())));
    loggedIn();
    // The memory held while the upload list of the listing is open.
    auto heldWithList = [&](Fault fault) -> std::size_t {
        server.setFault(fault, "list_saves.php");
        auto menu = top<tldb::TLDBMenu>();
        EXPECT_TRUE(menu);
        if (!menu) {
            return 0;
        }
        auto list = uploadList(menu);
        EXPECT_TRUE(list);
        EXPECT_EQ(list ? list->rows.size() : 0u, 9u);
        frames(30);
        const std::size_t held = heapInUse();
        Main::closeAll();
        frames(14);
        menuEntry(7);
        EXPECT_TRUE(waitFor<tldb::TLDBMenu>());
        return held;
    };
    heldWithList(Fault::None);  // the first list's one-time costs
    const std::size_t plain = heldWithList(Fault::None);
    const std::size_t bombs = heldWithList(Fault::ListBomb);
    std::cout << "[ memory ] upload list open: plain listing " << plain / 1024 << " KiB, listing of bombs "
              << bombs / 1024 << " KiB\n";
    // Nine headers of some 30 MB each would be 270 MB; a few rows' worth is all they may cost.
    EXPECT_LT(bombs, plain + (std::size_t{4} << 20));

    // What each entry of that listing was: the entries' header, then 30 MB of zeros, within the
    // 16-bit length.
    const auto entry = body(record());
    const Bytes header(entry.begin() + 2, entry.begin() + 2 + ((entry[0] << 8) | entry[1]));
    const auto hostile = TldbServer::hostileHeader(header);
    EXPECT_LE(hostile.size(), TLDB::MAX_HEADER);
    const auto inflated = platform::Zlib::uncompress(hostile, std::size_t{64} << 20);
    Bytes expected = platform::Zlib::uncompress(header);
    expected.resize(expected.size() + (std::size_t{30} << 20), 0);
    EXPECT_TRUE(inflated == expected) << inflated.size() << " bytes";
}

TEST_F(OnlineTest, AnUnreachableServiceSaysSoAndReleasesTheWindows) {
    newGame("Kel", {0}, 10);
    frames(60);
    server.stop();  // connection refused
    menuEntry(7);
    fillLogin("kel", "secret");
    EXPECT_EQ(notice(), "Unable to connect to TLDB/Net");
    EXPECT_EQ(std::count(Main::menus.begin(), Main::menus.end(), nullptr), 0);
    host->keyUp(KeyboardEvent::ESCAPE, 0);
    frames(14);
    EXPECT_TRUE(top<tldb::LoginWindow>());
    EXPECT_FALSE(TLDB::logged_in);
}

TEST_F(OnlineTest, OnlyACleanSessionCookieIsKeptAndLogoutForgetsIt) {
    newGame("Kel", {0}, 10);
    frames(60);
    server.setEntries("kel", {body(record())});
    struct Case {
        Fault fault;
        bool kept;
    };
    for (Case c : {Case{Fault::TwoCookies, true}, Case{Fault::ForeignCookie, false},
                   Case{Fault::LookalikeCookie, false}, Case{Fault::BadCookieValue, false}}) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        TLDB::reset();
        TLDB::setLimits(kRoomy);
        server.clearLog();
        server.setFault(c.fault, "login.php");
        auto menu = loggedIn();
        ASSERT_TRUE(menu);
        server.setFault(Fault::None);
        auto list = uploadList(menu);
        ASSERT_TRUE(list);
        const auto sent = requests("list_saves.php").at(0).header("Cookie");
        if (c.kept) {
            // The second cookie of the reply, not the stale first one.
            EXPECT_EQ(sent, *TLDB::cookies);
            EXPECT_NE(sent, "PHPSESSID=" + TldbServer::md5("stale"));
            EXPECT_EQ(list->rows.size(), 1u);
        } else {
            EXPECT_EQ(sent, "");
            EXPECT_FALSE(TLDB::cookies);
            EXPECT_EQ(list->rows.size(), 0u);  // the service did not know the session
        }
        Main::closeAll();
        frames(14);
    }

    // Logout: the account menu closes, and no later request carries the old session.
    menuEntry(7);
    auto menu = waitFor<tldb::TLDBMenu>();
    ASSERT_TRUE(menu);
    EXPECT_EQ(lines(*std::dynamic_pointer_cast<platform::Sprite>(menu->getChildAt(2)))[0], "Welcome,kel");
    clickOn(*menu->logoutLine, 248, 10);
    frames(14);
    EXPECT_FALSE(TLDB::cookies);
    EXPECT_FALSE(TLDB::username);
    EXPECT_FALSE(top<tldb::TLDBMenu>());
    server.clearLog();
    menuEntry(7);
    fillLogin("kel", "wrong");
    settle();
    EXPECT_EQ(requests("login.php").at(0).header("Cookie"), "");
}

TEST_F(OnlineTest, TheAccountLinkOpensAnHttpsSignUpPageBesideTheService) {
    newGame("Kel", {0}, 10);
    frames(60);
    menuEntry(7);
    auto w = waitFor<tldb::LoginWindow>();
    ASSERT_TRUE(w);
    // The test service is http: its sign-up page is not opened, and a trace line says why.
    testing::internal::CaptureStderr();
    clickOn(*w->create, 226, 10);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(opened.empty());
    EXPECT_NE(err.find("refused to open \"http://127.0.0.1:" + std::to_string(server.port()) +
                       "/Thaloric/CreateTLDB.php\""),
              std::string::npos)
        << err;
    // An https service's page opens, beside the service.
    store->set("tldb_url", "https://127.0.0.1:9/Thaloric/tldb/");
    clickOn(*w->create, 226, 10);
    EXPECT_EQ(opened, std::vector<std::string>{"https://127.0.0.1:9/Thaloric/CreateTLDB.php"});
    EXPECT_TRUE(server.log().empty());

    // The address comes from the settings when they name one, and only when it is one: an
    // address that is not usable is not replaced by the default. https is the default.
    struct Case {
        std::optional<platform::SettingValue> set;
        std::optional<std::string> base;
    };
    const std::string longPath = std::string(TLDB::MAX_URL - 24, 'p') + "/Thaloric/tldb/";
    const std::string longest = "http://h/" + longPath;
    const std::string label(63, 'h');
    const std::string name253 = label + "." + label + "." + label + "." + std::string(61, 'n');
    const Case cases[] = {
        {std::nullopt, TLDB::DEFAULT_BASE},
        {"http://127.0.0.1:9/Thaloric/tldb/", "http://127.0.0.1:9/Thaloric/tldb/"},
        // An empty port is the scheme's; a name and password before the host are the client's.
        {"http://127.0.0.1:/Thaloric/tldb/", "http://127.0.0.1:/Thaloric/tldb/"},
        {"http://kel:pw@[::1]:65535/Thaloric/tldb/", "http://kel:pw@[::1]:65535/Thaloric/tldb/"},
        // The scheme in any case; host names at their limits: labels of 63 characters, 253 in
        // all (254 with a dot at the end), underscores.
        {"Https://host/Thaloric/tldb/", "Https://host/Thaloric/tldb/"},
        // One slash after the scheme: libcurl reads the host "host", and so does the client.
        {"http:/host/Thaloric/tldb/", "http:/host/Thaloric/tldb/"},
        {"http://" + name253 + "./Thaloric/tldb/", "http://" + name253 + "./Thaloric/tldb/"},
        {"http://h" + name253 + "/Thaloric/tldb/", std::nullopt},
        {"http://_tldb.host_1.example/Thaloric/tldb/", "http://_tldb.host_1.example/Thaloric/tldb/"},
        {"http://host-.example/Thaloric/tldb/", std::nullopt},
        {longest, longest},
        {"http://hh/" + longPath, std::nullopt},
        {"file:///etc/Thaloric/tldb/", std::nullopt},
        {"ftp://127.0.0.1/Thaloric/tldb/", std::nullopt},
        {"javascript:alert(1)//Thaloric/tldb/", std::nullopt},
        {"https://host/other/", std::nullopt},
        {"https://ho st/Thaloric/tldb/", std::nullopt},
        {"https://host\r\nX: 1/Thaloric/tldb/", std::nullopt},
        {"https:///Thaloric/tldb/", std::nullopt},
        {"", std::nullopt},
        {42, std::nullopt},
        {true, std::nullopt},
    };
    for (const auto& c : cases) {
        if (c.set) {
            store->set("tldb_url", *c.set);
        } else {
            store->remove("tldb_url");
        }
        EXPECT_EQ(TLDB::baseUrl(), c.base) << (c.set ? c.set->index() : 9);
        EXPECT_EQ(TLDB::accountPage().has_value(), c.base.has_value());
    }
    EXPECT_TRUE(std::string(TLDB::DEFAULT_BASE).starts_with("https://"));
}

TEST(OnlineWire, ListingsDownloadsAndUploadsAreReadWithEveryLengthChecked) {
    auto entry = [](std::initializer_list<std::uint8_t> b) { return Bytes(b); };
    // Listings: (reply, entries kept).
    struct Listing {
        Bytes reply;
        std::size_t entries;
    };
    Bytes ten;
    for (int i = 0; i < 10; ++i) {
        ten.insert(ten.end(), {0, 1, static_cast<std::uint8_t>(i)});
    }
    const Listing listings[] = {
        {{}, 0},
        {{0x30}, 0},
        {{0, 2, 9, 9, 0, 1, 7}, 2},
        {{0, 2, 9, 9, 0xFF, 0xFF, 1}, 1},
        {{0, 2, 9, 9, 0x7F, 0xFF, 1}, 1},
        {{0, 2, 9, 9, 0}, 1},
        {{0, 0}, 1},
        {ten, 9},
    };
    for (const auto& l : listings) {
        auto parsed = TLDB::parseListing(l.reply);
        EXPECT_EQ(parsed.saves.size(), l.entries);
        EXPECT_EQ(parsed.headers.size(), l.entries);
    }
    auto three = TLDB::parseListing({0, 1, 1, 0, 1, 2, 0, 1, 3});
    EXPECT_EQ(three.saves, (std::vector<std::string>{"save001", "save002", "save003"}));
    EXPECT_EQ(three.headers[1], entry({2}));

    // Uploads split, and a download joins them back; broken downloads give nothing.
    Bytes record(5000);
    for (std::size_t i = 0; i < record.size(); ++i) {
        record[i] = static_cast<std::uint8_t>(i * 7 % 251);
    }
    auto body = TLDB::uploadBody(record, 1200);
    ASSERT_TRUE(body);
    EXPECT_EQ(TLDB::joinDownload(*body), record);
    EXPECT_FALSE(TLDB::uploadBody(record, 0));
    EXPECT_FALSE(TLDB::uploadBody(record, 5001));
    for (const Bytes& bad : {Bytes{}, Bytes{1}, Bytes{0xFF, 0xFF, 1, 2}, Bytes{0x10, 0, 1, 2},
                             Bytes{0, 2, 'n', 'o', 'p', 'e'}}) {
        EXPECT_FALSE(TLDB::joinDownload(bad));
    }

    // A compressed header past 32767 bytes, or a body of 1,000,000 bytes, is never sent.
    Bytes noise(1'100'000);
    std::uint32_t x = 12345;
    for (auto& b : noise) {
        x = x * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(x >> 24);
    }
    EXPECT_FALSE(TLDB::uploadBody(noise, 40000));
    EXPECT_FALSE(TLDB::uploadBody(noise, 100));
    EXPECT_TRUE(TLDB::uploadBody(Bytes(noise.begin(), noise.begin() + 900'000), 100));

    // Session cookies: the exact name and a plain value only.
    struct Cookie {
        std::string cookie;
        std::optional<std::string> value;
    };
    const Cookie cookies[] = {
        {"PHPSESSID=abc123,-Z", "abc123,-Z"},
        {"PHPSESSID=", std::nullopt},
        {"PHPSESSID=ab\r\nX-Evil: 1", std::nullopt},
        {"PHPSESSID=a;b", std::nullopt},
        {"XPHPSESSID=abc", std::nullopt},
        {"PHPSESSIDX=abc", std::nullopt},
        {"theme=dark", std::nullopt},
        {"PHPSESSID=" + std::string(129, 'a'), std::nullopt},
    };
    for (const auto& c : cookies) {
        EXPECT_EQ(TLDB::sessionCookie(c.cookie), c.value) << c.cookie;
    }
}

TEST_F(OnlineTest, EscapeClosesTheLoginWindowInEachStateAndThePasswordShowsOnlyStarsOnceLeft) {
    newGame("Kel", {0}, 10);
    frames(60);
    // The glyphs drawn in a field, its cursor included.
    auto drawn = [](const ui::TextField& f) {
        std::string out;
        for (const auto& cmd : f.inner->graphics().commands()) {
            for (std::size_t i = 2; i < cmd.tiles.size(); i += 3) {
                out.push_back(static_cast<char>(cmd.tiles[i] + 33));
            }
        }
        return out;
    };
    enum class State { Fresh, NameTyped, PasswordTyped, AfterARefusal };
    for (State state : {State::Fresh, State::NameTyped, State::PasswordTyped, State::AfterARefusal}) {
        SCOPED_TRACE(static_cast<int>(state));
        server.clearLog();
        menuEntry(7);
        auto w = waitFor<tldb::LoginWindow>();
        ASSERT_TRUE(w);
        if (state == State::NameTyped) {
            clickOn(*w->uname, 10, 10);
            type("kel");
        } else if (state == State::PasswordTyped) {
            clickOn(*w->uname, 10, 10);
            type("kel");
            enter();
            frames(1);
            type("secret");
            // The password shows only its last typed character, and only while it is typed
            // there; once the focus has left it every character is a star.
            EXPECT_EQ(drawn(*w->pass), "*****t_");
            clickOn(*w->uname, 10, 10);
            EXPECT_EQ(drawn(*w->pass), "******");
        } else if (state == State::AfterARefusal) {
            fillLogin("kel", "wrong");
            EXPECT_EQ(notice(), "Bad username/password.");
            host->keyUp(KeyboardEvent::ESCAPE, 0);  // the notice first
            frames(14);
            ASSERT_EQ(top<tldb::LoginWindow>(), w);
        }
        host->keyUp(KeyboardEvent::ESCAPE, 0);
        frames(14);
        EXPECT_TRUE(Main::menus.empty());
        EXPECT_FALSE(w->parent());
        EXPECT_FALSE(TLDB::logged_in);
        EXPECT_EQ(requests("login.php").size(), state == State::AfterARefusal ? 1u : 0u);
    }
}
