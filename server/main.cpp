// ituma_server: the rooms of games played apart, and the browser's site,
// on one port.
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/signal_set.hpp>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

#include "server/Messages.h"
#include "server/Server.h"

namespace {

namespace asio = boost::asio;
using ituma::server::ServerSettings;

// Writes with fputs, so a percent sign in the text would stand for itself. ITUMA_SITE is joined to
// the neighbouring literals when compiled, so it has to be a string literal.
void Usage(std::FILE* out) {
  std::fputs(
      "Usage: ituma_server --listen ADDRESS:PORT [--site DIR] [--max-rooms N]\n"
      "                    [--linger SECONDS] [--name NAME]\n"
      "       ituma_server --help | --version\n"
      "\n"
      "Serves the browser's site and the rooms of games played apart, on one port:\n"
      "the site over HTTP, the rooms over WebSocket at /room.\n"
      "\n"
      "  --listen ADDRESS:PORT  where to listen, e.g. 127.0.0.1:8080, [::1]:8080,\n"
      "                         0.0.0.0:80 (port 0: any)\n"
      "  --site DIR             the site made by tools/build-web\n"
      "                         (default " ITUMA_SITE
      ")\n"
      "  --max-rooms N          the most rooms at once, 1 to 1000000 (default 10000);\n"
      "                         one more is refused\n"
      "  --linger SECONDS       how long a room outlives its last device, 1 to 86400\n"
      "                         (default 600)\n"
      "  --name NAME            begins every room's code (a-z, 0-9, at most 16), for\n"
      "                         a balancer that routes by it to this server\n"
      "  --help                 print this help\n"
      "  --version              print the version\n"
      "\n"
      "Rooms live in memory only: a restart loses them.\n",
      out);
}

// Reports on stderr and hands back 2, so a caller can return the result directly. Exit status 2
// thus marks a bad command line, while 1 marks a failure to print, to listen or to run.
int Refuse(const std::string& message) {
  std::fprintf(stderr, "ituma_server: %s (see --help)\n", message.c_str());
  return 2;
}

// Reads digits alone: a sign, a space or an empty text gives nothing. The limit of nine characters
// keeps the sum at 999999999 at most, so it cannot overflow before the range is checked; leading
// zeros count towards the nine.
std::optional<long long> Number(const std::string& text, long long low, long long high) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  long long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v < low || v > high) return std::nullopt;
  return v;
}

// "ADDRESS:PORT", the address in brackets when it is IPv6.
std::optional<asio::ip::tcp::endpoint> Endpoint(const std::string& text) {
  // The last colon parts address from port, since an IPv6 address has colons of its own:
  // "[::1]:8080" gives "[::1]" and "8080".
  const std::size_t colon = text.rfind(':');
  if (colon == std::string::npos) return std::nullopt;
  std::string host = text.substr(0, colon);
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  const auto port = Number(text.substr(colon + 1), 0, 65535);
  boost::system::error_code error;
  // Only a numeric address parses here; no name is looked up, so "localhost:8080" is refused. The
  // error code form reports a bad address without throwing.
  const auto address = asio::ip::make_address(host, error);
  if (!port || error) return std::nullopt;
  return asio::ip::tcp::endpoint(address, static_cast<unsigned short>(*port));
}

}  // namespace

// Reads every option before it opens anything, so a bad command line never binds the port. Then it
// listens, runs the network loop on this thread until a signal, and joins the rooms' threads.
int main(int argc, char** argv) {
  ServerSettings settings;
  settings.site = ITUMA_SITE;
  bool listen = false;
  // An option's place in `names` is also its place in `seen` and its case in the switch below, so
  // the three must change together.
  bool seen[5] = {};
  const char* names[5] = {"--listen", "--site", "--max-rooms", "--linger", "--name"};
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "--version") {
      if (argc != 2) return Refuse(arg + " stands alone");
      if (arg == "--help") {
        Usage(stdout);
      } else {
        std::puts("ituma_server V." ITUMA_VERSION);
      }
      // Output is buffered, so a failed write may show only at the flush; it then becomes exit
      // status 1.
      return std::fflush(stdout) == 0 ? 0 : 1;
    }
    std::string value;
    const std::size_t equals = arg.find('=');
    // Both "--site=DIR" and "--site DIR" are taken. The split is at the first equals sign, so
    // "--site=a=b" keeps "a=b" as the folder.
    if (arg.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = arg.substr(equals + 1);
      arg = arg.substr(0, equals);
    } else if (i + 1 < argc) {
      value = argv[++i];
    } else {
      return Refuse(arg.rfind("--", 0) == 0 ? arg + " needs a value" : "unknown argument " + arg);
    }
    int which = -1;
    for (int n = 0; n < 5; ++n)
      if (arg == names[n]) which = n;
    if (which < 0) return Refuse("unknown option " + arg);
    if (seen[which]) return Refuse(arg + " given twice");
    seen[which] = true;
    switch (which) {
      case 0: {
        const auto endpoint = Endpoint(value);
        if (!endpoint) return Refuse("--listen takes ADDRESS:PORT, not " + value);
        settings.listen = *endpoint;
        listen = true;
        break;
      }
      case 1:
        // An empty value can come from "--site=" or from an empty argument.
        if (value.empty()) return Refuse("--site takes a folder");
        settings.site = value;
        break;
      case 2: {
        const auto n = Number(value, 1, 1'000'000);
        if (!n) return Refuse("--max-rooms takes a number from 1 to 1000000, not " + value);
        settings.maxRooms = static_cast<std::size_t>(*n);
        break;
      }
      case 3: {
        const auto n = Number(value, 1, 86'400);
        if (!n) return Refuse("--linger takes seconds from 1 to 86400, not " + value);
        settings.linger = std::chrono::seconds(*n);
        break;
      }
      case 4:
        if (!ituma::server::IsServerName(value))
          return Refuse("--name takes 1 to 16 of a-z and 0-9, not " + value);
        settings.name = value;
        break;
    }
  }
  // The endpoint in the settings has a valid default, so it cannot tell whether the option was
  // given; the flag does.
  if (!listen) return Refuse("--listen ADDRESS:PORT is needed");

  try {
    // The hint of 1 tells Asio that a single thread will run the context. It is declared before
    // the server and the signal set, which use it and so must be destroyed first.
    asio::io_context io(1);
    ituma::server::Server server(io, settings);
    std::string error;
    if (!server.Listen(error)) {
      std::fprintf(stderr, "ituma_server: %s\n", error.c_str());
      return 1;
    }
    int stopSignal = 0;
    asio::signal_set signals(io, SIGINT, SIGTERM, SIGHUP);
    // The handler runs inside io.run() on this same thread, so it can set stopSignal without a
    // lock. The variable is captured by reference and must stay in scope while the loop runs.
    signals.async_wait([&](const boost::system::error_code& e, int signal) {
      if (!e) stopSignal = signal;
      io.stop();
    });
    // A device gone mid-write is an error on its connection, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
    // Asked only after Listen has succeeded, so with port 0 the line printed shows the port the
    // system chose.
    const auto where = server.Where();
    const std::string host =
        where.address().is_v6() ? "[" + where.address().to_string() + "]" : where.address().to_string();
    std::printf("ituma_server: listening at http://%s:%u/ (rooms at ws://%s:%u/room)\n", host.c_str(),
                static_cast<unsigned>(where.port()), host.c_str(), static_cast<unsigned>(where.port()));
    // Stdout to a pipe or file is usually held in a buffer, and io.run() blocks: without the
    // flush, whoever waits for this line might not see it until the server stops.
    std::fflush(stdout);
    io.run();
    // Comes after io.run() has returned, because StopRooms needs the network thread to have
    // stopped.
    server.StopRooms();
    std::fprintf(stderr, "ituma_server: stopped\n");
    // Follows the shell's custom for a process ended by a signal: SIGINT, 2, gives 130 and
    // SIGTERM, 15, gives 143.
    return stopSignal ? 128 + stopSignal : 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ituma_server: %s\n", e.what());
    return 1;
  }
}
