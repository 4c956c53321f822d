#include "platform/Trace.h"

int main() {
    ysmar::platform::trace("Thaloric: nothing to show yet");
    return 0;
}
