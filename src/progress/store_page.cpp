#include "progress/store_page.h"

#include "board/game_configuration.h"
#include "platform/runtime/engine.h"
#include "platform/services/log.h"
#include "platform/services/url_opener.h"
#include "progress/game_config_source.h"

namespace chainfall {

// Both parts are checked plain names when the configuration loads, so they go in as they are.
std::string StorePage::Url(const GameConfiguration& config) {
    if (config.StoreHost.empty() || config.ApplicationId.empty()) return {};
    return "https://" + config.StoreHost + DetailsPath + "?id=" + config.ApplicationId;
}

bool StorePage::Open() {
    const std::string url = Url(AuthoredGameConfiguration());
    platform::UrlOpener* opener = platform::Engine::Current().urls;
    if (url.empty() || !opener) {
        platform::Log::Warning("store page: nothing to open it with");
        return false;
    }
    return opener->Open(url);
}

}  // namespace chainfall
