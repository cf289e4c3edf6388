#include "app/application.h"
#include "app/command_line.h"

int main(int argc, char** argv) {
    const auto command = tidecrown::ParseCommandLine(argc, argv);
    if (const int* exitStatus = std::get_if<int>(&command)) {
        return *exitStatus;
    }
    return tidecrown::RunApplication(std::get<tidecrown::ApplicationOptions>(command));
}
