// One game session: the game's root put together on a platform's services in a display runtime,
// and what a player does to it (taps, keys, Back, the application going to the background and
// coming back), the same for the window, the automation mode and the browser. Each of them owns
// its runtime and platform and feeds the session its input; the session decides what the input
// does, so that Back and the advert cards are arbitrated, and targets named, in one place.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Window.h"
#include "platform/Platform.h"
#include "shell/GameRoot.h"

namespace sowar {

using Levels = std::vector<std::shared_ptr<const LevelData>>;

// The number at the start of a target's part ("12", " 3", "+4", "7th" reads 7); nothing when it
// starts with no digits, is negative or does not fit. Never throws: the browser's build catches no
// exceptions, and a malformed target must answer "no such component", not end the page.
std::optional<std::size_t> targetNumber(std::string_view text);

class GameSession {
 public:
  // The game's root on `services` in the runtime's stage, with `adsOverlay` (where the platform
  // shows its advert cards; null when it draws none) above it, and its first initialisation run.
  GameSession(eng::Runtime& runtime, const plat::Services& services, Levels levels, eng::NodePtr adsOverlay = nullptr);
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  GameRoot& root() { return *root_; }
  // Takes the root out of the stage (its screens' closing steps run): the session's end.
  void end();

  // A press, drag, tap, key or lifecycle change from a window or a page (a Quit is the caller's
  // own); anything else (resized, shown again, woken) only asks for a drawing.
  void handle(const eng::InputEvent& event);
  // The Back key, as a phone delivers it: a full-screen advert's card takes it before the game
  // sees it; else the game's screens; when none of them cancelled it, the system's own Back ends
  // the application (exit code 0). Returns whether an advert's card took it.
  bool back();
  // Any other key: the game's key handlers, then the open puzzle screen types it (an Arabic
  // letter onto its tile, Backspace gives the last letter back).
  void key(int code);
  // The application comes to the foreground (Activate) or leaves it (Deactivate).
  void notify(eng::Notice notice);
  // The window is being closed: it leaves the foreground first when it was in front, as a phone
  // does before it ends an application, so that the backup rule applies.
  void closing(bool inFront);

  // A component named as the automation protocol names it: "root", "stage:7" (the selector's
  // button of stage 7), "cell:2:0" (cell 0 of word 2 on the open puzzle screen), or a path of
  // instance names from the root ("titleButtons/play_btn"); null when there is none.
  eng::Node* resolve(const std::string& target);
  // Word W (from 1) of the open puzzle screen, W as a target writes it ("3"); null when no puzzle
  // is open or it has no such word.
  const PuzzleWord* word(std::string_view number) const;

 private:
  void dispatch(eng::Notice notice);
  eng::Node* stageButton(const std::string& stage);
  eng::Node* cell(std::string_view wordAndIndex) const;

  eng::Runtime& runtime_;
  plat::Services services_;
  std::shared_ptr<GameRoot> root_;
};

}  // namespace sowar
