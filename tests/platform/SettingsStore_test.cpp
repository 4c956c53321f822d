#include <gtest/gtest.h>

#include "platform/FileSettingsStore.h"
#include "platform/Files.h"
#include "platform/MemorySettingsStore.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <sys/stat.h>

#include <cstdlib>

using ysmar::platform::Files;
using ysmar::platform::FileSettingsStore;
using ysmar::platform::MemorySettingsStore;
using ysmar::platform::SettingsStore;
using ysmar::platform::SettingValue;
using ysmar::test::readText;
using ysmar::test::ScopedEnv;
using ysmar::test::TempDir;

namespace {}  // namespace

TEST(SettingsStore, RoundTripsEveryTypeAcrossTwoInstances) {
    TempDir dir;
    {
        FileSettingsStore store("settings", dir.path());
        EXPECT_FALSE(store.get("fullscreen"));  // absent, not false
        store.set("fullscreen", false);
        store.set("battle_speed", 36);
        store.set("bgm_vol", 1.0);  // a whole Float stays a Float
        store.set("sfx_vol", 0.4);
        store.set("tldb_user", "Ana & \"Bo\"\n");
        store.set("help", 2);
        store.set("help", 3);  // the later value wins
        ASSERT_TRUE(store.flush());
    }
    FileSettingsStore again("settings", dir.path());
    EXPECT_EQ(again.get("fullscreen"), SettingValue(false));
    EXPECT_EQ(again.get("battle_speed"), SettingValue(36));
    EXPECT_EQ(again.get("bgm_vol"), SettingValue(1.0));
    EXPECT_EQ(again.get("sfx_vol"), SettingValue(0.4));
    EXPECT_EQ(again.getString("tldb_user"), "Ana & \"Bo\"\n");
    EXPECT_EQ(again.getInt("help"), 3);
    EXPECT_FALSE(again.get("tldb_pass"));

    // Typed reads: another type reads as absent; an Int serves as a Float.
    EXPECT_FALSE(again.getInt("fullscreen"));
    EXPECT_FALSE(again.getBool("battle_speed"));
    EXPECT_EQ(again.getFloat("battle_speed"), 36.0);
    EXPECT_FALSE(again.getInt("bgm_vol"));
}

TEST(SettingsStore, RemoveAndUnflushedChanges) {
    TempDir dir;
    {
        FileSettingsStore store("settings", dir.path());
        store.set("tldb_user", "ana");
        store.set("tldb_pass", "5f4dcc3b5aa765d61d8327deb882cf99");
        store.flush();
        store.remove("tldb_pass");
        store.remove("never_there");
        EXPECT_FALSE(store.get("tldb_pass"));
        EXPECT_TRUE(store.flush());
        store.set("help", 4);  // never flushed
    }
    FileSettingsStore again("settings", dir.path());
    EXPECT_EQ(again.getString("tldb_user"), "ana");
    EXPECT_FALSE(again.get("tldb_pass"));
    EXPECT_FALSE(again.get("help"));
}

TEST(SettingsStore, FileIsOwnerOnlyInItsOwnFolder) {
    TempDir dir;
    const auto folder = dir / "config" / "thaloric";
    FileSettingsStore store("settings", folder);
    store.set("tldb_user", "ana");
    ASSERT_TRUE(store.flush());
    struct stat st {};
    ASSERT_EQ(::stat(store.path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(store.path(), folder / "settings.json");
}

TEST(SettingsStore, ADamagedFileIsKeptAsideByteForByteAndTheStoreStartsEmpty) {
    const std::string good = R"({"battle_speed": 20, "fullscreen": false, "tldb_user": "kel"})";
    struct Case {
        const char* what;
        std::string content;
    };
    const Case cases[] = {
        {"cut in half", good.substr(0, good.size() / 2)},
        {"not an object", "[1, 2, 3]"},
        {"not JSON", "\xff\xfe garbage"},
        {"bad UTF-8 in a string", "{\"tldb_user\": \"k\xc3\"}"},
        {"a 10 MB string", R"({"fullscreen": false, "x": ")" + std::string(10'000'000, 'a') + "\"}"},
        {"a long address past the size cap",
         R"({"tldb_url": "http://)" + std::string(1'100'000, 'h') + "/\"}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const auto file = dir / "settings.json";
        Files::writeFile(file, c.content);
        Files::writeFile(dir / "settings.json.damaged-1", std::string("an older casualty"));

        FileSettingsStore store("settings", dir.path());
        EXPECT_FALSE(store.contains("fullscreen"));
        EXPECT_FALSE(store.contains("tldb_url"));
        ASSERT_TRUE(store.unreadable());
        EXPECT_EQ(store.unreadable()->file, file);
        EXPECT_EQ(store.unreadable()->keptAs, dir / "settings.json.damaged-2");
        EXPECT_FALSE(Files::exists(file));
        EXPECT_EQ(readText(dir / "settings.json.damaged-1"), "an older casualty");
        EXPECT_TRUE(readText(dir / "settings.json.damaged-2") == c.content);  // not printed: 10 MB

        store.set("fullscreen", true);
        ASSERT_TRUE(store.flush());
        FileSettingsStore again("settings", dir.path());
        EXPECT_EQ(again.getBool("fullscreen"), true);
        EXPECT_FALSE(again.unreadable());
        EXPECT_TRUE(readText(dir / "settings.json.damaged-2") == c.content);
    }
    // A first run and a sound file are not damage.
    TempDir dir;
    EXPECT_FALSE(FileSettingsStore("settings", dir.path()).unreadable());
    Files::writeFile(dir / "settings.json", good);
    EXPECT_FALSE(FileSettingsStore("settings", dir.path()).unreadable());
}

TEST(SettingsStore, AFailedFlushIsReportedAndTheValuesStay) {
    TempDir dir;
    Files::writeFile(dir / "in-the-way", std::string("a file where the folder should be"));
    FileSettingsStore store("settings", dir / "in-the-way");
    store.set("help", 2);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.flush());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("settings: cannot save"), std::string::npos);
    EXPECT_EQ(store.getInt("help"), 2);
}

TEST(SettingsStore, ValuesOfOtherJsonTypesReadAsAbsentAndAreWrittenBackAsTheyWere) {
    TempDir dir;
    Files::writeFile(dir / "settings.json",
                     std::string(R"({"help": 2, "odd": [1, {"a": "b"}], "obj": {"k": [true]}, "none": null,)"
                                 R"( "gone": [], "big": 1e300, "huge": 99999999999})"));
    {
        FileSettingsStore store("settings", dir.path());
        EXPECT_FALSE(store.unreadable());
        EXPECT_EQ(store.getInt("help"), 2);
        for (const char* key : {"odd", "obj", "none", "gone"}) {
            EXPECT_FALSE(store.get(key)) << key;
            EXPECT_TRUE(store.contains(key)) << key;
        }
        EXPECT_FALSE(store.contains("never"));
        EXPECT_EQ(store.getFloat("big"), 1e300);
        EXPECT_EQ(store.getFloat("huge"), 99999999999.0);  // too big for an Int, kept as a Float
        EXPECT_FALSE(Files::exists(dir / "settings.json.damaged-1"));

        store.set("help", 3);
        store.set("obj", 7);  // set or removed, a kept value goes like any other
        store.remove("gone");
        ASSERT_TRUE(store.flush());
    }
    FileSettingsStore again("settings", dir.path());
    EXPECT_EQ(again.getInt("help"), 3);
    EXPECT_EQ(again.getInt("obj"), 7);
    EXPECT_FALSE(again.contains("gone"));
    EXPECT_TRUE(again.contains("odd"));
    EXPECT_TRUE(again.contains("none"));
    const std::string text = readText(dir / "settings.json");
    EXPECT_NE(text.find(R"("odd": [)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("a": "b")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("none": null)"), std::string::npos) << text;
}

TEST(SettingsStore, OpenUsesTheConfigFolderOrAnInstalledOpener) {
    TempDir dir;
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", dir.path().c_str());
        EXPECT_EQ(FileSettingsStore::defaultFolder(), dir / "thaloric");
        auto store = SettingsStore::open("settings");
        store->set("help", 1);
        ASSERT_TRUE(store->flush());
        EXPECT_TRUE(Files::exists(dir / "thaloric" / "settings.json"));
    }
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
        ScopedEnv home("HOME", dir.path().c_str());
        EXPECT_EQ(FileSettingsStore::defaultFolder(), dir / ".config" / "thaloric");
        ScopedEnv relative("XDG_CONFIG_HOME", "relative/folder");  // not absolute: ignored
        EXPECT_EQ(FileSettingsStore::defaultFolder(), dir / ".config" / "thaloric");
    }

    auto memory = std::make_shared<MemorySettingsStore>();
    SettingsStore::setOpener([&](const std::string&) { return memory; });
    EXPECT_EQ(SettingsStore::open("settings"), memory);
    SettingsStore::setOpener(nullptr);

    for (const char* bad : {"", "../settings", "a/b", "settings.json"}) {
        EXPECT_THROW(SettingsStore::open(bad), std::invalid_argument) << bad;
    }
}

TEST(SettingsStore, MemoryStoreRecordsFlushes) {
    MemorySettingsStore store;
    store.set("bgm_vol", 0.5);
    EXPECT_TRUE(store.flushed().empty());
    store.flush();
    store.set("bgm_vol", 0.25);
    store.flush();
    EXPECT_EQ(store.flushCount(), 2);
    EXPECT_EQ(store.flushed().at("bgm_vol"), SettingValue(0.25));
}
