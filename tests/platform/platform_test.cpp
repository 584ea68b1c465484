/*
 * Runs stored settings, file replacement, the pictures folder and HTTP against real files in a
 * temporary folder and a server inside the test process. The settings tests write text to the
 * fixture's file, load it through StoredSettings, and often load it a second time, which tells
 * what reached the disk from what one object merely holds in memory. The URL tests are tables of
 * input and expected output for static functions. The request test sends first and then turns one
 * frame, since answers are handed over by the frame and not by the call that sends.
 */
#include "engine/core/log.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/stored_settings.h"
#include "server/server.h"
#include "support/engine_test.h"
#include "support/temporary_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class PlatformTest : public engine::test::EngineTest {
 protected:
  // Must stay declared before the path below, whose initializer reads it.
  test_support::TemporaryFolder folder;
  // Nothing here creates the folder "new", so the first write has to make it.
  const fs::path file = folder.path / "new" / "settings.json";
};

TEST_F(PlatformTest, SettingsLastAndArePrivate) {
  // A fresh object for each write: the second has to load the first one's key and keep it, or
  // "sound" would be gone from the third.
  StoredSettings(file).SetInt("sound", 0);
  StoredSettings(file).SetString("name", "Zoë");
  const StoredSettings settings(file);
  EXPECT_EQ(settings.GetInt("sound", 1), 0);
  EXPECT_EQ(settings.GetString("name"), "Zoë");
  // Text under a key that is read as a number gives the caller's fallback.
  EXPECT_EQ(settings.GetInt("name", 7), 7);
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  // One entry in the folder means that the file written aside has been renamed and not left there.
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), {}), 1);
}

TEST_F(PlatformTest, AWriteCutShortLeavesNothingBehindTheNextOne) {
  // The suffix decides what may be removed: "a8B2c1" has six characters after ".partial-", while
  // the kept names have five, another word, or something after the six.
  ReplaceFile(file, "old");
  // As a kill between the write aside and the rename leaves them; the others are not ours to remove.
  const std::string left = file.string() + ".partial-a8B2c1",
                    kept[] = {file.string() + ".partial-a8B2c", file.string() + ".backup",
                              file.string() + ".partial-a8B2c1.png"};
  ReplaceFile(left, "half");
  for (const std::string& other : kept) ReplaceFile(other, "the user's");
  // This is the replacement under test: it has to clear away the half-written neighbour of the
  // same target.
  ReplaceFile(file, "new");
  EXPECT_EQ(ReadFile(file), "new");
  EXPECT_FALSE(fs::exists(left));
  for (const std::string& other : kept) EXPECT_EQ(ReadFile(other), "the user's") << other;
}

TEST_F(PlatformTest, ADamagedSettingCostsThatSettingAlone) {
  ReplaceFile(file, R"({"deviceId": "d1", "sc": true, "sound": 0, "big": 3000000000, "half": 1.5, "list": [1],
                        "none": null, "name": "Zoë", "low": -2147483648})");
  std::vector<std::string> warnings;
  // The sink holds a reference to the local list, so the former one is put back as soon as the
  // load is over.
  const engine::LogSink before = engine::SetLogSink([&](engine::LogLevel level, std::string_view message) {
    if (level == engine::LogLevel::Warning) warnings.emplace_back(message);
  });
  const StoredSettings settings(file);
  engine::SetLogSink(before);
  // Each names the file and the line of its value.
  EXPECT_THAT(warnings, ::testing::Contains(file.string() + ":2: the stored setting \"none\" was damaged, and is back "
                                                            "to its default."));
  EXPECT_THAT(warnings, ::testing::Contains(HasSubstr(file.string() + ":1: the stored setting \"sc\"")));
  EXPECT_EQ(settings.GetString("deviceId"), "d1");
  EXPECT_EQ(settings.GetInt("sound", 1), 0);
  EXPECT_EQ(settings.GetInt("low"), -2147483648);
  EXPECT_EQ(settings.GetString("name"), "Zoë");
  // A boolean, a number too large, a fraction, a list and a null: none is an int or a text, so the
  // fallback 5 comes back and the key counts as lost.
  for (const char* lost : {"sc", "big", "half", "list", "none"}) {
    EXPECT_TRUE(settings.WasLost(lost)) << lost;
    EXPECT_EQ(settings.GetInt(lost, 5), 5) << lost;
  }
  // A key that was not in the file is not a lost one, so a caller can tell a first start from
  // damage.
  EXPECT_FALSE(settings.WasLost("sound") || settings.WasLost("deviceId") || settings.WasLost("absent"));
  // The file as a whole could be parsed, so it is not set aside.
  EXPECT_FALSE(fs::exists(file.string() + ".damaged"));
  EXPECT_EQ(StoredSettings(file).GetString("deviceId"), "d1");
  // The loss is known to the load that met it; the next load finds nothing damaged.
  EXPECT_FALSE(StoredSettings(file).WasLost("sc"));
}

TEST_F(PlatformTest, EachSettingsFileThatCannotBeParsedIsSetAsideKeepingADeviceIdThatCanStillBeRead) {
  // The order of the rows counts, because they share one folder: each finds the endings before its
  // own taken and moves on to the next number. The first text breaks off after a complete
  // deviceId, which can still be picked out; in the third the id is a number and not a text; the
  // last starts with a byte that UTF-8 does not have.
  const struct {
    const char *text, *ending, *deviceId;
  } CASES[] = {{R"({"sound": 0, "deviceId": "d1", "sc": )", ".damaged", "d1"},
               {"[1]", ".damaged2", ""},
               {R"({"deviceId": 7, "sc)", ".damaged3", ""},
               {"\xff{", ".damaged4", ""}};
  for (const auto& [text, ending, deviceId] : CASES) {
    SCOPED_TRACE(text);
    ReplaceFile(file, text);
    const StoredSettings settings(file);
    EXPECT_EQ(ReadFile(file.string() + ending), text);
    EXPECT_EQ(settings.GetString("deviceId"), deviceId);
    // An empty expected id stands for one that could not be read, and that has to be reported as
    // lost.
    EXPECT_EQ(settings.WasLost("deviceId"), *deviceId == 0);
    // True even for the first text, where "sound" is plain to see, and for "[1]", which has no
    // such key: after a failed parse the device id alone is rescued.
    EXPECT_TRUE(settings.WasLost("sound"));
    EXPECT_EQ(StoredSettings(file).GetString("deviceId"), deviceId);
  }
}

TEST_F(PlatformTest, AStoredCountNeverGoesBelowOneNorWrapsAround) {
  ReplaceFile(file, R"({"below": -7, "top": 2147483647, "text": "many", "fine": 4})");
  StoredSettings settings(file);
  // The new count is one more than the old, with the old one taken as 0 if it is negative, no
  // number or absent: -7 gives 1 and not -6, 4 gives 5. 2147483647 stays as it is, since one more
  // would overflow.
  const std::pair<const char*, int> CASES[] = {{"below", 1}, {"top", 2147483647}, {"text", 1}, {"fine", 5}, {"new", 1}};
  for (const auto& [key, count] : CASES) EXPECT_EQ(settings.AddToCount(key), count) << key;
  EXPECT_EQ(StoredSettings(file).GetInt("below"), 1);
}

TEST_F(PlatformTest, ASettingThatCannotBeSavedIsReportedAndStillHolds) {
  StoredSettings settings(file);
  // A plain file now has the folder's name, so no path below it can be created and the save has to
  // fail.
  ReplaceFile(file.parent_path(), "a file where the folder should be");
  settings.SetInt("sound", 0);
  EXPECT_EQ(settings.GetInt("sound", 1), 0);
  EXPECT_THAT(TakeErrors(), ::testing::ElementsAre(HasSubstr("not saved")));
}

TEST_F(PlatformTest, ThePicturesFolderIsTheOneThatTheDesktopNames) {
  // Without an entry the folder is Pictures in the home folder. The second text puts another key
  // first and has $HOME and a space in its value; the third is an absolute path with no line end
  // after it.
  const std::pair<const char*, fs::path> CASES[] = {
      {"", folder.path / "Pictures"},
      {"XDG_MUSIC_DIR=\"$HOME/Musik\"\nXDG_PICTURES_DIR=\"$HOME/Meine Bilder\"\n", folder.path / "Meine Bilder"},
      {"XDG_PICTURES_DIR=\"/media/photos\"", "/media/photos"}};
  for (const auto& [text, expected] : CASES) {
    // Written before the child process starts, which then finds it through HOME. The child has to
    // drop the two XDG variables, or the desktop running the tests would decide the result, and it
    // hands its verdict back as the exit code, 0 for a match.
    ReplaceFile(folder.path / ".config" / "user-dirs.dirs", text);
    // In a process of its own, so that the other tests keep their environment.
    EXPECT_EXIT(
        {
          setenv("HOME", folder.path.c_str(), 1);
          unsetenv("XDG_CONFIG_HOME");
          unsetenv("XDG_PICTURES_DIR");
          std::_Exit(Device("").picturesFolder == expected ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "")
        << text;
  }
}

TEST(Http, SpeaksPlainlyOnlyToThisMachine) {
  for (const char* url : {"http://127.0.0.1:80/a", "http://localhost", "http://[::1]:1", "https://example.invalid"}) {
    EXPECT_TRUE(Http::IsSafeUrl(url)) << url;
  }
  for (const char* url : {"http://example.invalid", "http://127.0.0.1.example.invalid",
                          "http://localhost@example.invalid", "file:///etc/passwd", "127.0.0.1", ""}) {
    EXPECT_FALSE(Http::IsSafeUrl(url)) << url;
  }
}

TEST_F(PlatformTest, AnAddressReadsWithItsLettersButKeepsEscapedWhatCannotBeSeenOrTyped) {
  // Unescaping %25 would change the meaning: "%25CE%2596" would become "%CE%96", which reads as a
  // letter the address never held. In the row that starts with %C0 the sequences look like UTF-8
  // but are not valid: an overlong form, half of a surrogate pair, and a code point beyond
  // U+10FFFF. One bad byte does not spoil its neighbours, as "%80%CE%96" shows.
  const std::pair<std::string, std::string> cases[] = {
      {"http://127.0.0.1:8470/watch/" + Http::Escape("Ζωή Анна"), "http://127.0.0.1:8470/watch/Ζωή%20Анна"},
      {"/watch/" + Http::Escape("Zoë & 李 😀"), "/watch/Zoë%20%26%20李%20😀"},
      {"/watch/%ce%96%D0%B0", "/watch/Ζа"},
      // ASCII signs, an escaped percent sign and bytes that are no letter stay as they were.
      {"/watch/%3Cb%3E%2F%25CE%2596", "/watch/%3Cb%3E%2F%25CE%2596"},
      {"/watch/%CE%ZZ%CE", "/watch/%CE%ZZ%CE"},
      {"/watch/%C0%AF%ED%A0%80%F4%90%80%80", "/watch/%C0%AF%ED%A0%80%F4%90%80%80"},
      {"/watch/%80%CE%96", "/watch/%80Ζ"},
      // A space of another script, a letter of no width, a mark that turns the text round, a byte order mark.
      {"/watch/a%C2%A0b%E2%80%8Bc%E2%80%AEd%EF%BB%BF", "/watch/a%C2%A0b%E2%80%8Bc%E2%80%AEd%EF%BB%BF"},
      {"/watch/%", "/watch/%"},
      {"", ""},
  };
  for (const auto& [url, shown] : cases) {
    EXPECT_EQ(Http::Readable(url), shown) << url;
    // What a browser sends for the text shown: every byte beyond ASCII escaped.
    std::string sent;
    // The cast matters where char is signed: a byte such as 0xCE would be negative there, count as
    // less than 0x80 and go unescaped.
    for (const char c : Http::Readable(url))
      sent += static_cast<unsigned char>(c) < 0x80 ? std::string(1, c) : Http::Escape(std::string(1, c));
    EXPECT_EQ(Http::Readable(sent), shown) << url;
  }
}

TEST_F(PlatformTest, RequestsAreAnsweredInALaterFrameOrTimeOutAndNeverReachADeadOwner) {
  // The hook holds back the answer to /slow for 600 seconds, far beyond the 0.2 that its request
  // allows, so the timeout has to end it.
  const server::Server server({.requestHook = [](const server::Request& request) {
    return server::Fault{.stall = std::chrono::seconds(request.path == "/slow" ? 600 : 0)};
  }});
  Http& http = engine.Install<Http>();
  // The test counts on this setting to bring every answer into the single frame below, the
  // timed-out one included.
  http.waitsForAnswers = true;
  std::vector<HttpResponse> answers;
  const auto keep = [&](const HttpResponse& response) { answers.push_back(response); };
  const engine::Tracked owner;
  http.Send({.url = server.Url() + "/client/inventory", .body = "{}"}, owner, keep);
  http.Send({.url = server.Url() + "/slow", .timeout = 0.2f}, owner, keep);
  http.Send({.url = "ftp://127.0.0.1"}, owner, keep);
  // The temporary owner is gone at the end of this statement, so its answer must be dropped: four
  // requests, three answers.
  http.Send({.url = server.Url()}, engine::Tracked(), keep);
  // Even the ftp address, which is refused without a server, is not answered from within Send, so
  // callers need not expect their callback to run early.
  EXPECT_TRUE(answers.empty());

  Frames(1);
  ASSERT_EQ(answers.size(), 3u);
  // The answers stand in the order of sending. The 401 shows that the first request did reach the
  // server.
  EXPECT_EQ(answers[0].status, 401);
  EXPECT_THAT(answers[1].error, HasSubstr("Timeout"));
  EXPECT_THAT(answers[2].error, HasSubstr("https"));
}

}  // namespace
}  // namespace platform
