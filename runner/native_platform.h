#pragma once
// The few steps that only mean something on Windows (console, COM, the wide command line, the
// title bar's theme, window messages Qt does not turn into events) behind one interface, so
// the runner builds and runs the same way elsewhere.
#include <QString>
#include <QtGui/qwindowdefs.h>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quandrel {

struct WindowMessageHandlers {
    std::function<void()> fontsChanged;        // a font was installed or removed
    std::function<void()> colourisationChanged;  // the system's colour scheme changed
};

class NativePlatform {
public:
    virtual ~NativePlatform() = default;
    // Attaches to the parent process's console, or opens one when a debugger is present.
    virtual void attachConsole() = 0;
    // A single-threaded apartment for this thread; the outcome is ignored.
    virtual void initialiseCom() = 0;
    virtual void uninitialiseCom() = 0;
    // The process's whole command line split into arguments, the program's path first, in
    // UTF-16; none when the system cannot give or split it.
    [[nodiscard]] virtual std::optional<std::vector<std::u16string>> processCommandLine() const = 0;
    // Dark or light title bar as the system's app mode says; unchanged when it cannot be read.
    virtual void applyTitleBarTheme(WId window) = 0;
    // Gives the window the executable's own icon group; false where the program carries none
    // (the window then takes the bundle's icon.png).
    virtual bool applyExecutableIcon(WId window) = 0;
    // Calls the handlers for the window's font and colourisation messages.
    virtual void watchWindowMessages(WId window, WindowMessageHandlers handlers) = 0;
    // Makes the font files in the folder the only fonts the toolkit sees, before it first looks
    // for one, reading their list from the cache the build laid in `builtCache` when it fits;
    // false when the platform's font system cannot be set up so (the app then registers its
    // fonts itself).
    virtual bool useOnlyFontsIn(const QString& folder, const QString& builtCache) = 0;
};

// The one implementation for the platform the runner was built for.
[[nodiscard]] NativePlatform& nativePlatform();

// The process's command line without the program name, each argument converted to UTF-8 in
// its place (see utf8FromWide); empty when the command line cannot be told.
[[nodiscard]] std::vector<std::string> commandLineArguments();

}  // namespace quandrel
