// The rating prompt host and its dialog.
#pragma once

#include <memory>
#include <string>

#include "engine/Clip.h"
#include "engine/Shapes.h"
#include "platform/Platform.h"

namespace sowar {

class RatingPrompt;

class RatingDialog : public eng::Node {
 public:
  explicit RatingDialog(RatingPrompt& host);
  void init() override;
  eng::Node* rate_btn = nullptr;
  eng::Node* later_btn = nullptr;
  eng::Node* no_btn = nullptr;
  std::string appId;
  void rate(eng::Event&);
  void later(eng::Event&);
  void noRate(eng::Event&);

 private:
  RatingPrompt& host_;
};

// 1 idle (open the store, firstRatingStage 35, stop); 10 stop, attach going; 16 stop, show the dialog.
class RatingPrompt : public eng::Clip {
 public:
  RatingPrompt();
  plat::Store* store = nullptr;
  int firstRatingStage = 35;
  eng::Node* offerButton = nullptr;
  std::shared_ptr<RatingDialog> dialog;
  void considerRating(std::int64_t n);
  void saveRating(const std::string& value);
  void openDialog(eng::Event&);
  bool dialogShown() const;
  void draw(eng::Canvas& c, const eng::Xform& xf) const override;
  eng::Rect contentBounds() const override;

 protected:
  void frameChanged() override;
};

}  // namespace sowar
