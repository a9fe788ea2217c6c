// Desktop forms of the platform services that need no library of their own: the folders, the
// system clock and the lifecycle (SDL window events, screensaver control).
#pragma once

#include <SDL.h>

#include <functional>
#include <optional>
#include <vector>
#include <memory>
#include <string>

#include "platform/Platform.h"

namespace plat {

using PostFn = std::function<void(std::function<void()>)>;

// Answers a storage-permission request with "granted", through the post queue (the answer comes
// later, as on a phone): where the game's own folders need no permission.
void grantLater(const PostFn& post, std::shared_ptr<FileRef> ref);

// Application storage: $XDG_DATA_HOME/sowar (default ~/.local/share/sowar). Documents: the
// XDG documents folder (xdg-user-dir DOCUMENTS), else ~/Documents. A data folder given puts
// them at DIR/app and DIR/documents. Without one and without a usable home folder, throws
// DataFolderError. The storage permission is always granted, answered
// through post (never inside the request).
class DesktopFiles : public Files {
 public:
  DesktopFiles(const std::string& dataDir, Log& log, PostFn post);
  std::string appStorage() const override { return app_; }
  std::string documents() const override { return documents_; }
  void requestPermission(std::shared_ptr<FileRef> ref) override;

 private:
  std::string app_, documents_;
  PostFn post_;
};

class DesktopClock : public Clock {
 public:
  explicit DesktopClock(std::string zone = {}) { timeZone = std::move(zone); }
  std::int64_t nowMs() const override;
};

// Keep-awake through SDL's screensaver control. The window loop hands its events to
// handleEvent(), which turns focus and minimise changes into Activate / Deactivate notices
// (one per change of state; the application starts active).
class DesktopLifecycle : public Lifecycle {
 public:
  void handleEvent(const SDL_Event& event);
  bool active() const { return active_; }
  // The key code (eng::Key or KeyOther) for a key: Escape and the Android back key are Back.
  static int keyCode(SDL_Keycode key);
  // The display is open (call on the thread that opened it): the keep-awake state asked for so
  // far takes effect now, later changes at once. Until then the display is left alone, so the
  // game may be set up on another thread while the window opens.
  void attachDisplay();

 protected:
  void applyKeepAwake(bool on) override;

 private:
  void setActive(bool on);
  bool active_ = true;
  bool display_ = false;
};

// Helpers shared by the desktop forms.
namespace desktop {
// A folder of the XDG user-dirs file (user-dirs.dirs in configHome, by default ~/.config):
// name is DOCUMENTS, DOWNLOAD, ...; nothing when the file does not set it.
std::optional<std::string> userDir(const std::string& home, const std::string& configHome, const std::string& name);
// The home folder: HOME when it names a folder; when HOME is unset, the user database's.
// Nothing when neither is usable (the game then has nowhere of its own to keep its data).
std::optional<std::string> homeFolder();
}  // namespace desktop

}  // namespace plat
