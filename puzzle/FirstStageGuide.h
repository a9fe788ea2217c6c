// The first stage teaches by doing: until its first word is done, a pulsing ring shows the player
// a cell to tap, then the tile of the letter that cell needs (or a wrong letter to take back),
// with a line saying what to do. Once a word of the first stage is done, and so saved, it never
// shows again. It takes no taps; it follows every tap on its puzzle screen.
#pragma once

#include <string>
#include <vector>

#include "engine/Clip.h"

namespace sowar {

class PuzzleScreen;
class GridCell;

class FirstStageGuide : public eng::Clip {
 public:
  static constexpr int kFrames = 30;  // one pulse
  static constexpr int kPulses = 3;   // after each change; then the ring rests, so nothing is drawn
  enum class Step { Cell, Tile, TakeBack };
  static constexpr const char* kSayCell = "المس خانة لتختار كلمة";
  static constexpr const char* kSayTile = "المس الحرف المضيء ليملأ الخانة";
  static constexpr const char* kSayTakeBack = "المس الحرف الخطأ لترجعه";

  // Whether a guide belongs on this screen: the first stage, while no word of it is done and no
  // later stage is open.
  static bool wanted(const PuzzleScreen& screen);

  explicit FirstStageGuide(PuzzleScreen& screen);
  void init() override;
  // Points at what comes next, or goes for good once a word is done.
  void refresh();
  bool done() const { return done_; }
  eng::Node* target() const { return target_; }
  Step step() const { return step_; }
  void draw(eng::Canvas& c, const eng::Xform& xf) const override;
  // Where the line saying what to do stands, in the screen's coordinates: in the band between the
  // picture (or its clue buttons) and the grid's first row where it fits, else in the grid's area
  // where no cell lies, so that it hides neither the picture the words name nor a cell; only a
  // grid with no such room has it over the foot of the picture.
  eng::Rect sayingBox() const;

 private:
  eng::Rect targetBox() const;  // in the screen's coordinates
  eng::Rect boxOf(const eng::Node* node) const;
  const char* saying() const;  // what the line says at this step
  eng::Rect placeSaying(const std::vector<GridCell*>& cells) const;
  mutable const char* measured_ = nullptr;  // the line sayWidth_ and sayBox_ were found for
  mutable std::size_t placedFor_ = 0;       // with that many cells placed
  mutable float sayWidth_ = 0;
  mutable eng::Rect sayBox_;
  PuzzleScreen& screen_;
  eng::Node* target_ = nullptr;
  Step step_ = Step::Cell;
  int pulses_ = 0;
  bool done_ = false;
};

}  // namespace sowar
