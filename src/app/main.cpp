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
