// The fourth fuzzer: the messages a device sends ituma_server, read by the
// server's strict parser (server/Messages.h) as a hello and as a key. A
// crash, a sanitizer's report, a refusal that does not say why, or an
// accepted message that the parser does not read back the same way written
// again in its own form, stops the fuzzer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "pc/KeyTokens.h"
#include "server/Messages.h"

namespace {

using ituma::server::DeviceInput;
using ituma::server::Hello;

void Check(bool ok) {
  if (!ok) std::abort();
}

// The hello written again in the protocol's own form.
std::string Written(const Hello& h) {
  std::string text = "hello 1 " + h.edition;
  if (h.make) {
    text += " new";
    if (h.computerSouth) text += " computer=south";
    if (h.computerNorth) text += " computer=north";
    if (h.level) text += " level=" + std::to_string(h.level);
  } else {
    text += " join " + h.code;
    if (!h.token.empty()) text += " " + h.token;
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view message(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (const auto hello = ituma::server::ParseHello(message, error)) {
    Check(message.size() <= ituma::server::kMaxMessage + 1);
    Check(hello->edition == "en" || hello->edition == "fr");
    Check(hello->make || ituma::server::IsCode(hello->code));
    Check(hello->token.empty() || ituma::server::IsToken(hello->token));
    std::string again;
    const auto read = ituma::server::ParseHello(Written(*hello), again);
    Check(read && Written(*read) == Written(*hello));
  } else {
    Check(!error.empty());
  }
  error.clear();
  if (const auto input = ituma::server::ParseInput(message, error)) {
    const std::string token =
        input->key.empty() ? "CLICK:" + std::to_string(input->press.x) + "," + std::to_string(input->press.y)
                           : ituma::KeyToken(input->key);
    std::string again;
    const auto read = ituma::server::ParseInput(token, again);
    Check(read && read->key == input->key && read->press.x == input->press.x &&
          read->press.y == input->press.y);
  } else {
    Check(!error.empty());
  }
  return 0;
}
