// The record of a run's keys: a back end over the one that runs, which
// writes every key the program read, the person's and the computer's alike,
// as a key script of the headless run that plays the same game again, screen
// for screen and clocks included.
//
// The headless run presses a key a whole number of nanoseconds after its
// wait began, and time passes there only while the program waits or pauses.
// The recorder follows the headless run's time alongside the real one (the
// same waits, the same pauses), and gives each key the `+S` that brings the
// headless run to the moment at which the program read it here. The
// program's time starts at a whole second, as --start-time does.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pc/Backend.h"
#include "pc/TextSink.h"

namespace ituma {

class KeyRecorder : public Backend {
 public:
  // Records what the program reads from `inner` into `out`; `replay` is the
  // command line that plays the record again, written on its first line
  // after the start time's option is added.
  KeyRecorder(std::unique_ptr<Backend> inner, TextSink& out, const std::string& program,
              const std::string& keysFile);

  // Writes the end of the record: the last wait, when the run was stopped
  // while the program waited.
  void Finish();

  void Show(const Frame& frame) override { inner_->Show(frame); }
  std::string PollKey() override;
  std::string PollTypedKey() override;
  void WaitForKey(double deadline) override;
  void WaitForKeyUntil(std::int64_t deadline) override;
  void Wake() override { inner_->Wake(); }
  bool WakesFromOtherThreads() const override { return inner_->WakesFromOtherThreads(); }
  void Sleep(double seconds) override;
  double Now() const override;
  std::int64_t NowNanoseconds() const override;
  void Tone(int hz, int ticks) override { inner_->Tone(hz, ticks); }
  void MeanPresses(const PressMeaning* meaning) override { inner_->MeanPresses(meaning); }
  void Ended() override;
  WriteWait WaitToWrite(int fd) override { return inner_->WaitToWrite(fd); }
  void ComputerAnswerBegins() override;
  void ComputerAnswered(const std::string& key, bool typed) override;

 private:
  // The moment the program read the key that was just found: its first
  // look at the clock since it last waited or slept, else now.
  std::int64_t ReadMoment();
  void BeginWait();
  void Press(const std::string& key);
  void Typed(const std::string& key);
  void Line(const std::string& text);
  template <typename F>
  auto Stoppable(F&& call) -> decltype(call());

  std::unique_ptr<Backend> inner_;
  TextSink& out_;
  double shift_ = 0;  // the real time's seconds past the whole second it started in
  // The headless run's time and its wait, in nanoseconds.
  std::int64_t virtual_ = 0;
  bool waiting_ = false;
  std::int64_t waitBegan_ = 0;
  bool computer_ = false;  // the computer is answering: its pauses lie inside the headless run's wait
  std::vector<std::string> typedMeanwhile_;  // read while the computer answers, not yet written
  // The first look at the clock since the last wait or sleep, which every
  // look reads until the next.
  mutable std::optional<std::int64_t> firstLook_;
  mutable double firstLookSeconds_ = 0;
  bool stopped_ = false, ended_ = false, finished_ = false;
};

}  // namespace ituma
