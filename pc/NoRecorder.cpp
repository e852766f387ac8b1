// The page has no files to write a record to (the run refuses --record
// there), so the browser build carries no recorder: one is never made, and
// this one only passes everything on.
#include "pc/KeyRecorder.h"

namespace ituma {

KeyRecorder::KeyRecorder(std::unique_ptr<Backend> inner, TextSink& out, const std::string&,
                         const std::string&)
    : inner_(std::move(inner)), out_(out) {}

void KeyRecorder::Finish() {}
std::string KeyRecorder::PollKey() { return inner_->PollKey(); }
std::string KeyRecorder::PollTypedKey() { return inner_->PollTypedKey(); }
void KeyRecorder::WaitForKey(double deadline) { inner_->WaitForKey(deadline); }
void KeyRecorder::WaitForKeyUntil(std::int64_t deadline) { inner_->WaitForKeyUntil(deadline); }
void KeyRecorder::Sleep(double seconds) { inner_->Sleep(seconds); }
double KeyRecorder::Now() const { return inner_->Now(); }
std::int64_t KeyRecorder::NowNanoseconds() const { return inner_->NowNanoseconds(); }
void KeyRecorder::Ended() { inner_->Ended(); }
void KeyRecorder::ComputerAnswerBegins() { inner_->ComputerAnswerBegins(); }
void KeyRecorder::ComputerAnswered(const std::string& key, bool typed) {
  inner_->ComputerAnswered(key, typed);
}

}  // namespace ituma
