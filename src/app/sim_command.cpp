// `chainfall sim`: one level headless from a script of touches; prints the board as JSON.
#include <fstream>
#include <iostream>

#include "app/commands.h"
#include "platform/assets/asset_loader.h"
#include "platform/services/log.h"
#include "tools/sim_runner.h"

namespace chainfall {

void AddSimCommand(CLI::App& app, CommandContext& context) {
    auto options = std::make_shared<SimOptions>();
    auto scriptPath = std::make_shared<std::string>();
    auto* sim =
        app.add_subcommand("sim", "Play one level headless from a script and print the state as JSON");
    sim->add_option("--level", options->level, "Level number or path to a level file")->required();
    sim->add_option("--script", *scriptPath, "Script file (default: standard input)");
    sim->add_option("--seed", options->seed, "Seed of the game's random generator")->default_val(1);
    sim->add_option("--stock", options->stock, "Stock of every powerup before the start")
        ->check(CLI::NonNegativeNumber);
    sim->add_option("--coins", options->coins, "Coin balance before the start")
        ->check(CLI::NonNegativeNumber);
    sim->add_option("--data-dir", options->dataDir, "Keep preferences in this folder (default: in memory)");
    sim->callback([&context, options, scriptPath] {
        platform::Log::SetMinimumLevel(platform::LogLevel::Error);
        options->assetsRoot = platform::AssetLoader::DefaultRoot(context.argv0);
        SimRunner runner(*options);
        if (scriptPath->empty()) {
            context.status = runner.Run(std::cin, std::cout, std::cerr);
            return;
        }
        std::ifstream script(*scriptPath);
        if (!script) {
            std::cerr << "chainfall sim: cannot read the script " << *scriptPath << "\n";
            context.status = SimBadInput;
            return;
        }
        context.status = runner.Run(script, std::cout, std::cerr);
    });
}

}  // namespace chainfall
