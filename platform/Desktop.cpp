#include "platform/Desktop.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace plat {

namespace desktop {

std::optional<std::string> capture(const std::vector<std::string>& argv) {
  if (argv.empty()) return std::nullopt;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  std::string out;
  if (rc == 0) {
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) != 0) {
      if (n < 0) {
        if (errno == EINTR) continue;
        break;
      }
      out.append(buf, static_cast<std::size_t>(n));
    }
  }
  ::close(fds[0]);
  if (rc != 0) return std::nullopt;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

std::string homeFolder() {
  const char* home = std::getenv("HOME");
  return home && *home ? home : "/tmp";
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
  std::string home = desktop::homeFolder();
  const char* xdgData = std::getenv("XDG_DATA_HOME");
  std::string dataHome = xdgData && xdgData[0] == '/' ? xdgData : join(home, ".local/share");
  app_ = join(dataHome, "sowar");
  auto docs = desktop::capture({"xdg-user-dir", "DOCUMENTS"});
  // xdg-user-dir answers the home folder itself when no documents folder is configured.
  if (docs && !docs->empty() && (*docs)[0] == '/' && *docs != home && *docs != home + "/")
    documents_ = *docs;
  else
    documents_ = join(home, "Documents");
}

void DesktopFiles::requestPermission(std::shared_ptr<FileRef> ref) {
  ++requests_;
  if (!ref) return;
  post_([ref] {
    eng::Event event;
    event.type = eng::Notice::Permission;
    event.granted = true;
    ref->events.dispatch(event);
  });
}

// ---- Clock -----------------------------------------------------------------------------------
std::int64_t DesktopClock::nowMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// ---- Lifecycle -------------------------------------------------------------------------------
void DesktopLifecycle::applyKeepAwake(bool on) {
  if (on)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

void DesktopLifecycle::setActive(bool on) {
  if (on == active_) return;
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
