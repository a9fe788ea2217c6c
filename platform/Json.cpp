// JSON read from files and lines that may be damaged or hostile.
#include "platform/Json.h"

namespace plat {

namespace {

// A first pass over the text: stops at the first fault, or at the first array or object that
// lies deeper than allowed, before any value is built.
class DepthCheck : public nlohmann::json::json_sax_t {
 public:
  DepthCheck(int maxDepth, std::string& why) : maxDepth_(maxDepth), why_(why) {}
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return enter(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return leave(); }
  bool start_array(std::size_t) override { return enter(); }
  bool end_array() override { return leave(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& e) override {
    // The parser's message quotes the token it was reading, which can be the whole text: cut.
    std::string message = e.what();
    constexpr std::size_t kMax = 160;
    if (message.size() > kMax) {
      std::size_t cut = kMax;
      while (cut > 0 && (static_cast<unsigned char>(message[cut]) & 0xC0) == 0x80) --cut;
      message = message.substr(0, cut) + "...";
    }
    why_ = "not valid JSON (" + message + ")";
    return false;
  }

 private:
  bool enter() {
    if (++depth_ <= maxDepth_) return true;
    why_ = "nested deeper than " + std::to_string(maxDepth_) + " levels";
    return false;
  }
  bool leave() {
    --depth_;
    return true;
  }
  int maxDepth_, depth_ = 0;
  std::string& why_;
};

}  // namespace

std::optional<nlohmann::json> parseJson(std::string_view text, int maxDepth, std::string* why) {
  // The parser takes a NUL byte for the end of the text and would accept what comes before it.
  if (text.find('\0') != std::string_view::npos) {
    if (why) *why = "not valid JSON (a NUL byte)";
    return std::nullopt;
  }
  std::string fault;
  DepthCheck check(maxDepth, fault);
  if (!nlohmann::json::sax_parse(text, &check) || !fault.empty()) {
    if (why) *why = fault.empty() ? "not valid JSON" : fault;
    return std::nullopt;
  }
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) {  // not expected after the first pass
    if (why) *why = "not valid JSON";
    return std::nullopt;
  }
  return json;
}

}  // namespace plat
