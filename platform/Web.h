// The browser's forms of the platform services (the WebAssembly build). What the browser does
// differently from the window:
// - the stores live in the page's IndexedDB (a folder mounted from it); every flush of a store
//   is persisted to it at once, not on a timer;
// - there is no public documents folder, so there is no backup copy: the store is the only
//   copy, the copy into the documents folder is refused (and said once in the log), the spare
//   file never exists and the restore offer never shows;
// - there is no storage permission to ask for: the request is answered at once, granted,
//   through post, without asking the player;
// - a request whose answer is ignored is sent fire-and-forget (a no-cors fetch that outlives
//   the page), never blocking a frame; web addresses open in a new tab.
// - the diagnostics go to the browser's console, not to a log file;
// - sound goes through the page's Web Audio (WebSound.h).
// The clock, lifecycle and the simulated adverts are the window's own. Built natively too,
// with the browser's calls left out, so that the tests can drive these forms.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Desktop.h"
#include "platform/Platform.h"
#include "platform/PostQueue.h"
#include "platform/WebSound.h"

namespace eng {
class Node;
}

namespace plat {

class DesktopAds;
struct Options;

class WebFiles : public Files {
 public:
  // storage: the folder mounted from IndexedDB.
  WebFiles(std::string storage, Log& log, PostFn post);
  std::string appStorage() const override { return storage_; }
  // A folder where nothing is ever written (the browser has no public folder).
  std::string documents() const override { return "/public"; }
  // Refuses copies into the documents folder (false, said once in the log); others as usual.
  bool copyReplace(const std::string& from, const std::string& to) override;
  void requestPermission(std::shared_ptr<FileRef> ref) override;

 private:
  std::string storage_;
  PostFn post_;
  bool told_ = false;
};

class WebNetwork : public Network {
 public:
  void get(const std::string& url) override;
  void open(const std::string& url) override;
};

namespace web {
// The address a report is sent to from a page served at pageProtocol ("https:", "http:"): a
// page served over https may not send plain http requests (mixed content), so such an address
// goes over https instead, as the browser does itself for pictures.
std::string reportAddress(const std::string& url, const std::string& pageProtocol);
// Persists the folder mounted from IndexedDB now: at once, or right after a persist that is
// still running (one at a time, none lost). Natively, nothing.
void persist();
}  // namespace web

// The browser's platform. Like the window's, it needs the overlay for the simulated adverts.
class WebPlatform {
 public:
  WebPlatform(const Options& options, std::string storage, eng::Node& adsOverlay);
  ~WebPlatform();
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;
  Services services();

  Log log;
  PostQueue queue;
  WebFiles files;
  StoreFacility stores;
  WebSound sound;
  DesktopClock clock;
  Random random;
  WebNetwork network;
  DesktopLifecycle lifecycle;
  std::unique_ptr<DesktopAds> ads;
};

}  // namespace plat
