// A level on the puzzle screen: its cells and clue buttons, and the word table built word by word.
#include "puzzle/Level.h"

#include <algorithm>
#include <cmath>

#include "engine/Motion.h"
#include "levels/TileDraw.h"
#include "puzzle/GridCell.h"
#include "puzzle/PuzzleScreen.h"

namespace sowar {

namespace {
// The level sits 50 units up on the puzzle screen.
constexpr float kLevelY = -50;
}  // namespace

Level::Level(std::shared_ptr<const LevelData> data, plat::Random& random)
    : eng::Clip("cross", 1), data_(std::move(data)), random_(random) {
  // Lay the author's cells out on the grid, as large as the space allows.
  int minCol = data_->size, maxCol = 0, minRow = data_->size, maxRow = 0;
  for (const auto& c : data_->cells) {
    minCol = std::min(minCol, c.col);
    maxCol = std::max(maxCol, c.col);
    minRow = std::min(minRow, c.row);
    maxRow = std::max(maxRow, c.row);
  }
  layout_ = layOutGrid(maxCol - minCol + 1, maxRow - minRow + 1, static_cast<int>(data_->hints.size()));
  cellSize_ = layout_.pitch;
  float left = layout_.origin.x, top = layout_.origin.y - kLevelY;
  for (const auto& c : data_->cells) {
    auto sq = eng::make<GridCell>(c.name, cellSize_);
    sq->x = left + static_cast<float>(c.col - minCol) * cellSize_;
    sq->y = top + static_cast<float>(c.row - minRow) * cellSize_;
    cells_[c.name] = sq.get();
    ordered_.push_back(sq.get());
    addChild(sq);
  }

  // Hint buttons and the hint box, for levels that have clues: the buttons in a row under the
  // picture, the first on the right.
  const float button = GridLayout::kHintButton, gap = GridLayout::kHintGap;
  const float rowW = static_cast<float>(data_->hints.size()) * (button + gap) - gap;
  for (std::size_t i = 0; i < data_->hints.size(); ++i) {
    auto btn = eng::make<eng::Button>("hint_btn" + std::to_string(i + 1));
    auto face = eng::make<eng::Ellipse>("face", button, button, eng::Color::rgb(0xffb703));
    face->border = eng::Color::rgb(0xffffff);
    face->borderWidth = 2.5f;
    btn->addChild(face);
    auto label = eng::make<eng::TextField>("label", button, button, eng::TextStyle{eng::Font::Sans, 21, eng::Color::rgb(0x3d2c00), eng::Align::Center});
    label->text = std::to_string(i + 1);
    btn->addChild(label);
    btn->x = 240 + rowW / 2 - button - static_cast<float>(i) * (button + gap);
    btn->y = layout_.hintTop - kLevelY;
    hintButtons.push_back(btn.get());
    addChild(btn);
  }
  if (!data_->hints.empty()) {
    auto box = eng::make<HintBox>();
    hintBox = box.get();
    addChild(box);
  }
}

GridCell* Level::cell(const std::string& name) const {
  auto it = cells_.find(name);
  return it == cells_.end() ? nullptr : it->second;
}

void Level::init() {
  eng::Clip::init();
  // Hint buttons answer clicks.
  for (eng::Node* btn : hintButtons)
    btn->events.subscribe(eng::Notice::Click, {this, "showHint"}, [this](eng::Event& e) { showHint(e); });
  pictureName = data_->picture;
  PuzzleWords words = drawWords();
  // Hand the table and the picture to the puzzle screen.
  if (auto* puzzle = dynamic_cast<PuzzleScreen*>(parent())) puzzle->build(std::move(words), pictureName);
}

PuzzleWords Level::drawWords() {
  fillerLetters = fillerPool(data_->pool);
  // Word by word: its cells and letters, then its tiles, so random draws go in table order.
  std::vector<PuzzleWord> words;
  words.reserve(data_->words.size());
  for (const WordData& w : data_->words) {
    PuzzleWord word{{}, w.letters, {}, w.flags};
    for (const auto& name : w.cells) {
      auto it = std::find(ordered_.begin(), ordered_.end(), cell(name));
      word.cells.push_back(it == ordered_.end() ? PuzzleWord::kNoCell : static_cast<int>(it - ordered_.begin()));
    }
    word.tiles = drawTiles(word.letters, fillerLetters, random_);
    words.push_back(std::move(word));
  }
  return PuzzleWords(std::move(words));
}

void Level::showHint(eng::Event& click) {
  if (!hintBox) return;
  hintBox->open();
  for (std::size_t i = 0; i < hintButtons.size(); ++i) {
    if (click.currentTarget != hintButtons[i]) continue;
    hintBox->txt->text = data_->hints[i];
    // The clue of button i is word i + 1's: its cells glow while the clue is open.
    glowWord(static_cast<int>(i) + 1);
  }
  // Over the picture's frame, clear of the controls beside it, above the row of clue buttons.
  hintBox->fit(layout_.hintTop, layout_.frame.x, layout_.frame.w);
}

void Level::glowWord(int k) {
  for (auto& [name, cell] : cells_) cell->glowing = false;
  if (k < 1 || k > static_cast<int>(data_->words.size())) return;
  for (const auto& name : data_->words[static_cast<std::size_t>(k) - 1].cells)
    if (GridCell* c = cell(name)) c->glowing = true;
}

HintBox::HintBox() : eng::Clip("msg_mc", 1) {
  pressable = true;  // a tap closes it: it gives way while held, as a button does
  // Beside the column of hint buttons, so that another button can be pressed while it shows.
  auto back = eng::make<eng::Box>("box", kWidth, kLeast, eng::Color::rgb(0xfff8e1), 16);
  back->bottom = eng::Color::rgb(0xffe8a3);
  back->border = eng::Color::rgb(0xe0a100);
  back->borderWidth = 2;
  back->shadow = eng::Color::rgb(0x000000, 70);
  box = back.get();
  addChild(back);
  auto text = eng::make<eng::TextField>("txt", kWidth - 2 * kPadX, kLeast,
                                        eng::TextStyle{eng::Font::NaskhBold, 20, eng::Color::rgb(0x4a3500), eng::Align::Center});
  text->wrap = true;
  text->lineSpacing = 1.45f;
  text->x = kPadX;
  txt = text.get();
  addChild(text);
  x = 240 - kWidth / 2;
  y = kTop - kLevelY;
}

void HintBox::fit(float gridTop, float left, float width) {
  // The box grows to hold every line; downwards from its place, but never over the row of clue
  // buttons (or the grid) below it.
  x = left;
  box->w = width;
  txt->w = width - 2 * kPadX;
  float h = std::max(kLeast, txt->textHeight() + 2 * kPadY);
  box->h = h;
  txt->h = h;
  float top = std::max(kHighest, std::min(kTop, gridTop - 8 - h));
  y = top - kLevelY;
}

void HintBox::init() {
  eng::Clip::init();
  visible = false;
  events.subscribe(eng::Notice::Click, {this, "hide"}, [this](eng::Event& e) { hide(e); });
}

void HintBox::open() {
  // It comes in faded and a little small, and settles.
  eng::showPoppingIn(shared_from_this(), eng::Runtime::current().framesFor(kTransition), 0.85f);
}

void HintBox::hide(eng::Event&) {
  eng::hideFadingAway(shared_from_this(), eng::Runtime::current().framesFor(kTransition), 0.92f);
  if (auto* level = dynamic_cast<Level*>(parent())) level->glowWord(0);
}

}  // namespace sowar
