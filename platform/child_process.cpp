/*
 * Runs a program by fork and execve, and collects how it ended. The argument and environment
 * arrays are built before the fork, because the child may not allocate memory after it. One pipe
 * feeds the child's stdin; a second brings back the errno of a failed start. Output goes to a file
 * that is read only after the child has ended, so the child never blocks on a full output pipe
 * while its input is still being written.
 */
#include "platform/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace tb {

namespace {

// The pointers borrow the strings of `texts`, which must stay alive and unchanged until execve;
// the null at the end is how execve finds the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// In the child, between fork and exec: only async-signal-safe calls. A failure is reported as
// its errno through `report` (closed on exec, so the parent reads nothing when exec succeeds).
[[noreturn]] void StartChild(const ChildCommand& command, int stdinFd, int outputFd, int report,
                             pid_t parent, char** argv, char** envp) {
  // The signal comes only for a parent that dies after this call, so the getppid check has to
  // follow it to catch one that died earlier.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(127);  // the parent is already gone
  int failure = 0;
  if (dup2(stdinFd, STDIN_FILENO) < 0 || dup2(outputFd, STDOUT_FILENO) < 0 ||
      dup2(outputFd, STDERR_FILENO) < 0 || chdir(command.workDir.c_str()) != 0) {
    failure = errno;
  } else {
    execve(command.program.c_str(), argv, envp);
    failure = errno;
  }
  [[maybe_unused]] ssize_t ignored = write(report, &failure, sizeof failure);
  _exit(127);
}

void WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the child stopped reading: what it did read is what it got
    done += static_cast<size_t>(n);
  }
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

ChildResult RunChild(const ChildCommand& command) {
  ChildResult result;
  std::vector<std::string> argTexts{command.program};
  argTexts.insert(argTexts.end(), command.args.begin(), command.args.end());
  std::vector<std::string> envTexts = command.environment;
  std::vector<char*> argv = Pointers(argTexts);
  std::vector<char*> envp = Pointers(envTexts);

  // Opened before the fork, so a relative path is resolved in this process's directory, not in
  // `workDir`. The descriptor closes on exec, but the copies made by dup2 stay open.
  const int outputFd =
      open(command.outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  int input[2];
  int report[2];
  if (outputFd < 0) {
    result.error = command.outputPath + ": " + std::strerror(errno);
    return result;
  }
  if (pipe2(input, O_CLOEXEC) != 0 || pipe2(report, O_CLOEXEC) != 0) {
    result.error = std::string("pipe: ") + std::strerror(errno);
    close(outputFd);
    return result;
  }
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0)
    StartChild(command, input[0], outputFd, report[1], parent, argv.data(), envp.data());
  // The parent must drop its copy of the report pipe's write end, or the read below would never
  // see end of file.
  close(input[0]);
  close(report[1]);
  close(outputFd);
  if (pid < 0) {
    result.error = std::string("fork: ") + std::strerror(errno);
    close(input[1]);
    close(report[0]);
    return result;
  }
  // A child that ends before reading all its keys must not stop this process with SIGPIPE.
  struct sigaction ignore {};
  struct sigaction previous {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previous);
  WriteAll(input[1], command.input);
  // Ends the child's stdin; a child that reads to the end would otherwise keep waitpid waiting
  // forever.
  close(input[1]);
  sigaction(SIGPIPE, &previous, nullptr);

  int failure = 0;
  // Blocks until the child execs or fails: a successful exec closes the pipe and gives 0 bytes, a
  // failure gives a whole int.
  const bool failedToStart = read(report[0], &failure, sizeof failure) == sizeof failure;
  close(report[0]);
  int status = 0;
  // A child that failed to start is waited for too, so that it does not stay a zombie.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      result.error = std::string("waitpid: ") + std::strerror(errno);
      return result;
    }
  }
  if (failedToStart) {
    result.error = command.program + ": " + std::strerror(failure);
    return result;
  }
  result.started = true;
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  result.output = ReadWhole(command.outputPath);
  return result;
}

std::string ExecutableDirectory() {
  std::string path(4096, '\0');
  const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
  // readlink cuts a long path without notice, so a completely filled buffer counts as unknown.
  if (n <= 0 || static_cast<size_t>(n) >= path.size()) return "";
  path.resize(static_cast<size_t>(n));
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

}  // namespace tb
