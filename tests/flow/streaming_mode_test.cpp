/*
 * Plays a streamer's game together with viewers, who come either through a real page in a browser
 * or through the script's viewer command. The fixture signs in and starts a run; the tests then
 * kill the runner and follow the vote to a revival, to the end of the run or through the loss of
 * the server. The last test works without the fixture, because it signs in under another name and
 * checks the channel's address.
 */
#include "foundation/profile/player.h"
#include "platform/services/streaming_account.h"
#include "support/browser.h"
#include "support/game_test.h"

namespace TarvelonRunner::test {
namespace {

/// A streamer who has signed in as "Ann" and is running.
class StreamingModeTest : public GameTest {
 protected:
  // Leaves each test in the middle of a run with the autopilot on, so the runner keeps going until
  // a test kills it.
  StreamingModeTest() {
    Boot();
    // Set before the run starts, so that it does not open with the lessons for a new player.
    Tarvelon::Player()->SetRunningTutorialDone(true);
    Play(R"(wait 4
            tap menu_main_streamButton
            wait 1
            type Ann
            tap signIn_submitButton
            wait-until mode == CHALLENGE 5
            wait 1
            tap tutorial_closeButton
            wait 4
            tap menu_main_playButton
            autopilot on
            wait 3)");
  }
};

// Follows one viewer through the page and the game in turn: find the channel, join, send a threat,
// vote. Each side is waited for before the other goes on.
TEST_F(StreamingModeTest, AViewerInABrowserSendsAnAnvilAndRevivesTheRunner) {
  test_support::Browser viewer;
  viewer.Open(driver.ServerUrl() + "/watch");
  viewer.Click("a.channel");
  viewer.WaitForText("A run is on!");
  viewer.Click("#name");
  // The name holds markup, a format placeholder and a letter outside ASCII; the page and the
  // game's banner must both show it exactly as typed.
  viewer.Type("<b>{0}</b> Zoë");
  viewer.Click("#join button");
  viewer.Click("button[value=ANVIL]");
  viewer.WaitForText("<b>{0}</b> Zoë");

  Play(R"(wait-until text:Banner/Sender == "<b>{0}</b> Zoë" 90
          wait-until active:anvil == true 30
          autopilot off
          kill
          wait-until state == RESPAWN_VOTE 10
          wait 1)");
  // The vote is open only while the game is in RESPAWN_VOTE, which the script above has waited
  // for.
  viewer.Click("#vote-yes");
  viewer.WaitForText("Your vote is in");
  // The revived runner first has to land, and is still immune then.
  Play(R"(wait-until state == RUNNING 40
          wait-until movementState == ON_GROUND_STATE 5
          expect immune == true)");
  viewer.WaitForText("Last vote: revived!");
}

// A single vote against is enough here, as nobody else votes: the run is counted and the game
// returns to the menu.
TEST_F(StreamingModeTest, ANoVoteEndsTheRun) {
  Play(R"(kill
          wait-until state == RESPAWN_VOTE 10
          wait 1
          viewer Bo no
          wait-until runs == 1 40
          wait-until state == MAIN_MENU 20)");
}

TEST_F(StreamingModeTest, AViewerWaitsOutTheMenuBetweenRunsWithoutLosingTheirPlace) {
  test_support::Browser viewer;
  // Opens the channel by its own address, without going through the list of channels.
  viewer.Open(driver.ServerUrl() + "/watch/Ann");
  viewer.Click("#name");
  viewer.Type("Bo");
  viewer.Click("#join button");
  viewer.WaitForText("Send a threat");
  Play(R"(kill
          wait-until state == RESPAWN_VOTE 10
          wait 1
          viewer Cy no
          wait-until state == MAIN_MENU 40
          wait 61)");
  viewer.WaitForText("The streamer is away");
  // The page offers the threats again although the viewer has not joined a second time.
  viewer.WaitForText("Send a threat");
}

// The only vote is in favour, but the server is gone before it can count. The run must still be
// counted, and the game then leaves the scene and loads it anew.
TEST_F(StreamingModeTest, AServerThatDiesDuringTheVoteEndsTheRunToo) {
  Play(R"(kill
          wait-until state == RESPAWN_VOTE 10
          wait 1
          viewer Bo yes
          server stop
          wait-until runs == 1 40
          wait-until scene == NONE 20
          wait-until scene == PLAY_SCENE 20)");
}

TEST(StreamingAddressTest, AViewerReachesTheChannelByTheAddressShownOrByTheOneThatTheGameOpens) {
  // The scenario works on the driver, so the driver is declared first and outlives it.
  playtest::Driver driver{playtest::Driver::Options()};
  playtest::Scenario scenario{driver};
  for (const char* line : {"wait-until tappable:menu_main_streamButton == true", "wait 0.5",
                           "tap menu_main_streamButton", "wait 1", "type \"Ζωή Анна\"", "wait 0.2"}) {
    scenario.PlayLine(line);
  }
  const std::string shown = scenario.Read("text:SignInAddress").AsString();
  // Only the space is escaped, as %20, while the Greek and Cyrillic letters stay readable in the
  // address shown.
  ASSERT_EQ(shown, driver.ServerUrl() + "/watch/Ζωή%20Анна");
  for (const char* line : {"tap signIn_submitButton", "wait-until mode == CHALLENGE 5"}) scenario.PlayLine(line);

  int viewers = 0;
  // The address on screen and the one the game opens may be written differently, so each has to
  // lead to the same channel.
  for (const std::string& address : {shown, platform::StreamingAccount::ChannelUrl("Ζωή Анна")}) {
    // A new browser for each address, so the second viewer has to join from the start, under a
    // name of its own.
    test_support::Browser viewer;
    viewer.Open(address);
    viewer.WaitForText("Ζωή Анна");
    viewer.Click("#name");
    viewer.Type("Viewer " + std::to_string(++viewers));
    viewer.Click("#join button");
    viewer.WaitForText("Send a threat");
  }
  driver.StopGame();
}

}  // namespace
}  // namespace TarvelonRunner::test
