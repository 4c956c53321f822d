/*
 * A test chooser that counts calls, records the last mode and returns its fixed answer.
 */
#include "platform/FixedFileChooser.h"

namespace ysmar::platform {

std::optional<std::string> FixedFileChooser::choose(Mode mode) {
    ++calls_;
    lastMode_ = mode;
    return answer_;
}

}  // namespace ysmar::platform
