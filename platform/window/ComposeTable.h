// The compose sequences the window offers Xlib's own input method: those of
// its table for UTF-8 locales that make a code page 437 character (written by
// tools/make-compose). Xlib reads the whole table of the locale when SDL
// opens the input method, some 5,700 sequences for UTF-8, nearly all of
// characters the game never reads (a third of the window's start); this one
// holds the few hundred it can.
#pragma once

namespace ituma {

extern const char kComposeTable[];

// Offers kComposeTable to Xlib while it lives, as the file XCOMPOSEFILE
// names: a file in memory that nothing else can see, gone with the object.
// A player's own table stands: where XCOMPOSEFILE is set or ~/.XCompose
// exists, nothing is changed.
class ComposeTableFile {
 public:
  ComposeTableFile();
  ~ComposeTableFile();
  ComposeTableFile(const ComposeTableFile&) = delete;
  ComposeTableFile& operator=(const ComposeTableFile&) = delete;
  bool Offered() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace ituma
