/*
 * Tests the code that starts other programs. This covers the file chooser that runs a desktop
 * dialog program found on PATH and the lookup of executables on PATH. It also covers running a
 * child with captured and capped output, and opening web pages through a launcher that accepts
 * only https addresses with a host. Most tests point PATH at a temporary folder holding scripts
 * made by fakeProgram, which print a chosen answer and exit with a chosen status. The tests then
 * read the script's recorded arguments back one per line, so they see exactly what was passed.
 */
#include <gtest/gtest.h>

#include "platform/ChildProcess.h"
#include "platform/FileChooser.h"
#include "platform/Files.h"
#include "platform/FixedFileChooser.h"
#include "platform/SystemFileChooser.h"
#include "platform/WebPage.h"
#include "support/FakeProgram.h"
#include "support/Patience.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using ysmar::platform::ChildProcess;
using ysmar::platform::FileChooser;
using ysmar::platform::Files;
using ysmar::platform::FixedFileChooser;
using ysmar::platform::SystemFileChooser;
using ysmar::platform::WebPage;
using ysmar::test::fakeProgram;
using ysmar::test::readText;
using ysmar::test::ScopedEnv;
using ysmar::test::TempDir;

// With PATH pointing at an empty folder no dialog program can be found, so both modes give no
// answer, and a message naming zenity is expected on stderr.
TEST(FileChooser, NoChooserInstalledGivesNothing) {
    TempDir empty;
    ScopedEnv path("PATH", empty.path().string());
    SystemFileChooser chooser;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(chooser.choose(FileChooser::Mode::Open));
    EXPECT_FALSE(chooser.choose(FileChooser::Mode::Save));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("zenity"), std::string::npos);
}

TEST(FileChooser, RunsZenityWithAnArgumentVector) {
    TempDir bin;
    const auto args = bin / "args";
    // A path full of shell syntax comes back as it is: nothing ran it through a shell.
    const std::string chosen = "/home/ana/my save; rm -rf ~ $(reboot) `id`";
    fakeProgram(bin / "zenity", args, chosen + "\n");
    ScopedEnv path("PATH", bin.path().string());
    SystemFileChooser chooser;

    EXPECT_EQ(chooser.choose(FileChooser::Mode::Save), chosen);
    // Each argument arrives on its own line, shell syntax in the answer included, so the dialog
    // got an argument vector rather than one command string; save mode adds the save and
    // overwrite-confirm flags after the title.
    EXPECT_EQ(readText(args), "--file-selection\n--title=Thaloric\n--save\n--confirm-overwrite\n");
    EXPECT_EQ(chooser.choose(FileChooser::Mode::Open), chosen);
    EXPECT_EQ(readText(args), "--file-selection\n--title=Thaloric\n");

    fakeProgram(bin / "zenity", args, "", 1);  // cancelled
    EXPECT_FALSE(chooser.choose(FileChooser::Mode::Open));
    fakeProgram(bin / "zenity", args, "relative/path\n");  // not an answer zenity gives
    // A relative path is not taken as an answer, so only absolute paths come back.
    EXPECT_FALSE(chooser.choose(FileChooser::Mode::Open));
}

// With only kdialog on PATH it is used; its title is a separate argument, and save mode ends with
// "." as the start folder.
TEST(FileChooser, FallsBackToKdialog) {
    TempDir bin;
    const auto args = bin / "args";
    fakeProgram(bin / "kdialog", args, "/tmp/export.sav\n");
    ScopedEnv path("PATH", bin.path().string());
    EXPECT_EQ(SystemFileChooser().choose(FileChooser::Mode::Save), "/tmp/export.sav");
    EXPECT_EQ(readText(args), "--title\nThaloric\n--getsavefilename\n.\n");
}

TEST(FileChooser, FallsBackToYadTheOneTheGamesPackagesInstall) {
    TempDir bin;
    const auto args = bin / "args";
    fakeProgram(bin / "yad", args, "/tmp/export.sav\n");
    ScopedEnv path("PATH", bin.path().string());
    SystemFileChooser chooser;
    // available() is true when yad is the only dialog program on PATH.
    EXPECT_TRUE(chooser.available());
    EXPECT_EQ(chooser.choose(FileChooser::Mode::Save), "/tmp/export.sav");
    EXPECT_EQ(readText(args), "--file\n--title=Thaloric\n--save\n--confirm-overwrite\n");
    EXPECT_EQ(chooser.choose(FileChooser::Mode::Open), "/tmp/export.sav");
    EXPECT_EQ(readText(args), "--file\n--title=Thaloric\n");
    // Exit status 252 with no output also gives no answer, just as status 1 does for zenity.
    fakeProgram(bin / "yad", args, "", 252);  // closed without a choice
    EXPECT_FALSE(chooser.choose(FileChooser::Mode::Open));
}

TEST(FileChooser, TestDoubleAndInstalledInstance) {
    auto fixed = std::make_shared<FixedFileChooser>("/tmp/chosen");
    // setInstance replaces what instance() returns, and setting nullptr brings back a
    // SystemFileChooser, as checked just below.
    FileChooser::setInstance(fixed);
    EXPECT_EQ(FileChooser::instance()->choose(FileChooser::Mode::Save), "/tmp/chosen");
    EXPECT_EQ(fixed->calls(), 1);
    EXPECT_EQ(fixed->lastMode(), FileChooser::Mode::Save);
    FileChooser::setInstance(nullptr);
    EXPECT_NE(dynamic_cast<SystemFileChooser*>(FileChooser::instance().get()), nullptr);

    // A FixedFileChooser built with nullopt answers with nothing, which is how a cancelled dialog
    // looks to callers.
    FixedFileChooser cancel(std::nullopt);
    EXPECT_FALSE(cancel.choose(FileChooser::Mode::Open));
}

TEST(ChildProcess, FindsOnlyExecutablesInAbsolutePathFolders) {
    TempDir bin;
    Files::writeFile(bin / "tool", std::string("#!/bin/sh\n"));
    Files::writeFile(bin / "plain", std::string("not executable"));
    ::chmod((bin / "tool").c_str(), 0755);
    {
        ScopedEnv path("PATH", bin.path().string());
        // Only the executable file is found; a file without execute permission and a name
        // containing a slash both give an empty path.
        EXPECT_EQ(ChildProcess::findInPath("tool"), bin / "tool");
        EXPECT_TRUE(ChildProcess::findInPath("plain").empty());
        EXPECT_TRUE(ChildProcess::findInPath("../bin/tool").empty());
    }
    {
        TempDir work;
        // PATH here holds an empty entry and a relative one, both of which would resolve against
        // the working folder; with the working folder set to where tool lives, nothing must still
        // be found.
        ScopedEnv path("PATH", ":relative:" + work.path().string());
        const auto before = Files::workingDirectory();
        Files::setWorkingDirectory(bin.path());
        EXPECT_TRUE(ChildProcess::findInPath("tool").empty());  // the working folder is never searched
        // Restores the working folder so that the tests after this one see the original.
        Files::setWorkingDirectory(before);
    }
}

TEST(ChildProcess, RunsAndCapturesOutput) {
    // The exit status and the whole standard output come back together; a non-zero exit is still a
    // result, not a failure.
    auto result = ChildProcess::run({"/bin/sh", "-c", "printf 'abc'; exit 3"});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->exitCode, 3);
    EXPECT_EQ(result->output, "abc");

    // The second argument caps the captured output: of 100000 bytes only 10 are kept, and the exit
    // status still reads 0.
    auto capped = ChildProcess::run({"/bin/sh", "-c", "head -c 100000 /dev/zero"}, 10);
    ASSERT_TRUE(capped);
    EXPECT_EQ(capped->output.size(), 10u);
    EXPECT_EQ(capped->exitCode, 0);

    // A program that cannot be started, and an empty argument list, both give no result at all.
    EXPECT_FALSE(ChildProcess::run({"/no/such/program"}));
    EXPECT_FALSE(ChildProcess::run({}));
}

TEST(WebPage, OpensOnlyHttpsAddressesWithAHost) {
    std::vector<std::string> opened;
    // The launcher is replaced by one that records each address, so nothing is really opened and
    // the test can compare what got through.
    WebPage::setLauncher([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // One slash before the host is the host, to libcurl as to a browser: the HTTP client takes the
    // service's address so, and its sign-up page opens alike.
    const std::vector<std::string> taken = {"https://example.org/Thaloric/CreateTLDB.php",
                                            "HTTPS://example.org", "https://a:8080/x?y=1",
                                            "https:/example.org/Thaloric/CreateTLDB.php"};
    // Each accepted address reaches the launcher unchanged; this includes an uppercase scheme, a
    // port with a query, and a single slash after the scheme.
    for (const auto& url : taken) {
        EXPECT_TRUE(WebPage::open(url)) << url;
    }
    testing::internal::CaptureStderr();
    // Refused: http (the pages the game opens, the service's sign-up page and the game's own,
    // are https), other schemes, blanks, and no host written (libcurl and a browser read
    // https:///a as the host "a").
    for (const char* url : {"http://example.org/Thaloric/CreateTLDB.php",
                            "HTTP://example.org",
                            "http://a:8080/x?y=1",
                            "file:///etc/passwd",
                            "javascript:alert(1)",
                            "",
                            "-h",
                            "example.org",
                            "http://",
                            "https://",
                            "https:///etc/passwd",
                            "https:",
                            "https:/",
                            "https://?q",
                            "https:/#a",
                            "https://a b",
                            "https://a\nb",
                            "ftp://example.org",
                            "httpx://a",
                            "httpsx://a"}) {
        EXPECT_FALSE(WebPage::open(url)) << url;
    }
    std::string err = testing::internal::GetCapturedStderr();
    // Refusals are reported on stderr, with the refused address quoted.
    EXPECT_NE(err.find("refused to open \"http://example.org/Thaloric/CreateTLDB.php\""), std::string::npos)
        << err;
    EXPECT_NE(err.find("refused to open \"javascript:alert(1)\""), std::string::npos) << err;
    // opened equals taken exactly, so no refused address reached the launcher between the accepted
    // ones.
    EXPECT_EQ(opened, taken);
    // Clearing the launcher brings back the default opener, which the next test runs through PATH.
    WebPage::setLauncher(nullptr);
}

TEST(WebPage, RunsXdgOpenWithTheAddressAsOneArgument) {
    TempDir bin;
    const auto args = bin / "args";
    {
        ScopedEnv path("PATH", bin.path().string());
        testing::internal::CaptureStderr();
        // With no opener on PATH, open fails and the message on stderr names xdg-open.
        EXPECT_FALSE(WebPage::open("https://example.org"));  // no opener installed
        EXPECT_NE(testing::internal::GetCapturedStderr().find("xdg-open"), std::string::npos);

        // The script writes its arguments to a side file; rename it when done so the test
        // reads it whole.
        Files::writeFile(bin / "xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                               (bin / "args.partial").string() + "'\n/bin/mv '" +
                                               (bin / "args.partial").string() + "' '" + args.string() +
                                               "'\n");
        ::chmod((bin / "xdg-open").c_str(), 0755);
        // The address holds ampersands and shell syntax; the recorded argument below equals it
        // exactly, so it was passed as a single argument and not through a shell.
        EXPECT_TRUE(WebPage::open("https://example.org/a?b=1&c=$(id)"));
    }
    // The opener runs on its own: wait (boundedly) for what it writes.
    const auto until = std::chrono::steady_clock::now() + ysmar::test::kPatience;
    // This polls every 10 ms until the renamed file appears or kPatience runs out; because of the
    // rename, a file that exists is already complete.
    while (!Files::exists(args) && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(readText(args), "https://example.org/a?b=1&c=$(id)\n");
}
