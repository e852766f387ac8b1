/*
 * Turns the text of a link into a RoomLink, and a RoomLink back into the text of an address.
 * Parsing cuts the text from the front: scheme, server and port, then path and query. The first
 * wrong part ends it through Refuse, with a message in `error` and no link. The host is kept
 * without brackets and the port as a plain number, which HostHeader relies on when it puts them
 * together again for PageLink.
 */
#include "program/RoomLink.h"

#include <string>

#include "editions/Edition.h"

namespace ituma {
namespace {

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
bool IsNameCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

bool IsHostName(std::string_view host) {
  if (host.empty() || host.size() > 253) return false;
  for (char c : host) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
    if (!ok) return false;
  }
  return host.front() != '-' && host.front() != '.';
}

bool IsIpv6(std::string_view host) {
  if (host.size() < 2 || host.size() > 45) return false;
  for (char c : host) {
    const bool ok =
        (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' || c == '.';
    if (!ok) return false;
  }
  return host.find(':') != std::string_view::npos;
}

// Five digits at most keep the value within 99999, so neither this sum nor the later std::stol can
// overflow. "00080" passes; "0" and "65536" do not.
bool IsPort(std::string_view port) {
  if (port.empty() || port.size() > 5) return false;
  long value = 0;
  for (char c : port) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value >= 1 && value <= 65535;
}

std::optional<RoomLink> Refuse(std::string& error, std::string_view why) {
  error = std::string(why);
  return std::nullopt;
}

}  // namespace

bool IsRoomCode(std::string_view text) {
  const std::size_t dash = text.find('-');
  // The name before the first dash is checked and cut off, so one length test serves both forms. A
  // second dash then fails as a digit.
  if (dash != std::string_view::npos) {
    if (dash == 0 || dash > 16) return false;
    for (char c : text.substr(0, dash))
      if (!IsNameCharacter(c)) return false;
    text.remove_prefix(dash + 1);
  }
  if (text.size() != 32) return false;
  for (char c : text)
    if (!IsHex(c)) return false;
  return true;
}

std::optional<RoomLink> ParseRoomLink(std::string_view text, std::string& error) {
  return ParseRoomLink(text, EnglishEdition().messages, error);
}

std::optional<RoomLink> ParseRoomLink(std::string_view text, const Messages& words, std::string& error) {
  RoomLink link;
  if (text.substr(0, 8) == "https://") {
    link.tls = true;
    text.remove_prefix(8);
  } else if (text.substr(0, 7) == "http://") {
    text.remove_prefix(7);
  } else {
    return Refuse(error, words.linkForm);
  }
  const std::size_t slash = text.find_first_of("/?#");
  std::string_view authority = text.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : text.substr(slash);
  link.port = link.tls ? "443" : "80";
  if (authority.find('@') != std::string_view::npos) return Refuse(error, words.linkUser);
  if (!authority.empty() && authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return Refuse(error, words.linkIpv6Unclosed);
    link.host = std::string(authority.substr(1, close - 1));
    if (!IsIpv6(link.host)) return Refuse(error, words.linkIpv6Wrong);
    // Both branches leave `authority` empty or starting with ':'. From "[::1]:8080" the host is
    // "::1" and ":8080" remains.
    authority.remove_prefix(close + 1);
    if (!authority.empty() && authority.front() != ':') return Refuse(error, words.linkPortAfter);
  } else {
    link.host = std::string(authority.substr(0, authority.find(':')));
    if (!IsHostName(link.host)) return Refuse(error, words.linkNoServer);
    authority.remove_prefix(link.host.size());
  }
  // A colon with nothing after it is refused, since IsPort takes no empty text.
  if (!authority.empty()) {
    authority.remove_prefix(1);  // the ':'
    if (!IsPort(authority)) return Refuse(error, words.linkPort);
    // Written as the number it is: with its leading zeros the Host header
    // and the page's link would name the server otherwise.
    link.port = std::to_string(std::stol(std::string(authority)));
  }
  // The fragment goes first, so that a '?' inside it is not taken for the start of a query.
  rest = rest.substr(0, rest.find('#'));
  const std::string_view path = rest.substr(0, rest.find('?'));
  std::string_view query = path.size() < rest.size() ? rest.substr(path.size() + 1) : std::string_view{};
  if (path == "/en.html") {
    link.edition = "en";
  } else if (path == "/fr.html") {
    link.edition = "fr";
  } else if (!path.empty() && path != "/" && path != "/index.html") {
    return Refuse(error, words.linkNoPage);
  }
  // Parameters other than "room" are skipped. "room=new" leaves the code as it is, an empty
  // "room=" is refused, and of several codes the last one stays.
  while (!query.empty()) {
    const std::string_view part = query.substr(0, query.find('&'));
    if (part.substr(0, 5) == "room=") {
      const std::string_view code = part.substr(5);
      if (code != "new") {
        if (!IsRoomCode(code)) return Refuse(error, words.linkCode);
        link.code = std::string(code);
      }
    }
    // The last part has no '&' after it, so its size plus one would pass the end of the query,
    // which remove_prefix must not do.
    query.remove_prefix(std::min(query.size(), part.size() + 1));
  }
  return link;
}

// A port equal to the scheme's usual one is left out: "::1" with "8080" gives "[::1]:8080", with
// "80" and no TLS just "[::1]".
std::string HostHeader(const RoomLink& link) {
  const bool ipv6 = link.host.find(':') != std::string::npos;
  const bool usual = link.port == (link.tls ? "443" : "80");
  return (ipv6 ? "[" + link.host + "]" : link.host) + (usual ? "" : ":" + link.port);
}

std::string PageLink(const RoomLink& link, std::string_view edition, std::string_view code) {
  return (link.tls ? "https://" : "http://") + HostHeader(link) + "/" + std::string(edition) +
         ".html?room=" + std::string(code);
}

}  // namespace ituma
