#pragma once
// Opens addresses in the device's browser by running a configured program with the address as
// its one last argument, through fork and exec: no shell ever sees the address.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Browser {
public:
    // The program and its leading arguments; the address is appended. Default: {"xdg-open"}.
    static void SetCommand(std::vector<std::string> argv);
    static const std::vector<std::string>& command();
    // When set, accepted addresses go to this function instead of a program (a headless player
    // prints them); Open then returns 0. An empty function goes back to the program. Per engine.
    static void SetHandler(std::function<void(const std::string&)> handler);

    // Starts the program. Returns its process id, or -1 (logged) when the address is refused
    // (anything but an http:// or https:// address, or one holding control characters) or the
    // program cannot be run.
    static int Open(std::string_view url);
    // Waits for a program started by Open; its exit status, or -1.
    static int Wait(int pid);
};

}  // namespace eng
