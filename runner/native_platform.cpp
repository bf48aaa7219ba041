/*
 * Takes the platform's split command line, drops the first entry and converts the rest; the empty
 * check keeps erase() valid.
 */
#include "native_platform.h"

#include "command_line.h"

namespace quandrel {

std::vector<std::string> commandLineArguments() {
    auto split = nativePlatform().processCommandLine();
    if (!split || split->empty()) return {};
    split->erase(split->begin());  // the program's own path
    return utf8Arguments(*split);
}

}  // namespace quandrel
