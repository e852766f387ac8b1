// The built programs run through the shell, as a person or a script would
// run them, with what they wrote to standard output and standard error.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace ituma {

struct Outcome {
  int status = -1;
  std::string out, err;
};

inline std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::string TempPath(const std::string& name) {
  return "/tmp/ituma-exe-" + std::to_string(getpid()) + "-" + name;
}

// Runs a program with stdin from /dev/null; `prefix` goes before it (an env
// command, say). `output`, when given, is the shell's redirection of its
// standard output instead of the file read back (">/dev/full", ">&-").
inline Outcome Execute(const std::string& program, const std::vector<std::string>& args,
                       const std::string& prefix = "", const std::string& output = "") {
  const std::string out = TempPath("out"), err = TempPath("err");
  std::string command = prefix + Quote(program);
  for (const std::string& a : args) command += " " + Quote(a);
  command += " </dev/null " + (output.empty() ? ">" + out : output) + " 2>" + err;
  Outcome o;
  const int raw = std::system(command.c_str());
  o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  o.out = ReadAll(out);
  o.err = ReadAll(err);
  std::remove(out.c_str());
  std::remove(err.c_str());
  return o;
}

}  // namespace ituma
