/*
 * Turns the command line into an Options value, checking numbers, fault names and option
 * combinations before anything is opened. Arguments are read from left to right, and the conflicts
 * between line types are judged once all have been seen. The first error ends the parse with a
 * message, leaving in the Options whatever was read before it.
 */
#include "options.h"

#include <charconv>

#include "faults.h"
#include "line.h"

namespace emulator {

// Printed on stdout for --help and on stderr after a bad argument. The defaults quoted in it are
// plain text, separate from the initial values in Options, so a change to one has to be made in
// the other.
const char* const UsageText =
    "usage: fplogo-printer [options]\n"
    "Emulates the logo printer on a pseudo-terminal (or a real tty).\n"
    "  --link PATH        also make a symlink PATH -> the pty slave (removed at exit)\n"
    "  --device PATH      serve this real tty (8N1 at --baud) instead of creating a pty\n"
    "  --listen HOST:PORT serve one TCP client at a time (a raw stream) instead of a pty;\n"
    "                     HOST is an address (127.0.0.1, [::1]), PORT 0 takes a free one\n"
    "  --baud N           line rate for --device and for pacing (default 19200)\n"
    "  --pace             every byte sent and received takes 10 bit-times at --baud\n"
    "  --busy MS          processing time per command, sending 16h every 60 ms meanwhile\n"
    "  --password P       programming password for command 115 (default 5281)\n"
    "  --png PATH         write the 432x96 logo as PNG here (atomically: temp file, then rename)\n"
    "                     after every stored row and every change of the print option\n"
    "  --log PATH         append one JSON object per line for every request\n"
    "  --fault SPEC       switch a fault on (repeatable): silent, silent-row=N, nak,\n"
    "                     bad-bcc, status=S<i>:<hh>, noise=N, trickle=MS, hangup-row=N, stream\n"
    "  --help\n"
    "  --version\n"
    "The first line on stdout is the path of the line served. Control lines on\n"
    "stdin: 'fault SPEC', 'clear', 'state'; each is answered by one line.\n";

namespace {

// Digits alone: from_chars would take "-0" for 0.
bool ParseInt(const std::string& text, int min, int max, int& value) {
    // The empty test must come first, as front() needs at least one character.
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    // The whole text has to be used up: "12x" stops at the x and is refused. The number is stored
    // before the range is tested, so the target may hold a refused value when this returns false.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() && value >= min && value <= max;
}

}  // namespace

// A repeated option overrides its earlier value, except --fault, which adds up. --help does not
// end the parse, so a bad argument after it is still an error.
bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help") {
            options.help = true;
            continue;
        }
        if (arg == "--version") {
            options.version = true;
            continue;
        }
        if (arg == "--pace") {
            options.pace = true;
            continue;
        }
        // Listed apart from the branches below so that an unknown option and a missing value get
        // different messages. A new option with a value must be added in both places: one named
        // only here would have its value swallowed without effect.
        bool takesValue = arg == "--link" || arg == "--device" || arg == "--listen" || arg == "--baud" ||
                          arg == "--busy" || arg == "--password" || arg == "--png" || arg == "--log" ||
                          arg == "--fault";
        if (!takesValue) {
            error = "unknown option '" + arg + "'";
            return false;
        }
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return false;
        }
        // The next argument is taken as it stands, even if it looks like an option: "--link
        // --pace" sets the link path to "--pace".
        const std::string& value = args[++i];
        if (arg == "--link") {
            options.linkPath = value;
        } else if (arg == "--device") {
            options.device = value;
        } else if (arg == "--listen") {
            options.listen = value;
        } else if (arg == "--baud") {
            // Being in range is not enough, the rate must also be in the terminal's table: 12345
            // passes ParseInt and is refused by IsSupportedBaud.
            if (!ParseInt(value, 1, 4000000, options.baud) || !IsSupportedBaud(options.baud)) {
                error = "--baud: unsupported rate '" + value + "'";
                return false;
            }
        } else if (arg == "--busy") {
            if (!ParseInt(value, 0, 600000, options.busyMs)) {
                error = "--busy: milliseconds 0..600000 expected, not '" + value + "'";
                return false;
            }
        } else if (arg == "--password") {
            options.password = value;
        } else if (arg == "--png") {
            options.pngPath = value;
        } else if (arg == "--log") {
            options.logPath = value;
        } else if (arg == "--fault") {
            // The fault is tried on a throwaway object just to check its spelling; the text itself
            // is kept, in the order given.
            Faults probe;
            std::string why;
            if (!probe.Apply(value, why)) {
                error = "--fault: " + why;
                return false;
            }
            options.faults.push_back(value);
        }
    }
    // Checked after the loop so that the order of the options does not matter. An empty value
    // counts as the option not being given.
    if (!options.device.empty() && !options.linkPath.empty()) {
        error = "--link makes a link to a pseudo-terminal; it cannot go with --device";
        return false;
    }
    if (!options.listen.empty() && (!options.device.empty() || !options.linkPath.empty())) {
        error = "--listen serves a TCP client; it cannot go with --device or --link";
        return false;
    }
    return true;
}

}  // namespace emulator
