#pragma once
// The front end of a real display (the window, the terminal, the page): its waits sleep until a
// frame's deadline, a key or the next timer tick while input keeps arriving, and it shows the
// game's latest picture at most once per refresh of the display. What is the same for every
// display is here once; a display overrides only what is its own: taking waiting input,
// sleeping on its events, showing a picture, tones and putting the display away.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "frontends/shared/clip_maker.hpp"
#include "frontends/shared/frame_log.hpp"
#include "frontends/shared/key_bindings.hpp"
#include "frontends/shared/player_note.hpp"
#include "machine/framebuffer.hpp"
#include "machine/frontend.hpp"
#include "machine/keys.hpp"
#include "machine/screen_words.hpp"
#include "machine/service_watcher.hpp"

namespace wh {

class PacedFrontEnd : public FrontEnd, public OffersClips {
 public:
  struct Pace {
    double refreshPeriod = 1.0 / 60.0;  // pictures go out at most this often
    double pumpInterval = 0.0;          // input is taken at most this often between waits
    // A display with no title and no room beside the picture shows the lasting line
    // (sayStatus) over the picture's corner, behind a moment's note and the victory's.
    bool statusOverPicture = false;
    // A display that shows the screen's words (sayWords) beside the picture: a change of
    // them shows the picture again. Others only keep them.
    bool showsWords = false;
    // The process's stop signals, looked at before input is taken: one ends the game as
    // closing the display would. None for a display with no signals (the page).
    bool (*stopRequested)() = nullptr;
  };

  // How the keyboard marks a key it sends.
  enum class Press {
    Typed,     // a key pressed
    Repeated,  // a held key's repeat
    Unmarked,  // either: the keyboard does not tell (a terminal)
  };

  // Holds a copy of the picture and shows it now if its turn has come, else when it comes.
  void present(const Framebuffer& picture) final;
  // Takes waiting input without waiting, and shows a held picture whose turn has come.
  void pumpEvents(KeyBuffer& keys) final;
  // The game's poll number `poll` is about to take the oldest key waiting in `keys`, if any:
  // the frame log says when that key arrived and which poll took it.
  void beforePoll(std::int64_t poll, KeyBuffer& keys) final;
  // The frame's pause: until `deadline`.
  void sleepUntil(double deadline, KeyBuffer& keys) final;
  // Until at least one key waits.
  void waitForInput(KeyBuffer& keys) final;
  // Until the tick count has moved on from `tick`.
  void waitForNextTick(std::int64_t tick, KeyBuffer& keys) final;
  double monotonicSeconds() final { return now(); }
  std::int64_t ticksSinceMidnight() final { return tick(); }
  // What the game waits through with its picture on the screen.
  void waitBegins(Wait wait) final;
  // The words on the screen, as the game's services said them last.
  void sayWords(const ScreenWords& words) final;
  // A lasting line outside the picture, behind a moment's note and the victory's.
  void sayStatus(const std::string& status) final;
  // Puts the display away (finishDisplay) and closes the frame log, once; nothing is shown
  // or waited for after it.
  void finish() final;
  // The frame log's problem, else a line for the user that could not be said.
  std::string outputLost() const final;
  // The clips the player may ask for (ClipMaker); none when null. With a maker, c during play
  // (C too) is the loop's own and never reaches the game, as P is, unless a binding gives it
  // an action.
  void offerClips(ClipRequests* maker) final { clips_ = maker; }

 protected:
  // `frameLogPath` as FrontEndOptions::frameLog: empty for no log.
  PacedFrontEnd(Pace pace, const std::string& frameLogPath);

  // What is the display's own.
  // The clock, the system's unless a display has its own: monotonic seconds, whole timer
  // ticks since midnight and the seconds until that count moves on.
  virtual double now();
  virtual std::int64_t tick();
  virtual double secondsToNextTick();
  // Everything that waits, without waiting: input into `keys`, signals. May throw
  // ProgramEnd{Closed}.
  virtual void takeInput(KeyBuffer& keys) = 0;
  // The display's own next reason to wake (a lone Esc's timeout, a held direction's repeat,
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
  // endProgram's part of the display: let tones finish, silence, restore it. Called once.
  virtual void finishDisplay() = 0;

  // A line for the user could not be said: outputLost says so.
  void messageDropped() { messageDropped_ = true; }

  // The loop's part that a display calls on: keys on their way to the game, the player's
  // pause and looking away, the notes, the picture shown again.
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

  // The words on the screen, as the game's services said them last (sayWords).
  const ScreenWords& words() const { return words_; }
  // In the victory sequence: from its first wait for the clock until the next frame's pause,
  // prompt or end screen. Meanwhile the player's note says how to leave it.
  bool inVictory() const { return victory_; }
  // A note for a moment (where a screenshot went), before the victory's.
  void flashNote(std::string text);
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
  // Why the frame log was lost; empty when it was not.
  const std::string& frameLogProblem() const { return log_.problem(); }

 private:
  // Waits until `until` or until `done()`, whichever is first.
  template <typename Done>
  void waitUntil(double until, KeyBuffer& keys, Done done);
  // Takes the display's input now (after a look at the stop signals), shows a picture whose
  // turn has come, and counts the pump from here.
  void takeInputAndShowDue(KeyBuffer& keys);
  void showIfDue(double now);
  void showHeld(double now);
  void holdWhilePaused(KeyBuffer& keys);
  void togglePause();
  void lookedAway(bool away);
  void leaveVictory();
  double nextNoteChange() const;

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
  double lastShown_;        // when the display was last asked to show
  ClipRequests* clips_ = nullptr;
  bool finished_ = false;
  bool messageDropped_ = false;
};

}  // namespace wh
