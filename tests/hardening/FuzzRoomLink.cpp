// The fifth fuzzer: a room's link as a player gives it after --join, or the
// code a page is opened with (?room=), read by ParseRoomLink and
// IsRoomCode. A crash, a sanitizer's report, a refusal that does not say
// why, an accepted link whose parts are not what a link may hold, or one
// that does not read back the same from the page's link made of it, stops
// the fuzzer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "program/RoomLink.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool IsDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // A code alone, as a page's ?room= gives it: 32 hexadecimal digits after
  // an optional name and dash, nothing else.
  if (ituma::IsRoomCode(text)) {
    const std::size_t dash = text.find('-');
    Check(text.size() - (dash == std::string_view::npos ? 0 : dash + 1) == 32);
    Check(text.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") == std::string_view::npos);
  }
  std::string error;
  const auto link = ituma::ParseRoomLink(text, error);
  if (!link) {
    Check(!error.empty());
    return 0;
  }
  Check(link->tls == (text.substr(0, 8) == "https://"));
  Check(!link->host.empty() && link->host.find_first_of("/?#@[] \t\r\n") == std::string::npos);
  // The port as a number from 1 to 65535, written as such.
  Check(IsDigits(link->port) && link->port.size() <= 5 && link->port[0] != '0');
  Check(std::stol(link->port) <= 65535);
  Check(link->edition.empty() || link->edition == "en" || link->edition == "fr");
  Check(link->code.empty() || ituma::IsRoomCode(link->code));
  // The page's link made of it leads to the same server, page and room.
  const std::string edition = link->edition.empty() ? "en" : link->edition;
  const std::string page = ituma::PageLink(*link, edition, link->code.empty() ? "new" : link->code);
  std::string again;
  const auto read = ituma::ParseRoomLink(page, again);
  Check(read.has_value());
  Check(read->tls == link->tls && read->host == link->host && read->port == link->port &&
        read->edition == edition && read->code == link->code);
  Check(ituma::HostHeader(*read) == ituma::HostHeader(*link));
  return 0;
}
