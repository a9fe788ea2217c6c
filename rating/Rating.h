// The rating prompt host and its dialog.
#pragma once

#include <memory>
#include <string>

#include "engine/Clip.h"
#include "engine/Shapes.h"
#include "platform/Platform.h"

namespace sowar {

class RaterMainMC;

class RateBox : public eng::Node {
 public:
  explicit RateBox(RaterMainMC& host);
  void init() override;
  eng::Node* rate_btn = nullptr;
  eng::Node* later_btn = nullptr;
  eng::Node* no_btn = nullptr;
  std::string appId;
  void rate(eng::Event&);
  void later(eng::Event&);
  void noRate(eng::Event&);

 private:
  RaterMainMC& host_;
};

// 1 idle (open the store, maxToRate 35, stop); 10 stop, attach going; 16 stop, show the dialog.
class RaterMainMC : public eng::Clip {
 public:
  RaterMainMC();
  plat::Store* store = nullptr;
  int maxToRate = 35;
  eng::Node* goRate_btn = nullptr;
  std::shared_ptr<RateBox> rateBox;
  void loadRate(std::int64_t n);
  void saveRates(const std::string& value);
  void going(eng::Event&);
  bool dialogShown() const;
  void draw(eng::Canvas& c, const eng::Xform& xf) const override;
  eng::Rect contentBounds() const override;

 protected:
  void frameChanged() override;
};

}  // namespace sowar
