// Level build and letter-tile generation: 12 tiles per word, the word's letters plus fillers
// drawn from the first 25 pool positions (position = 24 x r rounded half up), then shuffled.
#include "levels/Level.h"

#include <algorithm>
#include <cmath>

#include "puzzle/Page.h"
#include "puzzle/Square.h"
#include "shell/GameRoot.h"

namespace sowar {

namespace {
// Where the grid goes, in the puzzle screen's coordinates; the level itself sits 50 units up.
constexpr float kGridLeft = 14, kGridRight = 466, kGridTop = 296, kGridBottom = 590, kLevelY = -50;
// Caps the cell so a small puzzle isn't blown up. The area is 452 x 294: 4 columns by 4 rows would
// allow 73.5 but get 48, while 10 by 10 gets 29.4.
constexpr float kMaxCell = 48;
}  // namespace

// Any count other than 28 selects the 29-entry pool. The two differ only by a second ء at position
// 24, which moves ؤ and what follows it one place on.
const std::vector<std::string>& fillerPool(int entries) {
  static const std::vector<std::string> pool28 = {"ض", "ص", "ث", "ق", "ف", "غ", "ع", "ه", "خ", "ح", "ج", "د", "ش", "س",
                                                  "ي", "ب", "ل", "ا", "ت", "ن", "م", "ك", "ط", "ء", "ؤ", "ر", "ى", "ة"};
  static const std::vector<std::string> pool29 = {"ض", "ص", "ث", "ق", "ف", "غ", "ع", "ه", "خ", "ح", "ج", "د", "ش", "س", "ي",
                                                  "ب", "ل", "ا", "ت", "ن", "م", "ك", "ط", "ء", "ء", "ؤ", "ر", "ى", "ة"};
  return entries == 28 ? pool28 : pool29;
}

// Builds the whole node tree from the data alone; random draws and click subscriptions wait for
// init(). The first pass finds the box of rows and columns in use, so empty margins in the
// author's grid take no room on screen.
Level::Level(std::shared_ptr<const LevelData> data) : eng::Clip("cross", 1), data_(std::move(data)) {
  // Lay the author's cells out on the grid, as large as the space allows.
  int minCol = data_->size, maxCol = 0, minRow = data_->size, maxRow = 0;
  for (const auto& c : data_->cells) {
    minCol = std::min(minCol, c.col);
    maxCol = std::max(maxCol, c.col);
    minRow = std::min(minRow, c.row);
    maxRow = std::max(maxRow, c.row);
  }
  int cols = maxCol - minCol + 1, rows = maxRow - minRow + 1;
  float areaW = kGridRight - kGridLeft, areaH = kGridBottom - kGridTop;
  // The tighter of width and height decides, and cells stay square. With 8 columns and 6 rows the
  // candidates are 48, 56.5 and 49, so the cell is 48 and the grid starts at 14 + (452 - 384) / 2
  // = 48.
  cellSize_ = std::min({kMaxCell, areaW / static_cast<float>(cols), areaH / static_cast<float>(rows)});
  float left = kGridLeft + (areaW - cellSize_ * static_cast<float>(cols)) / 2;
  // Child positions are relative to the level, which sits 50 units up, so subtracting kLevelY
  // turns screen 296 into local 346.
  float top = kGridTop - kLevelY + (areaH - cellSize_ * static_cast<float>(rows)) / 2;
  for (const auto& c : data_->cells) {
    auto sq = eng::make<Square>(c.name, cellSize_);
    sq->x = left + static_cast<float>(c.col - minCol) * cellSize_;
    sq->y = top + static_cast<float>(c.row - minRow) * cellSize_;
    // The map holds plain pointers for lookup by name; the child list must keep the squares alive
    // as long as they are looked up.
    cells_[c.name] = sq.get();
    addChild(sq);
  }

  // Hint buttons and the hint box, for levels that have clues.
  for (std::size_t i = 0; i < data_->hints.size(); ++i) {
    auto btn = eng::make<eng::Button>("hint_btn" + std::to_string(i + 1));
    auto face = eng::make<eng::Ellipse>("face", 34, 34, eng::Color::rgb(0xffb703));
    face->border = eng::Color::rgb(0xffffff);
    face->borderWidth = 2;
    btn->addChild(face);
    auto label = eng::make<eng::TextField>("label", 34, 34, eng::TextStyle{eng::Font::Sans, 17, eng::Color::rgb(0x3d2c00), eng::Align::Center});
    label->text = std::to_string(i + 1);
    btn->addChild(label);
    btn->x = 22;
    // Buttons are 34 high and 38 apart, leaving a gap of 4: the first is at local y 132, the
    // second at 170.
    btn->y = 82 - kLevelY + static_cast<float>(i) * 38;
    hintButtons.push_back(btn.get());
    addChild(btn);
  }
  if (!data_->hints.empty()) {
    auto box = eng::make<HintMsgMC>();
    msg_mc = box.get();
    addChild(box);
  }
}

// Gives null for a name the constructor laid out no square for.
Square* Level::cell(const std::string& name) const {
  auto it = cells_.find(name);
  return it == cells_.end() ? nullptr : it->second;
}

// Runs once the level has its parent and root, since the tiles need the root's random source and
// the finished table goes to the parent. The filler pool and the emptied lastArr must be in place
// before the first word is drawn.
void Level::init() {
  eng::Clip::init();
  // 1. Hint buttons answer clicks.
  for (eng::Node* btn : hintButtons)
    btn->events.subscribe(eng::Notice::Click, {this, "hinting"}, [this](eng::Event& e) { hinting(e); });
  // 2.-4.
  randValues = fillerPool(data_->pool);
  thisImage = data_->picture;
  // The null at position 0 lets word k sit at index k, matching the 1-based keys of ward.
  pageAllCrossContent = WordTable{nullptr};
  lastArr.clear();
  // 5. Word by word: lists, then tiles, so random draws go in table order.
  for (std::size_t k = 1; k <= data_->words.size(); ++k) {
    const WordData& w = data_->words[k - 1];
    Ward& lists = ward[static_cast<int>(k)];
    lists.cells = std::make_shared<std::vector<Square*>>();
    for (const auto& name : w.cells) lists.cells->push_back(cell(name));
    // Letters and flags are copied out of the level data, so later changes to these lists leave
    // data_ as loaded.
    lists.letters = std::make_shared<std::vector<std::string>>(w.letters);
    lists.flags = std::make_shared<std::vector<int>>(w.flags);
    lists.tiles = std::make_shared<std::vector<std::string>>(randomizeArray1(*lists.letters));
    // The table entry shares its four lists with ward[k]: a change made through one is seen
    // through the other.
    pageAllCrossContent.push_back(std::make_shared<WordEntry>(WordEntry{lists.cells, lists.letters, lists.tiles, lists.flags}));
  }
  // 6. Hand the table and the picture to the puzzle screen.
  if (auto* page = dynamic_cast<Page1*>(parent())) page->strt(pageAllCrossContent, thisImage);
  // 7.
  rndArr.clear();
}

// Joins the word's letters and random fillers in rndArr, then has randomizeArray2() shuffle them.
// As init() empties lastArr, 12 fillers are drawn whatever the word's length, so each word uses
// the same number of random draws.
std::vector<std::string> Level::randomizeArray1(const std::vector<std::string>& letters) {
  plat::Random& random = *root().services().random;
  std::size_t fillers = 12 - std::min<std::size_t>(12, lastArr.size());
  std::vector<std::string> drawn;
  for (std::size_t n = 0; n < fillers; ++n) {
    // With r from 0 to 1 this gives positions 0 to 24: r = 0.5 gives 12, r = 0.99 gives 24. The
    // two end positions come up half as often as the others.
    auto i = static_cast<std::size_t>(std::floor(24 * random.uniform() + 0.5));
    drawn.push_back(randValues[i]);
  }
  rndArr = letters;
  rndArr.insert(rndArr.end(), drawn.begin(), drawn.end());
  // The letters come first, so the cut drops surplus fillers: 5 letters and 12 fillers make 17,
  // and the last 5 fillers go. Beyond 12 letters, the word's own tail is cut too.
  if (rndArr.size() > 12) rndArr.resize(12);
  return randomizeArray2();
}

// Moves random entries from rndArr to the result until none is left, so each tile is used exactly
// once and rndArr ends empty.
std::vector<std::string> Level::randomizeArray2() {
  plat::Random& random = *root().services().random;
  std::vector<std::string> out;
  for (int n = 0; n < 12 && !rndArr.empty(); ++n) {
    auto p = static_cast<std::size_t>(std::floor(static_cast<double>(rndArr.size()) * random.uniform()));
    // Keeps the index valid should the random value ever reach 1, where the product equals the
    // size.
    p = std::min(p, rndArr.size() - 1);
    out.push_back(rndArr[p]);
    rndArr.erase(rndArr.begin() + static_cast<std::ptrdiff_t>(p));
  }
  return out;
}

void Level::hinting(eng::Event& click) {
  if (!msg_mc) return;
  msg_mc->visible = true;
  // Button i was made from hint i, so the matching index picks the clue. Pressing another button
  // while the box shows just swaps the text.
  for (std::size_t i = 0; i < hintButtons.size(); ++i)
    if (click.currentTarget == hintButtons[i]) msg_mc->txt->text = data_->hints[i];
}

HintMsgMC::HintMsgMC() : eng::Clip("msg_mc", 1) {
  // Beside the column of hint buttons, so that another button can be pressed while it shows.
  auto box = eng::make<eng::Box>("box", 400, 86, eng::Color::rgb(0xfff8e1), 16);
  box->bottom = eng::Color::rgb(0xffe8a3);
  box->border = eng::Color::rgb(0xe0a100);
  box->borderWidth = 2;
  box->shadow = eng::Color::rgb(0x000000, 70);
  addChild(box);
  auto text = eng::make<eng::TextField>("txt", 380, 86, eng::TextStyle{eng::Font::NaskhBold, 20, eng::Color::rgb(0x4a3500), eng::Align::Center});
  text->x = 10;
  txt = text.get();
  addChild(text);
  // The buttons end at x = 22 + 34 = 56, so the box starts 10 units to their right.
  x = 66;
  y = 180 - (-50);
}

// The box starts hidden; hinting() shows it and a click on the box itself hides it again.
void HintMsgMC::init() {
  eng::Clip::init();
  visible = false;
  events.subscribe(eng::Notice::Click, {this, "hiding"}, [this](eng::Event& e) { hiding(e); });
}

void HintMsgMC::hiding(eng::Event&) { visible = false; }

}  // namespace sowar
