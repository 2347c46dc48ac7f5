/*
 * Turns the words of the command line into one subcommand run and one exit status. The words are
 * first adjusted so that bare options reach `play`, then CLI11 parses them and runs the chosen
 * callback, which leaves its result in the shared CommandContext. The validators at the end return
 * an empty string to accept a value and a message to refuse it.
 */
#include "app/command_line.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "platform/services/http_url.h"

namespace chainfall {
namespace {

// The filter that accepts everything is needed: without one, CLI11 lists the subcommands already
// parsed, and nothing has been parsed yet.
bool NamesSubcommand(const CLI::App& app, const std::string& word) {
    const auto subcommands = app.get_subcommands([](const CLI::App*) { return true; });
    return std::any_of(subcommands.begin(), subcommands.end(),
                       [&word](const CLI::App* s) { return s->check_name(word); });
}

// Options before any subcommand are the game's: `play` is the default.
void DefaultToPlay(const CLI::App& app, std::vector<std::string>& args) {
    if (args.empty()) {
        args.push_back("play");
        return;
    }
    const std::string& first = args.front();
    if (first == "-h" || first == "--help" || NamesSubcommand(app, first)) return;
    // `--level 2` becomes `play --level 2`. A plain word or a lone "-" is left alone, so a
    // mistyped subcommand is reported rather than handed to `play`.
    if (first.size() > 1 && first[0] == '-') args.insert(args.begin(), "play");
}

}  // namespace

int RunCommands(CLI::App& app, CommandContext& context, std::vector<std::string> args, std::ostream& out,
                std::ostream& err) {
    app.footer(ExitStatusHelp);
    app.require_subcommand(1);
    DefaultToPlay(app, args);
    std::reverse(args.begin(), args.end());  // CLI11 takes the words last first
    try {
        app.parse(std::move(args));
    } catch (const CLI::ParseError& e) {
        // --help prints and succeeds; any other command line fault is a usage error.
        return app.exit(e, out, err) == 0 ? 0 : 2;
    } catch (const std::exception& e) {
        err << "chainfall: " << e.what() << "\n";
        return 1;
    }
    // The callback ran inside parse, so the status is already set here.
    return context.status;
}

CLI::Validator AtLeast(int min) {
    return CLI::Validator(
        [min](std::string& text) -> std::string {
            long long value = 0;
            // The parse must use up the whole text, which refuses "12x" and "". Reading into a
            // long long lets a value just past the int limit be compared instead of wrapping.
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            const std::string range = "a whole number from " + std::to_string(min) + " to 2147483647";
            if (ec != std::errc() || end != text.data() + text.size() || value > 2147483647)
                return "\"" + text + "\" is not " + range;
            if (value < min) return text + " is out of range; give " + range;
            return {};
        },
        "INT>=" + std::to_string(min));
}

CLI::Validator HttpAddress() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            return platform::IsHttpUrl(text) ? "" : "not an http or https address with a host";
        },
        "URL");
}

CLI::Validator NamedFolder() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            return text.empty() ? "an empty folder name; give a folder" : "";
        },
        "FOLDER");
}

}  // namespace chainfall
