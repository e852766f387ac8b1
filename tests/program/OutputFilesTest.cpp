// The files a run writes, named twice: two outputs that are one file are
// refused before anything is written (status 2), whatever the names; devices
// may be named twice.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/program/ProgramRuns.h"

namespace ituma {
namespace {

// Runs the built English program in scratch folders and judges it by its exit status, its messages
// and the files it leaves. The first test gives one file several names, through odd paths,
// symbolic links, a hard link and the shell's redirection, and expects a refusal that leaves the
// disk as it was. The second records a run, then hands the record's own first line to a shell and
// expects the same output again. Both remove their files as they go, so that the closing rmdir
// finds an empty folder.
TEST(OutputFilesTest, TwoOutputsThatAreOneFileAreRefused) {
  const std::string folder = TempPath("same");
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  const std::string kept = folder + "/kept", other = folder + "/other";
  const std::string link = folder + "/link", hard = folder + "/hard";
  const std::string fresh = folder + "/fresh";
  // Links to a file not made yet: a relative one, a chain, an absolute one.
  const std::string dangling = folder + "/dangling", chain = folder + "/chain",
                    absolute = folder + "/absolute";
  const struct {
    std::vector<std::string> args;
    // The redirections onto "kept" use >> because a plain > would have the shell empty the file
    // before the program starts, and the check of its content would fail.
    std::string output;  // the shell's redirection of standard output, or ""
    int status;
  } cases[] = {
      {{"--trace", kept, "--record", kept}, "", 2},
      {{"--trace", fresh, "--record", fresh}, "", 2},
      {{"--trace", kept, "--screenshot", kept}, "", 2},
      {{"--record", kept, "--screenshot", folder + "/./kept"}, "", 2},
      {{"--trace", fresh, "--record", folder + "//fresh"}, "", 2},
      {{"--trace", kept, "--record", link}, "", 2},
      {{"--trace", kept, "--record", hard}, "", 2},
      {{"--trace", dangling, "--record", fresh}, "", 2},
      {{"--record", fresh, "--screenshot", chain}, "", 2},
      {{"--trace", absolute, "--record", dangling}, "", 2},
      {{"--trace", kept}, ">>" + kept, 2},
      {{"--screenshot", link}, ">>" + kept, 2},
      {{"--trace", kept, "--record", other}, ">/dev/null", 0},
      {{"--trace", "/dev/null", "--record", "/dev/null", "--screenshot", "/dev/null"}, ">/dev/null", 0},
  };
  // The files are made anew for each case, since an accepted run writes to them.
  for (const auto& c : cases) {
    { std::ofstream(kept) << "kept"; }
    // A relative target is resolved from the link's own folder, so "kept" is the file beside it.
    ASSERT_EQ(symlink("kept", link.c_str()), 0);
    // The leading :: is needed because the local string named link hides the function.
    ASSERT_EQ(::link(kept.c_str(), hard.c_str()), 0);
    ASSERT_EQ(symlink("fresh", dangling.c_str()), 0);
    // Two steps from the file: chain leads to dangling, which leads to fresh, and fresh does not
    // exist.
    ASSERT_EQ(symlink("dangling", chain.c_str()), 0);
    ASSERT_EQ(symlink(fresh.c_str(), absolute.c_str()), 0);
    std::vector<std::string> args = {"--headless", "--keys", "ENTER"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::string what = c.output;
    for (const auto& a : c.args) what += " " + a;
    const Outcome o = Execute(ITUMA_EN_PROGRAM, args, "", c.output);
    EXPECT_EQ(o.status, c.status) << what << ": " << o.err;
    if (c.status == 2) {
      // The first line break must also be the last character, which makes the message a single
      // line.
      EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << what << ": one line: " << o.err;
      EXPECT_NE(o.err.find("same file"), std::string::npos) << what << ": " << o.err;
      EXPECT_EQ(ReadAll(kept), "kept") << what << ": nothing is written before the refusal";
      // The refusal must not have created the file that the dangling links point to.
      EXPECT_NE(access(fresh.c_str(), F_OK), 0) << what;
    }
    // Removing a symbolic link leaves its target alone, so each name is listed; those a case never
    // created just fail to be removed.
    for (const std::string& f : {kept, other, link, hard, fresh, dangling, chain, absolute})
      std::remove(f.c_str());
  }
  rmdir(folder.c_str());
}

// The record's first line is the command that plays it again: as written,
// in a POSIX shell, whatever characters its file's name holds.
TEST(OutputFilesTest, TheRecordsReplayCommandWorksInTheShellForAnyName) {
  const std::string folder = TempPath("names");
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  const std::string program = ITUMA_EN_PROGRAM;
  // The recorded command gives the program's bare name, so the replay needs this folder on its
  // PATH.
  const std::string bin = program.substr(0, program.rfind('/'));
  const std::string names[] = {
      "plain.keys",
      "two words",
      "line\nbreak",
      "ends in a line break\n",
      "-a dash first\nand a break",
      "it's \"$HOME\" `date` \\ 100% ; & | * ?",
      "tab\there\rand a return",
      "\x1b[31mred",
  };
  for (const std::string& name : names) {
    const std::string record = folder + "/" + name;
    // The record is named relative to the folder, so its header holds the bare name, odd
    // characters included. The live run and the replay must therefore both change into that folder
    // first.
    const Outcome live = Execute(program, {"--headless", "--keys", "ENTER +1.5 SPACE", "--record", name},
                                 "cd " + Quote(folder) + " && ");
    ASSERT_EQ(live.status, 0) << name << ": " << live.err;
    const std::string text = ReadAll(record);
    // Cut at the first line break: a name with a break in it must be written in a form that keeps
    // the command on one line, or the keys would not follow directly.
    const std::string header = text.substr(0, text.find('\n'));
    ASSERT_EQ(header.rfind("# ", 0), 0u) << text;
    EXPECT_EQ(text.substr(header.size() + 1, 4), "+0.5") << name << ": the keys follow the first line";
    // Dropping the two characters "# " leaves the command, which goes to the shell unquoted so
    // that the quoting written in the record is what gets tested.
    const Outcome replay = Execute(
        "/bin/sh", {"-c", "PATH=" + Quote(bin) + ":$PATH; cd " + Quote(folder) + " && " + header.substr(2)});
    EXPECT_EQ(replay.status, 0) << header << ": " << replay.err;
    EXPECT_EQ(replay.out, live.out) << header;
    std::remove(record.c_str());
  }
  rmdir(folder.c_str());
}

}  // namespace
}  // namespace ituma
