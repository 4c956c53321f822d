#pragma once

#include <string_view>

namespace ysmar::platform {

// Internal anomalies go to stderr as one line each; there is no log file.
void trace(std::string_view line);

}  // namespace ysmar::platform
