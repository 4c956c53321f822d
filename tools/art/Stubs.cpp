/*
 * Defines every build step as a function that does nothing and reports success, so callers always
 * proceed.
 */
#include "Art.h"
namespace ysmar::art {
bool buildCore(Context&) {
    return true;
}
bool buildScreens(Context&) {
    return true;
}
bool buildPortraits(Context&) {
    return true;
}
bool buildBackgrounds(Context&) {
    return true;
}
bool buildMap(Context&) {
    return true;
}
bool buildSmallImages(Context&) {
    return true;
}
}  // namespace ysmar::art
