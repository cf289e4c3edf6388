#include "app/application.h"
#include "app/command_line.h"

int main(int argc, char** argv) {
    const auto command = tidecrown::ParseCommandLine(argc, argv);
    if (const int* exitStatus = std::get_if<int>(&command)) {
        return *exitStatus;
    }
    return tidecrown::RunApplication(std::get<tidecrown::ApplicationOptions>(command));
}

/// Keeps every library loaded until the process ends. The graphics driver and the desktop's message bus
/// hold a few blocks in their own statics, which a leak checker would report, and then fail the exit
/// status of a quit that was orderly, once such a library is unloaded.
extern "C" int dlclose(void* /*library*/) {
    return 0;
}

/// What the leak checker of a checking build lets pass: the message bus's library keeps a buffer in its statics to
/// the end, whatever the game does. Only the system's library is named, so that a leak of the game's own still
/// fails the exit status.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
