// Each program speaks its edition's language wherever a person reads it
// outside the game's screens: its help, its refusals of the command line,
// its failures to read or write a file, the front end that cannot start. The
// same command lines are run against both programs, and each answer is
// checked for its words and its status.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "tests/program/ProgramRuns.h"

namespace ituma {
namespace {

// Runs both built programs on identical arguments and holds their error output, or their help, to
// the wording of each language. A table row carries one command line, the exit status the two must
// share and a message per language. The loop passes each row through Execute once per program and
// hands the outcome to ExpectSaid, which takes the message as complete or as a beginning according
// to its last character. The help test has no table: it reduces the two texts to sets of option
// names, compares those, then searches the French text for English lines.
struct Said {
  std::vector<std::string> args;
  int status;
  // The whole line, or (ending without a newline) how it begins: the rest
  // is the system's reason.
  std::string english;
  std::string french;
};

// The last character of `want` picks the comparison: with a newline the whole error output must
// match, without one only its start. So "ituma_en: cannot write '/nonexistent/end.png': " leaves
// the system's reason free. The empty test comes first because back() on an empty string is
// undefined.
void ExpectSaid(const Outcome& o, const std::string& want, const std::string& what) {
  if (!want.empty() && want.back() == '\n') {
    EXPECT_EQ(o.err, want) << what;
  } else {
    // Searching backwards from position 0 can match only there, which makes this a test of how the
    // line begins.
    EXPECT_EQ(o.err.rfind(want, 0), 0u) << what << ": " << o.err;
    // The first newline must also be the last character, so the reason stays on one line. With no
    // output at all both sides equal npos, and it is the check above that catches the silence.
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << what << ": one line, " << o.err;
  }
}

// Status 2 goes with a command line or a terminal the program cannot use, status 1 with an output
// file it cannot write. A new row whose message ends in the system's reason must stop before that
// reason and carry no newline.
TEST(EditionWords, RefusalsAndFailuresInTheEditionsLanguage) {
  const Said cases[] = {
      {{"--bogus"},
       2,
       "ituma_en: unknown option '--bogus' (try --help)\n",
       "ituma_fr: option inconnue « --bogus » (voir --help)\n"},
      {{"north"},
       2,
       "ituma_en: unexpected argument 'north' (try --help)\n",
       "ituma_fr: argument inattendu « north » (voir --help)\n"},
      {{"--computer", "north", "--level", "9"},
       2,
       "ituma_en: bad --level '9': expected 1 to 5 (try --help)\n",
       "ituma_fr: valeur incorrecte pour --level : « 9 » ; il faut un niveau de 1 à 5 (voir --help)\n"},
      {{"--level", "3"},
       2,
       "ituma_en: option '--level' needs --computer (try --help)\n",
       "ituma_fr: l'option « --level » ne va pas sans --computer (voir --help)\n"},
      {{"--headless", "--windowed"},
       2,
       "ituma_en: option '--windowed' means nothing with --headless (try --help)\n",
       "ituma_fr: l'option « --windowed » n'a pas de sens avec --headless (voir --help)\n"},
      {{"--trace="},
       2,
       "ituma_en: option '--trace' needs a file name (try --help)\n",
       "ituma_fr: l'option « --trace » demande un nom de fichier (voir --help)\n"},
      {{"--version=1"},
       2,
       "ituma_en: option '--version' takes no value (try --help)\n",
       "ituma_fr: l'option « --version » ne prend pas de valeur (voir --help)\n"},
      {{"--headless", "--terminal"},
       2,
       "ituma_en: --headless cannot be used with --terminal (try --help)\n",
       "ituma_fr: --headless ne va pas avec --terminal (voir --help)\n"},
      {{"--headless", "--keys", "ENTER JUMP"},
       2,
       "ituma_en: unknown key token 'JUMP'\n",
       "ituma_fr: nom de touche inconnu 'JUMP'\n"},
      {{"--headless", "--keys", "CLICK:700,10"},
       2,
       "ituma_en: press 'CLICK:700,10' lies outside the 640 x 350 picture (X 0..639, Y 0..349)\n",
       "ituma_fr: l'appui 'CLICK:700,10' tombe hors de l'image de 640 x 350 (X de 0 à 639, Y de 0 à 349)\n"},
      {{"--headless", "--keys", "@/nonexistent/keys"},
       2,
       "ituma_en: cannot read the keys file '/nonexistent/keys': ",
       "ituma_fr: impossible de lire le fichier de touches '/nonexistent/keys' : "},
      {{"--headless", "--trace", "/nonexistent/trace"},
       1,
       "ituma_en: cannot write the trace file '/nonexistent/trace': ",
       "ituma_fr: impossible d'écrire le fichier de trace « /nonexistent/trace » : "},
      {{"--headless", "--screenshot", "/nonexistent/end.png"},
       1,
       "ituma_en: cannot write '/nonexistent/end.png': ",
       "ituma_fr: impossible d'écrire « /nonexistent/end.png » : "},
      {{"--join", "nowhere"},
       2,
       "ituma_en: bad --join 'nowhere': expected a link of the form http://HOST:PORT/en.html?room=CODE, or "
       "http://HOST:PORT (or https://)\n",
       "ituma_fr: --join incorrect « nowhere » : il faut un lien de la forme "
       "http://HÔTE:PORT/fr.html?room=CODE, "
       "ou http://HÔTE:PORT (ou https://)\n"},
      {{"--terminal"},  // standard input is /dev/null
       2,
       "ituma_en: no terminal: standard input and output must be a terminal\n",
       "ituma_fr: pas de terminal : l'entrée et la sortie standard doivent être un terminal\n"},
  };
  for (const Said& c : cases) {
    // Each argument is added with a blank before it, so a failure is labelled like the command
    // typed, as in "ituma_en --level 3".
    std::string what;
    for (const std::string& a : c.args) what += " " + a;
    const Outcome en = Execute(ITUMA_EN_PROGRAM, c.args);
    EXPECT_EQ(en.status, c.status) << "ituma_en" << what;
    EXPECT_EQ(en.out, "") << "ituma_en" << what;
    ExpectSaid(en, c.english, "ituma_en" + what);
    const Outcome fr = Execute(ITUMA_FR_PROGRAM, c.args);
    EXPECT_EQ(fr.status, c.status) << "ituma_fr" << what;
    EXPECT_EQ(fr.out, "") << "ituma_fr" << what;
    ExpectSaid(fr, c.french, "ituma_fr" + what);
  }
}

// The help says the same in each language: the synopsis's options alike, and
// none of the English help's sentences in the French.
TEST(EditionWords, HelpInTheEditionsLanguage) {
  const Outcome en = Execute(ITUMA_EN_PROGRAM, {"--help"});
  const Outcome fr = Execute(ITUMA_FR_PROGRAM, {"--help"});
  // Without both texts the comparisons below mean nothing, so a failed run ends the test here.
  ASSERT_EQ(en.status, 0) << en.err;
  ASSERT_EQ(fr.status, 0) << fr.err;
  EXPECT_EQ(en.out.rfind("Usage: ituma_en ", 0), 0u) << en.out;
  EXPECT_EQ(fr.out.rfind("Usage : ituma_fr ", 0), 0u) << fr.out;
  EXPECT_NE(en.out.find("Plays ITUMA, the African sowing game"), std::string::npos) << en.out;
  EXPECT_NE(fr.out.find("Fait jouer à ITUMA, le jeu africain de semailles"), std::string::npos) << fr.out;
  std::vector<std::string> optionsEn, optionsFr;
  // Collects each run of "--" followed by lower-case letters and hyphens. Anything else ends a
  // name, so "--trace=FILE" would give "--trace".
  const auto options = [](const std::string& text, std::vector<std::string>& into) {
    for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 2)) {
      std::size_t end = at + 2;
      // The cast matters for the French text: its accented letters are bytes above 127, negative
      // where char is signed, and islower is undefined for those.
      while (end < text.size() && (std::islower(static_cast<unsigned char>(text[end])) || text[end] == '-'))
        ++end;
      into.push_back(text.substr(at, end - at));
      // The loop's own step adds 2, so the search resumes just past the name: "--keys" found at 10
      // has its end at 16, at becomes 14, and the next search starts from 16.
      at = end - 2;
    }
  };
  options(en.out, optionsEn);
  options(fr.out, optionsFr);
  // The languages may name the options in another order or a different number of times, so only
  // the sets are compared. Sorting has to come before unique, which drops only neighbouring
  // repeats.
  std::sort(optionsEn.begin(), optionsEn.end());
  std::sort(optionsFr.begin(), optionsFr.end());
  optionsEn.erase(std::unique(optionsEn.begin(), optionsEn.end()), optionsEn.end());
  optionsFr.erase(std::unique(optionsFr.begin(), optionsFr.end()), optionsFr.end());
  EXPECT_EQ(optionsEn, optionsFr);
  std::size_t from = 0;
  for (std::size_t end = en.out.find('\n'); end != std::string::npos;
       from = end + 1, end = en.out.find('\n', from)) {
    const std::string line = en.out.substr(from, end - from);
    // A line with " the " in it is taken for English prose. Other lines, such as bare option
    // names, may rightly be the same in both languages and are passed over.
    if (line.find(" the ") != std::string::npos) {
      EXPECT_EQ(fr.out.find(line), std::string::npos) << line;
    }
  }
}

}  // namespace
}  // namespace ituma
