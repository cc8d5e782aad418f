// walkerhunt(6): the manual page, its OPTIONS, KEYS and ENVIRONMENT drawn from the tables
// that the parser and --help use.
#include <string>

#include "app/command_line.hpp"
#include "system/user_messages.hpp"

namespace wh {
namespace {

// Plain text as roff: backslashes and hyphens escaped, the multiplication sign named, and no
// line that starts like a request.
std::string roff(std::string_view text) {
  // Expects plain text and must run only once: a second pass would turn the backslash of an escape
  // into \e and print the escape itself. --scale comes out as \-\-scale, which prints as real
  // minus signs.
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else if (text.substr(i).starts_with("\xc3\x97")) {
      out += "\\(mu";
      // The sign is two bytes in UTF-8: the loop steps over one and this over the other, which
      // would otherwise be copied alone as a broken character.
      ++i;
    } else {
      // roff reads a line that starts with a period or an apostrophe as a request. The zero-width
      // \& in front makes it text: ".conf" becomes "\&.conf", while the period in "a.conf" is left
      // as it is.
      if ((c == '.' || c == '\'') && (out.empty() || out.back() == '\n')) out += "\\&";
      out += c;
    }
  }
  return out;
}

// `start` is a roff escape and goes in raw; `text` is plain and is escaped here, so callers must
// not escape it first. The closing \fR selects roman, not the font before, so these calls do not
// nest.
std::string font(std::string_view start, std::string_view text) {
  std::string out(start);
  out.append(roff(text)).append("\\fR");
  return out;
}
std::string bold(std::string_view text) { return font("\\fB", text); }
std::string italic(std::string_view text) { return font("\\fI", text); }

// Plain text, unlike the constants further down: its hyphens are bare because optionsSection
// passes it through roff().
constexpr std::string_view kYesNoOptions =
    "Options take their value as --scale 3 or --scale=3. An option shown with [=yes|no] is "
    "a yes/no choice: given alone or as =yes it is on, as =no or --no-NAME it is off, whatever "
    "the settings file says.";

// .TP takes the next line as the tag and what follows as the indented text, so the names, the
// argument and the yes/no form all go out before the first newline.
std::string optionsSection() {
  std::string out = ".SH OPTIONS\n";
  out += roff(kYesNoOptions) + "\n";
  for (const auto& option : commandLineOptions()) {
    out += ".TP\n";
    if (!option.shortName.empty()) out.append(bold(option.shortName)).append(", ");
    out.append(bold(option.name));
    if (!option.argument.empty()) out.append(" ").append(italic(option.argument));
    if (option.yesNo()) {
      out.append("[").append(bold("=")).append(italic("yes")).append("|").append(italic("no"));
      // The two leading hyphens are cut before the prefix goes on, so the tag reads
      // --NAME[=yes|no], --no-NAME. substr(2) throws for a name shorter than two characters.
      out.append("], ").append(bold("--no-" + std::string(option.name.substr(2))));
    }
    out.append(1, '\n').append(roff(option.manual)).append(1, '\n');
  }
  return out;
}

std::string keysSection() {
  std::string out = ".SH KEYS\n";
  out += roff("The keys below are the defaults; key-ACTION and pad-ACTION in the settings "
              "file bind others (see FILES), and --help shows the keys as bound.") + "\n";
  // Freshly made bindings stand for the defaults, so the player's own settings do not reach the
  // page.
  for (const auto& [keys, action] : keyRows(KeyBindings(), PadBindings()))
    out.append(".TP\n").append(bold(keys)).append("\n").append(roff(action)).append(".\n");
  return out;
}

std::string environmentSection() {
  std::string out = ".SH ENVIRONMENT\n";
  for (const auto& variable : environmentSwitches())
    out.append(".TP\n").append(bold(variable.name)).append("\n").append(roff(variable.manual)).append("\n");
  return out;
}

// Each file, and under the settings file each setting with what it takes.
std::string filesSection() {
  std::string out = ".SH FILES\n";
  for (const auto& file : programFiles()) {
    out.append(".TP\n").append(italic(file.path)).append("\n").append(roff(file.manual)).append("\n");
    // Skipping ahead before .RS keeps each .RS paired with the .RE below; an unpaired one would
    // leave the file entries after it indented.
    if (!file.listsSettings) continue;
    out += ".RS\n";
    for (const auto& option : commandLineOptions()) {
      if (!option.setting) continue;
      out.append(".TP\n").append(bold(option.settingName())).append(" = ");
      out.append(option.yesNo() ? italic("yes") + " or " + italic("no")
                                         : italic(option.argument));
      out.append("\n").append(roff(option.summary)).append(".\n");
    }
    // The binding lines are written out by hand, since applyBinding takes them by their prefix
    // before the option table is searched. This tag reads key-ACTION = KEY[, KEY...].
    out.append(".TP\n").append(bold("key-")).append(italic("ACTION")).append(" = ").append(italic("KEY"));
    out.append("[, ").append(italic("KEY")).append("...]\n").append(roff(kKeySettingManual)).append("\n");
    out.append(".TP\n").append(bold("pad-")).append(italic("ACTION")).append(" = ").append(italic("BUTTON"));
    out.append("[, ...]\n").append(roff(kPadSettingManual)).append("\n");
    out += ".RE\n";
  }
  return out;
}

// Already roff, so it is added as it stands: roff() would turn its .PP requests into visible text.
// The same holds for the constants below.
constexpr std::string_view kDescription =
    "You pilot a craft seen from behind, low over a jagged ridge. A four-legged walker stands in "
    "the distance, strides nearer, swings its legs and fires a bolt from its head that homes on "
    "your guns. Shoot it with your laser before it reaches you: each strike on your craft costs "
    "25 of its 100 shield points, and when the shield is gone the craft breaks apart and the "
    "game ends. Five kills win the battle.\n"
    ".PP\n"
    "At the start the game asks \"Speed, 1 is default\": 1 gives 20 frames a second, 2 twice as "
    "fast, 0.5 half as fast. An empty answer, 0 or text gives 1.\n"
    ".PP\n"
    "The game runs in a desktop window, in a text terminal, or headless for replays and tests. "
    "With no choice of front end it opens a window when a display is reachable, else plays in "
    "the terminal when standard input and output are one.\n";

constexpr std::string_view kScripts =
    "A script is a text file with one directive a line; # starts a comment.\n"
    ".TP\n\\fBspeed\\fR \\fITEXT\\fR\n"
    "The line typed at the speed prompt, Enter appended (default 1).\n"
    ".TP\n\\fBclock\\fR \\fISECONDS\\fR\n"
    "The clock reading at start-up, which seeds everything random after the ridge (default "
    "43200, noon).\n"
    ".TP\n\\fBkey\\fR \\fIN\\fR \\fINAME\\fR\n"
    "A key waiting when the game polls the keyboard for the N\\-th time: esc, space, up, down, "
    "left, right, enter, backspace, or the printable character itself.\n"
    ".TP\n\\fBpolls\\fR \\fIN\\fR\n"
    "End the run after the N\\-th poll (default 1000000).\n"
    ".TP\n\\fBend\\fR \\fIHOW\\fR \\fBkills\\fR \\fIK\\fR \\fBframes\\fR \\fIF\\fR\n"
    "The last line of a recording: how the game ended (esc, breakup, victory, cut or fault), its "
    "kills and its frames. A recording begins with the line \"# walkerhunt recording 2\"; one "
    "that lacks its end line was cut short and is refused.\n";

// These numbers are typed in by hand and have to follow Status in launch.hpp. A signal's number is
// added to 128, so SIGINT, 2, gives 130. The text stops inside a quotation that manualPage closes.
constexpr std::string_view kExitStatus =
    ".TP\n0\nThe game ended: Esc on the end screen, the window closed or a stop signal (in the "
    "window or the terminal), or the headless game's end; or \\-\\-help or \\-\\-version "
    "printed.\n"
    ".TP\n1\nA fault ended the game, with \"Error N in PLACE\" on standard error "
    "(5: an argument a service rejects, such as no display or terminal; 6: an overflow); in the "
    "window or the terminal the last game ended in a fault, shown on its end screen; or "
    "\\-\\-help or \\-\\-version could not be printed.\n"
    ".TP\n2\nA bad command line, or a script or output file that cannot be used (a folder, a "
    "missing folder, a read-only file, another user's file in a sticky folder).\n"
    ".TP\n3\nAn unexpected failure of the system, with its reason on standard error.\n"
    ".TP\n4\nAn output was lost: a trace, recording or screenshot could not be written, or a "
    "screenshot's poll never came; in the window or the terminal also the frame log.\n"
    ".TP\n128 + N\nA headless run ended by signal N (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, "
    "...), its outputs put in place: \"";  // then the line it says, as it says it

// Between .nf and .fi lines are not filled, so each command keeps its own line. The --trace and
// --screenshot literals have no newline between them and belong to one command.
constexpr std::string_view kExamples =
    ".nf\n"
    "walkerhunt\n"
    "walkerhunt \\-\\-terminal \\-\\-mute\n"
    "walkerhunt \\-\\-record game.script\n"
    "walkerhunt \\-\\-headless \\-\\-script game.script \\-\\-trace game.jsonl "
    "\\-\\-screenshot 30:frame30.png\n"
    ".fi\n";

}  // namespace

// Joins the sections in page order. Each part has to end in a newline, because .SH is a request
// only at the start of a line.
std::string manualPage(std::string_view version) {
  std::string page;
  page += ".TH WALKERHUNT 6 \"\" \"walkerhunt " + roff(version) + "\" \"Games\"\n";
  page += ".SH NAME\nwalkerhunt \\- a wireframe arcade game: shoot the walker\n";
  page += ".SH SYNOPSIS\n.B walkerhunt\n[\\fIOPTION\\fR]...\n.br\n"
          ".B walkerhunt \\-\\-headless \\-\\-script\n\\fIFILE\\fR [\\fIOPTION\\fR]...\n";
  page += ".SH DESCRIPTION\n" + std::string(kDescription);
  page += optionsSection();
  page += keysSection();
  page += ".SH SCRIPTS\n" + std::string(kScripts);
  // The sample goes through messageLine, so a change to the form of the program's messages shows
  // up here too.
  page += ".SH EXIT STATUS\n" + std::string(kExitStatus) +
          messageLine("stopped by SIGNAME after poll P") + "\".\n";
  page += environmentSection();
  page += filesSection();
  page += ".SH EXAMPLES\n" + std::string(kExamples);
  return page;
}

}  // namespace wh
