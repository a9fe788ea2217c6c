/*
 * Finds where the game keeps its data and documents, reads the system clock, and turns SDL window
 * events into activation notices and key codes. With a data folder given, both paths sit under it;
 * otherwise the home folder is settled first, because the XDG fallbacks are built on it.
 * Permission answers go through the post function instead of being dispatched inside the request.
 * Screensaver calls are held back until a display is attached.
 */
#include "platform/Desktop.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace plat {

namespace desktop {

// With home /home/a, the line XDG_DOCUMENTS_DIR="$HOME/Docs" gives /home/a/Docs. A line that does
// not fit the form is skipped and leaves an earlier good value standing.
std::optional<std::string> userDir(const std::string& home, const std::string& configHome, const std::string& name) {
  std::string config = configHome.empty() ? Files::join(home, ".config") : configHome;
  std::ifstream in(Files::join(config, "user-dirs.dirs"));
  if (!in) return std::nullopt;
  const std::string key = "XDG_" + name + "_DIR=";
  std::optional<std::string> found;
  std::string line;
  while (std::getline(in, line)) {
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#' || line.compare(start, key.size(), key) != 0) continue;
    std::string value = line.substr(start + key.size());
    // "$HOME/Folder" or "/absolute/folder", in double quotes, with backslash escapes.
    if (value.size() < 2 || value.front() != '"') continue;
    std::string path;
    bool closed = false;
    for (std::size_t i = 1; i < value.size(); ++i) {
      // An escaped quote does not end the value. A backslash that is the last character is kept as
      // text, and the value then counts as unclosed.
      if (value[i] == '\\' && i + 1 < value.size()) {
        path += value[++i];
      } else if (value[i] == '"') {
        closed = true;
        break;
      } else {
        path += value[i];
      }
    }
    if (!closed) continue;
    // 5 is the length of $HOME, so "$HOME/Docs" leaves "/Docs" to append. "$HOMEX/Docs" matches
    // neither test and is dropped as a relative path.
    if (path == "$HOME" || path.rfind("$HOME/", 0) == 0)
      path = home + path.substr(5);
    else if (path.empty() || path[0] != '/')
      continue;
    found = path;  // the last assignment counts, as when the file is sourced by a shell
  }
  return found;
}

std::optional<std::string> homeFolder() {
  // Null, empty and relative paths are turned down before stat is called. stat follows links, so a
  // link to a folder counts as one.
  auto usable = [](const char* path) {
    struct stat st {};
    return path && path[0] == '/' && ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
  };
  const char* home = std::getenv("HOME");
  if (usable(home)) return std::string(home);
  // No HOME (a service, env -i): the user database's home folder, never a shared one.
  if (home && *home) return std::nullopt;  // set, but to no folder: not guessed past
  // sysconf gives -1 when the system names no limit; 16384 bytes are used then.
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buf(static_cast<std::size_t>(size > 0 ? size : 16384));
  passwd entry {};
  passwd* found = nullptr;
  // A user without an entry gives 0 with found left null, so both are checked. pw_dir points into
  // buf and is copied out before buf goes.
  if (::getpwuid_r(::getuid(), &entry, buf.data(), buf.size(), &found) == 0 && found && usable(found->pw_dir))
    return std::string(found->pw_dir);
  return std::nullopt;
}

}  // namespace desktop

// ---- Files -----------------------------------------------------------------------------------
DesktopFiles::DesktopFiles(const std::string& dataDir, Log& log, PostFn post) : post_(std::move(post)) {
  this->log = &log;
  if (!dataDir.empty()) {
    app_ = join(dataDir, "app");
    documents_ = join(dataDir, "documents");
    return;
  }
  auto found = desktop::homeFolder();
  if (!found)
    throw DataFolderError(
        "no home folder to keep the progress in (HOME is not set to a folder); set HOME or start with --data DIR",
        false);
  std::string home = *found;
  const char* xdgData = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored: the data would otherwise land in a place that depends on
  // the folder the game was started from.
  std::string dataHome = xdgData && xdgData[0] == '/' ? xdgData : join(home, ".local/share");
  app_ = join(dataHome, "sowar");
  const char* xdgConfig = std::getenv("XDG_CONFIG_HOME");
  auto docs = desktop::userDir(home, xdgConfig && xdgConfig[0] == '/' ? xdgConfig : "", "DOCUMENTS");
  // A documents folder set to the home folder itself means none is configured.
  if (docs && *docs != home && *docs != home + "/")
    documents_ = *docs;
  else
    documents_ = join(home, "Documents");
}

void grantLater(const PostFn& post, std::shared_ptr<FileRef> ref) {
  if (!ref) return;
  // The captured pointer keeps ref alive until the answer has been dispatched.
  post([ref] {
    eng::Event event;
    event.type = eng::Notice::Permission;
    event.granted = true;
    ref->events.dispatch(event);
  });
}

void DesktopFiles::requestPermission(std::shared_ptr<FileRef> ref) {
  // A request with a null ref is counted too, though no answer is posted for it.
  ++requests_;
  grantLater(post_, std::move(ref));
}

// ---- Clock -----------------------------------------------------------------------------------
std::int64_t DesktopClock::nowMs() const {
  using namespace std::chrono;
  // This is wall-clock time, which can jump when the system time is changed.
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// ---- Lifecycle -------------------------------------------------------------------------------
void DesktopLifecycle::attachDisplay() {
  // Must be set first, or applyKeepAwake would return without passing on the state asked for so
  // far.
  display_ = true;
  applyKeepAwake(keepAwake());
}

void DesktopLifecycle::applyKeepAwake(bool on) {
  if (!display_) return;
  if (on)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

void DesktopLifecycle::setActive(bool on) {
  // Minimising can bring both a minimised and a focus-lost event; the second one stops here.
  if (on == active_) return;
  // Updated before notify, so a listener that asks active() sees the new state.
  active_ = on;
  notify(on ? eng::Notice::Activate : eng::Notice::Deactivate);
}

void DesktopLifecycle::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          setActive(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          setActive(false);
          break;
        default:
          break;
      }
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      setActive(true);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      setActive(false);
      break;
    default:
      break;
  }
}

int DesktopLifecycle::keyCode(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return eng::KeyBack;
    case SDLK_BACKSPACE:
      return eng::KeyBackspace;
    default:
      return eng::KeyOther;
  }
}

}  // namespace plat
