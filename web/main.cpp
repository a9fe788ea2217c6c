// The game in the browser: the window's game session (shell/GameSession: the game put together,
// Back and the advert cards arbitrated, targets named as the window and the automation mode have
// them) on the browser's platform, driven by the page's animation frames
// (emscripten_set_main_loop_arg) instead of a blocking event loop. Everything runs on the page's
// main thread: the set-up, then one call of frame() per animation frame, which handles the
// input, runs the display frames that are due (30 a second while something animates) and draws
// only when something changed. The canvas keeps its drawing buffer (the
// page asks for it), so it shows the last frame for as long as nothing new is drawn.
//
// Idle, the loop stops: when nothing animates, nothing is posted and nothing is left to draw,
// no animation frame is asked for at all, as the window sleeps in its event wait. Input,
// visibility, resizing (the page's listeners, see pre.js), something posted (a timer's end, the
// sound's settling, an advert's event) or a picture that arrived start it again.
//
// The stage pictures other than the first stage's are not in the start-up package: the page
// fetches each when it is first drawn (Module.sowarNeedPicture) and writes it under
// /assets/pictures; their sizes come with the package (pictures.json), so the puzzle screen is
// laid out as usual meanwhile. The page gives the canvas the stage's shape and shows around it
// the colours of the ground of the screen in front (Module.sowarGround, index.html).
//
// As in the window, the writes of one event (a tap, a key, a frame's timers) reach the page's
// storage together, once it has run: a store flushed several times by one event is written once.
//
// Back is the browser's own back (the page turns it into the Back key, see pre.js) and Escape.
// There is nothing to exit to: Back on the title screen does nothing, except that the browser's
// back then goes back in the browser's history, out of the game; the game's other exits load
// the page again (a phone's application starts afresh at its title).
#include <SDL.h>
#include <emscripten.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/BetweenFrames.h"
#include "engine/Clip.h"
#include "engine/MadeAhead.h"
#include "platform/FileIo.h"
#include "engine/Shapes.h"
#include "engine/Render.h"
#include "engine/SdlCanvas.h"
#include "engine/Window.h"
#include "platform/DesktopAds.h"
#include "platform/Services.h"
#include "platform/Web.h"
#include "puzzle/GridCell.h"
#include "puzzle/PuzzleScreen.h"
#include "shell/Game.h"

// The page fetches the picture and calls sowar_picture_arrived() once it is in the file system.
EM_JS(void, sowar_need_picture, (const char* name), {
  if (Module.sowarNeedPicture) Module.sowarNeedPicture(UTF8ToString(name));
});

// The colours of the ground of the screen in front, 0xRRGGBB, above and below the stage.
EM_JS(void, sowar_ground, (int top, int bottom), {
  if (Module.sowarGround) Module.sowarGround(top, bottom);
});

namespace {

struct Game {
  std::unique_ptr<eng::Runtime> runtime;
  eng::NodePtr overlay;
  std::unique_ptr<plat::WebPlatform> platform;
  std::unique_ptr<sowar::GameSession> session;
  std::unique_ptr<eng::Window> window;
  double next = 0;  // when the next display frame is due (ms, emscripten_get_now)
  // What the next screen's first frames draw, made while the display waits: the selector's on
  // the title, on the selector the puzzle screen's of the stage it offers (each stage once).
  eng::MadeAhead selectorAhead, stageAhead;
  std::string stageMadeAhead;
};

Game* game = nullptr;
constexpr double kFrameMs = 1000.0 / sowar::kFps;
constexpr double kAheadMs = 6;  // what an idle animation frame spends on making things ahead
bool paused = false;   // the main loop stopped while idle
bool yielded = false;  // another tab took the game over: the loop stays stopped

// Starts the stopped main loop again; its next animation frame handles what woke it.
void wake() {
  if (!paused || yielded) return;
  paused = false;
  emscripten_resume_main_loop();
}

// What the animation frames cost (web/bench.mjs reads it): the time spent in each call of
// frame(), and whether it drew.
struct FrameCost {
  double ms;
  bool drew;
};
std::vector<FrameCost> costs;

// The Back key; returns whether the game asked to exit (it was on the title screen). A
// full-screen advert's card takes it before the game sees it, as on a phone (the session decides).
bool back(Game& g) {
  g.runtime->newMoment();
  if (g.session->back()) return false;
  g.platform->stores.flushPending();
  return g.platform->lifecycle.takeExit().has_value();
}

void handle(Game& g, const eng::InputEvent& ev) {
  const auto* key = std::get_if<eng::KeyPress>(&ev);
  if (key && key->code == eng::KeyBack) {
    if (back(g)) g.platform->log.line("Back on the title screen: nothing to exit to");
  } else {
    g.session->handle(ev);
  }
}

void present(Game& g) {
  g.window->present(g.runtime->stage());
  g.runtime->clearDirty();
  const eng::SdlCanvas& canvas = g.window->canvas();
  if (canvas.outputDrawn()) EM_ASM({ if (Module.sowarDrew) Module.sowarDrew(); });  // web/bench.mjs times it
  // The page around the canvas in the colours the bars would have: told when they change.
  auto rgb = [](eng::Color c) { return static_cast<int>(c.r) << 16 | static_cast<int>(c.g) << 8 | c.b; };
  static int top = -1, bottom = -1;
  if (rgb(canvas.barsTop()) != top || rgb(canvas.barsBottom()) != bottom) {
    top = rgb(canvas.barsTop());
    bottom = rgb(canvas.barsBottom());
    sowar_ground(top, bottom);
  }
}

// A little more of what Game's selectorAhead and stageAhead make, in an animation frame in which
// nothing else is to be done; whether more is left for the next.
bool makeAhead(Game& g) {
  sowar::GameRoot& root = g.session->root();
  if (root.atTitle()) return g.selectorAhead.step(g.window->canvas(), kAheadMs);
  std::string stage = root.stageOffered();
  if (stage.empty()) return false;
  if (stage != g.stageMadeAhead) {
    g.stageMadeAhead = stage;
    g.stageAhead.start(root.stageAhead(stage));
  }
  return g.stageAhead.step(g.window->canvas(), kAheadMs);
}

void frame(void* arg) {
  Game& g = *static_cast<Game*>(arg);
  const double start = emscripten_get_now();
  bool drew = false;
  while (auto ev = g.window->poll(0)) {
    g.runtime->newMoment();
    handle(g, *ev);
  }
  g.runtime->newMoment();
  if (g.platform->queue.drain()) g.runtime->flushInit();
  double now = emscripten_get_now();
  bool ticked = false;
  if (now >= g.next) {
    if (g.runtime->animating()) g.runtime->tick();
    ticked = true;
    // Due every 1/30 s on average, whatever the display's rate; after a pause, from now.
    g.next = g.next + kFrameMs < now ? now + kFrameMs : g.next + kFrameMs;
  }
  // What this frame's events and timers wrote reaches the storage together, before it is shown.
  g.platform->stores.flushPending();
  // The game's other exits (the final victory, the end of a restore) end a phone's application,
  // which starts afresh at its title the next time: here the page loads again, once every save
  // is written to IndexedDB.
  if (g.platform->lifecycle.takeExit()) {
    g.platform->log.line("exit: the page starts again");
    EM_ASM({
      var again = function() {
        var s = Module.sowarPersist;
        if (s && (s.running || s.again)) setTimeout(again, 20);
        else location.reload();
      };
      again();
    });
  }
  {
    // Between two of the game's frames, the animation frame draws what glides where it stands by
    // now: motion at the display's rate, the game's frames kept at 30 a second.
    std::optional<eng::BetweenFrames> between;
    if (!ticked) between.emplace(*g.runtime, static_cast<float>(1 - (g.next - now) / kFrameMs));
    if (g.runtime->dirty()) {
      present(g);
      drew = true;
    }
  }
  bool idle = !g.runtime->animating() && !g.runtime->dirty() && !g.platform->queue.pending();
  // While the title or the selector waits, each animation frame makes a little more of what the
  // next screen's first frames draw, until all of it is made (the loop then stops as usual).
  bool making = idle && !yielded && makeAhead(g);
  if (costs.size() < 100000) costs.push_back({emscripten_get_now() - start, drew});
  if (!making && (yielded || idle)) {
    paused = true;
    emscripten_pause_main_loop();
  }
}

// The sizes of the pictures fetched later, from the package's pictures.json
// ({"img2": [800, 600], ...}); nothing when it is not there (every picture is then in it).
void tellLaterPictures(const std::string& file) {
  std::optional<std::string> text = plat::io::readAll(file);
  if (!text) return;
  nlohmann::json table = nlohmann::json::parse(*text, nullptr, false);
  if (!table.is_object()) return;
  for (const auto& [name, size] : table.items())
    if (size.is_array() && size.size() == 2 && size[0].is_number() && size[1].is_number())
      eng::tellPictureSize(name, {size[0].get<float>(), size[1].get<float>()});
  eng::setMissingPictureHook([](std::string_view asset) {
    std::string name(asset);
    sowar_need_picture(name.c_str());
  });
}

}  // namespace

extern "C" {

// The browser's back: the Back key. Returns 1 when the game was on the title screen (the page
// then goes back in the browser's history), else 0.
EMSCRIPTEN_KEEPALIVE int sowar_back() { return game && back(*game) ? 1 : 0; }

// The page was shown again, resized or its canvas disturbed: draw at the next animation frame.
EMSCRIPTEN_KEEPALIVE void sowar_redraw() {
  if (!game) return;
  game->runtime->markDirty();
  game->window->canvas().showAgain();  // presented even if nothing in it changed
  wake();
}

// Something happened that the game must see (input, the page shown again, a resize): the main
// loop runs again if it was stopped.
EMSCRIPTEN_KEEPALIVE void sowar_wake() { wake(); }

// Another tab took the game over: this one stops for good (the page offers to reload).
EMSCRIPTEN_KEEPALIVE void sowar_pause() { yielded = true; }

// A picture the game asked for is now in the file system: the next frame draws it, whole.
EMSCRIPTEN_KEEPALIVE void sowar_picture_arrived() {
  if (!game) return;
  game->window->canvas().forgetFrame();
  game->runtime->markDirty();
  wake();
}

// The cost of every animation frame so far, as JSON {"ms":[...],"drew":[...]}; the record
// starts afresh.
EMSCRIPTEN_KEEPALIVE const char* sowar_frame_costs() {
  static std::string answer;
  nlohmann::json ms = nlohmann::json::array(), drew = nlohmann::json::array();
  for (const FrameCost& c : costs) {
    ms.push_back(c.ms);
    drew.push_back(c.drew);
  }
  costs.clear();
  answer = nlohmann::json{{"ms", ms}, {"drew", drew}}.dump();
  return answer.c_str();
}

// For the browser tests: where a component of the game is drawn, in stage units, as JSON
// ({"x","y","w","h","shown","text","frame"}: frame 0 for what is not a clip; null when there is
// no such component). The target is one the automation protocol names (GameSession::resolve: a
// path of instance names from the game's root, "root", "stage:N", "cell:W:I"); "word:W" gives
// the word's letters and, for each of its cells, its name, whether it holds a letter and whether
// it is locked.
EMSCRIPTEN_KEEPALIVE const char* sowar_where(const char* target) {
  static std::string answer;
  using nlohmann::json;
  json out = nullptr;
  std::string t = target ? target : "";
  eng::Node* node = nullptr;
  if (!game) {
  } else if (t.rfind("word:", 0) == 0) {
    if (const sowar::PuzzleWord* w = game->session->word(std::string_view(t).substr(5))) {
      out = {{"letters", w->letters}, {"cells", json::array()}};
      for (int i : w->cells)
        if (const sowar::GridCell* c = game->session->root().puzzle->gridCell(i))
          out["cells"].push_back({{"name", c->name}, {"val", c->state().hasLetter}, {"lok", c->state().locked}});
    }
  } else {
    node = game->session->resolve(t);
  }
  if (node) {
    eng::Rect r = node->globalBounds();
    auto* field = node->as<eng::TextField>();
    if (!field)
      if (eng::Node* txt = node->child("txt")) field = txt->as<eng::TextField>();
    auto* clip = node->as<eng::Clip>();
    out = {{"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}, {"shown", node->shownOnDisplay()},
           {"text", field ? field->text : ""}, {"frame", clip ? clip->currentFrame() : 0}};
  }
  answer = out.dump(-1, ' ', false, json::error_handler_t::replace);
  return answer.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
  // --seed N (the page passes ?seed=N): a reproducible game, for the browser tests.
  plat::Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--seed") options.seed = std::strtoull(argv[i + 1], nullptr, 10);
  }
  eng::setAssetRoot("/assets");
  options.soundFolder = "/assets/sounds";
  tellLaterPictures("/assets/pictures.json");
  sowar::Levels levels;
  try {
    levels = sowar::loadGameLevels("/assets");
  } catch (const std::exception& e) {
    std::cerr << "sowar: " << e.what() << "\n";
    return 1;
  }
  game = new Game;  // lives as long as the page
  Game& g = *game;
  g.runtime = std::make_unique<eng::Runtime>(sowar::kFps);
  g.overlay = eng::make<eng::Node>("ads");
  g.platform = std::make_unique<plat::WebPlatform>(options, "/sowar", *g.overlay);
  g.platform->stores.deferFlushes(true);
  g.session = std::make_unique<sowar::GameSession>(*g.runtime, g.platform->services(), std::move(levels), g.overlay);
  try {
    g.window = std::make_unique<eng::Window>();
  } catch (const std::exception& e) {
    std::cerr << "sowar: " << e.what() << "\n";
    return 1;
  }
  g.platform->queue.wake = [] { wake(); };
  g.platform->lifecycle.attachDisplay();
  // The page opens in front: the application's first activation, as a phone reports it.
  g.session->notify(eng::Notice::Activate);
  g.platform->stores.flushPending();
  present(g);
  g.next = emscripten_get_now() + kFrameMs;
  g.selectorAhead.start(g.session->root().selectorAhead());
  EM_ASM({
    if (Module.sowarStarted) Module.sowarStarted();
  });
  emscripten_set_main_loop_arg(frame, game, 0, 1);
  return 0;
}
