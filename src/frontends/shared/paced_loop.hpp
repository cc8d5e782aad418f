#pragma once
// The waiting shared by the real front ends (the window, the terminal): sleep until a frame's
// deadline, a key or the next timer tick while input keeps arriving, and show the game's
// latest picture at most once per refresh of the display. A front end plugs in what is its
// own, as a Host: its clock, taking waiting input, sleeping on its events, showing a picture.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "frontends/shared/frame_log.hpp"
#include "frontends/shared/key_bindings.hpp"
#include "frontends/shared/player_note.hpp"
#include "machine/framebuffer.hpp"
#include "machine/keys.hpp"
#include "machine/screen_words.hpp"
#include "machine/service_watcher.hpp"

namespace wh {

class ClipRequests;

class PacedLoop {
 public:
  class Host {
   public:
    virtual ~Host() = default;

    // The clock, the system's unless a host has its own: monotonic seconds, whole timer
    // ticks since midnight and the seconds until that count moves on.
    virtual double now();
    virtual std::int64_t tick();
    virtual double secondsToNextTick();

    // Everything that waits, without waiting: input into `keys`, signals. May throw
    // ProgramEnd{Closed}.
    virtual void takeInput(KeyBuffer& keys) = 0;
    // The host's own next reason to wake (a lone Esc's timeout, a held direction's repeat,
    // a look at its signals); infinity when it has none.
    virtual double nextWake(double now);
    // Sleeps until `wake` (monotonic seconds, perhaps infinity) or until input arrives,
    // whichever is first; what arrives may go into `keys` at once or at the next takeInput.
    virtual void waitForEvents(double wake, KeyBuffer& keys) = 0;
    // Puts the picture on the display: the bytes that took, or nothing when the display
    // already showed it and nothing had to go (the refresh's turn is not used up then).
    virtual std::optional<std::size_t> show(const Framebuffer& picture) = 0;
    // Whether the display has room outside the picture for the player's note (noteBeside);
    // without it the note goes over the picture for a while.
    virtual bool roomBesidePicture() { return false; }
  };

  struct Pace {
    double refreshPeriod = 1.0 / 60.0;  // pictures go out at most this often
    double pumpInterval = 0.0;          // input is taken at most this often between waits
    // A display with no title and no room beside the picture shows the lasting line
    // (sayStatus) over the picture's corner, behind a moment's note and the victory's.
    bool statusOverPicture = false;
  };

  // `frameLogPath` as FrontEndOptions::frameLog: empty for no log.
  PacedLoop(Host& host, Pace pace, const std::string& frameLogPath);

  // Holds a copy of the picture and shows it now if its turn has come, else when it comes.
  void present(const Framebuffer& picture);
  // Takes waiting input without waiting, and shows a held picture whose turn has come.
  void pump(KeyBuffer& keys);
  // The frame's pause: until `deadline`.
  void sleepUntil(double deadline, KeyBuffer& keys);
  // Until at least one key waits.
  void waitForInput(KeyBuffer& keys);
  // Until the tick count has moved on from `tick`.
  void waitForNextTick(std::int64_t tick, KeyBuffer& keys);

  // How the keyboard marks a key it sends.
  enum class Press {
    Typed,     // a key pressed
    Repeated,  // a held key's repeat
    Unmarked,  // either: the keyboard does not tell (a terminal)
  };

  // Every key from a front end's keyboard goes by here on its way to the game's buffer, where
  // the player's bindings make it the key of its action (KeyBindings::meaning); true when it
  // went in. During play a key bound to the pause (P by default) is the loop's own and never
  // reaches the game: it toggles the pause (a held key's repeats do nothing). At a prompt
  // every key is typed, the pause's among them. `arrived` is when the key came (monotonic
  // seconds; now when not given), for the frame log.
  bool enter(const Key& key, Press press, KeyBuffer& keys, std::optional<double> arrived = std::nullopt);
  // A key of the game's own, from what has no keyboard of its bindings (a gamepad, a touch
  // button): Esc ends any pause and goes on to the game, so that it quits at once. A held
  // key's repeat enters only while no earlier copy of it waits, so a held key never queues up
  // ahead of the game and stops when it is let go; an unmarked key is taken for a repeat
  // during play when it is the last key that went in.
  bool enterGameKey(const Key& key, Press press, KeyBuffer& keys, std::optional<double> arrived = std::nullopt);
  // The player's keys, today's until set.
  void bindKeys(const KeyBindings& bindings) { bindings_ = bindings; }
  const KeyBindings& bindings() const { return bindings_; }
  // The game's poll number `poll` is about to take the oldest key waiting in `keys`, if any
  // (FrontEnd::beforePoll): the frame log says when that key arrived and which poll took it.
  void polling(std::int64_t poll, const KeyBuffer& keys);
  // The clips the player may ask for (ClipMaker); none when null. With a maker, c during play
  // (C too) is the loop's own and never reaches the game, as P is, unless a binding gives it
  // an action.
  void offerClips(ClipRequests* maker) { clips_ = maker; }
  // The clip key (the window's F10, c during play): a clip of the last seconds of play, made
  // beside the game; a note says it is being made, and then where it went.
  void clipKey();
  // A pause key that is no key of the game's (the window's Pause, the page's pause button):
  // toggles the pause during play, does nothing at a prompt.
  void pauseKey();
  // Whether the player looked away: the display hidden (minimised, a tab in the background)
  // or the keyboard's focus gone elsewhere. Either holds the game like the player's pause.
  // Only a change counts, so a front end may report its state as often as it likes.
  void setHidden(bool hidden);
  void setFocused(bool focused);

  // The player's pause and looking away hold the game inside a frame's wait, between two
  // frames, until both are over; meanwhile the display shows "Paused" over the held picture.
  // Input is still taken, so that closing the window or a stop signal still ends the program.
  bool paused() const { return playerPaused_ || away_; }
  // From a wait for a key (a prompt: keys are typed, P among them) to the next frame's wait.
  bool typing() const { return typing_; }

  // The words on the screen, as the game's services said them last; the display shows them
  // again (FrontEnd::sayWords).
  void sayWords(const ScreenWords& words);
  const ScreenWords& words() const { return words_; }
  // What the game waits through with its picture on the screen (FrontEnd::waitBegins).
  void waitBegins(Wait wait);
  // In the victory sequence: from its first wait for the clock until the next frame's pause,
  // prompt or end screen. Meanwhile the player's note says how to leave it.
  bool inVictory() const { return victory_; }
  // A note for a moment (where a screenshot went), before the victory's.
  void flashNote(std::string text);
  // A lasting line outside the picture (FrontEnd::sayStatus), behind a moment's note and the
  // victory's.
  void sayStatus(std::string status);
  // The note that stands outside the picture now, for a display with room there; empty when
  // there is none.
  std::string noteBeside();
  // The same for a title or a whole row of text: through the victory the lasting line (a
  // replay's place) stays, before "Esc: end".
  std::string noteAndStatus();

  // The display lost what it showed: show the held picture again at its next turn...
  void showAgain() { pending_ = true; }
  // ...or at once, whatever the turn.
  void showNow();
  void setRefreshPeriod(double seconds) { pace_.refreshPeriod = seconds; }
  // The picture the game presented last.
  const Framebuffer& picture() const { return held_; }
  // Closes the frame log; the loop is not used after this.
  void finish() { log_.close(); }
  // Why the frame log was lost; empty when it was not.
  const std::string& frameLogProblem() const { return log_.problem(); }

 private:
  // Waits until `until` or until `done()`, whichever is first.
  template <typename Done>
  void waitUntil(double until, KeyBuffer& keys, Done done);
  // Takes the front end's input now, shows a picture whose turn has come, and counts the
  // pump from here.
  void takeInputAndShowDue(KeyBuffer& keys);
  void showIfDue(double now);
  void show(double now);
  void holdWhilePaused(KeyBuffer& keys);
  void togglePause();
  void lookedAway(bool away);
  void leaveVictory();
  double nextNoteChange() const;

  Host& host_;
  Pace pace_;
  FrameLog log_;
  Framebuffer held_{};
  bool pending_ = false;  // held_ still to be shown
  double nextShow_;       // the display's next turn for a picture
  double lastPump_;
  bool typing_ = true;  // the game starts at its prompt
  bool playerPaused_ = false;
  bool hidden_ = false;   // as last reported
  bool focused_ = true;   // away only once the focus has gone
  bool away_ = false;     // hidden or without the focus, unless a key showed the player back
  Key lastEntered_;       // the last key that went into the buffer
  std::deque<double> arrivals_;  // of the keys entered that may still wait, oldest first (logged)
  ScreenWords words_;
  bool victory_ = false;
  KeyBindings bindings_;
  PlayerNote victoryNote_;  // "Esc: end", with the end's keys
  PlayerNote flash_;        // a screenshot's name, for a moment
  std::string status_;      // FrontEnd::sayStatus
  double lastShown_;        // when the host was last asked to show
  ClipRequests* clips_ = nullptr;
};

}  // namespace wh
