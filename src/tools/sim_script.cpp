/*
 * Turns the text of a script into a list of commands, stopping at the first line it can't accept.
 * Parse splits each line into words, and ParseLine matches the first word against the command
 * names and fills one SimCommand, passing names it doesn't know to ParseGameLine. The helpers
 * report trouble as text: an empty string means the line is fine, and Parse puts the line number
 * in front of anything else. Cells are only checked to be whole numbers while parsing;
 * ValidateCells compares them with the board afterwards, once its size is known.
 */
#include "tools/sim_script.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <sstream>

namespace chainfall {
namespace {

// A '#' starts a comment that runs to the end of the line; without one, find returns npos and
// substr keeps the whole line. Splitting on whitespace also drops the carriage return of a CRLF
// file. There is no quoting, so an argument can hold neither a space nor a '#'.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line.substr(0, line.find('#')));
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The whole word must be used up: "3x" parses as 3 but leaves `end` short of the word's end, so it
// is refused. A value too large for an int sets `ec`, and `out` then keeps its old value.
bool ToInt(const std::string& s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// std::stof throws when there is no number or it is out of range, which the catch turns into
// false. It also accepts "nan" and "inf", hence the isfinite test, and `used` refuses trailing
// text such as "5s". `out` may have been written even when the result is false.
bool ToSeconds(const std::string& s, float& out) {
    try {
        size_t used = 0;
        out = std::stof(s, &used);
        return used == s.size() && std::isfinite(out) && out >= 0;
    } catch (...) {
        return false;
    }
}

// The same checks as ToSeconds, except that a negative value passes, since a scroll can go either
// way.
bool ToDistance(const std::string& s, float& out) {
    try {
        size_t used = 0;
        out = std::stof(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

// Game time is run frame by frame, so a wait is at most an hour; the clock moves in 64-bit
// nanoseconds, so a jump is at most a century.
constexpr float kMaxWaitSeconds = 3600;
// Starting with 100.f keeps the product in floating point: 3,153,600,000 doesn't fit a 32-bit int.
// As nanoseconds it is about 3.15e18, still below the 64-bit limit of about 9.2e18.
constexpr float kMaxClockSeconds = 100.f * 365 * 24 * 3600;

std::string SecondsProblem(const std::vector<std::string>& w, float max, const std::string& usage,
                           float& out) {
    // The word count is tested first, so w[1] is read only when it exists.
    if (w.size() != 2 || !ToSeconds(w[1], out)) return usage;
    // The limit itself is allowed: "wait 3600" passes, while "wait 3601" gives "wait is at most
    // 3600 seconds, got 3601". The cast is 64-bit because the clock's limit is beyond a 32-bit
    // int.
    if (out > max) return w[0] + " is at most " + std::to_string(int64_t(max)) + " seconds, got " + w[1];
    return std::string();
}

bool OneOf(const std::string& word, std::initializer_list<const char*> choices) {
    for (const char* choice : choices)
        if (word == choice) return true;
    return false;
}

// The cells after the command's name; what is wrong with them, or an empty string.
std::string ReadCells(const std::vector<std::string>& w, SimCommand& c) {
    // Every word is checked before the pairing, so "swipe 1 2 a" complains about "a" and not about
    // a missing Y. It also lets the loop below ignore ToInt's results.
    for (size_t i = 1; i < w.size(); ++i)
        if (int ignored; !ToInt(w[i], ignored))
            return "\"" + w[i] + "\" is not a cell coordinate (a whole number)";
    // A command with no cells passes here, as zero is even; the callers enforce their own minimum.
    if ((w.size() - 1) % 2 != 0) return "the cells come in X Y pairs, and " + w.back() + " has no Y";
    for (size_t i = 1; i + 1 < w.size(); i += 2) {
        int x = 0, y = 0;
        ToInt(w[i], x);
        ToInt(w[i + 1], y);
        c.cells.emplace_back(x, y);
    }
    return {};
}

// The commands around a level (screens, dialogs, clock, services); none when `w` is not one.
std::optional<std::string> ParseGameLine(const std::vector<std::string>& w, SimCommand& c) {
    using K = SimCommand::Kind;
    const std::string& name = w[0];
    if (name == "back") {
        c.kind = K::Back;
        return w.size() == 1 ? std::string() : "back takes no arguments";
    }
    if (name == "type") {
        c.kind = K::Type;
        if (w.size() != 2) return "type needs the text to type, without spaces";
        c.argument = w[1];
        return std::string();
    }
    if (name == "button") {
        c.kind = K::Button;
        if (w.size() != 2) return "button needs the name of a button";
        c.argument = w[1];
        return std::string();
    }
    if (name == "clock") {
        c.kind = K::Clock;
        return SecondsProblem(w, kMaxClockSeconds, "clock needs a number of seconds to move forward",
                              c.seconds);
    }
    if (name == "relaunch") {
        c.kind = K::Relaunch;
        // A bare relaunch leaves `seconds` at its default of 0.
        if (w.size() == 1) return std::string();
        return SecondsProblem(w, kMaxClockSeconds,
                              "relaunch takes the seconds the game stays closed, or nothing", c.seconds);
    }
    if (name == "scroll") {
        c.kind = K::Scroll;
        if (w.size() != 2 || !ToDistance(w[1], c.seconds))
            return "scroll needs a distance DY in reference pixels";
        return std::string();
    }
    if (name == "ad") {
        c.kind = K::Ad;
        if (w.size() != 2 || !OneOf(w[1], {"watched", "skipped", "failed"}))
            return "ad needs one of watched, skipped, failed";
        c.argument = w[1];
        return std::string();
    }
    if (name == "purchase") {
        c.kind = K::Purchase;
        if (w.size() != 2 || !OneOf(w[1], {"ok", "cancelled", "failed"}))
            return "purchase needs one of ok, cancelled, failed";
        c.argument = w[1];
        return std::string();
    }
    // None, unlike an empty string, tells ParseLine that the name wasn't recognized, so it can
    // report an unknown command.
    return std::nullopt;
}

// Returns an empty string when the line is fine, else what is wrong with it.
std::string ParseLine(const std::vector<std::string>& w, SimCommand& c) {
    using K = SimCommand::Kind;
    const std::string& name = w[0];
    // Each cell is two words after the name, so a count of 1 expects exactly three words. "press 3
    // x" has the right length and fails in ReadCells, which adds its reason after the usage text.
    auto cellsExactly = [&](K kind, size_t count, const char* usage) -> std::string {
        c.kind = kind;
        if (w.size() != 1 + 2 * count) return usage;
        if (std::string problem = ReadCells(w, c); !problem.empty())
            return std::string(usage) + ": " + problem;
        return {};
    };
    if (name == "press") return cellsExactly(K::Press, 1, "press needs X Y");
    if (name == "drag") return cellsExactly(K::Drag, 1, "drag needs X Y");
    if (name == "tap") return cellsExactly(K::Tap, 1, "tap needs X Y");
    if (name == "swipe") {
        c.kind = K::Swipe;
        if (std::string problem = ReadCells(w, c); !problem.empty())
            return "swipe X1 Y1 X2 Y2 ...: " + problem;
        // ReadCells accepts no cells or a single pair, so the minimum is enforced here. Whether
        // the cells are neighbours isn't checked.
        if (c.cells.size() < 2) return "swipe needs at least two cells: X1 Y1 X2 Y2 ...";
        return {};
    }
    auto bare = [&](K kind) -> std::string {
        c.kind = kind;
        return w.size() == 1 ? std::string() : name + " takes no arguments";
    };
    if (name == "release") return bare(K::Release);
    if (name == "settle") return bare(K::Settle);
    if (name == "dump") return bare(K::Dump);
    if (name == "wait") {
        c.kind = K::Wait;
        return SecondsProblem(w, kMaxWaitSeconds, "wait needs a number of seconds", c.seconds);
    }
    if (name == "powerup") {
        c.kind = K::Powerup;
        if (w.size() != 2) return "powerup needs one of crusher, bomb, swap, colorbomb";
        c.argument = w[1];
        if (c.argument != "crusher" && c.argument != "bomb" && c.argument != "swap" &&
            c.argument != "colorbomb")
            return "unknown powerup \"" + c.argument + "\" (crusher, bomb, swap, colorbomb)";
        return {};
    }
    if (name == "shot") {
        c.kind = K::Shot;
        if (w.size() != 2) return "shot needs a file name";
        c.argument = w[1];
        return {};
    }
    // An empty string is a result too, meaning a recognized and correct line, so the test is on
    // the optional and not on its text.
    if (std::optional<std::string> problem = ParseGameLine(w, c)) return *problem;
    return "unknown command \"" + name + "\"";
}

}  // namespace

// `error` is written only on failure, and the commands read so far are then dropped. Input with
// nothing but blank lines and comments gives an empty script, not an error.
std::optional<SimScript> SimScript::Parse(std::istream& in, SimScriptError& error) {
    SimScript script;
    std::string line;
    // Blank and comment lines are counted too, so the number matches what an editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        // Editors on some systems start a UTF-8 file with a byte-order mark.
        if (number == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
        const auto words = Words(line);
        if (words.empty()) continue;
        SimCommand command;
        // Kept with the command so that later checks, such as ValidateCells, can still name the
        // line.
        command.line = number;
        if (std::string problem = ParseLine(words, command); !problem.empty()) {
            error = {number, "line " + std::to_string(number) + ": " + problem};
            return std::nullopt;
        }
        script.commands.push_back(std::move(command));
    }
    return script;
}

// Reports the first bad cell in script order, or none. Coordinates start at 0, so on a board 9
// wide x runs from 0 to 8 and (9, 0) is refused. Commands without cells pass.
std::optional<SimScriptError> SimScript::ValidateCells(int width, int height) const {
    for (const SimCommand& c : commands)
        for (auto [x, y] : c.cells)
            if (x < 0 || y < 0 || x >= width || y >= height)
                return SimScriptError{c.line, "line " + std::to_string(c.line) + ": cell (" +
                                                  std::to_string(x) + ", " + std::to_string(y) +
                                                  ") is outside the " + std::to_string(width) + " x " +
                                                  std::to_string(height) + " board"};
    return std::nullopt;
}

}  // namespace chainfall
