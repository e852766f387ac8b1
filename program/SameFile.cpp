#include "program/SameFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <optional>
#include <vector>

namespace ituma {
namespace {

// What makes two names one file: the device and inode of the file where it
// exists, else those of its folder and its name there, else the name itself.
struct Identity {
  bool device = false;  // a device or a socket: nothing to write over
  unsigned long long dev = 0, ino = 0;
  std::string name;
  bool operator==(const Identity& o) const { return dev == o.dev && ino == o.ino && name == o.name; }
};

bool IsDevice(const struct stat& st) {
  return S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISSOCK(st.st_mode);
}

Identity OfStat(const struct stat& st, std::string name = {}) {
  Identity id;
  id.device = name.empty() && IsDevice(st);
  id.dev = static_cast<unsigned long long>(st.st_dev);
  id.ino = static_cast<unsigned long long>(st.st_ino);
  id.name = std::move(name);
  return id;
}

// The folder part of a name: "." for a bare name, "/" for one at the root.
std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// The name that writing to `path` makes when it does not exist yet: a
// dangling symbolic link makes the file it points to, and so on along a
// chain of them (as many as the system follows).
std::string ThroughLinks(std::string path) {
  for (int links = 0; links < 40; ++links) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string target(4096, '\0');
    const ssize_t n = readlink(path.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return path;
    target.resize(static_cast<std::size_t>(n));
    path = target[0] == '/' ? target : FolderOf(path) + "/" + target;
  }
  return path;
}

Identity OfPath(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) return OfStat(st);
  // A new file: its folder's identity and its own name in it.
  std::string base = ThroughLinks(path);
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  const auto slash = base.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : base.substr(0, slash);
  const std::string name = slash == std::string::npos ? base : base.substr(slash + 1);
  if (stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return OfStat(st, name);
  Identity id;
  id.name = path;
  return id;
}

}  // namespace

std::string SameFileNamedTwice(const Options& o, const Messages& words, int standardOutput) {
  struct Output {
    std::string what, path;
    Identity id;
  };
  std::vector<Output> outputs;
  for (const auto& [what, path] : {std::pair<const char*, const std::string&>{"--trace", o.trace},
                                   {"--record", o.record},
                                   {"--screenshot", o.screenshot}}) {
    if (!path.empty()) outputs.push_back({what, path, OfPath(path)});
  }
  struct stat st {};
  if (standardOutput >= 0 && fstat(standardOutput, &st) == 0)
    outputs.push_back({"standard output", "", OfStat(st)});
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    for (std::size_t j = i + 1; j < outputs.size(); ++j) {
      const Output &a = outputs[i], &b = outputs[j];
      if (a.id.device || b.id.device || !(a.id == b.id)) continue;
      if (b.path.empty()) return Fill(words.sameAsOutput, {a.what, a.path});
      return Fill(words.sameFile, {a.what, b.what, b.path});
    }
  }
  return "";
}

}  // namespace ituma
