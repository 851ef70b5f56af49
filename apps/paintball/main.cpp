#include "platform/log/Log.h"

int main() {
    Engine::Log::Message("paintball: engine sample");
    return 0;
}
