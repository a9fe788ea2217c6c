/*
 * Routes input from a window or page to the runtime, the advert layer and the game's root, and
 * finds components by target name. Pointer events go straight to the runtime, while keys and
 * lifecycle changes pass through back, key and notify, which finish with flushInit so that nodes
 * added by the handlers are initialised. Lifecycle changes travel as events on the services'
 * lifecycle, where GameRoot::init has subscribed, so the constructor must complete before any
 * input arrives.
 */
#include "shell/GameSession.h"

#include <cctype>
#include <charconv>
#include <type_traits>
#include <variant>

#include "puzzle/GridCell.h"
#include "puzzle/PuzzleScreen.h"
#include "selector/Shelf.h"
#include "selector/StageSelector.h"

namespace sowar {

GameSession::GameSession(eng::Runtime& runtime, const plat::Services& services, Levels levels, eng::NodePtr adsOverlay)
    : runtime_(runtime), services_(services) {
  root_ = eng::make<GameRoot>(services_, std::move(levels));
  runtime_.stage().addChild(root_);
  if (adsOverlay) runtime_.stage().addChild(std::move(adsOverlay));
  // GameRoot::init has run once this returns. It calls shared_from_this, so it could not run
  // inside the root's constructor, before a shared_ptr holds the object.
  runtime_.flushInit();
}

void GameSession::end() {
  if (root_) root_->removeFromParent();
}

void GameSession::handle(const eng::InputEvent& event) {
  std::visit(
      [&](auto&& e) {
        using T = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<T, eng::Press>) {
          runtime_.pointerDown({e.x, e.y});
        } else if constexpr (std::is_same_v<T, eng::Drag>) {
          runtime_.pointerMove({e.x, e.y});
        } else if constexpr (std::is_same_v<T, eng::Tap>) {
          runtime_.pointerUp({e.x, e.y});
        } else if constexpr (std::is_same_v<T, eng::KeyPress>) {
          if (e.code == eng::KeyBack) back();
          else key(e.code);
        } else if constexpr (std::is_same_v<T, eng::Activate>) {
          notify(eng::Notice::Activate);
        } else if constexpr (std::is_same_v<T, eng::Deactivate>) {
          notify(eng::Notice::Deactivate);
        } else {
          runtime_.markDirty();
        }
      },
      event);
}

bool GameSession::back() {
  if (services_.ads->back()) {
    runtime_.markDirty();
    return true;
  }
  // False means a handler cancelled the key. GameRoot::backKey cancels each key it receives and
  // makes its own exit from the title, so this exit is for a Back that did not reach it.
  if (!runtime_.key(eng::KeyBack)) services_.lifecycle->exit(0);
  runtime_.flushInit();
  runtime_.markDirty();
  return false;
}

void GameSession::key(int code) {
  runtime_.key(code);
  // Read after the handlers have run, so a screen they have just closed is not typed into.
  if (root_->puzzle) root_->puzzle->typeKey(code);
  runtime_.flushInit();
}

void GameSession::notify(eng::Notice notice) {
  dispatch(notice);
  runtime_.flushInit();
  runtime_.markDirty();
}

void GameSession::closing(bool inFront) {
  // Dispatched without notify's flush and redraw: the handlers still back up, but nothing more is
  // drawn for it.
  if (inFront) dispatch(eng::Notice::Deactivate);
}

void GameSession::dispatch(eng::Notice notice) {
  eng::Event n;
  n.type = notice;
  services_.lifecycle->events.dispatch(n);
}

eng::Node* GameSession::resolve(const std::string& target) {
  if (target == "root") return root_.get();
  if (target.rfind("stage:", 0) == 0) return stageButton(target.substr(6));
  if (target.rfind("cell:", 0) == 0) return cell(target.substr(5));
  return root_->find(target);
}

eng::Node* GameSession::stageButton(const std::string& stage) {
  if (!root_->selector->shelfStrip) return nullptr;
  for (const auto& shelf : root_->selector->shelfStrip->children())
    if (auto* s = shelf->as<Shelf>())
      for (const auto& button : s->stageButtons)
        if (button && button->txt->text == stage) return button.get();
  return nullptr;
}

const PuzzleWord* GameSession::word(std::string_view number) const {
  std::optional<std::size_t> w = targetNumber(number);
  if (!w || !root_->puzzle) return nullptr;
  const PuzzleWords& words = root_->puzzle->words();
  // Words count from 1, so "0" gives null, as does a number past the last word.
  return *w >= 1 && *w <= static_cast<std::size_t>(words.count()) ? &words.word(static_cast<int>(*w)) : nullptr;
}

eng::Node* GameSession::cell(std::string_view wordAndIndex) const {
  std::size_t colon = wordAndIndex.find(':');
  if (colon == std::string_view::npos) return nullptr;
  const PuzzleWord* w = word(wordAndIndex.substr(0, colon));
  std::optional<std::size_t> i = targetNumber(wordAndIndex.substr(colon + 1));
  if (!w || !i || *i >= w->cells.size()) return nullptr;
  return root_->puzzle->gridCell(w->cells[*i]);
}

std::optional<std::size_t> targetNumber(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  // from_chars accepts no leading plus, so it is skipped here; a minus fails for an unsigned type.
  if (start < text.size() && text[start] == '+') ++start;
  std::size_t n = 0;
  auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), n);
  // Covers both no digits and overflow; trailing text is no error, since end is ignored.
  if (error != std::errc()) return std::nullopt;
  return n;
}

}  // namespace sowar
