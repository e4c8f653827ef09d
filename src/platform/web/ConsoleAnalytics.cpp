/*
 * Prints each event's AnalyticsFile line on the browser console, through "%s" so that percent
 * signs in it stay literal.
 */
#include "platform/web/ConsoleAnalytics.h"

#include <emscripten/emscripten.h>

#include "game/analytics/AnalyticsFile.h"

namespace platform::web {

void ConsoleAnalytics::Log(const game::AnalyticsEvent& event) {
    const std::string line = "spinward analytics " + game::AnalyticsFile::Line(event);
    emscripten_log(EM_LOG_CONSOLE, "%s", line.c_str());
}

}  // namespace platform::web
