#include "pc/KeyRecorder.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <utility>

#include "pc/KeyTokens.h"
#include "pc/TimerTicks.h"

namespace ituma {
namespace {

// Seconds as `+S` writes them: whole nanoseconds, which the headless run
// reads back exactly.
std::string Seconds(std::int64_t ns) {
  char text[48];
  std::snprintf(text, sizeof text, "%" PRId64 ".%09" PRId64, ns / kNanosecondsPerSecond,
                ns % kNanosecondsPerSecond);
  return text;
}

bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

// `text` in single quotes, as the shell reads it back.
std::string SingleQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// `text` as printf's format writes it, in single quotes: control characters
// (a line break among them) as octal escapes, so that the format stays on
// one line.
std::string PrintfFormat(const std::string& text) {
  std::string format;
  for (char c : text) {
    if (c == '\\') {
      format += "\\\\";
    } else if (c == '%') {
      format += "%%";
    } else if (IsControl(c)) {
      char octal[8];
      std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned>(static_cast<unsigned char>(c)));
      format += octal;
    } else {
      format += c;
    }
  }
  return SingleQuoted(format);
}

// The record's replay command: the program's options, then --keys @FILE
// with FILE as a POSIX shell reads it back. A name with control characters
// (a line break would end the command's line) is made by printf; one that
// ends in a line break, which a command substitution would drop, by printf
// into a variable with a last character that is then taken off.
std::string ReplayCommand(const std::string& options, const std::string& file) {
  if (!file.empty() &&
      file.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789@%+=:,./-_") ==
          std::string::npos)
    return options + " --keys @" + file;
  if (std::find_if(file.begin(), file.end(), IsControl) == file.end())
    return options + " --keys @" + SingleQuoted(file);
  // printf would read a format beginning with a dash as an option.
  const std::string name = file[0] == '-' ? "./" + file : file;
  if (name.back() != '\n') return options + " --keys @\"$(printf " + PrintfFormat(name) + ")\"";
  return "f=$(printf " + PrintfFormat(name + "_") + "); " + options + " --keys @\"${f%_}\"";
}

}  // namespace

KeyRecorder::KeyRecorder(std::unique_ptr<Backend> inner, TextSink& out, const std::string& program,
                         const std::string& keysFile)
    : inner_(std::move(inner)), out_(out) {
  const double start = inner_->Now();
  const double second = std::floor(start);
  shift_ = start - second;
  virtual_ = ToNanoseconds(second);
  const auto day = static_cast<long>(std::fmod(second, 86400.0));
  char hms[40];
  std::snprintf(hms, sizeof hms, "%02ld:%02ld:%02ld", day / 3600, day / 60 % 60, day % 60);
  Line("# " + ReplayCommand(program + " --headless --start-time " + hms, keysFile));
}

template <typename F>
auto KeyRecorder::Stoppable(F&& call) -> decltype(call()) {
  try {
    return call();
  } catch (const RunStopped&) {
    stopped_ = true;
    throw;
  }
}

void KeyRecorder::Line(const std::string& text) {
  out_.Write(text + "\n");
  out_.Flush();
}

// Time stands still between two waits, as in the headless run the record
// is played by: every look the program takes after the first reads what the
// first read, so that what it works out from them (the clocks, split between
// the sides as a move is made) comes out the same there, however long the
// work between the waits took here.
double KeyRecorder::Now() const {
  if (!firstLook_) {
    firstLookSeconds_ = inner_->Now() - shift_;
    firstLook_ = ToNanoseconds(firstLookSeconds_);
  }
  return firstLookSeconds_;
}

std::int64_t KeyRecorder::NowNanoseconds() const {
  if (!firstLook_) {
    firstLook_ = inner_->NowNanoseconds() - ToNanoseconds(shift_);
    firstLookSeconds_ = static_cast<double>(*firstLook_) / static_cast<double>(kNanosecondsPerSecond);
  }
  return *firstLook_;
}

std::int64_t KeyRecorder::ReadMoment() {
  if (firstLook_) return *firstLook_;
  return ToNanoseconds(inner_->Now() - shift_);
}

void KeyRecorder::BeginWait() {
  if (waiting_) return;
  waiting_ = true;
  waitBegan_ = virtual_;
}

void KeyRecorder::Press(const std::string& key) {
  const std::int64_t wait = std::max<std::int64_t>(ReadMoment() - waitBegan_, 0);
  virtual_ = waitBegan_ + wait;
  waiting_ = false;
  const std::string token = KeyToken(key);
  if (KeyFromToken(token))
    Line("+" + Seconds(wait) + " " + token);
  else
    Line("# a key that no token names was read here: " + token);
}

void KeyRecorder::Typed(const std::string& key) {
  if (computer_) {
    typedMeanwhile_.push_back(key);
    return;
  }
  const std::string token = KeyToken(key);
  if (KeyFromToken(token))
    Line("~" + token);
  else
    Line("# a key that no token names was read here: " + token);
}

std::string KeyRecorder::PollKey() {
  std::string key = Stoppable([&] { return inner_->PollKey(); });
  if (computer_) {
    // Not asked while the computer answers; a key found is one typed meanwhile.
    if (!key.empty()) Typed(key);
  } else if (key.empty()) {
    BeginWait();
  } else if (waiting_) {
    Press(key);
  } else {
    // Found before the wait began: it was typed while the program was busy.
    Typed(key);
  }
  return key;
}

std::string KeyRecorder::PollTypedKey() {
  std::string key = Stoppable([&] { return inner_->PollTypedKey(); });
  if (!key.empty()) Typed(key);
  return key;
}

void KeyRecorder::WaitForKey(double deadline) {
  if (!computer_) BeginWait();
  Stoppable([&] { inner_->WaitForKey(deadline + shift_); });
  firstLook_.reset();
}

void KeyRecorder::WaitForKeyUntil(std::int64_t deadline) {
  if (!computer_) BeginWait();
  Stoppable([&] { inner_->WaitForKeyUntil(deadline + ToNanoseconds(shift_)); });
  firstLook_.reset();
}

void KeyRecorder::Sleep(double seconds) {
  // The computer's pauses lie inside the headless run's wait for its key.
  if (!computer_ && seconds > 0) virtual_ += ToNanoseconds(seconds);
  Stoppable([&] { inner_->Sleep(seconds); });
  firstLook_.reset();
}

void KeyRecorder::Ended() {
  ended_ = true;
  inner_->Ended();
}

void KeyRecorder::ComputerAnswerBegins() {
  computer_ = true;
  waiting_ = false;
  BeginWait();
  firstLook_.reset();
}

void KeyRecorder::ComputerAnswered(const std::string& key, bool typed) {
  // The keys typed meanwhile are thrown away by the headless run's wait for
  // the answer, as the computer drops them; a typed key that answers is
  // pressed there instead.
  if (typed && !typedMeanwhile_.empty() && typedMeanwhile_.back() == key) typedMeanwhile_.pop_back();
  computer_ = false;
  for (const auto& k : typedMeanwhile_) Typed(k);
  typedMeanwhile_.clear();
  waiting_ = true;
  Press(key);
}

void KeyRecorder::Finish() {
  if (finished_) return;
  finished_ = true;
  const bool computer = computer_;
  computer_ = false;
  for (const auto& k : typedMeanwhile_) Typed(k);
  typedMeanwhile_.clear();
  computer_ = computer;
  // Stopped in a wait (the window closed, a signal): the headless run waits
  // as long, then polls once more at that moment.
  if (stopped_ && !ended_ && waiting_) {
    const std::int64_t wait = std::max<std::int64_t>(ReadMoment() - waitBegan_, 0);
    Line("+" + Seconds(wait));
  }
}

}  // namespace ituma
