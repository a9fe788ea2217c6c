#include "platform/DesktopNetwork.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <mutex>

extern char** environ;

namespace plat {

namespace {
std::size_t discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }
}  // namespace

DesktopNetwork::DesktopNetwork(Log& log, std::function<void(std::function<void()>)> post, long timeoutMs)
    : log_(log), post_(std::move(post)), timeoutMs_(timeoutMs) {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
  worker_ = std::thread([this] { run(); });
}

DesktopNetwork::~DesktopNetwork() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  worker_.join();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void DesktopNetwork::report(std::string line) {
  if (!post_) return;
  Log* log = &log_;
  post_([log, line = std::move(line)] { log->line(line); });
}

void DesktopNetwork::get(const std::string& url) {
  requested_.push_back(url);
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(url);
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void DesktopNetwork::open(const std::string& url) {
  opened_.push_back(url);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    log_.line("open " + url + ": cannot run xdg-open: " + std::strerror(rc));
    return;
  }
  {
    std::lock_guard lock(mutex_);
    children_.emplace_back(pid, url);
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void DesktopNetwork::run() {
  auto* multi = static_cast<CURLM*>(multi_);
  std::vector<CURL*> running;
  for (;;) {
    std::deque<std::string> fresh;
    std::vector<std::pair<pid_t, std::string>> children;
    bool stop;
    {
      std::lock_guard lock(mutex_);
      fresh.swap(queue_);
      children = children_;
      stop = stop_;
    }
    if (stop) break;
    for (const auto& url : fresh) {
      CURL* easy = curl_easy_init();
      if (!easy) {
        ++failed_;
        ++finished_;
        continue;
      }
      curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
      curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
      curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs_);
      curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs_);
      curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
      curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 3L);
      curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discard);
      curl_easy_setopt(easy, CURLOPT_USERAGENT, "sowar");
      curl_easy_setopt(easy, CURLOPT_PRIVATE, strdup(url.c_str()));
      curl_multi_add_handle(multi, easy);
      running.push_back(easy);
    }
    int active = 0;
    curl_multi_perform(multi, &active);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* easy = msg->easy_handle;
      CURLcode result = msg->data.result;
      char* url = nullptr;
      curl_easy_getinfo(easy, CURLINFO_PRIVATE, &url);
      long status = 0;
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
      if (result != CURLE_OK) {
        ++failed_;
        report("http GET " + std::string(url ? url : "") + ": " + curl_easy_strerror(result));
      } else {
        report("http GET " + std::string(url ? url : "") + ": " + std::to_string(status));
      }
      ++finished_;
      std::free(url);
      curl_multi_remove_handle(multi, easy);
      curl_easy_cleanup(easy);
      std::erase(running, easy);
    }
    // Reap xdg-open runs that have ended.
    for (const auto& [pid, url] : children) {
      int status = 0;
      pid_t r = ::waitpid(pid, &status, WNOHANG);
      if (r == 0) continue;
      {
        std::lock_guard lock(mutex_);
        std::erase_if(children_, [pid = pid](const auto& c) { return c.first == pid; });
      }
      if (r == pid && (!WIFEXITED(status) || WEXITSTATUS(status) != 0))
        report("open " + url + ": xdg-open failed (" +
               (WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status)) : std::string("killed")) + ")");
    }
    bool waitingChildren;
    {
      std::lock_guard lock(mutex_);
      waitingChildren = !children_.empty();
    }
    curl_multi_poll(multi, nullptr, 0, waitingChildren ? 100 : 1000, nullptr);
  }
  for (CURL* easy : running) {
    char* url = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &url);
    std::free(url);
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
  }
  // xdg-open runs still going are left to finish on their own; reap those that ended.
  std::lock_guard lock(mutex_);
  for (const auto& [pid, url] : children_) ::waitpid(pid, nullptr, WNOHANG);
}

}  // namespace plat
