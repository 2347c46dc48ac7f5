// `chainfall check-levels`: checks every level record of a folder; one line per problem.
#include <filesystem>
#include <iostream>

#include "app/commands.h"
#include "platform/assets/asset_loader.h"
#include "platform/services/log.h"
#include "tools/level_checker.h"

namespace chainfall {
namespace {

// The exit statuses: SomeFail is for level files that were checked and failed, BadUsage for a
// folder that could not be checked at all.
enum CheckLevelsStatus : int { AllPass = 0, SomeFail = 1, BadUsage = 2 };

}  // namespace

void AddCheckLevelsCommand(CLI::App& app, CommandContext& context) {
    // Shared with the callback, which reads the folder after this function has returned.
    auto folder = std::make_shared<std::string>();
    auto* check = app.add_subcommand("check-levels", "Check every level record of a folder");
    check->add_option("--levels", *folder, "Folder of level records (default: the shipped levels)");
    check->callback([&context, folder] {
        platform::Log::SetMinimumLevel(platform::LogLevel::Error);
        const std::filesystem::path assets = platform::AssetLoader::DefaultRoot(context.argv0);
        // An empty string means the option was not given. The checker below is still built on the
        // shipped assets, whichever folder of levels is checked.
        const std::filesystem::path levels =
            folder->empty() ? assets / "Levels" : std::filesystem::path(*folder);
        std::error_code ec;
        // With an error code a missing or unreachable path gives false instead of throwing, so
        // both end in the same message.
        if (!std::filesystem::is_directory(levels, ec)) {
            std::cerr << "chainfall check-levels: " << levels.string() << " is not a folder\n";
            context.status = BadUsage;
            return;
        }
        const LevelCheckReport report = LevelChecker(assets).CheckFolder(levels);
        for (const std::string& line : report.lines) std::cout << line << "\n";
        std::cout << "Checked " << report.levels << (report.levels == 1 ? " level file: " : " level files: ")
                  << (report.failing == 0 ? "all pass" : std::to_string(report.failing) + " failed") << "\n";
        context.status = report.failing == 0 ? AllPass : SomeFail;
    });
}

}  // namespace chainfall
