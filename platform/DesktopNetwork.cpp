/*
 * Runs HTTP GETs and watches over xdg-open processes from one worker thread. get and open put work
 * in lists guarded by mutex_, start the worker if needed and wake it. The loop in run takes the
 * lists out, drives the transfers through one curl multi handle, reaps ended children and sleeps
 * in multi_poll until traffic, a wake or a timeout. The worker's outcomes go back through post_ as
 * log lines. The destructor must join the worker before it frees the multi handle.
 */
#include "platform/DesktopNetwork.h"

#include "engine/Library.h"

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
// libcurl takes a return other than the number of bytes offered as a write error and ends the
// transfer, so the full amount is claimed: 1 * 16384 gives 16384.
std::size_t discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }
}  // namespace

// libcurl, loaded by the worker when it starts: the library and its TLS stack take longer to
// load than the rest of the game's libraries together, and nothing needs them before the first
// request, so the game's start-up neither waits for them nor shares the loader with them.
struct DesktopNetwork::Curl {
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
  decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_poll) multi_poll = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;

  // Loads the library and every function; false (and a reason) when any is missing.
  bool load(std::string& why) {
    eng::Library lib;
    if (lib.open({"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so"})) {
      lib.find(global_init, "curl_global_init");
      lib.find(multi_init, "curl_multi_init");
      lib.find(multi_cleanup, "curl_multi_cleanup");
      lib.find(multi_wakeup, "curl_multi_wakeup");
      lib.find(multi_add_handle, "curl_multi_add_handle");
      lib.find(multi_remove_handle, "curl_multi_remove_handle");
      lib.find(multi_perform, "curl_multi_perform");
      lib.find(multi_poll, "curl_multi_poll");
      lib.find(multi_info_read, "curl_multi_info_read");
      lib.find(easy_init, "curl_easy_init");
      lib.find(easy_setopt, "curl_easy_setopt");
      lib.find(easy_getinfo, "curl_easy_getinfo");
      lib.find(easy_cleanup, "curl_easy_cleanup");
      lib.find(easy_strerror, "curl_easy_strerror");
    }
    why = lib.why();
    return lib.complete();
  }
};

DesktopNetwork::DesktopNetwork(Log& log, std::function<void(std::function<void()>)> post, long timeoutMs)
    : log_(log), post_(std::move(post)), timeoutMs_(timeoutMs), curl_(std::make_unique<Curl>()) {}

// worker_ stays joinable until the destructor joins it, even if run has returned, so one object
// starts at most one worker.
void DesktopNetwork::start() {
  if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
}

DesktopNetwork::~DesktopNetwork() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake();
  if (worker_.joinable()) worker_.join();
  // multi_ is null when no worker ran or libcurl could not be loaded; the function pointers may
  // then be null too, so nothing is called.
  if (multi_) curl_->multi_cleanup(static_cast<CURLM*>(multi_));
}

void DesktopNetwork::wake() {
  // Before the library is ready the worker has not begun to wait; it reads the queue first.
  if (ready_.load(std::memory_order_acquire)) curl_->multi_wakeup(static_cast<CURLM*>(multi_));
}

void DesktopNetwork::report(std::string line) {
  if (!post_) return;
  // The log's address is captured rather than this, so the posted line does not depend on this
  // object still existing; the Log must.
  Log* log = &log_;
  post_([log, line = std::move(line)] { log->line(line); });
}

void DesktopNetwork::get(const std::string& url) {
  requested_.push_back(url);
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(url);
  }
  start();
  wake();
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
  // posix_spawnp returns the error number itself, so rc and not errno goes to strerror.
  if (rc != 0) {
    log_.line("open " + url + ": cannot run xdg-open: " + std::strerror(rc));
    return;
  }
  {
    std::lock_guard lock(mutex_);
    children_.emplace_back(pid, url);
  }
  start();
  wake();
}

void DesktopNetwork::run() {
  std::string why;
  if (!curl_->load(why)) {
    report("network: libcurl cannot be loaded (" + why + "); requests are dropped");
    return;
  }
  static std::once_flag once;
  // global_init acts on the whole process, so several DesktopNetwork objects share one call.
  std::call_once(once, [this] { curl_->global_init(CURL_GLOBAL_DEFAULT); });
  auto* multi = curl_->multi_init();
  {
    std::lock_guard lock(mutex_);
    multi_ = multi;
  }
  ready_.store(true, std::memory_order_release);
  const Curl& c = *curl_;
  std::vector<CURL*> running;
  for (;;) {
    std::deque<std::string> fresh;
    std::vector<std::pair<pid_t, std::string>> children;
    bool stop;
    {
      std::lock_guard lock(mutex_);
      // Swapping and copying keep the lock short: no curl call or waitpid runs under it. children
      // is a copy because an entry stays in children_ until its process is reaped.
      fresh.swap(queue_);
      children = children_;
      stop = stop_;
    }
    if (stop) break;
    for (const auto& url : fresh) {
      CURL* easy = c.easy_init();
      if (!easy) {
        ++failed_;
        ++finished_;
        continue;
      }
      c.easy_setopt(easy, CURLOPT_URL, url.c_str());
      c.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
      c.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
      c.easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs_);
      c.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs_);
      c.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
      c.easy_setopt(easy, CURLOPT_MAXREDIRS, 3L);
      c.easy_setopt(easy, CURLOPT_WRITEFUNCTION, discard);
      c.easy_setopt(easy, CURLOPT_USERAGENT, "sowar");
      // The handle carries its own copy of the address, since fresh ends with this pass while the
      // transfer may need many. It is freed on completion or in the loop at shutdown.
      c.easy_setopt(easy, CURLOPT_PRIVATE, strdup(url.c_str()));
      c.multi_add_handle(multi, easy);
      running.push_back(easy);
    }
    int active = 0;
    c.multi_perform(multi, &active);
    int left = 0;
    while (CURLMsg* msg = c.multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* easy = msg->easy_handle;
      CURLcode result = msg->data.result;
      char* url = nullptr;
      c.easy_getinfo(easy, CURLINFO_PRIVATE, &url);
      long status = 0;
      c.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
      // Only a failed transfer counts as failed: a 404 is an answer, logged with its status.
      if (result != CURLE_OK) {
        ++failed_;
        report("http GET " + std::string(url ? url : "") + ": " + c.easy_strerror(result));
      } else {
        report("http GET " + std::string(url ? url : "") + ": " + std::to_string(status));
      }
      // Raised after failed_, so a reader that sees the new total also sees the failure.
      ++finished_;
      std::free(url);
      c.multi_remove_handle(multi, easy);
      c.easy_cleanup(easy);
      std::erase(running, easy);
    }
    // Reap xdg-open runs that have ended.
    for (const auto& [pid, url] : children) {
      int status = 0;
      pid_t r = ::waitpid(pid, &status, WNOHANG);
      // 0 means still running. Any other result, an error included, takes the entry off the list,
      // so the pid is not waited for again.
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
    // A child's end does not wake the poll, so while any is left the loop looks every 100 ms
    // instead of every 1000.
    c.multi_poll(multi, nullptr, 0, waitingChildren ? 100 : 1000, nullptr);
  }
  // Transfers cut off by stop_ are neither counted nor reported, but their handles must leave the
  // multi handle before the destructor cleans it up.
  for (CURL* easy : running) {
    char* url = nullptr;
    c.easy_getinfo(easy, CURLINFO_PRIVATE, &url);
    std::free(url);
    c.multi_remove_handle(multi, easy);
    c.easy_cleanup(easy);
  }
  // xdg-open runs still going are left to finish on their own; reap those that ended.
  std::lock_guard lock(mutex_);
  for (const auto& [pid, url] : children_) ::waitpid(pid, nullptr, WNOHANG);
}

}  // namespace plat
