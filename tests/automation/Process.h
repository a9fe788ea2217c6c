// The game as a separate process in automation mode: one JSON command per line in, one answer
// per line out.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace sowar::testing {

class GameProcess {
 public:
  // errFile: where the game's standard error goes (by default the test's own).
  explicit GameProcess(const std::vector<std::string>& args, const std::string& errFile = {}) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      close(in[1]);
      close(out[0]);
      if (!errFile.empty()) {
        int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) dup2(err, 2);
      }
      std::vector<char*> argv;
      std::string binary = SOWAR_BINARY;
      argv.push_back(binary.data());
      std::vector<std::string> copy = args;
      for (auto& a : copy) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(binary.c_str(), argv.data());
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    toGame_ = fdopen(in[1], "w");
    fromGame_ = fdopen(out[0], "r");
  }
  ~GameProcess() {
    closeInput();
    if (fromGame_) fclose(fromGame_);
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // Sends one line and reads one answer line (nothing when the game closed its output).
  std::string sendRaw(const std::string& line) {
    std::string bytes = line + "\n";  // any bytes, a NUL among them
    fwrite(bytes.data(), 1, bytes.size(), toGame_);
    fflush(toGame_);
    return readLine();
  }
  nlohmann::json send(const nlohmann::json& command) {
    std::string answer = sendRaw(command.dump());
    if (answer.empty()) return nullptr;
    return nlohmann::json::parse(answer);
  }
  std::string readLine() {
    std::string line;
    int c;
    while ((c = fgetc(fromGame_)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
    return line;
  }
  void closeInput() {
    if (toGame_) fclose(toGame_);
    toGame_ = nullptr;
  }
  void signal(int sig) { kill(pid_, sig); }
  // The process's exit code once it has ended (-1 when a signal ended it).
  int wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    reaped_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
  FILE* toGame_ = nullptr;
  FILE* fromGame_ = nullptr;
};

}  // namespace sowar::testing
