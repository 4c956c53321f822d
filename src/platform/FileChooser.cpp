/*
 * Holds the process-wide chooser behind a mutex; instance() builds the system chooser lazily, so
 * after setInstance(nullptr) the next call makes a fresh one.
 */
#include "platform/FileChooser.h"

#include "platform/SystemFileChooser.h"

#include <mutex>

namespace ysmar::platform {

namespace {

std::mutex instanceMutex;
std::shared_ptr<FileChooser> installed;

}  // namespace

std::shared_ptr<FileChooser> FileChooser::instance() {
    std::lock_guard lock(instanceMutex);
    if (!installed) {
        installed = std::make_shared<SystemFileChooser>();
    }
    return installed;
}

void FileChooser::setInstance(std::shared_ptr<FileChooser> chooser) {
    std::lock_guard lock(instanceMutex);
    installed = std::move(chooser);
}

}  // namespace ysmar::platform
