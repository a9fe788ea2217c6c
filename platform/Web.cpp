#include "platform/Web.h"

#include "platform/DesktopAds.h"
#include "platform/Services.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// One persist of the IndexedDB folder at a time; a flush during one asks for another right after
// it, so the last flush always reaches the database. The page reads Module.sowarPersist to know
// whether everything is written. Nothing is written while the page keeps the progress in memory
// only, or after another tab took the game over (Module.sowarNoSave); a failed write is told to
// the page (Module.sowarSaveFailed), which tells the player.
EM_JS(void, sowar_persist, (), {
  var s = Module.sowarPersist || (Module.sowarPersist = {running: false, again: false, done: 0, failed: 0});
  if (Module.sowarNoSave) return;
  if (s.running) {
    s.again = true;
    return;
  }
  var run = function() {
    s.running = true;
    s.again = false;
    FS.syncfs(false, function(err) {
      s.running = false;
      if (err) {
        s.failed++;
        if (Module.sowarSaveFailed) Module.sowarSaveFailed(err);
      } else {
        s.done++;
      }
      if (s.again && !Module.sowarNoSave) run();
      else s.again = false;
    });
  };
  run();
});

EM_JS(int, sowar_page_is_https, (), {
  return typeof location !== "undefined" && location.protocol === "https:" ? 1 : 0;
});

// The answer is not needed and may not be readable (another origin): no-cors, no credentials,
// and kept alive when the page goes away meanwhile. (Outside a page, under Node, nothing.)
EM_JS(void, sowar_send, (const char* url), {
  if (typeof fetch !== "function") return;
  try {
    fetch(UTF8ToString(url), {mode: "no-cors", credentials: "omit", cache: "no-store", keepalive: true,
                              referrerPolicy: "no-referrer"}).catch(function() {});
  } catch (e) {
  }
});

EM_JS(void, sowar_open, (const char* url), {
  if (typeof window !== "undefined") window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});
#endif

namespace plat {

// ---- Files -----------------------------------------------------------------------------------
WebFiles::WebFiles(std::string storage, Log& log, PostFn post) : storage_(std::move(storage)), post_(std::move(post)) {
  this->log = &log;
}

bool WebFiles::copyReplace(const std::string& from, const std::string& to) {
  const std::string folder = documents() + "/";
  if (to.compare(0, folder.size(), folder) != 0) return Files::copyReplace(from, to);
  if (!told_ && log) log->line("backup: none in the browser; the store in the page's storage is the only copy");
  told_ = true;
  return false;
}

void WebFiles::requestPermission(std::shared_ptr<FileRef> ref) {
  ++requests_;
  grantLater(post_, std::move(ref));
}

// ---- Network ---------------------------------------------------------------------------------
namespace web {

std::string reportAddress(const std::string& url, const std::string& pageProtocol) {
  if (pageProtocol == "https:" && url.compare(0, 7, "http://") == 0) return "https://" + url.substr(7);
  return url;
}

void persist() {
#ifdef __EMSCRIPTEN__
  sowar_persist();
#endif
}

}  // namespace web

void WebNetwork::get(const std::string& url) {
  requested_.push_back(url);
#ifdef __EMSCRIPTEN__
  sowar_send(web::reportAddress(url, sowar_page_is_https() ? "https:" : "http:").c_str());
#endif
}

void WebNetwork::open(const std::string& url) {
  opened_.push_back(url);
#ifdef __EMSCRIPTEN__
  sowar_open(url.c_str());
#endif
}

// ---- The whole platform ----------------------------------------------------------------------
WebPlatform::WebPlatform(const Options& o, std::string storage, eng::Node& adsOverlay)
    : files(std::move(storage), log, queue.poster()),
      stores(storesFolder(files), log),
      sound(o.soundFolder),
      clock(o.timeZone),
      random(o.seed),
      ads(std::make_unique<DesktopAds>(adsOverlay, log, queue.poster())) {
  // The page's diagnostics go to the browser's console (standard error), not to a file.
  log.verbose = true;
  ads->setSupported(o.adsSupported);
  stores.flushed = [] { web::persist(); };
}

WebPlatform::~WebPlatform() = default;

Services WebPlatform::services() {
  return Services{&log, &stores, &files, &sound, &clock, &random, &network, &lifecycle, ads.get(), queue.poster()};
}

}  // namespace plat
